// The road of a hit on an enemy and of its death: the damage record is checked against the enemy's state
// and damage history, raised by the hero's perks and flat bonuses, taken off the HP and shown; the enemy
// then either dies (posting "OnEnemyDie" and going back to the pool) or reacts, is knocked back and
// takes the record's damage-over-time effects. Freezing lives here too.
#include <cmath>

#include "app/GameConfigManager.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "run_ui/BloodBar.h"
#include "run_ui/EnemyHud.h"
#include "run_ui/RunEffects.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/DamFX.h"
#include "run_ui/TextEffect.h"
#include "weapons/TextDamEffect.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

namespace {
constexpr const char* kOnEnemyDie = "OnEnemyDie";
constexpr const char* kHittedAnim = "hitted";
const engine::Color kTextRed{1, 0, 0, 1};
const engine::Color kTextYellow{1, 0.92f, 0.016f, 1};

// The tick damage of a status effect is the hero record's own rule.
template <typename Hero>
float EffectTickDamage(const Hero& hero, DamEffect effect) {
    // Hero is a template parameter so that this test can fail quietly: a hero record without the
    // rule gives 0 damage instead of a compile error.
    if constexpr (requires { hero.CalcDam_Effect(effect); })
        return hero.CalcDam_Effect(effect);
    else
        return 0;
}
}  // namespace

