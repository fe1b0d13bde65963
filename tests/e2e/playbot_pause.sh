#!/usr/bin/env bash
# Usage: playbot_pause.sh GAMESERVER PLAYBOT
# The scripted player against the stand-in on a free port, deterministic by seed, on one data folder:
# 1. a run is paused mid-room with the HUD's pause button (game time stands still), resumed from the
#    settings popup and played on to its end;
# 2. the next run is paused mid-room and abandoned from the popup, which ends at Home;
# 3. the device and the stand-in agree on gold, ruby, EXP and level afterwards, and the abandoned run is
#    stored as cancelled.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="pause.player@test.example"
PASSWORD="secret-pass-9"
source "$(dirname "$0")/stand_in.sh"
start_server server
MAX_SECONDS=600

play_bot pause --pause-resume --missions 1 || fail "the paused run did not end as asked (exit $?)"
python3 - "$WORK/bot-pause.log" <<'PY' || fail "the pause did not hold game time, or the run did not resume"
import re, sys
text = open(sys.argv[1]).read()
paused = re.search(r"paused mid-room at ([0-9.]+) s: time scale ([0-9.]+)", text)
resumed = re.search(r"resumed at ([0-9.]+) s: time scale ([0-9.]+)", text)
ok = paused and resumed and float(paused.group(2)) == 0 and float(resumed.group(2)) == 1 \
     and abs(float(paused.group(1)) - float(resumed.group(1))) < 0.05
sys.exit(0 if ok else 1)
PY
grep -q "run end: " "$WORK/bot-pause.log" || fail "the paused run did not end"

play_bot abandon --abandon --missions 1 || fail "the run was not abandoned (exit $?)"
grep -q "run end: abandoned" "$WORK/bot-abandon.log" || fail "the run did not end as abandoned"
grep -q "home reached" "$WORK/bot-abandon.log" || fail "Home was not reached after abandoning"

check_balances "$EMAIL"
python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the abandoned run is not stored as cancelled"
import sqlite3, sys
server = sqlite3.connect(sys.argv[1])
last = server.execute("SELECT r.status FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                      "JOIN runs r ON r.player_uid = p.uid WHERE a.email = ? ORDER BY r.run_id DESC LIMIT 1",
                      (sys.argv[2],)).fetchone()
if not last or last[0] != 3:
    print("the last run is not stored as cancelled:", last); sys.exit(1)
PY
grep -h "paused mid-room\|resumed at\|run end\|abandoning" "$WORK"/bot-*.log
echo "playbot pause runs passed"
