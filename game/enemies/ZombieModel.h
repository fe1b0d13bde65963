#pragma once
// The enemy stat record: what an enemy is (name code, rank, class, boss class, how it moves and attacks)
// and how strong it is. Room data and code compare these enumerations by number, so the values are fixed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct DBEnemyData;
class EnemyGunModel;

enum class EnemyRank { Mob = 0, Boss = 1, Elite = 2 };
enum class EnemyClass {
    none = -1,
    beholder = 0,
    chest = 1,
    fly = 2,
    fly_aim = 3,
    fly_round = 4,
    gun = 5,
    poggy = 6,
    plant = 7,
    turtle = 8,
    spider = 9
};
enum class BossClass {
    None = 0,
    Mantys = 1,
    EvilMech = 2,
    Destroyer = 3,
    BigSharky = 4,
    Sheriff = 5,
    TheHeart = 6,
    PiratesCaptain = 7,
    PyroBat = 8,
    Demolisher = 9,
    Devastator = 10,
    Gremlin = 11,
    Ymir = 12,
    Frank = 13,
    Bulldozer = 14,
    Garm = 15
};
enum class ZombiePhysicMoveType { Run = 0, Fly = 1, Guard = 2 };
enum class AttackType { Melee = 0, Gunner = 1 };

// The enemy table's name codes; the values are listed positions with a few fixed exceptions, and None
// (10000) marks a boss record. Only the values the code refers to by name are named here; every other
// name code is read through ParseEnemyNameCode (the list of codes is EnemyNameCodeTexts, beside the
// enemy table).
enum class EnemyNameCode : int { beholder = 0, None = 10000 };

// Case-insensitive parses of the enemy table's texts; a text that names no value gives the value 0.
EnemyNameCode ParseEnemyNameCode(const std::string& text);
std::string EnemyNameCodeText(EnemyNameCode code);
EnemyRank ParseEnemyRank(const std::string& text);
EnemyClass ParseEnemyClass(const std::string& text);
AttackType ParseAttackType(const std::string& text);
std::string BossClassText(BossClass bossClass);

class ZombieModel {
public:
    enum class EnemyMoveType {
        Stable = 0,
        RunPatrol = 1,
        Fly45 = 2,
        Float = 3,
        RunChase = 4,
        FlyChase = 5,
        Dash = 6,
        Dive = 7,
        Jump = 8,
        Tele = 9,
        Fly90 = 10
    };
    static EnemyMoveType ParseMoveType(const std::string& text);

    std::string m_Name;
    std::string m_SkinName = "skin_1";
    EnemyRank m_EnemyRank = EnemyRank::Mob;
    EnemyClass m_EnemyClass = EnemyClass::beholder;
    EnemyNameCode m_EnemyNameCode = EnemyNameCode::beholder;
    BossClass m_BossClass = BossClass::None;
    ZombiePhysicMoveType m_PhysicsMoveType = ZombiePhysicMoveType::Run;
    EnemyMoveType m_EnemyMoveType = EnemyMoveType::Stable;
    AttackType m_AttackType = AttackType::Melee;
    bool IS_ELITE = false;
    float m_EXP = 10;
    std::shared_ptr<EnemyGunModel> m_Gun;
    EnemyMoveType m_SpecialMove = EnemyMoveType::Stable;
    float m_SpecialMoveCoolDown = 0;
    std::string m_DeadSkill;
    float m_MoveSpeed = 0;
    std::string m_Drop;
    float m_DelayAttackStart = 0.5f;
    float m_DelayAttackFinish = 0.5f;
    float m_HP = 100;
    float m_DamShot = 10;
    float m_DamMelee = 10;
    float m_CoolDownATK = 1;
    float m_RunSpeed = 5;
    float m_Range = 0;
    int m_Evolve = 1;
    float m_DEF = 0;
    float m_WalkSpeed = 0.5f;
    float m_RangeDetect = 100;
    float m_TimeUpdate = 0.2f;
    engine::Vec3 m_PosSpawn{};
    std::shared_ptr<DBEnemyData> m_EnemyData;
    std::string m_Weapon2;
    std::string m_SpawnDie;
    int m_SpawnDieCount = 0;
    std::string m_SpawnAttack;
    int m_SpawnAttackCount = 0;

    // Member-wise copy (gun record and JSON part shared); the boss class is reset unless the record is a
    // boss record (name code None).
    std::shared_ptr<ZombieModel> Clone() const;
    void Normalize();
    // The table record for this record's name code, cloned and marked as a boss record when this one
    // has a boss class; a clone of this record (and the log line "check null ") when the table lacks it.
    std::shared_ptr<ZombieModel> CalcStats() const;
    bool IsBoss() const { return m_BossClass != BossClass::None; }
    // The boss class's name for a boss record, else the name code's name.
    std::string GetEnemyClass() const;
};
