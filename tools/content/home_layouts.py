#!/usr/bin/env python3
"""Layouts of the hub: the scenes "Home" and "SceneWorld", the header and the hub's popups and row
templates, for a 1280x720 reference screen scaled by the canvas scaler (1920x1080 is the same layout at
1.5 times) inside the device's safe area.
    python3 tools/content/home_layouts.py [assets folder]
"""
import json
import os
import sys

REF = [1280, 720]
WHITE, GOLD, DARK = "#FFFFFF", "#FFD24A", "#1B2233"
PANEL, PANEL_DARK = "#2C3E57", "#1E2A3D"
ICONS = "Sprites/UI/Home/"


# --- building blocks ------------------------------------------------------------------------------------

def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "m_AnchorMin": list(amin), "m_AnchorMax": list(amax or amin), "m_Pivot": list(pivot),
        "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size)}}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return {"type": "RectTransform", "fields": {
        "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 0.5],
        "m_AnchoredPosition": [(left - right) / 2, (bottom - top) / 2], "m_SizeDelta": [-(left + right), -(bottom + top)]}}


def image(color=WHITE, sprite=None, sliced=False, raycast=False, aspect=False):
    fields = {"m_Color": color, "m_RaycastTarget": raycast}
    if sprite:
        fields["m_Sprite"] = sprite
    if sliced:
        fields["m_Type"] = 1
    if aspect:
        fields["m_PreserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size=22, color=WHITE, align=4, bold=False, fit=False, rich=False):
    fields = {"m_Text": value, "m_FontSize": size, "m_Color": color, "m_Alignment": align, "m_RaycastTarget": False}
    if bold:
        fields["m_FontStyle"] = 1
    if fit:
        fields.update({"m_BestFit": True, "m_MinSize": 12, "m_MaxSize": size})
    if rich:
        fields["m_RichText"] = True
    return {"type": "Text", "fields": fields}


def button(target="", method=None, interactable=True):
    fields = {"m_Interactable": interactable}
    if method:
        fields["m_OnClickTargets"] = [target]
        fields["m_OnClickMethods"] = [method]
    return {"type": "Button", "fields": fields}


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def node(name, components, children=None, active=True, layer=5):
    out = {"name": name, "layer": layer, "components": components}
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def label(name, value, r, size=22, color=WHITE, align=4, bold=False, active=True, fit=True, rich=False):
    return node(name, [r, text(value, size, color, align, bold, fit, rich)], active=active)


def icon(name, sprite, r, active=True):
    return node(name, [r, image(sprite=ICONS + sprite, aspect=True)], active=active)


def notice_badge():
    return icon("icon_notice", "icon_notice", rect((1, 1), pos=(-6, -6), size=(28, 28)), active=False)


def canvas_root(name, order, extra, children, size=REF, match=0.5):
    return node(name, [comp("Canvas", m_SortingOrder=order),
                       comp("CanvasScaler", m_ReferenceResolution=list(size), m_MatchWidthOrHeight=match),
                       comp("RectTransform")] + extra, children)


def safe_area(children):
    return node("SafeArea", [stretch(), comp("SafeArea")], children)


def panel_button(name, r, caption, target, method, colour="Sprites/UI/btn_blue", size=22, children=None,
                 active=True, extra=None):
    kids = ([label("Label", caption, stretch((8, 4, 8, 4)), size=size, bold=True)] if caption else []) + (children or [])
    return node(name, [r, image(sprite=colour, sliced=True, raycast=True), button(target, method)] + (extra or []),
                kids, active=active)


def fill_bar(name, r, bar_colour="#5BD16A", with_text=True, text_size=16):
    kids = [node("Bg", [stretch(), image("#0E1422")]),
            node("Fill Area", [stretch((2, 2, 2, 2))], [node("Fill", [stretch(), image(bar_colour)])])]
    fields = {"slider": "@", "imgBg": "@Bg", "imgBar": "@Fill Area/Fill"}
    if with_text:
        kids.append(label("Value", "", stretch(), size=text_size, bold=True))
        fields["displayText"] = "@Value"
    return node(name, [r, comp("Slider", m_Interactable=False, m_FillRect="@Fill Area/Fill", m_MinValue=0.0,
                                m_MaxValue=1.0, m_Value=0.0), comp("FillBar", **fields)], kids)


def popup_shell(name, component, fields, panel_size, title, body, order=750, close=None):
    close_button = [panel_button("BtnClose", rect((1, 1), pos=(-34, -34), size=(56, 56)), "X", "", close,
                                 colour="Sprites/UI/btn_red", size=24)] if close else []
    panel = node("Panel", [rect(size=panel_size), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)],
                 [label("Title", title, rect((0.5, 1), pos=(0, -36), size=(panel_size[0] - 140, 48)), size=30,
                        color=GOLD, bold=True)] + close_button + body)
    return canvas_root(name, order, [comp(component, **fields), comp("PopupOrderController", m_PopupOrder=order)],
                       [node("BG", [stretch(), image("#000000AA", raycast=True)]), panel])


