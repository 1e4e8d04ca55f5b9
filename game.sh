#!/usr/bin/env bash
# Installs what is missing, builds the game optimised, and runs it in its data folder: the one
# VARKEL_DATA names (used as it is, never written to by this script), else the demo data
# folder build/release/game-data, which the generator writes the first time and writes again
# whenever the generator or its options changed (the folder's stamp tells).
#
# Usage: ./game.sh [-j N | --jobs N] [GAME OPTION...]: N compile jobs (every processor without
# it); the other arguments go to the game, whose own options never begin with "-j".
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
options=()
while [ $# -gt 0 ]; do
  case $1 in
  -j | --jobs)
    [ $# -ge 2 ] || {
      echo "game.sh: $1 needs a number of jobs" >&2
      exit 2
    }
    jobs=$2
    shift
    ;;
  -j*) jobs=${1#-j} ;;
  --jobs=*) jobs=${1#--jobs=} ;;
  *) options+=("$1") ;;
  esac
  shift
done
case $jobs in
'' | *[!0-9]* | ?????*) jobs=0 ;; # not a count, or past any machine's
esac
jobs=$((10#$jobs))
[ "$jobs" -ge 1 ] || {
  echo "game.sh: the number of jobs must be a whole number from 1" >&2
  exit 2
}
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$jobs" --target tidemarch datagen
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
exec "$game" ${options[@]+"${options[@]}"}
