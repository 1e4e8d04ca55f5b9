#!/bin/sh
# The window as the X server shows it is the picture the game dumps of that frame: the script
# holds the settled title menu while the X capture is taken, and the two are equal pixel for
# pixel. Usage (under an X server): capture_test.sh GAME DATA
. "$(dirname "$0")/window_lib.sh"
start_game "$1" "$2" "budget 3000
until scene 2
frames 330
shot settled
freeze-until $work/captured
frames 1"
wait_shot settled
import -window "$window" "$work/x.png" || fail "no X capture"
touch "$work/captured"
end_game
differ=$(compare -metric AE "$work/x.png" "$work/shots/settled.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the X capture differs from the dump in $differ pixels"
echo "PASS"
