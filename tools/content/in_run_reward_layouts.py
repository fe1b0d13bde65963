#!/usr/bin/env python3
"""Layouts of the in-run reward popups over a run: the black market with its offer cell, the hidden
treasure with its icon cell, and the advert boost's wheel, boost cell and banner, for the 1280x720
reference screen.
    python3 tools/content/in_run_reward_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import (GOLD, PANEL, PANEL_DARK, canvas_root, comp, icon, image, label, node,  # noqa: E402
                          panel_button, rect, stretch, write)
from shop_layouts import money_panel, price_icon, row_group  # noqa: E402

ORDER = 760
SLOT = "Prefabs/UI/Common/BasicSlotItem"
CELL = (180, 260)


def leave_button(name, r, caption, method):
    """The popup's close control: a tap, or Escape (the device back key)."""
    return panel_button(name, r, caption, "", method, colour="Sprites/UI/btn_red", size=22, extra=[comp("BackButton")])


def priced_button(name, r, caption, method, colour, price_icon_sprite):
    """A button with its caption on the left and a price (or an advert mark) on the right."""
    kids = [label("Caption", caption, rect((0, 0.5), pos=(70, 0), size=(120, 40)), size=20, bold=True),
            icon("Icon", price_icon_sprite, rect((1, 0.5), pos=(-74, 0), size=(30, 30)))]
    if price_icon_sprite == "ic_ruby":
        kids.append(label("Price", "5", rect((1, 0.5), pos=(-30, 0), size=(50, 36)), size=20, color=GOLD, bold=True))
    return node(name, [r, image(sprite=colour, sliced=True, raycast=True),
                       comp("Button", m_Interactable=True, m_OnClickTargets=[""], m_OnClickMethods=[method])], kids)


def merchant_item():
    view = rect((0.5, 1), pos=(0, -78), size=(120, 120))
    material = node("Material", [view, image(PANEL_DARK), comp("EquipmentMaterial", imgItem="@Image", txtValue="@Value")], [
        node("Image", [stretch((10, 10, 10, 10)), image(aspect=True)]),
        label("Value", "", rect((0.5, 0), pos=(0, 12), size=(110, 22)), size=16, bold=True, active=False)], active=False)
    perk = node("Perk", [rect((0.5, 1), pos=(0, -96), size=(170, 160)),
                         comp("ItemPerk", m_ImgPerk="@Icon", m_LbPerkName="@Name", imgWidth=110.0, imgHeigh=110.0)], [
        node("Icon", [rect((0.5, 1), pos=(0, -58), size=(110, 110)), image(aspect=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, 18), size=(170, 34)), size=17, bold=True)], active=False)
    buy = node("BtnBuy", [rect((0.5, 0), pos=(0, 40), size=(156, 56)), image(sprite="Sprites/UI/btn_green", sliced=True, raycast=True),
                          comp("Button", m_Interactable=True, m_OnClickTargets=[""], m_OnClickMethods=["Click"])], [
        price_icon("PriceIcon", rect((0, 0.5), pos=(30, 0), size=(32, 32))),
        label("Price", "", rect((0, 0.5), pos=(96, 0), size=(100, 40)), size=22, bold=True)])
    fields = {"slotItem": "@Slot", "prefab_SlotItem": SLOT, "equipmentMaterial": "@Material", "itemPerk": "@Perk",
              "btnBuyImage": "@BtnBuy", "btnBuy": "@BtnBuy", "priceIcon": "@BtnBuy/PriceIcon",
              "txtPrice": "@BtnBuy/Price", "txtCount": "@Count"}
    return node("MerchantItem", [rect(size=CELL), comp("LayoutElement", m_PreferredWidth=float(CELL[0]), m_PreferredHeight=float(CELL[1])),
                                 image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK),
                                 comp("MerchantItem", **fields)], [
        node("Slot", [view], active=False), material, perk,
        label("Count", "", rect((0.5, 0), pos=(0, 84), size=(150, 26)), size=18, color=GOLD, bold=True),
        buy])


