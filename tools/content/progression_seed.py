#!/usr/bin/env python3
"""Seed rows of the progression screens, generated from the compact tables below: the equipment items of
every slot, their level costs, the account talents with their levels and purchase prices, and the texts
of items, talents and screens. Writes the new table files whole and appends its rows to the shared text
and error tables (rows already there are kept as they are).
    python3 tools/content/progression_seed.py [assets folder]
"""
import json
import os
import sys

# name code, shown name, type, weapon code, main stat (type, base), fixed bonuses [(type, op, value)], perks
EQUIPMENT = [
    ("RifleRecruit", "Recruit Rifle", "weapon", "Default", ("weapon_attack", 50.0), [], ""),
    ("RifleStorm", "Storm Rifle", "weapon", "Hitman", ("weapon_attack", 55.0), [("crit_chance", "percent", 0.03)], ""),
    ("RifleLongshot", "Longshot", "weapon", "Sniper", ("weapon_attack", 62.0), [("bonus_dmg_fly", "percent", 0.08)], ""),
    ("CannonBulwark", "Bulwark Cannon", "weapon", "Tanker", ("weapon_attack", 58.0), [("bonus_dmg_ground", "percent", 0.08)], ""),
    ("ShotgunMerc", "Merc Scattergun", "weapon", "Merc", ("weapon_attack", 60.0), [("bonus_dmg_melee", "percent", 0.06)], "PerkMultiShot"),
    ("VestPadded", "Padded Vest", "armor", "", ("hp", 100.0), [], ""),
    ("JacketKevlar", "Kevlar Jacket", "armor", "", ("hp", 110.0), [("re_dmg_gunner", "percent", 0.05)], ""),
    ("PlateSteel", "Steel Plate", "armor", "", ("hp", 125.0), [("re_dmg_melee", "percent", 0.06)], ""),
    ("SuitExo", "Exo Suit", "armor", "", ("hp", 140.0), [("re_dmg_all", "percent", 0.04)], "PerkArmor"),
    ("RingLucky", "Lucky Ring", "gear", "", ("atk_dmg", 10.0), [("gold_drop", "percent", 0.05)], ""),
    ("AmuletFang", "Fang Amulet", "gear", "", ("atk_dmg", 12.0), [("crit_chance", "percent", 0.04)], ""),
    ("ScopeHawk", "Hawk Scope", "gear", "", ("atk_dmg", 11.0), [("bonus_dmg_all", "percent", 0.04)], "PerkHeadShot"),
    ("BeltMedic", "Medic Belt", "gear", "", ("atk_dmg", 9.0), [("heal_health_kit", "percent", 0.10)], ""),
    ("BootsRunner", "Runner Boots", "gear", "", ("atk_dmg", 10.0), [("dodge", "percent", 0.04)], "PerkDodge"),
    ("GlovesSalvager", "Salvager Gloves", "gear", "", ("atk_dmg", 10.0), [("material_drop", "percent", 0.08)], ""),
]

DESCRIPTIONS = {
    "weapon": "A gun for the squad: raises the attack of every shot.",
    "armor": "Worn on the body: raises health.",
    "gear": "A trinket worn in a gear slot: raises damage and adds its bonus.",
}

