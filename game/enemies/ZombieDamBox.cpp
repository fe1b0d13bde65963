/*
 * Turns trigger contacts of an enemy's box into hits on the hero. A contact is sorted by the other
 * object's tag into a normal touch or a low-position threat, and each path builds a damage record
 * from the owner's current stats, or from the box's own record when it has no owner. The box's
 * damage id ties contacts together: hits carrying one id count as the same event until ResetData
 * draws a new one.
 */
#include "enemies/ZombieDamBox.h"
#include "app/GameConstants.h"

#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr const char* kLowPosThreatTag = "LowPosThreatDet";
constexpr float kRearmDelay = 1;
}  // namespace

void ZombieDamBox::Start() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    GetGameObject()->SetLayer(engine::LayerMask::NameToLayer(GameTag::ZOMBIE_BULLET));
}

void ZombieDamBox::ResetData() {
    // Without a manager the old id stays in use.
    if (auto* manager = InGameManager::getInstance()) m_InstanceID = manager->GenDamInstanceID();
}

void ZombieDamBox::EnableDamBox() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
}

void ZombieDamBox::RefreshDamBox() {
    // The new id is drawn before the collider goes on, so a contact made at once already carries
    // it.
    ResetData();
    EnableDamBox();
}

void ZombieDamBox::DisableDamBox() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
}

const ZombieModel* ZombieDamBox::SourceRecord() const {
    // An owner takes precedence even when its current record is null, so the result can be null
    // and callers have to test it.
    if (auto* owner = m_ZombieController.Get()) return owner->m_ZombieDataCurrent.get();
    return m_ZombieData.get();
}

bool ZombieDamBox::OwnerHarmless() const {
    auto* owner = m_ZombieController.Get();
    // A box without an owner counts as harmful.
    return owner && owner->m_Harmless;
}

void ZombieDamBox::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.isTrigger()) return;
    const engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO_HITBOX))
        OnHeroHitBox(other);
    else if (object->CompareTag(kLowPosThreatTag))
        OnLowPosThreat(other);
}

void ZombieDamBox::OnHeroHitBox(engine::Collider2D& other) {
    const ZombieModel* record = SourceRecord();
    // The box hurts the hero whose hit box it touched.
    auto* hitBox = other.GetGameObject()->GetComponent<HeroHitboxController>();
    HeroController* hero = hitBox ? hitBox->m_Hero.Get() : nullptr;
    if (!hero || !hero->CanImpact()) return;
    ZombieController* owner = m_ZombieController.Get();
    // The explosion does not depend on the harmless flag, which only holds back the damage below.
    if (m_DamByTouch && owner) owner->AOEExplosion();
    if (!OwnerHarmless() && record) {
        DamModel damage;
        damage.m_Dam = record->m_DamShot;
        damage.m_DamType = m_BeLaser ? DamType::Laser : DamType::Melee;
        const engine::Vec2 from = GetTransform()->GetPosition().xy();
        // Points from the box to the hero: from (1, 0) to (4, 4) is (3, 4), which normalizes to
        // (0.6, 0.8).
        damage.m_ImpactDirect = (other.GetTransform()->GetPosition().xy() - from).Normalized();
        damage.m_Knockback = 1;
        damage.m_InstanceID = m_InstanceID;
        hero->DoHitted(damage, owner);
    }
    DisableAndRearm();
}

void ZombieDamBox::OnLowPosThreat(engine::Collider2D& other) {
    HeroController* hero = other.GetGameObject()->GetComponentInParent<HeroController>();
    // The threat collider may not sit under the hero's object, so the run's hero stands in.
    if (!hero) hero = InGameManager::getInstance()->m_Hero.Get();
    if (!hero || !hero->ActivateTitan || !hero->CanImpact()) return;
    // A hero moving upwards is spared; only level or falling movement counts.
    if (hero->m_RigidBody && hero->m_RigidBody->velocity().y > 0) return;
    if (OwnerHarmless()) {
        DisableAndRearm();
        return;
    }
    const ZombieModel* record = SourceRecord();
    DamModel damage;
    damage.m_Dam = record ? record->m_DamShot : 0;
    damage.m_DamType = DamType::Melee;
    damage.m_LowPosThreat = true;
    damage.m_InstanceID = m_InstanceID;
    hero->DoHitted(damage, m_ZombieController.Get());
}

void ZombieDamBox::DisableAndRearm() {
    if (m_AutoDisable) DisableDamBox();
    // This renews only the damage id. A box switched off through m_AutoDisable stays off until
    // EnableDamBox or RefreshDamBox is called.
    Invoke("ResetData", kRearmDelay);
}
