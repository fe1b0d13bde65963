#!/usr/bin/env python3
"""Layouts of the progression screens: the equipment scene (hero cards, the worn slots, the inventory and
the hero upgrade panel), the talent scene, the inventory scene and their popups and cells, for a 1280x720
reference screen scaled by the canvas scaler (1920x1080 is the same layout at 1.5 times) inside the
safe area. The header (96 high) sits above every scene.
    python3 tools/content/progression_layouts.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from home_layouts import (DARK, GOLD, PANEL, PANEL_DARK, button, canvas_root, comp, fill_bar, icon, image,  # noqa: E402
                          label, node, notice_badge, panel_button, popup_shell, rect, safe_area, stretch, text, write)

SLOT = "Prefabs/UI/Common/BasicSlotItem"
GREY = "#BFC8DA"
GREEN = "#8FE08F"


def panel(name, r, children, colour=PANEL, extra=None, active=True):
    return node(name, [r, image(sprite="Sprites/UI/panel", sliced=True, color=colour, raycast=True)] + (extra or []),
                children, active=active)


def scroll(name, r, content_components, horizontal=False):
    return node(name, [r, comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport",
                                m_Horizontal=horizontal, m_Vertical=not horizontal)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1))] + content_components)])])


def row_layout(spacing=8.0, align=3):
    return comp("HorizontalLayoutGroup", m_Spacing=spacing, m_ChildAlignment=align, m_ChildControlWidth=False,
                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)


def item_grid(columns, spacing):
    return [comp("GridLayoutGroup", m_CellSize=[104, 104], m_Spacing=[spacing, spacing], m_PaddingTop=6,
                 m_PaddingLeft=6, m_Constraint=1, m_ConstraintCount=columns),
            comp("ContentSizeFitter", m_VerticalFit=2)]


# --- cells ----------------------------------------------------------------------------------------------

def hero_card():
    return node("ItemHero", [rect(size=(124, 112)), comp("LayoutElement", m_PreferredWidth=124.0, m_PreferredHeight=112.0),
                             image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True),
                             button("", "OnClickHeroAva"),
                             comp("ItemHero", m_HeroAvaHolder="@Ava", m_ImgLock="@Lock", m_ImgSelected="@Selected",
                                  levelHolder="@Level", txtLevel="@Level/Value", shardFillBar="@Shards",
                                  avatarHeroImg="@Ava", heroClassImg="@Element", avaBg="@AvaBg", btnSelect="@",
                                  txtName="@Name")], [
        node("Selected", [stretch((-4, -4, -4, -4)), image("#FFD24A")], active=False),
        node("Inner", [stretch((3, 3, 3, 3)), image(PANEL_DARK)]),
        node("AvaBg", [rect((0.5, 1), pos=(0, -40), size=(68, 68)), image("#FFFFFF")]),
        node("Ava", [rect((0.5, 1), pos=(0, -40), size=(64, 64)), image(aspect=True)]),
        node("Element", [rect((1, 1), pos=(-16, -16), size=(26, 26)), image(aspect=True)]),
        label("Name", "", rect((0.5, 0), pos=(0, 32), size=(118, 20)), size=16, bold=True),
        node("Level", [rect((0, 1), pos=(22, -14), size=(40, 22)), image("#E0A526")],
             [label("Value", "1", stretch(), size=15, color=DARK, bold=True)]),
        fill_bar("Shards", rect((0.5, 0), pos=(0, 11), size=(112, 18)), text_size=14),
        node("Lock", [rect((0.5, 1), pos=(0, -40), size=(64, 64)), image("#000000A0")],
             [icon("Icon", "ic_lock", stretch((14, 14, 14, 14)))]),
        notice_badge(),
    ])


def material_cell():
    return node("EquipmentMaterial", [rect(size=(72, 72)), comp("LayoutElement", m_PreferredWidth=72.0, m_PreferredHeight=72.0),
                                      image(PANEL_DARK, raycast=True), button("", "Click"),
                                      comp("EquipmentMaterial", imgItem="@Image", txtValue="@Value")], [
        node("Image", [stretch((8, 22, 8, 4)), image(aspect=True)]),
        label("Value", "", rect((0.5, 0), pos=(0, 11), size=(68, 22)), size=16, bold=True, active=False),
    ])


def element_cell():
    return node("HeroElement", [rect(size=(72, 72)), comp("LayoutElement", m_PreferredWidth=72.0, m_PreferredHeight=72.0),
                                image(PANEL_DARK), comp("HeroElement", imgElement="@Image", txtCount="@Value")], [
        node("Image", [stretch((8, 22, 8, 4)), image(aspect=True)]),
        label("Value", "", rect((0.5, 0), pos=(0, 11), size=(68, 22)), size=16, bold=True),
    ])


def shard_cell():
    return node("IconShard", [rect(size=(72, 72)), comp("LayoutElement", m_PreferredWidth=72.0, m_PreferredHeight=72.0),
                              image(PANEL_DARK), comp("IconShard", imgHero="@Image", txtCount="@Value")], [
        node("Image", [stretch((8, 22, 8, 4)), image(aspect=True)]),
        label("Value", "", rect((0.5, 0), pos=(0, 11), size=(68, 22)), size=16, color=GOLD, bold=True),
    ])


def stat_row():
    return node("ItemStat", [rect(size=(420, 30)), comp("LayoutElement", m_PreferredWidth=420.0, m_PreferredHeight=30.0),
                             text("", 20, align=3, fit=True), comp("ItemStat", txtStat="@")])


def talent_cell(with_button=True):
    components = [rect(size=(196, 124)), comp("LayoutElement", m_PreferredWidth=196.0, m_PreferredHeight=124.0),
                  image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=with_button)]
    if with_button:
        components.append(button("", "OnClick"))
    components.append(comp("ItemUpgrade", layoutLock="@Lock", layoutOpen="@Open", txtUpgradeName="@Open/Name",
                           txtLevel="@Open/Level", imgUpgradeIcon="@Open/Icon", img_animate="@Flash",
                           popupInfo="@Info", txtInfo="@Info/Text"))
    return node("ItemUpgrade", components, [
        node("Open", [stretch()], [
            node("Icon", [rect((0, 0.5), pos=(46, 8), size=(64, 64)), image(aspect=True)]),
            label("Name", "", rect((0, 1), pos=(86, -36), size=(104, 48), pivot=(0, 0.5)), size=18, align=3, bold=True),
            label("Level", "", rect((0, 0), pos=(86, 26), size=(100, 28), pivot=(0, 0.5)), size=20, color=GOLD, align=3, bold=True),
        ]),
        node("Lock", [stretch()], [
            icon("Icon", "ic_lock", rect(pos=(0, 16), size=(48, 48))),
            label("Text", "LOCKED", rect((0.5, 0), pos=(0, 22), size=(180, 26)), size=16, color=GREY, bold=True),
        ], active=False),
        node("Flash", [stretch(), image("#FFFFFFCC")], active=False),
        node("Info", [rect((0.5, 1), pos=(0, 40), size=(240, 64)), image(sprite="Sprites/UI/panel", sliced=True, color="#101828F0")],
             [label("Text", "", stretch((8, 4, 8, 4)), size=16)], active=False),
    ])


# --- the equipment scene --------------------------------------------------------------------------------

def hero_stage():
    details = node("HeroDetails", [rect((0.5, 1), pos=(0, -52), size=(580, 84)),
                                   comp("PanelHeroDetails", txtLevel="@Level", imgElement="@Element", txtHeroName="@Name",
                                        txtHp="@Hp/Value", txtDmg="@Dmg/Value")], [
        node("Element", [rect((0, 0.5), pos=(30, 14), size=(40, 40)), image(aspect=True)]),
        label("Name", "", rect((0, 1), pos=(60, -20), size=(300, 40), pivot=(0, 0.5)), size=30, color=GOLD, align=3, bold=True),
        label("Level", "", rect((0, 0), pos=(60, 16), size=(260, 28), pivot=(0, 0.5)), size=20, align=3, rich=True),
        node("Dmg", [rect((1, 1), pos=(-110, -20), size=(210, 32))],
             [label("Caption", "DMG", rect((0, 0.5), pos=(30, 0), size=(60, 30)), size=18, color=GREY, bold=True),
              label("Value", "0", rect((1, 0.5), pos=(-70, 0), size=(130, 30)), size=22, align=5, bold=True)]),
        node("Hp", [rect((1, 0), pos=(-110, 16), size=(210, 32))],
             [label("Caption", "HP", rect((0, 0.5), pos=(30, 0), size=(60, 30)), size=18, color=GREY, bold=True),
              label("Value", "0", rect((1, 0.5), pos=(-70, 0), size=(130, 30)), size=22, align=5, bold=True)]),
    ])
    slots = {"slotWeapon": "@SlotWeapon", "slotArmor": "@SlotArmor", "slotGear1": "@SlotGear1", "slotGear2": "@SlotGear2"}
    return panel("Stage", rect(pos=(-316, -115), size=(616, 474)), [
        details,
        hero_view("HeroView", rect(pos=(0, -10), size=(200, 200)), 1.1),
        label("Locked", "LOCKED", rect(pos=(0, -128), size=(200, 30)), size=20, color="#FF8080", bold=True, active=False),
        node("SlotWeapon", [rect(pos=(-220, 50), size=(110, 110))]),
        node("SlotArmor", [rect(pos=(-220, -80), size=(110, 110))]),
        node("SlotGear1", [rect(pos=(220, 50), size=(110, 110))]),
        node("SlotGear2", [rect(pos=(220, -80), size=(110, 110))]),
        panel_button("BtnLevelUp", rect((0.5, 0), pos=(-110, 44), size=(200, 60)), "LEVEL UP", "", "ClickUpgrade",
                     colour="Sprites/UI/btn_green", children=[notice_badge()]),
        panel_button("BtnOutfit", rect((0.5, 0), pos=(110, 44), size=(200, 60)), "SKINS", "", "ClickSkins", active=False),
        panel_button("BtnLevelUpInfo", rect((0.5, 0), pos=(-270, 44), size=(52, 52)), "?", "", "ClickLevelUpInfo", size=26),
    ], extra=[comp("PlayerEquipmentUI", prefab_SlotItem=SLOT, **slots)])


def hero_view(name, r, scale, active=True):
    """A hero standing in a frame: its skeleton with the feet on the frame's bottom, or its portrait."""
    return node(name, [r, comp("HeroSkeletonView", skelGraphic="@Skeleton", portrait="@Portrait")], [
        node("Portrait", [stretch(), image(aspect=True)], active=False),
        node("Skeleton", [rect((0.5, 0), pos=(0, 6), size=(10, 10), pivot=(0.5, 0)),
                          comp("SkeletonGraphic", unscaledTime=True, pixelsPerUnit=100 * scale, loop=True)])], active=active)


