// What a hero bullet does after touching something: the relay of its trigger child, pierce and the end
// at an enemy, hits on shootable objects and on a versus-mode hero, the critical sub-bullet and the
// lightning bolt of the electric chain. The enemy hit itself is in BulletEnemyHit.cpp.
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/GameConstants.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

namespace {
constexpr float kBoltSeconds = 0.2f;
constexpr float kCritCustomMin = 1.25f, kCritCustomMax = 1.75f;

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

// Vectors of almost no length come back as zero instead of being divided by it; (3,4,0) has length
// 5 and becomes (0.6,0.8,0).
engine::Vec3 Unit(engine::Vec3 v) {
    const float length = v.Length();
    return length > 1e-6f ? v / length : engine::Vec3{};
}
}  // namespace

// Share of the damage left after a hit: the weapon's ratio times the hero's, so 0.5 and 0.8 give
// 0.4. Without a hero the second ratio counts as 1.
float BulletController::DamAfterHitFactor() const {
    const HeroController* hero = m_Hero.Get();
    const float heroRatio = hero ? const_cast<HeroController*>(hero)->GetSubDamRatioByHero() : 1.0f;
    return m_WeaponData->m_SubDamRatio * heroRatio;
}

// Sorts a contact by the other object's tag. For an enemy, bouncing is tried first, then piercing,
// and the flight ends when neither applies.
void BulletController::OnTriggerRelay(engine::Collider2D& collider) {
    if (Harmless) return;
    engine::GameObject* other = collider.GetGameObject();
    // Bullets of this position type react to enemies alone and skip the bounce, pierce and ending
    // logic below.
    if (m_WeaponData->m_PositionType == WeaponModel::BulletPositionType::start_shoot) {
        if (other->CompareTag(GameTag::ZOMBIE)) DoCollideWithEnemy(collider);
        return;
    }
    if (other->CompareTag(GameTag::ZOMBIE)) {
        // A refused hit uses up neither a bounce nor a pierce.
        if (!DoCollideWithEnemy(collider)) return;
        ActivateHoming = false;
        const WeaponModel& gun = *m_WeaponData;
        if (gun.m_Stat_BounceCheck > 0 && gun.m_PositionType != WeaponModel::BulletPositionType::side_bullet &&
            m_BounceCount < gun.m_Stat_BounceCheck) {
            // The bounce is spent even when no next target is found.
            ++m_BounceCount;
            if (BounceToNextTarget(collider)) return;
            m_TargetMove.Reset();
            hasNextTarget = false;
            // After a failed bounce the bullet flies on while pierces remain. With m_Stat_Pierce 0
            // the test is 0 > -1 and the flight ends; with 2 and a count of 0 it goes on.
            if (m_PierceCount > gun.m_Stat_Pierce - 1) DoBoomWithEnemy(collider);
            return;
        }
        // With m_Stat_Pierce 2, counts 0 and 1 let the bullet through, and a count of 2 falls to
        // the ending below.
        if (gun.m_Stat_Pierce != 0 && m_PierceCount < gun.m_Stat_Pierce) {
            ++m_PierceCount;
            return;
        }
        // The hit handling may already have deactivated the bullet, and then it must not be ended
        // again.
        if (GetGameObject()->activeInHierarchy()) DoBoomWithEnemy(collider);
        return;
    }
    if (other->CompareTag(GameTag::SHOOTABLE_OBJ)) {
        DoCollideWithShootableObj(collider);
        m_WeaponData->m_Stat_AngleVelocity = 0;
        return;
    }
    if (other->CompareTag(GameTag::HERO) || other->CompareTag(GameTag::HERO_HITBOX)) {
        if (m_WeaponData->m_Stat_Boomerang && isMoveBack) ForceDestroy();  // the boomerang is caught
    }
}

// Stops the bullet and ends its flight through ForceDestroy, which leads to the pool return, so
// callers should treat the bullet as finished afterwards.
void BulletController::DoBoomWithEnemy(engine::Collider2D&) {
    if (m_RB) m_RB->SetVelocity({0, 0});
    if (m_Particle) m_Particle->GetGameObject()->SetActive(false);
    ForceDestroy();
}

void BulletController::AutoFindNextTargetHero(engine::Collider2D& collider) {
    if (m_Hero) DoBoomWithEnemy(collider);
}

