#pragma once
// The aimed-fire archetype, base of every E-family enemy. It points the "Aim_target" bone of its skeleton
// at its target, locks the aim, plays its attack animation and releases batches and fans of pooled
// E_BulletController bullets whose count, timing and spread come from its gun record. Its kinds change
// single steps through the virtual operations below.
//
// One attack: idle -> aiming (m_IsAiming, gun phase 1) -> locked (m_IsLockAim, phase 2) -> shooting
// (m_IsShooting, the batches) -> finishing (phase 3) -> idle (OnAttackFinish, m_Attacking false).
//
// It also offers its kinds a line-of-sight watch (waits until no ground lies between the enemy and the
// hero), the release of clone enemies on death and on attack, and the placement of a fresh clone.
#include <memory>
#include <string>

#include "enemies/ZombieController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ObjectTemplate;
namespace anim {
class Bone;
}
}  // namespace engine

class E_BulletController;

class E_ClassAttackFire : public ZombieController {
public:
    // The middle of the hero's hit box (its object sits at the hero's feet, where a throw from ground
    // height would strike the ground first); the hero's own position without a box.
    static engine::Vec2 HeroHitCenter(const HeroController& hero);
    ENGINE_METHODS(E_ClassAttackFire, ZombieController, {"AimOn", &E_ClassAttackFire::AimOn},
                   {"AimOff", &E_ClassAttackFire::AimOff},
                   {"DoAnimAttack", &E_ClassAttackFire::DoAnimAttack},
                   {"DoAnimAttackOnly", &E_ClassAttackFire::DoAnimAttackOnly},
                   {"DoEndAim", &E_ClassAttackFire::DoEndAim},
                   {"IScheduleFire", &E_ClassAttackFire::IScheduleFire},
                   {"LineOfSideChecking", &E_ClassAttackFire::LineOfSideChecking})

    static constexpr int kTrackAim = 4;
    // The range a bullet's aim vector is scaled to when the enemy has no fire range of its own.
    static constexpr float kUnlimitedFireRange = 100;

    // --- fields, in declaration order ---------------------------------------------------------------
    bool m_IsAiming = false;
    bool m_CorrectAim = true;
    bool m_IsLockAim = false;
    bool m_IsShooting = false;
    engine::Vec3 m_LastAimPos;
    engine::anim::Bone* m_BoneAim = nullptr;
    engine::anim::Bone* m_BoneFirePoint = nullptr;
    engine::anim::Bone* m_BoneGunDirect = nullptr;
    engine::anim::Bone* m_BoneAimRoot = nullptr;
    engine::Handle<engine::GameObject> m_CurAimTarget;
    engine::Handle<engine::GameObject> m_DefaultAimTarget;
    engine::Vec3 m_AimPosition;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabVoltrane;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabBullet;
    bool customeConfigExist = false;
    std::shared_ptr<EnemyGunModel> customeConfig;
    std::shared_ptr<engine::ObjectTemplate> customeBulletPrefab;
    int m_BatchCount = 0;
    std::shared_ptr<engine::ObjectTemplate> DefaultBulletPrefab;
    std::shared_ptr<engine::ObjectTemplate> m_Weapon2Prefab;
    bool m_UseEspecialWeapon2Prefab = false;
    std::string m_EspecialWeapon2PrefabName;
    float m_FireRange = 0;
    bool m_OnRange = false;
    bool m_OnlyFireOnRange = false;
    bool m_AimOnFire = false;
    int m_BulletInitiateAmount = 50;
    bool m_BulletSpawnOnDie = false;
    int FrameWait = 0;
    bool m_IgnoreVoltrane = false;
    bool m_ActivateLineOfside = false;
    bool m_ClearToTarget = false;
    bool m_OnLineOfSide = false;
    bool m_W1SpawnW2 = false;
    engine::Handle<engine::GameObject> m_CustomFirePoint;

    // --- new virtual operations, in contract order --------------------------------------------------
    virtual void InitAim();
    virtual FireDirect GetFireDirect();
    virtual void SpawnVoltraneFX(const FireDirect& fireDirect);
    virtual engine::Routine ISpawnBullet(FireDirect fireDirect);
    virtual void SubControlBeforeShoot() {}
    virtual void SubControlAfterShoot() {}
    virtual void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos);
    // The older form: always the main bullet and gun, no managers and no deploy delay; nothing calls it.
    virtual void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos, float angle);
    virtual void DoStartAim();
    virtual void DoEndAim();
    virtual void UpdateAiming();
    virtual void UpdateAimPos();
    virtual void KnockBack(engine::Vec2 posStart, engine::Vec3 targetPos);
    virtual engine::Routine IScheduleFire();
    virtual void GetLastAimPos();
    virtual void SetLockAim(bool isLock);
    virtual void FireOnDie() {}
    virtual void Duplicate();
    virtual void CloneAttack(bool toHero);
    virtual engine::Routine LineOfSideChecking();
    virtual void ClearToEngare() {}
    virtual void DuplicateAttack(bool toHero);
    virtual void SpawnControl(int i, int total);

    // --- overridden operations of the enemy base ----------------------------------------------------
    void DoAttack() override;
    void DoAnimAttack() override;
    void DoKnockBack(float knockBackForce, engine::Vec2 direct) override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void UpdateAI() override;
    void OnAttackFinish() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void SetDirectToward(MoveDirect moveDirect, bool force) override;

    // --- plain operations called by name ------------------------------------------------------------
    void AimOn();
    void AimOff();
    void DoAnimAttackOnly();

    // The gun a burst fires: the custom one when set, else the main gun.
    const std::shared_ptr<EnemyGunModel>& FiringGun() const;
    // A pooled bullet of the template, given the enemy's record, the gun, the enemy and its cached
    // managers, and placed at `posStart`; nullptr when the template is missing or carries no bullet.
    E_BulletController* TakeBullet(const std::shared_ptr<engine::ObjectTemplate>& prefab,
                                   const std::shared_ptr<EnemyGunModel>& gun, engine::Vec2 posStart);
    // World position of a skeleton bone; the enemy's own position without it.
    engine::Vec2 BoneWorld(const engine::anim::Bone* bone) const;
    // The hero's hit-box object, else the target's object: what bullets home on.
    engine::GameObject* TargetObject() const;

protected:
    engine::Coroutine m_ScheduleFire, m_SpawnBulletRoutine, m_LineOfSideRoutine;

    // The current gun's picture on the gun image and, with an equipment manager, on the skeleton.
    void ShowGunImage();

    // Clones count toward the room's total, so the room clears only when they die too.
    static void AddEnemiesToRoom(int count);

private:
    void ReleaseClones(const std::vector<std::shared_ptr<engine::ObjectTemplate>>& list, int count, bool onDeath);
};

// A melee enemy of the E family: the enemy base as it is.
class E_ClassAttackMelee : public ZombieController {};
