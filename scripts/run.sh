#!/usr/bin/env bash
# Builds the game (and its generated resources) and runs it in a window.
# Extra arguments go to spiritportal, e.g. ./scripts/run.sh --window 1440x960
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
# Only the game and the resources it reads: the tests and benchmarks are
# ./scripts/test.sh's business and would keep the window waiting.
cmake --build build -j "$(nproc)" --target spiritportal
exec ./build/spiritportal "$@"
