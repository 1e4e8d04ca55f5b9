#!/bin/sh
# Two game processes on loopback: a host and a joiner (or a hostile joiner, lan_peer_tool),
# each with a home of its own (its CommonDir and settings: "PlayerName", "HostName" 127.0.0.1,
# "PortNo" a port free at the start) and a script made of the pieces in this folder. The
# computer plays each side of the duel (--test-computer-plays-lan). Every script has frame
# budgets; past E2E_LAN_SECONDS (default 300; as much again for the replay of the whole duel)
# the runner kills the games and fails with their last scene and frame.
#
# Usage: run_lan.sh GAME DATA TOOL SCENARIO
#   duel                 a whole duel: results mirrored, both boards and both records the same,
#                        no statistic changed (a LAN duel records none), both back at the title;
#                        the replay the host kept then played in a third game, without the LAN,
#                        to the board both ended on
#   kill-exchange, kill-janken, kill-duel
#                        the joiner killed (SIGKILL) in the start exchange, in
#                        rock-paper-scissors, mid-duel;  close-duel  the joiner quits mid-duel:
#                        the host reaches the result with the peer gone (after a duel, the
#                        duel's last frame dimmed) and waits there for a click, records nothing,
#                        keeps its files whole and returns to the title
#   hostile-STAGE-KIND   lan_peer_tool joins and misbehaves (see there); the host cuts it off,
#                        says so on standard error and returns to the title
#   readback             the joiner's host list read back while the host is up (the script's
#                        "texts", check_texts.py): it must name the host; no duel is played
# With E2E_SHOTS=FOLDER the pictures are kept there; with E2E_KEEP=FOLDER a failed run's
# folders (homes, scripts, frame logs, pictures, standard error) are kept in a folder of their
# own there; with E2E_WINDOW=1 both games run in their windows on the X server DISPLAY names
# (tests/e2e/xvfb/run_all.sh --lan), not headless.
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
game=$(absolute "$1")
data=$(absolute "$2")
tool=$(absolute "$3")
scenario=$4
here=$(cd "$(dirname "$0")" && pwd)
limit=${E2E_LAN_SECONDS:-300}
work=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $scenario: $*"
  for role in host join replay; do
    [ -f "$work/$role/frames.log" ] && echo "$role: last frame: $(tail -n 1 "$work/$role/frames.log")"
    [ -s "$work/$role/stderr" ] && sed "s/^/$role stderr: /" "$work/$role/stderr" | tail -n 5
  done
  if [ -n "${E2E_KEEP:-}" ]; then
    for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
    kept=$(mkdir -p "$E2E_KEEP" && mktemp -d "$E2E_KEEP/$scenario.XXXXXX") && cp -R "$work/." "$kept" &&
      echo "kept in $kept"
  fi
  exit 1
}
[ -d "$data/data" ] || fail "no data folder at $data (the e2e_demo_data test writes it)"
port=$("$tool" free-port) || fail "no free port"

# home ROLE NAME PIECE...: the role's folders, settings and script.
home() {
  role=$1 name=$2
  shift 2
  dir="$work/$role"
  case $role in host) peer="join" ;; join) peer="host" ;; *) peer="none" ;; esac
  mkdir -p "$dir/run" "$dir/config/Ostrevan/Varkel! Tidemarch" "$dir/shots"
  chmod 700 "$dir/run"
  printf 'VarkelRegistry 1\n[system]\nPlayerName=sz:%s\nHostName=sz:127.0.0.1\nPortNo=dword:%s\nend\n' \
    "$name" "$port" >"$dir/config/Ostrevan/Varkel! Tidemarch/registry.ini"
  {
    [ -z "${E2E_WINDOW:-}" ] || echo window
    echo "log $dir/frames.log no-crc"
    echo "shots ${E2E_SHOTS:-$dir/shots}"
    for piece in "$@"; do cat "$here/$piece.txt"; done
  } | sed -e "s|@DIR@|$dir|g" -e "s|@WORK@|$work|g" -e "s|@ROLE@|$role|g" -e "s|@PEER@|$peer|g" >"$dir/script.txt"
}

