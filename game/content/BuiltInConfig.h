#pragma once
// Built-in configuration objects: JSON data assets packaged with the game, each holding one model record
// that the loaders clone when the database has nothing better. A file names its type and sets the
// record's fields by their model names; fields it leaves out keep the model's defaults:
//
//     {"type": "HeroConfig",   "heroData":   {"m_NameCode": "Hank", "m_HeroClass": "Assault", ...}}
//     {"type": "EnemyConfig",  "zombieData": {"m_EnemyNameCode": "gun_1_1_1", "m_Gun": {...}, ...}}
//     {"type": "WeaponConfig", "weaponData": {"m_NameCode": "Assault", "m_Dmg": 10, ...}}
//     {"type": "PerkConfig",   "perkData":   {"m_NameCode": "PerkHeal", "m_IsInstant": true,
//                                             "m_MainStat": {"m_SupportType": "current_hp", ...}, ...}}
//
// Enumerations are written as their value or their name (names ignore letter case). A missing file
// yields nothing; a file that is not valid JSON or not of the expected type is refused with an error
// naming it; an unknown field or a value of the wrong kind is logged with the file and field and
// skipped, like a template field.
#include <memory>

#include <nlohmann/json_fwd.hpp>
#include <string>

class HeroModel;
class PerkModel;
class WeaponModel;
class ZombieModel;

struct HeroConfig {
    std::shared_ptr<HeroModel> heroData;
    // The config at the resource path (assets/<path>.json); nullptr when missing or refused.
    static std::shared_ptr<HeroConfig> Load(const std::string& path);
    // A hero record written with the same field names, wherever it sits (a hero template carries one).
    static std::shared_ptr<HeroModel> ReadHero(const nlohmann::json& data, const std::string& source);
};

struct EnemyConfig {
    std::shared_ptr<ZombieModel> zombieData;
    static std::shared_ptr<EnemyConfig> Load(const std::string& path);
};

struct WeaponConfig {
    std::shared_ptr<WeaponModel> weaponData;
    static std::shared_ptr<WeaponConfig> Load(const std::string& path);
};

struct PerkConfig {
    std::shared_ptr<PerkModel> perkData;
    static std::shared_ptr<PerkConfig> Load(const std::string& path);
};
