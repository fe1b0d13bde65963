/*
 * Maps the gun row and its nested skill record to stored names: one list ties JSON keys to
 * WeaponSkillData members, the other ties database columns to DBWeaponConfig members.
 * ConvertToJSON and ParseData both go through the first list, so writing and reading agree on the
 * keys. Each list is a function-local static, built on the first call and then shared by reference
 * for the rest of the run. Clone exists because a row holds its skill record through a shared
 * pointer.
 */
#include "data/tables/WeaponTables.h"

// A member missing from this list is neither written by ConvertToJSON nor read by ParseData, so a
// new member of the struct needs an entry here too. The key text is given apart from the member,
// so renaming the member leaves the stored JSON as it was.
const JsonFields<WeaponSkillData>& WeaponSkillData::Fields() {
    using R = WeaponSkillData;
    static const JsonFields<R> fields{
        {"dam_aoe", &R::dam_aoe},
        {"split_at_impact", &R::split_at_impact},
        {"sub_range", &R::sub_range},
        {"sub_dam_ratio", &R::sub_dam_ratio},
        {"sub_accurency", &R::sub_accurency},
        {"bullet_sub", &R::bullet_sub},
        {"reflect_ground", &R::reflect_ground},
        {"boom_at_shoot", &R::boom_at_shoot},
        {"boom_at_impact", &R::boom_at_impact},
        {"pierce_auto_lock", &R::pierce_auto_lock},
        {"count_special_bullet", &R::count_special_bullet},
    };
    return fields;
}

std::shared_ptr<DBWeaponConfig> DBWeaponConfig::Clone() const {
    auto copy = std::make_shared<DBWeaponConfig>(*this);
    // The copy constructor copies only the pointer, so until this line both rows share one skill
    // record and a change through either would show in both. A row without skill data keeps a null
    // pointer in its copy.
    if (skill_data) copy->skill_data = skill_data->Clone();
    return copy;
}

// Only `id` carries the Key flag, while LookupKey answers `name_code`; `weaponId` is a plain
// column and plays no part in either. Many neighbours share a type, so swapping the texts of `dmg`
// and `rate` would still compile and exchange their values.
const DBTable<DBWeaponConfig>& DBWeaponConfig::Table() {
    using C = DBColumn<DBWeaponConfig>;
    using T = DBWeaponConfig;
    static const DBTable<DBWeaponConfig> table(
        "DBWeaponConfig", {
                              C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                              C::Make("name", &T::name, SqlType::Varchar),
                              C::Make("name_code", &T::name_code, SqlType::Varchar),
                              C::Make("hero_class", &T::hero_class, SqlType::Integer),
                              C::Make("dmg", &T::dmg, SqlType::Float),
                              C::Make("rate", &T::rate, SqlType::Float),
                              C::Make("reload", &T::reload, SqlType::Float),
                              C::Make("range", &T::range, SqlType::Float),
                              C::Make("knock_back", &T::knock_back, SqlType::Float),
                              C::Make("bullet_speed", &T::bullet_speed, SqlType::Float),
                              C::Make("bullet_per_shot", &T::bullet_per_shot, SqlType::Integer),
                              C::Make("delta_time_bullet", &T::delta_time_bullet, SqlType::Float),
                              C::Make("bullets", &T::bullets, SqlType::Integer),
                              C::Make("weapon_pose", &T::weapon_pose, SqlType::Integer),
                              C::Make("piercing", &T::piercing, SqlType::Integer),
                              C::Make("accurency", &T::accurency, SqlType::Float),
                              C::Make("r_rarity", &T::r_rarity, SqlType::Float),
                              C::Make("r_level", &T::r_level, SqlType::Float),
                              C::Make("version", &T::version, SqlType::Integer),
                              C::Make("weaponId", &T::weaponId, SqlType::Integer),
                              C::Make("bullet_color", &T::bullet_color, SqlType::Varchar),
                              C::Make("bullet_type", &T::bullet_type, SqlType::Integer),
                              C::Make("bullet_size", &T::bullet_size, SqlType::Integer),
                              C::Make("rarity", &T::rarity, SqlType::Integer),
                              C::Make("sub_rarity", &T::sub_rarity, SqlType::Integer),
                              C::Make("base_power", &T::base_power, SqlType::Integer),
                              C::Make("r_const", &T::r_const, SqlType::Float),
                              C::Make("special_type", &T::special_type, SqlType::Integer),
                              C::Json("db_skill_data", "skill_data", &T::skill_data),
                          });
    return table;
}
