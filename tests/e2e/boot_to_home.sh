#!/usr/bin/env bash
# Usage: boot_to_home.sh GAMESERVER GAME
# 1. A fresh device signs in with a new hub account (registered by the login popup) and opens the first
#    tutorial run.
# 2. The account's tutorial is marked done on the server; a second fresh device signs in with the same
#    account (registration refused, then login) and reaches Home.
set -u
SERVER_BIN=$1
GAME_BIN=$2
WORK=$(mktemp -d)
SERVER_PID=""
EMAIL="e2e.player@test.example"
PASSWORD="secret-pass-1"

cleanup() {
    if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$WORK"/*.log; do echo "--- $f"; tail -40 "$f"; done
    exit 1
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

start_server() {
    PORT=$(free_port)
    "$SERVER_BIN" --port "$PORT" --db "$WORK/server.db" >"$WORK/server-$1.log" 2>&1 &
    SERVER_PID=$!
    for _ in $(seq 1 50); do
        python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1', $PORT)))" && return 0
        sleep 0.1
    done
    fail "the stand-in server did not start"
}

stop_server() {
    kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null; SERVER_PID=""
}

boot() {  # boot NAME EXIT_SCENE
    "$GAME_BIN" --headless --server "http://127.0.0.1:$PORT" --data-dir "$WORK/data-$1" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --exit-on-scene "$2" --max-seconds 90 \
        --log "$WORK/game-$1.log" >"$WORK/game-$1-out.log" 2>&1
}

# Every connection point the game declares is installed by the time a run or Home starts.
check_connections() {
    if grep -q "connection points left unconnected" "$WORK/game-$1.log"; then
        fail "$(grep -h "connection points left unconnected" "$WORK/game-$1.log" | head -1)"
    fi
}

start_server first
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

start_server second
boot second Home || fail "a returning player did not reach Home (exit $?)"
check_connections second
grep -q "hub registration refused" "$WORK/game-second.log" || fail "the second boot did not meet the refused registration"
echo "boot to Home passed"
