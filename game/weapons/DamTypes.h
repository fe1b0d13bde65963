#pragma once
// The kinds of damage and the status effects a hit can carry; shared by every layer that builds or
// reads a damage record.
#include <cstdint>

enum class DamType : int32_t {
    Default = -1,
    Bullet = 0,
    Melee = 1,
    Electric = 2,
    Laser = 3,
    Burn = 4,
    Chasm = 5,
    Poison = 6,
    AOE = 7,
};

enum class DamTypeByRange : int32_t { Direct = 0, AOE = 1 };

// Status effects. Fire and Poison hurt over time; Ice and Electric only play; Normal, SmallElectric and
// Firework pick area-blast looks and rates and never sit in a hit's effect list.
enum class DamEffect : int32_t {
    None = -1,
    Fire = 0,
    Ice = 1,
    Poison = 2,
    Electric = 3,
    Normal = 4,
    SmallElectric = 5,
    Firework = 6,
};

// The effect's name as resource paths and pool names spell it ("Fire", "Ice", ...); "None" for others.
const char* DamEffectName(DamEffect effect);