void BulletController::DoCollideWithShootableObj(engine::Collider2D& collider) {
    ShootableObjectController* target = collider.GetGameObject()->GetComponent<ShootableObjectController>();
    // The object's answer decides: on false the bullet keeps flying.
    if (target && target->DoHitted(m_Dmg)) DoBoomWithGround(collider);
}

// Deals the full m_Dmg to each tagged object in m_AOERange, with no falloff by distance.
void BulletController::DamShootableObjects() {
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(XY(position), m_WeaponData->m_AOERange, m_LayerShootableObj)) {
        engine::GameObject* other = collider->GetGameObject();
        if (!other->CompareTag(GameTag::SHOOTABLE_OBJ)) continue;
        if (ShootableObjectController* target = other->GetComponent<ShootableObjectController>()) target->DoHitted(m_Dmg);
    }
}

// Takes a bolt from the pool and ties its ends to the two objects. The pointer returned is good
// for a short time only, as the bolt is already booked to go back after kBoltSeconds. It is null
// when there is no template or no pooled object.
engine::GameObject* BulletController::SpawnLightningBolt(engine::GameObject* source, engine::GameObject* target) {
    TemplatePtr prefab = GetGamePrefabManager()->GetPrefabElectric();
    if (!prefab) return nullptr;
    engine::GameObject* bolt = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition());
    if (!bolt) return nullptr;
    if (auto* line = bolt->GetComponent<engine::LightningBolt>()) {
        line->SetStartObject(source);
        line->SetEndObject(target);
    }
    if (target) {
        if (engine::GameObject* fx = SpawnDamFX(GetGamePrefabManager()->GetPrefabElectricDamFX(), target->GetTransform()->GetPosition(), 1)) {
            // Replaces the bullet's angle that SpawnDamFX has just set. The division is in whole
            // numbers, so a roll of 33 gives 118 degrees and the highest roll, 99, gives 356.
            fx->GetTransform()->SetRotationZ(static_cast<float>(RollPercent() * 360 / 100));
            // Moved from the shared bullet parent to the target, so the effect travels with it.
            fx->GetTransform()->SetParent(target->GetTransform());
        }
    }
    engine::ObjectPool::Instance().Return(bolt, kBoltSeconds);
    return bolt;
}

void BulletController::SpawnSubBulletCrit(float) {
    if (!m_PrefabCritBullet) return;
    // The hero gives every bullet the gun's critical bullet template when it spawns it.
    const TemplatePtr& prefab = m_PrefabCritBullet;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(),
                                                                     GetTransform()->GetParent());
    if (!object) return;
    BulletController* crit = object->GetComponent<BulletController>();
    if (!crit) {
        engine::ObjectPool::Instance().Return(object);
        return;
    }
    // Weapon data and hero have to be in place before StartMove, which reads the model and ends a
    // bullet that has no hero.
    crit->SetWeaponData(*m_WeaponData);
    crit->m_Hero = m_Hero;
    crit->GetTransform()->SetPosition(GetTransform()->GetPosition());
    // Only the direction of this point matters for the speed. If m_MoveDirect is zero the point
    // equals the start, and the new bullet ends on its first physics step.
    crit->StartMove(GetTransform()->GetPosition() + Unit(m_MoveDirect) * m_WeaponData->m_Range, 2, true);
    // Set after StartMove, whose reset puts the weapon's base damage into m_Dmg and draws another
    // instance id.
    crit->m_Dmg = m_Dmg;
    crit->m_DamInstanceID = GetInGameManager()->GenDamInstanceID();
    crit->GetTransform()->SetParent(InGameManager::GetBulletParent(), true);
}

