#!/usr/bin/env bash
# Installs what is missing, builds the game optimised, and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tidemarch
exec ./build/release/src/tidemarch "$@"