def resolve(item, path=""):
    """Turns "@..." references into paths from the template root ("@" is the object itself)."""
    def fix(value):
        if isinstance(value, str) and value.startswith("@"):
            rest = value[1:]
            return "/".join(p for p in (path, rest) if p)
        if isinstance(value, list):
            return [fix(v) for v in value]
        return value
    for c in item.get("components", []):
        if "fields" in c:
            c["fields"] = {k: fix(v) for k, v in c["fields"].items()}
    for child in item.get("children", []):
        resolve(child, "/".join(p for p in (path, child["name"]) if p))
    return item


def write(assets, path, data):
    for item in data.get("objects", [data]):
        resolve(item)
    full = os.path.join(assets, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- the header -----------------------------------------------------------------------------------------

def currency_box(name, sprite, value_name, r, method, add=True):
    kids = [icon("Icon", sprite, rect((0, 0.5), pos=(26, 0), size=(44, 44))),
            label(value_name, "0", rect((0, 0.5), (1, 0.5), pos=(4, 0), size=(-100, 40)), size=24, bold=True)]
    if add:
        kids.append(node("BtnAdd", [rect((1, 0.5), pos=(-22, 0), size=(38, 38)), image(sprite=ICONS + "ic_add", raycast=True),
                                    button("", method)]))
    return node(name, [r, image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True), button("", method)], kids)


def header():
    user_info = node("PanelUserInfo", [rect((0, 1), pos=(16, -8), size=(500, 80), pivot=(0, 1))], [
        node("Avatar", [rect((0, 0.5), pos=(40, 0), size=(72, 72)), image(sprite=ICONS + "ic_avatar", raycast=True),
                        button("", "OnClickAvatar"), comp("Avatar", image="@")], []),
        node("Level", [rect((0, 0), pos=(114, 25), size=(44, 26)), image("#E0A526", raycast=True), button("", "ClickLevel")],
             [label("Value", "1", stretch(), size=18, color=DARK, bold=True)]),
        label("UserName", "", rect((0, 1), pos=(92, -6), size=(390, 32), pivot=(0, 1)), size=24, align=3, bold=True),
        fill_bar("ExpBar", rect((0, 0), pos=(142, 14), size=(220, 22), pivot=(0, 0)), text_size=14),
        node("XpProgress", [rect((0, 0), pos=(142, 6), size=(220, 4), pivot=(0, 0)),
                            {"type": "Image", "fields": {"m_Color": "#FFD24A", "m_Type": 3, "m_FillMethod": 0,
                                                         "m_FillAmount": 0.0, "m_RaycastTarget": False}}]),
        node("Revive", [rect((0, 0), pos=(370, 12), size=(120, 26), pivot=(0, 0)), image(PANEL_DARK)],
             [label("Caption", "REVIVE", rect((0, 0.5), pos=(40, 0), size=(72, 24)), size=14, color="#BFC8DA"),
              label("Value", "0", rect((1, 0.5), pos=(-20, 0), size=(34, 24)), size=16, bold=True)]),
    ])
    back_panel = node("PanelBack", [rect((0, 1), pos=(16, -12), size=(560, 72), pivot=(0, 1))], [
        panel_button("BtnBack", rect((0, 0.5), pos=(36, 0), size=(72, 64)), "", "", "OnClickBack",
                     children=[icon("Icon", "ic_back", stretch((10, 8, 10, 8)))], extra=[comp("BackButton")]),
        panel_button("BtnHome", rect((0, 0.5), pos=(36, 0), size=(72, 64)), "", "", "OnClickBack",
                     children=[icon("Icon", "ic_home", stretch((10, 8, 10, 8))), notice_badge()], active=False),
        label("Title", "", rect((0, 0.5), pos=(90, 0), size=(460, 56), pivot=(0, 0.5)), size=32, color=GOLD, align=3, bold=True),
    ], active=False)
    stamina = node("Stamina", [rect((1, 0.5), pos=(-406, 6), size=(170, 52), pivot=(1, 0.5))], [
        node("Box", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True),
                     button("", "goToAddStamina")], [
            node("IconStamina", [rect((0, 0.5), pos=(26, 0), size=(44, 44)), comp("IconStamina", img="@Icon", txtValue="@Value")], [
                icon("Icon", "ic_stamina", stretch()),
                label("Value", "0/45", rect((1, 0.5), pos=(40, 0), size=(80, 40)), size=22, bold=True)]),
            node("BtnAddStamina", [rect((1, 0.5), pos=(-22, 0), size=(38, 38)), image(sprite=ICONS + "ic_add", raycast=True),
                                   button("", "goToAddStamina")]),
        ]),
        label("Countdown", "", rect((0.5, 0), pos=(0, -12), size=(170, 22)), size=15, color="#BFE8B0", active=False),
    ])
    currency = node("PanelCurrency", [rect((1, 1), pos=(-152, -10), size=(590, 76), pivot=(1, 1))], [
        stamina,
        currency_box("Gold", "ic_gold", "Value", rect((1, 0.5), pos=(-202, 6), size=(190, 52), pivot=(1, 0.5)), "goToShopGold"),
        currency_box("Ruby", "ic_ruby", "Value", rect((1, 0.5), pos=(0, 6), size=(190, 52), pivot=(1, 0.5)), "goToShopGem"),
    ])
    settings = panel_button("BtnSetting", rect((1, 1), pos=(-116, -44), size=(60, 60)), "", "", "ClickSettings",
                            children=[icon("Icon", "ic_settings", stretch((6, 6, 6, 6)))])
    mail = panel_button("BtnMail", rect((1, 1), pos=(-46, -44), size=(60, 60)), "", "", "ClickMail",
                        children=[icon("Icon", "ic_mail", stretch((6, 6, 6, 6))), notice_badge()])
    tooltip = node("ToolTipLevel", [rect((0, 1), pos=(16, -96), size=(440, 150), pivot=(0, 1)),
                                    image(sprite="Sprites/UI/panel", sliced=True, color="#101828EE")],
                   [label("Text", "", stretch((12, 8, 12, 8)), size=17, align=0)], active=False)
    root = node("Root", [stretch()], [
        node("HeaderBG", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 96), pivot=(0.5, 1)), image("#0B1020C8")]),
        user_info, back_panel, currency, settings, mail, tooltip])
    fields = {"m_Root": "SafeArea/Root", "m_HeaderBG": "SafeArea/Root/HeaderBG",
              "m_PanelUserInfo": "SafeArea/Root/PanelUserInfo", "m_panelBackButton": "SafeArea/Root/PanelBack",
              "m_panelCurrency": "SafeArea/Root/PanelCurrency", "m_LbTitle": "SafeArea/Root/PanelBack/Title",
              "imgXpProgress": "SafeArea/Root/PanelUserInfo/XpProgress", "avatar": "SafeArea/Root/PanelUserInfo/Avatar",
              "m_LbGold": "SafeArea/Root/PanelCurrency/Gold/Value", "m_LbDiamond": "SafeArea/Root/PanelCurrency/Ruby/Value",
              "m_BtnBack": "SafeArea/Root/PanelBack/BtnBack", "m_BtnHome": "SafeArea/Root/PanelBack/BtnHome",
              "m_LbUserName": "SafeArea/Root/PanelUserInfo/UserName", "m_LbLevel": "SafeArea/Root/PanelUserInfo/Level/Value",
              "expBar": "SafeArea/Root/PanelUserInfo/ExpBar", "btnSetting": "SafeArea/Root/BtnSetting",
              "m_TransformGold": "SafeArea/Root/PanelCurrency/Gold/Icon",
              "m_TransformRuby": "SafeArea/Root/PanelCurrency/Ruby/Icon",
              "m_TransformEXP": "SafeArea/Root/PanelUserInfo/ExpBar",
              "m_TransformStamina": "SafeArea/Root/PanelCurrency/Stamina/Box/IconStamina",
              "iconStamina": "SafeArea/Root/PanelCurrency/Stamina/Box/IconStamina",
              "btnAddStamina": "SafeArea/Root/PanelCurrency/Stamina/Box/BtnAddStamina",
              "txtReviveCount": "SafeArea/Root/PanelUserInfo/Revive/Value",
              "txtStaminaCountdown": "SafeArea/Root/PanelCurrency/Stamina/Countdown",
              "btnMail": "SafeArea/Root/BtnMail", "toolTipLevel": "SafeArea/Root/ToolTipLevel",
              "txtToolTipLevelUp": "SafeArea/Root/ToolTipLevel/Text"}
    header = canvas_root("UIHeader", 200, [comp("UIHeader", **fields), comp("PopupOrderController", m_PopupOrder=200)],
                         [safe_area([root])], match=1)
    # The header lies over every screen but is not the screen: Tab and the arrows go through the screen's
    # own buttons beneath it (Escape still presses its back button).
    header["components"][0]["fields"]["m_TakesFocus"] = False
    return header


