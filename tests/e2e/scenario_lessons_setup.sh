#!/bin/sh
# The lessons scenario's save folder: the demo replay, where the replay dialog lists it.
set -eu
common="$E2E_HOME/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
mkdir -p "$common"
cp "$E2E_DATA/Varkel! Tidemarch Common/demo duel.vdr" "$common/"
