#!/usr/bin/env bash
# Usage: playbot_worlds.sh GAMESERVER PLAYBOT
# The stand-in gives new accounts worlds 1 to 7 (--unlock-worlds 7):
# 1. the scripted player, past the tutorial, picks world 4 on the world map (--world 4) and wins it, its
#    boss room announced by the boss warning;
# 2. then it picks worlds 5, 6 and 7 one after another and wins each, each boss room announced once (the
#    bosses met halfway through worlds 5 to 7 come unannounced);
# 3. winning world 7 opens world 8, which the next run plays (lost by standing still).
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.worlds@test.example"
PASSWORD="secret-pass-7"
# The seed on which the scripted player wins the four worlds in a row.
SEED=${SEED:-10}
source "$(dirname "$0")/stand_in.sh"
start_server server --unlock-worlds 7

play_bot world4 --world 4 --missions 1 || fail "world 4 was not picked and won (exit $?)"
grep -q "world picked on the world map: 4" "$WORK/bot-world4.log" || fail "world 4 was not picked on the world map"
grep -q "run start: world 4, 12 rooms," "$WORK/bot-world4.log" || fail "the run was not world 4's twelve rooms"
grep -q "run end: won (world 4)" "$WORK/bot-world4.log" || fail "world 4 was not won"
grep -q "boss warning" "$WORK/game-world4.log" || fail "world 4's boss room showed no boss warning"
grep -q "home reached" "$WORK/bot-world4.log" || fail "Home was not reached after the run"

for world in 5 6 7; do
    play_bot world$world --world $world --missions 1 || fail "world $world was not picked and won (exit $?)"
    grep -q "run start: world $world, 12 rooms," "$WORK/bot-world$world.log" || fail "the run was not world $world's twelve rooms"
    [ "$(grep -c "boss warning" "$WORK/game-world$world.log")" = 1 ] || fail "world $world's boss warning did not show once"
done

play_bot again --lose --missions 1 || fail "the run after world 7 did not end as asked (exit $?)"
grep -q "run start: world 8, 12 rooms," "$WORK/bot-again.log" || fail "the run after winning world 7 was not world 8"
if grep -q "has no rooms; world 1 is played" "$WORK/game-again.log"; then fail "the run fell back to world 1"; fi
echo "PASS"
