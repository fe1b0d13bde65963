/*
 * Runs a bomb that falls from where it is dropped and explodes by fuse or on contact, and holds
 * the blast damage loop that other enemies share. A pooled bomb gets its record through SetData
 * and is started by DoDrop, which resets it and builds the fuse. Fuse and contact both lead to
 * DoBoom, which deals damage once and schedules EndMove to return the object to the pool.
 */
#include "enemies/ZombieBomb.h"
#include "app/GameConstants.h"

#include "app/SoundConfig.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

void ZombieBomb::OnCreate() {
    if (auto* anim = m_SkeletonAnim.Get()) anim->SetSortingOrder(kSortingOrder);
    if (auto* boom = m_AnimBoom.Get()) {
        boom->SetSortingOrder(kSortingOrder);
        m_AnimBoomName = boom->InitialAnimation();
    }
    SetSmokeShown(false);
    m_LayerDam = engine::LayerMask::GetMask({GameTag::HERO_HITBOX});
    LoadConfig();
}

void ZombieBomb::SetSmokeShown(bool shown) {
    if (auto* smoke = m_SmokeEffect.Get()) smoke->GetGameObject()->SetActive(shown);
}

void ZombieBomb::ResetData() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    // Arms the bomb again; DoBoom does nothing while this is false.
    IS_ALIVE = true;
    // An old fuse on a reused object would otherwise explode this drop too soon.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Clear();
    SetSmokeShown(false);
    // DoBoom hid this visual, so a reused bomb needs it shown again.
    if (auto* anim = m_SkeletonAnim.Get()) anim->GetGameObject()->SetActive(true);
    EnemyAnim::Hide(m_AnimBoom);
}

void ZombieBomb::SetData(const std::shared_ptr<ZombieModel>& zombieData) {
    // A null record is kept as null, and CheckDam then deals 0.
    m_ZombieData = zombieData ? zombieData->Clone() : nullptr;
}

void ZombieBomb::DoDrop(engine::Vec2 pos) {
    ResetData();
    m_TargetPos = pos;
    // Both the transform and the body are placed before simulation starts, so the fall begins at
    // pos and without speed from an earlier use.
    GetTransform()->SetPosition(engine::Vec3(pos));
    if (auto* body = m_RigidBody2D.Get()) {
        body->SetPosition(pos);
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
    }
    // The warning takes the last second of the life: a life of 5 warns at 4 s and explodes at 5 s.
    // A life of 1 or less isn't shortened, so 0.8 warns at 0.8 s and explodes at 1.8 s.
    const float prepareAfter = m_TimeLive > 1 ? m_TimeLive - 1 : m_TimeLive;
    engine::Handle<ZombieBomb> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendInterval(prepareAfter)
        .AppendCallback([self] {
            if (auto* bomb = self.Get()) bomb->DoPrepareBoom();
        })
        .AppendInterval(1)
        .AppendCallback([self] {
            if (auto* bomb = self.Get()) {
                // Cleared just before the blast, so a bomb that runs out its fuse explodes without
                // shaking the camera.
                bomb->SHAKE_WHEN_BOOM = false;
                bomb->DoBoom();
            }
        });
    sequence->SetId(GetInstanceID());
    SetSmokeShown(true);
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Play();
}

void ZombieBomb::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if ((object->CompareTag(GameTag::GROUND) && COLLIDE_GROUND) ||
        (other.isTrigger() && object->CompareTag(GameTag::HERO_HITBOX)))
        DoBoom();
}

// Returns true just for the call that sets the bomb off; later contacts get false.
bool ZombieBomb::DoBoom() {
    if (!IS_ALIVE) return false;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    // After a contact blast the fuse is still running and has to be stopped.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* anim = m_SkeletonAnim.Get()) anim->GetGameObject()->SetActive(false);
    EnemyAnim::ShowAndPlay(m_AnimBoom, m_AnimBoomName, false);
    Invoke("EndMove", 3);
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Stop();
    CheckDam();
    if (SHAKE_WHEN_BOOM) InGameManager::ShakeCam(0.35f, 8, 9);
    const engine::Vec3 at = GetTransform()->GetPosition();
    // A blast off screen still hurts but makes no sound.
    if (InGameManager::CheckPointInsideScreen(at.x, at.y, 0))
        if (auto* sound = SoundConfig::getInstance()) sound->PlaySoundEnemyBoom();
    return true;
}

// Damage is the same at any distance within the radius. The loop works per hit box: a hero with
// two of them in range gets two DoHitted calls, both carrying the same instanceId.
void HurtHeroesInBlast(engine::Vec2 center, float radius, engine::LayerMask layers, float damage, int32_t instanceId,
                       bool stopAtMissingHero) {
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(center, radius, layers)) {
        if (!collider->isTrigger() || !collider->GetGameObject()->CompareTag(GameTag::HERO_HITBOX)) continue;
        auto* hitBox = collider->GetGameObject()->GetComponent<HeroHitboxController>();
        HeroController* hero = hitBox ? hitBox->m_Hero.Get() : nullptr;
        if (!hero) {
            // Stopping here also spares the hit boxes later in the list, whose order comes from
            // the physics query.
            if (stopAtMissingHero) return;
            continue;
        }
        DamModel record;
        record.m_DamType = DamType::Melee;
        record.m_Dam = damage;
        // Points from the hit box back to the centre: a blast at (0, 0) and a box at (2, 0) give
        // (-1, 0).
        record.m_ImpactDirect = (center - collider->GetTransform()->GetPosition().xy()).Normalized();
        record.m_Knockback = 0;
        record.m_InstanceID = instanceId;
        hero->DoHitted(record, nullptr);
    }
}

void ZombieBomb::CheckDam() {
    // A hit box without its hero is skipped; the blast still reaches every other hit box in range.
    HurtHeroesInBlast(GetTransform()->GetPosition().xy(), m_DamRadius, m_LayerDam,
                      m_ZombieData ? m_ZombieData->m_DamShot : 0, m_DamInstanceID, false);
}

void ZombieBomb::ForceDestroy() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    // A return still pending from DoBoom would hand the object to the pool a second time.
    CancelInvoke("EndMove");
    EndMove();
}

void ZombieBomb::EndMove() {
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::ObjectPool::Instance().Return(GetGameObject());
}