// Versus-mode hit on a hero's hit box. True means the target accepted the damage; false means no
// hit was counted, so pierce count and m_Dmg are unchanged.
bool BulletController::DoCollideWithHero(engine::Collider2D& collider) {
    HeroController* shooter = m_Hero.Get();
    if (!IS_ACTIVE || !shooter) return false;
    HeroHitboxController* box = collider.GetGameObject()->GetComponent<HeroHitboxController>();
    HeroController* target = box ? box->m_Hero.Get() : nullptr;
    if (!target) return false;
    if (shooter->m_CurrentState == HeroState::Die || shooter->m_PlayTeam == target->m_PlayTeam || !target->CanHitted())
        return false;
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    dam.m_Dam = m_Dmg;
    dam.m_ImpactDirect = Heading2D();
    dam.m_Knockback = m_WeaponData->m_KnockBack;
    dam.m_InstanceID = m_DamInstanceID;
    // The roll runs from 0 to 99, so a chance of 0.25 is met by 0 to 24, which is 25 cases in 100.
    dam.m_IsCrit = static_cast<float>(RollPercent()) < m_CritChance * 100;
    if (dam.m_IsCrit && m_CritValue > 1) {
        std::uniform_real_distribution<float> draw(kCritCustomMin, kCritCustomMax);
        // Each critical hit draws a new multiplier over the old one. The range stays above 1, so
        // the m_CritValue test keeps passing for later hits.
        m_CritValue = draw(GameUtils::Random());
        if (m_WeaponData->m_Stat_BoomAtImpact)
            SpawnSubBulletCrit(m_Dmg);
        else
            dam.m_Dam = m_CritValue * m_Dmg;
    }
    if (!target->DoHitted(dam, nullptr)) return false;
    SpawnDamFX(GetTransform()->GetPosition(), 1);
    // Runs before m_Dmg is reduced below, because it applies the after-hit factor itself; the
    // other order would reduce the splash twice.
    CheckDamAOEHero();
    if (m_WeaponData->m_Stat_SplitAtImpact) {
        // A failed split is logged and the hit still completes, so pierce count and damage loss
        // are applied regardless.
        try {
            SpawnSubBulletsSplit();
        } catch (const std::exception& error) {
            engine::LogWarning("split at impact failed: {}", error.what());
        }
    }
    ++m_PierceCount;
    m_Dmg *= DamAfterHitFactor();
    // The count has already been raised, so m_Stat_Pierce 0 or 1 ends the bullet on its first hero
    // and 2 on its second.
    if (m_PierceCount >= m_WeaponData->m_Stat_Pierce)
        DoBoomWithEnemy(collider);
    else if (m_WeaponData->m_Stat_BounceCheck > 0)
        AutoFindNextTargetHero(collider);
    if (m_OnBulletHitEnemy) m_OnBulletHitEnemy(BulletHitInfo{target, this, &dam});
    return true;
}

// Splash around an aura bullet in versus mode, with m_SubRange as the radius for heroes. Bullets
// without the aura flag leave at once, so their shootable objects are not splashed here either.
void BulletController::CheckDamAOEHero() {
    if (!m_WeaponData->m_IsAura) return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(XY(position), m_WeaponData->m_SubRange, m_LayerDamHero)) {
        engine::GameObject* other = collider->GetGameObject();
        if (!collider->isTrigger() || !other->CompareTag(GameTag::HERO_HITBOX)) continue;
        HeroHitboxController* box = other->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        if (!target) continue;
        HeroController* shooter = m_Hero.Get();
        // Looked up again for each collider, since a hit dealt in this loop may change the
        // shooter's state. Leaving here also skips the shootable objects.
        if (!shooter || shooter->m_CurrentState == HeroState::Die) return;
        if (shooter->m_PlayTeam == target->m_PlayTeam || !target->CanHitted()) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        // Splash is weaker than the direct hit: m_Dmg 40 and a factor of 0.5 give 20.
        dam.m_Dam = m_Dmg * DamAfterHitFactor();
        dam.m_IsCrit = static_cast<float>(RollPercent()) < m_CritChance * 100;
        if (dam.m_IsCrit && m_CritValue > 1) {
            std::uniform_real_distribution<float> draw(kCritCustomMin, kCritCustomMax);
            m_CritValue = draw(GameUtils::Random());
        }
        dam.m_ImpactDirect = XY(other->GetTransform()->GetPosition() - position);
        // Same id as the direct hit, so both records belong to one damage event.
        dam.m_InstanceID = m_DamInstanceID;
        target->DoHitted(dam, nullptr);
    }
    DamShootableObjects();
}

void BulletController::TestCollider() {
    engine::LogInfo("Overlap count:{}", 0);
    m_WeaponData->m_IsAura = true;
    CheckDamAOE(true, 20);
}
