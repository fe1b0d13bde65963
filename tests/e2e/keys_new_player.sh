#!/usr/bin/env bash
# Usage: keys_new_player.sh GAMESERVER GAME
# A new player in a window (under Xvfb when there is no display) using only the keyboard, from an input
# script against the stand-in: Tab to REGISTER on the sign-in popup and Enter, the sign-up form typed
# field by field with Tab and sent with Enter (which signs the new account in), the hold-the-device page
# answered with Enter, the tutorial's first rooms walked with the arrows and jumps up to the perk choice,
# which is taken with the arrows and Enter; then Escape pauses the run, the left arrow and Enter leave
# it, Enter confirms, and Home is reached, where Tab leads to PLAY and Enter starts world 1. There the
# player only runs right into the fight, so the hero falls in the first rooms (the tutorial heals him and
# never ends on a loss); the end screen's CONTINUE is taken with the arrows and Enter, and Home is reached
# again. Whether a room is cleared first, with a perk choice on the way, depends on a hit or a dodge in a
# window that plays in real time: the script waits for either screen and answers the one on show.
# The script waits for each screen to show (wait_for) instead of guessing how long the boot, the server
# and the loading take, and ends the game itself. The last frame is written beside the build when
# SHOTS_DIR is set.
set -u
SERVER_BIN=$1
GAME_BIN=$2
source "$(dirname "$0")/stand_in.sh"
EMAIL="keys.player@test.example"
PASSWORD="secret-keys-1"

press() { printf '%s key_down %s\n%s key_up %s\n' "$1" "$2" "$(($1 + 1))" "$2"; }
# when_press FRAME SCREEN KEY: the key pressed only while SCREEN is on show.
when_press() { printf '%s when %s key_down %s\n%s when %s key_up %s\n' "$1" "$2" "$3" "$(($1 + 1))" "$2" "$3"; }
{
    # The sign-in popup: e-mail, password, then REGISTER in reading order.
    echo "1 wait_for NFTPopupLogin/Panel"
    press 10 TAB; press 14 TAB; press 18 TAB; press 22 ENTER
    # The sign-up form: name, e-mail, password, confirmation; Enter sends it.
    echo "24 wait_for BLPopupRegister/Panel"
    echo "30 text Keys Player"; press 32 TAB
    echo "34 text $EMAIL"; press 36 TAB
    echo "38 text $PASSWORD"; press 40 TAB
    echo "42 text $PASSWORD"; press 44 ENTER
    # The run opens on the hold-the-device page; its tap label shows once it takes a tap.
    echo "46 wait_for InGameTutorialController/HoldDevice/TapToContinue"
    press 50 ENTER
    echo "54 key_down RIGHT"
    # Right through rooms 1 and 2 with a jump now and then, until the level-up perk choice stops the run
    # (it comes some 28 s of play in; the choice freezes the run, so a little more does no harm).
    python3 - <<'PY'
for f in range(60, 1980, 40):
    print(f, "key_down W")
    print(f + 8, "key_up W")
PY
    echo "1990 wait_for PopupPerkLevelUp/Panel"
    echo "1991 key_up RIGHT"
    # The choice by keys once the perks have stopped spinning (its buttons row shows then): the right
    # arrow lands on the information button at the top, again on the first perk; Enter takes it.
    echo "1992 wait_for PopupPerkLevelUp/Panel/Buttons"
    press 2000 RIGHT; press 2006 RIGHT; press 2012 ENTER
    # Escape pauses; the left arrow lands on RESUME, the last button, again on EXIT; Enter presses it, and
    # Enter confirms.
    press 2060 ESCAPE
    echo "2062 wait_for PopupSettingInGame/Panel"
    press 2070 LEFT; press 2076 LEFT; press 2082 ENTER
    echo "2084 wait_for PopupMessage/Panel/BtnLeft"
    press 2090 ENTER
    # Home: Tab goes through its own buttons beneath the header (LOAD OUT, UPGRADE, INVENTORY, the world
    # card, SHOP, PLAY); Enter on PLAY starts world 1.
    echo "2092 wait_for HomeCanvas"
    for f in 2150 2156 2162 2168 2174 2180; do press $f TAB; done
    press 2190 ENTER
    echo "2192 wait_for StoryMode/HUD"
    # Right into the fight until the run stops on a perk choice or on its end screen. A perk is taken as in
    # the tutorial; on the end screen the left arrow lands on CONTINUE, the last button (from its first
    # widget too, where the keys sometimes land after a perk was taken), and Enter presses it. Then right
    # again, which walks on after a perk and does nothing on the way Home; the script ends at Home. A perk
    # choice can take two rounds, a run that clears rooms meets several perks, and a key on the end screen
    # has been seen to press nothing: rounds to spare answer a screen still on show again.
    echo "2200 key_down RIGHT"
    perk=PopupPerkLevelUp/Panel/Buttons
    end=UIMissionComplete/Panel/BtnContinue
    f=2210
    for round in $(seq 1 12); do
        echo "$f wait_for $perk|$end|HomeCanvas"
        echo "$f when HomeCanvas quit"
        echo "$((f + 1)) key_up RIGHT"
        when_press $((f + 8)) $perk RIGHT; when_press $((f + 14)) $perk RIGHT; when_press $((f + 20)) $perk ENTER
        when_press $((f + 8)) $end LEFT; when_press $((f + 14)) $end ENTER
        echo "$((f + 30)) key_down RIGHT"
        f=$((f + 60))
    done
    echo "$f wait_for HomeCanvas"
    echo "$((f + 30)) quit"
} >"$WORK/keys.txt"

