#!/bin/sh
# The golden pictures, headless: golden.txt run by run_scenario.sh on the virtual clock on the
# demo data of the generator's default seed, and every picture it takes equal pixel for pixel
# to the PNG of the same name in this folder. With --update the pictures of this run replace
# them (look at each one before committing it).
# Usage: golden_test.sh GAME DATA [--update]
#   DATA  the demo data folder the e2e_demo_data test wrote, or the generator, which then
#         writes one for this run
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
data=$2
update=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
if [ ! -d "$data" ]; then
  "$data" "$work/data" >/dev/null 2>&1 || fail "datagen"
  data=$work/data
fi
mkdir -p "$work/shots"
# The runner's own verdict stays in its log: this test passes only on equal pictures.
E2E_SHOTS=$work/shots "$here/../run_scenario.sh" "$game" "$data" --no-log "$here/golden.txt" >"$work/run.txt" 2>&1 || {
  tail -5 "$work/run.txt"
  fail "the script did not run to its end"
}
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
