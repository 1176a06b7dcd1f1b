#!/usr/bin/env bash
# Builds the game (and its generated resources) and runs it in a window.
# Extra arguments go to spiritportal, e.g. ./scripts/run.sh --window 1440x960
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec ./build/spiritportal "$@"
