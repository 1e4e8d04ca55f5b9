#!/usr/bin/env bash
# Installs what is missing, builds the game optimised, and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset release
# Everything is built (libraries, tests, benchmarks) until the game itself is complete.
cmake --build --preset release -j "$(nproc)"
exec ./build/release/src/tidemarch "$@"
