#include "bosses/HomingBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "hero/HeroController.h"

namespace {
constexpr float kRad2Deg = 57.29578f;

// The shortest signed turn from `from` to `to`, in degrees within (-180, 180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

engine::Transform* HomingBullet::Turning() {
    engine::GameObject* root = m_Root.Get();
    return root ? root->GetTransform() : GetTransform();
}

void HomingBullet::StartMove(engine::GameObject* target) { StartMove(target, nullptr); }

void HomingBullet::StartMove(engine::GameObject* target, HeroController* hero) {
    ResetData();
    CancelInvoke();
    StopAllCoroutines();
    m_TargetMove = target;
    m_TargetHero = hero;
    // Each flight is a fresh bullet's: the speed ramp starts again and the heading is the template's.
    t = 0;
    timeCount = 0;
    m_CurDirect = {20, 0};
    // From launch on it turns only as far as each re-aim allows.
    if (target && m_AimAtLaunch) {
        m_CurDirect = (target->GetTransform()->GetPosition() - GetTransform()->GetPosition()).xy();
        Turning()->SetRotationZ(std::atan2(m_CurDirect.y, m_CurDirect.x) * kRad2Deg);
    }
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition(GetTransform()->GetPosition().xy());
        body->SetSimulated(true);
    }
    ClearTrail();
    DoIdle();
    UpdateFollowTarget(engine::Time::fixedDeltaTime());
    Invoke("ForceDestroy", kLifeSeconds);
}

void HomingBullet::Halt() {
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
}

void HomingBullet::DoIdle() {
    auto* fly = m_AnimFly.Get();
    if (!fly) return;
    fly->GetGameObject()->SetActive(true);
    if (auto* state = fly->GetAnimationState()) {
        state->ClearTracks();
        fly->ResetToSetupPose();
        if (fly->HasAnimation(GetAnimIdle()))
            if (auto entry = state->SetAnimation(0, GetAnimIdle(), true)) entry->SetMixDuration(0);
    }
}

bool HomingBullet::TargetGone() const {
    engine::GameObject* target = m_TargetMove.Get();
    if (!target || !target->activeInHierarchy()) return true;
    if (m_TargetHero) {
        HeroController* hero = m_TargetHero.Get();
        if (!hero || hero->m_CurrentState == HeroState::Die) return true;
    }
    return false;
}

bool HomingBullet::IsFollowing() const { return IS_ALIVE && !TargetGone(); }

float HomingBullet::CalcSpeed(float time) const { return std::min(m_SpeedStart + a * time, m_SpeedMax); }

void HomingBullet::UpdateFollowTarget(float step) {
    if (!IS_ALIVE) return;
    timeCount += step;
    t += step;
    m_BulletData.m_BulletSpeed = CalcSpeed(t);
    engine::Transform* turning = Turning();
    // A target that is gone is given up at once and for good: the bullet flies straight on, and never
    // turns toward whatever object its pool hands out next in that slot.
    if (m_TargetMove && TargetGone()) {
        m_TargetMove = nullptr;
        m_TargetHero = nullptr;
    }
    if (timeCount >= timeStep) {
        timeCount = 0;
        if (engine::GameObject* target = m_TargetMove.Get()) {
            m_CurDirect = (target->GetTransform()->GetPosition() - GetTransform()->GetPosition()).xy();
            const float current = turning->GetRotationZ();
            const float wanted = std::atan2(m_CurDirect.y, m_CurDirect.x) * kRad2Deg;
            const float turn = std::clamp(DeltaAngle(current, wanted), -kMaxTurn, kMaxTurn);
            turning->SetRotationZ(current + turn);
        }
    }
    const engine::Vec2 right = turning->GetRight();
    m_MoveDirect = engine::Vec3(right);
    // A body carries the bullet (so its trigger meets the ground); without one the transform moves.
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody2D>(); body && body->simulated())
        body->SetVelocity(right * m_BulletData.m_BulletSpeed);
    else
        GetTransform()->SetPosition(GetTransform()->GetPosition() + engine::Vec3(right * (m_BulletData.m_BulletSpeed * step)));
}

void HomingBullet::FixedUpdate() {
    if (IS_ALIVE) UpdateFollowTarget(engine::Time::fixedDeltaTime());
}

void HomingBullet::ForceDestroy() {
    Halt();
    ZombieBulletController::ForceDestroy();
}

void HomingBullet::ClearTrail() {
    if (auto* trail = m_Trail.Get()) trail->Clear();
}

void HomingBullet::DoBoomWithGround(engine::Collider2D* collision) {
    ZombieBulletController::DoBoomWithGround(collision);
    Halt();
    ClearTrail();
}

bool HomingBullet::DoBoomWithHero(engine::Collider2D* collision) {
    const bool result = ZombieBulletController::DoBoomWithHero(collision);
    if (result) Halt();
    ClearTrail();
    return result;
}

