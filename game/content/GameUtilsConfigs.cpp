/*
 * Supplies weapon, hero, enemy and enemy gun records by name. Weapon defaults are looked up in the
 * database first and then in the built-in configuration, while hero and enemy base records come
 * from the built-in configuration alone. Built-in records are handed out as clones, and a record
 * that cannot be found comes back as null, so callers must test the result.
 */
#include "content/BuiltInConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/EnemyModelQueries.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"
#include "hero/HeroClass.h"
#include "hero/HeroModel.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

// These names are also lookup keys: LoadDefaultWeapon uses them as a database code and as a file
// name, so changing one breaks both lookups.
std::string GameUtils::HeroClassName(HeroClass heroClass) {
    switch (heroClass) {
        case HeroClass::None:
            return "None";
        case HeroClass::Tanker:
            return "Tanker";
        case HeroClass::Hitman:
            return "Hitman";
        case HeroClass::Sniper:
            return "Sniper";
        case HeroClass::Assault:
            return "Assault";
        case HeroClass::Merc:
            return "Merc";
        case HeroClass::Ship:
            return "Ship";
    }
    // Reached only by a value outside the named classes, which becomes its number as text.
    return std::to_string(static_cast<int>(heroClass));
}

namespace {
// The weapon record of a built-in configuration, cloned; nothing (logged) when the file is missing.
std::shared_ptr<WeaponModel> BuiltInWeaponConfig(const std::string& path) {
    auto config = WeaponConfig::Load(path);
    // Cloning keeps a caller's changes out of the loaded configuration.
    if (config && config->weaponData) return config->weaponData->Clone();
    engine::LogError("Weapon configuration missing in the database and built-in content: {}", path);
    return nullptr;
}
}  // namespace

std::shared_ptr<WeaponModel> GameUtils::LoadDefaultWeapon(HeroClass heroClass) {
    const std::string name = HeroClassName(heroClass);
    if (auto weapon = DBHelper::GetWeaponConfigByNameCode(name)) return weapon;
    return BuiltInWeaponConfig("Config/Weapons/Default/" + name);
}

std::shared_ptr<WeaponModel> GameUtils::LoadDefaultWeapon(const std::string& code) {
    // For code "Laser" the order is "default_Laser", then "Default", then the built-in file. Only
    // a miss in all three is logged.
    if (auto weapon = DBHelper::GetWeaponConfigByNameCode("default_" + code)) return weapon;
    if (auto weapon = DBHelper::GetWeaponConfigByNameCode("Default")) return weapon;
    return BuiltInWeaponConfig("Config/Weapons/Default");
}

std::shared_ptr<HeroModel> GameUtils::LoadHeroBaseConfig(const std::string& code) {
    auto config = HeroConfig::Load("Config/Heroes/" + code);
    // The condition covers both the file and the record inside it, so either one missing gives
    // null.
    return config && config->heroData ? config->heroData->Clone() : nullptr;
}

std::shared_ptr<ZombieModel> GameUtils::LoadZombieBaseConfig(const std::string& code) {
    auto config = EnemyConfig::Load("Config/Enemy/" + code);
    return config && config->zombieData ? config->zombieData->Clone() : nullptr;
}

std::shared_ptr<EnemyGunModel> GameUtils::LoadEnemyGunModel(const std::string& code) {
    if (code.empty()) return nullptr;
    return DBHelper::GetEnemyGunModelByNameCode(code);
}

std::shared_ptr<HeroModel> GameUtils::CreatePenguinJetModel() {
    auto model = std::make_shared<HeroModel>();
    // LoadPrefabShip builds its template path from this name code, so the code must match the
    // asset's folder and file name.
    model->m_HeroClass = HeroClass::Ship;
    model->m_Name = "PenguinJet";
    model->m_NameCode = "PenguinJet";
    return model;
}
