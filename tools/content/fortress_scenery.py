#!/usr/bin/env python3
"""Scenery templates of world 8, the machine fortress: the backdrop (a steel sky over towers, pipes and a
turning gear wheel), the riveted floor plates laid on its ground, the piston pylons standing about, and the
fortress truck (the truck of the chase rooms whose thrower lobs truck bombs, kegs that warn from the drop).
Writes the templates under assets/LevelDesign/Environment/Object (default assets folder: ../../assets).
    python3 tools/content/fortress_scenery.py [assets folder]
"""
import copy
import json
import os
import sys

FILL = "Sprites/Level/snow_cover"
BOX = "Sprites/Rig/box"
ROUND = "Sprites/Rig/round"
CIRCLE = "Sprites/Rig/circle"


def piece(name, x, y, w, h, sprite, colour, order, rotation=None):
    obj = {"name": name, "position": [round(x, 3), round(y, 3), 0], "scale": [round(w, 3), round(h, 3), 1],
           "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "color": colour, "sortingOrder": order}}]}
    if rotation is not None:
        obj["rotation"] = rotation
    return obj


def backdrop():
    kids = [piece("SkyHigh", 60, 17, 140, 81, FILL, "#141c2aff", -3),
            piece("SkyLow", 60, 5.25, 140, 29, FILL, "#36506aff", -3),
            piece("Haze", 60, 1.2, 140, 20, FILL, "#5a7a8acc", -2)]
    # Towers with rows of lit windows, tall and short in turn along the room.
    towers = [(8, 9, 5), (24, 13, 6), (44, 8, 4.5), (62, 15, 7), (84, 10, 5), (104, 14, 6), (124, 9, 5)]
    for i, (x, height, width) in enumerate(towers):
        kids.append(piece("Tower%d" % i, x, height / 2, width, height, BOX, "#222a36ff", -2))
        kids.append(piece("Cap%d" % i, x, height + 0.3, width + 0.6, 0.6, BOX, "#3a4658ff", -2))
        for row in range(int(height // 2.5)):
            kids.append(piece("Lights%d_%d" % (i, row), x, 1.6 + row * 2.5, width * 0.7, 0.35, BOX, "#ffd25a99", -2))
        kids.append(piece("Beacon%d" % i, x, height + 1, 0.5, 0.5, CIRCLE, "#ff3a3aff", -2))
    # Pipes running between the towers.
    for i, (x0, x1, y) in enumerate([(8, 24, 6), (44, 62, 5), (84, 104, 7), (104, 124, 4.5)]):
        kids.append(piece("Pipe%d" % i, (x0 + x1) / 2, y, x1 - x0, 0.7, BOX, "#4a5a6cff", -2))
        kids.append(piece("PipeJoint%d" % i, (x0 + x1) / 2, y, 0.9, 1.1, BOX, "#6a7a8cff", -2))
    # A great gear wheel behind the middle of the room: a rim, a hub and eight teeth.
    gx, gy, r = 72, 9, 5.5
    kids.append(piece("GearRim", gx, gy, 2 * r, 2 * r, CIRCLE, "#2c3644ff", -2))
    kids.append(piece("GearHub", gx, gy, r * 0.7, r * 0.7, CIRCLE, "#485668ff", -2))
    for t in range(8):
        kids.append(piece("GearTooth%d" % t, gx, gy, 1.4, 2 * r + 2, BOX, "#2c3644ff", -2, rotation=t * 22.5))
    return {"name": "FortressBackdrop", "children": kids}


def floor_plate():
    """One plate 8 wide laid on the ground's top: steel with rivets and a hazard stripe at each end."""
    kids = [piece("Plate", 0, -0.1, 8.2, 2.2, FILL, "#4a5462ff", 6)]
    for i, x in enumerate([-3.9, 3.9]):
        kids.append(piece("Stripe%d" % i, x, 0.04, 0.4, 0.14, BOX, "#e0b020ff", 6))
    for i in range(4):
        kids.append(piece("Rivet%d" % i, -3 + i * 2, 0.05, 0.16, 0.16, CIRCLE, "#8a96a6ff", 6))
    return {"name": "SteelFloor", "children": kids}


def pylon():
    kids = [piece("Base", 0, 0.3, 2.4, 0.6, BOX, "#2a323eff", 3),
            piece("Column", 0, 2.0, 1.0, 3.4, BOX, "#3c4656ff", 3),
            piece("Piston", 0, 3.9, 0.5, 1.2, BOX, "#9aa6b6ff", 4),
            piece("Head", 0, 4.6, 1.6, 0.4, BOX, "#2a323eff", 3),
            piece("Lamp", 0.7, 2.6, 0.3, 0.3, CIRCLE, "#ff4a3aff", 4),
            piece("Band", 0, 1.2, 1.1, 0.2, BOX, "#e0b020ff", 4)]
    return {"name": "PistonPylon", "children": kids}


def fortress_truck(objects):
    with open(os.path.join(objects, "Truck.json")) as f:
        truck = json.load(f)
    truck = copy.deepcopy(truck)
    truck["name"] = "FortressTruck"
    for child in truck["children"]:
        for component in child.get("components", []):
            if component["type"] == "AutoSpawnBombTrap":
                component["fields"]["m_PrefKeg"] = "Prefabs/GamePlay/Characters/Enemy/ZombieBullet/TruckBomb"
                component["fields"]["m_SpawnPeriod"] = 8
    return truck


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    objects = os.path.join(assets, "LevelDesign", "Environment", "Object")
    for name, template in [("FortressBackdrop", backdrop()), ("SteelFloor", floor_plate()),
                           ("PistonPylon", pylon()), ("FortressTruck", fortress_truck(objects))]:
        with open(os.path.join(objects, name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
