#pragma once
// The standing shooter: it turns toward its target, bends the aim bone of its skeleton so the gun points
// at it, and on each "fire" event of its skeleton fires a burst of straight bullets along the barrel,
// with a muzzle flash after the burst. Gunner B fires another bullet template. The bullet flies a fixed
// distance in a straight line and hurts the hero once; the blade wave passes through the hero.
#include <memory>

#include "enemies/ZombieBullet.h"
#include "enemies/ZombieController.h"

namespace engine::anim {
class Bone;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine {
class Renderer;
}

class Z_GunnerBullet;
class Z_VoltraneEffect;
class ZombieTargetAttack;

// The aim of every aiming enemy: the point it aims at (its target when it aims true and has one, else
// its default point), and the aim bone put on that point in skeleton space.
namespace EnemyAim {
engine::GameObject* AimPoint(ZombieTargetAttack* target, bool correctAim, engine::GameObject* fallback);
void PlaceAimBone(engine::anim::SkeletonAnimation* skeleton, engine::anim::Bone* bone, engine::GameObject* aim);
}  // namespace EnemyAim

class Z_Gunner : public ZombieController {
public:
    ENGINE_METHODS(Z_Gunner, ZombieController, {"DoEndAim", &Z_Gunner::DoEndAim},
                   {"ISpawnBullet", &Z_Gunner::ISpawnBullet})

    static constexpr int kTrackAim = 4;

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
    bool m_IsAiming = false;
    std::shared_ptr<engine::ObjectTemplate> m_PrefBullet;
    std::shared_ptr<engine::ObjectTemplate> m_PrefVoltrane;

    void DoAttack() override;
    void UpdateMove(MoveDirect moveDirect) override { ZombieController::UpdateMove(moveDirect); }
    void OnStart() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void DoIdle(bool isForce) override { ZombieController::DoIdle(isForce); }
    void OnPhysicsStep() override;
    void OnAttackFinish() override { ZombieController::OnAttackFinish(); }
    void UpdateFindTargetAttack() override;
    void OnAppearFinish() override;
    virtual void InitAnimEvent();
    virtual void InitBones();
    virtual void UpdateAiming();
    virtual void DoStartAim();
    virtual void DoEndAim();
    virtual void OnFire();
    virtual void SpawnBullet(engine::Vec2 targetShoot);
    virtual void DoSpawnBullet(engine::Vec2 targetShoot);
    virtual engine::Routine ISpawnBullet();

protected:
    // The pool's bullet and muzzle templates this kind fires.
    virtual std::shared_ptr<engine::ObjectTemplate> BulletTemplate() const;

private:
    int m_FireListener = -1;
};

class Z_Gunner_B : public Z_Gunner {
public:
    void OnCreate() override { ZombieController::OnCreate(); }
    void LoadPrefabs() override;

protected:
    std::shared_ptr<engine::ObjectTemplate> BulletTemplate() const override;
};

// The straight enemy bullet of the gunner family (a component of a pooled bullet, not a character).
class Z_GunnerBullet : public engine::Component {
public:
    ENGINE_METHODS(Z_GunnerBullet, engine::Component, {"EndMove", &Z_GunnerBullet::EndMove})

    static constexpr int kSortingFlying = 122, kSortingLaunch = 101;

    ZombieBulletModel m_BulletData;
    std::shared_ptr<ZombieModel> m_ZombieData;
    engine::Vec3 m_MoveDirect;
    float m_MinRange = 10;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFly, m_AnimDam, m_AnimImpact;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::GameObject> m_TargetMove;
    engine::Vec3 m_TargetPos;
    int32_t m_DamInstanceID = 0;
    bool IS_ALIVE = false;
    engine::Vec3 m_OriginScale{1, 1, 1};
    // Made as the pool fills and taken by the first SetData, which fills it in place.
    std::shared_ptr<ZombieModel> m_SpareData;

    virtual void MoveByTransform();
    virtual bool DoBoomWithHero(engine::Collider2D* collision);

    void SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData);
    void StartMove(engine::Vec3 targetPos);
    void ResetData();
    void ForceDestroy();
    void EndMove();
    void DoBoomWithGround(engine::Collider2D* collision);
    // The distance one flight covers: the shooter's range, never below max(m_MinRange, 3).
    float FlightDistance() const;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // The tween's end of flight: an impact in the base.
    virtual void OnFlightEnd() { DoBoomWithGround(nullptr); }
    void EndAlive();
    void ShowOnly(const engine::Handle<engine::anim::SkeletonAnimation>& shown, bool loop);
};

// A bullet that passes through the hero: it hurts once and flies on, and never tilts.
class BladeWave : public Z_GunnerBullet {
public:
    void MoveByTransform() override;
    bool DoBoomWithHero(engine::Collider2D* collision) override;

protected:
    void OnFlightEnd() override;

private:
    bool m_HitHero = false;
};

// The short muzzle flash at the gun's mouth.
class Z_VoltraneEffect : public engine::Component {
public:
    static constexpr int kSortingOrder = 127;

    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::anim::SkeletonAnimation> m_MeshRender;  // the renderer whose order is set

    virtual void StartEffect(engine::Vec2 direct, bool isLoop);
    virtual void OnCreate();
    virtual void UpdateRenderOrder();
    void ForceDestroy();

    void Awake() override { OnCreate(); }

private:
    engine::Routine IDestroyLater();
};