start_server server
game=(env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME_BIN" --server "http://127.0.0.1:$PORT" --clock-start "$CLOCK_START" --seed "$SEED"
      --data-dir "$WORK/data" --input-script "$WORK/keys.txt" --max-seconds 250 --screenshot "$WORK/keys.png"
      --log "$WORK/game.log")
if [ -n "${DISPLAY:-}" ]; then "${game[@]}" >"$WORK/game-out.log" 2>&1
else xvfb-run -a -s "-screen 0 1280x720x24" "${game[@]}" >"$WORK/game-out.log" 2>&1; fi
[ -n "${SHOTS_DIR:-}" ] && cp "$WORK/keys.png" "$SHOTS_DIR/e2e_keys.png"
log="$WORK/game.log"
grep -q "event login_success" "$log" || fail "the sign-up by keys did not sign the new account in"
grep -q "scene: StoryMode" "$log" || fail "the sign-up by keys did not reach the tutorial run"
grep -q "room_clear {.*room=1," "$log" || fail "the tutorial's first room was not cleared by keys"
grep -q "event select_perk" "$log" || fail "the perk choice was not answered by keys"
grep -q "keys: Enter presses BtnExitBattle" "$log" || fail "EXIT of the pause popup was not pressed by keys"
grep -q "event run_quit" "$log" || fail "the run was not left"
sed -n '/event select_perk/,$p' "$log" | grep -q "scene: Home" || fail "Home was not reached after the run"
sed -n '/scene: Home/,$p' "$log" | grep -q "keys: Enter presses BtnPlay" || fail "Tab and Enter did not press PLAY at Home"
sed -n '/scene: Home/,$p' "$log" | grep -q "room_start {.*world=1}" || fail "PLAY at Home did not start world 1"
grep -q "event run_complete {.*win=0, world=1}" "$log" || fail "the world 1 run did not end on a loss"
grep -q "Input script: UIMissionComplete/Panel/BtnContinue is there" "$log" || fail "the end screen did not show"
sed -n '/event run_complete {.*world=1}/,$p' "$log" | grep "keys: Enter presses" | head -1 | grep -q BtnContinue ||
    fail "the arrows and Enter on the end screen did not press CONTINUE"
sed -n '/keys: Enter presses BtnContinue/,$p' "$log" | grep -q "scene: Home" || fail "Home was not reached after the end screen"
sed -n '/scene: StoryMode/,$p' "$log" | grep -q "scene: SplashScreen" && fail "the run went back to the splash screen"
grep -q "open url:" "$log" && fail "a key opened a link"
grep -q "Input script: waiting for" "$log" || fail "the script never waited for a screen"
echo "keys new player passed"
