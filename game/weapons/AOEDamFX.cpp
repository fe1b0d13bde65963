/*
 * Runs one explosion as a chain of timed calls. DoBoom resets the object, stores damage and
 * effect, starts the animation and particles, then schedules CheckDamAOE for the damage and
 * EndMove for the finish. EndMove hides the visuals and schedules DoDisappear, which hands the
 * object back to the pool. IS_ACTIVE spans the time from DoBoom to EndMove, and m_DamInstanceID is
 * renewed by the reset and stamped on every enemy record of the blast.
 */
#include "weapons/AOEDamFX.h"

#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "level/ShootableObjectController.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/DamModel.h"

namespace {
engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

// Effects outside these three still reach m_DamEffect but are left out of the enemy's record.
bool CarriesIntoRecord(DamEffect effect) {
    return effect == DamEffect::Ice || effect == DamEffect::Poison || effect == DamEffect::Electric;
}

// The collider may sit on a child of the enemy, so the parents are searched when the object itself
// has no controller.
ZombieController* EnemyOf(engine::GameObject* object) {
    ZombieController* enemy = object->GetComponent<ZombieController>();
    return enemy ? enemy : object->GetComponentInParent<ZombieController>();
}
}  // namespace

void AOEDamFX::Awake() {
    UpdateRenderOrder();
    // Remembered so that DoBoom can replay this animation from its start on each use.
    if (m_SkeletonAnim) m_CurAnimName = m_SkeletonAnim->InitialAnimation();
}

void AOEDamFX::OnEnable() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetEnabled(true);
}

void AOEDamFX::OnDisable() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetEnabled(false);
}

void AOEDamFX::UpdateRenderOrder() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetSortingOrder(kSortingOrder);
}

void AOEDamFX::ResetData() {
    IS_ACTIVE = false;
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    if (m_SkeletonAnim) m_SkeletonAnim->GetGameObject()->SetActive(true);
    if (m_ParticleFX) {
        m_ParticleFX->GetGameObject()->SetActive(true);
        m_ParticleFX->Stop();
    }
    if (InGameManager* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
    // Also drops a DoDisappear still pending from the last blast, which would otherwise pool the
    // object in the middle of the new one.
    CancelInvoke();
}

void AOEDamFX::DoBoom(float dam, engine::Vec3 pos, DamEffect damEffect) {
    if (IS_ACTIVE) return;
    // Has to come before the fields and timers below, because it clears IS_ACTIVE and cancels
    // pending calls.
    ResetData();
    m_Dmg = dam;
    m_DamEffect = damEffect;
    IS_ACTIVE = true;
    GetTransform()->SetPosition(pos);
    if (m_SkeletonAnim && !m_CurAnimName.empty())
        if (auto* state = m_SkeletonAnim->GetAnimationState())
            if (auto entry = state->SetAnimation(0, m_CurAnimName, false)) entry->SetMixDuration(0);
    if (m_ParticleFX) m_ParticleFX->Play();
    Invoke("CheckDamAOE", kCheckDelay);
    // With the default m_TimeLife of 3, damage falls at 0.15 s, the visuals go at 3 s and the
    // object is pooled at 4 s. A life shorter than kCheckDelay would cancel the damage, since
    // EndMove clears all timers.
    Invoke("EndMove", m_TimeLife);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundEnemyBoom();
    if (REQUIRE_SHAKE_CAM) InGameManager::ShakeCam(0.35f, 8, 9);
}

void AOEDamFX::CheckDamAOE() {
    if (REQUIRE_SHAKE_CAM) InGameManager::ShakeCamSmall();
    const engine::Vec3 position = GetTransform()->GetPosition();
    const auto enemyLayer = engine::LayerMask::GetMask({PhysicsLayerName::Zombie});
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(XY(position), m_AOERange, enemyLayer)) {
        engine::GameObject* other = collider->GetGameObject();
        if (!collider->isTrigger() || !other->CompareTag(GameTag::ZOMBIE)) continue;
        ZombieController* enemy = EnemyOf(other);
        if (!enemy) continue;
        DamModel record;
        record.m_Dam = m_Dmg;
        record.m_DamType = DamType::AOE;
        engine::GameObject* box = enemy->m_HitBox.Get();
        const engine::Vec3 at = box ? box->GetTransform()->GetPosition() : enemy->GetTransform()->GetPosition();
        // Points from the blast centre to the hit box and keeps its length: a blast at (2,1) and a
        // box at (5,1) give (3,0).
        record.m_ImpactDirect = XY(at - position);
        record.m_InstanceID = m_DamInstanceID;
        if (CarriesIntoRecord(m_DamEffect)) record.m_ListDamEffect.Add(m_DamEffect, kEffectValue);
        enemy->DoHitted(record, XY(position), XY(position));
    }
    const auto shootableLayer = engine::LayerMask::GetMask({PhysicsLayerName::ShootableObject});
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(XY(position), m_AOERange, shootableLayer)) {
        engine::GameObject* other = collider->GetGameObject();
        if (!other->CompareTag(GameTag::SHOOTABLE_OBJ)) continue;
        // Shootable objects take the bare damage number, without effect or instance id.
        if (auto* target = other->GetComponent<ShootableObjectController>()) target->DoHitted(m_Dmg);
    }
}

void AOEDamFX::ForceDestroy() {
    CancelInvoke("EndMove");
    EndMove();
}

void AOEDamFX::EndMove() {
    IS_ACTIVE = false;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillTarget(GetTransform());
    tweens.Kill(GetGameObject()->GetInstanceID());
    StopAllCoroutines();
    // Must precede the Invoke below, or it would cancel the pool return as well.
    CancelInvoke();
    if (m_SkeletonAnim) m_SkeletonAnim->GetGameObject()->SetActive(false);
    if (m_ParticleFX) {
        m_ParticleFX->Stop();
        m_ParticleFX->GetGameObject()->SetActive(false);
    }
    Invoke("DoDisappear", kDisappearDelay);
}

void AOEDamFX::DoDisappear() {
    CancelInvoke();
    engine::ObjectPool::Instance().Return(GetGameObject());
}