def inventory_panel(name, r, title, columns, list_size, show_worn=False):
    fields = dict(verticalParentList="@Items/Viewport/Content", listMaterial="@Materials/List",
                  listEquipmentItemHolder="@Items/Viewport/Content", listMaterialHolder="@Materials/List",
                  listElementHolder="@Materials/List", prefab_SlotItem=SLOT,
                  prefab_Material="Prefabs/UI/Equipment/EquipmentMaterial",
                  prefab_HeroElement="Prefabs/UI/Equipment/HeroElement",
                  prefab_IconShard="Prefabs/UI/Equipment/IconShard", txtSort="@BtnSort/Label")
    if show_worn:
        fields["showWorn"] = True
    else:
        fields["btnFuse"] = "@BtnFuse"
    width = list_size[0]
    fuse = [] if show_worn else [
        panel_button("BtnFuse", rect((1, 1), pos=(-272, -30), size=(150, 44)), "FUSE", "", "ClickFuse", size=18,
                     colour="Sprites/UI/btn_green", children=[notice_badge()])]
    return panel(name, r, [
        label("Title", title, rect((0, 1), pos=(24, -30), size=(240, 40), pivot=(0, 0.5)), size=26, color=GOLD, align=3, bold=True),
        panel_button("BtnSort", rect((1, 1), pos=(-100, -30), size=(170, 44)), "By Slot", "SafeArea/Inventory", "ClickSort", size=18),
    ] + fuse + [
        node("Items", [rect((0.5, 1), pos=(0, -62), size=list_size, pivot=(0.5, 1)),
                       comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport", m_Horizontal=False,
                            m_Vertical=True)], [
            node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
                node("Content", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1))] + item_grid(columns, 8))])]),
        label("MaterialsTitle", "MATERIALS", rect((0, 0), pos=(24, 104), size=(240, 26), pivot=(0, 0.5)), size=18, color=GREY,
              align=3, bold=True),
        node("Materials", [rect((0.5, 0), pos=(0, 50), size=(width, 76))], [node("List", [stretch(), row_layout()])]),
    ], extra=[comp("PanelListEquipments", **fields)])


def fuse_entry():
    return node("ItemFuseWrapper", [rect(size=(104, 104)), comp("LayoutElement", m_PreferredWidth=104.0, m_PreferredHeight=104.0),
                                    image("#00000001", raycast=True), button("", "OnClick"),
                                    comp("ItemFuseWrapper", slotItem="@Slot", statusFilter="@Filter", img_filter="@Filter",
                                         img_check="@Filter/Check", img_lock="@Lock", prefab_SlotItem=SLOT)], [
        node("Slot", [stretch()]),
        node("Filter", [stretch(), image("#000000B0")], [
            node("Check", [rect(size=(48, 48)), image(sprite="Images/UI/ic_check", aspect=True)], active=False)],
             active=False),
        icon("Lock", "ic_lock", rect(size=(40, 40)), active=False),
    ])


