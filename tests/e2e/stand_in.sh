# Sourced by the end-to-end scripts: a scratch folder, the stand-in server on a free port, and a failure
# report that shows the tail of every log. Needs SERVER_BIN set before it is sourced.
WORK=$(mktemp -d)
# The stand-in and the scripted player draw from this seed, so a run repeats frame for frame on any machine.
SEED=${SEED:-2}
# Every process of a run starts its clock at this instant, so the dated rows it meets (the seasons, the
# event windows, the daily resets) are the same on whatever day the test runs.
CLOCK_START=${CLOCK_START:-2026-12-28T12:00:00Z}
SERVER_PID=""
PORT=""

cleanup() {
    if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; fi
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$WORK"/*.log; do echo "--- $f"; grep -v "no skin named\|has no shape" "$f" | tail -40; done
    exit 1
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# start_server LOGNAME [SERVER SWITCHES...]: the stand-in on a new free port, its log in $WORK/LOGNAME.log.
# The scripted player plays faster than real time, so rooms need no least play time here.
start_server() {
    local log=$1
    shift
    PORT=$(free_port)
    "$SERVER_BIN" --port "$PORT" --db "$WORK/server.db" --min-room-seconds 0 --seed "$SEED" --clock-start "$CLOCK_START" "$@" >"$WORK/$log.log" 2>&1 &
    SERVER_PID=$!
    for _ in $(seq 1 50); do
        python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1', $PORT)))" && return 0
        sleep 0.1
    done
    fail "the stand-in server did not start"
}

# play_bot NAME SWITCHES...: the scripted player (BOT_BIN) signed in as EMAIL/PASSWORD on the shared data
# folder, seed SEED, clock CLOCK_START, MAX_SECONDS of game clock (900 when unset); its output goes to $WORK/bot-NAME.log and the
# game's log to $WORK/game-NAME.log.
play_bot() {
    local name=$1
    shift
    "$BOT_BIN" --headless --server "http://127.0.0.1:$PORT" --data-dir "$WORK/data" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --seed "$SEED" --clock-start "$CLOCK_START" --max-seconds "${MAX_SECONDS:-900}" \
        --log "$WORK/game-$name.log" "$@" >"$WORK/bot-$name.log" 2>&1
}

stop_server() {
    kill "$SERVER_PID"; wait "$SERVER_PID" 2>/dev/null; SERVER_PID=""
}

# check_balances EMAIL: the device's data folder and the stand-in agree on gold, ruby, EXP, level and stamina.
check_balances() {
    python3 - "$WORK/server.db" "$WORK/data/rqm_database.db" "$1" <<'PY' || fail "device and stand-in disagree"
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
stamina = (json.loads(local.get("db_stamina") or "{}").get("value"), (remote.get("stamina") or {}).get("value"))
if stamina[0] != stamina[1]: bad.append("stamina")
if bad:
    print("differs:", {k: (local.get(k), remote.get(k)) for k in bad if k != "stamina"}, "stamina:", stamina)
    sys.exit(1)
PY
}

# game_data EMAIL: the stand-in's game data of that account, as JSON on one line ("null" when it has none).
# edit_game_data EMAIL CODE: runs the Python CODE on `data`, that game data, and stores it back.
game_data() {
    edit_game_data "$1" 'print(json.dumps(data)); data = None'
}
edit_game_data() {
    python3 - "$WORK/server.db" "$1" "$2" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT p.uid, p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                 "WHERE a.email = ?", (sys.argv[2],)).fetchone()
if row is None:
    print("null")
    sys.exit(1)
data = json.loads(row[1])
exec(sys.argv[3])
if data is not None:
    db.execute("UPDATE players SET game_data_json = ? WHERE uid = ?", (json.dumps(data), row[0]))
    db.commit()
PY
}