// Returns true when the hit was consumed and false when it was refused. The refusals come before
// anything is changed; after them come bullet perks, flat bonuses, the HP loss, the display, and
// finally either death or the reaction of a survivor.
bool ZombieController::DoHitted(DamModel& damModel, engine::Vec2, engine::Vec2) {
    const bool boss = IsBoss();
    // Stands before the CAN_FOCUS test because DoDie clears that flag; a dead boss still swallows
    // hits, with no further effect.
    if (boss && IsDie()) return true;
    if (!CAN_FOCUS) return false;
    if (!((IS_ALIVE && !IsDie()) || boss)) return false;
    // A refused hit does not use up its damage id: the same event may still hurt once the enemy can be
    // hurt (an enemy becoming damageable mid-blast, a tick that arrives just before activation).
    if (!m_DamHistory->CheckCanReceiveDam(damModel.m_InstanceID)) return false;
    if (!CAN_GET_DAM) return false;
    m_DamHistory->ReceiveDam(damModel.m_InstanceID);

    HeroController* hero = m_Hero.Get();
    // With the hero dead the hit is used up, id included, but takes no HP.
    if (hero && !hero->IS_ALIVE) return true;

    // Read before any perk touches the HP, since the head shot below asks whether the enemy was
    // still unhurt. The current record holds the remaining HP and the base record the maximum.
    const float hpBefore = m_ZombieDataCurrent->m_HP;
    const float maxHP = m_ZombieData->m_HP;
    float damage = damModel.m_Dam;
    const HeroModel* heroData = hero ? hero->m_HeroDataCurrent.get() : nullptr;

    if (damModel.m_DamType == DamType::Bullet) {
        const int previousHits = m_CountBulletHit;
        m_CountBulletHit = previousHits + 1;
        // Counts the bullets before this one, so the first gets no bonus. With a stat of 0.1 the
        // third bullet does 0.1 * 2 + 1 = 1.2 times its damage.
        if (previousHits >= 1 && heroData && heroData->m_Stat_FocusShot > 0)
            damage *= heroData->m_Stat_FocusShot * static_cast<float>(previousHits) + 1;
        // The comparison is strict: with an amount of 5 the sixth bullet kills.
        if (hero && hero->ActivateAcidShot && hero->InstantKillActivateAmount < static_cast<float>(m_CountBulletHit)) {
            m_ZombieDataCurrent->m_HP = 0;
            // damModel is the caller's own record, so the raised figure stays visible there after
            // the return.
            if (damModel.m_Dam < maxHP) damModel.m_Dam = maxHP;
            TextEffect::Spawn("INSTANT KILL", engine::Vec3(GetTextFXPosition()), kTextRed, 2, 0.25f);
        }
        // Grows with the HP already lost and uses the record's plain damage, not the raised one.
        // At 25 of 100 HP, a rate of 0.5 and a damage of 40 add 40 * 0.5 * 0.75 = 15; at full HP
        // it adds nothing.
        if (hero && hero->ActivateWrath) {
            const float ratio = maxHP > 0 ? m_ZombieDataCurrent->m_HP / maxHP : 0;
            damage += damModel.m_Dam * hero->WrathDamRate * (1 - ratio);
        }
    }

    // Flat bonuses come after the multipliers, so they are not multiplied themselves. They apply
    // to every damage type and add up: a flying gunner can collect the general, the gunner and the
    // fly bonus.
    if (heroData) {
        if (heroData->m_Stat_BonusDmgAll > 0) damage += heroData->m_Stat_BonusDmgAll;
        if (heroData->m_Stat_BonusDmgMelee > 0 && m_ZombieData->m_AttackType == AttackType::Melee)
            damage += heroData->m_Stat_BonusDmgMelee;
        if (heroData->m_Stat_BonusDmgGunner > 0 && m_ZombieData->m_AttackType == AttackType::Gunner)
            damage += heroData->m_Stat_BonusDmgGunner;
        if (heroData->m_Stat_BonusDmgFly > 0 && IsFlyer()) damage += heroData->m_Stat_BonusDmgFly;
        if (heroData->m_Stat_BonusDmgGround > 0 && IsWalker()) damage += heroData->m_Stat_BonusDmgGround;
    }

    m_ZombieDataCurrent->m_HP -= damage;
    if (damModel.m_IsFreezing) StartFreezing();

    const bool mob = m_ZombieData->m_EnemyRank == EnemyRank::Mob;
    // Only the first accepted hit on a Mob can win the jackpot, as OnFirstBlood is set right after
    // this block. Setting it earlier would make the jackpot unreachable.
    if (damModel.m_IsJackPot && mob && !OnJackPot && !OnFirstBlood) {
        OnJackPot = true;
        if (hero) {
            TextEffect::Spawn("JACK POT", engine::Vec3(GetTextFXPosition()), kTextYellow, 2, 0.5f);
            s_DropItemOnGambit(*this);
            hero->ResetBulletPossibilityPerk("Gambit");
        }
    }
    OnFirstBlood = true;

    // A head shot kills outright only a Mob that had exactly its full HP before this hit. It skips
    // the damage number and shows its own text.
    if (hpBefore == maxHP && damModel.m_IsHeadShot && mob) {
        m_ZombieDataCurrent->m_HP = 0;
        if (damModel.m_Dam < maxHP) damModel.m_Dam = maxHP;
        TextEffect::Spawn("HEAD SHOT", engine::Vec3(GetTextFXPosition()), kTextRed, 2, 0.5f);
    } else {
        m_PreviousTimeHit = m_CurrentTimeHit;
        m_CurrentTimeHit = NowMilliseconds();
        m_DeltaHitTime = static_cast<float>((m_CurrentTimeHit - m_PreviousTimeHit) / 1000.0);
        // Damage is collected so that rapid hits share one number. Hits of 10 and 15 while the
        // count is at most 0.2 only move the bar; a following 5 once the count has passed 0.2
        // shows 30 and starts over.
        DamageShow += damage;
        if (ShowDamageTimeCount > 0.2f) {
            UpdateGetDamEffect(DamageShow, damModel.m_IsCrit);
            ShowDamageTimeCount = 0;
            DamageShow = 0;
        } else if (auto* bar = m_BloodBar.Get()) {
            // A boss with NEED_WARNING set keeps its bar as it is, but the bar's value is still
            // updated.
            if (!(boss && NEED_WARNING)) bar->Show();
            bar->SetValue(GetHPRatio(), true);
        }
    }

    if (m_ZombieDataCurrent->m_HP <= 0) {
        OnJackPot = false;
        DoDie(damModel.m_Dam, damModel.m_DamType, false);
        // DoDie runs callbacks and posts a notification, so the handle is read again instead of
        // reusing the pointer from above.
        if (HeroController* hero = m_Hero.Get()) hero->OnBulletKillEnemy(this);
    } else {
        if (auto* state = GetAnimState()) {
            state->SetEmptyAnimation(kTrackHit, 0);
            if (m_SkeletonAnim->HasAnimation(kHittedAnim) && !IsPlayingAnim(kHittedAnim, kTrackHit))
                PlayOnce(kTrackHit, kHittedAnim);
        }
        // Only a survivor is pushed and given effects; DoDie stops coroutines and clears the
        // effect list, so starting them on a killed enemy would bring them back.
        DoKnockBack(damModel.m_Knockback, damModel.m_ImpactDirect);
        for (const DamEffectModel& effect : damModel.m_ListDamEffect) ApplyDamEffect(effect.m_Type);
    }
    // A killing hit normally does not get here with a callback, because DoDie ends by clearing
    // both of them.
    if (boss && m_OnHitted) m_OnHitted(this);
    DoSleepEnd();
    return true;
}

