// The enemy stat and gun records built from the enemy and enemy gun rows.
#include "enemies/EnemyModelQueries.h"

#include <algorithm>
#include <unordered_map>

#include "data/tables/EnemyTables.h"
#include "engine/core/Log.h"

std::shared_ptr<ZombieModel> DBHelper::GetZombieModelFromDBEnemy(const std::shared_ptr<DBEnemy>& row) {
    if (!row) return nullptr;
    auto enemy = std::make_shared<ZombieModel>();
    enemy->m_EnemyNameCode = ParseEnemyNameCode(row->name_code);
    enemy->m_EnemyClass = ParseEnemyClass(row->enemy_class);
    enemy->m_BossClass = BossClass::None;
    enemy->m_EnemyRank = ParseEnemyRank(row->type);
    enemy->m_CoolDownATK = row->atk_cd;
    enemy->m_HP = row->hp;
    enemy->m_RunSpeed = row->move_speed;
    enemy->m_MoveSpeed = row->move_speed;
    enemy->m_DamShot = row->atk_ds;
    enemy->m_DamMelee = row->atk_dm;
    enemy->m_EnemyMoveType = ZombieModel::ParseMoveType(row->move_type);
    enemy->m_SpecialMove = ZombieModel::ParseMoveType(row->smove);
    enemy->m_SpecialMoveCoolDown = row->smove_cd;
    enemy->m_AttackType = ParseAttackType(row->atk_type);
    enemy->m_DeadSkill = row->dead_skill;
    enemy->m_Gun = GetEnemyGunModelByNameCode(row->weapon);
    enemy->m_Drop = row->drop;
    enemy->m_EnemyData = row->data;
    if (const auto& data = row->data) {
        enemy->m_Weapon2 = data->weapon2;
        enemy->m_SpawnDie = data->spawn_die;
        enemy->m_SpawnDieCount = data->spawn_die_count;
        enemy->m_SpawnAttack = data->spawn_attack;
        enemy->m_SpawnAttackCount = data->spawn_attack_count;
        // The reach: the row's own range, else the range of the bullets it fires.
        enemy->m_Range =
            data->range > 0 ? data->range : (data->bullet ? std::max(0.0f, data->bullet->range) : 0);
    }
    return enemy;
}

std::vector<std::shared_ptr<ZombieModel>> DBHelper::GetListZombieConfig() {
    std::vector<std::shared_ptr<ZombieModel>> models;
    for (const auto& row : GetListDBEnemies())
        if (row) models.push_back(GetZombieModelFromDBEnemy(row));
    return models;
}

std::shared_ptr<ZombieModel> DBHelper::GetZombieModelByNameCode(const std::string& nameCode) {
    return GetZombieModelFromDBEnemy(GetDBEnemyByNameCode(nameCode));
}

namespace {
void CopyGunData(const EnemyWeaponData& data, EnemyGunModel& gun) {
    gun.m_GunType = data.gun_type.empty() ? EnemyGunType::Default : ParseEnemyGunType(data.gun_type);
    gun.m_FireType = ParseFireType(data.fire_type);
    gun.m_BulletsPerShot = data.bullet_per_shot;
    gun.m_BulletDeltaTime = data.bullet_delta_time;
    gun.m_BulletAngleAccurency = data.bullet_angle_accuracy;
    gun.m_BulletSpeed = data.bullet_speed;
    gun.m_Phase1 = data.phase1;
    gun.m_Phase2 = data.phase2;
    gun.m_Phase3 = data.phase3;
    gun.m_KnockBack = data.knock_back;
    gun.m_BulletAccelerate = data.bullet_accelerate;
    gun.m_BulletGravityScale = data.bullet_gravity_scale;
    gun.m_AngleVelocity = data.angle_velocity;
    gun.m_BoomAtImpact = data.boom_at_impact;
    gun.m_GroundReflect = data.ground_reflect;
    gun.m_Homing = data.homing;
    gun.m_Piercing = data.piercing;
    gun.m_ReflectCount = static_cast<float>(data.reflect_count);
    gun.m_BulletColor = static_cast<EnemyBulletColor>(data.bullet_color);
    gun.m_BulletSize = static_cast<EnemyBulletSize>(data.bullet_size);
    gun.m_BulletDeltaAngle = data.bullet_delta_angle;
    gun.m_BatchCount = data.batch_count;
    gun.m_BatchDelay = data.batch_delay;
    gun.m_WarningAim = data.warning_aim;
    gun.m_BeLazer = data.be_laser;
}

// Every enemy asks for its guns when it is made and again each life, and the log line names the whole
// row each time. A row is never edited in place: a refreshed table brings new row objects. So the gun
// and the row's text are kept per code while the row object (and its data record) they came from live,
// and each caller still gets a gun of its own.
struct BuiltGun {
    std::weak_ptr<const DBEnemyWeapon> row;
    std::weak_ptr<const EnemyWeaponData> data;
    std::string rowText;
    EnemyGunModel gun;

    bool CameFrom(const std::shared_ptr<DBEnemyWeapon>& current) const {
        return row.lock() == current && data.lock() == current->data;
    }
};

std::unordered_map<std::string, BuiltGun>& BuiltGuns() {
    static std::unordered_map<std::string, BuiltGun> guns;
    return guns;
}

const BuiltGun& GunOfRow(const std::string& nameCode, const std::shared_ptr<DBEnemyWeapon>& row) {
    BuiltGun& built = BuiltGuns()[nameCode];
    if (built.CameFrom(row)) return built;
    built.row = row;
    built.data = row->data;
    built.rowText = DumpJson(DBEnemyWeapon::Table().ToJson(*row));
    built.gun = EnemyGunModel{};
    built.gun.m_NameCode = row->name_code;
    CopyGunData(*row->data, built.gun);
    return built;
}
}  // namespace

std::shared_ptr<EnemyGunModel> DBHelper::GetEnemyGunModelByNameCode(const std::string& nameCode) {
    if (nameCode.empty()) return nullptr;
    auto row = GetDBEnemyWeaponByNameCode(nameCode);
    // An enemy naming a gun that the table lacks (or a row without its data) gets no gun rather than a
    // gun made of zeros: the enemy then fights as its attack type allows.
    if (!row || !row->data) {
        engine::LogError("Enemy Weapon {}: {}", nameCode, row ? "row without data" : "no such row");
        return nullptr;
    }
    const BuiltGun& built = GunOfRow(nameCode, row);
    engine::LogInfo("Enemy Weapon {} {}", nameCode, built.rowText);
    return std::make_shared<EnemyGunModel>(built.gun);
}
