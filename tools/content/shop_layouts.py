#!/usr/bin/env python3
"""Layouts of the shop and the mailbox: the scene "SceneShop", its section and cell templates, the shop and
shop-token popups, and the mailbox with its rows and mail popup, for the 1280x720 reference screen.
    python3 tools/content/shop_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import (DARK, GOLD, PANEL, PANEL_DARK, WHITE, button, canvas_root, comp, icon, image, label,  # noqa: E402
                          node, notice_badge, panel_button, popup_shell, rect, safe_area, stretch, text, write)

SHOP = "Images/Shop/"
BG_COLOURS = {"bg": "#2C3E57", "bgGreen": "#2F6B45", "bgBlue": "#2D4F8C", "bgPurple": "#5E3A8C", "bgYellow": "#8C7A2D"}


def sized(width, height):
    return comp("LayoutElement", m_PreferredWidth=float(width), m_PreferredHeight=float(height))


def row_group(spacing=14.0, padding=8):
    return comp("HorizontalLayoutGroup", m_Spacing=spacing, m_PaddingLeft=padding, m_PaddingRight=padding,
                m_ChildAlignment=3, m_ChildControlWidth=False, m_ChildControlHeight=False,
                m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)


def column_group(spacing=12.0):
    return comp("VerticalLayoutGroup", m_Spacing=spacing, m_PaddingTop=8, m_PaddingBottom=16, m_ChildAlignment=1,
                m_ChildControlWidth=False, m_ChildControlHeight=False, m_ChildForceExpandWidth=False,
                m_ChildForceExpandHeight=False)


def price_icon(name, r):
    """An ImageAnim: a still picture plus one child picture per price unit it animates ("gold", "ruby")."""
    kids = [node("Img", [stretch(), image(aspect=True)]),
            icon("gold", "ic_gold", stretch(), active=False),
            icon("ruby", "ic_ruby", stretch(), active=False)]
    return node(name, [r, comp("ImageAnim", img="@Img", anims=["@gold", "@ruby"])], kids)


def buy_button(r, colour="Sprites/UI/btn_green"):
    return node("BtnBuy", [r, image(sprite=colour, sliced=True, raycast=True), button("", "ClickBuy")], [
        price_icon("PriceIcon", rect((0, 0.5), pos=(30, 0), size=(34, 34))),
        label("Price", "", rect((0, 0.5), (1, 0.5), pos=(18, 0), size=(-64, 40)), size=24, bold=True)])


def free_timer(r):
    return node("FreeHolder", [r, image("#0B1020C0")],
                [label("Text", "", stretch((6, 2, 6, 2)), size=16, color="#BFE8B0")], active=False)


def strike_price(r):
    return node("StrikePrice", [r, comp("StrikePriceItem", strikePriceIcon="@Icon", txtStrikePrice="@Value")], [
        price_icon("Icon", rect((0, 0.5), pos=(14, 0), size=(22, 22))),
        label("Value", "", rect((0, 0.5), pos=(60, 0), size=(80, 24)), size=17, color="#C8CCD8", align=3),
        node("Line", [rect((0, 0.5), pos=(64, 0), size=(90, 2)), image("#E05050")])], active=False)


def colour_backgrounds(names):
    return [node(n, [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color=BG_COLOURS[n])], active=n == "bg")
            for n in names]


# --- cells -------------------------------------------------------------------------------------------------

def shop_item():
    kids = colour_backgrounds(["bg"]) + [
        node("bgPurple", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color=BG_COLOURS["bgPurple"])],
             active=False),
        node("Icon", [rect((0.5, 1), pos=(0, -96), size=(130, 110)), image(aspect=True)]),
        label("Name", "", rect((0.5, 1), pos=(0, -172), size=(220, 36)), size=28, color=GOLD, bold=True),
        free_timer(rect((0.5, 1), pos=(0, -16), size=(200, 26))),
        buy_button(rect((0.5, 0), pos=(0, 36), size=(200, 56))),
        notice_badge()]
    fields = {"txtName": "Name", "txtPrice": "BtnBuy/Price", "txtFreeTime": "FreeHolder/Text",
              "txtFreeHolder": "FreeHolder", "priceUnit": "BtnBuy/PriceIcon", "iconImg": "Icon", "bg": "bg",
              "bgPurple": "bgPurple"}
    return node("ShopItem", [rect(size=(240, 270)), sized(240, 270), comp("ShopItem", **fields)], kids)


def chest_cell(kind, picture_name, picture, extra_fields, extra_kids):
    kids = colour_backgrounds(["bg", "bgGreen", "bgBlue", "bgPurple", "bgYellow"]) + [
        label("Name", "", rect((0.5, 1), pos=(0, -24), size=(260, 32)), size=24, color=GOLD, bold=True),
        label("Desc", "", rect((0.5, 1), pos=(0, -54), size=(260, 26)), size=15, color="#D8E2F0"),
        picture] + extra_kids + [
        free_timer(rect((0.5, 0), pos=(0, 98), size=(220, 26))),
        strike_price(rect((0.5, 0), pos=(0, 122), size=(160, 26))),
        buy_button(rect((0.5, 0), pos=(0, 38), size=(220, 58))),
        panel_button("BtnAds", rect((1, 1), pos=(-30, -30), size=(44, 44)), "", "", "ClickBuy",
                     colour="Sprites/UI/btn_green", children=[icon("Icon", "ic_play", stretch((8, 8, 8, 8)))],
                     active=False),
        notice_badge()]
    fields = {"txtName": "Name", "txtDesc": "Desc", "txtPrice": "BtnBuy/Price", "txtFreeTime": "FreeHolder/Text",
              "txtFreeHolder": "FreeHolder", "priceIcon": "BtnBuy/PriceIcon", "bg": "bg", "bgGreen": "bgGreen",
              "bgBlue": "bgBlue", "bgPurple": "bgPurple", "bgYellow": "bgYellow", "strikePriceItem": "StrikePrice",
              "btnAds": "BtnAds", picture_name: picture["name"]}
    fields.update(extra_fields)
    return node(kind, [rect(size=(280, 330)), sized(280, 330), comp(kind, **fields)], kids)


def shop_chest_item():
    chest = node("Chest", [rect((0.5, 1), pos=(0, -150), size=(150, 130)), image(aspect=True), comp("ChestAnimation")])
    pity = label("Pity", "", rect((0.5, 1), pos=(0, -226), size=(260, 24)), size=16, color="#FFD24A")
    return chest_cell("ShopChestItem", "chestAnim", chest, {"txtPityCount": "Pity"}, [pity])


def shop_shard_item():
    picture = node("Icon", [rect((0.5, 1), pos=(0, -150), size=(130, 130)), image(aspect=True)])
    return chest_cell("ShopShardItem", "imgIcon", picture, {"priceUnit": "BtnBuy/PriceIcon"}, [])


def shop_offer_item():
    kids = [node("Bg", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color=BG_COLOURS["bgPurple"])]),
            label("Name", "", rect((0, 1), pos=(20, -26), size=(380, 34), pivot=(0, 0.5)), size=26, color=GOLD,
                  align=3, bold=True),
            label("Desc", "", rect((0, 1), pos=(20, -58), size=(380, 26), pivot=(0, 0.5)), size=16, align=3),
            node("Multiple", [rect((1, 1), pos=(-46, -30), size=(76, 36)), image("#E05050")],
                 [label("Text", "HOT", stretch(), size=20, bold=True)]),
            node("Box", [rect((0.5, 0.5), pos=(0, 0), size=(480, 130)), row_group(10.0),
                         comp("GachaBoxItem", layoutHolder="@", chestAnim="@Chest")],
                 [node("Chest", [rect(size=(120, 110)), image(aspect=True), comp("ChestAnimation"),
                                 comp("LayoutElement", m_IgnoreLayout=True)], active=False)]),
            node("Time", [rect((0, 0), pos=(20, 30), size=(220, 28), pivot=(0, 0.5))],
                 [label("Text", "", stretch(), size=16, color="#BFE8B0", align=3)], active=False),
            buy_button(rect((1, 0), pos=(-120, 36), size=(200, 56)))]
    fields = {"txtName": "Name", "txtDesc": "Desc", "txtPrice": "BtnBuy/Price", "priceIcon": "BtnBuy/PriceIcon",
              "gachaBoxItem": "Box", "layoutTime": "Time", "txtTime": "Time/Text", "txtMultiple": "Multiple/Text",
              "bg": "Bg"}
    return node("ShopOfferItem", [rect(size=(520, 270)), sized(520, 270), comp("ShopOfferItem", **fields)], kids)


# --- sections ------------------------------------------------------------------------------------------------

def section(kind, holder_field, height):
    return node(kind, [rect(size=(1180, height)), sized(1180, height),
                       comp(kind, **{"txtTitle": "Title", holder_field: "Items"})], [
        node("Header", [rect((0, 1), (1, 1), pos=(0, -20), size=(0, 40), pivot=(0.5, 0.5)), image("#0B1020A0")]),
        label("Title", "", rect((0, 1), pos=(24, -20), size=(600, 36), pivot=(0, 0.5)), size=26, color=GOLD,
              align=3, bold=True),
        node("Items", [rect((0, 1), (1, 1), pos=(0, -44), size=(0, height - 48), pivot=(0.5, 1)), row_group()])])


def shop_scene():
    scroll = node("Scroll", [stretch((40, 16, 40, 104)), comp("ScrollRect", m_Content="@Viewport/Content",
                                                               m_Viewport="@Viewport", m_Horizontal=False,
                                                               m_Vertical=True)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0.5, 1), pos=(0, 0), size=(1180, 0), pivot=(0.5, 1)), column_group(),
                             comp("ContentSizeFitter", m_VerticalFit=2)])])])
    fields = {"layoutShop": "SafeArea/Scroll/Viewport/Content", "scrollRect": "SafeArea/Scroll",
              "shopHelper": ""}
    root = canvas_root("ShopCanvas", 0, [comp("SceneShop", **fields), comp("ShopHelper")], [
        node("BG", [stretch(), image(sprite="Sprites/UI/Home/home_bg", color="#8090A8")]),
        safe_area([scroll])])
    return {"objects": [root]}


# --- popups --------------------------------------------------------------------------------------------------

def shop_popup():
    body = [label("Shop", "SHOP", rect(pos=(0, 20), size=(400, 40)), size=26),
            panel_button("BtnNoAds", rect(pos=(0, -60), size=(240, 60)), "NO ADS", "", "ClickNoAds", active=False),
            node("ToolTipNoAds", [rect(pos=(0, 60), size=(420, 70)), image("#101828EE")],
                 [label("Text", "A first purchase removes the adverts.", stretch((10, 4, 10, 4)), size=18)],
                 active=False)]
    return popup_shell("PopupShop", "PopupShop", {"tooltipNoAds": "Panel/ToolTipNoAds", "txtShop": "Panel/Shop",
                                                  "btnNoAds": "Panel/BtnNoAds"},
                       (560, 300), "SHOP", body, order=850, close="ClickClose")


def shop_token_popup():
    body = [node("Img", [rect(pos=(0, 40), size=(110, 110)), image(aspect=True)]),
            label("SubTitle", "", rect(pos=(0, -34), size=(520, 30)), size=20, color="#BFC8DA"),
            label("Desc", "", rect(pos=(0, -84), size=(520, 60)), size=18)]
    return popup_shell("PopupShopToken", "PopupShopToken", {"img": "Panel/Img", "txtTitle": "Panel/Title",
                                                            "txtSubTitle": "Panel/SubTitle", "txtDesc": "Panel/Desc"},
                       (600, 340), "", body, close="Hide")


# --- mail ----------------------------------------------------------------------------------------------------

def mail_row():
    fields = {"txtTitle": "Title", "txtTime": "Time", "txtDesc": "Desc", "bg_selected": "Selected",
              "background": "Background", "icon_notice": "icon_notice"}
    return node("ItemMail", [rect(size=(420, 96)), sized(420, 96), comp("ItemMail", **fields),
                             image("#00000001", raycast=True), button("", "OnClickMail")], [
        node("Background", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL)]),
        node("Selected", [stretch(), image(sprite="Sprites/UI/panel", sliced=True, color="#3D5A86")], active=False),
        icon("Icon", "ic_mail", rect((0, 0.5), pos=(40, 0), size=(52, 52))),
        label("Title", "", rect((0, 1), pos=(80, -24), size=(320, 30), pivot=(0, 0.5)), size=21, align=3, bold=True),
        label("Desc", "", rect((0, 1), pos=(80, -52), size=(320, 24), pivot=(0, 0.5)), size=15, color="#C8D2E4",
              align=3),
        label("Time", "", rect((0, 0), pos=(80, 14), size=(320, 20), pivot=(0, 0.5)), size=14, color="#FFB060",
              align=3),
        notice_badge()])


def mail_empty_row():
    return node("ItemMailEmpty", [rect(size=(420, 96)), sized(420, 96), comp("ItemMailEmpty")],
                [label("Text", "No mail", stretch(), size=20, color="#BFC8DA")])


def money_panel(path):
    return node("MoneyPanel", [rect((1, 1), pos=(-20, -20), size=(420, 52), pivot=(1, 1)),
                               comp("MoneyPanel", m_LbGold="@Gold/Value", m_LbDiamond="@Ruby/Value")], [
        node("Gold", [rect((0, 0.5), pos=(100, 0), size=(190, 48)), image(PANEL_DARK)],
             [icon("Icon", "ic_gold", rect((0, 0.5), pos=(24, 0), size=(38, 38))),
              label("Value", "0", rect((0, 0.5), (1, 0.5), pos=(22, 0), size=(-56, 40)), size=22, bold=True)]),
        node("Ruby", [rect((1, 0.5), pos=(-100, 0), size=(190, 48)), image(PANEL_DARK)],
             [icon("Icon", "ic_ruby", rect((0, 0.5), pos=(24, 0), size=(38, 38))),
              label("Value", "0", rect((0, 0.5), (1, 0.5), pos=(22, 0), size=(-56, 40)), size=22, bold=True)])])


def mailbox_popup():
    lists = node("List", [rect((0, 0), (0, 1), pos=(250, -10), size=(460, -140), pivot=(0.5, 0.5)),
                          comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport",
                               m_Horizontal=False, m_Vertical=True)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0.5, 1), pos=(0, 0), size=(440, 0), pivot=(0.5, 1)), column_group(10.0),
                             comp("ContentSizeFitter", m_VerticalFit=2)])])])
    empty = node("Empty", [rect((0, 0.5), pos=(250, -10), size=(420, 60))],
                 [label("Text", "Your mailbox is empty.", stretch(), size=22, color="#BFC8DA")], active=False)
    panel = node("Panel", [rect(size=(1100, 600)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK,
                                                          raycast=True)], [
        label("Title", "MAILBOX", rect((0, 1), pos=(40, -40), size=(400, 50), pivot=(0, 0.5)), size=34, color=GOLD,
              align=3, bold=True),
        money_panel("Panel/MoneyPanel"),
        lists, empty,
        label("Hint", "Pick a mail to read it.", rect((1, 0.5), pos=(-300, 0), size=(520, 40)), size=20,
              color="#8895AA")])
    back = panel_button("BtnBack", rect((0, 1), pos=(52, -46), size=(72, 64)), "", "", "ClickBack",
                        children=[icon("Icon", "ic_back", stretch((10, 8, 10, 8)))], extra=[comp("BackButton")])
    fields = {"prefab_ItemMail": "Prefabs/UI/Mail/ItemMail", "prefab_ItemMailEmpty": "Prefabs/UI/Mail/ItemMailEmpty",
              "listMailItem": "SafeArea/Panel/List/Viewport/Content", "m_LayoutMailEmpty": "SafeArea/Panel/Empty",
              "listMailSection": "SafeArea/Panel/List", "moneyPanel": "SafeArea/Panel/MoneyPanel"}
    return canvas_root("PopupMailbox", 700, [comp("PopupMailbox", **fields), comp("PopupOrderController", m_PopupOrder=700)],
                       [node("BG", [stretch(), image("#000000C0", raycast=True)]), safe_area([panel, back])])


def mail_content_popup():
    body = node("MailContent", [rect((1, 0.5), pos=(-320, -20), size=(600, 520)),
                                image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], [
        label("Title", "", rect((0.5, 1), pos=(-30, -36), size=(460, 40)), size=26, color=GOLD, bold=True),
        node("Scroll", [rect((0.5, 1), pos=(0, -170), size=(540, 190)),
                        comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport", m_Horizontal=False,
                             m_Vertical=True)], [
            node("Viewport", [stretch(), comp("RectMask2D")], [
                node("Content", [rect((0.5, 1), pos=(0, 0), size=(540, 190), pivot=(0.5, 1))],
                     [label("Text", "", stretch((4, 4, 4, 4)), size=19, align=0, fit=False)])])]),
        node("Rewards", [rect((0.5, 0), pos=(0, 170), size=(540, 130)), row_group(12.0)], active=False),
        node("Claimed", [rect((1, 0), pos=(-70, 110), size=(110, 40)), image("#2F6B45")],
             [label("Text", "CLAIMED", stretch(), size=18, bold=True)], active=False),
        node("BtnAction", [rect((0.5, 0), pos=(0, 50), size=(260, 64)),
                           image(sprite="Sprites/UI/btn_green", sliced=True, raycast=True), button("", "ClickAction")],
             [label("Label", "GET", stretch((8, 4, 8, 4)), size=26, bold=True)], active=False),
        panel_button("BtnClose", rect((1, 1), pos=(-34, -34), size=(56, 56)), "X", "", "ClickClose",
                     colour="Sprites/UI/btn_red", size=24)])
    path = "SafeArea/MailContent/"
    content_fields = {"txtTitle": path + "Title", "txtContent": path + "Scroll/Viewport/Content/Text",
                      "rewardHolder": path + "Rewards", "btnAction": path + "BtnAction",
                      "btnText": path + "BtnAction/Label", "img_claim": path + "Claimed", "m_Scrollbar": path + "Scroll",
                      "btnImg": path + "BtnAction"}
    root = canvas_root("PopupMailContent", 720, [comp("PopupMailContent", mailContent=""),
                                                 comp("MailContent", **content_fields),
                                                 comp("PopupOrderController", m_PopupOrder=720)],
                       [safe_area([body])])
    return root


# --- rewards ---------------------------------------------------------------------------------------------------

def fill_bar_widget(name, r):
    return node(name, [r, comp("Slider", m_Interactable=False, m_FillRect="@Fill Area/Fill", m_MinValue=0.0,
                                m_MaxValue=1.0, m_Value=0.0),
                       comp("FillBar", slider="@", imgBg="@Bg", imgBar="@Fill Area/Fill", displayText="@Value")], [
        node("Bg", [stretch(), image("#0E1422")]),
        node("Fill Area", [stretch((2, 2, 2, 2))], [node("Fill", [stretch(), image("#5BD16A")])]),
        label("Value", "", stretch(), size=16, bold=True)])


def reward_cell():
    """One reward line: a picture, or a fixed icon, or a chest, with its count on a dark strip."""
    fields = {"imgIcon": "Image", "txtCount": "CountBg/Count", "txtName": "Name", "icon_gold": "IconGold",
              "icon_ruby": "IconRuby", "icon_stamina": "IconStamina", "icon_EventItem": "IconEventItem",
              "icon_Spin": "IconSpin", "bgTextCount": "CountBg", "icon_shard": "IconShard", "normalBg": "NormalBg",
              "battlePassBG": "BattlePassBG", "itemBg": "ItemBg", "chestAnim": "Chest"}
    return node("ItemReward", [rect(size=(120, 140)), sized(120, 140), comp("ItemReward", **fields),
                               image("#00000001", raycast=True), button("", "OnClick")], [
        node("Frame", [rect((0.5, 1), pos=(0, -56), size=(112, 112)), image(sprite="Sprites/UI/panel", sliced=True,
                                                                              color="#33476A")]),
        node("NormalBg", [rect((0.5, 1), pos=(0, -56), size=(112, 112)), image("#3A5274")], active=False),
        node("BattlePassBG", [rect((0.5, 1), pos=(0, -56), size=(112, 112)), image("#6A4A20")], active=False),
        node("ItemBg", [rect((0.5, 1), pos=(0, -56), size=(104, 104)), image("#00000000")]),
        node("Image", [rect((0.5, 1), pos=(0, -56), size=(84, 84)), image(aspect=True)]),
        icon("IconGold", "ic_gold", rect((0.5, 1), pos=(0, -56), size=(78, 78)), active=False),
        icon("IconRuby", "ic_ruby", rect((0.5, 1), pos=(0, -56), size=(78, 78)), active=False),
        icon("IconStamina", "ic_stamina", rect((0.5, 1), pos=(0, -56), size=(78, 78)), active=False),
        icon("IconEventItem", "ic_event", rect((0.5, 1), pos=(0, -56), size=(78, 78)), active=False),
        icon("IconSpin", "ic_spin", rect((0.5, 1), pos=(0, -56), size=(78, 78)), active=False),
        node("Chest", [rect((0.5, 1), pos=(0, -56), size=(96, 86)), image(aspect=True), comp("ChestAnimation")],
             active=False),
        icon("IconShard", "ic_shard", rect((0, 1), pos=(18, -18), size=(30, 30)), active=False),
        node("CountBg", [rect((0.5, 0), pos=(0, 14), size=(112, 28)), image("#0B1020D0")],
             [label("Count", "", stretch((4, 0, 4, 0)), size=20, bold=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, -12), size=(130, 22)), size=14, active=False)])


def reveal_popup():
    """The one-by-one reveal: the chest opens, then each line with its title, Next and Skip all, then the
    summary of every line and OK."""
    panel = node("Panel", [rect(size=(900, 600))], [
        label("Title", "REWARDS", rect((0.5, 1), pos=(0, -30), size=(600, 50)), size=36, color=GOLD, bold=True),
        node("Chest", [rect(pos=(0, 60), size=(220, 200)), image(sprite="Images/Chest/ChestWood", aspect=True), comp("ChestAnimation")]),
        node("Rewards", [rect(pos=(0, 60), size=(860, 300)),
                         comp("GridLayoutGroup", m_CellSize=[120.0, 140.0], m_Spacing=[14.0, 14.0], m_ChildAlignment=4,
                              m_Constraint=1, m_ConstraintCount=6)], active=False),
        label("Info", "", rect(pos=(0, -110), size=(700, 40)), size=28, bold=True, active=False),
        label("Rarity", "", rect(pos=(0, -146), size=(400, 30)), size=22, bold=True, active=False),
        dict(fill_bar_widget("ShardBar", rect(pos=(0, -150), size=(300, 24))), active=False),  # shard lines only
        panel_button("BtnNext", rect((0.5, 0), pos=(110, 50), size=(220, 64)), "", "", "ClickNext",
                     colour="Sprites/UI/btn_green", children=[label("Text", "NEXT", stretch((8, 4, 8, 4)), size=24,
                                                                     bold=True)]),
        panel_button("BtnSkipAll", rect((0.5, 0), pos=(-130, 50), size=(220, 64)), "SKIP ALL", "", "ClickSkipAll"),
        panel_button("BtnOk", rect((0.5, 0), pos=(0, 50), size=(240, 64)), "OK", "", "ClickOk",
                     colour="Sprites/UI/btn_green", active=False, extra=[comp("BackButton")]),
        panel_button("BtnGoToChest", rect((1, 0), pos=(-120, 50), size=(200, 56)), "GO TO CHEST", "", "ClickGoToChest",
                     size=18, active=False)])
    fields = {"txtTitle": "SafeArea/Panel/Title", "rewardHolder": "SafeArea/Panel/Rewards",
              "btnGoToChest": "SafeArea/Panel/BtnGoToChest", "chestAnimation": "SafeArea/Panel/Chest",
              "btnOk": "SafeArea/Panel/BtnOk", "btnSkipAll": "SafeArea/Panel/BtnSkipAll",
              "btnNext": "SafeArea/Panel/BtnNext", "txtNext": "SafeArea/Panel/BtnNext/Text",
              "txtInfo": "SafeArea/Panel/Info", "txtRarity": "SafeArea/Panel/Rarity", "shardBar": "SafeArea/Panel/ShardBar"}
    return canvas_root("PopupChestOpen2", 100, [comp("PopupChestOpen2", **fields),
                                                comp("PopupOrderController", m_PopupOrder=100)],
                       [node("BG", [stretch(), image("#000000D0", raycast=True)]), safe_area([panel])])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    write(assets, "Scenes/SceneShop", shop_scene())
    write(assets, "Prefabs/UI/Shop/ShopContainer1", section("ShopContainer1", "chestHolder", 380))
    write(assets, "Prefabs/UI/Shop/ShopContainer2", section("ShopContainer2", "layoutHolder", 320))
    write(assets, "Prefabs/UI/Shop/ShopItem", shop_item())
    write(assets, "Prefabs/UI/Shop/ShopChestItem", shop_chest_item())
    write(assets, "Prefabs/UI/Shop/ShopShardItem", shop_shard_item())
    write(assets, "Prefabs/UI/Shop/ShopOfferItem", shop_offer_item())
    write(assets, "Prefabs/UI/Shop/PopupShop", shop_popup())
    write(assets, "Prefabs/UI/Shop/PopupShopToken", shop_token_popup())
    write(assets, "Prefabs/UI/Mail/PopupMailbox", mailbox_popup())
    write(assets, "Prefabs/UI/Mail/ItemMail", mail_row())
    write(assets, "Prefabs/UI/Mail/ItemMailEmpty", mail_empty_row())
    write(assets, "Prefabs/UI/Mail/PopupMailContent", mail_content_popup())
    write(assets, "Prefabs/UI/Items/ItemReward", reward_cell())
    write(assets, "Prefabs/UI/Chest/PopupChestOpen2", reveal_popup())


if __name__ == "__main__":
    main()
