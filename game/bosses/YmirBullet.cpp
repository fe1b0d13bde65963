#include "bosses/YmirBullet.h"

#include <algorithm>
#include <cmath>

#include "app/MyUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

engine::Transform* YmirBullet::RootTransform() {
    engine::GameObject* root = m_Root.Get();
    return root ? root->GetTransform() : GetTransform();
}

void YmirBullet::StartMove(engine::GameObject* target) {
    // The enemy-bullet reset (collider on, alive, sequences killed, a new damage id); pending calls stay.
    ResetData();
    m_TargetMove = target;
    DoIdle();
    UpdateFollowTarget(engine::Time::fixedDeltaTime());
    Invoke("ForceDestroy", kLifeSeconds);
}

float YmirBullet::CalcSpeed(float time) const { return std::min(m_SpeedStart + a * time, m_SpeedMax); }

void YmirBullet::UpdateFollowTarget(float step) {
    if (!IS_ALIVE) return;
    timeCount += step;
    t += step;
    m_BulletData.m_BulletSpeed = CalcSpeed(t);
    engine::Transform* root = RootTransform();
    // A target destroyed or gone back to its pool is dropped: the bullet never turns toward whatever
    // object its pool hands out next in that slot.
    if (m_TargetMove && !m_TargetMove->activeInHierarchy()) m_TargetMove = nullptr;
    if (timeCount >= timeStep) {
        timeCount = 0;
        if (engine::GameObject* target = m_TargetMove.Get()) {
            m_CurDirect = target->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
            const float current = root->GetRotationZ();
            const float wanted = MyUtils::LookToTarget2D(m_CurDirect, 1);
            const float turn = std::clamp(std::remainder(wanted - current, 360.0f), -kMaxTurn, kMaxTurn);
            root->SetRotationZ(current + turn);
        }
    }
    const engine::Vec2 heading = root->GetRight();
    engine::Transform* transform = GetTransform();
    transform->SetPosition(transform->GetPosition() + engine::Vec3(heading * (m_BulletData.m_BulletSpeed * step)));
}

void YmirBullet::FixedUpdate() { UpdateFollowTarget(engine::Time::fixedDeltaTime()); }