def fuse_panel():
    slots = [node("Slot%d" % i, [rect((0.5, 1), pos=(-200 + 112 * i, -110), size=(100, 100))]) for i in range(3)]
    fields = {"itemList": "@Items/Viewport/Content", "listFuseSlot": ["@Slot0", "@Slot1", "@Slot2"],
              "btnFuse": "@BtnFuse", "prefab_ItemFuseWrapper": "Prefabs/UI/Equipment/ItemFuseWrapper",
              "prefab_SlotItem": SLOT, "txtGuide": "@Guide"}
    return panel("Fuse", rect(pos=(316, -115), size=(616, 474)), [
        label("Title", "FUSE", rect((0, 1), pos=(24, -30), size=(240, 40), pivot=(0, 0.5)), size=26, color=GOLD, align=3, bold=True),
        label("Hint", "3 identical items make 1 of the next rarity", rect((1, 1), pos=(-20, -30), size=(330, 30), pivot=(1, 0.5)),
              size=15, color=GREY, align=5),
    ] + slots + [
        panel_button("BtnFuse", rect((1, 1), pos=(-98, -110), size=(160, 64)), "FUSE", "SafeArea/Fuse", "ClickFuse",
                     colour="Sprites/UI/btn_green", size=24, active=False),
        label("Guide", "", rect((0.5, 1), pos=(0, -182), size=(560, 28)), size=18, color=GOLD, bold=True),
        node("Items", [rect((0.5, 1), pos=(0, -202), size=(580, 262), pivot=(0.5, 1)),
                       comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport", m_Horizontal=False,
                            m_Vertical=True)], [
            node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
                node("Content", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1))] + item_grid(5, 8))])]),
    ], extra=[comp("PanelFuse", **fields)], active=False)


def fusion_result_popup():
    cells = [node("Item%d" % (i + 1), [rect(pos=(-150 + 150 * i, 120), size=(96, 96))]) for i in range(3)]
    body = cells + [
        label("Arrow", "FUSED INTO", rect(pos=(0, 52), size=(300, 28)), size=18, color=GREY, bold=True),
        node("Flash", [rect(pos=(0, -40), size=(150, 150)), image("#FFFFFF80")]),
        node("Result", [rect(pos=(0, -40), size=(124, 124))]),
        label("Color", "", rect(pos=(0, -122), size=(300, 26)), size=16, color=GREY, bold=True),
        node("Level", [rect(pos=(0, -160), size=(480, 36))], [
            label("Desc", "MAX LEVEL", rect((0, 0.5), pos=(100, 0), size=(180, 34)), size=20, color=GREY, align=3, bold=True),
            label("Value", "", rect((0.5, 0.5), pos=(60, 0), size=(110, 34)), size=24, bold=True),
            label("Change", "", rect((1, 0.5), pos=(-60, 0), size=(110, 34)), size=22, color=GREEN, bold=True)]),
        node("Stat", [rect(pos=(0, -198), size=(480, 36))], [
            label("Desc", "", rect((0, 0.5), pos=(100, 0), size=(180, 34)), size=20, color=GREY, align=3, bold=True),
            label("Value", "", rect((0.5, 0.5), pos=(60, 0), size=(110, 34)), size=24, bold=True),
            label("Change", "", rect((1, 0.5), pos=(-60, 0), size=(110, 34)), size=22, color=GREEN, bold=True)]),
        label("TapToContinue", "Tap to continue", rect((0.5, 0), pos=(0, 30), size=(300, 30)), size=18, color=GREY, active=False),
    ]
    fields = {"m_LbTapToContinue": "Panel/TapToContinue", "m_ItemResult": "Panel/Result", "m_Item1": "Panel/Item1",
              "m_Item2": "Panel/Item2", "m_Item3": "Panel/Item3", "m_LbDescLevel": "Panel/Level/Desc",
              "m_LbStatLevel": "Panel/Level/Value", "m_LbStatLevelChange": "Panel/Level/Change",
              "m_LbDesc": "Panel/Stat/Desc", "m_LbStat": "Panel/Stat/Value", "m_LbStatChange": "Panel/Stat/Change",
              "m_LbColor": "Panel/Color", "m_AnimFuse": "Panel/Flash", "prefab_SlotItem": SLOT}
    return tap_popup("PopupFusionResult", fields, (560, 600), "FUSION", body)


def skin_cell():
    return node("ItemHeroSkin", [rect(size=(96, 96)), comp("LayoutElement", m_PreferredWidth=96.0, m_PreferredHeight=96.0),
                                 image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True),
                                 button("", "ClickSkin"),
                                 comp("ItemHeroSkin", imgQuality="@Quality", imgIcon="@Icon", txtCount="@Count",
                                      imgSelected="@Selected")], [
        node("Selected", [stretch((-4, -4, -4, -4)), image("#FFD24A")], active=False),
        node("Quality", [stretch((3, 3, 3, 3)), image("#FFFFFF")]),
        node("Inner", [stretch((7, 7, 7, 7)), image(PANEL_DARK)]),
        node("Icon", [stretch((10, 20, 10, 8)), image(aspect=True)]),
        label("Count", "", rect((0.5, 0), pos=(0, 12), size=(90, 20)), size=15, bold=True, active=False),
    ])


def skin_info(name, r, caption):
    # The buy button calls the panel itself, which stands at Panel/<name> in the popup.
    return node(name, [r, image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK),
                       comp("HeroSkinInfo", heroSkin="@Cell/ItemHeroSkin", txtName="@Name", txtRarity="@Rarity",
                            txtHeroName="@Item", btnBuy="@BtnBuy", txtPrice="@BtnBuy/Price")], [
        label("Caption", caption, rect((0, 1), pos=(16, -18), size=(200, 24), pivot=(0, 0.5)), size=15, color=GREY, align=3, bold=True),
        node("Cell", [rect((0, 0.5), pos=(66, -14), size=(96, 96))], [skin_cell()]),
        label("Item", "", rect((0, 1), pos=(126, -48), size=(230, 28), pivot=(0, 0.5)), size=20, align=3, bold=True),
        label("Name", "", rect((0, 1), pos=(126, -80), size=(230, 28), pivot=(0, 0.5)), size=20, color=GOLD, align=3, bold=True),
        label("Rarity", "", rect((0, 1), pos=(126, -110), size=(230, 26), pivot=(0, 0.5)), size=18, align=3, bold=True),
        panel_button("BtnBuy", rect((1, 0.5), pos=(-80, -6), size=(140, 60)), "", "Panel/" + name, "ClickBuy", colour="Sprites/UI/btn_green",
                     children=[label("Caption", "BUY", rect((0.5, 1), pos=(0, -16), size=(120, 24)), size=18, bold=True),
                               label("Price", "", rect((0.5, 0), pos=(0, 16), size=(120, 24)), size=18, bold=True)],
                     active=False),
    ])


