// A hero bullet hitting an enemy: the damage record with its critical, head-shot and freeze rolls, the
// next enemy of a bounce, the area pass and the electric chain.
#include <random>
#include <vector>

#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LightningBolt.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

namespace {
// The reach is measured from the bullet, not from the enemy it struck.
constexpr float kElectricRadius = 4.5f;

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

// A vector shorter than a millionth gives zero instead of a division by almost nothing.
engine::Vec3 Unit(engine::Vec3 v) {
    const float length = v.Length();
    return length > 1e-6f ? v / length : engine::Vec3{};
}

engine::Vec3 HitBoxPosition(ZombieController* enemy) {
    engine::GameObject* box = enemy->m_HitBox.Get();
    return box ? box->GetTransform()->GetPosition() : enemy->GetTransform()->GetPosition();
}

bool IsDead(const ZombieController* enemy) { return enemy->m_CurrentState == ZombieState::Die; }
}  // namespace

// The search has to run while the bullet still carries its old event: that id is what rules out
// enemies who already took it, the one just struck among them. With no candidate the bullet keeps
// its heading and its event.
bool BulletController::BounceToNextTarget(engine::Collider2D& collider) {
    ZombieController* next = AutoFindNextTarget(collider);
    if (!next) return false;
    m_TargetMove = next->GetGameObject();
    const engine::Vec3 childPos = collider.GetTransform()->GetPosition();
    m_MoveDirect = HitBoxPosition(next) - childPos;
    m_MoveDirect.z = 0;
    TurnToHeading();
    RequestVelovity = true;
    // A new event: the next enemy, and later the same enemies again, can take this bullet's damage.
    ReleaseDamInstanceID();
    // The release strikes out the id still held in this field, so the new id may be written only
    // after it.
    m_DamInstanceID = GetInGameManager()->GenDamInstanceID();
    hasNextTarget = true;
    UpdateBulletVelocity(360);
    return true;
}

// Returns true only when the enemy accepted the record. The rolls and the frag spawns come before
// that answer; the counters, the area pass, the chain and the loss of damage come after it.
bool BulletController::DoCollideWithEnemy(engine::Collider2D& collider) {
    if (GetGameObject()->activeInHierarchy()) IS_ACTIVE = true;
    if (Harmless || !IS_ACTIVE) return false;
    const engine::Vec3 collidePoint = GetTransform()->GetPosition();

    engine::GameObject* other = collider.GetGameObject();
    ZombieCriDamBox* critBox = other->GetComponent<ZombieCriDamBox>();
    // A critical box names its owner itself, and if that owner is gone the contact is dropped. The
    // parent search below serves plain hit boxes only.
    ZombieController* enemy = critBox ? critBox->m_ZombieController.Get() : other->GetComponent<ZombieController>();
    if (!enemy && !critBox) enemy = other->GetComponentInParent<ZombieController>();  // a hit box on a child
    // The enemy that last took damage is turned away before any effect or roll, so touching a
    // second of its colliders costs nothing. The null test must stay first, because IsDead reads
    // the enemy.
    if (!enemy || enemy == m_LastDamObj.Get() || IsDead(enemy)) return false;

    SpawnDamFX(collidePoint, 1);
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    dam.m_Dam = m_Dmg;
    dam.m_ImpactDirect = Heading2D();
    dam.m_Knockback = m_WeaponData->m_KnockBack;
    // The area and electric records carry this same id, so the whole impact counts as one event.
    dam.m_InstanceID = m_DamInstanceID;
    dam.m_ListDamEffect = m_WeaponData->GetListDamEffect();

    // The chance is a fraction set against a draw of 0 to 99: 0.25 becomes 25 and wins on 0 to 24.
    // A marked enemy is a sure critical and uses up no draw.
    bool isCrit = enemy->m_HitMarkTrack > 0 || m_CritChance * 100 > static_cast<float>(RollPercent());
    HeroController* hero = m_Hero.Get();
    // Frags take their damage from m_Dmg, so spawning them here gives them the value from before
    // this hit's reduction.
    if (m_WeaponData->m_Stat_FragEnemyImpactCount > 0) DoSpawnFragBulletCollideEnemy(enemy);
    if (hero && hero->ActivateGlacierShot && m_FirstHit &&
        m_WeaponData->m_PositionType == WeaponModel::BulletPositionType::main_bullet)
        DoSpawnBlizzardBullet(enemy);
    if (critBox) {
        isCrit = true;
        m_CritValue = 2;  // for the rest of this flight
    }
    // With a value of 1 or less the hit is still flagged critical but deals plain damage.
    // Otherwise 10 damage at value 2 deals 20, unless the gun booms at impact: then the sub bullet
    // is the bonus and the direct hit stays at 10.
    if (isCrit && m_CritValue > 1) {
        if (m_WeaponData->m_Stat_BoomAtImpact)
            SpawnSubBulletCrit(m_Dmg);
        else
            dam.m_Dam = m_CritValue * m_Dmg;
    }
    dam.m_IsCrit = isCrit;
    // The gun's stat only opens the roll; the hero's running rate decides it. That rate is already
    // in percent, so 30 wins on draws 0 to 29, and a win resets it.
    if (m_FirstHit && IS_FIRST_OF_ROUND && m_WeaponData->m_Stat_HeadShotChance > 0) {
        const int roll = RollPercent();
        if (hero && hero->m_HeadShotRealTimeRate > static_cast<float>(roll)) {
            dam.m_IsHeadShot = true;
            hero->ResetBulletPossibilityPerk("HeadShot");
        }
    }
    // Cleared after the blizzard and head-shot tests that read it, and before the enemy answers: a
    // refused hit uses up the first contact too.
    if (m_FirstHit) {
        if (hero) hero->HitCount();
        m_FirstHit = false;
    }
    if (m_WeaponData->m_Stat_FreezeChange > 0)
        dam.m_IsFreezing = m_WeaponData->m_Stat_FreezeChange * 100 > static_cast<float>(RollPercent());

    // A refusal leaves the last-enemy mark, the hit count and the damage untouched, so a later
    // contact with this enemy can still land.
    if (!enemy->DoHitted(dam, XY(collidePoint))) {
        SpawnImpactFX();
        return false;
    }
    NoteDamTaken(enemy);
    m_LastDamObj = enemy;
    if (SoundConfig* sounds = GetSoundConfig()) sounds->PlaySoundEnemyHitted();
    // Counts accepted hits, unlike m_FirstHit, so a refused first contact does not cost the round
    // its electric area effect.
    const bool firstTaken = m_DmgCount == 0;
    ++m_DmgCount;
    if (firstTaken && IS_FIRST_OF_ROUND && hero && hero->m_CurrentWeapon &&
        hero->m_CurrentWeapon->m_Stat_FXAOEElectric > 0 && (!m_AOEDamOnlyOneOnPierce || m_PierceCount <= 0))
        hero->SpawnFX_AOE(GetTransform()->GetPosition(), DamEffect::SmallElectric, false);
    // The area pass gets the reduced damage, while the chain reads m_Dmg before it is lowered.
    // With 10 damage and a factor of 0.5, the area deals 5, the chain works from 10 and the next
    // enemy faces 5.
    const float factor = DamAfterHitFactor();
    CheckDamAOE(false, m_Dmg * factor);
    DoElectricEffectZombie(enemy);
    m_Dmg *= factor;
    // The record lives on this stack frame, so an observer must not keep the pointer. It sees the
    // bullet's damage already reduced.
    if (m_OnBulletHitEnemy) m_OnBulletHitEnemy(BulletHitInfo{enemy, this, &dam});
    return true;
}

