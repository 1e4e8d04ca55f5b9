#!/bin/sh
# The real executable under an X server: started on the smallest data folder with "-win -fps",
# its window shows, after the three title logos, the title menu with the software cursor; a
# second start ends at once with 0 and leaves the first running; SIGTERM ends the first with 0.
# Usage (inside xvfb-run): xvfb_game_test.sh GAME WRITER (write_game_folder or datagen: WRITER FOLDER)
set -u
game=$1
writer=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$writer" "$work/data" >/dev/null || exit 1
cd "$work/data" || exit 1

fail() { echo "FAIL: $*"; exit 1; }
# One pixel of the window's picture as "r,g,b".
pixel() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

"$game" -win -fps &
pid=$!
window=$(timeout 60 xdotool search --sync --name "Varkel! Tidemarch" | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus "$window" 2>/dev/null
# Waits up to 30 s (the sanitizer build starts slowly) for a pixel of the window to be r,g,b.
expect_pixel() {
  tries=60
  while [ "$tries" -gt 0 ]; do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    tries=$((tries - 1))
    sleep 0.5
  done
  fail "$4 at ($1, $2): $got, not $3"
}
# After the title logos comes the title menu; the smallest folder holds none of its pictures,
# so the screen stays one colour. The software cursor (orange inside a transparent frame, hot
# spot at its corner) follows the pointer and leaves the screen behind it as it was.
xdotool mousemove --window "$window" 500 300
expect_pixel 505 305 255,128,0 "software cursor"
behind=$(pixel 305 305)
xdotool mousemove --window "$window" 300 300
expect_pixel 305 305 255,128,0 "software cursor after a move"
xdotool mousemove --window "$window" 500 300
expect_pixel 305 305 "$behind" "the screen where the cursor was"

"$game" -win
second=$?
[ "$second" -eq 0 ] || fail "second start exited $second"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"

kill -TERM "$pid"
wait "$pid"
first=$?
pid=
[ "$first" -eq 0 ] || fail "SIGTERM gave exit code $first"
echo "PASS"