# --- the home scene -------------------------------------------------------------------------------------

def feature(name, caption, sprite, r, method, lock=False, active=True, extra=None, inner=None):
    kids = [icon("Icon", sprite, rect((0.5, 1), pos=(0, -34), size=(54, 54))),
            label("Label", caption, rect((0.5, 0), pos=(0, 20), size=(150, 30)), size=19, bold=True)] + (inner or [])
    if lock:
        kids.append(icon("Lock", "ic_lock", rect((1, 1), pos=(-20, -20), size=(36, 36)), active=False))
    kids.append(notice_badge())
    return node(name, [r, image(sprite="Sprites/UI/panel", sliced=True, color="#24324ADD", raycast=True),
                       button("", method)] + (extra or []), kids, active=active)


def world_card():
    return node("WorldCard", [rect(pos=(0, 76), size=(600, 330)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True),
                              button("@", "OnClick"),
                              comp("ItemWorld", img="@Image", txtName="@Name", txtCleared="@Cleared", txtRate="@RateRemain/Rate",
                                   objToolTip="@ToolTip", objRateRemain="@RateRemain")], [
        node("Image", [rect((0.5, 1), pos=(0, -132), size=(580, 250)), image()]),
        label("Name", "", rect((0, 1), pos=(24, -32), size=(552, 44), pivot=(0, 0.5)), size=34, align=3, bold=True),
        label("Cleared", "", rect((0, 0), pos=(20, 26), size=(340, 34), pivot=(0, 0.5)), size=20, align=3),
        node("RateRemain", [rect((1, 0), pos=(-20, 26), size=(220, 34), pivot=(1, 0.5))],
             [label("Rate", "", stretch(), size=20, color="#BFE8B0", align=5)]),
        node("Hint", [rect((1, 0), pos=(-18, 92), size=(250, 30), pivot=(1, 0.5)), image("#0B1020B0")],
             [label("Text", "TAP TO CHANGE WORLD", stretch((6, 2, 6, 2)), size=15, color="#D8E2F0")]),
        node("ToolTip", [rect((0.5, 1), pos=(0, 40), size=(420, 60)), image("#101828EE")],
             [label("Text", "Pick the world of your next run on the world map.", stretch((10, 4, 10, 4)), size=16)],
             active=False),
    ])


