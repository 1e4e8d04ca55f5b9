#!/bin/sh
# Scenario E's save folder: a deck file that is not one, and a computer deck that holds cards
# the new player does not own.
set -eu
common="$E2E_HOME/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
mkdir -p "$common"
printf 'not a deck file' >"$common/junk.vdc"
cp "$E2E_DATA/data/J/file/CPU_000.vdc" "$common/cpu.vdc"