# talent name, shown name, description, stat type, operator, value per level, levels
TALENTS = [
    ("Vitality", "Vitality", "More health for every hero", "hp", "percent", 0.04, 10),
    ("Firepower", "Firepower", "More damage with every shot", "atk_dmg", "percent", 0.03, 10),
    ("Scavenger", "Scavenger", "More gold from every drop", "gold_drop", "percent", 0.05, 8),
    ("Evasion", "Evasion", "A chance to dodge a hit", "dodge", "percent", 0.01, 6),
    ("FieldMedic", "Field Medic", "Health kits heal more", "heal_health_kit", "percent", 0.06, 8),
    ("SecondWind", "Second Wind", "Heal more when you level up in a run", "heal_level_up", "percent", 0.05, 8),
    ("Plating", "Plating", "Take less damage from everything", "re_dmg_all", "percent", 0.02, 8),
    ("Marksman", "Marksman", "A higher critical chance", "crit_chance", "percent", 0.01, 8),
    ("Treasure", "Treasure Hunter", "More equipment drops", "equipment_drop", "percent", 0.04, 6),
    ("Salvage", "Salvage", "More upgrade materials from drops", "material_drop", "percent", 0.05, 6),
    ("BulletGuard", "Bullet Guard", "Take less damage from shooters", "re_dmg_gunner", "percent", 0.03, 6),
    ("MeleeGuard", "Melee Guard", "Take less damage from brawlers", "re_dmg_melee", "percent", 0.03, 6),
    ("StartPerk", "Head Start", "Pick a perk when a mission starts", None, None, 0, 1),
]

# Screen texts (name code, English)
TEXTS = [
    ("equipment", "Equipment"), ("talent", "Talents"), ("by_slot", "By Slot"), ("by_rarity", "By Rarity"),
    ("upgrade_count", "Upgrade {0} times"), ("equip", "Equip"), ("unequip", "Unequip"), ("scrap", "Scrap"),
    ("upgrade", "Upgrade"), ("level_up", "Level Up"), ("evolve", "Evolve"), ("unlock", "Unlock"),
    ("unlock_hero", "New Hero"), ("evolve_success", "Evolve Hero"), ("claim", "Claim"), ("fuse", "Fuse"),
    ("inventory", "Inventory"), ("materials", "Materials"), ("skins", "Skins"), ("choose", "Choose"),
    ("buy", "Buy"), ("tap_to_continue", "Tap to continue"), ("max_level", "Max level"),
    ("scrap_confirm", "Scrap this item? You receive its material."),
    ("info_m_ComponentRainbow", "Rainbow component: stands in for any item's own material"),
    ("ComponentRainbow", "Rainbow Component"),
    ("hp", "HP"), ("atk_dmg", "Damage"), ("weapon_attack", "Attack"), ("gold_drop", "Gold drop"),
    ("crit_chance", "Crit chance"), ("dodge", "Dodge"), ("re_dmg_all", "Damage taken"),
    ("re_dmg_melee", "Melee damage taken"), ("re_dmg_gunner", "Shot damage taken"),
    ("bonus_dmg_all", "Bonus damage"), ("bonus_dmg_melee", "Melee bonus"), ("bonus_dmg_fly", "Bonus vs fliers"),
    ("bonus_dmg_ground", "Bonus vs ground"), ("heal_health_kit", "Health kit heal"),
    ("heal_level_up", "Level-up heal"), ("equipment_drop", "Equipment drop"), ("material_drop", "Material drop"),
]

# error code, text
ERRORS = [
    (10, "Not enough material to upgrade this item."),
    (11, "This item has reached its highest level."),
    (32, "Not enough gold."),
    (33, "Not enough elements to level up this hero."),
    (34, "Not enough medals to level up this hero."),
    (35, "Not enough hero shards."),
    (37, "Unlock this hero first."),
    (39, "This hero is fully evolved."),
    (3000, "Not enough gold for the next talent."),
    (3001, "Reach a higher level to buy the next talent."),
    (3002, "Every talent purchase is made."),
]

