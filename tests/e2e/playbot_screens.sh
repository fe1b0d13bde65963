#!/usr/bin/env bash
# Usage: playbot_screens.sh GAMESERVER PLAYBOT
# The scripted player against the stand-in, pressing the game's own buttons: a new account wins the
# tutorial (the home tutorials that open on the way play through to their end), then opens EQUIPMENT,
# picks and unlocks Jenny on her card and goes back Home; the next run plays Jenny with her skills. The
# account has reached level 2: back Home from the next run, the talent tutorial leads into UPGRADE, buys a
# talent there and returns Home, and the player can still start a run behind it (runs lost on purpose, to
# be short).
set -u
SERVER_BIN=$1
BOT_BIN=$2
EMAIL="screens.player@test.example"
PASSWORD="secret-pass-8"
# The seed on which the scripted player wins the runs it plays here.
SEED=${SEED:-3}
source "$(dirname "$0")/stand_in.sh"
start_server server

play_bot tutorial --missions 1 || fail "the tutorial was not won (exit $?)"
play_bot pick --pick-hero Jenny --missions 1 || fail "the run with the hero picked on the loadout screen failed (exit $?)"
grep -q "hero picked on the loadout screen: Jenny" "$WORK/bot-pick.log" || fail "Jenny was not picked on the loadout screen"
grep -q "run hero: Jenny, skills: [A-Za-z]" "$WORK/bot-pick.log" || fail "the run after the pick did not play Jenny with her skills"
grep -q "home reached" "$WORK/bot-pick.log" || fail "Home was not reached after the run"
play_bot talent --lose --missions 2 || fail "the run after the talent tutorial failed (exit $?)"
grep -q "tutorial step: click UpgradeCanvas/SafeArea/Bottom/BtnUpgrade" "$WORK/bot-talent.log" ||
    fail "the talent tutorial did not lead to the UPGRADE button"
grep -q "tutorial step: click UIHeader/SafeArea/Root/PanelBack/BtnBack" "$WORK/bot-talent.log" ||
    fail "the talent tutorial did not lead back Home"
[ "$(grep -c "run end: lost" "$WORK/bot-talent.log")" = 2 ] || fail "no run was played after the talent tutorial"
check_balances "$EMAIL"
echo "playbot screens passed"
