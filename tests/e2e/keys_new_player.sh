#!/usr/bin/env bash
# Usage: keys_new_player.sh GAMESERVER GAME   (about two minutes of play, so run by hand, not by ctest)
# A new player in a window (under Xvfb when there is no display) using only the keyboard, from an input
# script against the stand-in: Tab to REGISTER on the sign-in popup and Enter, the sign-up form typed
# field by field with Tab and sent with Enter, the tutorial's pages answered with Enter, its first rooms
# walked with the arrows and jumps, and the perk choice taken with an arrow and Enter. The run must reach
# the third room and stay in play: the play screen's buttons never take the keys, so no Enter pauses the
# run or presses a link or an exit behind the player's back. The last frame is written beside the build
# when SHOTS_DIR is set.
set -u
SERVER_BIN=$1
GAME_BIN=$2
source "$(dirname "$0")/stand_in.sh"
EMAIL="keys.player@test.example"
PASSWORD="secret-keys-1"

press() { printf '%s key_down %s\n%s key_up %s\n' "$1" "$2" "$(($1 + 1))" "$2"; }
{
    # The sign-in popup: e-mail, password, then REGISTER in reading order.
    press 320 TAB; press 330 TAB; press 335 TAB; press 345 ENTER
    # The sign-up form: name, e-mail, password, confirmation; Enter sends it.
    echo "380 text Keys Player"; press 390 TAB
    echo "400 text $EMAIL"; press 410 TAB
    echo "420 text $PASSWORD"; press 430 TAB
    echo "440 text $PASSWORD"; press 450 ENTER
    # The hold-the-device page, then right through the rooms with a jump now and then; every so often the
    # right arrow is pressed afresh and Enter follows, which answer the tutorial's pages and the perk choice.
    press 700 ENTER; press 760 ENTER
    echo "800 key_down RIGHT"
    python3 - <<'PY'
events = []
for f in range(830, 4000, 45):
    events += [(f, "key_down W"), (f + 8, "key_up W")]
for f in range(900, 4000, 150):
    events += [(f, "key_up RIGHT"), (f + 2, "key_down RIGHT"), (f + 20, "key_down ENTER"), (f + 21, "key_up ENTER")]
for frame, event in sorted(events, key=lambda e: e[0]):
    print(frame, event)
PY
} >"$WORK/keys.txt"

start_server server
game=(env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME_BIN" --server "http://127.0.0.1:$PORT"
      --data-dir "$WORK/data" --input-script "$WORK/keys.txt" --max-seconds 110 --screenshot "$WORK/keys.png"
      --log "$WORK/game.log")
if [ -n "${DISPLAY:-}" ]; then "${game[@]}" >"$WORK/game-out.log" 2>&1
else xvfb-run -a -s "-screen 0 1280x720x24" "${game[@]}" >"$WORK/game-out.log" 2>&1; fi
[ -n "${SHOTS_DIR:-}" ] && cp "$WORK/keys.png" "$SHOTS_DIR/e2e_keys.png"
log="$WORK/game.log"
grep -q "scene: StoryMode" "$log" || fail "the sign-up by keys did not reach the tutorial run"
grep -q "room_start {.*room=1," "$log" || fail "the tutorial's first room did not start"
grep -q "room_clear {.*room=1," "$log" || fail "the tutorial's first room was not cleared by keys"
grep -q "event select_perk" "$log" || fail "the perk choice was not answered by keys"
grep -q "room_start {.*room=3," "$log" || fail "the run did not reach the third room"
sed -n '/scene: StoryMode/,$p' "$log" | grep -q "scene: SplashScreen" && fail "the run went back to the splash screen"
grep -q "show popup Setting\|open url:" "$log" && fail "a key paused the run or opened a link"
echo "keys new player passed"
