// Enemy rows and the enemy stat records built from them.
#include "data/DBHelper.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieModel.h"

namespace {
template <typename T, typename Pred>
std::shared_ptr<T> First(const RowList<T>& rows, Pred pred) {
    for (const auto& row : rows)
        if (row && pred(*row)) return row;
    return nullptr;
}
}  // namespace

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
    enemy->m_Drop = row->drop;
    enemy->m_EnemyData = row->data;
    if (const auto& data = row->data) {
        enemy->m_Weapon2 = data->weapon2;
        enemy->m_SpawnDie = data->spawn_die;
        enemy->m_SpawnDieCount = data->spawn_die_count;
        enemy->m_SpawnAttack = data->spawn_attack;
        enemy->m_SpawnAttackCount = data->spawn_attack_count;
    }
    return enemy;
}

RowList<DBEnemy> DBHelper::GetListDBEnemies() {
    return GetList<DBEnemy>();
}

std::shared_ptr<DBEnemy> DBHelper::GetDBEnemyByNameCode(const std::string& nameCode) {
    return First(GetListDBEnemies(), [&](const DBEnemy& r) { return r.name_code == nameCode; });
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

std::shared_ptr<DBEnemyWeapon> DBHelper::GetDBEnemyWeaponByNameCode(const std::string& nameCode) {
    return First(GetList<DBEnemyWeapon>(), [&](const DBEnemyWeapon& r) { return r.name_code == nameCode; });
}

std::shared_ptr<DBEnemyWeapon> DBHelper::GetDBEnemyWeaponByWeaponId(int weaponId) {
    return First(GetList<DBEnemyWeapon>(), [&](const DBEnemyWeapon& r) { return r.weaponId == weaponId; });
}
