/*
 * Steers a pooled soul to its hero and hands it back. SetHero arms it, each physics step then runs
 * MoveBack, and the trip ends in Terminated, either when the move time runs out or when the
 * trigger meets the hero, which also heals. Terminated stops the effects and schedules
 * DoDisappear, which returns the object to the pool. _IsActive guards both the movement and the
 * trigger, so a finished soul neither moves nor heals while it waits.
 */
#include "run_ui/FXSoul.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameConstants.h"
#include "app/MyUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/SceneStoryMode.h"

namespace {
engine::Vec3 HitBoxPoint(HeroController& hero) {
    if (engine::GameObject* box = hero.m_HitBox ? hero.m_HitBox->GetGameObject() : nullptr)
        return box->GetTransform()->GetPosition();
    return hero.GetTransform()->GetPosition();
}
}  // namespace

void FXSoul::Start() {
    engine::GameObject* self = GetGameObject();
    engine::Transform* t = GetTransform();
    if (!_RB) _RB = self->GetComponent<engine::Rigidbody2D>();
    // Empty handles are filled by child order, the sprite from child 0 and the smoke from child 1,
    // so reordering the children breaks the lookup.
    if (!_Image && t->ChildCount() > 0) _Image = t->GetChild(0)->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (!_Smoke && t->ChildCount() > 1) _Smoke = t->GetChild(1)->GetGameObject()->GetComponent<engine::ParticleSystem>();
    _TimeCountScale = 0;
    _ScaleTime = _MoveTime * 0.25f;
}

void FXSoul::ResetData() {
    if (auto* image = _Image.Get()) image->SetEnabled(true);
    _MoveBackActivate = false;
    _TimeCount = 0;
    _TimeCountScale = 0;
    if (auto* trail = _Trail.Get()) trail->SetEmitting(true);
    GetTransform()->SetLocalScale({1, 1, 1});
}

void FXSoul::SetHero(HeroController* hero) {
    // The reset runs even for a null hero, which leaves the soul still, with _MoveBackActivate
    // off.
    ResetData();
    if (!hero) return;
    _MainHero = hero;
    _MoveBackActivate = true;
    _IsActive = true;
    if (auto* smoke = _Smoke.Get()) smoke->Play();
}

void FXSoul::FixedUpdate() {
    if (_IsActive && _MoveBackActivate) MoveBack();
}

void FXSoul::MoveBack() {
    HeroController* hero = _MainHero.Get();
    if (!hero) return;
    engine::Transform* t = GetTransform();
    _MoveDirection = HitBoxPoint(*hero) - t->GetPosition();
    t->SetLocalRotationZ(MyUtils::LookToTarget2D(_MoveDirection.xy(), 1));
    if (!_SmoothMove) {
        if (auto* body = _RB.Get()) body->SetVelocity(_MoveDirection.xy().Normalized() * _Speed);
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    _TimeCount += dt;
    if (_TimeCount >= _MoveTime) {
        // Arriving by time alone does not heal: the heal comes from touching the hero.
        _MoveBackActivate = false;
        t->SetPosition(hero->GetTransform()->GetPosition());
        Terminated();
        return;
    }
    const float pi = std::numbers::pi_v<float>;
    // The ease f rises from 0 to 1 and is the share of the remaining gap closed in this step, not
    // of the whole path: with a move time of 4, f is about 0.15 after 1 second and 0.5 after 2.
    // The gap is measured anew each step, so the path bends toward a moving hero.
    const float f = (std::cos(pi + pi * _TimeCount / _MoveTime) + 1) / 2;
    if (_TimeCount >= _MoveTime - _ScaleTime) {
        _TimeCountScale += dt;
        // Half a cosine takes the scale from 1 toward 0 over _ScaleTime, and the floor keeps it
        // above zero.
        const float scale = std::max((std::cos(pi * _TimeCountScale / _ScaleTime) + 1) / 2, kSmallestScale);
        t->SetLocalScale({scale, scale, scale});
    }
    t->SetPosition(t->GetPosition() + _MoveDirection * f);
}

void FXSoul::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_IsActive || !other.GetGameObject()->CompareTag(GameTag::HERO)) return;
    if (!_MainHero) {
        if (!_SceneStoryMode) _SceneStoryMode = SceneStoryMode::GetInstance();
        if (SceneStoryMode* scene = _SceneStoryMode.Get()) _MainHero = scene->m_Hero;
    }
    if (HeroController* hero = _MainHero.Get()) hero->BloodLustHeal();
    Terminated();
}

void FXSoul::Terminated() {
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::TweenManager::Instance().KillTarget(GetGameObject());
    if (auto* smoke = _Smoke.Get()) smoke->Stop();
    if (auto* image = _Image.Get()) image->SetEnabled(false);
    if (auto* trail = _Trail.Get()) {
        trail->SetEmitting(false);
        trail->Clear();
    }
    _IsActive = false;
    // Older invokes are cancelled before the new one is made; in the other order the return to the
    // pool would be cancelled too.
    StopAllCoroutines();
    CancelInvoke();
    if (GetGameObject()->activeInHierarchy()) {
        _MainHero.Reset();
        Invoke("DoDisappear", kDisappearDelay);
    }
}

void FXSoul::DoDisappear() { engine::ObjectPool::Instance().Return(GetGameObject()); }
