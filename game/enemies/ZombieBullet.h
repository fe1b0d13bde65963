#pragma once
// The enemy bullet flown by a tween: it flies its full range toward a point (or a target sampled at
// launch), hurts the hero once, and shows its impact on the ground or its hit on the hero before going
// back to its pool 3 s later. The base of several boss bullets.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "enemies/EnemyGunModel.h"

namespace engine {
class Collider2D;
class GameObject;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

// A plain bullet record, stored inline in templates and copied member-wise.
struct ZombieBulletModel {
    float m_BulletSpeed = 0;
    float m_BulletRange = 0;
    bool m_CollideWithGround = false;
    float m_Dam = 0;
    float m_KnockBack = 0;
    float m_BulletAccelerate = 0, m_BulletGravityScale = 0, m_AngleVelocity = 0;
    bool m_BoomAtImpact = false, m_GroundReflect = false, m_Homing = false, m_Piercing = false;
    float m_ReflectCount = 0;
    FireType m_FireType = FireType::None;
    float m_BulletAngleAccurency = 0;
    EnemyGunType m_GunType = EnemyGunType::Default;
    bool m_BeLaser = false;
    float m_Phase1 = 0, m_Phase2 = 0, m_Phase3 = 0;

    ZombieBulletModel Clone() const { return *this; }
    // Speed 6, range 6 and damage 100 where the value is not above 0.
    void Normalize();
};

class ZombieBulletController : public engine::Component {
public:
    ENGINE_METHODS(ZombieBulletController, engine::Component, {"EndMove", &ZombieBulletController::EndMove},
                   {"ForceDestroy", &ZombieBulletController::ForceDestroy})

    static constexpr int kSortingOrder = 122;

    ZombieBulletModel m_BulletData;
    engine::Vec3 m_MoveDirect;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFly, m_AnimDam, m_AnimImpact;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::GameObject> m_TargetMove;
    engine::Vec3 m_TargetPos;
    int32_t m_DamInstanceID = 0;
    bool IS_ALIVE = false;

    void SetData(const ZombieBulletModel& bulletData);
    void StartMove(int direct);
    virtual void StartMove(engine::GameObject* target);
    void StartMove(engine::Vec3 targetPos);
    void ResetData();
    virtual void MoveByTransform();
    void EndMove();
    virtual void ForceDestroy();
    virtual void DoIdle();
    virtual void DoBoomWithGround(engine::Collider2D* collision);
    virtual std::string GetAnimDam() { return "idle"; }
    virtual std::string GetAnimImpact() { return "idle"; }
    virtual std::string GetAnimIdle() { return "idle"; }
    virtual bool DoBoomWithHero(engine::Collider2D* collision);
    void DoCollideWithHero(engine::Collider2D& collision);
    engine::Vec3 GetCollidePoint(engine::Collider2D*) const { return {}; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Explode(const engine::Handle<engine::anim::SkeletonAnimation>& shown, const std::string& anim);
};
