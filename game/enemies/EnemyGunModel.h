#pragma once
// The gun record of an enemy that shoots: what it fires, how many bullets per shot and how far apart in
// time and angle, in how many batches, how fast the bullets fly and how they behave on the way, and the
// three phases of an aimed attack. Enemies keep their own copies (Clone) whenever they change a gun.
// Room data and the bullet code compare these enumerations by number, so the values are fixed.
#include <memory>
#include <string>

enum class EnemyGunType { None = -1, Default = 0, Rifle = 1, Sniper = 2, Rocket = 3 };
enum class FireType { None = 0, AimShot = 1, RoundShot = 2, Throw = 3 };
enum class EnemyBulletSize { Small = 0, Medium = 1, Big = 2 };
enum class EnemyBulletColor { Default = 0 };

// Case-insensitive parses of the enemy weapon table's texts. A gun type that names no value (the empty
// text included) reads as Default; a fire type that names none reads as None.
EnemyGunType ParseEnemyGunType(const std::string& text);
FireType ParseFireType(const std::string& text);
// The enumerator's name: it is also the folder of the gun's bullets, gun pictures and muzzle effects.
// A number outside the enumeration gives its decimal text.
std::string EnemyGunTypeText(EnemyGunType type);
std::string FireTypeText(FireType type);

class EnemyGunModel {
public:
    EnemyGunType m_GunType = EnemyGunType::Default;
    EnemyBulletColor m_BulletColor = EnemyBulletColor::Default;
    EnemyBulletSize m_BulletSize = EnemyBulletSize::Small;
    std::string m_NameCode;
    FireType m_FireType = FireType::None;
    int m_BulletsPerShot = 1;
    float m_BulletDeltaTime = 0;
    float m_BulletAngleAccurency = 0;
    float m_BulletSpeed = 10;
    float m_BulletDeltaAngle = 0;
    float m_Phase1 = 0;
    float m_Phase2 = 0;
    float m_Phase3 = 0;
    float m_KnockBack = 0;
    float m_BulletAccelerate = 0;
    float m_BulletGravityScale = 0;
    float m_AngleVelocity = 0;
    bool m_BoomAtImpact = false;
    bool m_GroundReflect = false;
    bool m_Homing = false;
    bool m_Piercing = false;
    float m_ReflectCount = 0;
    int m_BatchCount = 0;
    float m_BatchDelay = 0;
    bool m_WarningAim = false;
    bool m_BeLazer = false;

    // Member-wise copy.
    std::shared_ptr<EnemyGunModel> Clone() const;
    // Nothing to repair: every value is used as read.
    void Normalize() {}
    std::string GetGunTypeName() const { return EnemyGunTypeText(m_GunType); }
};