def skin_popup():
    def arrow(name, x, y, caption, method):
        return panel_button(name, rect(pos=(x, y), size=(52, 52)), caption, "", method, size=26)

    def row(name, y):
        return node(name, [rect((0.5, 0.5), pos=(180, y), size=(600, 100)), row_layout(8.0, 3)])

    body = [
        node("Stand", [rect(pos=(-380, 60), size=(240, 260)), image(PANEL_DARK)], [
            hero_view("Hero", rect(pos=(0, 12), size=(190, 190)), 0.9),
            label("HeroName", "", rect((0.5, 0), pos=(0, 24), size=(200, 30)), size=22, color=GOLD, bold=True)]),
        arrow("PrevHero", -530, 60, "<", "ClickPrevHero"),
        arrow("NextHero", -230, 60, ">", "ClickNextHero"),
        node("Gun", [rect(pos=(-380, -170), size=(240, 150)), image(PANEL_DARK)], [
            node("Weapon", [rect(pos=(0, 14), size=(170, 90)), image(aspect=True)]),
            label("WeaponName", "", rect((0.5, 0), pos=(0, 20), size=(220, 26)), size=18, bold=True)]),
        node("NextWeapon", [rect(pos=(-380, -170), size=(360, 60))], [
            arrow("PrevWeapon", -150, 0, "<", "ClickPrevWeapon"),
            arrow("NextWeapon", 150, 0, ">", "ClickNextWeapon")]),
        label("NoWeapon", "No gun of your own yet", rect(pos=(180, -190), size=(400, 30)), size=18, color=GREY, active=False),
        label("HeroSkinsTitle", "HERO SKINS", rect((0.5, 0.5), pos=(-80, 236), size=(220, 28)), size=18, color=GREY, bold=True),
        row("HeroSkins", 168),
        skin_info("HeroInfo", rect(pos=(180, 44), size=(600, 140)), "SELECTED HERO SKIN"),
        label("WeaponSkinsTitle", "GUN SKINS", rect((0.5, 0.5), pos=(-80, -52), size=(220, 28)), size=18, color=GREY, bold=True),
        row("WeaponSkins", -120),
        skin_info("WeaponInfo", rect(pos=(180, -244), size=(600, 140)), "SELECTED GUN SKIN"),
        node("SkinButtons", [rect((0, 1), pos=(130, -90), size=(200, 40)), image(PANEL_DARK)], [
            label("Caption", "BUTTONS", rect((0, 0.5), pos=(50, 0), size=(90, 30)), size=15, color=GREY, bold=True),
            label("Value", "0", rect((1, 0.5), pos=(-50, 0), size=(90, 30)), size=20, color=GOLD, bold=True)]),
    ]
    fields = {"heroStand": "Panel/Stand/Hero", "weaponStand": "Panel/Gun/Weapon", "heroSkinHolder": "Panel/HeroSkins",
              "weaponSkinHolder": "Panel/WeaponSkins", "noWeaponHolder": "Panel/NoWeapon",
              "nextWeaponHolder": "Panel/NextWeapon", "prefab_ItemHeroSkin": "Prefabs/UI/Equipment/ItemHeroSkin",
              "heroSkinInfo": "Panel/HeroInfo", "weaponSkinInfo": "Panel/WeaponInfo",
              "txtCurrentHero": "Panel/Stand/HeroName", "txtCurrentWeapon": "Panel/Gun/WeaponName",
              "txtSkinButton": "Panel/SkinButtons/Value"}
    return popup_shell("PopupSkin", "PopupSkin", fields, (1240, 620), "SKINS", body, order=700, close="RemovePopup")


def star_row(name, r, size=34):
    return node(name, [r, row_layout(4.0, 4)],
                [node("Star%d" % i, [rect(size=(size, size)), comp("LayoutElement", m_PreferredWidth=float(size),
                                                                   m_PreferredHeight=float(size)),
                                     image(sprite="Images/UI/star_inactive", aspect=True)],
                      [node("On", [stretch(), image(sprite="Images/UI/star_active", aspect=True)], active=False)])
                 for i in range(5)])


def hero_result_popup():
    def stat(name, y, caption):
        return node(name, [rect(pos=(0, y), size=(440, 40))], [
            label("Caption", caption, rect((0, 0.5), pos=(70, 0), size=(130, 34)), size=20, color=GREY, align=3, bold=True),
            label("Value", "", rect((0.5, 0.5), pos=(40, 0), size=(130, 36)), size=26, bold=True),
            label("Change", "", rect((1, 0.5), pos=(-60, 0), size=(110, 34)), size=24, color=GREEN, bold=True)])
    card = hero_card()
    card["components"] = [c for c in card["components"] if c["type"] != "Button"]
    # The burst plays behind the card, which pops in over it.
    burst = node("Anim", [rect(pos=(0, 90), size=(10, 10)),
                          comp("SkeletonGraphic", skeletonData="Anim/UI/HeroLevelUp", unscaledTime=True, pixelsPerUnit=100,
                               loop=False)])
    body = [
        burst,
        node("Card", [rect(pos=(0, 90), size=(124, 112)), comp("AnimShowUI", m_AnimType=0, m_DelayAnim=0.1, m_TimeAnim=0.35)],
             [card]),
        label("Name", "", rect(pos=(0, 6), size=(400, 40)), size=28, color=GOLD, bold=True),
        stat("Attack", -44, "ATTACK"), stat("Hp", -90, "HP"),
        label("TapToContinue", "Tap to continue", rect((0.5, 0), pos=(0, 34), size=(300, 30)), size=18, color=GREY, active=False),
    ]
    fields = {"m_LbTapToContinue": "Panel/TapToContinue", "m_ItemHero": "Panel/Card/ItemHero", "m_LbHeroName": "Panel/Name",
              "m_Anim": "Panel/Anim",
              "m_LbAttack": "Panel/Attack/Value", "m_LbAttackChange": "Panel/Attack/Change", "m_LbHP": "Panel/Hp/Value",
              "m_LbHPChange": "Panel/Hp/Change"}
    return tap_popup("PopupUpgradeHeroResult", fields, (520, 440), "LEVEL UP", body)


def unlock_hero_popup():
    places = [hero_view("Hero%d" % i, rect(size=(140, 140)), 0.8, active=False) for i in range(3)]
    # The glow plays behind the stand; the names and stars come in on its "power" beat.
    glow = node("Glow", [rect(pos=(0, 30), size=(10, 10)),
                         comp("SkeletonGraphic", skeletonData="Anim/UI/PowerUp", unscaledTime=True, pixelsPerUnit=100,
                              loop=False),
                         comp("SimpleAnim", skelGraphic="@", animName="appear_unlock_hero", eventName="power")])
    body = [
        label("Label", "", rect((0.5, 1), pos=(0, -96), size=(500, 40)), size=26, bold=True),
        glow,
        node("Stand", [rect(pos=(0, 30), size=(480, 150)), image(PANEL_DARK + "C0")], places),
        node("Preview", [rect(pos=(0, -94), size=(560, 84))], [
            label("Names", "", rect(pos=(0, 22), size=(560, 40)), size=28, color=GOLD, bold=True),
            star_row("Stars", rect(pos=(0, -22), size=(200, 36)))]),
        panel_button("BtnOk", rect((0.5, 0), pos=(0, 50), size=(220, 64)), "", "", "ClickOk", colour="Sprites/UI/btn_green",
                     children=[label("Label", "", stretch((8, 4, 8, 4)), size=24, bold=True)]),
    ]
    fields = {"txtHeroName": "Panel/Preview/Names", "txtLabel": "Panel/Label", "lbButton": "Panel/BtnOk/Label",
              "star": "Panel/Preview/Stars", "heroStand": "Panel/Stand", "anim": "Panel/Glow",
              "previewHero": "Panel/Preview"}
    return popup_shell("PopupUnlockHero2", "PopupUnlockHero2", fields, (620, 500), "CONGRATULATIONS", body, order=760)


