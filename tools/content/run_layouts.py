#!/usr/bin/env python3
"""Layouts of the run's own screens that are not perk offers: the end screen shown when a run is won or
lost, with the rooms cleared, the world line, the run's rewards (or the perks that were active) and the
continue button, for the 1280x720 reference screen.
    python3 tools/content/run_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import (GOLD, PANEL_DARK, WHITE, comp, label, node, panel_button, popup_shell, rect,  # noqa: E402
                          write)

ORDER = 800


def row(name, r, spacing=16.0):
    return node(name, [r, comp("HorizontalLayoutGroup", m_Spacing=spacing, m_ChildAlignment=4, m_ChildControlWidth=False,
                                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)])


def end_screen():
    rewards = node("Rewards", [rect(pos=(0, -40), size=(820, 190))], [
        label("Caption", "REWARDS", rect((0.5, 1), pos=(0, -16), size=(400, 32)), size=22, color=GOLD, bold=True),
        row("List", rect(pos=(0, -14), size=(800, 130))),
    ])
    perks = node("Perks", [rect(pos=(0, -40), size=(820, 190))], [
        label("Caption", "ACTIVE PERKS", rect((0.5, 1), pos=(0, -16), size=(400, 32)), size=22, color=GOLD, bold=True),
        row("List", rect(pos=(0, -14), size=(800, 130)), spacing=8.0),
    ], active=False)
    # Enter continues: the keyboard lands on CONTINUE when the screen opens over the run.
    continue_button = panel_button("BtnContinue", rect((0.5, 0), pos=(170, 60), size=(260, 64)), "CONTINUE", "",
                                   "OnClickReceiveReward", colour="Sprites/UI/btn_green", size=26)
    for component in continue_button["components"]:
        if component["type"] == "Button":
            component["fields"]["m_Submit"] = True
    body = [
        label("Result", "VICTORY", rect((0.5, 1), pos=(0, -92), size=(600, 60)), size=46, color=GOLD, bold=True),
        label("World", "", rect((0.5, 1), pos=(0, -146), size=(600, 34)), size=24, color=WHITE),
        label("RoomClear", "", rect((0.5, 1), pos=(0, -186), size=(600, 34)), size=26, color=WHITE, bold=True),
        label("BetterThan", "", rect((0.5, 1), pos=(0, -222), size=(700, 30)), size=20, color="#A8C8F0"),
        rewards, perks,
        panel_button("BtnTogglePerks", rect((0.5, 0), pos=(-170, 60), size=(260, 64)), "", "", "ClickToggleShowPerks",
                     colour="Sprites/UI/btn_blue",
                     children=[label("Label", "Active perks", rect(size=(240, 56)), size=22, bold=True)]),
        continue_button,
    ]
    fields = {"btnContinue": "@Panel/BtnContinue", "rewardHolder": "@Panel/Rewards", "listRewardHolder": "@Panel/Rewards/List",
              "perkHolder": "@Panel/Perks", "listPerkHolder": "@Panel/Perks/List",
              "txtTogglePerks": "@Panel/BtnTogglePerks/Label", "txtRoomClear": "@Panel/RoomClear", "txtWorld": "@Panel/World",
              "txtBetterThan": "@Panel/BetterThan", "txtResult": "@Panel/Result"}
    root = popup_shell("UIMissionComplete", "UIMissionComplete", fields, (900, 600), "RUN OVER", body, order=ORDER)
    root["children"][1]["components"][1]["fields"]["m_Color"] = PANEL_DARK
    root["active"] = False  # built hidden; it shows when a run ends
    return root


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Prefabs/UI/Missions/UIMissionComplete", end_screen())


if __name__ == "__main__":
    main()
