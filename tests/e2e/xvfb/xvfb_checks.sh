#!/bin/sh
# The window checks CTest runs (inside xvfb-run): the demo data written once, the short script
# in the window on the real clock with the frame limiter (its pictures and index kept in
# $E2E_XVFB_OUT when set), the X capture against the game's dump, the real-pointer smoke test.
# Usage: xvfb_checks.sh GAME DATAGEN|DATA: the generator writes the demo data for the run, or
# DATA is a demo data folder already written (CTest's, shared with the other scenarios).
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$2
if [ ! -d "$data" ]; then
  data=$work/data
  "$2" "$data" >/dev/null 2>&1 || { echo "FAIL: datagen"; exit 1; }
fi
out=${E2E_XVFB_OUT:-$work/shots}
failed=0
"$here/run_all.sh" "$game" "$data" "$out" --real-time "$here/short.txt" || failed=1
"$here/capture_test.sh" "$game" "$data" || failed=1
"$here/pointer_test.sh" "$game" "$data" || failed=1
[ "$failed" -eq 0 ] && echo "ALL PASS"
exit "$failed"