def power_up_popup():
    """The power flash: passes through every tap, and goes back to its pool by itself."""
    values = node("Values", [rect(pos=(40, 0), size=(360, 64))], [
        label("Caption", "POWER", rect((0, 0.5), pos=(62, 0), size=(110, 40)), size=22, color=GREY, bold=True),
        label("Power", "", rect((0.5, 0.5), pos=(16, 0), size=(130, 48)), size=34, color=GOLD, bold=True),
        label("Diff", "", rect((1, 0.5), pos=(-46, 0), size=(88, 40)), size=26, color=GREEN, bold=True)])
    skeleton = dict(unscaledTime=True, pixelsPerUnit=100, loop=False)
    return canvas_root("PopupPowerUp", 790, [comp("PopupPowerUp", txtPower="@Safe/Flash/Values/Power",
                                                  txtDiff="@Safe/Flash/Values/Diff", simpleAnim="@Safe/Flash/Anim",
                                                  valueHolder="@Safe/Flash/Values", logoAnim="@Safe/Flash/Logo")], [
        node("Safe", [stretch(), comp("SafeArea")], [
            # Low on the screen, clear of the popups it flashes over.
            node("Flash", [rect((0.5, 0), pos=(0, 60), size=(460, 90))], [
                node("Plate", [stretch(), image("#0B1020C8")]),
                node("Logo", [rect(size=(10, 10)), comp("SkeletonGraphic", skeletonData="Anim/UI/PowerUp", **skeleton),
                              comp("LogoAnim", skelGraphic="@")], active=False),
                node("Anim", [rect(size=(10, 10)), comp("SkeletonGraphic", skeletonData="Anim/UI/PowerUp", **skeleton),
                              comp("SimpleAnim", skelGraphic="@")]),
                values])])])


def level_info_popup():
    body = [
        label("Desc", "", rect(pos=(0, 10), size=(560, 200)), size=20, align=4),
        panel_button("BtnOk", rect((0.5, 0), pos=(0, 50), size=(200, 60)), "OK", "", "Hide", colour="Sprites/UI/btn_green"),
    ]
    fields = {"txtTitle": "Panel/Title", "txtDesc": "Panel/Desc"}
    return popup_shell("PopupLevelInfo", "PopupLevelInfo", fields, (640, 420), "", body, order=770, close="Hide")


def shard_row(y):
    return node("Shards", [rect((0, 0), pos=(150, y), size=(260, 30))], [
        label("Caption", "SHARDS", rect((0, 0.5), pos=(40, 0), size=(80, 28)), size=16, color=GREY, bold=True),
        label("Value", "", rect((1, 0.5), pos=(-80, 0), size=(160, 28)), size=20, align=5, bold=True, rich=True)])


def promo_row():
    return node("ItemPromoInfo", [rect(size=(540, 34)), comp("LayoutElement", m_PreferredWidth=540.0, m_PreferredHeight=34.0),
                                  image(PANEL_DARK),
                                  comp("ItemPromoInfo", txtName="@Name", txtLevel="@Level", imgLock="@Lock", allHero="@All")], [
        label("Level", "", rect((0, 0.5), pos=(60, 0), size=(100, 30)), size=16, color=GOLD, align=3, bold=True),
        label("Name", "", rect((0, 0.5), pos=(240, 0), size=(240, 30)), size=16, align=3),
        node("All", [rect((1, 0.5), pos=(-100, 0), size=(112, 26)), image("#3D6B45")],
             [label("Caption", "ALL HEROES", stretch((2, 1, 2, 1)), size=15, color=GREEN, bold=True)], active=False),
        icon("Lock", "ic_lock", rect((1, 0.5), pos=(-22, 0), size=(24, 24)), active=False),
    ])


def star_info_row():
    return node("ItemStarInfo", [rect(size=(540, 38)), comp("LayoutElement", m_PreferredWidth=540.0, m_PreferredHeight=38.0),
                                 image(PANEL_DARK), comp("ItemStarInfo", star="@Stars", txtInfo="@Info", iconLock="@Lock")], [
        star_row("Stars", rect((0, 0.5), pos=(92, 0), size=(160, 28)), size=26),
        label("Info", "", rect((0, 0.5), pos=(330, 0), size=(260, 30)), size=16, align=3),
        icon("Lock", "ic_lock", rect((1, 0.5), pos=(-22, 0), size=(26, 26))),
    ])


def hero_tab(name, caption, tab, x, width=190):
    return node(name, [rect((0.5, 1), pos=(x, -34), size=(width, 50)), image(sprite="Sprites/UI/btn_blue", sliced=True, raycast=True),
                       button(), comp("ButtonTab", tabId=tab, img_selected="@Selected", txtTitle="@Label",
                                      color_selected="#FFD24A", color_not_select="#FFFFFF")], [
        node("Selected", [rect((0.5, 0), pos=(0, -5), size=(width - 20, 5)), image("#FFD24A")], active=False),
        label("Label", caption, stretch((6, 4, 6, 4)), size=20, bold=True),
        notice_badge()])


def passive_perk():
    """The hero's own perk beside the tabs: its icon and name; a press shows what it does below it."""
    return node("Passive", [rect((1, 1), pos=(-106, -34), size=(196, 50)),
                            image(sprite="Sprites/UI/panel", sliced=True, color=PANEL_DARK, raycast=True),
                            button("SafeArea/HeroUpgrade/Passive", "OnClickPerk"),
                            comp("ItemPerk", m_ImgMask="@Mask", m_ImgPerk="@Mask/Icon", m_LbPerkName="@Name",
                                 m_LbPerkInfo="@Info/Text", m_PerkInfoHolder="@Info", m_UnknowHolder="@Unknown",
                                 imgWidth=40.0, imgHeigh=40.0)], [
        node("Mask", [rect((0, 0.5), pos=(28, 0), size=(40, 40)), image(PANEL), comp("Mask", m_ShowMaskGraphic=True)],
             [node("Icon", [rect(size=(40, 40)), image(aspect=True)])]),
        node("Unknown", [rect((0, 0.5), pos=(28, 0), size=(40, 40)), image("#3A2F5B")],
             [label("Mark", "?", stretch(), size=26, color=GOLD, bold=True)], active=False),
        label("Caption", "PASSIVE", rect((0, 1), pos=(120, -12), size=(140, 18)), size=14, color=GREY, align=3, bold=True),
        label("Name", "", rect((0, 0), pos=(120, 15), size=(140, 24)), size=17, color=GOLD, align=3, bold=True),
        node("Info", [rect((1, 0), pos=(-150, -6), size=(300, 96), pivot=(0.5, 1)),
                      image(sprite="Sprites/UI/panel", sliced=True, color="#101828F0")],
             [label("Text", "", stretch((10, 6, 10, 6)), size=16)], active=False),
    ])


