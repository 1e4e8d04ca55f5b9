#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang and runs every test (the fuzz corpora included); fails
# when a file is not formatted. Then builds everything again with g++ optimised as players get it,
# warnings as errors, and runs the unit tests there; VARKEL_GCC=0 skips that second build. Fails
# too when a test file's name would silently hide another's in that build's batches.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
checks=0
bash tools/format.sh --check || checks=1
jobs=$(nproc)
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
# The build players run: a duel must not play differently without the sanitizers.
if [ "${VARKEL_GCC:-1}" != 0 ]; then
  python3 tools/unity_names.py tests || checks=1
  cmake --preset gcc
  cmake --build --preset gcc -j "$jobs"
  ctest --preset gcc -j "$jobs"
fi
exit "$checks"
