#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (the fuzz corpora included).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
