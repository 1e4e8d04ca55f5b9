#!/bin/sh
# Runs the real game headless on a script, twice, each time with a fresh save folder and
# settings file on the same data folder, and checks that the script ran to its end both times
# and that both runs drew the same frames (the logs of frame checksums are equal).
# Usage: run_scenario.sh GAME DATA_WRITER SCENARIO [--without-demo-data]
#   --without-demo-data  the script stops at its "@demo-data" line: the data folder is the
#                        smallest one, which has no decks or duel pictures.
# With E2E_SHOTS=FOLDER the first run's pictures are kept there.
set -u
game=$1
writer=$2
scenario=$3
cut=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$writer" "$work/data" >/dev/null || fail "cannot write the data folder"
if [ "$cut" = "--without-demo-data" ]; then
  sed '/@demo-data/,$d' "$scenario" >"$work/scenario.txt"
else
  cp "$scenario" "$work/scenario.txt"
fi

run() {
  home="$work/home$1"
  shots=${E2E_SHOTS:-$work/shots$1}
  [ "$1" = 1 ] || shots="$work/shots$1"
  mkdir -p "$home/run" "$shots" && chmod 700 "$home/run"
  { echo "log $work/frames$1.log"; echo "shots $shots"; cat "$work/scenario.txt"; } >"$work/script$1.txt"
  (cd "$work/data" && env -u DISPLAY XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/share" \
    XDG_RUNTIME_DIR="$home/run" "$game" "--test-script=$work/script$1.txt")
  code=$?
  [ "$code" -eq 0 ] || fail "run $1 ended with $code"
}
run 1
run 2
cmp -s "$work/frames1.log" "$work/frames2.log" || {
  diff "$work/frames1.log" "$work/frames2.log" | head -5
  fail "the two runs drew different frames"
}
echo "$(wc -l <"$work/frames1.log") frames, both runs the same"
echo "PASS"
