# Sourced by the end-to-end scripts: a scratch folder, the stand-in server on a free port, and a failure
# report that shows the tail of every log. Needs SERVER_BIN set before it is sourced.
WORK=$(mktemp -d)
SERVER_PID=""
PORT=""

cleanup() {
    if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; fi
    rm -rf "$WORK"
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
start_server() {
    local log=$1
    shift
    PORT=$(free_port)
    "$SERVER_BIN" --port "$PORT" --db "$WORK/server.db" "$@" >"$WORK/$log.log" 2>&1 &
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
