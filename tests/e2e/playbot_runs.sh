#!/usr/bin/env bash
# Usage: playbot_runs.sh GAMESERVER PLAYBOT
# The scripted player against the stand-in on a free port, deterministic by seed:
# 1. a new account wins the tutorial (which ends with world 1's rooms) and then world 2's mission,
#    reaching Home after the mission;
# 2. on the same data folder the next run is world 3's (the world after the one won), lost by standing
#    still, and Home is reached after it;
# 3. the device and the stand-in agree on gold, ruby, EXP, level and stamina afterwards, and the two story
#    runs' stamina (5 each, the tutorial costs none) stayed taken on the stand-in.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.player@test.example"
PASSWORD="secret-pass-7"
# The seed on which the scripted player wins every run it is asked to win here (world 1's rooms draw
# their fights from it as well).
SEED=${SEED:-6}
source "$(dirname "$0")/stand_in.sh"
start_server server

play_bot win --missions 2 || fail "the tutorial and world 2's mission were not both won (exit $?)"
grep -qE "run end: (tutorial won|won \(world 0\))" "$WORK/bot-win.log" || fail "the tutorial run did not end in a win"
grep -q "run start: world 2, 12 rooms," "$WORK/bot-win.log" || fail "the mission after the tutorial was not world 2's twelve rooms"
grep -q "run end: won (world 2)" "$WORK/bot-win.log" || fail "world 2's mission was not won"
if grep -q "has no rooms; world 1 is played" "$WORK/game-win.log"; then fail "world 2 fell back to world 1"; fi
grep -q "home reached" "$WORK/bot-win.log" || fail "Home was not reached after the mission"
grep -q "room cleared" "$WORK/bot-win.log" || fail "no room was reported cleared"
tail -1 "$WORK/bot-win.log" | grep -q "^mission speed x realtime: " || fail "the last line does not report the speed"
if grep -q "connection points left unconnected" "$WORK/game-win.log"; then
    fail "$(grep -h "connection points left unconnected" "$WORK/game-win.log" | head -1)"
fi

play_bot lose --lose --missions 1 || fail "a lost run did not end as asked (exit $?)"
grep -q "run end: lost" "$WORK/bot-lose.log" || fail "the run was not lost"
grep -q "run start: world 3, 12 rooms," "$WORK/bot-lose.log" || fail "the run after winning world 2 was not world 3's twelve rooms"
if grep -q "has no rooms; world 1 is played" "$WORK/game-lose.log"; then fail "world 3 fell back to world 1"; fi
grep -q "home reached" "$WORK/bot-lose.log" || fail "Home was not reached after the lost run"
python3 - "$WORK/bot-lose.log" <<'PY' || fail "the loss did not follow the death by 2 s"
import re, sys
m = re.search(r"run lost at [0-9.]+ s, ([0-9.]+) s after the death", open(sys.argv[1]).read())
sys.exit(0 if m and abs(float(m.group(1)) - 2.0) < 0.1 else 1)
PY

check_balances "$EMAIL"
python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the stand-in did not keep the story runs' stamina charge"
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id WHERE a.email = ?",
    (sys.argv[2],)).fetchone()
value = json.loads(row[0])["stamina"]["value"]
print("stand-in stamina after two story runs:", value)
sys.exit(0 if value <= 36 else 1)  # 45 less two runs of 5; a point may have come back meanwhile
PY
echo "playbot runs passed"