float ZombieController::GetHPRatio() const {
    const float maxHP = GetMaxHP();
    // A record with no maximum HP reads as an empty bar instead of dividing by zero.
    return maxHP == 0 ? 0 : GetCurrentHP() / maxHP;
}

void ZombieController::UpdateGetDamEffect(float dam, bool isCrit) {
    if (auto* bar = m_BloodBar.Get()) {
        if (!(IsBoss() && NEED_WARNING)) bar->Show();
        bar->SetValue(GetHPRatio(), true);
    }
    engine::Vec3 point = engine::Vec3(GetTextFXPosition()) + engine::Vec3(0, 1, 0);
    // The number is negated and cut towards zero, so 12.7 damage shows as -12. m_DeltaHitTime must
    // already be up to date, which DoHitted sees to.
    TextDamEffect::Spawn(point.x, point.y, point.z, static_cast<int>(-dam), isCrit, false, m_DeltaHitTime);
}

// --- damage over time and freezing -------------------------------------------------------------------------

void ZombieController::ApplyDamEffect(DamEffect damEffect) {
    // An enemy carries one effect object per effect type: a repeat restarts the one attached with
    // newly computed tick damage, and only a new type takes an object from the pool.
    HeroController* hero = m_Hero.Get();
    const float dmg = hero && hero->m_HeroDataCurrent ? EffectTickDamage(*hero->m_HeroDataCurrent, damEffect) : 0;
    for (const auto& attached : m_ListAppliedDamFX) {
        if (DamFX* fx = attached.Get(); fx && fx->m_DamEffect == damEffect) {
            fx->StartDamFX(this, dmg, damEffect);
            return;
        }
    }
    GamePrefabManager* prefabs = GetGamePrefabManager();
    auto prefab = prefabs ? prefabs->GetPrefabDamFX(DamEffectName(damEffect), true) : nullptr;
    if (!prefab) return;
    engine::GameObject* hitBox = m_HitBox.Get();
    const engine::Vec3 at = hitBox ? hitBox->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, at);
    if (!object) return;
    DamFX* fx = object->GetComponent<DamFX>();
    if (!fx) {
        // An object without the component cannot serve as an effect, so it goes straight back
        // instead of staying taken.
        engine::ObjectPool::Instance().Return(object);
        return;
    }
    if (hitBox) {
        // The effect is about to hang under the hit box, so the hit box has to be active for it.
        hitBox->SetActive(true);
        object->GetTransform()->SetParent(hitBox->GetTransform(), true);
    }
    if (damEffect == DamEffect::Ice) m_FX_Ice = fx;
    // Listed so that a later hit of the same type finds it and RemoveListDamFX can return it at
    // death.
    m_ListAppliedDamFX.push_back(fx);
    fx->StartDamFX(this, dmg, damEffect);
}

void ZombieController::RemoveListDamFX() {
    // A handle may have gone empty since it was listed, so each is tested. Clearing the list
    // afterwards keeps a reused enemy from holding effects that went back to the pool.
    for (const auto& attached : m_ListAppliedDamFX)
        if (DamFX* fx = attached.Get()) engine::ObjectPool::Instance().Return(fx->GetGameObject(), 1);
    m_ListAppliedDamFX.clear();
}

engine::Routine ZombieController::IDamEffect_Ice(float time) {
    float waited = 0;
    // Waits in quarter-second steps so that death ends it early. The time is rounded up to a full
    // step: 0.6 takes three waits, 0.75 s.
    while (waited < time && IS_ALIVE) {
        co_await engine::WaitForSeconds(0.25f);
        waited += 0.25f;
    }
}

