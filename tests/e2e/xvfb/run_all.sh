#!/bin/sh
# Runs end-to-end scripts in the game's real window (the SDL backend on the X server named by
# DISPLAY; start it inside xvfb-run), each with a fresh save folder and settings file on one
# data folder, and collects their pictures in OUT: OUT/SCENARIO/NAME.png, the frame log
# OUT/SCENARIO/frames.log, and OUT/index.html, a plain page of every picture with the scene and
# dialog it shows.
# Usage: run_all.sh GAME DATA OUT [--real-time] [--lan TOOL] [SCRIPT...]
#   DATA         a data folder (datagen writes one); it is not written to
#   --real-time  the real clock and the game's frame limiter instead of the virtual clock
#   --lan TOOL   also the two-process LAN duel (tests/e2e/lan/run_lan.sh duel, TOOL its
#                lan_peer_tool), both windows on this server, its pictures in OUT/lan; with
#                no SCRIPT named, only that
#   SCRIPT       the scripts to run; every tests/e2e/scenario_*.txt when none is named
# Exits 1 when a script failed (its error is on standard error) or wrote no picture.
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1
data=$(cd "$2" && pwd)
out=$3
shift 3
clock=
if [ "${1:-}" = "--real-time" ]; then
  clock=real-time
  shift
fi
lanTool=
if [ "${1:-}" = "--lan" ]; then
  lanTool=$2
  shift 2
  [ $# -gt 0 ] || set -- --none
fi
[ $# -gt 0 ] || set -- "$here"/../scenario_*.txt
mkdir -p "$out" || exit 1
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
failed=0
for script in "$@"; do
  [ "$script" != --none ] || continue
  name=$(basename "$script" .txt)
  shots="$out/$name"
  home="$work/$name"
  rm -rf "$shots" && mkdir -p "$shots" "$home/run" && chmod 700 "$home/run"
  { echo window; echo "$clock"; echo "log $shots/frames.log"; echo "shots $shots"; cat "$script"; } >"$home/script.txt"
  (cd "$data" && XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/run" \
    "$game" -win "--test-script=$home/script.txt")
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $name ended with $code"
    failed=1
  elif [ ! -s "$shots/shots.txt" ]; then
    echo "FAIL: $name wrote no picture"
    failed=1
  else
    echo "$name: $(wc -l <"$shots/shots.txt") pictures, $(wc -l <"$shots/frames.log") frames"
  fi
done
if [ -n "$lanTool" ]; then
  rm -rf "$out/lan" && mkdir -p "$out/lan"
  # Two windows of the sanitizer build on one machine: a whole duel takes longer than headless.
  if E2E_WINDOW=1 E2E_SHOTS="$out/lan" E2E_LAN_SECONDS="${E2E_LAN_SECONDS:-1800}" \
    "$here/../lan/run_lan.sh" "$game" "$data" "$lanTool" duel; then
    echo "lan: $(wc -l <"$out/lan/shots.txt") pictures"
  else
    echo "FAIL: the LAN duel"
    failed=1
  fi
fi
"$here/make_index.sh" "$out" >"$out/index.html"
echo "index: $out/index.html"
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
