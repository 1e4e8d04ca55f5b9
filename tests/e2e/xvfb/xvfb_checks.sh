#!/bin/sh
# The window checks CTest runs (inside xvfb-run): the demo data written once, the short script
# in the window on the real clock with the frame limiter (its pictures and index kept in
# $E2E_XVFB_OUT when set), the X capture against the game's dump, the real-pointer smoke test.
# Usage: xvfb_checks.sh GAME DATAGEN
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
datagen=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$datagen" "$work/data" >/dev/null 2>&1 || { echo "FAIL: datagen"; exit 1; }
out=${E2E_XVFB_OUT:-$work/shots}
failed=0
"$here/run_all.sh" "$game" "$work/data" "$out" --real-time "$here/short.txt" || failed=1
"$here/capture_test.sh" "$game" "$work/data" || failed=1
"$here/pointer_test.sh" "$game" "$work/data" || failed=1
[ "$failed" -eq 0 ] && echo "ALL PASS"
exit "$failed"