# Hero promotions: every ten levels a hero earns a stat bonus (row level L is earned by the step L -> L+1);
# the third and fifth count for every hero the player owns. No promotion asks for medals, as no reward of
# the game pays medals yet. Hero name code, then its five bonuses (stat type, operator, value).
PROMOTION_LEVELS = [9, 19, 29, 39, 49]
PROMOTION_FOR_ALL = {29, 49}
PROMOTIONS = [
    ("Hank", [("hp", "percent", 0.05), ("atk_dmg", "percent", 0.04), ("re_dmg_all", "percent", 0.02),
              ("hp", "percent", 0.08), ("atk_dmg", "percent", 0.03)]),
    ("Jenny", [("crit_chance", "percent", 0.02), ("atk_dmg", "percent", 0.05), ("bonus_dmg_all", "percent", 0.02),
               ("crit_chance", "percent", 0.03), ("hp", "percent", 0.03)]),
    ("Mia", [("dodge", "percent", 0.02), ("atk_dmg", "percent", 0.05), ("gold_drop", "percent", 0.03),
             ("crit_chance", "percent", 0.03), ("atk_dmg", "percent", 0.03)]),
    ("Rocket", [("bonus_dmg_ground", "percent", 0.05), ("hp", "percent", 0.05), ("re_dmg_melee", "percent", 0.03),
                ("atk_dmg", "percent", 0.06), ("hp", "percent", 0.03)]),
    ("Lowkey", [("crit_chance", "percent", 0.02), ("dodge", "percent", 0.02), ("bonus_dmg_all", "percent", 0.02),
                ("atk_dmg", "percent", 0.06), ("crit_chance", "percent", 0.02)]),
    ("Bob", [("hp", "percent", 0.06), ("re_dmg_gunner", "percent", 0.04), ("re_dmg_all", "percent", 0.02),
             ("hp", "percent", 0.08), ("hp", "percent", 0.03)]),
    ("Skar", [("bonus_dmg_melee", "percent", 0.05), ("atk_dmg", "percent", 0.04), ("material_drop", "percent", 0.04),
              ("bonus_dmg_melee", "percent", 0.06), ("atk_dmg", "percent", 0.03)]),
    ("Gunnar", [("atk_dmg", "percent", 0.04), ("hp", "percent", 0.04), ("heal_health_kit", "percent", 0.05),
                ("atk_dmg", "percent", 0.06), ("re_dmg_all", "percent", 0.02)]),
    ("Riza", [("bonus_dmg_fly", "percent", 0.05), ("crit_chance", "percent", 0.02), ("equipment_drop", "percent", 0.03),
              ("bonus_dmg_fly", "percent", 0.06), ("crit_chance", "percent", 0.02)]),
]
PROMOTION_FIRST_ID = 150

# Texts of the hero upgrade screens (name code, English), in their own id range.
HERO_TEXTS = [
    ("hero_level_info_title", "Hero Level"),
    ("hero_level_info_desc", "Level a hero up with gold and elements of its own kind; rainbow elements stand in "
                             "for any kind. Every ten levels brings a promotion with a stat bonus, and some "
                             "promotions count for every hero you own. Evolve with the hero's shards for the next "
                             "star and stronger base stats."),
    ("hero_rainbow_element_require", "(Using {0} Rainbow Element)"),
    ("not_enough_shard", "Not Enough Shard"),
    ("promotions", "Promotions"),
    ("all_heroes", "All heroes"),
    ("evolve_star_info", "DMG {0}  HP {1}"),
]
HERO_TEXT_FIRST_ID = 1500

LANGUAGE_FIRST_ID = 1000
ERROR_FIRST_ID = 100
MAX_LEVEL = 70  # rarity 6 items reach level 70


def stat(kind, op, value):
    return {"type": kind, "value": value, "op": op}


def equipment_rows():
    rows = []
    for i, (code, _, kind, weapon, main, bonus, perks) in enumerate(EQUIPMENT, start=1):
        stats = [stat(main[0], "add", main[1])] + [stat(t, op, v) for t, op, v in bonus]
        rows.append({"id": i, "version": 1, "name_code": code, "special": 0, "perks": perks,
                     "weapon_code": weapon, "type": kind, "stats": stats})
    return rows


