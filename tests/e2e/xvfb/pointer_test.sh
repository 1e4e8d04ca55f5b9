#!/bin/sh
# The real X pointer plays (xdotool): on the settled title menu a click on CARD LIST opens the
# card list; a right click there leaves it open (it goes back by BACK or the cancel key only),
# and a click on BACK goes back to the title menu. The script only waits and
# takes pictures; the real clock and the frame limiter run. Usage (under an X server):
# pointer_test.sh GAME DATA
. "$(dirname "$0")/window_lib.sh"
start_game "$1" "$2" "real-time
devices
budget 3000
until scene 2
frames 330
shot pointer-title
until scene 5
frames 30
shot pointer-card-list
frames 30
shot pointer-after-right-click
until scene 2
frames 5
shot pointer-title-again"
wait_shot pointer-title
xdotool mousemove --window "$window" 400 370 click 1 || fail "xdotool"
wait_shot pointer-card-list
xdotool mousemove --window "$window" 400 300 click 3 || fail "xdotool"
wait_shot pointer-after-right-click
grep -q "^pointer-after-right-click [0-9]* 5 " "$work/shots/shots.txt" || fail "a right click left the card list"
xdotool mousemove --window "$window" 740 571 click 1 || fail "xdotool"
end_game
echo "PASS"
