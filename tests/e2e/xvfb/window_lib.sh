# Shared by the window tests (sourced): a work folder, a fresh home, the game started on a
# script in its window, and waits on the pictures it writes.
set -u
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" "$work/shots" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }

# start_game GAME DATA SCRIPT_TEXT: the game in the background on that script, in its window.
start_game() {
  printf 'window\nshots %s\n%s\n' "$work/shots" "$3" >"$work/script.txt"
  (cd "$2" && exec "$1" -win "--test-script=$work/script.txt") &
  pid=$!
  window=$(timeout 120 xdotool search --sync --name "Varkel! Tidemarch" | head -1)
  [ -n "$window" ] || fail "no window"
}

# wait_shot NAME: until the script has written that picture (listed once it is whole), at most
# 300 s (the sanitizer build is slow), failing early when the game ended.
wait_shot() {
  tries=3000
  until grep -q "^$1 " "$work/shots/shots.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the picture $1"
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no picture $1"
    sleep 0.1
  done
}

# end_game: waits for the game and fails unless its script ran to its end.
end_game() {
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "the game ended with $code"
}
