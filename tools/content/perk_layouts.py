#!/usr/bin/env python3
"""Layouts of the in-run perk offers (start, level up, angel, advert chest and the development list), the perk
widget with its spinning icon window, the decoy icon of the spin and the applied-perk banner, for the 1280x720
reference screen.
    python3 tools/content/perk_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import (GOLD, PANEL, PANEL_DARK, WHITE, canvas_root, comp, image, label, node,  # noqa: E402
                          panel_button, rect, stretch, write)

ICON = 120          # the icon window; the spin strip moves by one icon height per decoy
WIDGET = (200, 250)
ORDER = 760


def row_layout(spacing=48.0):
    return comp("HorizontalLayoutGroup", m_Spacing=spacing, m_ChildAlignment=4, m_ChildControlWidth=False,
                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)


def item_perk():
    window = node("Mask", [rect((0.5, 1), pos=(0, -80), size=(ICON, ICON)), image(PANEL_DARK), comp("Mask", m_ShowMaskGraphic=True)], [
        node("Icon", [rect(size=(ICON, ICON)), image(aspect=True)]),
    ])
    unknown = node("Unknown", [rect((0.5, 1), pos=(0, -80), size=(ICON, ICON)), image("#3A2F5B")],
                   [label("Mark", "?", stretch(), size=72, color=GOLD, bold=True)], active=False)
    info = node("Info", [rect((0.5, 1), pos=(0, -10), size=(210, 150), pivot=(0.5, 1)),
                         image(sprite="Sprites/UI/panel", sliced=True, color="#101826E6")],
                [label("Text", "", stretch((10, 6, 10, 6)), size=17)], active=False)
    return node("ItemPerk", [rect(size=WIDGET), image("#00000001", raycast=True),
                             comp("Button", m_Interactable=True, m_OnClickTargets=[""], m_OnClickMethods=["OnClickPerk"]),
                             comp("ItemPerk", m_ImgMask="@Mask", m_ImgPerk="@Mask/Icon", m_LbPerkName="@Name",
                                  m_LbPerkInfo="@Info/Text", m_PerkInfoHolder="@Info", m_UnknowHolder="@Unknown",
                                  imgWidth=float(ICON), imgHeigh=float(ICON))],
                [window, unknown, label("Name", "", rect((0.5, 0), pos=(0, 40), size=(WIDGET[0], 56)), size=22, bold=True), info])


def img_perk():
    return node("ImgPerk", [rect(size=(ICON, ICON)), image(aspect=True)])


def price_button(name, caption, method, colour, ruby=False, active=False):
    kids = []
    if ruby:
        kids = [label("Price", "5", rect((1, 0.5), pos=(-40, 0), size=(70, 40)), size=22, color=GOLD, bold=True)]
    return panel_button(name, rect(size=(230, 60)), caption, "", method, colour=colour, size=20, children=kids, active=active)


def offer(name, title, message=None, extra_fields=None, buttons=None, holders=True):
    fields = {"m_PanelPerks": "Panel/Perks", "layoutBtn": "Panel/Buttons", "btnPerkDetail": "Panel/BtnDetail"}
    body = [label("Title", title, rect((0.5, 1), pos=(0, -38), size=(760, 52)), size=34, color=GOLD, bold=True),
            node("Perks", [rect(pos=(0, 20), size=(900, WIDGET[1])), row_layout()]),
            panel_button("BtnDetail", rect((1, 1), pos=(-46, -40), size=(56, 56)), "i", "", "ClickShowInfos", size=28)]
    if message:
        body.append(label("Msg", message, rect((0.5, 1), pos=(0, -86), size=(760, 34)), size=22))
        fields["m_LbMsg"] = "Panel/Msg"
    button_row = list(buttons or [])
    if holders:
        # The two holders: reroll on the left, claim-all on the right (each by ruby or by advert).
        left = node("HolderLeft", [rect(size=(240, 130)), comp("VerticalLayoutGroup", m_Spacing=8.0, m_ChildAlignment=4,
                                                                  m_ChildControlWidth=False, m_ChildControlHeight=False,
                                                                  m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [
            price_button("BtnRerollRuby", "REROLL", "ClickRerollRuby", "Sprites/UI/btn_blue", ruby=True),
            price_button("BtnRerollAd", "REROLL (AD)", "ClickRerollAd", "Sprites/UI/btn_green")])
        right = node("HolderRight", [rect(size=(240, 130)), comp("VerticalLayoutGroup", m_Spacing=8.0, m_ChildAlignment=4,
                                                                    m_ChildControlWidth=False, m_ChildControlHeight=False,
                                                                    m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [
            price_button("BtnClaimAllRuby", "CLAIM ALL", "ClickClaimAllRuby", "Sprites/UI/btn_blue", ruby=True),
            price_button("BtnClaimAllAd", "CLAIM ALL (AD)", "ClickClaimAllAd", "Sprites/UI/btn_green")])
        button_row = [left] + button_row + [right]
        fields.update({"btnClaimRubyLeft": "Panel/Buttons/HolderLeft/BtnRerollRuby",
                       "btnClaimAdLeft": "Panel/Buttons/HolderLeft/BtnRerollAd",
                       "btnClaimRubyRight": "Panel/Buttons/HolderRight/BtnClaimAllRuby",
                       "btnClaimAdRight": "Panel/Buttons/HolderRight/BtnClaimAllAd",
                       "txtRuby": "Panel/Buttons/HolderRight/BtnClaimAllRuby/Price",
                       "rectBtnHolderLeft": "Panel/Buttons/HolderLeft", "rectBtnHolderRight": "Panel/Buttons/HolderRight"})
    body.append(node("Buttons", [rect((0.5, 0), pos=(0, 84), size=(900, 130)), row_layout(24.0)], button_row))
    fields.update(extra_fields or {})
    panel = node("Panel", [rect(size=(1000, 600)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], body)
    root = canvas_root(name, ORDER, [comp(name, **fields), comp("PopupOrderController", m_PopupOrder=ORDER)],
                       [node("BG", [stretch(), image("#000000B4", raycast=True)]), panel])
    root["active"] = False  # an offer is built hidden and shows when it opens
    return root


def ad_offer():
    buttons = [panel_button("BtnWatchAd", rect(size=(230, 60)), "WATCH AD", "", "ClickWatchAd", colour="Sprites/UI/btn_green"),
               panel_button("BtnClaim", rect(size=(230, 60)), "CLAIM", "", "DoCollectPerk", colour="Sprites/UI/btn_blue",
                            active=False),
               panel_button("BtnClose", rect(size=(230, 60)), "NO THANKS", "", "Hide", colour="Sprites/UI/btn_red")]
    root = offer("PopupPerkAd", "MYSTERY PERK", buttons=buttons, holders=False, extra_fields={
        "m_BtnWatchAd": "Panel/Buttons/BtnWatchAd", "m_BtnClaim": "Panel/Buttons/BtnClaim",
        "m_BtnClose": "Panel/Buttons/BtnClose", "m_BtnPerkDetail": "Panel/BtnDetail", "m_NumberPerk": 1})
    return root


def test_offer():
    root = offer("PopupTestPerk", "EVERY PERK", holders=False,
                 buttons=[panel_button("BtnClose", rect(size=(230, 60)), "CLOSE", "", "Hide", colour="Sprites/UI/btn_red")])
    panel = root["children"][1]
    perks = next(c for c in panel["children"] if c["name"] == "Perks")
    perks["components"] = [rect(pos=(0, 20), size=(960, 380)),
                           comp("GridLayoutGroup", m_CellSize=[150.0, 190.0], m_Spacing=[8.0, 8.0], m_ChildAlignment=1)]
    return root


def banner():
    inner = node("Banner", [rect((0.5, 1), pos=(0, -70), size=(620, 110)),
                            image(sprite="Sprites/UI/panel", sliced=True, color="#101826E0"),
                            comp("UIApplyPerkInGame", lbMsg="@Msg", lbTitle="@Title", m_ImgPerk="@Icon")], [
        node("Icon", [rect((0, 0.5), pos=(62, 0), size=(92, 92)), image(aspect=True)]),
        label("Title", "", rect((0, 1), pos=(124, -30), size=(470, 40), pivot=(0, 0.5)), size=28, color=GOLD, align=3, bold=True),
        label("Msg", "", rect((0, 0), pos=(124, 34), size=(470, 40), pivot=(0, 0.5)), size=20, color=WHITE, align=3),
    ], active=False)
    return canvas_root("UIApplyPerkInGame", 600, [], [inner])


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Prefabs/UI/Perk/ItemPerk", item_perk())
    write(assets, "Prefabs/UI/Perk/ImgPerk", img_perk())
    three = {"m_NumberPerk": 3}
    write(assets, "Prefabs/UI/InGame/PopupPerkStart", offer("PopupPerkStart", "CHOOSE A STARTING PERK", extra_fields=three))
    write(assets, "Prefabs/UI/InGame/PopupPerkLevelUp",
          offer("PopupPerkLevelUp", "LEVEL UP!", message="You reached level 2 in this run!", extra_fields=three))
    write(assets, "Prefabs/UI/InGame/PopupPerkAngel", offer("PopupPerkAngel", "AN ANGEL'S GIFT", extra_fields=three))
    write(assets, "Prefabs/UI/InGame/PopupPerkAd", ad_offer())
    write(assets, "Prefabs/UI/InGame/PopupTestPerk", test_offer())
    write(assets, "Prefabs/UI/InGame/UIApplyPerkInGame", banner())


if __name__ == "__main__":
    main()