def vertical_list(spacing):
    return comp("VerticalLayoutGroup", m_Spacing=spacing, m_ChildAlignment=1, m_ChildControlWidth=False,
                m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)


def hero_upgrade_panel():
    tabs = node("Tabs", [stretch(), comp("ButtonTabHolder", listButtonTabs=["@TabLevelUp", "@TabEvolve"], selectedTab=0,
                                       clickOnStart=False)], [
        hero_tab("TabLevelUp", "LEVEL UP", 0, -203), hero_tab("TabEvolve", "EVOLVE", 1, -3)])
    promos = node("Promotions", [rect((0.5, 1), pos=(0, -96), size=(560, 148), pivot=(0.5, 1)),
                                 comp("ScrollRect", m_Content="@Viewport/Content", m_Viewport="@Viewport", m_Horizontal=False,
                                      m_Vertical=True)], [
        node("Viewport", [stretch(), comp("RectMask2D"), image("#00000001", raycast=True)], [
            node("Content", [rect((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1)), vertical_list(4.0),
                             comp("ContentSizeFitter", m_VerticalFit=2)])])])
    level_up = node("LevelUp", [stretch((0, 0, 0, 0))], [
        label("Levels", "", rect((0, 1), pos=(20, -80), size=(280, 30), pivot=(0, 0.5)), size=22, align=3, bold=True),
        label("PromoTitle", "PROMOTIONS", rect((1, 1), pos=(-20, -80), size=(200, 28), pivot=(1, 0.5)), size=16, color=GREY,
              align=5, bold=True),
        promos,
        node("Element", [rect((0, 0), pos=(44, 166), size=(40, 40)), image(aspect=True)]),
        fill_bar("Bar", rect((0, 0), pos=(80, 166), size=(280, 26), pivot=(0, 0.5)), text_size=16),
        label("Rainbow", "", rect((1, 0), pos=(-16, 166), size=(220, 30), pivot=(1, 0.5)), size=15, align=5, rich=True),
        node("Gold", [rect((0, 0), pos=(20, 114), size=(260, 40), pivot=(0, 0.5))], [
            icon("Icon", "ic_gold", rect((0, 0.5), pos=(20, 0), size=(36, 36))),
            label("Value", "0", rect((0, 0.5), pos=(46, 0), size=(200, 36), pivot=(0, 0.5)), size=24, align=3, bold=True, rich=True)]),
        label("MaxLevel", "MAX LEVEL", rect((0, 0), pos=(170, 44), size=(280, 40)), size=24, color=GREEN, bold=True, active=False),
        panel_button("BtnLevelUp", rect((1, 0), pos=(-120, 44), size=(200, 60)), "LEVEL UP", "SafeArea/HeroUpgrade", "ClickLevelUp",
                     colour="Sprites/UI/btn_green", children=[notice_badge()]),
        panel_button("BtnUnlock", rect((1, 0), pos=(-120, 44), size=(200, 60)), "UNLOCK", "SafeArea/HeroUpgrade", "ClickUnlock",
                     colour="Sprites/UI/btn_green", active=False, children=[notice_badge()]),
        dict(shard_row(44), active=False),
    ])
    evolve = node("Evolve", [stretch((0, 0, 0, 0))], [
        node("Stars", [rect((0.5, 1), pos=(0, -66), size=(560, 210), pivot=(0.5, 1)), vertical_list(4.0)]),
        icon("Lock", "ic_lock", rect((0, 0), pos=(50, 108), size=(36, 36)), active=False),
        label("Info", "", rect((0.5, 0), pos=(30, 108), size=(480, 40)), size=17),
        shard_row(44),
        panel_button("BtnEvolve", rect((1, 0), pos=(-120, 44), size=(200, 60)), "EVOLVE", "SafeArea/HeroUpgrade", "ClickEvolve",
                     colour="Sprites/UI/btn_green", children=[notice_badge()]),
    ], active=False)
    fields = {"tabHolder": "@Tabs", "m_TabLevelUp": "@Tabs/TabLevelUp", "m_TabEvolve": "@Tabs/TabEvolve",
              "heroUpgradeInfo": "@LevelUp", "heroEvolveInfo": "@Evolve",
              "listUpgradeStatHolder": "@LevelUp/Promotions/Viewport/Content",
              "prefabItemPromoInfo": "Prefabs/UI/Equipment/ItemPromoInfo",
              "levelBar": "@LevelUp/Bar", "imgElement": "@LevelUp/Element", "txtLevels": "@LevelUp/Levels",
              "txtRainbowElement": "@LevelUp/Rainbow", "txtGoldRequire": "@LevelUp/Gold/Value",
              "goldRow": "@LevelUp/Gold", "txtMaxLevel": "@LevelUp/MaxLevel", "btnUpgrade": "@LevelUp/BtnLevelUp",
              "btnUnlock": "@LevelUp/BtnUnlock", "unlockShards": "@LevelUp/Shards",
              "txtUnlockShards": "@LevelUp/Shards/Value", "listStarHolder": "@Evolve/Stars",
              "prefab_StarInfo": "Prefabs/UI/Equipment/ItemStarInfo", "txtEvolveInfo": "@Evolve/Info",
              "m_ItemPerkPassive": "@Passive",
              "txtEvolveShards": "@Evolve/Shards/Value", "btnEvolve": "@Evolve/BtnEvolve", "iconLock": "@Evolve/Lock"}
    return panel("HeroUpgrade", rect(pos=(316, -115), size=(616, 474)), [tabs, level_up, evolve, passive_perk()],
                 extra=[comp("PanelHeroUpgrade", **fields)], active=False)


def scene_root(name, controller, extra, children):
    return canvas_root(name, 0, [comp(controller[0], **controller[1])] + extra, [
        node("BG", [stretch(), image(sprite="Sprites/UI/Home/home_bg")]),
        node("Shade", [stretch(), image("#0B1020A0")]),
        safe_area(children)])


