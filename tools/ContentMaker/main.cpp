// Draws, writes and synthesises the game's content from content/art/ and the manifests.
//
//   ContentMaker --source <content> --out <build content dir>
#include <iostream>
#include <string>

#include "ContentMaker.h"

int main(int argc, char** argv) {
  std::string source, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--source") source = argv[i + 1];
    else if (arg == "--out") out = argv[i + 1];
  }
  if (source.empty() || out.empty() || argc != 5) {
    std::cerr << "usage: ContentMaker --source <content dir> --out <build content dir>\n";
    return 2;
  }
  try {
    Maker::ContentMaker::MakeAll(source, out);
  } catch (const std::exception& e) {
    std::cerr << "ContentMaker: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
