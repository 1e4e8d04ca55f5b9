#!/bin/sh
# Scenario E's check: Back wrote "deck.vdc" into the game's folder, and it holds the deck the
# player imported last, the one exported earlier into the save folder: the same cards in each
# of the three lists (the lists' order follows the editor's sort, so it is not compared).
common="$E2E_HOME/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
[ -f "$common/mydeck.vdc" ] || { echo "the export wrote no mydeck.vdc"; exit 1; }
[ -f "$E2E_WORK/game/deck.vdc" ] || { echo "Back wrote no deck.vdc"; exit 1; }

# A deck file's cards, one "list card" a line, sorted: after the 8-byte identity, three lists
# (main, extra, side), each a 16-bit count and as many 16-bit card numbers.
cards() {
  od -An -v -tu2 -j8 "$1" | tr -s ' ' '\n' | sed '/^$/d' |
    awk 'left == 0 { list++; left = $1; next } { print list, $1; left-- }' | sort
}
cards "$common/mydeck.vdc" >"$E2E_WORK/exported.txt"
cards "$E2E_WORK/game/deck.vdc" >"$E2E_WORK/written.txt"
[ -s "$E2E_WORK/exported.txt" ] || { echo "mydeck.vdc holds no cards"; exit 1; }
cmp -s "$E2E_WORK/exported.txt" "$E2E_WORK/written.txt" || {
  diff "$E2E_WORK/exported.txt" "$E2E_WORK/written.txt" | head -5
  echo "deck.vdc does not hold the imported deck"
  exit 1
}
