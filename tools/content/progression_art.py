#!/usr/bin/env python3
"""Placeholder art of the progression screens: the pictures of the armour and gear items and of the
rainbow component, and the talent icons. Writes PNG files under the assets folder.
    python3 tools/content/progression_art.py [assets folder]
"""
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from home_art import Canvas, box, circle, polygon, ring  # noqa: E402


def shade(colour, k):
    return tuple(min(255, int(v * k)) for v in colour[:3]) + (255,)


def vest(c, col):
    c.paint(polygon([(22, 14), (40, 20), (56, 20), (74, 14), (84, 34), (76, 40), (76, 84), (20, 84), (20, 40), (12, 34)]), shade(col, 0.55))
    c.paint(polygon([(25, 19), (41, 25), (55, 25), (71, 19), (79, 33), (72, 38), (72, 80), (24, 80), (24, 38), (17, 33)]), col)
    c.paint(box(48, 52, 3, 26), shade(col, 0.7))


def plate(c, col):
    c.paint(polygon([(48, 8), (84, 20), (80, 58), (48, 88), (16, 58), (12, 20)]), shade(col, 0.55))
    c.paint(polygon([(48, 14), (78, 24), (75, 56), (48, 82), (21, 56), (18, 24)]), col)
    c.paint(polygon([(48, 22), (66, 28), (48, 70)]), shade(col, 1.3))


def ring_item(c, col):
    c.paint(ring(48, 54, 24, 10), shade(col, 0.6))
    c.paint(ring(48, 54, 24, 6), col)
    c.paint(polygon([(48, 12), (62, 26), (48, 40), (34, 26)]), (120, 220, 255, 255))


def amulet(c, col):
    c.paint(ring(48, 30, 22, 4), shade(col, 0.6))
    c.paint(polygon([(48, 86), (70, 46), (26, 46)]), shade(col, 0.55))
    c.paint(polygon([(48, 78), (64, 50), (32, 50)]), col)


def scope(c, col):
    c.paint(circle(48, 48, 36), shade(col, 0.5))
    c.paint(circle(48, 48, 30), (30, 40, 60, 255))
    c.paint(ring(48, 48, 22, 4), col)
    c.paint(box(48, 48, 2, 30), col)
    c.paint(box(48, 48, 30, 2), col)


def belt(c, col):
    c.paint(box(48, 48, 40, 14, 4), shade(col, 0.55))
    c.paint(box(48, 48, 38, 10, 3), col)
    c.paint(box(48, 48, 14, 16, 3), (230, 200, 90, 255))
    c.paint(box(48, 48, 8, 10, 2), shade(col, 0.55))


def boots(c, col):
    c.paint(polygon([(22, 12), (48, 12), (48, 60), (82, 66), (84, 86), (18, 86)]), shade(col, 0.55))
    c.paint(polygon([(26, 16), (44, 16), (44, 64), (78, 70), (80, 82), (22, 82)]), col)


def gloves(c, col):
    c.paint(box(48, 56, 26, 28, 10), shade(col, 0.55))
    c.paint(box(48, 56, 22, 24, 8), col)
    for x in (32, 43, 54, 65):
        c.paint(box(x, 26, 5, 14, 4), col)
    c.paint(box(78, 54, 6, 12, 4), col)


def rainbow(c, _):
    colours = [(230, 60, 60, 255), (240, 170, 40, 255), (240, 230, 60, 255), (80, 200, 90, 255), (60, 140, 230, 255), (150, 80, 220, 255)]
    for i, col in enumerate(colours):
        c.paint(ring(48, 64, 40 - i * 6, 6), col)
    c.paint(box(48, 80, 46, 16), (0, 0, 0, 0))


ITEMS = {
    "VestPadded": (vest, (120, 150, 110)), "JacketKevlar": (vest, (90, 110, 150)),
    "PlateSteel": (plate, (170, 180, 195)), "SuitExo": (plate, (90, 200, 210)),
    "RingLucky": (ring_item, (230, 190, 70)), "AmuletFang": (amulet, (220, 120, 90)),
    "ScopeHawk": (scope, (120, 220, 120)), "BeltMedic": (belt, (200, 70, 70)),
    "BootsRunner": (boots, (150, 110, 80)), "GlovesSalvager": (gloves, (210, 160, 60)),
}

# talent name: colour and glyph
TALENTS = {
    "Vitality": ((210, 60, 70), "plus"), "Firepower": ((235, 120, 40), "flame"), "Scavenger": ((230, 190, 50), "coin"),
    "Evasion": ((90, 200, 220), "arrow"), "FieldMedic": ((80, 190, 100), "plus"), "SecondWind": ((120, 220, 170), "arrow"),
    "Plating": ((150, 160, 180), "shield"), "Marksman": ((220, 80, 150), "cross"), "Treasure": ((200, 150, 60), "chest"),
    "Salvage": ((160, 120, 220), "gear"), "BulletGuard": ((90, 120, 200), "shield"), "MeleeGuard": ((200, 100, 70), "shield"),
    "StartPerk": ((250, 210, 80), "star"),
}


