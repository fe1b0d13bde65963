#!/usr/bin/env python3
"""Placeholder art of the shop, the reward cells and the mailbox: currency packs, chests, keys, shard and
token pictures, the price and reward-kind icons and the mail button pictures. Writes PNG files under the
assets folder (default: ../../assets from this file).
    python3 tools/content/shop_art.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_art import Canvas, box, circle, feature_icon, polygon, ring  # noqa: E402

GOLD, GOLD_DARK = (250, 200, 50, 255), (176, 120, 20, 255)
RUBY, RUBY_DARK = (235, 40, 80, 255), (150, 10, 40, 255)


def coin(c, cx, cy, r):
    c.paint(circle(cx, cy, r), GOLD_DARK)
    c.paint(circle(cx, cy, r - 3), GOLD)
    c.paint(ring(cx, cy, r * 0.55, 2), GOLD_DARK)


def gem(c, cx, cy, s):
    c.paint(polygon([(cx, cy - s), (cx + s, cy - s * 0.3), (cx, cy + s), (cx - s, cy - s * 0.3)]), RUBY_DARK)
    c.paint(polygon([(cx, cy - s * 0.8), (cx + s * 0.8, cy - s * 0.25), (cx, cy + s * 0.8), (cx - s * 0.8, cy - s * 0.25)]), RUBY)


def pile(path, count, draw):
    """A heap of `count` coins or gems, bigger packs with more pieces."""
    c = Canvas(128, 110)
    spots = [(64, 62), (40, 72), (88, 72), (52, 44), (76, 44), (64, 28), (28, 52), (100, 52)][:count]
    for x, y in sorted(spots, key=lambda p: p[1]):
        draw(c, x, y)
    c.save(path)


def chest(path, body, band):
    c = Canvas(128, 112)
    c.paint(box(64, 76, 50, 30, 6), tuple(int(v * 0.6) for v in body[:3]) + (255,))
    c.paint(box(64, 74, 46, 26, 5), body)
    c.paint(box(64, 40, 50, 20, 10), tuple(int(v * 0.6) for v in body[:3]) + (255,))
    c.paint(box(64, 40, 46, 16, 8), body)
    for x in (30, 98):
        c.paint(box(x, 62, 6, 40, 1), band)
    c.paint(box(64, 58, 10, 12, 2), band)
    c.paint(circle(64, 60, 3), (40, 30, 20, 255))
    c.save(path)


def key(path, colour):
    c = Canvas(64, 64)
    dark = tuple(int(v * 0.6) for v in colour[:3]) + (255,)
    c.paint(ring(22, 22, 12, 7), dark)
    c.paint(ring(22, 22, 12, 4), colour)
    c.paint(box(40, 40, 18, 4, 1), colour)
    c.paint(box(50, 48, 3, 6), colour)
    c.paint(box(56, 48, 3, 5), colour)
    c.save(path)


def frame(path, colour, size=96):
    c = Canvas(size, size)
    h = size / 2
    c.paint(box(h, h, h - 2, h - 2, 10), tuple(int(v * 0.6) for v in colour[:3]) + (255,))
    c.paint(box(h, h, h - 6, h - 6, 8), colour)
    c.save(path)


def button_picture(path, colour):
    c = Canvas(96, 40)
    c.paint(box(48, 20, 46, 18, 8), tuple(int(v * 0.6) for v in colour[:3]) + (255,))
    c.paint(box(48, 18, 44, 15, 7), colour)
    c.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    shop = os.path.join(assets, "Images", "Shop")
    os.makedirs(shop, exist_ok=True)
    for name, count in (("gold_pack_1", 3), ("gold_pack_2", 6), ("gold_pack_free", 1)):
        pile(os.path.join(shop, name + ".png"), count, lambda c, x, y: coin(c, x, y, 18))
    for name, count in (("ruby_pack_1", 2), ("ruby_pack_2", 4), ("ruby_pack_3", 8)):
        pile(os.path.join(shop, name + ".png"), count, lambda c, x, y: gem(c, x, y, 17))
    shard = Canvas(128, 128)
    shard.paint(polygon([(64, 8), (108, 52), (80, 120), (30, 96), (22, 40)]), (60, 110, 190, 255))
    shard.paint(polygon([(64, 20), (96, 54), (76, 106), (38, 88), (32, 44)]), (120, 190, 250, 255))
    shard.save(os.path.join(shop, "shard_jenny.png"))
    feature_icon(os.path.join(shop, "shop_token.png"), (40, 160, 150, 255), [ring(32, 30, 12, 5)])
    feature_icon(os.path.join(shop, "ic_offer_default.png"), (220, 80, 60, 255), [box(32, 36, 14, 12, 2), box(32, 22, 16, 4)])
    for colour, rgb in (("green", (40, 110, 70, 255)), ("purple", (90, 55, 140, 255)), ("blue", (45, 80, 140, 255))):
        frame(os.path.join(shop, "item_bg_square_" + colour + ".png"), rgb)

    chests = os.path.join(assets, "Images", "Chest")
    os.makedirs(chests, exist_ok=True)
    chest(os.path.join(chests, "ChestWood.png"), (150, 100, 55, 255), (90, 90, 100, 255))
    chest(os.path.join(chests, "ChestIron.png"), (120, 130, 145, 255), (70, 75, 90, 255))
    chest(os.path.join(chests, "ChestGold.png"), (230, 180, 50, 255), (150, 90, 20, 255))
    chest(os.path.join(chests, "ChestPremium.png"), (140, 60, 170, 255), (240, 200, 60, 255))

    common = os.path.join(assets, "Images", "Kestrun", "Common")
    os.makedirs(common, exist_ok=True)
    key(os.path.join(common, "key_gold.png"), GOLD)
    key(os.path.join(common, "key_wood.png"), (170, 115, 60, 255))
    frame(os.path.join(common, "bg_equipment_material.png"), (70, 80, 100, 255))

    ui = os.path.join(assets, "Images", "UI")
    os.makedirs(ui, exist_ok=True)
    feature_icon(os.path.join(ui, "icon_watch.png"), (60, 170, 90, 255), [polygon([(24, 16), (48, 30), (24, 44)])])
    feature_icon(os.path.join(ui, "icon_exp.png"), (70, 140, 220, 255), [polygon([(32, 12), (38, 26), (52, 28), (41, 37), (44, 50), (32, 43), (20, 50), (23, 37), (12, 28), (26, 26)])])
    feature_icon(os.path.join(ui, "revive_token.png"), (200, 60, 90, 255), [circle(25, 28, 8), circle(39, 28, 8), polygon([(18, 32), (46, 32), (32, 48)])])
    feature_icon(os.path.join(ui, "health_kit.png"), (230, 230, 235, 255), [])
    hk = Canvas(64, 64)
    hk.paint(box(32, 32, 28, 24, 6), (230, 230, 235, 255))
    hk.paint(box(32, 32, 5, 15), (220, 40, 40, 255))
    hk.paint(box(32, 32, 15, 5), (220, 40, 40, 255))
    hk.save(os.path.join(ui, "health_kit.png"))
    for name, rgb in (("btn_green", (60, 170, 90, 255)), ("btn_blue", (60, 110, 210, 255)),
                      ("btn_purple", (130, 70, 190, 255)), ("btn_yellow", (220, 170, 40, 255)),
                      ("btn_equip_long", (70, 130, 200, 255))):
        button_picture(os.path.join(ui, name + ".png"), rgb)

    equipment = os.path.join(assets, "Images", "Equipment")
    rarity = [(150, 150, 150, 255), (80, 170, 80, 255), (60, 120, 220, 255), (150, 70, 200, 255),
              (230, 170, 40, 255), (220, 60, 60, 255), (240, 240, 250, 255)]
    for i, rgb in enumerate(rarity):
        c = Canvas(96, 96)
        c.paint(box(48, 48, 44, 44, 10), tuple(int(v * 0.5) for v in rgb[:3]) + (255,))
        c.paint(box(48, 48, 40, 40, 8), rgb)
        c.paint(polygon([(48, 14), (74, 40), (60, 40), (60, 80), (36, 80), (36, 40), (22, 40)]), (255, 255, 255, 200))
        c.save(os.path.join(equipment, "equipment_%d.png" % i))

    home = os.path.join(assets, "Sprites", "UI", "Home")
    feature_icon(os.path.join(home, "ic_play.png"), (60, 170, 90, 255), [polygon([(24, 16), (48, 30), (24, 44)])])
    feature_icon(os.path.join(home, "ic_spin.png"), (200, 120, 40, 255), [ring(32, 30, 13, 5), box(32, 30, 2, 13)])
    feature_icon(os.path.join(home, "ic_shard.png"), (60, 110, 190, 255), [polygon([(32, 12), (48, 30), (36, 50), (18, 40)])])


if __name__ == "__main__":
    main()
