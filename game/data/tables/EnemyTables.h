#pragma once
// Configuration rows of the enemy kinds and the enemy guns.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/RowLookup.h"

// Every name code the enemy table may hold, in listed order: the enemy records number the codes by
// their position here, and the seed builder validates the table against it.
const std::vector<std::string>& EnemyNameCodeTexts();

// A boss skill: its damage is the enemy's shot damage times `dmg`.
struct DBEnemySkill {
    std::string name;
    std::string name_code;
    float dmg = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DBEnemySkill>& Fields();
};

// Speed and range of the bullets an enemy fires itself.
struct DBZombieBullet {
    float speed = 0;
    float range = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DBZombieBullet>& Fields();
};

// The JSON of DBEnemy.db_data.
struct DBEnemyData {
    std::optional<OrderedMap<DBEnemySkill>> skills;
    std::shared_ptr<DBZombieBullet> bullet;
    // How close the enemy comes to attack (its reach), in world units; 0 or less when not given.
    float range = 0;
    std::string weapon2;
    std::string spawn_die;
    int spawn_die_count = 0;
    std::string spawn_attack;
    int spawn_attack_count = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    // A deep copy (the bullet record included).
    std::shared_ptr<DBEnemyData> Clone() const;
    // An absent skill map becomes empty and an absent bullet record a zero one.
    void Normalize();
    // The enemy codes of `spawn_die` / `spawn_attack`, split at ",", in order; empty pieces are left out.
    std::vector<std::string> SpawnDieCodes() const { return SplitCodes(spawn_die); }
    std::vector<std::string> SpawnAttackCodes() const { return SplitCodes(spawn_attack); }
    static std::vector<std::string> SplitCodes(const std::string& text);

    static const JsonFields<DBEnemyData>& Fields();
};

// One row per enemy kind; found by id, and by `name_code` (LookupKey) or `enemy_class`.
class DBEnemy : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    std::string enemy_class;
    std::string type;
    std::string move_type;
    std::string smove;
    float smove_cd = 0;
    std::string atk_type;
    std::string dead_skill;
    float hp = 0;
    std::string weapon;
    float atk_ds = 0;
    float atk_dm = 0;
    float move_speed = 0;
    float atk_cd = 0;
    int skin = 0;
    std::string drop;
    std::shared_ptr<DBEnemyData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    std::shared_ptr<DBEnemy> Clone() const;
    static const DBTable<DBEnemy>& Table();
};

// The JSON of DBEnemyWeapon.db_data: the firing pattern and bullets of an enemy gun.
struct EnemyWeaponData {
    std::string gun_type;
    std::string fire_type;
    int batch_count = 0;
    float batch_delay = 0;
    int bullet_per_shot = 0;
    float bullet_delta_time = 0;
    float bullet_delta_angle = 0;
    float bullet_angle_accuracy = 0;
    std::string bullet_image;
    bool warning_aim = false;
    float phase1 = 0;
    float phase2 = 0;
    float phase3 = 0;
    float knock_back = 0;
    float bullet_speed = 0;
    float bullet_accelerate = 0;
    float bullet_gravity_scale = 0;
    float angle_velocity = 0;
    bool boom_at_impact = false;
    bool ground_reflect = false;
    bool homing = false;
    bool piercing = false;
    int reflect_count = 0;
    int bullet_color = 0;
    int bullet_size = 0;
    bool be_laser = false;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<EnemyWeaponData> Clone() const { return std::make_shared<EnemyWeaponData>(*this); }
    static const JsonFields<EnemyWeaponData>& Fields();
};

// One row per enemy gun, found by `name_code` (LookupKey) or `weaponId`.
class DBEnemyWeapon : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    int weaponId = 0;
    std::shared_ptr<EnemyWeaponData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBEnemyWeapon>& Table();
};
