#!/usr/bin/env python3
"""Placeholder pictures of the roster: each hero's skill icons and avatar next to its template, a picture
of every hero skin ("Images/Kestrun/Skin/<skin name code>.png") and of every gun row of the seed
("Images/Equipment/<gun name code>.png"). Each hero has its own tile colour, each skill its own symbol.
    python3 tools/content/roster_art.py [assets folder]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_art import Canvas, box, circle, polygon, ring  # noqa: E402

S = 128
C = S / 2
WHITE = (255, 255, 255, 255)
DARK = (30, 30, 40, 230)

HEROES = {  # folder, tile colour, accent
    "Jenny": ("Sniper", (200, 48, 106, 255), (255, 210, 240, 255)),
    "Mia": ("Hitman", (70, 30, 110, 255), (200, 160, 255, 255)),
    "Rocket": ("Tanker", (240, 138, 26, 255), (26, 58, 138, 255)),
    "Lowkey": ("Hitman", (42, 122, 90, 255), (240, 192, 32, 255)),
    "Bob": ("Tanker", (62, 122, 58, 255), (200, 144, 64, 255)),
    "Skar": ("Merc", (43, 43, 51, 255), (224, 32, 32, 255)),
    "Gunnar": ("Assault", (107, 78, 46, 255), (224, 192, 64, 255)),
    "Riza": ("Sniper", (42, 90, 154, 255), (232, 208, 96, 255)),
}


def tile(c, colour):
    c.paint(box(C, C, 60, 60, 18), (20, 20, 28, 255))
    c.paint(box(C, C, 56, 56, 16), colour)


def star(cx, cy, r, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy - math.sin(a) * rr))
    return polygon(pts)


def glyph(c, name, accent):
    if name == "Melt":
        c.paint(circle(C, C - 8, 26), (255, 255, 255, 120))
        c.paint(box(C, C + 26, 30, 8, 6), (255, 255, 255, 200))
    elif name == "MegaBullet":
        c.paint(circle(C + 10, C, 24), accent)
        c.paint(box(C - 22, C, 22, 8, 4), (255, 255, 255, 160))
    elif name == "Blink":
        for i in range(3):
            c.paint(box(C - 24 + i * 18, C, 6, 30 - i * 6, 3), (255, 255, 255, 110 + i * 60))
    elif name == "SilentSlash":
        c.paint(polygon([(30, 98), (98, 26), (104, 32), (36, 104)]), WHITE)
    elif name == "KirinFist":
        c.paint(circle(C + 6, C, 26), accent)
        for i in range(3):
            c.paint(box(C - 40, C - 14 + i * 14, 14, 3, 2), WHITE)
    elif name == "KiBarrier":
        c.paint(ring(C, C, 38, 8), accent)
        c.paint(circle(C, C, 14), (255, 230, 140, 200))
    elif name == "TrickKnife":
        for a in (-15, 0, 15):
            r = math.radians(a)
            x, y = C + math.cos(r) * 36, C - math.sin(r) * 36
            c.paint(polygon([(C - 30, C), (x, y - 4), (x + 8, y), (x, y + 4)]), WHITE)
    elif name == "Retreat":
        c.paint(polygon([(C + 30, C - 30), (C - 20, C), (C + 30, C + 30)]), WHITE)
        c.paint(circle(C + 30, C + 30, 14), (255, 110, 20, 255))
    elif name == "SmashingSolo":
        c.paint(box(C, C + 34, 44, 6, 3), DARK)
        c.paint(polygon([(C - 6, 20), (C + 6, 20), (C + 14, C + 26), (C - 14, C + 26)]), accent)
    elif name == "EnterSandman":
        c.paint(circle(C - 14, C + 18, 12), WHITE)
        c.paint(box(C - 4, C - 8, 3, 26, 2), WHITE)
        c.paint(box(C + 10, C - 30, 14, 4, 2), WHITE)
        c.paint(circle(C + 30, C - 30, 8), (255, 255, 255, 140))
    elif name == "BerserkerRage":
        c.paint(star(C, C, 40, 8, 0.55), (255, 60, 40, 255))
        c.paint(circle(C, C, 14), (255, 210, 80, 255))
    elif name == "Punish":
        c.paint(ring(C, C, 32, 6), WHITE)
        c.paint(box(C, C, 40, 3, 1), WHITE)
        c.paint(box(C, C, 3, 40, 1), WHITE)
    elif name == "Chakram":
        c.paint(ring(C, C, 34, 12), accent)
        c.paint(star(C, C, 50, 6, 0.75), (255, 255, 255, 90))
    elif name == "FlashBang":
        c.paint(star(C, C, 46, 10, 0.4), (255, 255, 220, 255))
        c.paint(box(C, C, 12, 18, 4), (120, 130, 150, 255))
    elif name == "SplitShot":
        c.paint(circle(C - 20, C, 14), accent)
        for dy in (-24, 0, 24):
            c.paint(box(C + 22, C + dy, 14, 4, 2), WHITE)
    elif name == "Hawkeye":
        c.paint(ring(C, C, 30, 6), (255, 60, 60, 255))
        c.paint(circle(C, C, 8), (255, 60, 60, 255))
        c.paint(polygon([(C - 44, C), (C, C - 22), (C + 44, C), (C, C + 22)]), (255, 255, 255, 70))
    elif name == "RocketLauncher_Ship":
        for dy in (-26, 0, 26):
            c.paint(box(C - 4, C + dy, 26, 6, 5), WHITE)
            c.paint(polygon([(C + 22, C + dy - 6), (C + 36, C + dy), (C + 22, C + dy + 6)]), accent)
            c.paint(box(C - 36, C + dy, 6, 4, 2), (255, 170, 40, 255))
    elif name == "IonShield_Ship":
        c.paint(circle(C, C, 40), (120, 200, 255, 90))
        c.paint(ring(C, C, 40, 6), accent)
        c.paint(circle(C, C + 6, 16), (42, 74, 138, 255))


SKILLS = {"Jenny": ["Melt", "MegaBullet"], "Mia": ["Blink", "SilentSlash"], "Rocket": ["KirinFist", "KiBarrier"],
          "Lowkey": ["TrickKnife", "Retreat"], "Bob": ["SmashingSolo", "EnterSandman"],
          "Skar": ["BerserkerRage", "Punish"], "Gunnar": ["Chakram", "FlashBang"], "Riza": ["Hawkeye", "SplitShot"]}
# The jet craft of jet-race rooms: its two skills come from its template, not from a hero of the roster.
CRAFT = ("Ship", "PenguinJet", (42, 74, 138, 255), (255, 154, 32, 255), ["IonShield_Ship", "RocketLauncher_Ship"])


def face(c, colour, accent):
    tile(c, colour)
    c.paint(circle(C, C + 6, 30), (240, 200, 160, 255))
    c.paint(box(C, C - 26, 34, 12, 10), accent)
    c.paint(circle(C + 12, C + 2, 5), DARK)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def skin_pictures(assets):
    """One picture per skin row: the hero's face over the skin's body colour."""
    skins = json.load(open(os.path.join(assets, "db", "DBSkin.json")))
    for row in skins:
        hero, skin = row["item_code"], row["skin_name"]
        design = open(os.path.join(assets, "Design", "Hero%s.txt" % hero)).read()
        body = (128, 128, 128, 255)
        for line in design.splitlines():
            if line.startswith("skin %s " % skin):
                for word in line.split()[2:]:
                    if word.startswith("body="):
                        body = hex_colour(word[5:])
        c = Canvas(S, S)
        face(c, body, (40, 40, 40, 255))
        c.paint(ring(C, C, 56, 4), (255, 215, 80, 255) if row["rarity"] >= 3 else WHITE)
        c.save(os.path.join(assets, "Images", "Kestrun", "Skin", row["name_code"] + ".png"))


GUN_COLOURS = {"orange": (240, 140, 40, 255), "red": (220, 50, 40, 255), "turquoise": (40, 200, 190, 255),
               "blue_yellow": (60, 120, 230, 255), "purple_blue": (130, 80, 220, 255)}


def gun_pictures(assets):
    """One picture per gun row: a side view whose length and barrel say the class."""
    guns = json.load(open(os.path.join(assets, "db", "DBWeaponConfig.json")))
    for row in guns:
        c = Canvas(S, S)
        trim = GUN_COLOURS.get(row.get("bullet_color", ""), (200, 200, 200, 255))
        cls = row["hero_class"]
        length = {0: 44, 1: 30, 2: 58, 3: 46, 4: 26}.get(cls, 40)
        barrel = {0: 10, 1: 5, 2: 4, 3: 6, 4: 6}.get(cls, 6)
        c.paint(box(C, C - 6, length, 12, 4), (60, 62, 70, 255))
        c.paint(box(C + length - 4, C - 6 - 2, 18, barrel, 2), (40, 40, 46, 255))
        c.paint(box(C - length + 14, C + 16, 10, 18, 4), (70, 50, 36, 255))
        c.paint(box(C - 4, C - 6, length * 0.6, 3, 1), trim)
        if cls == 2:
            c.paint(box(C, C - 24, 16, 6, 3), (20, 20, 24, 255))
        c.save(os.path.join(assets, "Images", "Equipment", row["name_code"] + ".png"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    base = os.path.join(assets, "Prefabs", "GamePlay", "Characters", "Heroes")
    for hero, (folder, colour, accent) in HEROES.items():
        for skill in SKILLS[hero]:
            c = Canvas(S, S)
            tile(c, colour)
            glyph(c, skill, accent)
            c.save(os.path.join(base, folder, hero, skill + ".png"))
        c = Canvas(S, S)
        face(c, colour, accent)
        c.save(os.path.join(base, folder, hero, "ic_hero_%s.png" % hero.lower()))
    folder, craft, colour, accent, skills = CRAFT
    for skill in skills:
        c = Canvas(S, S)
        tile(c, colour)
        glyph(c, skill, accent)
        c.save(os.path.join(base, folder, craft, skill + ".png"))
    skin_pictures(assets)
    gun_pictures(assets)


if __name__ == "__main__":
    main()
