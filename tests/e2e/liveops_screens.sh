#!/usr/bin/env bash
# Usage: liveops_screens.sh GAMESERVER GAME PLAYBOT
# The live-operations screens against the stand-in, which gives new accounts worlds 1 to 8 (the endless
# tower opens with world 8). The scripted player wins world 1, plays the endless tower until it falls and
# plays the poison dungeon from the event screen, which claims the dungeon's achievement when the run
# returns to it; then the game, headless with an input script:
# 1. PASS opens the battle pass, its tasks advanced by those runs;
# 2. a task's reward is claimed, and pressing claim again grants nothing more;
# 3. the leaderboard shows the account's endless rank;
# 4. EVENTS opens the event dungeons;
# 5. the season event opens on a day of its window;
# 6. back returns Home.
# The screenshots are written beside the build when SHOTS_DIR is set.
set -u
SERVER_BIN=$1
GAME_BIN=$2
BOT_BIN=$3
EMAIL="e2e.liveops@test.example"
PASSWORD="secret-pass-38"
# The seed on which the scripted player wins world 1 with the starting hero.
SEED=${SEED:-1}
source "$(dirname "$0")/stand_in.sh"
start_server server --unlock-worlds 8

# play NAME SCRIPT SECONDS: the game on the shared data folder for SECONDS, then a screenshot.
play() {
    "$GAME_BIN" --headless --server "http://127.0.0.1:$PORT" --clock-start "$CLOCK_START" --data-dir "$WORK/data" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --input-script "$WORK/$2" --max-seconds "$3" \
        --screenshot "$WORK/$1.png" --log "$WORK/game-$1.log" >"$WORK/game-$1-out.log" 2>&1
    [ -n "${SHOTS_DIR:-}" ] && cp "$WORK/$1.png" "$SHOTS_DIR/e2e_$1.png"
    return 0
}
# bp_tokens: the battle-pass tokens the stand-in holds for the account.
bp_tokens() {
    game_data "$EMAIL" | python3 -c 'import json, sys; print((json.load(sys.stdin).get("data") or {}).get("bp_token"))'
}
click() { printf '%s mouse_move %s %s\n%s mouse_down 0 %s %s\n%s mouse_up 0 %s %s\n' "$1" "$2" "$3" \
    "$(($1 + 1))" "$2" "$3" "$(($1 + 3))" "$2" "$3"; }

play_bot world1 --world 1 --missions 1 || fail "world 1 was not won (exit $?)"
# PASS and EVENTS show from account level 4: the account is raised to level 5 on the stand-in.
edit_game_data "$EMAIL" 'data["level"] = 5' || fail "the account was not found on the stand-in"
play_bot endless --world 1000 --missions 1 --lose || fail "the endless tower was not picked and played (exit $?)"
grep -q "world picked on the world map: 1000" "$WORK/bot-endless.log" || fail "the endless tower was not picked on its tab"
grep -q "run start: world 1000, 15 rooms," "$WORK/bot-endless.log" || fail "the endless run was not the tower's fifteen rooms"
play_bot event --event PoisonDungeon --missions 1 || fail "the poison dungeon was not played from the event screen (exit $?)"
grep -q "run start: world 302, 6 rooms," "$WORK/bot-event.log" || fail "the event run was not the poison dungeon's six rooms"
grep -q "run end: won (world 302)" "$WORK/bot-event.log" || fail "the poison dungeon was not won"
# The day's attempt is the server's too, with the day it counts for, and back on the event screen the
# dungeon's five-room achievement was claimed.
game_data "$EMAIL" | python3 -c '
import json, sys
props = (json.load(sys.stdin).get("data") or {}).get("user_property") or {}
sys.exit(0 if props.get("event_attempt_PoisonDungeon") == "1" and props.get("event_daily_time") else 1)' ||
    fail "the event attempt or its day did not reach the stand-in"
game_data "$EMAIL" | python3 -c '
import json, sys
props = (json.load(sys.stdin).get("data") or {}).get("user_property") or {}
sys.exit(0 if props.get("World302.0.Rooms5_rc") == "1" else 1)' ||
    fail "the poison dungeon's room achievement was not claimed back on the event screen"
# The event run advanced the battle pass's event tasks (their counts live in the game data).
game_data "$EMAIL" | python3 -c '
import json, sys
props = (json.load(sys.stdin).get("data") or {}).get("user_property") or {}
sys.exit(0 if props.get("bp_play_event") == "1" and props.get("bp_season_events") == "1" else 1)' ||
    fail "the event run did not advance the battle pass's event tasks"
# Home at 1280x720: PASS (1171,310), EVENTS (1171,440), RANKING (1171,565), SEASON (914,630).
{ click 900 1171 310; } >"$WORK/pass.txt"
play pass pass.txt 20
# In the battle pass: TASKS (759,170); the event task's CLAIM (519,526).
{ click 900 1171 310; click 1000 759 170; } >"$WORK/tasks.txt"
play tasks tasks.txt 20
{ click 900 1171 310; click 1000 759 170; click 1100 519 526; click 1200 519 526; } >"$WORK/claim.txt"
play claim claim.txt 20
[ "$(bp_tokens)" = 20 ] || fail "the claimed task did not pay its 20 tokens once (tokens: $(bp_tokens))"
play claim_again claim.txt 20
[ "$(bp_tokens)" = 20 ] || fail "a claimed task paid again (tokens: $(bp_tokens))"
{ click 900 1171 565; } >"$WORK/ranking.txt"
play ranking ranking.txt 20
grep -q "scene: SceneLeaderboard" "$WORK/game-ranking.log" || fail "RANKING did not open the leaderboard"
# The endless run's score reached the stand-in, so the leaderboard ranks the account first.
python3 - "$WORK/server.db" "$EMAIL" <<'PY' || fail "the stand-in holds no endless score of the account"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
uid = db.execute("SELECT p.uid FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id WHERE a.email = ?",
                 (sys.argv[2],)).fetchone()[0]
rows = [json.loads(r[0]) for r in db.execute(
    "SELECT row_json FROM player_rows WHERE kind = 'endless' AND player_uid = ?", (uid,))]
ok = len(rows) == 1 and rows[0]["league"] == "endless" and rows[0]["floor"] == 1 \
    and rows[0]["score"] == rows[0]["room"] + 30 and rows[0]["time_frame"].startswith("endless_")
print(rows)
sys.exit(0 if ok else 1)
PY
grep -q "/v2/endless/get_top" "$WORK/game-ranking.log" || fail "the leaderboard did not ask for the ranking"
{ click 900 1171 440; } >"$WORK/events.txt"
play events events.txt 20
# The season event on a day of its window: its CHECK-IN page (294,160) shows the days.
{ click 900 914 630; click 1000 294 160; } >"$WORK/season.txt"
play season season.txt 20
grep -q "Event Rule: " "$WORK/game-season.log" || fail "SEASON did not open the season event"
grep -q "scene: SceneEvent" "$WORK/game-events.log" || fail "EVENTS did not open the event screen"
# Back from the event screen (the header's back, 52,46) returns Home.
{ click 900 1171 440; click 1100 52 46; } >"$WORK/back.txt"
play back back.txt 20
grep -q "scene: SceneEvent" "$WORK/game-back.log" || fail "EVENTS did not open the event screen"
[ "$(grep "scene: " "$WORK/game-back.log" | tail -1)" = "scene: Home" ] || fail "back from the event screen did not return Home"
echo "PASS"
