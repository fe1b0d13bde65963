#pragma once
// Ymir's homing snowball: it flies along its root's heading, turns toward its target by at most 30 degrees
// every 0.3 s, speeds up from 4.5 to 7 units per second, and is taken back 8 s after launch if it hits
// nothing. A target that is gone (destroyed, or back in its pool) is given up for good: the bullet flies on
// straight along its last heading.
#include "enemies/ZombieBullet.h"

class YmirBullet : public ZombieBulletController {
public:
    ENGINE_METHODS(YmirBullet, ZombieBulletController)

    static constexpr float kMaxTurn = 30, kLifeSeconds = 8;

    engine::Handle<engine::GameObject> m_Root;
    engine::Vec2 m_CurDirect{20, 0};
    bool START_FOLLOW = false;  // kept as the record has it; nothing reads it
    float timeStep = 0.3f;
    float timeCount = 0;
    float m_SpeedStart = 4.5f, m_SpeedMax = 7;
    float t = 0;
    float a = 0.8f;

    void StartMove(engine::GameObject* target) override;
    std::string GetAnimDam() override { return "chasing_bullet_hit"; }
    std::string GetAnimImpact() override { return "chasing_bullet_end"; }
    std::string GetAnimIdle() override { return "chasing_bullet_idle"; }

    void UpdateFollowTarget(float step);
    float CalcSpeed(float time) const;
    // True while the bullet still follows a target.
    bool HasTarget() const { return static_cast<bool>(m_TargetMove); }

    void FixedUpdate() override;

private:
    engine::Transform* RootTransform();
};
