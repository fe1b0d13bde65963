#pragma once
// A dropped bomb with a fuse and an area blast: it falls, smokes, prepares 1 s before its fuse ends and
// explodes on its fuse, on the ground or on the hero, hurting every hero hit box within its radius once.
// The base of kegs, truck bombs and the ice, snow and magma bombs of the kinds.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class ZombieModel;

// The blast of every enemy bomb: each hero hit box (a trigger tagged "HeroHitBox") within `radius` of
// `center` on `layers` takes one melee hit of `damage` with damage id `instanceId`, pushed from the
// centre and without knockback. A hit box without its hero is skipped, or ends the scan when
// `stopAtMissingHero` says so.
void HurtHeroesInBlast(engine::Vec2 center, float radius, engine::LayerMask layers, float damage, int32_t instanceId,
                       bool stopAtMissingHero);

class ZombieBomb : public engine::Component {
public:
    ENGINE_METHODS(ZombieBomb, engine::Component, {"EndMove", &ZombieBomb::EndMove})

    static constexpr int kSortingOrder = 122;

    engine::LayerMask m_LayerDam;
    float m_DamRadius = 1.5f;
    float m_TimeLive = 3;
    std::shared_ptr<ZombieModel> m_ZombieData;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoom;  // may be absent
    std::string m_AnimBoomName;
    engine::Handle<engine::ParticleSystem> m_SmokeEffect;
    engine::Handle<engine::Rigidbody2D> m_RigidBody2D;
    engine::Handle<engine::Collider2D> m_Collider;
    int32_t m_DamInstanceID = 0;
    bool IS_ALIVE = false;
    bool COLLIDE_GROUND = true;
    bool SHAKE_WHEN_BOOM = false;
    engine::Vec2 m_TargetPos;

    virtual void OnCreate();  // the creation hook
    virtual void LoadConfig() {}
    virtual void ResetData();
    virtual void DoDrop(engine::Vec2 pos);
    virtual void EndMove();
    virtual void DoPrepareBoom() {}
    virtual bool DoBoom();
    void SetData(const std::shared_ptr<ZombieModel>& zombieData);
    void ForceDestroy();
    void CheckDam();
    void DoIdle() {}

    void Awake() override { OnCreate(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SetSmokeShown(bool shown);
};