def equipment_scene():
    cards = node("HeroList", [rect((0.5, 1), pos=(0, -164), size=(1240, 118))],
                 [node("Grid", [stretch(), row_layout(10.0, 4)])])
    fields = {"playerEquipmentUI": "SafeArea/Stage", "panelListEquipments": "SafeArea/Inventory",
              "panelHeroUpgrade": "SafeArea/HeroUpgrade", "panelHeroDetail": "SafeArea/Stage/HeroDetails",
              "btnLevelUp": "SafeArea/Stage/BtnLevelUp", "btnOutfit": "SafeArea/Stage/BtnOutfit",
              "btnLevelUpInfo": "SafeArea/Stage/BtnLevelUpInfo", "panelFuse": "SafeArea/Fuse",
              "m_GridHeroesList": "SafeArea/HeroList/Grid", "m_PrefabItemHero": "Prefabs/UI/Equipment/ItemHero",
              "imgHero": "SafeArea/Stage/HeroView/Portrait", "heroView": "SafeArea/Stage/HeroView", "lbLocked": "SafeArea/Stage/Locked"}
    inventory = inventory_panel("Inventory", rect(pos=(316, -115), size=(616, 474)), "INVENTORY", 5, (580, 290))
    return {"objects": [scene_root("EquipmentCanvas", ("SceneEquipment", fields), [comp("EquipmentHelper")],
                                   [cards, hero_stage(), inventory, fuse_panel(), hero_upgrade_panel()])]}


def inventory_scene():
    inventory = inventory_panel("Inventory", rect(pos=(0, -50), size=(1220, 600)), "ALL ITEMS", 10, (1160, 410),
                                show_worn=True)
    return {"objects": [scene_root("InventoryCanvas", ("SceneInventory", {"panelListEquipments": "SafeArea/Inventory"}),
                                   [comp("EquipmentHelper")], [inventory])]}


# --- equipment popups -----------------------------------------------------------------------------------

def material_icon(name, x, sprite=None):
    return node(name, [rect((0, 0.5), pos=(x, 0), size=(52, 52)), comp("EquipmentMaterial", imgItem="@Image", txtValue="@Value")],
                [node("Image", [stretch((0, 12, 0, 0)), image(sprite=sprite, aspect=True)]),
                 label("Value", "", rect((0.5, 0), pos=(0, 2), size=(56, 20)), size=15, bold=True, active=False)])


def detail_popup():
    body = [
        node("Slot", [rect((0, 1), pos=(110, -150), size=(140, 140))]),
        label("Name", "", rect((0, 1), pos=(200, -96), size=(500, 40), pivot=(0, 0.5)), size=28, align=3, bold=True),
        label("Rarity", "", rect((0, 1), pos=(200, -136), size=(300, 30), pivot=(0, 0.5)), size=20, align=3, bold=True),
        label("Desc", "", rect((0, 1), pos=(200, -184), size=(560, 52), pivot=(0, 0.5)), size=17, color=GREY, align=3),
        node("Stats", [rect((0, 1), pos=(30, -236), size=(420, 170), pivot=(0, 1)),
                       comp("VerticalLayoutGroup", m_Spacing=4.0, m_ChildAlignment=0, m_ChildControlWidth=False,
                            m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)]),
        node("Perks", [rect((1, 1), pos=(-30, -236), size=(290, 170), pivot=(1, 1))], [
            label("Caption", "PERK", rect((0.5, 1), pos=(0, -14), size=(280, 26)), size=16, color=GREY, bold=True),
            label("Text", "", rect((0.5, 1), pos=(0, -60), size=(280, 60)), size=18, color=GOLD, bold=True)], active=False),
        node("Cost", [rect((0.5, 0), pos=(0, 124), size=(740, 52))], [
            material_icon("Material", 36), material_icon("Rainbow", 96, "Images/Equipment/ComponentRainbow"),
            fill_bar("Bar", rect((0, 0.5), pos=(136, 0), size=(300, 28), pivot=(0, 0.5)), text_size=16),
            node("Gold", [rect((1, 0.5), pos=(-20, 0), size=(250, 44), pivot=(1, 0.5))], [
                icon("Icon", "ic_gold", rect((0, 0.5), pos=(22, 0), size=(40, 40))),
                label("Value", "0", rect((0, 0.5), pos=(50, 0), size=(190, 40), pivot=(0, 0.5)), size=26, align=3, bold=True)]),
        ]),
        panel_button("BtnEquip", rect((0.5, 0), pos=(-250, 52), size=(200, 64)), "EQUIP", "", "ClickEquip"),
        panel_button("BtnUnEquip", rect((0.5, 0), pos=(-250, 52), size=(200, 64)), "UNEQUIP", "", "ClickUnEquip", active=False),
        panel_button("BtnUpgrade", rect((0.5, 0), pos=(0, 52), size=(220, 64)), "UPGRADE", "", "ClickUpgrade",
                     colour="Sprites/UI/btn_green"),
        panel_button("BtnScrap", rect((0.5, 0), pos=(250, 52), size=(200, 64)), "SCRAP", "", "ClickScrap", colour="Sprites/UI/btn_red"),
    ]
    fields = {"slotItem": "Panel/Slot", "btnEquip": "Panel/BtnEquip", "btnUpgrade": "Panel/BtnUpgrade",
              "btnUnEquip": "Panel/BtnUnEquip", "txtName": "Panel/Name", "txtRarity": "Panel/Rarity",
              "txtDesc": "Panel/Desc", "txtUpgradeRequire": "Panel/Cost/Gold/Value",
              "txtRainbow": "Panel/Cost/Rainbow/Value", "txtMaterial": "Panel/Cost/Material/Value",
              "equipmentMaterial": "Panel/Cost/Material", "equipmentRainbow": "Panel/Cost/Rainbow",
              "fillBar": "Panel/Cost/Bar", "statHolder": "Panel/Stats", "perkHolder": "Panel/Perks",
              "txtPerk": "Panel/Perks/Text", "prefab_SlotItem": SLOT}
    return popup_shell("PopupEquipmentDetail", "PopupEquipmentDetail", fields, (800, 580), "EQUIPMENT", body,
                       order=700, close="ClickClose")


def scrap_popup():
    body = [
        node("Slot", [rect(pos=(0, 50), size=(130, 130))]),
        label("Name", "", rect(pos=(0, -42), size=(480, 36)), size=24, bold=True),
        label("Question", "Scrap this item? You receive its material.", rect(pos=(0, -82), size=(480, 30)), size=18, color=GREY),
        label("Receive", "", rect(pos=(0, -118), size=(300, 34)), size=24, color=GOLD, bold=True),
        panel_button("BtnScrap", rect((0.5, 0), pos=(-120, 50), size=(200, 64)), "SCRAP", "", "ClickScrap", colour="Sprites/UI/btn_red"),
        panel_button("BtnCancel", rect((0.5, 0), pos=(120, 50), size=(200, 64)), "CANCEL", "", "ClickClose"),
    ]
    fields = {"slotItem": "Panel/Slot", "txtName": "Panel/Name", "txtReceive": "Panel/Receive", "prefab_SlotItem": SLOT}
    return popup_shell("PopupEquipmentScrap", "PopupEquipmentScrap", fields, (560, 460), "SCRAP", body, order=720)


def tap_popup(name, fields, size, title, body):
    """A result popup closed by a tap anywhere on it."""
    popup = popup_shell(name, name, fields, size, title, body, order=740)
    # A tap anywhere closes it, on the panel as well as around it.
    for part in popup["children"][:2]:
        part["components"].append(button("", "Hide"))
    return popup