def home_scene():
    base = "SafeArea/Center/"
    center = node("Center", [rect(size=(640, 720))], [
        world_card(),
        node("LevelCompleteInfo", [rect(pos=(0, -120), size=(460, 48)),
                                   comp("LevelCompleteInfo", txtLevelComplete="@Text", fillBar="@Bar")], [
            label("Text", "", rect((0.5, 1), pos=(0, -10), size=(460, 24)), size=18, bold=True),
            fill_bar("Bar", rect((0.5, 0), pos=(0, 8), size=(460, 14)), with_text=False)]),
        node("EndlessInfo", [rect(pos=(0, -120), size=(460, 40)), comp("EndlessInfo", txtInfo="@Text")],
             [label("Text", "", stretch(), size=20, bold=True)], active=False),
        panel_button("BtnCollectWorldReward", rect(pos=(0, -120), size=(300, 48)), "COLLECT WORLD REWARD", "",
                     "ViewWorldScene", colour="Sprites/UI/btn_green", size=18, active=False),
        node("BtnPlay", [rect(pos=(0, -230), size=(320, 110)), image(sprite="Sprites/UI/btn_green", sliced=True, raycast=True),
                         button("", "ClickStart")], [
            label("Label", "PLAY", rect((0.5, 1), pos=(0, -36), size=(300, 52)), size=42, bold=True),
            node("Price", [rect((0.5, 0), pos=(0, 24), size=(160, 34))], [
                icon("IconStamina", "ic_stamina", rect((0.5, 0.5), pos=(-28, 0), size=(30, 30))),
                icon("IconGold", "ic_gold", rect((0.5, 0.5), pos=(-28, 0), size=(30, 30)), active=False),
                label("Value", "5", rect((0.5, 0.5), pos=(18, 0), size=(60, 32)), size=26, bold=True, align=3)]),
        ]),
    ])
    # Five places at a pitch of 112: the gift-code and free-ruby buttons show only when offered.
    left = node("Left", [rect((0, 0.5), pos=(24, -44), size=(170, 560), pivot=(0, 0.5))], [
        feature("BtnLoadOut", "EQUIPMENT", "ic_equipment", rect((0.5, 1), pos=(0, -52), size=(160, 104)), "OnClickEquipment",
                lock=True, extra=[comp("LockButton", lockImg="@Lock")],
                inner=[node("HeroAvatar", [rect((0, 1), pos=(26, -26), size=(40, 40)),
                                          image(sprite=ICONS + "ic_avatar", aspect=True)])]),
        feature("BtnUpgrade", "UPGRADE", "ic_upgrade", rect((0.5, 1), pos=(0, -164), size=(160, 104)), "OnClickUpgrade",
                lock=True, extra=[comp("LockButton", lockImg="@Lock")]),
        feature("BtnInventory", "INVENTORY", "ic_equipment", rect((0.5, 1), pos=(0, -276), size=(160, 104)), "OnClickInventory"),
        feature("BtnGiftCode", "GIFT CODE", "ic_giftcode", rect((0.5, 1), pos=(0, -388), size=(160, 104)), "ShowPopupGiftCode",
                active=False),
        feature("BtnAdsRuby", "FREE RUBY", "ic_ruby", rect((0.5, 1), pos=(0, -500), size=(160, 104)), "ShowPopupRubyAds",
                active=False),
    ])
    right = node("Right", [rect((1, 0.5), pos=(-24, -44), size=(170, 560), pivot=(1, 0.5))], [
        feature("BtnShop", "SHOP", "ic_shop", rect((0.5, 1), pos=(0, -56), size=(160, 112)), "OnClickShop"),
        feature("BtnBattlePass", "PASS", "ic_battlepass", rect((0.5, 1), pos=(0, -184), size=(160, 112)), "ClickBattlePass",
                active=False, extra=[comp("ButtonBattlePass", bpProgressBar="@Bar")],
                inner=[fill_bar("Bar", rect((0.5, 0), pos=(0, 6), size=(140, 14)), text_size=11)]),
        feature("BtnEvent", "EVENTS", "ic_event", rect((0.5, 1), pos=(0, -312), size=(160, 112)), "OnClickEvent",
                active=False),
        feature("BtnLeaderboard", "RANKING", "ic_leaderboard", rect((0.5, 1), pos=(0, -440), size=(160, 112)),
                "OpenLeaderBoard", active=False),
    ])
    season = feature("BtnSeasonEvent", "SEASON", "ic_event", rect((1, 0), pos=(-300, 40), size=(130, 100), pivot=(1, 0)),
                     "OnclickSeasonEventBtn", active=False)
    # The home offer strip: kept hidden in this game, its cells are still rebuilt on every shop update.
    hidden = [node("OfferMgr", [rect((0, 0), pos=(420, 80), size=(620, 120)),
                                comp("HorizontalLayoutGroup", m_Spacing=12.0, m_ChildAlignment=3, m_ChildControlWidth=False,
                                     m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False),
                                comp("OfferStrip", gridItemList="@", prefab_OfferItem="Prefabs/UI/Home/OfferItem")], active=False),
              label("LbJackpot", "", rect((0, 0), pos=(220, 60), size=(10, 10)), active=False)]
    fields = {"btnGiftCode": "SafeArea/Left/BtnGiftCode", "btnAdsRuby": "SafeArea/Left/BtnAdsRuby",
              "BtnSeasonEvent": "SafeArea/BtnSeasonEvent", "btnCollectWorldReward": base + "BtnCollectWorldReward",
              "offerMgr": "SafeArea/OfferMgr", "btnShop": "SafeArea/Right/BtnShop", "btnEvent": "SafeArea/Right/BtnEvent",
              "btnLeaderboard": "SafeArea/Right/BtnLeaderboard", "m_LbJackpot": "SafeArea/LbJackpot",
              "btnLoadOut": "SafeArea/Left/BtnLoadOut", "btnUpgrade": "SafeArea/Left/BtnUpgrade",
              "itemWorld": base + "WorldCard", "levelCompleteInfo": base + "LevelCompleteInfo",
              "endlessInfo": base + "EndlessInfo", "txtStamina": base + "BtnPlay/Price/Value",
              "iconStaminaPlay": base + "BtnPlay/Price/IconStamina", "iconGoldPlay": base + "BtnPlay/Price/IconGold",
              "avatarHeroLoadOut": "SafeArea/Left/BtnLoadOut/HeroAvatar", "btnBattlePass": "SafeArea/Right/BtnBattlePass",
              "homeTrigger": ""}
    root = canvas_root("HomeCanvas", 0, [comp("SceneHome", **fields), comp("HomeTrigger")], [
        node("BG", [stretch(), image(sprite=ICONS + "home_bg")]),
        safe_area([center, left, right, season] + hidden)], match=1)
    return {"objects": [root]}


