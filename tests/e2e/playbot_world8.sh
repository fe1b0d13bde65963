#!/usr/bin/env bash
# Usage: playbot_world8.sh GAMESERVER PLAYBOT
# The stand-in gives new accounts worlds 1 to 8 (--unlock-worlds 8):
# 1. the scripted player picks world 8 on the world map and wins it, TheHeart's room announced by the
#    boss warning (the Destroyer's and the Bulldozer's rooms stay unannounced), the hero boarding the jet
#    craft for the jet race and back on foot after it;
# 2. world 8 is the last story world: winning it announces no new world, and the next run is world 8's again.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.world8@test.example"
PASSWORD="secret-pass-8"
source "$(dirname "$0")/stand_in.sh"
start_server server --unlock-worlds 8

play_bot world8 --world 8 --missions 1 || fail "world 8 was not picked and won (exit $?)"
grep -q "world picked on the world map: 8" "$WORK/bot-world8.log" || fail "world 8 was not picked on the world map"
grep -q "run start: world 8, 12 rooms," "$WORK/bot-world8.log" || fail "the run was not world 8's twelve rooms"
grep -q "run end: won (world 8)" "$WORK/bot-world8.log" || fail "world 8 was not won"
[ "$(grep -c "boss warning" "$WORK/game-world8.log")" = 1 ] || fail "not exactly one boss warning (TheHeart's)"
grep -q "boss skill: TheHeart" "$WORK/game-world8.log" || fail "TheHeart did not fight"
grep -q "the hero boards the jet craft" "$WORK/game-world8.log" || fail "the jet race was not flown on the craft"
grep -q "the hero is back on foot" "$WORK/game-world8.log" || fail "the hero stayed on the craft after the jet race"

play_bot again --lose --missions 1 || fail "the run after world 8 did not end as asked (exit $?)"
grep -q "run start: world 8, 12 rooms," "$WORK/bot-again.log" || fail "the run after winning world 8 was not world 8 again"
echo "PASS"