# start ROLE: the game for the role, in the background.
start() {
  dir="$work/$1"
  display=
  [ -n "${E2E_WINDOW:-}" ] || display="-u DISPLAY"
  # shellcheck disable=SC2086 # one option or none
  (cd "$data" && exec env $display XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/share" \
    XDG_RUNTIME_DIR="$dir/run" "$game" "--test-script=$dir/script.txt" --test-computer-plays-lan \
    >"$dir/stdout" 2>"$dir/stderr") &
  pids="$pids $!"
  eval "pid_$1=$!"
}

elapsed=0
# until_ok CONDITION...: waits for the shell condition, within the run's time.
until_ok() {
  while ! "$@"; do
    [ "$elapsed" -lt "$limit" ] || fail "not done within $limit seconds"
    sleep 1
    elapsed=$((elapsed + 1))
  done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
frozen() {
  gone "$pid_join" && fail "the joiner ended before it stopped where it was to be killed"
  grep -q '^frozen' "$work/join/frames.log" 2>/dev/null
}
pictured() {
  gone "$pid_host" && fail "the host ended before it pictured the duel"
  [ -f "$work/host-pictured" ]
}
# finish ROLE: waits for the game and fails unless its script ran to its end.
finish() {
  eval "pid=\$pid_$1"
  until_ok gone "$pid"
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "the $1's game ended with $code"
}

value() { sed -n "s/^$2 //p" "$work/$1/$3.txt"; }
stats_kept() { # ROLE
  [ "$(value "$1" stats title)" = "$(value "$1" stats back)" ] || fail "the $1's statistics changed"
}
files_whole() { # ROLE
  common="$work/$1/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
  [ "$(wc -c <"$common/system.dat")" -eq 5062 ] || fail "the $1's save is not whole"
  tail -n 1 "$work/$1/config/Ostrevan/Varkel! Tidemarch/registry.ini" | grep -qx end ||
    fail "the $1's settings are not whole"
  grep -q "^PortNo=dword:$port\$" "$work/$1/config/Ostrevan/Varkel! Tidemarch/registry.ini" ||
    fail "the $1's settings lost the port"
  leftovers=$(find "$common" "$work/$1/config" -type f ! -name system.dat ! -name registry.ini ! -name '*.bad*')
  [ -z "$leftovers" ] || fail "the $1 left files behind: $leftovers"
}
# The joiner's host list showed the host while it was up: its name in the first row, where
# the generated layout puts the row (entry 14 of "lan_duel/connect.txt", 250, 200, 300 x 24).
# The joiner's own name box, also red, stands clear above the list.
host_listed() {
  list=${E2E_SHOTS:-$work/join/shots}/join-list.png
  python3 "$here/listed_host.py" "$list" 250 200 300 24 >/dev/null ||
    fail "the joiner's host list showed no host while one was up ($list)"
}
# The host after its peer went: the result knew it and waited for a click, nothing was
# recorded, files whole.
host_saw_peer_gone() {
  [ "$(value host peer-left end)" = 1 ] || fail "the host's result does not know the peer left"
  [ "$(value host scene waiting)" = 4 ] || fail "the host's result went on without a click"
  [ "$(value host result end)" = 0 ] || fail "the host recorded a result"
  stats_kept host
  files_whole host
}

case $scenario in
duel)
  home host Hosta to_connect host janken janken_reveal janken_host duel_start duel replay_keep title
  home join Joina to_connect join janken janken_reveal janken_join duel_start duel replay_drop title
  start host
  start join
  finish host
  finish join
  host_listed
  # The replay goes to a home of its own, which leaves the host's files as they were.
  home replay Replaya replay
  replays="$work/replay/share/Varkel! Tidemarch/Varkel! Tidemarch Common"
  mkdir -p "$replays"
  mv "$work/host/share/Varkel! Tidemarch/Varkel! Tidemarch Common/lan.vdr" "$replays/" ||
    fail "the host kept no replay"
  elapsed=0 # the replay's game has the run's time of its own
  start replay
  finish replay
  digest=$(cat "$work/host/digest.txt")
  for role in join replay; do
    [ "$(cat "$work/$role/digest.txt")" = "$digest" ] || fail "the $role ended on another board than the host"
  done
  for key in side\ 0 side\ 1 turn-counter; do
    [ "$(value host "$key" end)" = "$(value join "$key" end)" ] || fail "the two boards differ ($key)"
  done
  [ "$(value host local-side end)" != "$(value join local-side end)" ] || fail "both played one side"
  results="$(value host result end)$(value join result end)"
  case $results in 12 | 21 | 33) ;; *) fail "results not mirrored: $results" ;; esac
  sed -n '/^commands/,$p' "$work/host/end.txt" >"$work/host.commands"
  sed -n '/^commands/,$p' "$work/join/end.txt" >"$work/join.commands"
  cmp -s "$work/host.commands" "$work/join.commands" || fail "the two records differ"
  for role in host join; do
    [ "$(value $role peer-left end)" = 0 ] || fail "the $role lost its peer"
    stats_kept $role
    files_whole $role
  done
  echo "$(head -n 1 "$work/host.commands"), results $results, $digest"
  ;;
