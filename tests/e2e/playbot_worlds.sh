#!/usr/bin/env bash
# Usage: playbot_worlds.sh GAMESERVER PLAYBOT
# The stand-in gives new accounts worlds 1 to 4 (--unlock-worlds 4): the scripted player, past the
# tutorial, picks world 4 on the world map (--world 4) and wins it, its boss room announced by the boss
# warning; world 4 being the last world with rooms, the next run plays world 4 again.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.worlds@test.example"
PASSWORD="secret-pass-7"
source "$(dirname "$0")/stand_in.sh"
start_server server --unlock-worlds 4

play_bot world4 --world 4 --missions 1 || fail "world 4 was not picked and won (exit $?)"
grep -q "world picked on the world map: 4" "$WORK/bot-world4.log" || fail "world 4 was not picked on the world map"
grep -q "run start: world 4, 12 rooms," "$WORK/bot-world4.log" || fail "the run was not world 4's twelve rooms"
grep -q "run end: won (world 4)" "$WORK/bot-world4.log" || fail "world 4 was not won"
grep -q "boss warning" "$WORK/game-world4.log" || fail "the boss room showed no boss warning"
grep -q "home reached" "$WORK/bot-world4.log" || fail "Home was not reached after the run"

# World 4 is the last world with rooms: winning it opens nothing, and the next run plays it again.
play_bot again --lose --missions 1 || fail "the run after world 4 did not end as asked (exit $?)"
grep -q "run start: world 4, 12 rooms," "$WORK/bot-again.log" || fail "the run after winning world 4 was not world 4 again"
if grep -q "has no rooms; world 1 is played" "$WORK/game-again.log"; then fail "the run fell back to world 1"; fi
echo "PASS"
