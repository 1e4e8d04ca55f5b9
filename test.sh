#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test (the fuzz corpora included), and fails when a
# file is not formatted.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
format=0
bash tools/format.sh --check || format=1
jobs=$(nproc)
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
exit "$format"
