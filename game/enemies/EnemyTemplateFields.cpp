#include "enemies/EnemyTemplateFields.h"

namespace {
// Reads `key` when present; a value of the wrong kind is an error naming the key.
template <typename V>
bool Optional(const nlohmann::json& j, const char* key, V& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if constexpr (std::is_same_v<V, bool>) {
        if (!it->is_boolean()) {
            error = std::string(key) + ": expected true or false";
            return false;
        }
        out = it->get<bool>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!it->is_string()) {
            error = std::string(key) + ": expected a string";
            return false;
        }
        out = it->get<std::string>();
    } else if constexpr (std::is_enum_v<V>) {
        if (!it->is_number_integer()) {
            error = std::string(key) + ": expected an integer (enum value)";
            return false;
        }
        out = static_cast<V>(it->get<int>());
    } else {
        if (!it->is_number()) {
            error = std::string(key) + ": expected a number";
            return false;
        }
        out = it->get<V>();
    }
    return true;
}

bool ExpectObject(const nlohmann::json& j, std::string& error) {
    if (j.is_object()) return true;
    error = "expected an object";
    return false;
}
}  // namespace

namespace EnemyTemplateFields {

bool ReadZombieModel(const nlohmann::json& j, ZombieModel& out, std::string& error) {
    if (!ExpectObject(j, error)) return false;
    std::string nameCode = EnemyNameCodeText(out.m_EnemyNameCode);
    const bool ok = Optional(j, "m_Name", out.m_Name, error) && Optional(j, "m_SkinName", out.m_SkinName, error) &&
                    Optional(j, "m_EnemyNameCode", nameCode, error) &&
                    Optional(j, "m_BossClass", out.m_BossClass, error) &&
                    Optional(j, "m_PhysicsMoveType", out.m_PhysicsMoveType, error) &&
                    Optional(j, "m_AttackType", out.m_AttackType, error) &&
                    Optional(j, "m_EnemyClass", out.m_EnemyClass, error) &&
                    Optional(j, "m_EnemyMoveType", out.m_EnemyMoveType, error) &&
                    Optional(j, "IS_ELITE", out.IS_ELITE, error) && Optional(j, "m_Evolve", out.m_Evolve, error) &&
                    Optional(j, "m_HP", out.m_HP, error) && Optional(j, "m_DamShot", out.m_DamShot, error) &&
                    Optional(j, "m_RunSpeed", out.m_RunSpeed, error) && Optional(j, "m_Range", out.m_Range, error) &&
                    Optional(j, "m_RangeDetect", out.m_RangeDetect, error) &&
                    Optional(j, "m_CoolDownATK", out.m_CoolDownATK, error) &&
                    Optional(j, "m_WalkSpeed", out.m_WalkSpeed, error) &&
                    Optional(j, "m_TimeUpdate", out.m_TimeUpdate, error);
    if (!ok) return false;
    const EnemyNameCode code = ParseEnemyNameCode(nameCode);
    // Names that are no name code read as the first value; refuse them instead of making a beholder.
    if (code == EnemyNameCode::beholder && nameCode != "beholder") {
        error = "m_EnemyNameCode: unknown name code '" + nameCode + "'";
        return false;
    }
    out.m_EnemyNameCode = code;
    return true;
}

bool ReadGunModel(const nlohmann::json& j, EnemyGunModel& out, std::string& error) {
    if (!ExpectObject(j, error)) return false;
    return Optional(j, "m_NameCode", out.m_NameCode, error) && Optional(j, "m_GunType", out.m_GunType, error) &&
           Optional(j, "m_BulletColor", out.m_BulletColor, error) &&
           Optional(j, "m_FireType", out.m_FireType, error);
}

bool ReadBulletModel(const nlohmann::json& j, ZombieBulletModel& out, std::string& error) {
    if (!ExpectObject(j, error)) return false;
    return Optional(j, "m_BulletSpeed", out.m_BulletSpeed, error) &&
           Optional(j, "m_BulletRange", out.m_BulletRange, error) &&
           Optional(j, "m_CollideWithGround", out.m_CollideWithGround, error) &&
           Optional(j, "m_Dam", out.m_Dam, error) && Optional(j, "m_KnockBack", out.m_KnockBack, error) &&
           Optional(j, "m_BulletAccelerate", out.m_BulletAccelerate, error) &&
           Optional(j, "m_BulletGravityScale", out.m_BulletGravityScale, error) &&
           Optional(j, "m_AngleVelocity", out.m_AngleVelocity, error) &&
           Optional(j, "m_BoomAtImpact", out.m_BoomAtImpact, error) &&
           Optional(j, "m_GroundReflect", out.m_GroundReflect, error) && Optional(j, "m_Homing", out.m_Homing, error) &&
           Optional(j, "m_Piercing", out.m_Piercing, error) &&
           Optional(j, "m_ReflectCount", out.m_ReflectCount, error) &&
           Optional(j, "m_FireType", out.m_FireType, error) &&
           Optional(j, "m_BulletAngleAccurency", out.m_BulletAngleAccurency, error) &&
           Optional(j, "m_GunType", out.m_GunType, error) && Optional(j, "m_BeLaser", out.m_BeLaser, error) &&
           Optional(j, "m_Phase1", out.m_Phase1, error) && Optional(j, "m_Phase2", out.m_Phase2, error) &&
           Optional(j, "m_Phase3", out.m_Phase3, error);
}

}  // namespace EnemyTemplateFields
