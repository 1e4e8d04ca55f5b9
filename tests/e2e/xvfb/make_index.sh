#!/bin/sh
# Writes a plain HTML page of the pictures under OUT: one section a script, one figure a
# picture, captioned with its name and the frame, scene and dialog the script's list gives. A
# script that failed (its folder holds failed.txt) says so first, in red, with the reason.
# Usage: make_index.sh OUT >OUT/index.html
set -u
out=$1
scene_name() {
  case $1 in
  0) echo "title logos" ;; 1) echo "movie" ;; 2) echo "title menu" ;; 3) echo "duel" ;;
  4) echo "duel result" ;; 5) echo "card list" ;; 6) echo "rival interlude" ;;
  7) echo "rock-paper-scissors" ;; 8) echo "deck construction" ;; 9) echo "tutorial menu" ;;
  10) echo "deck swap" ;; 11) echo "LAN connect" ;; 12) echo "ending" ;; *) echo "scene $1" ;;
  esac
}
echo "<!DOCTYPE html>"
echo "<html><head><meta charset=\"utf-8\"><title>Screenshots</title>"
echo "<style>figure{display:inline-block;margin:8px}img{width:400px;border:1px solid #888}"
echo ".failed{color:#fff;background:#b00;padding:6px;font-weight:bold}</style>"
echo "</head><body><h1>Screenshots</h1>"
# The LAN run's games write one list in the order their pictures came; shown step by step, the
# host's picture beside the joiner's (names "ROLE-STEP"), in the order the steps first came.
by_step() {
  awk '{ role = $1; sub(/-.*/, "", role); step = $1; sub(/^[^-]*-/, "", step)
         if (!(step in first)) first[step] = NR
         print first[step], (role == "host" ? 0 : role == "join" ? 1 : 2), $0 }' "$1" |
    sort -n -k1,1 -k2,2 | cut -d' ' -f3-
}
for folder in "$out"/*/; do
  list="$folder/shots.txt"
  [ -f "$list" ] || [ -f "$folder/failed.txt" ] || continue
  dir=$(basename "$folder")
  echo "<h2>$dir</h2>"
  if [ -f "$folder/failed.txt" ]; then
    echo "<p class=\"failed\">FAILED: $(sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' "$folder/failed.txt")"
    echo "(<a href=\"$dir/run.log\">run.log</a>)</p>"
  fi
  [ -f "$list" ] || continue
  if [ "$dir" = lan ]; then by_step "$list"; else cat "$list"; fi | while read -r name frame scene dialog; do
    caption="$name: $(scene_name "$scene"), frame $frame"
    [ "$dialog" = none ] || caption="$caption, dialog $dialog"
    echo "<figure><a href=\"$dir/$name.png\"><img src=\"$dir/$name.png\" alt=\"$name\"></a>"
    echo "<figcaption>$caption</figcaption></figure>"
  done
done
echo "</body></html>"