# --- the world map --------------------------------------------------------------------------------------

def world_row():
    return node("ItemWorldAct", [rect(size=(900, 170)), comp("LayoutElement", m_PreferredHeight=170.0, m_PreferredWidth=900.0),
                                 image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True),
                                 button("", "OnClickWorld"),
                                 comp("ItemWorldAct", img="Image", img_lock="Lock", txtName="Name", txtLength="Length",
                                      txtLockMsg="Lock/Msg", txtRate="RateRemain/Rate", objToolTip="ToolTip",
                                      objRateRemain="RateRemain")], [
        node("Image", [rect((0, 0.5), pos=(150, 0), size=(270, 150)), image()]),
        label("Name", "", rect((0, 1), pos=(310, -36), size=(420, 44), pivot=(0, 0.5)), size=32, align=3, bold=True),
        label("Length", "", rect((0, 1), pos=(310, -82), size=(420, 32), pivot=(0, 0.5)), size=20, align=3),
        node("RateRemain", [rect((1, 0), pos=(-24, 30), size=(240, 32), pivot=(1, 0.5))],
             [label("Rate", "", stretch(), size=20, color="#BFE8B0", align=5)]),
        node("Lock", [rect((0, 0.5), pos=(150, 0), size=(270, 150)), image("#000000A0")], [
            icon("Icon", "ic_lock", rect(pos=(0, 18), size=(56, 56))),
            label("Msg", "", rect((0.5, 0), pos=(0, 24), size=(260, 40)), size=16)]),
        node("ToolTip", [rect((1, 1), pos=(-20, -20), size=(300, 60), pivot=(1, 1)), image("#101828EE")],
             [label("Text", "Clear rooms to raise this world's progress.", stretch((8, 4, 8, 4)), size=15)], active=False),
    ])


def achievement_row():
    return node("WorldAchievement", [rect(size=(900, 84)), comp("LayoutElement", m_PreferredHeight=84.0, m_PreferredWidth=900.0),
                                     image("#1E2A3DE6"),
                                     comp("WorldAchievement", fill="Bar", layoutCollected="Collected",
                                          layoutProgress="Progress", buttonCollect="BtnCollect", gachaBoxItem="Box",
                                          txtValue="Box/Badge/Value", txtProgress="Progress/Text", txtDesc="Desc")], [
        node("Box", [rect((0, 0.5), pos=(56, 0), size=(60, 60)), image(sprite=ICONS + "ic_shop", aspect=True)],
             [node("Badge", [rect((1, 0), pos=(4, 2), size=(34, 22)), image("#0B1020E0")],
                   [label("Value", "", stretch(), size=14, bold=True)])]),
        label("Desc", "", rect((0, 1), pos=(110, -24), size=(360, 30), pivot=(0, 0.5)), size=20, align=3, bold=True),
        fill_bar("Bar", rect((0, 0), pos=(110, 16), size=(420, 16), pivot=(0, 0)), with_text=False),
        node("Progress", [rect((1, 0.5), pos=(-30, 0), size=(220, 40), pivot=(1, 0.5))],
             [label("Text", "", stretch(), size=20, align=5)]),
        node("Collected", [rect((1, 0.5), pos=(-30, 0), size=(220, 40), pivot=(1, 0.5))],
             [label("Text", "COLLECTED", stretch(), size=20, color="#8FD18F", align=5, bold=True)], active=False),
        panel_button("BtnCollect", rect((1, 0.5), pos=(-120, 0), size=(200, 56)), "COLLECT", "", "ClickCollect",
                     colour="Sprites/UI/btn_green", active=False),
    ])