kill-* | close-duel)
  case $scenario in
  kill-exchange) home host Hosta to_connect host peer_gone title && home join Joina to_connect join freeze_exchange ;;
  kill-janken) home host Hosta to_connect host janken janken_host peer_gone title && home join Joina to_connect join freeze_janken ;;
  kill-duel)
    home host Hosta to_connect host janken janken_host duel_start mid_duel_picture peer_gone title
    home join Joina to_connect join janken janken_join duel_start mid_duel_freeze
    ;;
  close-duel)
    home host Hosta to_connect host janken janken_host duel_start mid_duel_picture peer_gone title
    home join Joina to_connect join janken janken_join duel_start mid_duel_quit
    ;;
  *) fail "no such scenario" ;;
  esac
  start host
  start join
  if [ "$scenario" = close-duel ]; then
    finish join
  else
    until_ok frozen
    [ "$scenario" != kill-duel ] || until_ok pictured
    kill -9 "$pid_join"
  fi
  finish host
  host_listed
  host_saw_peer_gone
  # The result shows the duel's last frame dimmed to half: an empty part of the field left of
  # the zones, between the two decks, as the duel showed it.
  shots=${E2E_SHOTS:-$work/host/shots}
  case $scenario in
  kill-duel | close-duel)
    python3 "$here/dimmed_frame.py" "$shots/host-duel-field.png" "$shots/host-peer-gone.png" 265 200 55 80 ||
      fail "the host's result did not show the duel dimmed ($shots/host-peer-gone.png)"
    ;;
  esac
  ;;
readback)
  home host Hosta to_connect host readback_host
  home join Joina readback_texts to_connect join readback_join
  start host
  start join
  finish join
  finish host
  [ -z "${E2E_SHOTS:-}" ] || cp "$work/join/texts.txt" "$E2E_SHOTS/join-texts.txt"
  python3 "$here/../check_texts.py" "$work/join/texts.txt" --host Hosta ||
    fail "the joiner's host list did not name the host while it was up"
  ;;
hostile-*)
  case=${scenario#hostile-}
  case $case in
  hello-*) home host Hosta to_connect host hostile_wait title ;;
  exchange-* | third) home host Hosta to_connect host peer_gone title ;;
  janken-*) home host Hosta to_connect host janken janken_host peer_gone title ;;
  duel-*) home host Hosta to_connect host janken janken_host duel_start peer_gone title ;;
  *) fail "no such scenario" ;;
  esac
  start host
  # The cases of the duel wait for the host's duel to begin (duel_start marks it).
  mark=
  case $case in duel-*) mark=$work/host-in-duel ;; esac
  # shellcheck disable=SC2086 # the mark or nothing
  "$tool" "$port" "$case" $mark || fail "the host did not cut the hostile joiner off"
  touch "$work/hostile-done"
  finish host
  grep -q '^LAN ' "$work/host/stderr" || fail "the host said nothing on standard error"
  case $case in
  hello-*) stats_kept host && files_whole host ;;
  *) host_saw_peer_gone ;;
  esac
  sed -n 's/^LAN /host stderr: LAN /p' "$work/host/stderr" | head -n 1
  ;;
*) fail "no such scenario" ;;
esac
echo "PASS"
