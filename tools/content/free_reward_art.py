#!/usr/bin/env python3
"""Placeholder art of the free-reward popups: the weekly gift's day pictures, the disabled long button and
the home notices' icons. Writes PNG files under the assets folder (default: ../../assets from this file).
    python3 tools/content/free_reward_art.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from home_art import Canvas, box, feature_icon, polygon, ring  # noqa: E402


def gift(path, body, ribbon, size):
    c = Canvas(64, 64)
    c.paint(box(32, 38, size, size - 4, 3), body)
    c.paint(box(32, 24, size + 3, 6, 2), body)
    c.paint(box(32, 36, 4, size), ribbon)
    c.paint(box(32, 24, size + 3, 3), ribbon)
    c.paint(ring(26, 16, 5, 2), ribbon)
    c.paint(ring(38, 16, 5, 2), ribbon)
    c.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    days = os.path.join(assets, "Images", "DailyReward")
    os.makedirs(days, exist_ok=True)
    for day in range(1, 8):
        body = (230, 180, 50, 255) if day == 7 else (70, 140, 220, 255)
        gift(os.path.join(days, "img_reward_day%d.png" % day), body, (235, 60, 80, 255), 16 + day)
    ui = os.path.join(assets, "Images", "UI")
    os.makedirs(ui, exist_ok=True)
    grey = Canvas(128, 48)
    grey.paint(box(64, 24, 62, 22, 8), (110, 115, 125, 255))
    grey.save(os.path.join(ui, "btn_disable_long.png"))
    events = os.path.join(assets, "Images", "Event")
    os.makedirs(events, exist_ok=True)
    feature_icon(os.path.join(events, "notice_upgrade.png"), (60, 170, 90, 255),
                 [polygon([(32, 12), (50, 32), (38, 32), (38, 50), (26, 50), (26, 32), (14, 32)])])
    feature_icon(os.path.join(events, "notice_news.png"), (70, 120, 200, 255), [box(32, 32, 16, 12, 2)])
    feature_icon(os.path.join(events, "notice_pass.png"), (200, 60, 80, 255),
                 [polygon([(20, 14), (44, 14), (44, 50), (32, 40), (20, 50)])])


if __name__ == "__main__":
    main()