def tower_row():
    return node("ItemTower", [rect(size=(900, 150)), comp("LayoutElement", m_PreferredHeight=150.0, m_PreferredWidth=900.0),
                              image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True), button("", "Click"),
                              comp("ItemTower", txtName="Name", txtFloor="Floor", txtReached="Reached", txtKey="Key/Value",
                                   imgTower="Image", imgElement="Element", imgKey="Key/Icon")], [
        node("Image", [rect((0, 0.5), pos=(90, 0), size=(130, 130)), image(aspect=True)]),
        label("Name", "", rect((0, 1), pos=(180, -34), size=(420, 40), pivot=(0, 0.5)), size=28, align=3, bold=True),
        label("Floor", "", rect((0, 1), pos=(180, -76), size=(420, 30), pivot=(0, 0.5)), size=20, align=3),
        label("Reached", "", rect((0, 0), pos=(180, 28), size=(420, 28), pivot=(0, 0.5)), size=18, align=3),
        node("Element", [rect((1, 1), pos=(-60, -40), size=(48, 48)), image(aspect=True)]),
        node("Key", [rect((1, 0), pos=(-30, 36), size=(200, 40), pivot=(1, 0.5))], [
            node("Icon", [rect((0, 0.5), pos=(20, 0), size=(36, 36)), image(aspect=True)]),
            label("Value", "", rect((1, 0.5), pos=(0, 0), size=(150, 36), pivot=(1, 0.5)), size=20, align=5, rich=True)]),
    ])


def tab_page(name, holder, active):
    return node(name, [stretch((0, 0, 0, 0)), comp("ScrollRect", m_Content="@" + holder, m_Viewport="@Viewport",
                                                   m_Horizontal=False, m_Vertical=True)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0.5, 1), pos=(0, 0), size=(920, 0), pivot=(0.5, 1)),
                             comp("VerticalLayoutGroup", m_Spacing=12.0, m_PaddingTop=8, m_PaddingBottom=8,
                                  m_ChildAlignment=1, m_ChildControlWidth=False, m_ChildControlHeight=False,
                                  m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False),
                             comp("ContentSizeFitter", m_VerticalFit=2)])])], active=active)


def tab_button(name, caption, tab, x):
    return node(name, [rect((0.5, 0.5), pos=(x, 0), size=(220, 56)), image(sprite="Sprites/UI/btn_blue", sliced=True, raycast=True),
                       button(), comp("ButtonTab", tabId=tab, img_selected="@Selected", txtTitle="@Label",
                                      color_selected="#FFD24A", color_not_select="#FFFFFF")], [
        node("Selected", [rect((0.5, 0), pos=(0, -6), size=(200, 6)), image("#FFD24A")], active=False),
        label("Label", caption, stretch((6, 4, 6, 4)), size=22, bold=True)])


def world_scene():
    pages = node("Pages", [stretch((40, 24, 40, 176))], [
        tab_page("TabWorld", "Viewport/Content", True),
        tab_page("TabEndless", "Viewport/Content", False),
        tab_page("TabTower", "Viewport/Content", False)])
    tabs = node("Tabs", [rect((0.5, 1), pos=(0, -136), size=(720, 60)),
                         comp("ButtonTabHolder", listButtonTabs=["@TabWorld", "@TabEndless", "@TabTower"], selectedTab=0,
                              clickOnStart=False)], [
        tab_button("TabWorld", "STORY", 0, -240), tab_button("TabEndless", "ENDLESS", 1, 0), tab_button("TabTower", "TOWER", 2, 240)])
    page = "SafeArea/Pages/"
    fields = {"TEST_WORLD": False, "prefab_ItemWorldAct": "Prefabs/UI/World/ItemWorldAct",
              "prefab_WorldAchievement": "Prefabs/UI/World/WorldAchievement", "prefab_ItemTower": "Prefabs/UI/World/ItemTower",
              "worldHolder": page + "TabWorld/Viewport/Content", "endlessHolder": page + "TabEndless/Viewport/Content",
              "towerHolder": page + "TabTower/Viewport/Content", "buttonTabHolder": "SafeArea/Tabs",
              "tabWorld": page + "TabWorld", "tabEndless": page + "TabEndless", "tabTower": page + "TabTower"}
    root = canvas_root("WorldCanvas", 0, [comp("SceneWorld", **fields)], [
        node("BG", [stretch(), image(sprite=ICONS + "home_bg")]),
        safe_area([tabs, pages])])
    return {"objects": [root]}