def glyph(c, kind):
    w = (255, 255, 255, 240)
    if kind == "plus":
        c.paint(box(32, 32, 6, 18, 2), w)
        c.paint(box(32, 32, 18, 6, 2), w)
    elif kind == "flame":
        c.paint(polygon([(32, 10), (46, 34), (40, 52), (24, 52), (18, 34)]), w)
    elif kind == "coin":
        c.paint(ring(32, 32, 14, 5), w)
    elif kind == "arrow":
        c.paint(polygon([(14, 40), (32, 14), (50, 40), (40, 40), (40, 52), (24, 52), (24, 40)]), w)
    elif kind == "shield":
        c.paint(polygon([(32, 10), (50, 18), (46, 40), (32, 54), (18, 40), (14, 18)]), w)
    elif kind == "cross":
        c.paint(ring(32, 32, 14, 4), w)
        c.paint(box(32, 32, 2, 20), w)
        c.paint(box(32, 32, 20, 2), w)
    elif kind == "chest":
        c.paint(box(32, 36, 18, 14, 3), w)
        c.paint(box(32, 22, 18, 6, 3), w)
    elif kind == "gear":
        for a in range(8):
            t = a * math.pi / 4
            c.paint(circle(32 + 16 * math.cos(t), 32 + 16 * math.sin(t), 5), w)
        c.paint(circle(32, 32, 14), w)
    elif kind == "star":
        pts = []
        for i in range(10):
            r = 20 if i % 2 == 0 else 9
            t = -math.pi / 2 + i * math.pi / 5
            pts.append((32 + r * math.cos(t), 32 + r * math.sin(t)))
        c.paint(polygon(pts), w)


# Weapon items show their gun's picture; their material icon (looked up by the item's code) is the same.
WEAPON_ITEMS = {"RifleRecruit": "Default", "RifleStorm": "Hitman", "RifleLongshot": "Sniper",
                "CannonBulwark": "Tanker", "ShotgunMerc": "Merc"}


# Gun skins: the gun's picture recoloured (skin name, tint, strength).
WEAPON_SKINS = {"Default": [("gold", (255, 200, 60), 0.6)], "Hitman": [("neon", (80, 255, 200), 0.55)],
                "Sniper": [("frost", (150, 210, 255), 0.6)]}


def read_rgba_png(path):
    """Our own 8-bit RGBA pictures (any row filter) as a flat pixel list."""
    import struct
    import zlib
    data = open(path, "rb").read()
    pos, w, h, idat = 8, 0, 0, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(path + ": not an 8-bit RGBA picture")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, px, prev = zlib.decompress(idat), w * 4, [], [0] * (w * 4)
    for y in range(h):
        f, line = raw[y * (stride + 1)], list(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        px += line
        prev = line
    return w, h, px


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for code, (draw, colour) in ITEMS.items():
        c = Canvas(96, 96)
        draw(c, colour + (255,))
        c.save(os.path.join(assets, "Images", "Equipment", code + ".png"))
    folder = os.path.join(assets, "Images", "Equipment")
    for code, gun in WEAPON_ITEMS.items():
        shutil.copyfile(os.path.join(folder, gun + ".png"), os.path.join(folder, code + ".png"))
    for gun, skins in WEAPON_SKINS.items():
        w, h, px = read_rgba_png(os.path.join(folder, gun + ".png"))
        for name, tint, k in skins:
            c = Canvas(w, h)
            c.px = [int(v * (1 - k) + tint[i % 4] * k) if i % 4 < 3 else v for i, v in enumerate(px)]
            c.save(os.path.join(folder, gun + "_" + name + ".png"))
    # The pick mark of the fuse list.
    c = Canvas(48, 48)
    c.paint(circle(24, 24, 22), (40, 150, 60, 255))
    c.paint(polygon([(12, 24), (19, 17), (22, 22), (33, 10), (40, 17), (22, 36)]), (255, 255, 255, 255))
    c.save(os.path.join(assets, "Images", "UI", "ic_check.png"))
    c = Canvas(96, 96)
    rainbow(c, None)
    c.save(os.path.join(assets, "Images", "Equipment", "ComponentRainbow.png"))
    for name, (colour, kind) in TALENTS.items():
        c = Canvas(64, 64)
        c.paint(box(32, 32, 30, 30, 12), shade(colour, 0.6))
        c.paint(box(32, 31, 27, 27, 10), colour + (255,))
        glyph(c, kind)
        c.save(os.path.join(assets, "Images", "Kestrun", "Upgrade", "Upgrade" + name + ".png"))


if __name__ == "__main__":
    main()
