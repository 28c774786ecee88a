#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the engine, SDL back-end, sdk, game and app
# test programs again with AddressSanitizer and UndefinedBehaviorSanitizer (in build-sanitize/, only
# what they need) and runs them on the content packed by the first build. Between the two, the
# fuzz harnesses are built with clang and each run briefly (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/ccache.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The fuzz harnesses, built with clang, and each run a few seconds from its seed corpus, so the
# fuzz build cannot rot and a shallow fault shows in every run.
bash scripts/fuzz.sh 5

# Leaks inside system libraries are suppressed (scripts/lsan.supp), never leaks of our own; the
# same holds for a full sanitizer build, whose content step runs instrumented tools.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build-sanitize/CMakeCache.txt ]; then
  # -O1 with line tables only: quick to build, fast enough to run, and reports name the line.
  cmake -S . -B build-sanitize "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCLAWRUN_SANITIZE=ON -DCLAWRUN_BUILD_BENCH=OFF "${launcher[@]}"
fi
cmake --build build-sanitize --target engine_tests engine_sdl_tests sdk_tests game_tests app_tests -j "$(nproc)"
# The sanitizers reserve much memory per process: half the cores. No retry: a sanitizer finding
# that shows only some of the time is still a finding.
CLAWRUN_CONTENT_DIR="$PWD/build/content" \
  ctest --test-dir build-sanitize -L '^(engine_tests|engine_sdl_tests|sdk_tests|game_tests|app_tests)$' --output-on-failure \
    -j "$(( ($(nproc) + 1) / 2 ))"
