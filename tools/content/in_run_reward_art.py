#!/usr/bin/env python3
"""Placeholder art of the in-run reward popups: the advert boosts' pictures (extra life, attack, defence,
health). Writes PNG files under the assets folder (default: ../../assets from this file).
    python3 tools/content/in_run_reward_art.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_art import box, circle, feature_icon, polygon  # noqa: E402

HEART = [circle(24, 28, 9), circle(40, 28, 9), polygon([(15, 31), (49, 31), (32, 50)])]
SWORD = [polygon([(42, 12), (50, 14), (28, 40), (24, 36)]), box(22, 42, 9, 3, 1), box(18, 47, 3, 5, 1)]
SHIELD = [polygon([(32, 12), (48, 18), (46, 36), (32, 52), (18, 36), (16, 18)])]
CROSS = [box(32, 32, 6, 17, 2), box(32, 32, 17, 6, 2)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    boosts = os.path.join(assets, "Images", "Kestrun", "AdBoost")
    os.makedirs(boosts, exist_ok=True)
    for name, colour, glyph in (("ExtraLife", (220, 60, 90, 255), HEART), ("AttackBoost", (230, 130, 40, 255), SWORD),
                                ("DefenseBoost", (70, 120, 200, 255), SHIELD), ("HpBoost", (60, 170, 90, 255), CROSS)):
        feature_icon(os.path.join(boosts, name + ".png"), colour, glyph)


if __name__ == "__main__":
    main()
