#!/usr/bin/env bash
# Usage: boot_to_home.sh GAMESERVER GAME
# 1. A fresh device signs in with a new hub account (registered by the login popup) and opens the first
#    tutorial run.
# 2. The account's tutorial is marked done on the server; a second fresh device signs in with the same
#    account (registration refused, then login) and reaches Home.
set -u
SERVER_BIN=$1
GAME_BIN=$2
EMAIL="e2e.player@test.example"
PASSWORD="secret-pass-1"
source "$(dirname "$0")/stand_in.sh"

boot() {  # boot NAME EXIT_SCENE
    "$GAME_BIN" --headless --server "http://127.0.0.1:$PORT" --clock-start "$CLOCK_START" --data-dir "$WORK/data-$1" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --exit-on-scene "$2" --max-seconds 90 \
        --log "$WORK/game-$1.log" >"$WORK/game-$1-out.log" 2>&1
}

# Every connection point the game declares is installed by the time a run or Home starts.
check_connections() {
    if grep -q "connection points left unconnected" "$WORK/game-$1.log"; then
        fail "$(grep -h "connection points left unconnected" "$WORK/game-$1.log" | head -1)"
    fi
}

start_server server-first
boot first StoryMode || fail "a new account did not reach its first tutorial run (exit $?)"
check_connections first
stop_server

python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the account was not registered on the stand-in"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT p.uid, p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                 "WHERE a.email = ?", (sys.argv[2],)).fetchone()
if row is None:
    sys.exit(1)
data = json.loads(row[1])
props = data.setdefault("data", {}) or {}
data["data"] = props
custom = props.get("user_property") or {}
custom["is_finish_tut"] = "1"
props["user_property"] = custom
db.execute("UPDATE players SET game_data_json = ? WHERE uid = ?", (json.dumps(data), row[0]))
db.commit()
PY

start_server server-second
boot second Home || fail "a returning player did not reach Home (exit $?)"
check_connections second
grep -q "hub registration refused" "$WORK/game-second.log" || fail "the second boot did not meet the refused registration"
echo "boot to Home passed"
