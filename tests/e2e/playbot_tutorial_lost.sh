#!/usr/bin/env bash
# Usage: playbot_tutorial_lost.sh GAMESERVER PLAYBOT
# A new account loses its tutorial run after that run has entered world 1's rooms: the tutorial is over
# for good, so the next PLAY starts world 1, and the end of the tutorial is on the stand-in too.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.tutorial@test.example"
PASSWORD="secret-pass-8"
source "$(dirname "$0")/stand_in.sh"
start_server server

play_bot lost --missions 2 --lose || fail "the two lost runs did not end as asked (exit $?)"
grep -q "run end: lost (world 0)" "$WORK/bot-lost.log" || fail "the tutorial run was not lost"
grep -q "Story_1_" "$WORK/game-lost.log" || fail "the tutorial run never entered world 1's rooms"
[ "$(grep -c "^run start: world 0" "$WORK/bot-lost.log")" = 1 ] || fail "the tutorial was played again"
grep -q "^run start: world 1" "$WORK/bot-lost.log" || fail "the next PLAY did not start world 1"

python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the stand-in does not know the tutorial is over"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                 "WHERE a.email = ?", (sys.argv[2],)).fetchone()
props = ((json.loads(row[0]).get("data") or {}).get("user_property") or {}) if row else {}
sys.exit(0 if props.get("is_finish_tut") == "1" else 1)
PY
echo "tutorial lost passed"