void ZombieController::StartFreezing() {
    OnFreezing = true;
    // A time scale of 0 holds the current pose, and EndFreezing sets it to 1 whatever it was
    // before.
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetTimeScale(0);
    SetVelocity({0, 0});
    if (auto* ice = m_IceBox.Get()) ice->GetGameObject()->SetActive(true);
    if (auto* gas = m_IceGas.Get()) gas->Play();
    // The method is found by name, so renaming EndFreezing means changing this string too.
    Invoke("EndFreezing", 1);
}

void ZombieController::EndFreezing() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetTimeScale(1);
    if (auto* ice = m_IceBox.Get()) ice->GetGameObject()->SetActive(false);
    if (auto* gas = m_IceGas.Get()) gas->Stop();
    OnFreezing = false;
}

// --- knockback -------------------------------------------------------------------------------------------------

void ZombieController::CalcKnockbackForce() {
    // Other ranks keep the limits they already have. The range is stored squared, so 0.25 stands
    // for half a unit.
    const EnemyRank rank = m_ZombieData->m_EnemyRank;
    if (rank != EnemyRank::Elite && rank != EnemyRank::Boss) return;
    if (IsFlyer()) {
        m_SqrMaxKnockbackRange = 0.25f;
        m_MaxKnockbackSpeed = 5;
    } else {
        m_SqrMaxKnockbackRange = 1;
        m_MaxKnockbackSpeed = 15;
    }
}

void ZombieController::DoKnockBack(float knockBackForce, engine::Vec2 direct) {
    // A push in progress is not added to: further hits are ignored until IKnockback clears the
    // flag.
    if (m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable || IS_KNOCKING_BACK) return;
    // The record says how hard this hit pushes: damage over time, flame ticks and blasts carry 0.
    if (knockBackForce <= 0) return;
    IS_KNOCKING_BACK = true;
    CalcKnockbackForce();
    SetFriction(1);
    HeroController* hero = m_Hero.Get();
    // Without a hero or a weapon the matching factor is 1, so the push then depends on the config
    // and the record alone.
    const float gutsy = hero && hero->ActivateGutsyShot ? 1 + hero->GutsyShotKnockBackRate : 1;
    const float weaponKnockBack = hero && hero->m_CurrentWeapon ? hero->m_CurrentWeapon->m_KnockBack : 1;
    engine::Vec2 force = direct.Normalized() * (gutsy * GameConfigManager::getInstance().CF_KNOCKBACK_FORCE *
                                                weaponKnockBack * knockBackForce);
    // A force of 30 on a flying boss becomes 10.5, of which 9.45 is applied if it points straight
    // sideways.
    if (m_ZombieData->m_EnemyRank == EnemyRank::Boss) force *= IsFlyer() ? 0.35f : 0.75f;
    m_KnockbackStart = Position();
    // Only the horizontal part is used, so a hit from below does not lift the enemy.
    if (auto* body = m_RigidBody.Get()) body->AddForce({force.x * 0.9f, 0});
    CheckCanMove();
    StartCoroutine(IKnockback());
}

engine::Routine ZombieController::IKnockback() {
    // The force acts for one physics step, after which the velocity is set to zero; without this
    // wait the push would be wiped out before it moved anything.
    co_await engine::WaitForFixedUpdate();
    SetVelocity({0, 0});
    IS_KNOCKING_BACK = false;
    SetFriction(1);
    DoEndKnockback();
}

void ZombieController::DoEndKnockback() {
    // A flyer stops on both axes, while other enemies lose only their horizontal speed here, which
    // leaves a fall alone.
    if (IsFlyer())
        SetVelocity({0, 0});
    else
        SetVelocity({0, Velocity().y});
    IS_KNOCKING_BACK = false;
    SetFriction(1);
}

// --- death -------------------------------------------------------------------------------------------------------

