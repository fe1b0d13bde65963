#!/usr/bin/env bash
# Usage: playbot_endless.sh GAMESERVER PLAYBOT
# The stand-in gives new accounts worlds 1 to 8, so the endless tower is open: the scripted player picks
# the tower on the world map's endless tab and climbs its fifteen floors, drawn from every act table, to
# the Gremlin's floor, and wins. The won run raises the account's floor to 2 and its score, the 14 rooms
# past the start room on floor 1 (14 + 1 x 30), stands on the stand-in's leaderboard.
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="bot.endless@test.example"
PASSWORD="secret-pass-35"
# The seed on which the scripted player, with the starting hero, wins the tower.
SEED=${SEED:-1}
source "$(dirname "$0")/stand_in.sh"
start_server server --unlock-worlds 8

play_bot tower --world 1000 --missions 1 || fail "the endless tower was not picked and won (exit $?)"
grep -q "world picked on the world map: 1000" "$WORK/bot-tower.log" || fail "the tower was not picked on its tab"
grep -q "run start: world 1000, 15 rooms," "$WORK/bot-tower.log" || fail "the run was not the tower's fifteen rooms"
grep -q "run end: won (world 1000)" "$WORK/bot-tower.log" || fail "the tower was not won"
grep -q "map=Endless_Boss_1" "$WORK/game-tower.log" || fail "the last floor was not the tower's boss floor"
grep -q "boss skill: Gremlin" "$WORK/game-tower.log" || fail "the Gremlin did not fight on the boss floor"
game_data "$EMAIL" | python3 -c '
import json, sys
props = (json.load(sys.stdin).get("data") or {}).get("user_property") or {}
sys.exit(0 if props.get("endless_level") == "2" else 1)' || fail "the won run did not raise the floor to 2"
# The score the run's end queued has gone out before the scripted player left Home.
python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the stand-in holds no score of the 14 rooms past the start on floor 1"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
uid = db.execute("SELECT p.uid FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id WHERE a.email = ?",
                 (sys.argv[2],)).fetchone()[0]
rows = [json.loads(r[0]) for r in db.execute(
    "SELECT row_json FROM player_rows WHERE kind = 'endless' AND player_uid = ?", (uid,))]
print(rows)
sys.exit(0 if len(rows) == 1 and rows[0]["floor"] == 1 and rows[0]["room"] == 14 and rows[0]["score"] == 44 else 1)
PY
echo "PASS"