// Takes the first fit in the hero's list order, not the nearest enemy, and sets m_TargetPos as a
// side effect when it finds one.
ZombieController* BulletController::AutoFindNextTarget(engine::Collider2D&) {
    HeroController* hero = m_Hero.Get();
    if (!hero) return nullptr;
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (const auto& handle : hero->m_ListEnemies) {
        ZombieController* enemy = handle.Get();
        if (!enemy || !enemy->IS_ALIVE || !enemy->CAN_FOCUS) continue;
        // An enemy without a history cannot be ruled out by the event and stays a candidate.
        if (enemy->m_DamHistory && !enemy->m_DamHistory->CheckCanReceiveDam(m_DamInstanceID)) continue;
        engine::Vec3 heading = HitBoxPosition(enemy) - position;
        heading.z = 0;
        // Squares are compared: an offset of (6, 8) gives 100 and still counts.
        if (heading.SqrLength() > kSqrBounceRange) continue;
        // The aim point lies a full gun range along the line, not on the enemy.
        m_TargetPos = position + Unit(heading) * m_WeaponData->m_Range;
        return enemy;
    }
    return nullptr;
}

// A custom collider means the circle search is skipped: the list stays empty and only the
// shootable objects are handled.
void BulletController::CheckDamAOE(bool customCollider, float dam) {
    if (!m_WeaponData->m_IsAura) return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    std::vector<engine::Collider2D*> hits;
    if (!customCollider) hits = engine::Physics2D::OverlapCircleAll(XY(position), m_WeaponData->m_SubRange, m_LayerDam);
    engine::LogInfo("Overlap count 2:{}", hits.size());
    for (engine::Collider2D* collider : hits) {
        engine::GameObject* other = collider->GetGameObject();
        if (!other->CompareTag(GameTag::ZOMBIE)) continue;
        ZombieController* enemy = other->GetComponent<ZombieController>();
        if (!enemy) continue;
        DamModel record;
        record.m_DamType = DamType::Bullet;
        record.m_Dam = dam;
        // The roll sets the flag alone; the damage stays as the caller passed it.
        record.m_IsCrit = static_cast<float>(RollPercent()) < m_CritChance * 100;
        engine::Vec3 direct = HitBoxPosition(enemy) - position;
        record.m_ImpactDirect = XY(direct);
        record.m_InstanceID = m_DamInstanceID;
        if (enemy->DoHitted(record, XY(GetCollidePoint(*collider)))) NoteDamTaken(enemy);
    }
    DamShootableObjects();
}

