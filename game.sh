#!/usr/bin/env bash
# Installs what is missing, builds the game optimised, and runs it in its data folder: the one
# VARKEL_DATA names, else the smallest data folder the game starts on, written once by the
# tests' writer into build/release/game-data.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tidemarch write_game_folder
game="$PWD/build/release/src/tidemarch"
data="${VARKEL_DATA:-$PWD/build/release/game-data}"
[ -d "$data/data" ] || ./build/release/tests/game_fixture/write_game_folder "$data"
cd "$data"
exec "$game" "$@"
