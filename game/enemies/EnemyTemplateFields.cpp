/*
 * Fills the stat, gun and bullet records of enemy templates from JSON objects. Each reader first
 * insists on an object, then hands its members one by one to Optional, which picks the accepted
 * JSON kind from the field's C++ type. Two texts report trouble: error goes with a false return
 * and costs the whole record, while problems gathers the members that were skipped and leaves the
 * result true. The caller passes problems to LogProblems once the record is read.
 */
#include "enemies/EnemyTemplateFields.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {
// Reads `key` when present. A value of the wrong kind (or a number the field cannot hold) leaves the
// field at its default and is noted in `problems`, so one bad member never costs the whole record.
template <typename V>
void Optional(const nlohmann::json& j, const char* key, V& out, std::string& problems) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const char* expected = nullptr;
    if constexpr (std::is_same_v<V, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
        else expected = "true or false";
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
        else expected = "a string";
    } else if constexpr (std::is_enum_v<V>) {
        // Only a JSON integer will do, so 2 is taken and 2.0 is not. The range tested is that of
        // int, not of the enumerators, so a number without an enumerator is stored as it stands.
        if (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int>::min() &&
            it->get<int64_t>() <= std::numeric_limits<int>::max())
            out = static_cast<V>(it->get<int>());
        else
            expected = "an integer (enum value)";
    } else {
        // NAN marks a value that is no number, so the finite test below turns it down and the cast
        // is not reached.
        const double value = it->is_number() ? it->get<double>() : NAN;
        // Converting a double beyond the target type's range is undefined in C++, so the bounds
        // are tested before the cast. For a float field 1e39 is refused, as the largest float is
        // about 3.4e38.
        const bool fits = std::isfinite(value) && value >= double(std::numeric_limits<V>::lowest()) &&
                          value <= double(std::numeric_limits<V>::max());
        if (fits) out = static_cast<V>(value);
        else expected = it->is_number() ? "a number in range" : "a number";
    }
    if (!expected) return;
    // Entries are joined by commas: a number under m_EnemyNameCode and a text under m_HP give
    // "m_EnemyNameCode should be a string, m_HP should be a number".
    if (!problems.empty()) problems += ", ";
    problems += std::string(key) + " should be " + expected;
}

bool ExpectObject(const nlohmann::json& j, std::string& error) {
    if (j.is_object()) return true;
    error = "expected an object";
    return false;
}
}  // namespace

namespace EnemyTemplateFields {

void LogProblems(const char* record, const std::string& problems) {
    if (!problems.empty()) engine::LogError("enemy template {}: {}; those members keep their defaults", record, problems);
}

bool ReadZombieModel(const nlohmann::json& j, ZombieModel& out, std::string& error, std::string& problems) {
    if (!ExpectObject(j, error)) return false;
    // Starts from the code the record already has, so a template without m_EnemyNameCode, or with
    // one that is no text, keeps it.
    std::string nameCode = EnemyNameCodeText(out.m_EnemyNameCode);
    Optional(j, "m_Name", out.m_Name, problems);
    Optional(j, "m_SkinName", out.m_SkinName, problems);
    Optional(j, "m_EnemyNameCode", nameCode, problems);
    Optional(j, "m_BossClass", out.m_BossClass, problems);
    Optional(j, "m_PhysicsMoveType", out.m_PhysicsMoveType, problems);
    Optional(j, "m_AttackType", out.m_AttackType, problems);
    Optional(j, "m_EnemyClass", out.m_EnemyClass, problems);
    Optional(j, "m_EnemyMoveType", out.m_EnemyMoveType, problems);
    Optional(j, "IS_ELITE", out.IS_ELITE, problems);
    Optional(j, "m_Evolve", out.m_Evolve, problems);
    Optional(j, "m_HP", out.m_HP, problems);
    Optional(j, "m_DamShot", out.m_DamShot, problems);
    Optional(j, "m_RunSpeed", out.m_RunSpeed, problems);
    Optional(j, "m_Range", out.m_Range, problems);
    Optional(j, "m_RangeDetect", out.m_RangeDetect, problems);
    Optional(j, "m_CoolDownATK", out.m_CoolDownATK, problems);
    Optional(j, "m_WalkSpeed", out.m_WalkSpeed, problems);
    Optional(j, "m_TimeUpdate", out.m_TimeUpdate, problems);
    const EnemyNameCode code = ParseEnemyNameCode(nameCode);
    // Names that are no name code read as the first value; refuse them instead of making a beholder.
    if (code == EnemyNameCode::beholder && nameCode != "beholder") {
        error = "m_EnemyNameCode: unknown name code '" + nameCode + "'";
        return false;
    }
    // Stored last: on a refusal above the other members are already changed, so a caller must drop
    // the record when the result is false.
    out.m_EnemyNameCode = code;
    return true;
}

bool ReadGunModel(const nlohmann::json& j, EnemyGunModel& out, std::string& error, std::string& problems) {
    if (!ExpectObject(j, error)) return false;
    Optional(j, "m_NameCode", out.m_NameCode, problems);
    Optional(j, "m_GunType", out.m_GunType, problems);
    Optional(j, "m_BulletColor", out.m_BulletColor, problems);
    Optional(j, "m_FireType", out.m_FireType, problems);
    return true;
}

// FieldCodec passes the component's own record here, not a fresh one, so members missing from the
// JSON keep the values they had.
bool ReadBulletModel(const nlohmann::json& j, ZombieBulletModel& out, std::string& error, std::string& problems) {
    if (!ExpectObject(j, error)) return false;
    Optional(j, "m_BulletSpeed", out.m_BulletSpeed, problems);
    Optional(j, "m_BulletRange", out.m_BulletRange, problems);
    Optional(j, "m_CollideWithGround", out.m_CollideWithGround, problems);
    Optional(j, "m_Dam", out.m_Dam, problems);
    Optional(j, "m_KnockBack", out.m_KnockBack, problems);
    Optional(j, "m_BulletAccelerate", out.m_BulletAccelerate, problems);
    Optional(j, "m_BulletGravityScale", out.m_BulletGravityScale, problems);
    Optional(j, "m_AngleVelocity", out.m_AngleVelocity, problems);
    Optional(j, "m_BoomAtImpact", out.m_BoomAtImpact, problems);
    Optional(j, "m_GroundReflect", out.m_GroundReflect, problems);
    Optional(j, "m_Homing", out.m_Homing, problems);
    Optional(j, "m_Piercing", out.m_Piercing, problems);
    Optional(j, "m_ReflectCount", out.m_ReflectCount, problems);
    Optional(j, "m_FireType", out.m_FireType, problems);
    Optional(j, "m_BulletAngleAccurency", out.m_BulletAngleAccurency, problems);
    Optional(j, "m_GunType", out.m_GunType, problems);
    Optional(j, "m_BeLaser", out.m_BeLaser, problems);
    Optional(j, "m_Phase1", out.m_Phase1, problems);
    Optional(j, "m_Phase2", out.m_Phase2, problems);
    Optional(j, "m_Phase3", out.m_Phase3, problems);
    return true;
}

}  // namespace EnemyTemplateFields
