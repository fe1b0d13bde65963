#pragma once
// A homing boss bullet (Gremlin's orb, Ymir's snowball): it speeds up from its launch speed to its cap,
// re-aims at its target every `timeStep` seconds turning at most `kMaxTurn` degrees, and flies along its
// root's right axis. A target that is gone (destroyed, back in its pool, or a hero that died) is given up
// for good: the bullet flies straight on until its time runs out. Each flight starts a fresh ramp.
#include <string>

#include "enemies/ZombieBullet.h"

namespace engine {
class TrailRenderer;
}
class HeroController;

class HomingBullet : public ZombieBulletController {
public:
    ENGINE_METHODS(HomingBullet, ZombieBulletController)

    static constexpr float kMaxTurn = 30, kLifeSeconds = 8;

    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::TrailRenderer> m_Trail;
    engine::Vec2 m_CurDirect{20, 0};
    bool START_FOLLOW = false;  // kept as the record has it; nothing reads it
    float timeStep = 0.3f;
    float timeCount = 0;
    float m_SpeedStart = 4.5f, m_SpeedMax = 7;
    float t = 0;
    float a = 0.8f;
    // Whether a flight leaves heading for its target, or along the heading the root already has.
    bool m_AimAtLaunch = true;

    // Starts a flight at `target`, with the speed ramp and the heading of a fresh bullet.
    void StartMove(engine::GameObject* target) override;
    // The same, also giving up when `hero` dies.
    void StartMove(engine::GameObject* target, HeroController* hero);
    void DoIdle() override;
    void DoBoomWithGround(engine::Collider2D* collision) override;
    std::string GetAnimDam() override { return "chasing_bullet_hit"; }
    std::string GetAnimImpact() override { return "chasing_bullet_end"; }
    std::string GetAnimIdle() override { return "chasing_bullet_idle"; }
    bool DoBoomWithHero(engine::Collider2D* collision) override;

    void UpdateFollowTarget(float step);
    float CalcSpeed(float time) const;
    // True while the bullet still follows a live target.
    bool IsFollowing() const;
    void FixedUpdate() override;
    void ForceDestroy() override;

private:
    engine::Transform* Turning();
    void Halt();
    bool TargetGone() const;
    void ClearTrail();
    engine::Handle<HeroController> m_TargetHero;
};
