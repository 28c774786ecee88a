#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/app/clawrun "$@"