def upgrade_result_popup():
    body = [
        node("Slot", [rect(pos=(0, 60), size=(130, 130))]),
        node("Stat", [rect(pos=(0, -50), size=(460, 40))], [
            label("Desc", "", rect((0, 0.5), pos=(110, 0), size=(200, 36)), size=22, color=GREY, align=3, bold=True),
            label("Value", "", rect((0.5, 0.5), pos=(50, 0), size=(110, 36)), size=26, bold=True),
            label("Change", "", rect((1, 0.5), pos=(-60, 0), size=(110, 36)), size=24, color=GREEN, bold=True)]),
        label("TapToContinue", "Tap to continue", rect((0.5, 0), pos=(0, 40), size=(300, 30)), size=18, color=GREY, active=False),
    ]
    fields = {"m_LbTapToContinue": "Panel/TapToContinue", "m_ItemResult": "Panel/Slot", "m_LayoutStat": "Panel/Stat",
              "m_LbDesc": "Panel/Stat/Desc", "m_LbStat": "Panel/Stat/Value", "m_LbStatChange": "Panel/Stat/Change",
              "prefab_SlotItem": SLOT}
    return tap_popup("PopupUpgradeEquipmentResult", fields, (520, 400), "UPGRADED", body)


# --- the talent scene -----------------------------------------------------------------------------------

def upgrade_scene():
    grid = node("Talents", [rect(pos=(0, 42), size=(1048, 396)),
                            comp("GridLayoutGroup", m_CellSize=[196, 124], m_Spacing=[17, 12], m_Constraint=1,
                                 m_ConstraintCount=5, m_ChildAlignment=1)])
    bottom = panel("Bottom", rect((0.5, 0), pos=(0, 62), size=(900, 104)), [
        label("Count", "", rect((0, 0.5), pos=(24, 0), size=(300, 40), pivot=(0, 0.5)), size=22, align=3, bold=True),
        node("Price", [rect((1, 0.5), pos=(-300, 0), size=(160, 48), pivot=(1, 0.5))], [
            icon("Icon", "ic_gold", rect((0, 0.5), pos=(22, 0), size=(40, 40))),
            label("Value", "0", rect((0, 0.5), pos=(48, 0), size=(110, 40), pivot=(0, 0.5)), size=26, align=3, bold=True)]),
        panel_button("BtnUpgrade", rect((1, 0.5), pos=(-150, 0), size=(260, 76)), "UPGRADE", "", "ClickUpgrade",
                     colour="Sprites/UI/btn_green", size=28, children=[notice_badge()]),
        node("NotEnoughLevel", [rect((1, 0.5), pos=(-150, 0), size=(280, 76))],
             [label("Text", "", stretch(), size=20, color="#FF9A9A", bold=True)], active=False),
    ])
    fields = {"listUpgradeHolder": "SafeArea/Talents", "prefab_ItemUpgrade": "Prefabs/UI/Upgrade/ItemUpgrade",
              "txtGoldRequire": "SafeArea/Bottom/Price/Value", "txtCount": "SafeArea/Bottom/Count",
              "btnUpgrade": "SafeArea/Bottom/BtnUpgrade", "uiNotEnoughLevel": "SafeArea/Bottom/NotEnoughLevel",
              "txtNotEnoughLevel": "SafeArea/Bottom/NotEnoughLevel/Text"}
    return {"objects": [scene_root("UpgradeCanvas", ("SceneUpgrade", fields), [], [grid, bottom])]}


def talent_popup():
    body = [
        node("Cell", [rect(pos=(0, 80), size=(196, 124))], [talent_cell(with_button=False)]),
        label("Name", "", rect(pos=(0, -14), size=(440, 40)), size=28, color=GOLD, bold=True),
        label("Desc", "", rect(pos=(0, -54), size=(440, 30)), size=18, color=GREY),
        node("Stat", [rect(pos=(0, -100), size=(300, 40))], [
            label("Value", "", rect((0, 0.5), pos=(80, 0), size=(150, 36)), size=26, bold=True),
            label("Change", "", rect((1, 0.5), pos=(-70, 0), size=(130, 36)), size=24, color=GREEN, bold=True)]),
        label("TapToContinue", "Tap to continue", rect((0.5, 0), pos=(0, 36), size=(300, 30)), size=18, color=GREY, active=False),
    ]
    fields = {"m_ItemUpgrade": "Panel/Cell/ItemUpgrade", "m_LbTapToContinue": "Panel/TapToContinue",
              "m_LbName": "Panel/Name", "m_LbDesc": "Panel/Desc", "m_LbStat": "Panel/Stat/Value",
              "m_LbStatChange": "Panel/Stat/Change"}
    return tap_popup("PopupUpgradeTalent", fields, (520, 440), "NEW TALENT", body)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(assets, "Scenes/SceneEquipment", equipment_scene())
    write(assets, "Scenes/SceneUpgrade", upgrade_scene())
    write(assets, "Scenes/SceneInventory", inventory_scene())
    write(assets, "Prefabs/UI/Equipment/ItemHero", hero_card())
    write(assets, "Prefabs/UI/Equipment/EquipmentMaterial", material_cell())
    write(assets, "Prefabs/UI/Equipment/ItemStat", stat_row())
    write(assets, "Prefabs/UI/Equipment/HeroElement", element_cell())
    write(assets, "Prefabs/UI/Equipment/IconShard", shard_cell())
    write(assets, "Prefabs/UI/Equipment/PopupEquipmentDetail", detail_popup())
    write(assets, "Prefabs/UI/Equipment/PopupEquipmentScrap", scrap_popup())
    write(assets, "Prefabs/UI/Equipment/PopupUpgradeEquipmentResult", upgrade_result_popup())
    write(assets, "Prefabs/UI/Equipment/ItemFuseWrapper", fuse_entry())
    write(assets, "Prefabs/UI/Equipment/ItemHeroSkin", skin_cell())
    write(assets, "Prefabs/UI/Equipment/PopupUpgradeHeroResult", hero_result_popup())
    write(assets, "Prefabs/UI/Common/PopupUnlockHero2", unlock_hero_popup())
    write(assets, "Prefabs/UI/Equipment/PopupPowerUp", power_up_popup())
    write(assets, "Prefabs/UI/Equipment/ItemPromoInfo", promo_row())
    write(assets, "Prefabs/UI/Equipment/ItemStarInfo", star_info_row())
    write(assets, "Prefabs/UI/Equipment/PopupLevelInfo", level_info_popup())
    write(assets, "Prefabs/UI/Equipment/PopupSkin", skin_popup())
    write(assets, "Prefabs/UI/Equipment/PopupFusionResult", fusion_result_popup())
    write(assets, "Prefabs/UI/Upgrade/ItemUpgrade", talent_cell())
    write(assets, "Prefabs/UI/Upgrade/PopupUpgradeTalent", talent_popup())


if __name__ == "__main__":
    main()
