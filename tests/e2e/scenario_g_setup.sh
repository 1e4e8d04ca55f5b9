#!/bin/sh
# Scenario G's save folder: replays and folders that do not load, beside what a new player has.
set -eu
common="$E2E_HOME/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
mkdir -p "$common/nosave" "$common/badsave" "$common/.hidden"
: >"$common/empty.vdr"
printf 'not a replay at all, just words' >"$common/junk.vdr"
# A replay header of a version above every edition's.
printf 'VTQ\000TIDEMRCH\377\377\377\177' >"$common/newer.vdr"
printf 'garbage' >"$common/badsave/system.dat"