# --- popups ---------------------------------------------------------------------------------------------

def price_button(name, caption_node, method, colour):
    return node(name, [rect((1, 0.5), pos=(-110, 0), size=(180, 60)), image(sprite=colour, sliced=True, raycast=True),
                       button("", method), comp("NamedButton", name=name.replace("Btn", "").lower(), button="@")],
                [caption_node])


def stamina_row():
    return node("ItemStamina", [rect(size=(760, 96)), comp("LayoutElement", m_PreferredHeight=96.0, m_PreferredWidth=760.0),
                                image("#1E2A3DE6"),
                                comp("ItemStamina", iconStamina="IconStamina", txtAvail="Avail",
                                     listButtons=["BtnRuby", "BtnAd", "BtnUsd"], txtRuby="BtnRuby/Value",
                                     txtUsd="BtnUsd/Value", txtAd="BtnAd/Value", btnAd="BtnAd", btnUsd="BtnUsd")], [
        node("IconStamina", [rect((0, 0.5), pos=(60, 0), size=(60, 60)), comp("IconStamina", img="@Icon", txtValue="@Value")], [
            icon("Icon", "ic_stamina", stretch()),
            label("Value", "", rect((1, 0.5), pos=(70, 0), size=(100, 40)), size=26, bold=True, align=3)]),
        label("Avail", "", rect((0, 0.5), pos=(300, 0), size=(240, 36), pivot=(0, 0.5)), size=18, align=3, rich=True),
        price_button("BtnRuby", node("Value", [rect(pos=(14, 0), size=(120, 40)), text("0", 24, bold=True)],
                                     [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(-10, 0), size=(30, 30)))]),
                     "ClickRuby", "Sprites/UI/btn_blue"),
        price_button("BtnAd", label("Value", "watch", stretch((8, 4, 8, 4)), size=22, bold=True), "ClickAds",
                     "Sprites/UI/btn_green"),
        price_button("BtnUsd", label("Value", "-", stretch((8, 4, 8, 4)), size=22, bold=True), "ClickPurchase",
                     "Sprites/UI/btn_green"),
    ])


def stamina_popup():
    body = [label("Gain", "Stamina refills over time, or get a pack now.", rect((0.5, 1), pos=(0, -84), size=(720, 30)), size=18),
            node("Grid", [rect((0.5, 0), pos=(0, 24), size=(760, 320), pivot=(0.5, 0)),
                          comp("VerticalLayoutGroup", m_Spacing=10.0, m_ChildAlignment=1, m_ChildControlWidth=False,
                               m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)])]
    return popup_shell("PopupStamina", "PopupStamina", {"gridList": "Panel/Grid", "prefab_itemStamina": "Prefabs/UI/Home/ItemStamina",
                                                        "txtGainStamina": "Panel/Gain"},
                       (820, 470), "STAMINA", body, close="Hide")


def buy_gold_popup():
    body = [node("Gold", [rect(pos=(0, 60), size=(300, 56))], [icon("Icon", "ic_gold", rect((0, 0.5), pos=(30, 0), size=(48, 48))),
                                                               label("Value", "0", rect(pos=(30, 0), size=(220, 50)), size=36, bold=True)]),
            label("Desc", "", rect(pos=(0, -10), size=(560, 40)), size=22),
            panel_button("BtnRuby", rect(pos=(0, -100), size=(240, 64)), "", "", "ClickRuby",
                         children=[icon("Icon", "ic_ruby", rect((0, 0.5), pos=(34, 0), size=(36, 36))),
                                   label("Value", "0", rect(pos=(20, 0), size=(140, 44)), size=26, bold=True)]),
            panel_button("BtnAds", rect(pos=(-140, -100), size=(240, 64)), "WATCH AD", "", "ClickAd", colour="Sprites/UI/btn_green",
                         active=False),
            panel_button("BtnShop", rect(pos=(140, -100), size=(240, 64)), "SHOP", "", "ClickShop", active=False)]
    return popup_shell("PopupBuyGold", "PopupBuyGold", {"txtGold": "Panel/Gold/Value", "txtRuby": "Panel/BtnRuby/Value",
                                                        "txtDesc": "Panel/Desc", "btnRuby": "Panel/BtnRuby",
                                                        "btnAds": "Panel/BtnAds", "btnShop": "Panel/BtnShop"},
                       (640, 340), "NOT ENOUGH GOLD", body, close="RemovePopup")


def buy_ruby_popup():
    body = [node("Ruby", [rect(pos=(0, 50), size=(300, 56))], [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(30, 0), size=(48, 48))),
                                                               label("Value", "0", rect(pos=(30, 0), size=(220, 50)), size=36, bold=True)]),
            label("Desc", "", rect(pos=(0, -20), size=(560, 40)), size=22),
            panel_button("BtnShop", rect(pos=(0, -100), size=(240, 64)), "SHOP", "", "ClickShop")]
    return popup_shell("PopupBuyRuby", "PopupBuyRuby", {"txtRuby": "Panel/Ruby/Value", "txtDesc": "Panel/Desc",
                                                        "btnShop": "Panel/BtnShop"},
                       (640, 320), "NOT ENOUGH RUBY", body, close="RemovePopup")