// The target may have been destroyed or switched off by the hit just dealt, hence the checks
// before it is used.
void BulletController::DoElectricEffectZombie(ZombieController* target) {
    if (m_WeaponData->m_Stat_FXElectric <= 0 || !engine::Object::IsAlive(target) ||
        !target->GetGameObject()->activeInHierarchy())
        return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    int count = 0;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(XY(position), kElectricRadius, m_LayerDam)) {
        engine::GameObject* other = collider->GetGameObject();
        // Solid colliders are passed over, so an enemy with a solid and a trigger collider is not
        // handled through both.
        if (!other->CompareTag(GameTag::ZOMBIE) || !collider->isTrigger()) continue;
        ZombieController* enemy = other->GetComponent<ZombieController>();
        if (!enemy) continue;
        DamModel record;
        record.m_DamType = DamType::Bullet;
        // The stat is a share of the bullet's damage: 0.3 of 10 deals 3.
        record.m_Dam = m_Dmg * m_WeaponData->m_Stat_FXElectric;
        record.m_ImpactDirect = Heading2D();
        record.m_InstanceID = m_DamInstanceID;
        if (!enemy->DoHitted(record, XY(GetCollidePoint(*collider)))) continue;
        NoteDamTaken(enemy);
        engine::GameObject* bolt = enemy->m_CurLightingBolt.Get();
        if (bolt) {
            auto* line = bolt->GetComponent<engine::LightningBolt>();
            // A bolt that now ends at something else is no longer this enemy's, so the handle is
            // dropped. The read that follows then finds none and a new bolt is drawn.
            if (line && line->GetEndObject() != enemy->m_HitBox.Get()) enemy->m_CurLightingBolt.Reset();
        }
        bolt = enemy->m_CurLightingBolt.Get();
        if (!bolt || !bolt->activeInHierarchy()) {
            enemy->m_CurLightingBolt = SpawnLightningBolt(target->m_HitBox.Get(), enemy->m_HitBox.Get());
            // Counts new bolts rather than hits: when every enemy reached still shows a live bolt,
            // the effect and the sound below are left out.
            ++count;
        }
    }
    if (count <= 0) return;
    engine::GameObject* box = target->m_HitBox.Get();
    if (!box) return;
    if (engine::GameObject* fx = SpawnDamFX(GetGamePrefabManager()->GetPrefabElectricDamFX(), box->GetTransform()->GetPosition(), 1)) {
        // Whole-number arithmetic turns a draw of 50 into 180 degrees and 99 into 356.
        fx->GetTransform()->SetRotationZ(static_cast<float>(RollPercent() * 360 / 100));
        fx->GetTransform()->SetParent(box->GetTransform());
    }
    if (SoundConfig* sounds = GetSoundConfig()) sounds->PlaySoundElectric();
}

// ---- the damage event's takers ----

void BulletController::NoteDamTaken(ZombieController* enemy) {
    if (enemy && m_DamTakerCount < kTrackedDamTakers) m_DamTakers[m_DamTakerCount++] = enemy;
}

// The bullet's own event is released first, while its id is still in the field and its takers are
// known. Release also clears the shared mark, so both marks are set last; from then on neither
// bullet's release strikes the common id out.
void BulletController::ShareDamInstanceID(BulletController& with) {
    ReleaseDamInstanceID();
    m_DamInstanceID = with.m_DamInstanceID;
    m_DamInstanceIDShared = with.m_DamInstanceIDShared = true;
}

void BulletController::ReleaseDamInstanceID() {
    // Every flight draws an id no one else holds (a split hands its own on, and is marked so), and the
    // records built from it are dealt at once: once the bullet moves on, nothing can deliver the old
    // event again.
    if (!m_DamInstanceIDShared) {
        // A taker may have been destroyed since it was noted, so each handle is checked again.
        for (int i = 0; i < m_DamTakerCount; ++i) {
            ZombieController* enemy = m_DamTakers[i].Get();
            if (enemy && enemy->m_DamHistory) enemy->m_DamHistory->Forget(m_DamInstanceID);
        }
    }
    // The list is emptied for a shared event as well; otherwise the next release would look for a
    // new id in the histories of old takers. The id itself stays until the caller replaces it.
    for (int i = 0; i < m_DamTakerCount; ++i) m_DamTakers[i].Reset();
    m_DamTakerCount = 0;
    m_DamInstanceIDShared = false;
}
