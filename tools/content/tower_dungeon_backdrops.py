#!/usr/bin/env python3
"""Placeholder scenery of the endless tower and the event dungeons: the backdrop behind each one's rooms
(the tower's violet night over lit towers, the fire dungeon's ember vault, the poison dungeon's vats,
the ice dungeon's spires) and the tower's stone floor slabs. Writes object templates under the assets
folder; the map descriptions place them.
    python3 tools/content/tower_dungeon_backdrops.py [assets folder]
"""
import json
import os
import sys

FILL = "Sprites/Level/snow_cover"
BOX = "Sprites/Rig/box"
ROUND = "Sprites/Rig/round"
CIRCLE = "Sprites/Rig/circle"


def sprite(name, x, y, w, h, image, colour, order=-2):
    return {"name": name, "position": [round(x, 3), round(y, 3), 0], "scale": [round(w, 3), round(h, 3), 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": image, "color": colour, "sortingOrder": order}}]}


def sky(high, low, glow):
    return [sprite("SkyHigh", 60, 17, 140, 81, FILL, high, -3), sprite("SkyLow", 60, 5.25, 140, 29, FILL, low, -3),
            sprite("Glow", 60, 1.2, 140, 20, FILL, glow)]


def tower():
    parts = sky("#14122aff", "#2c2450ff", "#5a4a8a88")
    for i, (x, h) in enumerate([(8, 14), (30, 20), (54, 12), (76, 22), (100, 16), (124, 19)]):
        parts.append(sprite(f"Tower{i}", x, h / 2, 8, h, BOX, "#2a2638ff"))
        parts.append(sprite(f"Roof{i}", x, h + 0.6, 9.5, 1.2, BOX, "#3c3652ff"))
        for k in range(int(h // 4)):
            parts.append(sprite(f"Window{i}_{k}", x, 2.5 + k * 4, 1.2, 1.6, BOX,
                                "#f0c860ff" if (i + k) % 3 else "#8a7a50ff"))
    parts.append(sprite("Moon", 92, 24, 5, 5, CIRCLE, "#e8e4ffcc"))
    return parts


def ember():
    parts = sky("#120606ff", "#3a0a06ff", "#ff6a1a66")
    for i, x in enumerate(range(6, 140, 16)):
        h = 8 + (i * 5) % 9
        parts.append(sprite(f"Pillar{i}", x, h / 2, 3, h, BOX, "#241010ff"))
        parts.append(sprite(f"Ember{i}", x, h + 0.4, 3.6, 0.8, BOX, "#ff7a20ff"))
        parts.append(sprite(f"Spark{i}", x + 5, 6 + (i * 3) % 8, 0.4, 0.4, CIRCLE, "#ffd060ff"))
    return parts


def venom():
    parts = sky("#0e1a0cff", "#24401aff", "#8ad04a55")
    for i, x in enumerate(range(10, 140, 20)):
        parts.append(sprite(f"Vat{i}", x, 3, 7, 6, BOX, "#2e3a22ff"))
        parts.append(sprite(f"VatRim{i}", x, 6.3, 7.8, 0.6, BOX, "#4e5a32ff"))
        parts.append(sprite(f"Brew{i}", x, 6.8, 6, 0.8, ROUND, "#9af040ff"))
        parts.append(sprite(f"Bubble{i}", x + 1.5, 8.6 + (i % 3), 1.1, 1.1, CIRCLE, "#b4ff60aa"))
        parts.append(sprite(f"Pipe{i}", x + 10, 9, 0.8, 18, BOX, "#3a4628ff"))
    return parts


def frost():
    parts = sky("#d8f0ffff", "#8ac8f0ff", "#ffffff55")
    for i, x in enumerate(range(4, 140, 12)):
        h = 6 + (i * 7) % 10
        for k in range(3):
            parts.append(sprite(f"Spire{i}_{k}", x, k * h / 3 + h / 6, 5 - k * 1.5, h / 3, BOX, "#5a9ad0ff"))
        parts.append(sprite(f"Icicle{i}", x + 6, 30 - (i % 4), 1.2, 4 + (i % 3), BOX, "#a8d8f8ff"))
    return parts


def stone_slab():
    # one slab of the tower's floor, laid every 8 units over the ground's top
    return [sprite("Cover", 0, -0.1, 6.6, 2.2, FILL, "#5a5668ff", 6),
            sprite("JointA", -2, 0.02, 0.12, 0.5, BOX, "#2e2c38ff", 6),
            sprite("JointB", 2, 0.02, 0.12, 0.5, BOX, "#2e2c38ff", 6),
            sprite("Edge", 0, 0.05, 6.6, 0.1, BOX, "#8a86a0ff", 6)]


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(assets, "LevelDesign", "Environment", "Object")
    for name, parts in (("TowerBackdrop", tower()), ("VaultBackdrop", ember()), ("VenomBackdrop", venom()),
                        ("FrostBackdrop", frost()), ("StoneSlab", stone_slab())):
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump({"name": name, "children": parts}, out, indent=1)


if __name__ == "__main__":
    main()
