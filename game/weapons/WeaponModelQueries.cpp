// Gun models from the weapon configuration rows and the owned weapon items.
#include "weapons/WeaponModelQueries.h"

#include <set>

#include "data/RowQuery.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/WeaponTables.h"
#include "engine/core/Log.h"
#include "progression/EquipmentModelQueries.h"

namespace {
// The gun of a weapon item, carrying the item's uid; none (logged) when no gun config has its code.
std::shared_ptr<WeaponModel> WeaponOfItem(const EquipmentModel& item, const std::string& weaponCode) {
    // The lookup builds a new model on every call, so writing the item's uid into it below cannot
    // change the gun of another item that names the same code. Callers must expect null, which
    // GetListUniqueWeapons filters out in its add step.
    auto weapon = DBHelper::GetWeaponConfigByNameCode(weaponCode);
    if (!weapon) {
        engine::LogWarning("weapon item {} names gun \"{}\", which has no config row; not listed", item.m_Uid,
                           weaponCode);
        return nullptr;
    }
    weapon->m_PlayerWeaponUId = item.m_Uid;
    return weapon;
}
}  // namespace

std::shared_ptr<WeaponModel> DBHelper::GetWeaponFromDBConfig(const std::shared_ptr<DBWeaponConfig>& row) {
    if (!row) return nullptr;
    // The row's damage, rate and magazine size are assigned again below, so those fields end with
    // the row's values whatever the constructor made of these arguments.
    auto gun = std::make_shared<WeaponModel>("", false, row->bullet_speed, row->dmg, false, true, false,
                                             false, 1.0f, 100);
    gun->m_WeaponConfigId = row->weaponId;
    gun->m_Bullets = row->bullets;
    gun->m_Name = row->name;
    gun->m_Level = 1;
    gun->m_NameCode = row->name_code;
    gun->m_Dmg = row->dmg;
    gun->m_Stat_Pierce = row->piercing;
    gun->m_Range = row->range;
    gun->m_Rate = row->rate;
    gun->m_Reload = row->reload;
    gun->m_BulletSpeed = row->bullet_speed;
    gun->m_TimePrepare = 1;
    gun->m_KnockBack = row->knock_back;
    gun->m_HeroClass = static_cast<HeroClass>(row->hero_class);
    gun->m_BulletsPerShot = row->bullet_per_shot;
    gun->m_DeltaTimeBullet = row->delta_time_bullet;
    gun->m_PoseType = row->weapon_pose;
    gun->m_RRarity = row->r_rarity;
    gun->m_RLevel = row->r_level;
    gun->m_Accurency = row->accurency;
    gun->m_Rarity = static_cast<ItemRarity>(row->rarity);
    gun->m_SubRarity = row->sub_rarity;
    // The row stores the enumerators' numbers, so renumbering these enums would change the meaning
    // of existing rows: bullet_type 2 gives piercing, bullet_size 1 gives big.
    gun->m_BulletType = static_cast<WeaponModel::BulletType>(row->bullet_type);
    gun->m_BulletSize = static_cast<WeaponModel::BulletSize>(row->bullet_size);
    // Text that names no colour, including a known name in the wrong case, ends as orange instead
    // of failing the row.
    gun->m_BulletColor =
        WeaponModel::ParseBulletColor(row->bullet_color).value_or(WeaponModel::BulletColor::orange);
    // A row without skill data skips this block, and its sub-bullet, blast and reflect fields keep
    // what construction gave them.
    if (const auto& skill = row->skill_data) {
        gun->m_IsAura = skill->dam_aoe;
        gun->m_Stat_SplitAtImpact = skill->split_at_impact;
        gun->m_SubDamRatio = skill->sub_dam_ratio;
        gun->m_SubRange = skill->sub_range;
        gun->m_SubAccurency = skill->sub_accurency;
        gun->m_BulletsSub = skill->bullet_sub;
        gun->m_Stat_GroundReflect = skill->reflect_ground;
        gun->m_IsBoomAtShoot = skill->boom_at_shoot;
        gun->m_Stat_BoomAtImpact = skill->boom_at_impact;
        gun->m_Stat_BounceCheck = skill->pierce_auto_lock;
        gun->m_CountSpecialBullet = skill->count_special_bullet;
    }
    gun->m_BasePower = static_cast<float>(row->base_power);
    return gun;
}

std::shared_ptr<WeaponModel> DBHelper::GetWeaponConfigByNameCode(const std::string& nameCode) {
    // The code must match exactly, letter case included. A null row passes through
    // GetWeaponFromDBConfig as a null gun.
    return GetWeaponFromDBConfig(
        FirstRow(GetWeaponConfigs(), [&](const DBWeaponConfig& r) { return r.name_code == nameCode; }));
}

std::vector<std::shared_ptr<WeaponModel>> DBHelper::GetAllConfigWeaponModels() {
    std::vector<std::shared_ptr<WeaponModel>> models;
    // Null rows are skipped, so callers can use each entry without a null check.
    for (const auto& row : GetWeaponConfigs())
        if (row) models.push_back(GetWeaponFromDBConfig(row));
    return models;
}

std::vector<std::shared_ptr<WeaponModel>> DBHelper::GetListUniqueWeapons() {
    std::vector<std::shared_ptr<WeaponModel>> weapons;
    std::set<std::string> listed;
    // The first gun added under a name code wins. With "A" worn as item 7, and items 9 ("A") and
    // 12 ("B") owned, the list is "A" carrying 7, then "B" carrying 12. The null test must stay
    // first, because the insert reads the gun's code.
    auto add = [&](const std::shared_ptr<WeaponModel>& weapon) {
        if (weapon && listed.insert(weapon->m_NameCode).second) weapons.push_back(weapon);
    };
    auto worn = GetPlayerEquipmentItemByUid(GetPlayerEquipment()->weapon);
    engine::LogInfo("Load weapon equip{}", worn ? worn->m_NameCode : std::string());
    // The worn model was built from its config row, so it already carries that row's gun code.
    if (worn && worn->m_NameCode != "Default") add(WeaponOfItem(*worn, worn->m_WeaponCode));
    // The worn item may turn up here again, and add drops it by its code. This loop does not test
    // for "Default", so an owned item of that name is listed in its row order.
    for (const auto& item : GetListPlayerEquipmentItems())
        if (item->m_Type == EquipmentType::weapon) add(WeaponOfItem(*item, item->m_WeaponCode));
    return weapons;
}
