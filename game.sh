#!/usr/bin/env bash
# Installs what is missing, builds the game optimised, and runs it in its data folder: the one
# VARKEL_DATA names (used as it is, never written to by this script), else the demo data
# folder build/release/game-data, which the generator writes the first time and writes again
# whenever the generator or its options changed (the folder's stamp tells).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tidemarch datagen
game="$PWD/build/release/src/tidemarch"
datagen="$PWD/build/release/tools/datagen/datagen"
if [ -n "${VARKEL_DATA:-}" ]; then
  data="$VARKEL_DATA"
else
  data="$PWD/build/release/game-data"
  if [ -d "$data" ] && [ ! -f "$data/datagen.stamp" ]; then
    # A folder from before the generator: kept aside, not overwritten.
    aside="$data.before-datagen.$(date +%s)"
    echo "game.sh: keeping the old data folder as $aside"
    mv "$data" "$aside"
  fi
  if [ "$("$datagen" --stamp)" != "$(cat "$data/datagen.stamp" 2>/dev/null)" ]; then
    echo "game.sh: generating the demo data folder into $data"
    "$datagen" "$data"
  fi
fi
cd "$data"
exec "$game" "$@"
