#!/usr/bin/env python3
"""Layouts of the home offers: the strip's cell and the offer popup (the shop's offer cell with its store
price), for the 1280x720 reference screen.
    python3 tools/content/offer_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_layouts import GOLD, PANEL, PANEL_DARK, canvas_root, comp, image, label, node, panel_button, rect, stretch, write  # noqa: E402
from shop_layouts import shop_offer_item  # noqa: E402

ORDER = 760


def offer_item():
    return node("OfferItem", [rect(size=(140, 116)), comp("LayoutElement", m_PreferredWidth=140.0, m_PreferredHeight=116.0),
                              image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True),
                              comp("Button", m_Interactable=True, m_OnClickTargets=[""], m_OnClickMethods=["OnClick"]),
                              comp("OfferItem", txtName="@Name", offerImg="@Img")], [
        node("Img", [rect((0.5, 1), pos=(0, -44), size=(72, 72)), image(aspect=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, 18), size=(132, 28)), size=16, bold=True)])


def offer_popup():
    cell = shop_offer_item()
    cell["name"] = "Offer"
    cell["components"][0] = rect(pos=(0, -10), size=(520, 270))
    fields = cell["components"][2]["fields"]
    cell["components"][2]["fields"] = {k: "@" + v for k, v in fields.items()}
    body = [label("Title", "SPECIAL OFFER", rect((0.5, 1), pos=(0, -40), size=(440, 48)), size=30, color=GOLD, bold=True),
            panel_button("BtnClose", rect((1, 1), pos=(-40, -40), size=(56, 56)), "X", "", "Hide", colour="Sprites/UI/btn_red",
                         size=24, extra=[comp("BackButton")]),
            cell]
    panel = node("Panel", [rect(size=(620, 420)), image(sprite="Sprites/UI/panel", sliced=True, color=PANEL, raycast=True)], body)
    fields = {"txtPrice": "@Panel/Offer/BtnBuy/Price", "shopOfferItem": "@Panel/Offer"}
    return canvas_root("PopupOffer", ORDER, [comp("PopupOffer", **fields), comp("PopupOrderController", m_PopupOrder=ORDER)],
                       [node("BG", [stretch(), image("#000000B4", raycast=True)]), panel])


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Prefabs/UI/Home/OfferItem", offer_item())
    write(assets, "Prefabs/UI/Home/PopupOffer", offer_popup())


if __name__ == "__main__":
    main()
