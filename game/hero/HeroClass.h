#pragma once
// Hero classes and item rarities shared by heroes, guns and rooms (stored as these numbers).
enum class HeroClass { None = -1, Tanker = 0, Hitman = 1, Sniper = 2, Assault = 3, Merc = 4, Ship = 10000 };

enum class ItemRarity {
    Common = 0,
    UnCommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythical = 5,
    Exalted = 6
};
