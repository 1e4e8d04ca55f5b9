#!/bin/sh
# Scenario D's check: the save counts the two won games of the match, the rewards were given
# (the reward meter moved) and the save was written after the other process let the lock go.
# Usage: scenario_d_check.sh CHECK_DUEL_FILES HOME WORK
set -u
out=$("$1" "$2" - 2 0 0) || {
  echo "$out"
  exit 1
}
echo "$out"
echo "$out" | grep -q "reward meter [1-9]" || {
  echo "no reward was written"
  exit 1
}
[ -f "$3/lock-released" ] || {
  echo "the lock was never held"
  exit 1
}
save=$(find "$2" -name system.dat | head -1)
written=$(stat -c %.9Y "$save")
released=$(cat "$3/lock-released")
echo "lock let go at $released, save written at $written"
awk -v w="$written" -v r="$released" 'BEGIN { exit !(w >= r) }' || {
  echo "the save was written while the other process held the lock"
  exit 1
}
