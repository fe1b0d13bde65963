#!/usr/bin/env bash
# Usage: playbot_resume.sh GAMESERVER PLAYBOT
# A run interrupted by kill -9 of the game resumes from the stand-in's run record into the right room:
# 1. a new account's tutorial is killed right after its second room; the next boot resumes the tutorial in
#    the room the stand-in's record names, without asking, and plays it to its end;
# 2. the next mission (world 2) is played until its third room is cleared, then the game is killed (-9);
# 3. the next boot on the same data folder answers the resume question, opens the room the stand-in's
#    record names, and plays the run to its end and back to Home; device and stand-in agree afterwards.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="resume.player@test.example"
PASSWORD="secret-pass-5"
# The seed on which the scripted player wins every run it is asked to win here (world 1's rooms draw
# their fights from it as well).
SEED=${SEED:-1}
source "$(dirname "$0")/stand_in.sh"
start_server server

# The room number the stand-in's open run record names and the number of perks it keeps for a resume
# (nothing when it holds no open run).
open_run() {
    python3 - "$WORK/server.db" "$EMAIL" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT r.record_json FROM runs r JOIN players p ON p.uid = r.player_uid "
                 "JOIN hub_accounts a ON p.hub_account_id = a.id WHERE a.email = ? AND r.status IN (0, 2) "
                 "ORDER BY r.run_id DESC LIMIT 1", (sys.argv[2],)).fetchone()
if row:
    record = json.loads(row[0])
    rooms = json.loads(record["client_data"])["list_room"]
    print(rooms[record["cur_room"]]["room_number"], len(record["addition_data"].get("collect_perks", [])))
PY
}

play_bot tutorial-killed --missions 1 --kill-after-rooms 2
grep -q "killing the game" "$WORK/bot-tutorial-killed.log" || fail "the game was not killed in the tutorial"
read -r expected kept <<< "$(open_run)"
# The kill may land before the second room's clear reached the stand-in: its record names the second room or
# the third, never the first.
[ "$expected" = 2 ] || [ "$expected" = 3 ] || fail "the stand-in's tutorial record names room '$expected'"
# Won or lost (the resumed hero is the hurt one of the killed run); after a lost tutorial the game offers
# world 1's mission, which is won here so that the account goes on to world 2.
if ! play_bot tutorial --missions 1; then
    grep -q "run end: lost (world 0)" "$WORK/bot-tutorial.log" || fail "the resumed tutorial did not end"
    play_bot world1 --missions 1 || fail "world 1's mission after the lost tutorial was not won (exit $?)"
fi
first=$(grep -m1 -o "Room:World 1 - Room [0-9]*" "$WORK/game-tutorial.log")
[ "$first" = "Room:World 1 - Room $expected" ] || fail "the tutorial resumed in '$first', the stand-in's record names room $expected"

# The scripted player kills its own game (SIGKILL) right after the third room's clear is sent.
play_bot killed --missions 1 --kill-after-rooms 3
grep -q "killing the game" "$WORK/bot-killed.log" || fail "the game was not killed after world 2's third room"

read -r expected kept <<< "$(open_run)"
[ -n "$expected" ] || fail "the stand-in holds no open run after the kill"
# The perks the stand-in's record keeps for the resume: those held at the last room clear it received.
held=$(grep "room cleared: world 2" "$WORK/bot-killed.log" | tail -2 | grep -o "[0-9]* perks held" | grep -o "^[0-9]*")
echo "$held" | grep -qx "$kept" || fail "the stand-in keeps $kept perks, the killed run held $(echo $held) at its last clears"

# Won or lost: the resumed run carries the hurt hero of the killed one.
play_bot resumed --missions 1 || echo "resumed bot exit $?" >> "$WORK/bot-resumed.log"
grep -q "resuming the unfinished run" "$WORK/bot-resumed.log" || fail "the boot did not offer to resume the run"
grep -q "run start: world 2, [0-9]* rooms, $kept perks held" "$WORK/bot-resumed.log" ||
    fail "the resumed run did not get back the $kept perks the stand-in kept"
first=$(grep -m1 -o "Room:World 2 - Room [0-9]*" "$WORK/game-resumed.log")
[ "$first" = "Room:World 2 - Room $expected" ] || fail "the run resumed in '$first', the stand-in's record names room $expected"
grep -q "run end: " "$WORK/bot-resumed.log" || fail "the resumed run did not end"
grep -q "home reached" "$WORK/bot-resumed.log" || fail "Home was not reached after the resumed run"

check_balances "$EMAIL"
echo "playbot resume passed"
