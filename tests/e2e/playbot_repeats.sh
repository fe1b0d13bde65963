#!/usr/bin/env bash
# Usage: playbot_repeats.sh GAMESERVER PLAYBOT
# The same command twice, each from a fresh data folder against a fresh stand-in: both runs (the tutorial
# and a world mission) end in the same state, so the scripted player prints the same state hashes.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.repeat@test.example"
PASSWORD="secret-pass-9"
source "$(dirname "$0")/stand_in.sh"

for attempt in first second; do
    start_server "server-$attempt"
    play_bot "$attempt" --missions 2
    stop_server
    rm -rf "$WORK/data" "$WORK"/server.db*
done
first=$(grep "^run state hash: " "$WORK/bot-first.log")
second=$(grep "^run state hash: " "$WORK/bot-second.log")
[ "$(echo "$first" | grep -c .)" = 2 ] || fail "the first command did not end two runs with a state hash"
[ "$first" = "$second" ] || fail "the same command ended in other states: $(echo $first) against $(echo $second)"
echo "$first"
echo "playbot repeats passed"