void ZombieController::DoDie(float, DamType, bool animDie) {
    // Death runs once per life, so repeated calls end here. The damage and its type play no part;
    // animDie false also switches the holder off.
    if (!IS_ALIVE || IsDie()) return;
    HeroController* hero = m_Hero.Get();
    if (hero) hero->RemoveEnemyFromList(this);
    if (IS_BLINDING) DoBlindEnd();
    // A boss must play its death animation, which below keeps its skeleton enabled and, off a
    // platform, its physics running.
    if (IsBoss()) NEED_ANIM_DIE = true;

    if (auto* hitBox = m_HitBox.Get()) hitBox->SetActive(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    StopAllCoroutines();
    // Has to come before the Invoke calls further down: cancelling after them would drop
    // DoDisappear, and the enemy would not return to the pool.
    CancelInvoke();
    RemoveListDamFX();

    // Cleared before the explosion, the callbacks and the notification, so that a hit or a second
    // DoDie set off by them is turned away.
    CAN_GET_DAM = CAN_MOVE = IS_ALIVE = CAN_FOCUS = false;
    // Remembered before the simulation may be switched off below.
    m_PhysicsSimulateCache = IsSimulated();
    SetVelocity({0, 0});
    m_CurrentState = ZombieState::Die;
    UpdateRenderOrder();

    if (auto* bar = m_BloodBar.Get()) bar->Hide();
    PlaySoundDie();

    if (hero) {
        hero->OnZombieDie(this);
        // The enemy left the hero's list at the top of this method, so the search for a new mark
        // does not find it there.
        if (m_HitMarkTrack > 0) {
            m_HitMarkTrack = 0;
            hero->FindHitMarkInList();
        }
    }
    AOEExplosion();
    if (m_OnDie) m_OnDie(this);
    NotificationCenter::DefaultCenter()->PostNotification(this, kOnEnemyDie, {{"enemy", this}});
    // Catches tweens begun since the first Kill, for instance by a callback.
    engine::TweenManager::Instance().Kill(GetInstanceID());

    if (auto* marker = m_EnemyPos.Get()) {
        marker->ResetData();
        engine::ObjectPool::Instance().Return(marker->GetGameObject());
        // The marker now belongs to the pool again, so the handle is dropped lest this enemy touch
        // it in a later life.
        m_EnemyPos = nullptr;
    }
    Invoke("DoDisappear", m_TimeWaitDisappear);
    if (!animDie) SetHolderActive(false);
    // An enemy dying in the air with an animation stays simulated so that it can fall; on a
    // platform, or without an animation, it is stopped at once.
    if (!NEED_ANIM_DIE || OnPlatform()) SetSimulated(false);
    if (!NEED_ANIM_DIE) {
        if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetEnabled(false);
        HideShadow();
    }
    SpawnBlood();
    if (m_AnimBoomDie || m_FXBoomSeri || !m_AnimBoomDieName.empty())
        Invoke("ActivateDieBoomFx", m_TimeDelayBoomDieFX);
    // Comes after m_OnDie has been called, and keeps listeners of this life from being called in
    // the next one.
    ClearCallback();
    DoSleepEnd();
}

void ZombieController::PlaySoundDie() {
    if (auto* sound = GetSoundConfig())
        sound->PlaySoundEnemyDie(IsBoss(), m_ZombieData ? static_cast<int>(m_ZombieData->m_EnemyNameCode) : 0);
}

void ZombieController::ActivateDieBoomFx() {
    if (auto* boom = m_AnimBoomDie.Get()) {
        boom->GetGameObject()->SetActive(true);
        if (auto* state = boom->GetAnimationState()) {
            // Old tracks are cleared even when the named animation does not exist; in that case
            // none is started.
            state->ClearTracks();
            if (boom->HasAnimation(m_AnimBoomDieName)) state->SetAnimation(0, m_AnimBoomDieName, false);
        }
    }
    if (auto* series = m_FXBoomSeri.Get()) series->DoBoom();
}

engine::Routine ZombieController::IAddDieBoomFX() {
    co_await engine::WaitForSeconds(m_TimeDelayBoomDieFX);
    ActivateDieBoomFx();
}

void ZombieController::DoDisappear() {
    // A boss stays in the scene. Other enemies are reset before they are returned, so the pool
    // holds an object ready for reuse.
    if (IsBoss()) return;
    HideShadow();
    ResetData();
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void ZombieController::ForceDie() {
    // A direct call may come while a delayed one is pending. DoDie cancels pending calls too, but
    // not when it returns at its first test.
    CancelInvoke("ForceDie");
    DoDie(0, DamType::Bullet, false);
}

void ZombieController::ClearCallback() {
    m_OnDie = nullptr;
    m_OnHitted = nullptr;
}