def ads_ruby_popup():
    body = [node("Ruby", [rect(pos=(0, 30), size=(300, 56))], [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(30, 0), size=(48, 48))),
                                                               label("Value", "0", rect(pos=(30, 0), size=(220, 50)), size=36, bold=True)]),
            panel_button("BtnWatch", rect(pos=(0, -80), size=(260, 64)), "WATCH AD", "", "ClickWatch", colour="Sprites/UI/btn_green")]
    return popup_shell("PopupHomeAdsRuby", "PopupHomeAdsRuby", {"txtRuby": "Panel/Ruby/Value"}, (560, 300), "FREE RUBY", body,
                       close="RemovePopup")


def unlock_world_popup():
    card = node("WorldCard", [rect(pos=(0, 60), size=(520, 250)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK),
                              comp("ItemWorld", img="@Image", txtName="@Name", txtCleared="@Cleared", txtRate="@RateRemain/Rate",
                                   objRateRemain="@RateRemain")], [
        node("Image", [rect((0.5, 1), pos=(0, -100), size=(500, 180)), image()]),
        label("Name", "", rect((0, 1), pos=(20, -30), size=(360, 40), pivot=(0, 0.5)), size=30, align=3, bold=True),
        label("Cleared", "", rect((0, 0), pos=(16, 24), size=(280, 30), pivot=(0, 0.5)), size=18, align=3),
        node("RateRemain", [rect((1, 0), pos=(-16, 24), size=(190, 30), pivot=(1, 0.5))],
             [label("Rate", "", stretch(), size=18, color="#BFE8B0", align=5)])])
    perks = node("NewPerks", [rect(pos=(0, -130), size=(620, 130))], [
        label("Title", "NEW PERKS UNLOCKED", rect((0.5, 1), pos=(0, -14), size=(600, 28)), size=20, color=GOLD, bold=True),
        node("Perks", [rect((0.5, 0), pos=(0, 10), size=(600, 96), pivot=(0.5, 0)),
                       comp("HorizontalLayoutGroup", m_Spacing=12.0, m_ChildAlignment=4, m_ChildControlWidth=False,
                            m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)])])
    root = canvas_root("PopupUnlockWorld", 750, [comp("PopupUnlockWorld", m_PanelPerks="Panel/NewPerks/Perks",
                                                      m_PanelNewPerks="Panel/NewPerks", m_ItemWorld="Panel/WorldCard",
                                                      m_LbTapToContinue="Panel/TapToContinue"),
                                                 comp("PopupOrderController", m_PopupOrder=750)], [
        node("BG", [stretch(), image("#000000C0", raycast=True), button("", "Hide")]),
        node("Panel", [rect(size=(700, 600))], [
            label("Title", "NEW WORLD UNLOCKED!", rect((0.5, 1), pos=(0, -20), size=(660, 50)), size=34, color=GOLD, bold=True),
            card, perks,
            label("TapToContinue", "Tap to continue", rect((0.5, 0), pos=(0, -10), size=(400, 34)), size=22, active=False)])],
    )
    return root


def rate_popup():
    body = [label("Msg", "Enjoying the game? Rate it!", rect(pos=(0, 50), size=(520, 40)), size=24),
            node("Stars", [rect(pos=(0, -10), size=(300, 60)),
                           comp("HorizontalLayoutGroup", m_Spacing=12.0, m_ChildAlignment=4, m_ChildControlWidth=False,
                                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False),
                           comp("Star", type=1, max_star=5, star_active=ICONS + "ic_gold", star_inactive=ICONS + "ic_lock")]),
            panel_button("BtnRate", rect(pos=(0, -100), size=(240, 64)), "RATE", "", "ClickRate", colour="Sprites/UI/btn_green")]
    return popup_shell("PopupRate", "PopupRate", {"star": "Panel/Stars"}, (600, 340), "RATE US", body, close="HideRate")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    write(assets, "Prefabs/UI/Common/UIHeader", header())
    write(assets, "Scenes/Home", home_scene())
    write(assets, "Scenes/SceneWorld", world_scene())
    write(assets, "Prefabs/UI/World/ItemWorldAct", world_row())
    write(assets, "Prefabs/UI/World/WorldAchievement", achievement_row())
    write(assets, "Prefabs/UI/World/ItemTower", tower_row())
    write(assets, "Prefabs/UI/World/PopupUnlockWorld", unlock_world_popup())
    write(assets, "Prefabs/UI/Home/ItemStamina", stamina_row())
    write(assets, "Prefabs/UI/Home/PopupStamina", stamina_popup())
    write(assets, "Prefabs/UI/Home/PopupBuyGold", buy_gold_popup())
    write(assets, "Prefabs/UI/Home/PopupBuyRuby", buy_ruby_popup())
    write(assets, "Prefabs/UI/Home/PopupHomeAdsRuby", ads_ruby_popup())
    write(assets, "Prefabs/UI/Common/PopupRate", rate_popup())


if __name__ == "__main__":
    main()
