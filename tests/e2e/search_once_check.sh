#!/bin/sh
# The search once's check: from the attack on, the search asked once and its list opened once,
# and between the dumps the player's hand gained one card, the deck lost it and the graveyard
# took the monster the battle destroyed.
export LC_ALL=C
before=$E2E_WORK/before.txt
after=$E2E_WORK/after.txt
texts=$E2E_WORK/texts.txt
for file in "$before" "$after" "$texts"; do
  [ -f "$file" ] || { echo "the run left no $file"; exit 1; }
done

# How often the words of the dialog newly came up: a block of the texts lists every dialog
# shown whenever anything shown changes, so a dialog counts where it was not in the block before.
shown() {
  awk -v words="$1" '
    /^frame / { if (has && !had) n++; had = has; has = 0; next }
    index($0, words) { has = 1 }
    END { if (has && !had) n++; print n + 0 }' "$texts"
}
asked=$(shown 'text "Choose a card in your deck to add to your hand."')
[ "$asked" = 1 ] || { echo "the search asked $asked times"; exit 1; }
lists=$(shown 'dialog CSelectionWindow')
[ "$lists" = 1 ] || { echo "the search list opened $lists times"; exit 1; }

side=$(awk '$1 == "local-side" { print $2 }' "$after")
# The count after WHAT in the player's piles line of a dump.
count() {
  awk -v side="$side" -v what="$2" '$1 == "piles" && $2 == side {
    for (i = 3; i < NF; i += 2) if ($i == what) print $(i + 1) }' "$1"
}
for pile in hand:1 deck:-1 graveyard:1; do
  name=${pile%:*}
  was=$(count "$before" "$name")
  now=$(count "$after" "$name")
  [ -n "$was" ] && [ -n "$now" ] || { echo "the dumps name no $name of side $side"; exit 1; }
  [ $((now - was)) = "${pile#*:}" ] || { echo "the $name went from $was to $now cards"; exit 1; }
done
