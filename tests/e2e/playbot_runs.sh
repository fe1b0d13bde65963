#!/usr/bin/env bash
# Usage: playbot_runs.sh GAMESERVER PLAYBOT
# The scripted player against the stand-in on a free port, deterministic by seed:
# 1. a new account wins the tutorial and world 1's first mission, reaching Home after the mission;
# 2. on the same data folder a run is lost by standing still, and Home is reached after it;
# 3. the device and the stand-in agree on gold, ruby, EXP and level afterwards.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.player@test.example"
PASSWORD="secret-pass-7"
source "$(dirname "$0")/stand_in.sh"
start_server server

play() {  # play NAME SWITCHES...
    local name=$1
    shift
    "$BOT_BIN" --headless --server "http://127.0.0.1:$PORT" --data-dir "$WORK/data" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --seed 1 --max-seconds 900 \
        --log "$WORK/game-$name.log" "$@" >"$WORK/bot-$name.log" 2>&1
}

play win --missions 2 || fail "the tutorial and world 1's first mission were not both won (exit $?)"
grep -qE "run end: (tutorial won|won \(world 0\))" "$WORK/bot-win.log" || fail "the tutorial run did not end in a win"
grep -q "run end: won (world 1)" "$WORK/bot-win.log" || fail "world 1's first mission was not won"
grep -q "home reached" "$WORK/bot-win.log" || fail "Home was not reached after the mission"
grep -q "room cleared" "$WORK/bot-win.log" || fail "no room was reported cleared"
tail -1 "$WORK/bot-win.log" | grep -q "^mission speed x realtime: " || fail "the last line does not report the speed"
if grep -q "connection points left unconnected" "$WORK/game-win.log"; then
    fail "$(grep -h "connection points left unconnected" "$WORK/game-win.log" | head -1)"
fi

play lose --lose --missions 1 || fail "a lost run did not end as asked (exit $?)"
grep -q "run end: lost" "$WORK/bot-lose.log" || fail "the run was not lost"
grep -q "home reached" "$WORK/bot-lose.log" || fail "Home was not reached after the lost run"
python3 - "$WORK/bot-lose.log" <<'PY' || fail "the loss did not follow the death by 2 s"
import re, sys
m = re.search(r"run lost at [0-9.]+ s, ([0-9.]+) s after the death", open(sys.argv[1]).read())
sys.exit(0 if m and abs(float(m.group(1)) - 2.0) < 0.1 else 1)
PY

python3 - "$WORK/server.db" "$WORK/data/rqm_database.db" "$EMAIL" <<'PY' || fail "device and stand-in disagree"
import json, sqlite3, sys
server = sqlite3.connect(sys.argv[1])
row = server.execute("SELECT p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                     "WHERE a.email = ?", (sys.argv[3],)).fetchone()
if row is None:
    print("no player on the stand-in"); sys.exit(1)
remote = json.loads(row[0])
device = sqlite3.connect(sys.argv[2])
cols = [c[1] for c in device.execute("PRAGMA table_info(DBGameData)")]
local = dict(zip(cols, device.execute("SELECT * FROM DBGameData").fetchone()))
bad = [k for k in ("gold", "ruby", "exp", "level") if int(local.get(k) or 0) != int(remote.get(k) or 0)]
if bad:
    print("differs:", {k: (local.get(k), remote.get(k)) for k in bad}); sys.exit(1)
PY
echo "playbot runs passed"
