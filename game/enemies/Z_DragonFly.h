#pragma once
// The flying shooters. A dragonfly flies like a flyer and aims like a gunner, with an aim bone and an IK
// constraint of its skeleton; each "fire" event of its skeleton shoots a burst straight at its aim point.
// A fire bat is a dragonfly with fire bullets and a fire muzzle flash whose body vanishes at death. A
// quadrone hangs a lock-on marker with an aim line on its target, locks it in place when it attacks and
// fires its four guns in pairs at the locked point; its bullets end at the marker.
#include <memory>

#include "enemies/Z_Flyer.h"
#include "enemies/Z_Gunner.h"

class LineController;
namespace engine::anim {
class IkConstraint;
}

class Z_DragonFly : public Z_Flyer {
public:
    ENGINE_METHODS(Z_DragonFly, Z_Flyer, {"DoEndAim", &Z_DragonFly::DoEndAim})

    static constexpr int kTrackAim = Z_Gunner::kTrackAim;

    ZombieBulletModel m_BulletData;
    bool m_CorrectAim = true;
    int m_BulletsPerShot = 1;
    float m_DeltaTimeBullet = 0.05f;
    engine::Handle<engine::GameObject> m_DefaultAimTarget;
    engine::Handle<engine::GameObject> m_CurAimTarget;
    engine::Vec3 m_PosGunDirect;
    engine::Vec3 m_PosSpawnPoint;
    engine::anim::Bone* m_BoneAim = nullptr;
    engine::anim::Bone* m_BoneFirePoint = nullptr;
    engine::anim::Bone* m_BoneGunDirect = nullptr;
    engine::anim::Bone* m_BoneAimRoot = nullptr;
    engine::anim::IkConstraint* ikAim = nullptr;
    float ikAimMix = 1;
    bool m_IsAiming = false;
    std::shared_ptr<engine::ObjectTemplate> m_PrefBullet;
    std::shared_ptr<engine::ObjectTemplate> m_PrefVoltrane;
    bool IS_LOCK_AIM = false;

    void DoAttack() override;
    void UpdateMove(MoveDirect moveDirect) override { Z_Flyer::UpdateMove(moveDirect); }
    void OnCreate() override;
    void OnStart() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void DoIdle(bool isForce) override { ZombieController::DoIdle(isForce); }
    void OnPhysicsStep() override;
    void OnAttackFinish() override;
    void UpdateFindTargetAttack() override;
    void OnAppearFinish() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    virtual void InitBones();
    virtual void InitEnemy() {}
    virtual void DieOrigin(float dam, DamType damType, bool animDie);
    virtual void UpdateAiming();
    virtual void DoStartAim();
    virtual void DoEndAim();
    virtual void OnFire();
    virtual void SpawnBullet(engine::Vec2 posSpawn);
    virtual void DoSpawnBullet(engine::Vec2 posSpawn);
    virtual void NormalizeAim();
    virtual engine::Routine ISpawnBullet(engine::Vec2 posSpawn);

protected:
    // The pool templates of the bullet and the muzzle flash this kind fires.
    virtual void TakeShotTemplates();
    // Takes a bullet from the pool at the spawn point with this shooter's records; null when none.
    Z_GunnerBullet* TakeBullet(engine::Vec2 posSpawn);
    void InitAimConstraint();
    void ListenTo(const char* eventName, void (Z_DragonFly::*handler)());
};

class Z_FireBat : public Z_DragonFly {
public:
    void OnCreate() override { Z_DragonFly::OnCreate(); }
    void LoadPrefabs() override { Z_DragonFly::LoadPrefabs(); }
    void DoDie(float dam, DamType damType, bool animDie) override;

protected:
    void TakeShotTemplates() override;
};

class Z_Quadrone : public Z_DragonFly {
public:
    ENGINE_METHODS(Z_Quadrone, Z_DragonFly, {"DoFollowTarget", &Z_Quadrone::DoFollowTarget})

    static constexpr int kPoolShots = 12, kTrackFocus = 1;
    static constexpr float kMinBulletRange = 3, kFollowAgain = 0.5f, kLineFollow = 0.1f, kLineLocked = 0.3f;

    engine::anim::Bone* m_BoneFirePoint1 = nullptr;
    engine::anim::Bone* m_BoneFirePoint2 = nullptr;
    engine::anim::Bone* m_BoneFirePoint3 = nullptr;
    engine::anim::Bone* m_BoneFirePoint4 = nullptr;
    engine::anim::Bone* m_BoneGunDirect1 = nullptr;
    engine::anim::Bone* m_BoneGunDirect2 = nullptr;
    engine::anim::Bone* m_BoneGunDirect3 = nullptr;
    engine::anim::Bone* m_BoneGunDirect4 = nullptr;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimLockTarget;
    engine::Handle<LineController> m_LineAim;

    void DoSleepStart(float timeSleep) override;
    void DoBlindStart(float timeBlind) override;
    void DoAttack() override;
    void LoadPrefabs() override;
    void OnPhysicsStep() override;
    void OnAttackFinish() override;
    void OnAppearFinish() override { Z_DragonFly::OnAppearFinish(); }
    void DoDie(float dam, DamType damType, bool animDie) override;
    void InitBones() override;
    void InitEnemy() override { ShowAimLockTarget(false); }
    void DoSpawnBullet(engine::Vec2 posSpawn) override;
    void NormalizeAim() override {}
    using Z_DragonFly::SpawnBullet;
    void DoFollowTarget();
    void ShowAimLockTarget(bool isShow);
    void DoLockTarget();
    void OnFireTop();
    void OnFireBottom();
    void SpawnBullet(int bulletPos);

private:
    void SetLineWidth(float width);
    engine::anim::Bone* FirePoint(int bulletPos) const;
};
