#!/usr/bin/env python3
"""Layouts of the live operations: the battle-pass popup with its track rows and task rows, the premium
purchase popup, the task toast, the event-dungeon scene with its cells and the refund popup, the
leaderboard scene with its rows, and the season-event popup with its day cells, bar points, shop
articles and wheel cells; for the 1280x720 reference screen, in the hub's building blocks.
    python3 tools/content/liveops_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import (DARK, GOLD, ICONS, PANEL, PANEL_DARK, WHITE, button, canvas_root, comp, fill_bar, icon,  # noqa: E402
                          image, label, node, notice_badge, panel_button, rect, safe_area, stretch, tab_button, text,
                          write)

GREEN, GREY, RED = "#8FD18F", "#9AA6BA", "#FF6B6B"


def layout(kind, spacing=10.0, align=4, padding=0):
    return comp(kind, m_Spacing=spacing, m_ChildAlignment=align, m_ChildControlWidth=False, m_ChildControlHeight=False,
                m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False, m_PaddingTop=padding,
                m_PaddingBottom=padding)


def reward_holder(name, r, align=4):
    return node(name, [r, layout("HorizontalLayoutGroup", 6.0, align)])


def row_element(width, height):
    return comp("LayoutElement", m_PreferredWidth=float(width), m_PreferredHeight=float(height))


def scroll_list(name, r, width, spacing=10.0, active=True):
    return node(name, [r, comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport", m_Horizontal=False,
                                m_Vertical=True)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0.5, 1), pos=(0, 0), size=(width, 0), pivot=(0.5, 1)),
                             layout("VerticalLayoutGroup", spacing, 1, 6), comp("ContentSizeFitter", m_VerticalFit=2)])])],
        active=active)


def close_button(method, target=""):
    return panel_button("BtnClose", rect((1, 1), pos=(-34, -34), size=(56, 56)), "X", target, method,
                        colour="Sprites/UI/btn_red", size=24, extra=[comp("BackButton")])


def popup(name, components, size, title, body, method="RemovePopup", order=750):
    panel = node("Panel", [rect(size=size), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)],
                 [label("Title", title, rect((0.5, 1), pos=(0, -34), size=(size[0] - 160, 46)), size=30, color=GOLD, bold=True),
                  close_button(method)] + body)
    return canvas_root(name, order, components + [comp("PopupOrderController", m_PopupOrder=order)],
                       [node("BG", [stretch(), image("#000000C8", raycast=True)]), panel])


def token_badge(name, r, size=22):
    return node(name, [r, comp("BPToken", txtCount="@Value")], [
        icon("Icon", "ic_battlepass", rect((0, 0.5), pos=(16, 0), size=(30, 30))),
        label("Value", "0", rect((0, 0.5), pos=(36, 0), size=(90, 32), pivot=(0, 0.5)), size=size, bold=True, align=3)])


# --- battle pass ----------------------------------------------------------------------------------------

def bp_reward_item():
    def side(name, x, colour, claim_method, extra):
        return node(name, [rect((0, 0.5), pos=(x, 0), size=(300, 120)), image(colour, raycast=True), button("", claim_method)], [
            reward_holder("Box", rect((0, 0.5), pos=(10, 0), size=(180, 120), pivot=(0, 0.5)), align=3),
            label("Collect", "COLLECT", rect((1, 0.5), pos=(-56, 0), size=(104, 40)), size=18, color=GREEN, bold=True, active=False),
            label("Claimed", "CLAIMED", rect((1, 0.5), pos=(-56, 0), size=(104, 40)), size=18, color=GREY, bold=True, active=False),
            notice_badge()] + extra)

    lock = [icon("Lock", "ic_lock", rect((1, 1), pos=(-22, -22), size=(34, 34)))]
    fields = {"itemNormal": "Free", "itemPremium": "Premium", "boxRewardNormal": "Free/Box", "boxRewardPremium": "Premium/Box",
              "iconBP": "Start", "iconPremiumLock": "Premium/Lock", "fillBar": "Bar", "txtToken": "Next/Value",
              "btnPass": "BtnPass", "txtPassPrice": "BtnPass/Price", "txtCollect": "Free/Collect",
              "txtCollectPremium": "Premium/Collect", "claim_normal": "Free/Claimed", "claim_premium": "Premium/Claimed"}
    return node("BPRewardItem", [rect(size=(1060, 128)), row_element(1060, 128), image(PANEL_DARK + "E6"),
                                 comp("BPRewardItem", **fields)], [
        icon("Start", "ic_battlepass", rect((0, 0.5), pos=(40, 0), size=(48, 48))),
        side("Free", 90, "#24324A", "ClickNormal", []),
        side("Premium", 400, "#4A3A24", "ClickPremium", lock),
        node("Next", [rect((0, 0.5), pos=(790, 24), size=(180, 30))], [
            icon("Icon", "ic_battlepass", rect((0, 0.5), pos=(14, 0), size=(26, 26))),
            label("Value", "", rect((0, 0.5), pos=(32, 0), size=(140, 30), pivot=(0, 0.5)), size=20, bold=True, align=3)]),
        fill_bar("Bar", rect((0, 0.5), pos=(790, -14), size=(180, 16)), with_text=False),
        panel_button("BtnPass", rect((1, 0.5), pos=(-50, 0), size=(84, 64)), "", "", "ClickByPass", colour="Sprites/UI/btn_blue",
                     children=[label("Caption", "SKIP", rect((0.5, 1), pos=(0, -14), size=(80, 22)), size=15, bold=True),
                               node("Price", [rect((0.5, 0), pos=(6, 16), size=(60, 24)), text("0", 18, bold=True)],
                                    [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(-8, 0), size=(20, 20)))])],
                     active=False),
    ])


def bp_header():
    return node("BPHeader", [rect(size=(1060, 40)), row_element(1060, 40)], [
        label("Free", "FREE", rect((0, 0.5), pos=(240, 0), size=(300, 36)), size=22, color=WHITE, bold=True),
        label("Premium", "PREMIUM", rect((0, 0.5), pos=(550, 0), size=(300, 36)), size=22, color=GOLD, bold=True),
        label("Next", "NEXT AT", rect((0, 0.5), pos=(880, 0), size=(180, 36)), size=18, color=GREY, bold=True)])


def bp_task_item():
    fields = {"txtDesc": "Desc", "fillBar": "Bar", "bpToken": "Token", "bpTokenCollect": "BtnClaim/Token",
              "icon_claimed": "Claimed", "lockIcon": "Lock", "imgBg": "", "layoutClickClaim": "BtnClaim",
              "txtCollected": "Collected", "color_normal": "#1E2A3DE6", "color_claimed": "#1F3D2AE6"}
    return node("BPTaskItem", [rect(size=(540, 96)), row_element(540, 96), image("#1E2A3DE6"), comp("BPTaskItem", **fields)], [
        label("Desc", "", rect((0, 1), pos=(16, -26), size=(330, 44), pivot=(0, 0.5)), size=19, align=3, bold=True),
        fill_bar("Bar", rect((0, 0), pos=(16, 18), size=(300, 22), pivot=(0, 0)), text_size=15),
        token_badge("Token", rect((1, 0.5), pos=(-140, 20), size=(120, 36))),
        icon("Lock", "ic_lock", rect((1, 1), pos=(-18, -18), size=(30, 30)), active=False),
        panel_button("BtnClaim", rect((1, 0.5), pos=(-100, -18), size=(180, 50)), "", "", "ClickClaim", colour="Sprites/UI/btn_green",
                     children=[label("Caption", "CLAIM", rect((0, 0.5), pos=(50, 0), size=(84, 40)), size=20, bold=True),
                               token_badge("Token", rect((1, 0.5), pos=(-44, 0), size=(76, 36)), size=16)], active=False),
        node("Claimed", [rect((1, 0.5), pos=(-86, -18), size=(150, 40))], [], active=False),
        label("Collected", "COLLECTED", rect((1, 0.5), pos=(-86, -18), size=(150, 40)), size=19, color=GREEN, bold=True,
              active=False),
        notice_badge()])


def bp_popup():
    tabs = node("Tabs", [rect((0.5, 1), pos=(0, -150), size=(500, 60)),
                         comp("ButtonTabHolder", listButtonTabs=["@BtnReward", "@BtnMission"], selectedTab=0, clickOnStart=False)], [
        tab_button("BtnReward", "REWARDS", 0, -120), tab_button("BtnMission", "TASKS", 1, 120)])
    tabs["children"][0]["children"].append(notice_badge())
    tabs["children"][1]["children"].append(notice_badge())
    info = node("Info", [rect((0.5, 1), pos=(0, -96), size=(1120, 56))], [
        label("SeasonTime", "", rect((0, 0.5), pos=(14, 0), size=(300, 56), pivot=(0, 0.5)), size=17, align=3),
        token_badge("Token", rect(pos=(-200, 0), size=(140, 44)), size=26),
        node("Premium", [rect(pos=(40, 0), size=(200, 44))], [
            label("Bought", "PREMIUM ACTIVE", stretch(), size=20, color=GOLD, bold=True, active=False),
            panel_button("BtnBuy", stretch(), "GET PREMIUM", "", "ClickPurchase", colour="Sprites/UI/btn_green", size=19)]),
        label("DailyTime", "", rect((1, 0.5), pos=(-14, 0), size=(340, 56), pivot=(1, 0.5)), size=17, align=5)])
    body = [info, tabs,
            node("PanelReward", [stretch((30, 20, 30, 190)), comp("PanelBPReward", rewardList="@List/Viewport/Content",
                                                                  prefab_BPRewardItem="Prefabs/UI/BattlePass/BPRewardItem",
                                                                  prefab_BPHeader="Prefabs/UI/BattlePass/BPHeader")],
                 [scroll_list("List", stretch(), 1060, 8.0)]),
            node("PanelMission", [stretch((30, 20, 30, 190)), comp("PanelBPMission", listDailyMission="@Daily/List/Viewport/Content",
                                                                   listSeasonMission="@Season/List/Viewport/Content",
                                                                   prefab_BPTaskItem="Prefabs/UI/BattlePass/BPTaskItem",
                                                                   txtTimeSeason="@Season/UnlockTime")], [
                node("Daily", [rect((0, 0), (0.5, 1), pos=(-5, 0), size=(-10, 0))], [
                    label("Title", "DAILY TASKS", rect((0.5, 1), pos=(0, -16), size=(540, 30)), size=22, color=GOLD, bold=True),
                    scroll_list("List", stretch((0, 0, 0, 36)), 540, 8.0)]),
                node("Season", [rect((0.5, 0), (1, 1), pos=(5, 0), size=(-10, 0))], [
                    label("Title", "SEASON TASKS", rect((0.5, 1), pos=(-100, -16), size=(300, 30)), size=22, color=GOLD, bold=True),
                    label("UnlockTime", "", rect((1, 1), pos=(-4, -16), size=(260, 30), pivot=(1, 0.5)), size=15, color=GREY,
                          align=5, active=False),
                    scroll_list("List", stretch((0, 0, 0, 36)), 540, 8.0)])], active=False)]
    fields = {"txtTitle": "Panel/Title", "buttonTabHolder": "Panel/Tabs", "panelMission": "Panel/PanelMission",
              "panelReward": "Panel/PanelReward", "txtSeasonTime": "Panel/Info/SeasonTime",
              "txtDailyMissionTime": "Panel/Info/DailyTime", "currentToken": "Panel/Info/Token", "icBPToken": "Panel/Info/Token/Icon",
              "bp_claimed": "Panel/Info/Premium/Bought", "bp_unclaimed": "Panel/Info/Premium/BtnBuy",
              "btnMission": "Panel/Tabs/BtnMission", "btnReward": "Panel/Tabs/BtnReward"}
    return popup("PopupBattlePass", [comp("PopupBattlePass", **fields)], (1200, 680), "BATTLE PASS", body)


def bp_boost_item():
    return node("BPBoostItem", [rect(size=(560, 44)), row_element(560, 44), comp("BPBoostItem", txtBoost="Text", imgIcon="Icon")], [
        node("Icon", [rect((0, 0.5), pos=(24, 0), size=(32, 32)), image(sprite=ICONS + "ic_battlepass", aspect=True)]),
        label("Text", "", rect((0, 0.5), pos=(52, 0), size=(500, 40), pivot=(0, 0.5)), size=20, align=3)])


def bp_purchase_popup():
    body = [label("SeasonTime", "", rect((0.5, 1), pos=(0, -86), size=(560, 50)), size=18, color=GREY),
            node("Boosts", [rect((0.5, 1), pos=(0, -120), size=(560, 220), pivot=(0.5, 1)), layout("VerticalLayoutGroup", 6.0, 1)]),
            panel_button("BtnBuy", rect((0.5, 0), pos=(0, 50), size=(260, 66)), "", "", "ClickPurchase", colour="Sprites/UI/btn_green",
                         children=[label("Price", "-", stretch((8, 4, 8, 4)), size=26, bold=True)])]
    fields = {"txtSeasonTime": "Panel/SeasonTime", "txtPrice": "Panel/BtnBuy/Price", "boostHolder": "Panel/Boosts",
              "prefab_BPBoostItem": "Prefabs/UI/BattlePass/BPBoostItem"}
    return popup("PopupPurchaseBP", [comp("PopupPurchaseBP", **fields)], (660, 480), "PREMIUM PASS", body, method="Close",
                 order=800)


def achievement_toast():
    panel = node("Panel", [rect((0.5, 1), pos=(0, -120), size=(560, 10), pivot=(0.5, 1)), image(PANEL_DARK + "F0"),
                           layout("VerticalLayoutGroup", 4.0, 1, 8), comp("ContentSizeFitter", m_VerticalFit=2)], [
        node("Title", [rect(size=(540, 32)), row_element(540, 32), text("TASK COMPLETE!", 22, GOLD, bold=True)]),
        node("Rows", [rect(size=(540, 10)), layout("VerticalLayoutGroup", 4.0, 1), comp("ContentSizeFitter", m_VerticalFit=2)])])
    return canvas_root("PopupAchievementComplete", 1000, [
        comp("PopupAchievementComplete", holder="Panel/Rows", prefab_item="Prefabs/UI/Achievement/AchievementCompleteItem")],
        [panel])


def achievement_item():
    return node("AchievementCompleteItem", [rect(size=(540, 34)), row_element(540, 34), comp("AchievementCompleteItem", txtDesc="Text")], [
        icon("Icon", "ic_battlepass", rect((0, 0.5), pos=(20, 0), size=(26, 26))),
        label("Text", "", rect((0, 0.5), pos=(40, 0), size=(490, 32), pivot=(0, 0.5)), size=19, align=3)])


# --- event dungeons -------------------------------------------------------------------------------------

def event_achievement():
    return node("EventAchievement", [rect(size=(150, 120)), row_element(150, 120), image("#101828C0"),
                                     comp("EventAchievement", txtTitle="Title", itemReward="Reward", imgCheck="Check")], [
        label("Title", "", rect((0.5, 1), pos=(0, -14), size=(146, 24)), size=16, bold=True),
        reward_holder("Reward", rect((0.5, 0), pos=(0, 48), size=(140, 80))),
        label("Check", "DONE", rect((0.5, 0), pos=(0, 12), size=(140, 22)), size=16, color=GREEN, bold=True, active=False)])


def item_event():
    fields = {"txtName": "Name", "txtDesc": "Desc", "txtHeroType": "Element/Text", "txtStamina": "Bottom/BtnPlay/Stamina",
              "txtTimeStart": "Time", "txtDifficult": "BtnDifficult/Label", "txtDailyCap": "Bottom/DailyCap",
              "txtRechargePrice": "Bottom/MaxTry/BtnRecharge/Price", "imgElementType": "Element/Icon",
              "pRewardHolder": "Rewards", "achievementHolder": "Achievements",
              "prefab_EventAchievement": "Prefabs/UI/Event/EventAchievement", "uiBottom": "Bottom",
              "uiBottomRecharge": "Recharge", "layoutMaxTry": "Bottom/MaxTry", "layoutBtnPlay": "Bottom/BtnPlay",
              "bottomLock": "Locked", "bgLock": "Shade", "layoutEnemyVulnerability": "Element"}
    return node("ItemEvent", [rect(size=(1120, 210)), row_element(1120, 210),
                              image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True), comp("ItemEvent", **fields)], [
        label("Name", "", rect((0, 1), pos=(20, -28), size=(360, 40), pivot=(0, 0.5)), size=30, color=GOLD, align=3, bold=True),
        label("Time", "", rect((0, 1), pos=(390, -28), size=(260, 36), pivot=(0, 0.5)), size=18, color="#BFE8B0", align=3),
        label("Desc", "", rect((0, 1), pos=(20, -70), size=(420, 44), pivot=(0, 0.5)), size=16, align=3),
        node("Element", [rect((0, 0), pos=(20, 44), size=(300, 56), pivot=(0, 0.5))], [
            node("Icon", [rect((0, 0.5), pos=(24, 0), size=(44, 44)), image(aspect=True)]),
            label("Text", "", rect((0, 0.5), pos=(56, 0), size=(240, 56), pivot=(0, 0.5)), size=16, align=3)]),
        panel_button("BtnDifficult", rect((0, 0), pos=(420, 44), size=(170, 52)), "", "", "ClickDifficult",
                     children=[label("Label", "", stretch((8, 4, 8, 4)), size=20, bold=True)]),
        label("RewardsTitle", "REWARDS", rect((0, 1), pos=(640, -16), size=(200, 22)), size=15, color=GREY, bold=True),
        reward_holder("Rewards", rect((0, 1), pos=(560, -94), size=(380, 96), pivot=(0, 0.5)), align=3),
        node("Achievements", [rect((0, 0), pos=(480, 105), size=(0, 0)), layout("HorizontalLayoutGroup", 6.0, 4)], active=False),
        node("Bottom", [rect((1, 0.5), pos=(-130, 0), size=(230, 190))], [
            label("DailyCap", "", rect((0.5, 1), pos=(0, -20), size=(226, 30)), size=17),
            panel_button("BtnPlay", rect((0.5, 0), pos=(0, 50), size=(210, 80)), "", "", "ClickPlay", colour="Sprites/UI/btn_green",
                         children=[label("Caption", "PLAY", rect((0.5, 1), pos=(0, -24), size=(200, 36)), size=28, bold=True),
                                   node("Stamina", [rect((0.5, 0), pos=(14, 18), size=(60, 26)), text("0", 20, bold=True)],
                                        [icon("Icon", "ic_stamina", rect((0, 0.5), pos=(-16, 0), size=(24, 24)))])]),
            node("MaxTry", [rect((0.5, 0), pos=(0, 50), size=(220, 90))], [
                label("Text", "No attempt left today", rect((0.5, 1), pos=(0, -12), size=(220, 24)), size=16, color=RED),
                panel_button("BtnRecharge", rect((0.5, 0), pos=(0, 24), size=(200, 52)), "", "", "ClickRecharge",
                             children=[label("Caption", "RECHARGE", rect((0, 0.5), pos=(64, 0), size=(110, 40)), size=18, bold=True),
                                       node("Price", [rect((1, 0.5), pos=(-36, 0), size=(56, 30)), text("0", 18, bold=True)],
                                            [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(-10, 0), size=(22, 22)))])])],
                 active=False)]),
        node("Recharge", [rect((1, 0.5), pos=(-130, 0), size=(10, 10))], active=False),
        node("Shade", [stretch(), image("#00000070")], active=False),
        node("Locked", [rect((1, 0.5), pos=(-130, 0), size=(230, 120))], [
            icon("Icon", "ic_lock", rect(pos=(0, 24), size=(52, 52))),
            label("Text", "OPENS SOON", rect((0.5, 0), pos=(0, 16), size=(220, 30)), size=20, bold=True)], active=False),
    ])


def escape_back():
    # Escape takes the player back Home, as the top bar's back arrow does.
    return node("EscapeBack", [rect(size=(0, 0)), button("", "ClickBack"), comp("BackButton")])


def event_hero_cell():
    fields = {"txtName": "Name", "txtLevel": "Level", "imgAvatar": "Avatar", "selected": "Selected", "locked": "Lock"}
    return node("EventHeroCell", [rect(size=(100, 112)), row_element(100, 112), image("#24324A", raycast=True),
                                  button("", "ClickHero"), comp("EventHeroCell", **fields), comp("AnimShowUI")], [
        node("Selected", [stretch((-4, -4, -4, -4)), image(GOLD)], active=False),
        node("Inner", [stretch((3, 3, 3, 3)), image("#24324A")]),
        node("Avatar", [rect((0.5, 1), pos=(0, -36), size=(60, 60)), image(aspect=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, 34), size=(96, 20)), size=15, bold=True),
        label("Level", "", rect((0.5, 0), pos=(0, 16), size=(96, 16)), size=13, color=GREY),
        node("Lock", [stretch(), image("#00000090")], [icon("Icon", "ic_lock", rect(pos=(0, 8), size=(36, 36)))], active=False)])


def event_scene():
    fields = {"eventHolder": "SafeArea/List/Viewport/Content", "prefab_ItemEvent": "Prefabs/UI/Event/ItemEvent",
              "m_GridHeroesList": "SafeArea/Heroes/Row", "m_PrefabItemHero": "Prefabs/UI/Event/EventHeroCell"}
    heroes = node("Heroes", [rect((0.5, 0), pos=(0, 72), size=(1160, 124)), image(PANEL_DARK + "D0")], [
        label("Title", "HERO", rect((0, 0.5), pos=(20, 0), size=(90, 40), pivot=(0, 0.5)), size=20, color=GOLD, bold=True, align=3),
        node("Row", [rect((0, 0.5), pos=(110, 0), size=(1030, 116), pivot=(0, 0.5)), layout("HorizontalLayoutGroup", 10.0, 3)])])
    root = canvas_root("EventCanvas", 0, [comp("SceneEvent", **fields)], [
        node("BG", [stretch(), image(sprite=ICONS + "home_bg")]),
        safe_area([scroll_list("List", stretch((60, 146, 60, 110)), 1120, 14.0), heroes]), escape_back()])
    return {"objects": [root]}


def tower_info_popup():
    body = [label("Msg", "The endless tower is open: climb floor after floor, each harder than the last. Your best climb of the "
                  "week ranks you in the league, and the best climbers share the jackpot.", rect(pos=(0, 30), size=(560, 150)), size=22),
            panel_button("BtnOK", rect((0.5, 0), pos=(0, 50), size=(220, 64)), "OK", "", "Close", colour="Sprites/UI/btn_green",
                         extra=[comp("BackButton")])]
    panel = node("Panel", [rect(size=(660, 400)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)],
                 [label("Title", "ENDLESS TOWER", rect((0.5, 1), pos=(0, -34), size=(500, 46)), size=30, color=GOLD, bold=True)] + body)
    return canvas_root("PopupTowerInfo", 850, [comp("PopupTowerInfo"), comp("PopupOrderController", m_PopupOrder=850)],
                       [node("BG", [stretch(), image("#000000C8", raycast=True)]), panel])


def reward_endless_popup():
    body = [label("Msg", "Your league rank of last season earned you:", rect((0.5, 1), pos=(0, -96), size=(560, 40)), size=22),
            reward_holder("Reward", rect(pos=(0, 10), size=(520, 130))),
            panel_button("BtnReceive", rect((0.5, 0), pos=(0, 50), size=(240, 64)), "RECEIVE", "", "ClickReceive",
                         colour="Sprites/UI/btn_green")]
    panel = node("Panel", [rect(size=(660, 420)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)],
                 [label("Title", "SEASON REWARD", rect((0.5, 1), pos=(0, -34), size=(500, 46)), size=30, color=GOLD, bold=True),
                  close_button("ClosePopup")] + body)
    return canvas_root("PopupRewardEndless", 850,
                       [comp("PopupRewardEndless", itemGachaBox="Panel/Reward"), comp("PopupOrderController", m_PopupOrder=850)],
                       [node("BG", [stretch(), image("#000000C8", raycast=True)]), panel])


def refund_popup():
    body = [label("Msg", "The event of your unfinished run has closed. Its stamina, revives and rubies are given back.",
                  rect(pos=(0, 20), size=(520, 110)), size=22),
            panel_button("BtnOK", rect((0.5, 0), pos=(0, 50), size=(220, 64)), "OK", "", "ClickOK", colour="Sprites/UI/btn_green",
                         extra=[comp("BackButton")])]
    panel = node("Panel", [rect(size=(620, 360)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)],
                 [label("Title", "EVENT CLOSED", rect((0.5, 1), pos=(0, -34), size=(500, 46)), size=30, color=GOLD, bold=True)] + body)
    return canvas_root("PopupRefundEvent", 900, [comp("PopupRefundEvent"), comp("PopupOrderController", m_PopupOrder=900)],
                       [node("BG", [stretch(), image("#000000C8", raycast=True)]), panel])


# --- leaderboard ----------------------------------------------------------------------------------------

def leaderboard_item():
    return node("LeaderBoardItem", [rect(size=(760, 64)), row_element(760, 64), image("#1E2A3DE6"),
                                    comp("LeaderBoardItem", txtIndex="Place/Value", txtName="Name", txtFloor="Floor",
                                         headerImg="Place")], [
        node("Place", [rect((0, 0.5), pos=(40, 0), size=(56, 48)), image("#20ccfc")],
             [label("Value", "", stretch(), size=24, color=DARK, bold=True)]),
        label("Name", "", rect((0, 0.5), pos=(90, 0), size=(360, 40), pivot=(0, 0.5)), size=22, align=3, bold=True),
        label("Floor", "", rect((1, 0.5), pos=(-20, 0), size=(280, 40), pivot=(1, 0.5)), size=20, align=5)])


def leaderboard_reward_item():
    return node("LeaderBoardRewardItem", [rect(size=(760, 56)), row_element(760, 56), image("#1E2A3DE6"),
                                          comp("LeaderBoardRewardItem", m_LbRankRange="Range", m_LbStep="Step/Value",
                                               m_LbHero="Hero")], [
        label("Range", "", rect((0, 0.5), pos=(24, 0), size=(260, 40), pivot=(0, 0.5)), size=22, color=GOLD, align=3, bold=True),
        node("Step", [rect(pos=(80, 0), size=(200, 40))], [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(16, 0), size=(30, 30))),
                                                           label("Value", "", rect(pos=(20, 0), size=(150, 40)), size=22, bold=True)]),
        label("Hero", "", rect((1, 0.5), pos=(-20, 0), size=(80, 40), pivot=(1, 0.5)), size=18, color=GREY, align=5, active=False)])


def leaderboard_scene():
    tabs = node("Tabs", [rect((0.5, 1), pos=(0, -124), size=(940, 60)),
                         comp("ButtonTabHolder", listButtonTabs=["@TabTop", "@TabLast", "@TabReward", "@TabRule"], selectedTab=0,
                              clickOnStart=False)], [
        tab_button("TabTop", "RANKING", 0, -285), tab_button("TabLast", "LAST SEASON", 1, -95),
        tab_button("TabReward", "REWARDS", 2, 95), tab_button("TabRule", "RULES", 3, 285)])
    # Four tabs over the list, clear of the board panel on the left.
    tabs["components"][0]["fields"]["m_AnchoredPosition"] = [175, -124]
    for tab in tabs["children"]:
        tab["components"][0]["fields"]["m_SizeDelta"] = [180, 56]
    board = node("Board", [rect((0, 0), (0, 1), pos=(30, 0), size=(330, -200), pivot=(0, 0.5))], [
        node("Card", [stretch((0, 30, 0, 20)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL)], [
            icon("Image", "ic_leaderboard", rect((0.5, 1), pos=(0, -70), size=(110, 110))),
            label("BoardId", "", rect((0.5, 1), pos=(0, -150), size=(310, 40)), size=28, color=GOLD, bold=True),
            label("Time", "", rect((0.5, 1), pos=(0, -204), size=(310, 60)), size=17),
            node("Jackpot", [rect((0.5, 1), pos=(0, -262), size=(300, 44)), image(PANEL_DARK)], [
                label("Caption", "JACKPOT", rect((0, 0.5), pos=(60, 0), size=(110, 40)), size=17, color=GREY, bold=True),
                label("Value", "", rect((1, 0.5), pos=(-76, 0), size=(140, 40)), size=24, color=GOLD, bold=True)]),
            node("MyRank", [rect((0.5, 0), pos=(0, 70), size=(300, 110)), image(PANEL_DARK)], [
                label("Caption", "YOUR RANK", rect((0.5, 1), pos=(0, -16), size=(280, 26)), size=17, color=GREY, bold=True),
                label("Rank", "", rect((0.5, 0.5), pos=(0, 0), size=(280, 40)), size=34, bold=True),
                label("Score", "", rect((0.5, 0), pos=(0, 18), size=(280, 28)), size=18)])])])
    pages = node("Pages", [stretch((390, 20, 40, 170))], [
        scroll_list("Top", stretch(), 760, 8.0),
        scroll_list("Last", stretch(), 760, 8.0, active=False),
        node("Reward", [stretch(), comp("LayoutLeardBoardReward", m_PanelReward="@List/Viewport/Content",
                                        m_PrefabReward="Prefabs/UI/LeaderBoard/LeaderBoardRewardItem")],
             [scroll_list("List", stretch(), 760, 8.0)], active=False),
        node("Rule", [stretch(), image(PANEL_DARK + "E6")],
             [label("Text", "Climb the endless tower: the higher you get, the better your place.", stretch((30, 30, 30, 30)),
                    size=22, align=1, fit=False)], active=False)])
    base = "SafeArea/"
    fields = {"m_ButtonTabHolder": base + "Tabs", "m_ListTop": base + "Pages/Top/Viewport/Content",
              "m_ListLastSeason": base + "Pages/Last/Viewport/Content", "m_PrefabItem": "Prefabs/UI/LeaderBoard/LeaderBoardItem",
              "txtBoardId": base + "Board/Card/BoardId", "txtBoardTime": base + "Board/Card/Time",
              "txtMyRank": base + "Board/Card/MyRank/Rank", "txtScore": base + "Board/Card/MyRank/Score",
              "m_LbJackpot": base + "Board/Card/Jackpot/Value", "m_LbRuleEndless": base + "Pages/Rule/Text",
              "m_LayoutLeaderboardReward": base + "Pages/Reward", "m_LayoutLeaderboard": base + "Pages/Top",
              "m_LayoutLastSeason": base + "Pages/Last", "m_LayoutRule": base + "Pages/Rule",
              "m_LayoutMyRank": base + "Board/Card/MyRank", "m_BtnTabLeaderboard": base + "Tabs/TabTop",
              "m_BtnTabLastSeason": base + "Tabs/TabLast"}
    root = canvas_root("LeaderboardCanvas", 0, [comp("SceneLeaderboard", **fields)], [
        node("BG", [stretch(), image(sprite=ICONS + "home_bg")]),
        safe_area([tabs, board, pages]), escape_back()])
    return {"objects": [root]}


# --- season event ---------------------------------------------------------------------------------------

def day_cell():
    fields = {"txtDay": "Day", "txtState": "State", "rewardHolder": "Reward", "imgComplete": "Complete", "imgLock": "Lock",
              "alert": "icon_notice"}
    return node("ItemEventLoginReward", [rect(size=(140, 190)), row_element(140, 190), image("#24324A", raycast=True),
                                         button("", "TouchTrigger"), comp("ItemEventLoginReward", **fields)], [
        label("Day", "", rect((0.5, 1), pos=(0, -16), size=(130, 28)), size=20, color=GOLD, bold=True),
        reward_holder("Reward", rect(pos=(0, 6), size=(130, 130))),
        label("State", "", rect((0.5, 0), pos=(0, 16), size=(130, 26)), size=17, color=GREEN, bold=True),
        node("Complete", [stretch(), image("#00000090")], [label("Text", "CLAIMED", stretch(), size=20, color=GREEN, bold=True)],
             active=False),
        node("Lock", [stretch(), image("#00000070")], [icon("Icon", "ic_lock", rect(pos=(0, 0), size=(44, 44)))], active=False),
        notice_badge()])


def check_point():
    fields = {"txtDay": "Day", "imgPoint": "Point", "rewardHolder": "Reward", "imgComplete": "Complete", "alert": "icon_notice"}
    return node("LoginCheckPoint", [rect(size=(140, 150)), row_element(140, 150), comp("LoginCheckPoint", **fields)], [
        node("Point", [rect((0.5, 0), pos=(0, 20), size=(30, 30)), image("#3A4660", raycast=True), button("", "TriggerTouch")]),
        label("Day", "", rect((0.5, 0), pos=(0, 4), size=(130, 20)), size=15, bold=True, active=False),
        node("Reward", [rect((0.5, 1), pos=(0, -50), size=(130, 96)), layout("HorizontalLayoutGroup", 2.0, 4),
                        button("", "TriggerTouch")]),
        label("Complete", "CLAIMED", rect((0.5, 1), pos=(0, -50), size=(130, 30)), size=16, color=GREEN, bold=True, active=False),
        icon("icon_notice", "icon_notice", rect((0.5, 0), pos=(20, 40), size=(24, 24)), active=False)])


def shop_article():
    fields = {"txtPrice": "BtnBuy/Price", "txtRemain": "Remain", "rewardHolder": "Reward", "imgBlock": "Block"}
    return node("ShopEventItem", [rect(size=(200, 230)), row_element(200, 230), image("#24324A"), comp("ShopEventItem", **fields)], [
        reward_holder("Reward", rect((0.5, 1), pos=(0, -74), size=(190, 130))),
        label("Remain", "", rect((0.5, 0), pos=(0, 78), size=(190, 24)), size=16, color=GREY),
        panel_button("BtnBuy", rect((0.5, 0), pos=(0, 34), size=(170, 50)), "", "", "TouchTrigger", colour="Sprites/UI/btn_green",
                     children=[label("Price", "0", rect(pos=(16, 0), size=(110, 40)), size=22, bold=True),
                               node("Icon", [rect((0, 0.5), pos=(30, 0), size=(30, 30)), image("#BFE8FF")])]),
        node("Block", [stretch(), image("#000000A0")], [label("Text", "SOLD OUT", stretch(), size=22, color=RED, bold=True)],
             active=False)])


def spin_cell():
    return node("SpinEventItem", [rect(size=(150, 150)), row_element(150, 150), image("#24324A"),
                                  comp("SpinEventItem", rewardHolder="Reward", imgComplete="Complete", imgHighlight="Highlight")], [
        node("Highlight", [stretch((-6, -6, -6, -6)), image(GOLD)], active=False),
        node("Inner", [stretch((4, 4, 4, 4)), image("#24324A")]),
        reward_holder("Reward", rect(size=(140, 140))),
        node("Complete", [stretch(), image("#000000A0")], [label("Text", "WON", stretch(), size=22, color=GREEN, bold=True)],
             active=False)])


def season_event_popup():
    tabs = node("Tabs", [rect((0.5, 1), pos=(0, -140), size=(940, 60)),
                         comp("ButtonTabHolder", listButtonTabs=["@TabCheckIn", "@TabShop", "@TabSpin", "@TabRules"], selectedTab=0,
                              clickOnStart=False)], [
        tab_button("TabCheckIn", "CHECK-IN", 0, -345), tab_button("TabShop", "SHOP", 1, -115),
        tab_button("TabSpin", "SPIN", 2, 115), tab_button("TabRules", "RULES", 3, 345)])
    for child in tabs["children"]:
        child["children"].append(notice_badge())
    money = node("Money", [rect((0.5, 1), pos=(0, -90), size=(560, 44))], [
        node("Items", [rect(pos=(-140, 0), size=(240, 44)), image(PANEL_DARK)], [
            node("Icon", [rect((0, 0.5), pos=(26, 0), size=(30, 30)), image("#BFE8FF")]),
            label("Name", "Candy", rect((0, 0.5), pos=(48, 0), size=(110, 40), pivot=(0, 0.5)), size=18, color=GREY, align=3),
            label("Value", "0", rect((1, 0.5), pos=(-12, 0), size=(80, 40), pivot=(1, 0.5)), size=24, bold=True, align=5)]),
        node("Ruby", [rect(pos=(140, 0), size=(240, 44)), image(PANEL_DARK)], [
            icon("Icon", "ic_ruby", rect((0, 0.5), pos=(26, 0), size=(32, 32))),
            label("Value", "0", rect(pos=(20, 0), size=(170, 40)), size=24, bold=True)])])
    row = lambda name, r, spacing: node(name, [r, layout("HorizontalLayoutGroup", spacing, 4)])  # noqa: E731
    pages = [
        node("PageCheckIn", [stretch((30, 20, 30, 190))], [
            row("Days", rect((0.5, 1), pos=(0, -100), size=(1100, 190)), 12.0),
            node("Bar", [rect((0.5, 0), pos=(0, 20), size=(1080, 8)), image("#3A4660")]),
            row("Points", rect((0.5, 0), pos=(0, 0), size=(1100, 150), pivot=(0.5, 0)), 12.0)]),
        node("PageShop", [stretch((30, 20, 30, 190))], [row("Articles", rect(size=(1100, 240)), 14.0)], active=False),
        node("PageSpin", [stretch((30, 20, 30, 190))], [
            label("Hint", "One free Halloween spin a day; every prize can be won once a day.",
                  rect((0.5, 1), pos=(0, 10), size=(1000, 30)), size=18, color=GREY),
            node("Cells", [rect(pos=(-120, 0), size=(640, 330)),
                           comp("GridLayoutGroup", m_CellSize=[150, 150], m_Spacing=[10, 10], m_ChildAlignment=4,
                                m_Constraint=1, m_ConstraintCount=4)]),
            panel_button("BtnSpin", rect(pos=(380, 0), size=(220, 110)), "", "", "ActivateSpin", colour="Sprites/UI/btn_green",
                         children=[label("Caption", "SPIN", rect((0.5, 1), pos=(0, -34), size=(200, 44)), size=34, bold=True),
                                   label("Price", "Free", rect((0.5, 0), pos=(0, 22), size=(200, 30)), size=22, bold=True)])],
             active=False),
        node("PageRules", [stretch((60, 30, 60, 200)), image(PANEL_DARK + "E6")], [
            label("Dates", "", rect((0.5, 1), pos=(0, -26), size=(900, 32)), size=22, color=GOLD, bold=True),
            label("Text", "", stretch((30, 30, 30, 60)), size=22, align=1, fit=False)], active=False)]
    p = "Panel/"
    fields = {"tabHolder": p + "Tabs", "pageCheckIn": p + "PageCheckIn", "pageShop": p + "PageShop", "pageSpin": p + "PageSpin",
              "pageRules": p + "PageRules", "alertCheckIn": p + "Tabs/TabCheckIn/icon_notice",
              "alertShop": p + "Tabs/TabShop/icon_notice", "alertSpin": p + "Tabs/TabSpin/icon_notice",
              "_GroupDailyLogin": p + "PageCheckIn/Days", "_GroupCheckPoint": p + "PageCheckIn/Points",
              "_GroupShop": p + "PageShop/Articles", "_GroupSpin": p + "PageSpin/Cells",
              "prefab_DayCell": "Prefabs/UI/Event/ItemEventLoginReward", "prefab_CheckPoint": "Prefabs/UI/Event/LoginCheckPoint",
              "prefab_ShopItem": "Prefabs/UI/Event/ShopEventItem", "prefab_SpinItem": "Prefabs/UI/Event/SpinEventItem",
              "txtTitle": p + "Title", "txtDates": p + "PageRules/Dates", "txtEventItem": p + "Money/Items/Value",
              "txtRuby": p + "Money/Ruby/Value", "txtSpinPrice": p + "PageSpin/BtnSpin/Price", "txtRules": p + "PageRules/Text"}
    return popup("PopupEventShop", [comp("PopupEventController", **fields)], (1200, 680), "SEASON EVENT",
                 [money, tabs] + pages, method="TriggerClose")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Prefabs/UI/BattlePass/PopupBattlePass", bp_popup())
    write(assets, "Prefabs/UI/BattlePass/BPRewardItem", bp_reward_item())
    write(assets, "Prefabs/UI/BattlePass/BPHeader", bp_header())
    write(assets, "Prefabs/UI/BattlePass/BPTaskItem", bp_task_item())
    write(assets, "Prefabs/UI/BattlePass/PopupPurchaseBP", bp_purchase_popup())
    write(assets, "Prefabs/UI/BattlePass/BPBoostItem", bp_boost_item())
    write(assets, "Prefabs/UI/Achievement/PopupAchievementComplete", achievement_toast())
    write(assets, "Prefabs/UI/Achievement/AchievementCompleteItem", achievement_item())
    write(assets, "Scenes/SceneEvent", event_scene())
    write(assets, "Prefabs/UI/Event/ItemEvent", item_event())
    write(assets, "Prefabs/UI/Event/EventHeroCell", event_hero_cell())
    write(assets, "Prefabs/UI/Event/EventAchievement", event_achievement())
    write(assets, "Prefabs/UI/Event/PopupRefundEvent", refund_popup())
    write(assets, "Scenes/SceneLeaderboard", leaderboard_scene())
    write(assets, "Prefabs/UI/LeaderBoard/LeaderBoardItem", leaderboard_item())
    write(assets, "Prefabs/UI/LeaderBoard/LeaderBoardRewardItem", leaderboard_reward_item())
    write(assets, "Prefabs/UI/LeaderBoard/PopupTowerInfo", tower_info_popup())
    write(assets, "Prefabs/UI/LeaderBoard/PopupRewardEndless", reward_endless_popup())
    write(assets, "Prefabs/UI/Event/PopupEventShop", season_event_popup())
    write(assets, "Prefabs/UI/Event/ItemEventLoginReward", day_cell())
    write(assets, "Prefabs/UI/Event/LoginCheckPoint", check_point())
    write(assets, "Prefabs/UI/Event/ShopEventItem", shop_article())
    write(assets, "Prefabs/UI/Event/SpinEventItem", spin_cell())


if __name__ == "__main__":
    main()
