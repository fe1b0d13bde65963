#!/usr/bin/env python3
"""Placeholder art of the hub: currency, stamina and feature icons, the home backdrop and the world
pictures. Writes PNG files under the assets folder (default: ../../assets from this file).
    python3 tools/content/home_art.py [assets folder]
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0] * (w * h * 4)

    def paint(self, sdf, colour):
        """Paints where the signed distance is negative, with one pixel of smooth edge."""
        for y in range(self.h):
            for x in range(self.w):
                d = sdf(x + 0.5, y + 0.5)
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover <= 0:
                    continue
                c = colour(x, y) if callable(colour) else colour
                i = (y * self.w + x) * 4
                a = c[3] / 255.0 * cover
                for k in range(3):
                    self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a)
                self.px[i + 3] = int(min(255, self.px[i + 3] + a * 255 * (1 - self.px[i + 3] / 255.0)))

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0):
    def sdf(x, y):
        qx = abs(x - cx) - (hw - radius)
        qy = abs(y - cy) - (hh - radius)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return sdf


def polygon(points):
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d
    return sdf


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def gold_icon(path):
    c = Canvas(64, 64)
    c.paint(circle(32, 32, 28), (176, 120, 20, 255))
    c.paint(circle(32, 32, 24), (250, 200, 50, 255))
    c.paint(ring(32, 32, 16, 3), (200, 140, 30, 255))
    c.paint(box(32, 32, 3, 10, 1), (200, 140, 30, 255))
    c.save(path)


def ruby_icon(path):
    c = Canvas(64, 64)
    c.paint(polygon([(32, 4), (58, 24), (32, 60), (6, 24)]), (150, 10, 40, 255))
    c.paint(polygon([(32, 9), (52, 25), (32, 53), (12, 25)]), (235, 40, 80, 255))
    c.paint(polygon([(32, 9), (44, 25), (32, 25), (20, 25)]), (255, 140, 170, 255))
    c.save(path)


def stamina_icon(path):
    c = Canvas(64, 64)
    c.paint(polygon([(38, 2), (12, 36), (30, 36), (24, 62), (52, 24), (34, 24)]), (30, 110, 40, 255))
    c.paint(polygon([(37, 7), (16, 33), (32, 33), (27, 55), (48, 27), (31, 27)]), (120, 230, 90, 255))
    c.save(path)


def feature_icon(path, colour, glyph):
    c = Canvas(64, 64)
    dark = tuple(int(v * 0.6) for v in colour[:3]) + (255,)
    c.paint(box(32, 32, 29, 29, 10), dark)
    c.paint(box(32, 30, 26, 25, 9), colour)
    white = (255, 255, 255, 235)
    for shape in glyph:
        c.paint(shape, white)
    c.save(path)


def badge(path):
    c = Canvas(32, 32)
    c.paint(circle(16, 16, 14), (255, 255, 255, 255))
    c.paint(circle(16, 16, 11), (230, 40, 40, 255))
    c.paint(box(16, 13, 2, 6, 1), (255, 255, 255, 255))
    c.paint(circle(16, 23, 2), (255, 255, 255, 255))
    c.save(path)


def lock_icon(path):
    c = Canvas(64, 64)
    c.paint(ring(32, 24, 13, 6), (90, 90, 100, 255))
    c.paint(box(32, 42, 20, 16, 4), (120, 120, 135, 255))
    c.paint(circle(32, 40, 4), (40, 40, 50, 255))
    c.save(path)


def gradient(path, w, h, top, bottom, hills=None):
    c = Canvas(w, h)
    c.paint(lambda x, y: -1, lambda x, y: tuple(int(top[k] + (bottom[k] - top[k]) * y / h) for k in range(3)) + (255,))
    if hills:
        for colour, base, amp, freq, phase in hills:
            c.paint(lambda x, y, b=base, a=amp, f=freq, p=phase: (b - a * math.sin(x / w * f * math.pi + p)) - y,
                    colour)
    c.save(path)


def fortress(path, w=320, h=180):
    """World 8's card: towers with lit windows and beacons and a great gear under a cold steel sky."""
    top, bottom = (20, 28, 42), (78, 118, 146)
    c = Canvas(w, h)
    c.paint(lambda x, y: -1, lambda x, y: tuple(int(top[k] + (bottom[k] - top[k]) * y / h) for k in range(3)) + (255,))
    c.paint(ring(214, 78, 44, 12), (44, 54, 70, 255))
    c.paint(circle(214, 78, 14), (60, 72, 90, 255))
    for t in range(8):
        a = t * math.pi / 4
        c.paint(circle(214 + 52 * math.cos(a), 78 + 52 * math.sin(a), 8), (44, 54, 70, 255))
    for x, top_y, half in [(34, 70, 18), (84, 40, 20), (138, 88, 16), (262, 56, 22), (306, 96, 14)]:
        c.paint(box(x, (top_y + h) / 2, half, (h - top_y) / 2), (30, 36, 48, 255))
        c.paint(circle(x, top_y - 6, 4), (255, 70, 60, 255))
        for row in range(top_y + 12, h - 20, 18):
            c.paint(box(x, row, half * 0.65, 2.5), (255, 210, 90, 200))
    c.paint(box(w / 2, h - 8, w / 2, 8), (64, 72, 86, 255))
    c.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    ui = os.path.join(assets, "Sprites", "UI", "Home")
    gold_icon(os.path.join(ui, "ic_gold.png"))
    ruby_icon(os.path.join(ui, "ic_ruby.png"))
    stamina_icon(os.path.join(ui, "ic_stamina.png"))
    badge(os.path.join(ui, "icon_notice.png"))
    lock_icon(os.path.join(ui, "ic_lock.png"))
    features = {
        "ic_equipment": ((70, 130, 200, 255), [polygon([(20, 46), (42, 16), (48, 22), (26, 50)]), box(22, 46, 8, 3)]),
        "ic_upgrade": ((60, 170, 90, 255), [polygon([(32, 12), (50, 34), (38, 34), (38, 50), (26, 50), (26, 34), (14, 34)])]),
        "ic_shop": ((220, 140, 40, 255), [box(32, 38, 16, 12, 3), ring(32, 24, 9, 4)]),
        "ic_event": ((170, 70, 190, 255), [polygon([(32, 12), (37, 26), (52, 26), (40, 35), (45, 50), (32, 41), (19, 50), (24, 35), (12, 26), (27, 26)])]),
        "ic_leaderboard": ((200, 170, 40, 255), [box(20, 40, 5, 10), box(32, 34, 5, 16), box(44, 44, 5, 6)]),
        "ic_battlepass": ((200, 60, 60, 255), [polygon([(20, 14), (44, 14), (44, 50), (32, 42), (20, 50)])]),
        "ic_mail": ((80, 150, 210, 255), [box(32, 32, 18, 12, 2)]),
        "ic_settings": ((110, 120, 140, 255), [ring(32, 30, 10, 6), circle(32, 30, 3)]),
        "ic_back": ((90, 100, 120, 255), [polygon([(16, 30), (34, 14), (34, 24), (48, 24), (48, 36), (34, 36), (34, 46)])]),
        "ic_home": ((90, 100, 120, 255), [polygon([(14, 32), (32, 14), (50, 32), (44, 32), (44, 48), (20, 48), (20, 32)])]),
        "ic_add": ((60, 170, 90, 255), [box(32, 30, 14, 4), box(32, 30, 4, 14)]),
        "ic_avatar": ((120, 100, 160, 255), [circle(32, 24, 9), box(32, 44, 14, 8, 6)]),
        "ic_giftcode": ((200, 90, 120, 255), [box(32, 36, 14, 12, 2), box(32, 22, 16, 4)]),
    }
    for name, (colour, glyph) in features.items():
        feature_icon(os.path.join(ui, name + ".png"), colour, glyph)
    gradient(os.path.join(ui, "home_bg.png"), 320, 180, (40, 60, 110), (20, 25, 45),
             [((30, 45, 80, 255), 130, 14, 3, 0.3), ((22, 32, 58, 255), 150, 10, 5, 1.1)])
    worlds = os.path.join(assets, "Images", "Kestrun", "World")
    gradient(os.path.join(worlds, "world_1.png"), 320, 180, (110, 180, 230), (230, 220, 170),
             [((70, 140, 70, 255), 120, 18, 3, 0.0), ((40, 100, 50, 255), 145, 12, 5, 0.8)])
    gradient(os.path.join(worlds, "world_2.png"), 320, 180, (120, 160, 215), (225, 235, 250),
             [((205, 220, 240, 255), 112, 26, 2, 0.5), ((245, 250, 255, 255), 146, 10, 6, 0.2)])
    gradient(os.path.join(worlds, "world_3.png"), 320, 180, (250, 190, 120), (70, 150, 195),
             [((40, 110, 160, 255), 128, 8, 6, 0.0), ((235, 200, 130, 255), 150, 14, 2, 0.6)])
    gradient(os.path.join(worlds, "world_4.png"), 320, 180, (75, 58, 92), (185, 105, 75),
             [((58, 46, 56, 255), 118, 22, 5, 0.3), ((122, 90, 74, 255), 150, 10, 3, 1.1)])
    gradient(os.path.join(worlds, "world_5.png"), 320, 180, (42, 26, 34), (200, 80, 42),
             [((58, 34, 38, 255), 112, 30, 2, 0.2), ((60, 48, 52, 255), 152, 8, 6, 0.9)])
    fortress(os.path.join(worlds, "world_8.png"))
    gradient(os.path.join(worlds, "world_6.png"), 320, 180, (14, 30, 60), (120, 190, 225),
             [((60, 110, 150, 255), 104, 26, 3, 0.4), ((225, 242, 255, 255), 150, 6, 7, 1.3)])
    gradient(os.path.join(worlds, "world_7.png"), 320, 180, (26, 12, 16), (210, 70, 40),
             [((22, 12, 14, 255), 122, 12, 9, 0.7), ((40, 30, 32, 255), 154, 6, 4, 0.2)])
    gradient(os.path.join(worlds, "world_endless.png"), 320, 180, (40, 20, 70), (120, 40, 120),
             [((60, 30, 90, 255), 125, 25, 4, 0.0), ((30, 15, 50, 255), 150, 8, 7, 1.5)])
    gradient(os.path.join(assets, "Images", "Tower", "tower_1.png"), 160, 160, (60, 70, 90), (30, 30, 40),
             [((90, 90, 110, 255), 60, 4, 1, 0.0)])


if __name__ == "__main__":
    main()
