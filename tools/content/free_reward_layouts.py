#!/usr/bin/env python3
"""Layouts of the free-reward popups: the watch-ad bonus, the start chest, the comeback gift, the home notice
and the weekly gift calendar, for the 1280x720 reference screen.
    python3 tools/content/free_reward_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import GOLD, PANEL_DARK, comp, icon, image, label, node, panel_button, popup_shell, rect, stretch, write  # noqa: E402
from shop_layouts import row_group  # noqa: E402


def reward_row(name, r):
    return node(name, [r, row_group(14.0)])


def watch_ad_popup():
    body = [label("Text", "Watch one video to get a bonus:", rect((0.5, 1), pos=(0, -96), size=(560, 34)), size=22),
            reward_row("Rewards", rect((0.5, 0.5), pos=(0, 10), size=(560, 130))),
            panel_button("BtnAd", rect((0.5, 0), pos=(0, 58), size=(280, 68)), "WATCH", "", "ClickAd",
                         colour="Sprites/UI/btn_green", size=26,
                         children=[icon("Icon", "ic_play", rect((0, 0.5), pos=(36, 0), size=(36, 36)))])]
    root = popup_shell("PopupWatchAdReward", "PopupWatchAdReward",
                       {"listRewardHolder": "@Panel/Rewards", "buttonX": "@Panel/BtnClose"}, (680, 400), "BONUS",
                       body, order=760, close="ClickHide")
    root["children"][0]["components"].append(comp("Button", m_OnClickTargets=[""], m_OnClickMethods=["ClickOutside"]))
    root["children"][0]["components"][1]["fields"]["m_RaycastTarget"] = True
    root["children"][1]["children"][1]["active"] = False  # the close button waits
    return root


def start_chest_popup():
    chest = node("Box", [rect((0.5, 0.5), pos=(0, 20), size=(520, 170)), row_group(10.0),
                         comp("GachaBoxItem", layoutHolder="@", chestAnim="@Chest")],
                 [node("Chest", [rect(size=(170, 150)), image(aspect=True), comp("ChestAnimation"),
                                 comp("LayoutElement", m_IgnoreLayout=True)], active=False)])
    body = [label("Text", "A free chest to start with!", rect((0.5, 1), pos=(0, -96), size=(560, 34)), size=22),
            chest,
            panel_button("BtnAd", rect((0.5, 0), pos=(0, 58), size=(280, 68)), "OPEN", "", "ClickWatchAd",
                         colour="Sprites/UI/btn_green", size=26,
                         children=[icon("Icon", "ic_play", rect((0, 0.5), pos=(36, 0), size=(36, 36)))])]
    return popup_shell("PopupStartChest", "PopupStartChest", {"itemGachaBox": "@Panel/Box"}, (680, 440),
                       "START CHEST", body, order=760, close="ClosePopup")


def comeback_popup():
    body = [label("Text", "Welcome back! A gift for your return:", rect((0.5, 1), pos=(0, -96), size=(560, 34)),
                  size=22),
            reward_row("Rewards", rect((0.5, 0.5), pos=(0, 10), size=(560, 130))),
            panel_button("BtnReceive", rect((0.5, 0), pos=(0, 58), size=(260, 68)), "CLAIM", "", "ClickReceive",
                         colour="Sprites/UI/btn_blue", size=26)]
    return popup_shell("PopupComebackGift", "PopupComebackGift", {"rewardHolder": "@Panel/Rewards"}, (680, 400),
                       "WELCOME BACK", body, order=760, close="ClosePopup")


def home_notice_popup():
    body = [node("Bg", [rect((0.5, 0.5), pos=(0, 10), size=(640, 300)), image("#1E2A3D")]),
            node("Icon", [rect((0, 0.5), pos=(130, 20), size=(160, 160)), image(aspect=True)]),
            label("Desc", "", rect((0.5, 0.5), pos=(90, 30), size=(400, 200)), size=20, align=0),
            label("Note", "", rect((0.5, 0), pos=(0, 120), size=(560, 26)), size=16, color="#BFC8DA"),
            panel_button("BtnAction", rect((0.5, 0), pos=(0, 56), size=(260, 64)), "GO", "", "ClickAction",
                         colour="Sprites/UI/btn_green", size=26)]
    fields = {"title": "@Panel/Title", "desc": "@Panel/Desc", "txtBtnAction": "@Panel/BtnAction/Label",
              "txtNote": "@Panel/Note", "imgIcon": "@Panel/Icon", "bg": "@Panel/Bg"}
    return popup_shell("PopupHomeNotice", "PopupHomeNotice", fields, (720, 480), "", body, order=760,
                       close="ClickHidePopup")


def weekly_day(i):
    x = -330 + i * 110
    kids = [node("BgNext", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color="#2C3E57")]),
            node("BgPrev", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color="#3A3A44")], active=False),
            node("BgCurrent", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color="#2F6B45")],
                 active=False),
            node("Highlight", [stretch((-4, -4, -4, -4)), image("#FFD24A60")], active=False),
            label("Day", "", rect((0.5, 1), pos=(0, -18), size=(90, 24)), size=16, bold=True),
            node("Icon", [rect((0.5, 0.5), pos=(0, 12), size=(60, 60)), image(aspect=True)]),
            node("Gold", [rect((0.5, 0), pos=(0, 38), size=(96, 24))],
                 [icon("Icon", "ic_gold", rect((0, 0.5), pos=(12, 0), size=(22, 22))),
                  label("Value", "", rect((0.5, 0.5), pos=(10, 0), size=(64, 22)), size=16, color=GOLD)], active=False),
            node("Ruby", [rect((0.5, 0), pos=(0, 14), size=(96, 24))],
                 [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(12, 0), size=(22, 22))),
                  label("Value", "", rect((0.5, 0.5), pos=(10, 0), size=(64, 22)), size=16, color="#FF6E9A")],
                 active=False),
            label("Extra", "", rect((0.5, 0), pos=(0, -14), size=(104, 22)), size=14, color="#BFC8DA", active=False),
            node("Check", [rect((0.5, 0.5), pos=(28, 20), size=(36, 30)), image("#5BD16A")],
                 [label("Mark", "OK", stretch(), size=14, bold=True)], active=False),
            icon("Lock", "ic_lock", rect((0.5, 0.5), pos=(0, 12), size=(36, 36)), active=False)]
    fields = {"check_received": "@Check", "icon_lock": "@Lock", "hightlight_today": "@Highlight", "txtDayIndex": "@Day",
              "icon": "@Icon", "bg_current": "@BgCurrent", "bg_prev": "@BgPrev", "bg_next": "@BgNext",
              "itemGold": "@Gold", "itemRuby": "@Ruby", "txtRuby": "@Ruby/Value", "txtGold": "@Gold/Value",
              "txtExtra": "@Extra"}
    return node("Day%d" % i, [rect((0.5, 0.5), pos=(x, 20), size=(100, 150)), comp("WeeklyGiftItem", **fields)], kids)


def weekly_gift_popup():
    days = node("Days", [rect((0.5, 0.5), pos=(0, 10), size=(780, 170))], [weekly_day(i) for i in range(7)])
    body = [days,
            panel_button("BtnReceive", rect((0.5, 0), pos=(-120, 56), size=(220, 64)), "CLAIM", "", "ClickReceive",
                         colour="Sprites/UI/btn_blue", size=24),
            panel_button("BtnWatchAd", rect((0.5, 0), pos=(130, 56), size=(220, 64)), "CLAIM x2", "", "ClickWatchAdX2",
                         colour="Sprites/UI/btn_green", size=24, active=False)]
    fields = {"weeklyGiftHolder": "@Panel/Days", "btnReceive": "@Panel/BtnReceive",
              "btnWatchAd": "@Panel/BtnWatchAd", "receiveText": "@Panel/BtnReceive/Label",
              "listGiftItems": ["@Panel/Days/Day%d" % i for i in range(7)]}
    return popup_shell("PopupWeeklyGift", "PopupWeeklyGift", fields, (880, 440), "WEEKLY GIFT", body, order=760,
                       close="ClickHidePopup")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    write(assets, "Prefabs/UI/WatchAdReward/PopupWatchAdReward", watch_ad_popup())
    write(assets, "Prefabs/UI/Mediation/PopupStartChest", start_chest_popup())
    write(assets, "Prefabs/UI/Home/PopupComebackGift", comeback_popup())
    write(assets, "Prefabs/UI/Home/PopupHomeNotice", home_notice_popup())
    write(assets, "Prefabs/UI/DailyGift/PopupWeeklyGift", weekly_gift_popup())


if __name__ == "__main__":
    main()