def equipment_upgrade_rows():
    # Gold grows faster than material so that late levels are gold sinks; level L prices the step L -> L+1.
    return [{"id": level, "version": 1, "level": level, "price": 150 + 90 * (level - 1) + 6 * (level - 1) ** 2,
             "material": 2 + (level - 1) // 2 * 2} for level in range(1, MAX_LEVEL)]


def talent_rows():
    rows, next_id = [], 1
    for name, _, _, kind, op, per_level, levels in TALENTS:
        for level in range(1, levels + 1):
            row = {"id": next_id, "version": 1, "upgrade_name": name, "level": level}
            if kind:
                row["stat"] = stat(kind, op, round(per_level * level, 4))
            rows.append(row)
            next_id += 1
    return rows


def talent_price_rows():
    total = sum(levels for *_, levels in TALENTS)
    rows = []
    for n in range(total):
        # The first purchase opens at level 2 (the "Upgrades" tutorial) and is cheap; the first three
        # purchases grant the core stats, then the server draws.
        force = {0: "Vitality", 1: "Firepower", 2: "Scavenger"}.get(n, "")
        rows.append({"id": n + 1, "version": 1, "number": n + 1, "price": 200 + 150 * n + 10 * n * n,
                     "unlock_level": 2 + n // 3, "force": force, "exclude": ""})
    return rows


def language_rows():
    texts = []
    for code, name, kind, *_ in EQUIPMENT:
        texts += [(code, name), (code.lower() + "_desc", DESCRIPTIONS[kind]), ("info_m_" + code, name + " material: upgrades " + name)]
        if kind == "weapon":
            texts.append(("txt_stat_" + code.lower(), "Fires the " + name + " pattern"))
    for name, shown, desc, *_ in TALENTS:
        texts += [(name, shown), (name + "_desc", desc)]
    texts += TEXTS
    return [{"id": LANGUAGE_FIRST_ID + i, "version": 1, "name_code": code, "languages": {"en": value}}
            for i, (code, value) in enumerate(texts)]


def promotion_rows():
    rows = []
    for hero, bonuses in PROMOTIONS:
        assert len(bonuses) == len(PROMOTION_LEVELS), hero
        for level, (kind, op, value) in zip(PROMOTION_LEVELS, bonuses):
            rows.append({"id": PROMOTION_FIRST_ID + len(rows), "version": 1, "name_code": hero, "level": level,
                         "medal": 0, "all_hero": 1 if level in PROMOTION_FOR_ALL else 0, "stat": stat(kind, op, value)})
    assert PROMOTION_FIRST_ID + len(rows) <= 200, "promotion ids leave their range"
    return rows


def hero_text_rows():
    return [{"id": HERO_TEXT_FIRST_ID + i, "version": 1, "name_code": code, "languages": {"en": value}}
            for i, (code, value) in enumerate(HERO_TEXTS)]


def error_rows():
    return [{"id": ERROR_FIRST_ID + i, "error_code": code, "msg": text, "version": 1, "msg_vn": "",
             "languages": {"en": text}} for i, (code, text) in enumerate(ERRORS)]


def write_table(path, rows):
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n")


def append_rows(path, rows):
    """Appends the rows whose ids the file does not hold yet, one per line, leaving the rest as it is."""
    with open(path) as f:
        text = f.read()
    have = {r["id"] for r in json.loads(text)}
    new = [r for r in rows if r["id"] not in have]
    if not new:
        return
    body = text.rstrip()
    assert body.endswith("]"), path
    body = body[:-1].rstrip()
    with open(path, "w") as f:
        f.write(body + ",\n" + ",\n".join("  " + json.dumps(r) for r in new) + "\n]\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    db = os.path.join(assets, "db")
    write_table(os.path.join(db, "DBEquipment.json"), equipment_rows())
    write_table(os.path.join(db, "DBEquipmentUpgrade.json"), equipment_upgrade_rows())
    write_table(os.path.join(db, "DBUpgrade.json"), talent_rows())
    write_table(os.path.join(db, "DBUpgradePrice.json"), talent_price_rows())
    write_table(os.path.join(db, "DBHeroPromo.json"), promotion_rows())
    append_rows(os.path.join(db, "DBGameLanguage.json"), language_rows())
    append_rows(os.path.join(db, "DBGameLanguage.json"), hero_text_rows())
    append_rows(os.path.join(db, "DBErrorCode.json"), error_rows())


if __name__ == "__main__":
    main()
