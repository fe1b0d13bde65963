#!/usr/bin/env python3
"""Placeholder icons of the perks: "Images/Perk/<name code>.png", a tile coloured by the perk's kind with a
symbol of what it does, so that the offers tell the perks apart at a glance.
    python3 tools/content/perk_art.py [assets folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_art import Canvas, box, circle, polygon, ring  # noqa: E402

SIZE = 128
C = SIZE / 2

# Tile colour by kind.
KIND = {
    "offense": (196, 64, 52, 255), "bullets": (224, 132, 40, 255), "crit": (140, 72, 196, 255),
    "health": (56, 168, 84, 255), "defense": (52, 112, 196, 255), "special": (36, 156, 160, 255),
    "fire": (226, 84, 30, 255), "ice": (70, 170, 230, 255), "bounce": (150, 110, 60, 255),
    "kill": (120, 36, 60, 255), "pet": (96, 132, 200, 255), "electric": (200, 180, 40, 255),
    "poison": (96, 160, 40, 255),
}
WHITE = (255, 255, 255, 255)
DARK = (30, 30, 40, 200)


def bullets(c, n, spread=False):
    for i in range(n):
        if spread:
            a = math.radians((i - (n - 1) / 2) * 34)
            x, y = C + math.sin(a) * 46, C - math.cos(a) * 46 + 30
        else:
            x, y = C + (i - (n - 1) / 2) * 30, C
        c.paint(box(x, y, 7 if spread else 9, 20 if spread else 24, 6), WHITE)


def cross(c):
    c.paint(box(C, C, 14, 40, 4), WHITE)
    c.paint(box(C, C, 40, 14, 4), WHITE)


def heart(c):
    c.paint(circle(C - 18, C - 10, 22), WHITE)
    c.paint(circle(C + 18, C - 10, 22), WHITE)
    c.paint(polygon([(C - 38, C), (C + 38, C), (C, C + 40)]), WHITE)


def shield(c):
    c.paint(polygon([(C - 34, C - 36), (C + 34, C - 36), (C + 30, C + 6), (C, C + 40), (C - 30, C + 6)]), WHITE)


def target(c):
    c.paint(ring(C, C, 34, 8), WHITE)
    c.paint(ring(C, C, 16, 6), WHITE)
    c.paint(circle(C, C, 5), WHITE)


def flame(c):
    c.paint(circle(C, C + 14, 26), WHITE)
    c.paint(polygon([(C - 24, C + 6), (C + 24, C + 6), (C + 4, C - 44)]), WHITE)


def snow(c):
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = math.cos(a) * 40, math.sin(a) * 40
        c.paint(polygon([(C - dx - 4, C - dy), (C - dx + 4, C - dy), (C + dx + 4, C + dy), (C + dx - 4, C + dy)]), WHITE)
    c.paint(circle(C, C, 10), WHITE)


def bounce(c):
    c.paint(polygon([(C - 44, C - 30), (C - 34, C - 36), (C, C + 26), (C - 8, C + 34)]), WHITE)
    c.paint(polygon([(C - 8, C + 34), (C, C + 26), (C + 40, C - 30), (C + 30, C - 36)]), WHITE)
    c.paint(box(C, C + 44, 50, 4), DARK)


def arrow(c):
    c.paint(polygon([(C - 40, C + 10), (C + 10, C + 10), (C + 10, C + 30), (C + 44, C), (C + 10, C - 30),
                     (C + 10, C - 10), (C - 40, C - 10)]), WHITE)


def star(c):
    pts = []
    for k in range(10):
        r = 42 if k % 2 == 0 else 18
        a = math.radians(-90 + k * 36)
        pts.append((C + math.cos(a) * r, C + math.sin(a) * r))
    c.paint(polygon(pts), WHITE)


def coin(c):
    c.paint(circle(C, C, 36), (255, 214, 74, 255))
    c.paint(ring(C, C, 26, 5), (190, 140, 30, 255))


def boot(c):
    c.paint(box(C - 8, C - 8, 14, 30, 4), WHITE)
    c.paint(box(C + 6, C + 22, 30, 10, 6), WHITE)


def pierce(c):
    c.paint(box(C, C, 46, 6, 3), WHITE)
    c.paint(ring(C - 14, C, 14, 5), WHITE)
    c.paint(ring(C + 18, C, 14, 5), WHITE)


# name code: (kind, symbol)
PERKS = {
    "attack_boost": ("offense", lambda c: arrow(c)),
    "rapid_fire": ("offense", lambda c: bullets(c, 3)),
    "critical_eye": ("crit", target),
    "tough_skin": ("health", heart),
    "life_steal": ("health", lambda c: (heart(c), c.paint(box(C, C - 4, 4, 18), (196, 40, 40, 255)))),
    "quick_feet": ("special", boot),
    "side_shot": ("bullets", lambda c: bullets(c, 3, spread=True)),
    "back_shot": ("bullets", lambda c: (arrow(c), c.paint(box(C - 40, C, 8, 20, 4), DARK))),
    "piercing_shot": ("offense", pierce),
    "fast_learner": ("special", star),
    "gold_rush": ("special", coin),
    "angel_blessing": ("health", lambda c: (c.paint(ring(C, C - 30, 22, 6), (255, 230, 120, 255)), cross(c))),
    "PerkDoubleBarrel": ("bullets", lambda c: bullets(c, 2)),
    "PerkMultiShot": ("bullets", lambda c: bullets(c, 4, spread=True)),
    "PerkHeal": ("health", cross),
    "PerkHeadShot": ("crit", lambda c: (target(c), c.paint(box(C, C, 48, 3), WHITE))),
    "PerkFireShot": ("fire", flame),
    "PerkIceShot": ("ice", snow),
    "PerkRicochet": ("bounce", bounce),
    "PerkBouncer": ("bounce", lambda c: (bounce(c), c.paint(circle(C + 40, C - 36, 8), WHITE))),
    "PerkDodge": ("defense", lambda c: (boot(c), c.paint(box(C - 36, C, 10, 3), WHITE))),
    "PerkArmor": ("defense", shield),
    "PerkHomingShot": ("bullets", lambda c: (target(c), arrow(c))),
    "PerkGambit": ("special", lambda c: (coin(c), star(c))),
    "PerkRevengeShot": ("offense", lambda c: (shield(c), c.paint(box(C, C, 40, 6, 3), DARK))),
    "PerkStressShot": ("offense", lambda c: (heart(c), bullets(c, 2))),
    "PerkPowerTripper": ("offense", lambda c: (heart(c), arrow(c))),
    "PerkAbsorb": ("health", lambda c: (heart(c), c.paint(ring(C, C, 44, 5), WHITE))),
    "PerkAcidShot": ("poison", lambda c: (c.paint(circle(C, C + 10, 26), WHITE), c.paint(circle(C, C - 24, 12), WHITE))),
    "PerkWrath": ("offense", lambda c: (flame(c), c.paint(box(C, C + 14, 30, 4), DARK))),
    "PerkGutsyShot": ("offense", lambda c: (arrow(c), c.paint(box(C + 40, C, 4, 36), WHITE))),
    "PerkPersonalShield": ("defense", lambda c: (shield(c), c.paint(circle(C, C - 4, 10), DARK))),
    "PerkAuraShield": ("defense", lambda c: c.paint(ring(C, C, 40, 8), WHITE)),
    "PerkSisu": ("health", lambda c: (cross(c), c.paint(ring(C, C, 44, 4), WHITE))),
    "PerkTitan": ("defense", lambda c: (c.paint(box(C, C + 20, 44, 16, 4), WHITE), c.paint(box(C, C - 16, 20, 30, 4), WHITE))),
    "PerkTurtle": ("defense", lambda c: (c.paint(circle(C, C, 34), WHITE), c.paint(ring(C, C, 22, 4), DARK))),
    "PerkBloodLust": ("health", lambda c: (c.paint(circle(C, C, 24), (196, 40, 40, 255)), c.paint(ring(C, C, 36, 5), WHITE))),
    "PerkMerryXmas": ("special", lambda c: (c.paint(polygon([(C - 36, C + 30), (C + 36, C + 30), (C, C - 40)]), (40, 150, 60, 255)),
                                            c.paint(circle(C, C - 40, 8), (255, 214, 74, 255)))),
    "PerkFireCracker": ("fire", lambda c: (star(c), c.paint(circle(C, C, 10), (196, 40, 40, 255)))),
    "PerkGlacierShot": ("ice", lambda c: (snow(c), c.paint(box(C - 40, C, 16, 4), WHITE))),
    "PerkSustainedFire": ("offense", lambda c: bullets(c, 4)),
    "PerkDragonCompanion": ("pet", lambda c: (c.paint(polygon([(C - 44, C), (C, C - 30), (C + 44, C), (C, C + 10)]), WHITE),
                                              c.paint(circle(C, C + 16, 12), WHITE))),
    "PerkKillElectric": ("electric", lambda c: c.paint(polygon([(C + 10, C - 44), (C - 20, C + 6), (C, C + 6), (C - 10, C + 44), (C + 20, C - 6), (C, C - 6)]), WHITE)),
    "PerkKillFire": ("fire", lambda c: (flame(c), c.paint(ring(C, C, 46, 4), WHITE))),
    "PerkKillIce": ("ice", lambda c: (snow(c), c.paint(ring(C, C, 46, 4), WHITE))),
    "PerkKillPoison": ("poison", lambda c: (c.paint(circle(C, C, 22), WHITE), c.paint(ring(C, C, 40, 5), WHITE))),
    "PerkKillBlast": ("kill", lambda c: (star(c), c.paint(ring(C, C, 46, 4), WHITE))),
    "PerkFlameThrower": ("fire", lambda c: (c.paint(box(C - 24, C, 20, 10, 3), WHITE), flame(c))),
    "PerkSnowEye": ("ice", lambda c: [c.paint(circle(C + math.cos(math.radians(a)) * 34, C + math.sin(math.radians(a)) * 34, 10), WHITE)
                                      for a in range(0, 360, 60)]),
}


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for code, (kind, symbol) in PERKS.items():
        c = Canvas(SIZE, SIZE)
        c.paint(box(C, C, 60, 60, 18), (20, 20, 28, 255))
        c.paint(box(C, C, 55, 55, 15), KIND[kind])
        symbol(c)
        c.save(os.path.join(assets, "Images", "Perk", code + ".png"))


if __name__ == "__main__":
    main()
