#pragma once
// Configuration rows of the hero guns.
#include <memory>
#include <string>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"

// The JSON of DBWeaponConfig.db_skill_data: split, bounce and explosion behaviour of the gun's bullets.
struct WeaponSkillData {
    bool dam_aoe = false;
    bool split_at_impact = false;
    float sub_range = 0;
    // Split bullets deal half damage unless the row says otherwise.
    float sub_dam_ratio = 0.5f;
    float sub_accurency = 0;
    int bullet_sub = 0;
    int reflect_ground = 0;
    bool boom_at_shoot = false;
    bool boom_at_impact = false;
    int pierce_auto_lock = 0;
    int count_special_bullet = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<WeaponSkillData> Clone() const { return std::make_shared<WeaponSkillData>(*this); }
    static const JsonFields<WeaponSkillData>& Fields();
};

// One row per gun, found by `name_code` (LookupKey).
class DBWeaponConfig : public CachableObject {
public:
    int id = 0;
    std::string name;
    std::string name_code;
    int hero_class = 0;
    float dmg = 0;
    float rate = 0;
    float reload = 0;
    float range = 0;
    float knock_back = 0;
    float bullet_speed = 0;
    int bullet_per_shot = 0;
    float delta_time_bullet = 0;
    int bullets = 0;
    int weapon_pose = 0;
    int piercing = 0;
    float accurency = 0;
    float r_rarity = 0;
    float r_level = 0;
    int version = 0;
    int weaponId = 0;
    std::string bullet_color;
    int bullet_type = 0;
    int bullet_size = 0;
    int rarity = 0;
    int sub_rarity = 0;
    int base_power = 0;
    float r_const = 0;
    int special_type = 0;
    std::shared_ptr<WeaponSkillData> skill_data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    // A copy whose `skill_data` record is its own.
    std::shared_ptr<DBWeaponConfig> Clone() const;
    static const DBTable<DBWeaponConfig>& Table();
};