def black_market_popup():
    holder = node("HolderRight", [rect((1, 0), pos=(-270, 62), size=(490, 64)), row_group(14.0, 0)], [
        priced_button("BtnRerollRuby", rect(size=(230, 60)), "REROLL", "ClickRerollRuby", "Sprites/UI/btn_blue", "ic_ruby"),
        priced_button("BtnRerollAd", rect(size=(230, 60)), "REROLL", "ClickRerollAd", "Sprites/UI/btn_green", "ic_play")])
    body = [label("Title", "BLACK MARKET", rect((0, 1), pos=(250, -44), size=(420, 52)), size=32, color=GOLD, bold=True),
            label("Hint", "Each offer sells once. Buy, reroll, or leave to play on.",
                  rect((0.5, 1), pos=(0, -104), size=(900, 30)), size=18, color="#BFC8DA"),
            money_panel("Panel/MoneyPanel"),
            node("Items", [rect(pos=(0, 6), size=(1060, CELL[1] + 10)),
                           comp("HorizontalLayoutGroup", m_Spacing=16.0, m_ChildAlignment=4, m_ChildControlWidth=False,
                                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)]),
            node("ExpPoint", [rect((0, 1), pos=(60, -40), size=(10, 10))]),
            node("StaminaPoint", [rect((0, 1), pos=(80, -40), size=(10, 10))]),
            leave_button("BtnClose", rect((0, 0), pos=(150, 62), size=(220, 60)), "LEAVE", "Hide"),
            holder]
    panel = node("Panel", [rect(size=(1160, 620)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], body)
    fields = {"itemListHolder": "@Panel/Items", "prefab_MerchantItem": "Prefabs/UI/InGame/MerchantItem",
              "moneyPanel": "@Panel/MoneyPanel", "rectGold": "@Panel/MoneyPanel/Gold/Icon",
              "rectRuby": "@Panel/MoneyPanel/Ruby/Icon", "rectEXP": "@Panel/ExpPoint", "rectStamina": "@Panel/StaminaPoint",
              "rectBtnHolderRight": "@Panel/HolderRight", "btnClaimRubyRight": "@Panel/HolderRight/BtnRerollRuby",
              "btnClaimAdRight": "@Panel/HolderRight/BtnRerollAd", "txtRuby": "@Panel/HolderRight/BtnRerollRuby/Price",
              "m_NumberPerk": 0}
    root = canvas_root("PopupBlackMarket", ORDER, [comp("PopupBlackMarket", **fields), comp("PopupOrderController", m_PopupOrder=ORDER)],
                       [node("BG", [stretch(), image("#000000B4", raycast=True)]), panel])
    root["active"] = False  # built hidden; shows when a merchant opens it
    return root


TREASURE_CELL = 150


def treasure_small():
    return node("ItemTreasureSmall", [rect(size=(TREASURE_CELL, TREASURE_CELL)),
                                      comp("ItemTreasureSmall", itemReward="@Reward", itemPerk="@Perk")], [
        node("Reward", [stretch()]),
        node("Perk", [stretch(), comp("ItemPerk", m_ImgPerk="@Icon", imgWidth=110.0, imgHeigh=110.0)],
             [node("Icon", [stretch((20, 20, 20, 20)), image(aspect=True)])], active=False)])


def hidden_treasure_popup():
    small = treasure_small()
    small["name"] = "Small"
    window = node("Window", [rect(size=(TREASURE_CELL, TREASURE_CELL)), image(PANEL_DARK), comp("Mask", m_ShowMaskGraphic=True)], [
        node("Column", [rect(size=(TREASURE_CELL, TREASURE_CELL))]),
        small,
        node("Lock", [stretch(), image("#3A2F5B")], [
            icon("Icon", "ic_lock", rect((0.5, 0.5), pos=(0, 20), size=(64, 64))),
            label("Mark", "?", rect((0.5, 0), pos=(0, 28), size=(60, 44)), size=36, color=GOLD, bold=True)])])
    treasure = node("Treasure", [rect(pos=(0, 40), size=(TREASURE_CELL, TREASURE_CELL)),
                                 comp("ItemTreasure", PrefabItemTreasureSmall="Prefabs/UI/Treasure/ItemTreasureSmall",
                                      itemTreasureSmall="@Window/Small", txtName="@Name", itemHolder="@Window/Column",
                                      lockHolder="@Window/Lock", imgWidth=float(TREASURE_CELL), imgHeigh=float(TREASURE_CELL))], [
        window,
        label("Name", "", rect((0.5, 0), pos=(0, -24), size=(320, 34)), size=22, color=GOLD, bold=True, active=False)])
    body = [label("Title", "HIDDEN TREASURE", rect((0.5, 1), pos=(0, -40), size=(440, 48)), size=30, color=GOLD, bold=True),
            leave_button("BtnClose", rect((1, 1), pos=(-40, -40), size=(56, 56)), "X", "Hide"),
            treasure,
            label("Hint", "Watch one video to open the treasure.", rect((0.5, 0), pos=(0, 130), size=(520, 30)), size=18,
                  color="#BFC8DA"),
            panel_button("BtnSpin", rect((0.5, 0), pos=(0, 62), size=(260, 64)), "", "", "ClickSpin", colour="Sprites/UI/btn_green",
                         children=[icon("Icon", "ic_play", rect((0, 0.5), pos=(40, 0), size=(36, 36))),
                                   label("Label", "OPEN", rect((0, 0.5), pos=(150, 0), size=(150, 44)), size=26, bold=True)]),
            panel_button("BtnClaim", rect((0.5, 0), pos=(0, 62), size=(260, 64)), "CLAIM", "", "ClickClaim",
                         colour="Sprites/UI/btn_blue", size=26, active=False)]
    panel = node("Panel", [rect(size=(640, 520)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], body)
    fields = {"btnSpin": "@Panel/BtnSpin", "btnClaim": "@Panel/BtnClaim", "m_BtnClose": "@Panel/BtnClose",
              "itemTreasure": "@Panel/Treasure"}
    return canvas_root("PopupHiddenTreasure", ORDER, [comp("PopupHiddenTreasure", **fields), comp("PopupOrderController", m_PopupOrder=ORDER)],
                       [node("BG", [stretch(), image("#000000B4", raycast=True)]), panel])


BOOST = 150


def ad_boost_cell():
    return node("ItemAdBoost", [rect(size=(BOOST, 150)), comp("LayoutElement", m_PreferredWidth=float(BOOST), m_PreferredHeight=150.0),
                                image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK),
                                comp("ItemAdBoost", imgBoost="@Img", txtName="@Name", imgWidth=90.0, imgHeigh=90.0)], [
        node("Img", [rect((0.5, 1), pos=(0, -58), size=(90, 90)), image(aspect=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, 22), size=(140, 30)), size=16, bold=True)])


def ad_boost_popup():
    wheel = node("Wheel", [rect(pos=(0, 100), size=(BOOST, BOOST)),
                           comp("ItemAdBoost", imgBoost="@Window/Img", txtName="@Name", m_UnknowHolder="@Window/Unknown",
                                imgWidth=float(BOOST), imgHeigh=float(BOOST))], [
        node("Window", [stretch(), image("#3A2F5B"), comp("Mask", m_ShowMaskGraphic=True)], [
            node("Img", [rect(size=(BOOST, BOOST)), image(aspect=True)]),
            node("Unknown", [stretch(), image("#3A2F5B")],
                 [label("Mark", "?", stretch(), size=72, color=GOLD, bold=True)])]),
        label("Name", "", rect((0.5, 0), pos=(0, -24), size=(360, 34)), size=22, color=GOLD, bold=True)])
    body = [label("Title", "ADVERT BOOST", rect((0.5, 1), pos=(0, -40), size=(480, 48)), size=30, color=GOLD, bold=True),
            leave_button("BtnClose", rect((1, 1), pos=(-40, -40), size=(56, 56)), "X", "ClickCancel"),
            wheel,
            node("Boosts", [rect(pos=(0, -128), size=(820, 150)),
                            comp("HorizontalLayoutGroup", m_Spacing=18.0, m_ChildAlignment=4, m_ChildControlWidth=False,
                                 m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)]),
            panel_button("BtnSpin", rect((0.5, 0), pos=(0, 52), size=(260, 64)), "", "", "ClickSpin", colour="Sprites/UI/btn_green",
                         children=[icon("Icon", "ic_play", rect((0, 0.5), pos=(40, 0), size=(36, 36))),
                                   label("Label", "SPIN", rect((0, 0.5), pos=(150, 0), size=(150, 44)), size=26, bold=True)]),
            panel_button("BtnClaim", rect((0.5, 0), pos=(0, 52), size=(260, 64)), "CLAIM", "", "ClickClaim",
                         colour="Sprites/UI/btn_blue", size=26, active=False)]
    panel = node("Panel", [rect(size=(900, 600)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], body)
    fields = {"m_PrefabAdBoost": "Prefabs/UI/AdBoost/ItemAdBoost", "itemAdBoost": "@Panel/Wheel", "btnSpin": "@Panel/BtnSpin",
              "btnClaim": "@Panel/BtnClaim", "m_BtnClose": "@Panel/BtnClose", "m_PanelListItems": "@Panel/Boosts"}
    return canvas_root("PopupAdBoost", ORDER, [comp("PopupAdBoost", **fields), comp("PopupOrderController", m_PopupOrder=ORDER)],
                       [node("BG", [stretch(), image("#000000B4", raycast=True)]), panel])


def ad_boost_banner():
    inner = node("Banner", [rect((0.5, 1), pos=(0, -70), size=(620, 110)),
                            image(sprite="Sprites/UI/panel", sliced=True, color="#101826E0")], [
        node("Icon", [rect((0, 0.5), pos=(62, 0), size=(92, 92)), image(aspect=True)]),
        label("Title", "", rect((0, 1), pos=(124, -30), size=(470, 40), pivot=(0, 0.5)), size=28, color=GOLD, align=3, bold=True),
        label("Msg", "", rect((0, 0), pos=(124, 34), size=(470, 40), pivot=(0, 0.5)), size=20, align=3)], active=False)
    return canvas_root("UIApplyAdBoost", 600, [comp("UIApplyAdBoost", lbMsg="@Banner/Msg", lbTitle="@Banner/Title",
                                                    m_ImgAdBoost="@Banner/Icon", m_Banner="@Banner")], [inner])


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Prefabs/UI/InGame/MerchantItem", merchant_item())
    write(assets, "Prefabs/UI/InGame/PopupBlackMarket", black_market_popup())
    write(assets, "Prefabs/UI/Treasure/ItemTreasureSmall", treasure_small())
    write(assets, "Prefabs/UI/Treasure/PopupHiddenTreasure", hidden_treasure_popup())
    write(assets, "Prefabs/UI/AdBoost/ItemAdBoost", ad_boost_cell())
    write(assets, "Prefabs/UI/AdBoost/PopupAdBoost", ad_boost_popup())
    write(assets, "Prefabs/UI/AdBoost/UIApplyAdBoost", ad_boost_banner())


if __name__ == "__main__":
    main()
