#!/usr/bin/env bash
# Usage: shop_and_mail.sh GAMESERVER GAME
# A player past the tutorial with 5000 gold, headless with an input script: SHOP opens the shop's
# sections, the wooden chest is bought for 300 gold and its reveal skipped and closed, Escape returns
# Home, MAIL opens the mailbox, the welcome mail's 500 gold and 50 ruby are claimed once, and the stand-in
# and the device agree on the balances. The screenshots of the shop, the reveal and the mailbox are
# written beside the build when SHOTS_DIR is set.
set -u
SERVER_BIN=$1
GAME_BIN=$2
EMAIL="e2e.shopper@test.example"
PASSWORD="secret-pass-1"
source "$(dirname "$0")/stand_in.sh"

boot() {  # boot NAME DATA EXIT_SCENE
    "$GAME_BIN" --headless --server "http://127.0.0.1:$PORT" --clock-start "$CLOCK_START" --data-dir "$WORK/$2" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --exit-on-scene "$3" --max-seconds 90 \
        --log "$WORK/game-$1.log" >"$WORK/game-$1-out.log" 2>&1
}

# play NAME SCRIPT SECONDS: a run on the shared data folder that ends after SECONDS with a screenshot.
play() {
    "$GAME_BIN" --headless --server "http://127.0.0.1:$PORT" --clock-start "$CLOCK_START" --data-dir "$WORK/data" \
        --login-email "$EMAIL" --login-password "$PASSWORD" --input-script "$WORK/$2" --max-seconds "$3" \
        --screenshot "$WORK/$1.png" --log "$WORK/game-$1.log" >"$WORK/game-$1-out.log" 2>&1
    [ -n "${SHOTS_DIR:-}" ] && cp "$WORK/$1.png" "$SHOTS_DIR/e2e_$1.png"
    return 0
}

start_server server-first
boot first data-first StoryMode || fail "a new account did not reach its first tutorial run (exit $?)"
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
data["gold"] = 5000
db.execute("UPDATE players SET game_data_json = ? WHERE uid = ?", (json.dumps(data), row[0]))
db.commit()
PY

# Home at 1280x720: SHOP (1171,180), the header's gold "+" (904,42), MAIL (1234,44); in the shop the
# wooden chest's buy button (198,449) and the back control (52,46); in the reveal Skip all (510,610) and
# OK (640,610); in the mailbox the first mail (340,195) and the mail's action button (960,590).
click() { printf '%s mouse_move %s %s\n%s mouse_down 0 %s %s\n%s mouse_up 0 %s %s\n' "$1" "$2" "$3" \
    "$(($1 + 1))" "$2" "$3" "$(($1 + 3))" "$2" "$3"; }
{ click 900 1171 180; } >"$WORK/shop.txt"
{ click 900 1171 180; click 1000 198 449; } >"$WORK/reveal.txt"
{ click 900 1171 180; click 1000 198 449; click 1100 510 610; click 1150 640 610
  printf '1250 key_down ESCAPE\n1252 key_up ESCAPE\n'
  click 1350 1234 44; click 1420 340 195; click 1480 960 590; click 1580 510 610; click 1640 640 610
  click 1720 960 590; } >"$WORK/flow.txt"
{ click 900 1234 44; } >"$WORK/mailbox.txt"

start_server server-second
boot second data Home || fail "the player did not reach Home (exit $?)"
play shop shop.txt 20
grep -q "scene: SceneShop" "$WORK/game-shop.log" || fail "SHOP did not open the shop scene"
grep -q "warning: shop: \|error: shop: " "$WORK/game-shop.log" && fail "the shop logged a problem"
play reveal reveal.txt 22
grep -q "item_id=chest_wood" "$WORK/game-reveal.log" || fail "the wooden chest was not bought"
stop_server
# The reveal run bought one chest: the account goes on from there.
start_server server-third
play flow flow.txt 35
grep -q "scene: Home" <(sed -n '/scene: SceneShop/,$p' "$WORK/game-flow.log") || fail "Escape did not return Home"
grep -q "/v2/mail/claim_reward" "$WORK/game-flow.log" || fail "the welcome mail was not claimed"
[ "$(grep -c '/v2/mail/claim_reward' "$WORK/game-flow.log")" = 1 ] || fail "the mail was claimed more than once"
play mailbox mailbox.txt 20
stop_server
python3 - "$WORK/server.db" "$WORK/data/rqm_database.db" "$EMAIL" <<'PY' || fail "the balances are not what the buys and the claim give"
import json, sqlite3, sys
server = sqlite3.connect(sys.argv[1])
row = server.execute("SELECT p.uid, p.game_data_json FROM hub_accounts a JOIN players p ON p.hub_account_id = a.id "
                     "WHERE a.email = ?", (sys.argv[3],)).fetchone()
remote = json.loads(row[1])
claimed = server.execute("SELECT COUNT(*) FROM mails WHERE player_uid = ? AND claimed = 1", (row[0],)).fetchone()[0]
device = sqlite3.connect(sys.argv[2])
cols = [c[1] for c in device.execute("PRAGMA table_info(DBGameData)")]
local = dict(zip(cols, device.execute("SELECT * FROM DBGameData").fetchone()))
print("server gold", remote.get("gold"), "ruby", remote.get("ruby"), "device gold", local.get("gold"), "claimed", claimed)
# Two wooden chests at 300 gold, the welcome mail's 500.
marks = str((remote.get("data") or {}).get("mail_rewards") or "")
print("claimed marks on the stand-in:", marks)
ok = (int(remote.get("gold") or 0) == 5000 - 600 + 500 and claimed == 1
      and int(local.get("gold") or 0) == int(remote["gold"]) and "1" in marks.split(","))
sys.exit(0 if ok else 1)
PY
echo "shop and mail passed"
