#include "run_ui/FXSoul.h"

#include <algorithm>

#include "app/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"

namespace {
constexpr float kSqrArrive = 0.09f;

engine::Vec3 HeroPoint(HeroController& hero) {
    if (engine::GameObject* box = hero.m_HitBox ? hero.m_HitBox->GetGameObject() : nullptr)
        return box->GetTransform()->GetPosition();
    return hero.GetTransform()->GetPosition();
}
}  // namespace

void FXSoul::SetHero(HeroController* hero) {
    m_Hero = hero;
    if (m_Smoke) {
        m_Smoke->Stop();
        if (hero) m_Smoke->Play();
    }
}

void FXSoul::FixedUpdate() {
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    const engine::Vec3 to = HeroPoint(*hero) - GetTransform()->GetPosition();
    if (to.SqrLength() <= kSqrArrive) {
        Arrive(*hero);
        return;
    }
    const float step = m_Speed * engine::Time::fixedDeltaTime();
    const float length = to.Length();
    GetTransform()->SetPosition(GetTransform()->GetPosition() + (length <= step ? to : to / length * step));
}

void FXSoul::OnTriggerEnter2D(engine::Collider2D& other) {
    HeroController* hero = m_Hero.Get();
    if (hero && other.GetGameObject()->CompareTag(GameTag::HERO)) Arrive(*hero);
}

void FXSoul::Arrive(HeroController& hero) {
    m_Hero.Reset();
    if (m_Smoke) m_Smoke->Stop();
    hero.BloodLustHeal();
    engine::ObjectPool::Instance().Return(GetGameObject());
}
