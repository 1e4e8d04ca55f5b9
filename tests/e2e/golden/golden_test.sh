#!/bin/sh
# The golden pictures, headless: the demo data written with its default seed, golden.txt run
# on the virtual clock, and every picture it takes equal pixel for pixel to the PNG of the same
# name in this folder. With --update the pictures of this run replace them (look at each one
# before committing it).
# Usage: golden_test.sh GAME DATAGEN [--update]
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
datagen=$2
update=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$datagen" "$work/data" >/dev/null 2>&1 || fail "datagen"
mkdir -p "$work/shots" "$work/run" && chmod 700 "$work/run"
{ echo "shots $work/shots"; cat "$here/golden.txt"; } >"$work/script.txt"
(cd "$work/data" && env -u DISPLAY XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" \
  XDG_RUNTIME_DIR="$work/run" "$game" "--test-script=$work/script.txt") || fail "the script did not run to its end"
failed=0
while read -r name _; do
  if [ "$update" = "--update" ]; then
    cp "$work/shots/$name.png" "$here/$name.png"
    echo "updated $name.png"
    continue
  fi
  [ -f "$here/$name.png" ] || fail "no golden $name.png"
  differ=$(compare -metric AE "$work/shots/$name.png" "$here/$name.png" null: 2>&1)
  if [ "$differ" != 0 ]; then
    echo "$name: $differ pixels differ from the golden picture"
    failed=1
  fi
done <"$work/shots/shots.txt"
[ "$failed" -eq 0 ] || fail "pictures differ"
echo "PASS"
