#!/bin/sh
# Scenario C's check: the live duel of B and its replay left the same digest.
# Usage: scenario_c_check.sh DIGEST_FILE
set -u
lines=$(wc -l <"$1") || exit 1
distinct=$(sort -u "$1" | wc -l)
cat "$1"
[ "$lines" -eq 2 ] && [ "$distinct" -eq 1 ] || {
  echo "the replay did not end where the live duel did"
  exit 1
}
