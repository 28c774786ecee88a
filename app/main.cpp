#include <cstdio>

int main() {
  std::puts("clawrun: nothing to run yet");
  return 0;
}
