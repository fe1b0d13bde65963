// Enemy rows and enemy gun rows.
#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/EnemyTables.h"

// Finds enemy and enemy gun rows by scanning the cached table, loaded on first use, for a match.
// Because GetList logs a database failure and answers an empty list, a failed load looks the same
// to callers as an unknown code or id.
RowList<DBEnemy> DBHelper::GetListDBEnemies() {
    return GetList<DBEnemy>();
}

std::shared_ptr<DBEnemy> DBHelper::GetDBEnemyByNameCode(const std::string& nameCode) {
    return FirstRow(GetListDBEnemies(), [&](const DBEnemy& r) { return r.name_code == nameCode; });
}

std::shared_ptr<DBEnemyWeapon> DBHelper::GetDBEnemyWeaponByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBEnemyWeapon>(),
                    [&](const DBEnemyWeapon& r) { return r.name_code == nameCode; });
}

std::shared_ptr<DBEnemyWeapon> DBHelper::GetDBEnemyWeaponByWeaponId(int weaponId) {
    return FirstRow(GetList<DBEnemyWeapon>(), [&](const DBEnemyWeapon& r) { return r.weaponId == weaponId; });
}
