#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz/fuzz_*.cpp) into build-fuzz/ with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, writes their seed corpora (valid inputs of
# the real shapes, made by tests/fuzz/corpus_maker.cpp into build-fuzz/seeds/) and runs each one
# briefly, starting from its seeds. scripts/test.sh runs it for a few seconds a harness, so the
# harnesses keep building.
#   scripts/fuzz.sh [seconds per harness, default 20] [harness names...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  # The game's code is instrumented for coverage too, so the fuzzer sees into it. clang 14's
  # function-type check cannot compile coroutines, so that one check of UBSan is left out.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined" \
    -DCLAWRUN_FUZZ=ON -DCLAWRUN_BUILD_TESTS=ON -DCLAWRUN_BUILD_BENCH=OFF
fi

if [ "$#" -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for source in tests/fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi

cmake --build build-fuzz --target "${harnesses[@]}" corpus_maker -j "$(nproc)"
rm -rf build-fuzz/seeds
build-fuzz/tests/fuzz/corpus_maker build-fuzz/seeds

status=0
for harness in "${harnesses[@]}"; do
  corpus="build-fuzz/corpus/$harness"
  mkdir -p "$corpus" "build-fuzz/seeds/$harness"
  echo "== $harness (${seconds}s)"
  # New finds go to the first folder; the seeds are read only.
  if ! (cd build-fuzz && "./tests/fuzz/$harness" -max_total_time="$seconds" -print_final_stats=1 \
        "corpus/$harness" "seeds/$harness"); then
    echo "!! $harness found a failure (the crash input is in build-fuzz/)"
    status=1
  fi
done
exit "$status"
