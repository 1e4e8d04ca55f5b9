#!/bin/sh
# Runs end-to-end scripts in the game's real window (the SDL backend on the X server named by
# DISPLAY; start it inside xvfb-run), each with a fresh save folder and settings file on one
# data folder, and collects their pictures in OUT: OUT/SCENARIO/NAME.png, the frame log
# OUT/SCENARIO/frames.log, and OUT/index.html, a plain page of every picture with the scene and
# dialog it shows. Each scenario is prepared as its headless run is (tests/e2e/run_scenario.sh:
# its setup, second start, and the folders another scenario kept).
# Usage: run_all.sh GAME DATA OUT [--real-time] [--lan TOOL] [SCRIPT...]
#   DATA         a data folder (datagen writes one); it is not written to
#   --real-time  the real clock and the game's frame limiter instead of the virtual clock
#   --lan TOOL   also the two-process LAN duel (tests/e2e/lan/run_lan.sh duel, TOOL its
#                lan_peer_tool), both windows on this server, its pictures in OUT/lan; with
#                no SCRIPT named, only that
#   SCRIPT       the scripts to run; every tests/e2e/scenario_*.txt when none is named (C needs
#                B in the same run, before it)
# Exits 1 when a script failed or wrote no picture: OUT/SCENARIO/failed.txt says why, shown at
# the top of its section in the index; OUT/SCENARIO/run.log is the runner's whole output.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Whole paths: the runner starts the game in a folder of its own.
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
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

# The runner's options for a scenario, as its CTest entry gives them: the files its player has
# before the start, its second start, and what it needs of another scenario or process.
scenario_options() { # SCRIPT
  base=${1%.txt}
  [ ! -x "${base}_setup.sh" ] || echo "--setup=${base}_setup.sh"
  case ${base##*/} in
  scenario_b) echo "--keep $work/kept-b" ;;
  scenario_c) echo "--from $work/kept-b" ;;
  scenario_d) echo "--hold-lock lock-now" ;;
  esac
  echo "$1"
  [ ! -f "${base}_restart.txt" ] || echo "${base}_restart.txt"
}

for script in "$@"; do
  [ "$script" != --none ] || continue
  case $script in *_restart.txt) continue ;; esac # played after its scenario's first start
  name=$(basename "$script" .txt)
  shots="$out/$name"
  rm -rf "$shots" && mkdir -p "$shots"
  # The headless runner prepares the player's home, settings, files and game folder; here the
  # game only plays in its window.
  # shellcheck disable=SC2046 # the options are words without blanks
  E2E_WINDOW=1 E2E_REAL_TIME=$clock E2E_SHOTS=$shots \
    "$here/../run_scenario.sh" "$game" "$data" $(scenario_options "$script") >"$shots/run.log" 2>&1
  code=$?
  why=""
  if [ "$code" -ne 0 ]; then
    why="ended with $code: $(grep -v '^PASS$' "$shots/run.log" | tail -n 3 | tr '\n' ' ')"
  elif [ ! -s "$shots/shots.txt" ]; then
    why="wrote no picture"
  fi
  if [ -n "$why" ]; then
    echo "$why" >"$shots/failed.txt"
    echo "FAIL: $name $why"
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
