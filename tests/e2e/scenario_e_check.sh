#!/bin/sh
# Scenario E's check: the card that Enter and Left sent from the collection is in the main list
# of the next export: "mydeck.vdc" holds the cards of "before.vdc" and one more main card. Back
# wrote "deck.vdc" into the game's folder, and it holds the deck the player imported last, the
# one exported earlier into the save folder: the same cards in each of the three lists (the
# lists' order follows the editor's sort, so it is not compared).
export LC_ALL=C
common="$E2E_HOME/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
for name in before mydeck; do
  [ -f "$common/$name.vdc" ] || { echo "the export wrote no $name.vdc"; exit 1; }
done
[ -f "$E2E_WORK/game/deck.vdc" ] || { echo "Back wrote no deck.vdc"; exit 1; }

# A deck file's cards, one "list card" a line, sorted: after the 8-byte identity, three lists
# (main, extra, side), each a 16-bit count and as many 16-bit card numbers.
cards() {
  od -An -v -tu2 -j8 "$1" | tr -s ' ' '\n' | sed '/^$/d' |
    awk 'left == 0 { list++; left = $1; next } { print list, $1; left-- }' | sort
}
cards "$common/before.vdc" >"$E2E_WORK/before.txt"
cards "$common/mydeck.vdc" >"$E2E_WORK/exported.txt"
gone=$(comm -23 "$E2E_WORK/before.txt" "$E2E_WORK/exported.txt")
added=$(comm -13 "$E2E_WORK/before.txt" "$E2E_WORK/exported.txt")
[ -z "$gone" ] || { echo "cards left the deck between the exports: $gone"; exit 1; }
# One line, "1 CARD": list 1 is the main list.
if [ "$(echo "$added" | wc -l)" != 1 ] || ! echo "$added" | grep -qx '1 [0-9][0-9]*'; then
  echo "the main list did not gain exactly one card by Enter and Left; added: ${added:-nothing}"
  exit 1
fi
cards "$E2E_WORK/game/deck.vdc" >"$E2E_WORK/written.txt"
[ -s "$E2E_WORK/exported.txt" ] || { echo "mydeck.vdc holds no cards"; exit 1; }
cmp -s "$E2E_WORK/exported.txt" "$E2E_WORK/written.txt" || {
  diff "$E2E_WORK/exported.txt" "$E2E_WORK/written.txt" | head -5
  echo "deck.vdc does not hold the imported deck"
  exit 1
}
