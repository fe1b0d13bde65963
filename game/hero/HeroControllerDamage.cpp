// Damage intake, HP display and healing, hit reactions, knockback, dodge, immortality, death, respawn,
// the win pose, the boss-kill slow motion and the HP bookkeeping of a room.
#include <algorithm>
#include <cmath>

#include "app/CallFuncDelay.h"
#include "app/GameConfigManager.h"
#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "app/SoundConfig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TextMesh.h"
#include "enemies/ZombieController.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "level/EnemyZoneController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "engine/render/ParticleSystem.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run_ui/BloodBar.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kMinDamageShare = 0.1f;   // a hit always does at least 10 % of its raw damage
constexpr float kHitWakeDelay = 1.5f;     // a hit wakes a sleeping hero this much later
constexpr float kNoHitAfterKnockback = 0.5f;
constexpr float kKnockbackTime = 0.05f;   // WeaponConstants.TIME_KNOCK_BACK
// Seconds added after the time passed to DoImmortal, first for the shield's warning, then for its
// closing animation. The hero is still immortal during both.
constexpr float kImmortalWarning = 2, kImmortalEnd = 0.5f;
constexpr float kBossSlowMotion = 5;

// The damage code splits on this test alone: whatever is not melee is checked against
// m_CanHittedGun and reduced by m_Stat_ReduceDmgGunner, whether or not it is a bullet.
bool IsMelee(const DamModel& dam) {
    return dam.m_DamType == DamType::Melee;
}
}  // namespace

// ---------------------------------------------------------------- damage intake

bool HeroController::DoHitted(DamModel& damData, ZombieController* zombieAttack) {
    // True here does not mean that HP was lost. The hit is swallowed before its id is recorded, so
    // the same id can still land once the state ends.
    if (IS_KNOCKING_BACK || IS_IMMORTAL) return true;
    if (m_CurrentState == HeroState::Die || m_CurrentState == HeroState::Win) return false;

    // Titan mode turns a low melee attack around: the attacker is struck and the hero bounces up
    // unhurt. Low bullets are ignored. A melee hit without a known attacker goes on as normal
    // damage.
    if (ActivateTitan && damData.m_LowPosThreat) {
        if (IsMelee(damData) && zombieAttack) {
            DamModel strike;
            strike.m_DamType = DamType::Melee;
            // With no weapon in hand the strike carries 0 damage, but the bounce still happens.
            strike.m_Dam = TitanModeDamRate * (m_CurrentWeapon ? m_CurrentWeapon->m_Dmg : 0);
            strike.m_ImpactDirect = {0, -1};
            // The strike gets an id of its own instead of reusing that of the incoming hit.
            strike.m_InstanceID = InGameManager::getInstance()->GenDamInstanceID();
            zombieAttack->DoHitted(strike, Position2D());
            DoKnockUp();
            return false;
        }
        if (damData.m_DamType == DamType::Bullet) return false;
    }

    // A hit the hero cannot take now does not use up its damage id: the same event may still land later.
    if (!m_DamHistory || !m_DamHistory->CheckCanReceiveDam(damData.m_InstanceID)) return false;
    // CAN_HITTED is the pause that DoKnockBack starts, while m_CanHitted is lowered by IRespawn.
    // Both must be up.
    if (!CAN_HITTED || !m_CanHitted) return false;
    if (IsMelee(damData) ? !m_CanHittedMelee : !m_CanHittedGun) return false;
    m_DamHistory->ReceiveDam(damData.m_InstanceID);

    // Counts the damage as it came in, before dodge, shields and armour, so it also grows on hits
    // that cost no HP. m_InRoomHPLoss below counts only what got through.
    m_OriginDamReceive += damData.m_Dam;
    // Dodge and personal shield come before the aura shield, which is used up by a single hit. In
    // this order a hit that is avoided anyway does not spend it.
    if (DoDodge() || m_PersonalShieldOn) return false;
    if (m_AuraShieldOn) {
        m_AuraShieldOn = false;
        TurnOffAuraShield();
        return false;
    }

    // The counter shot is fired before the damage is worked out, so even a hit that kills the hero
    // is answered. Dodged and shielded hits have returned above and are not.
    if (ActivateRevengeShot && zombieAttack && m_HeroDataCurrent) {
        const FireDirect fd = GetFireDirect(true, WeaponHandSide::All);
        const engine::Vec2 target = zombieAttack->GetTransform()->GetPosition().xy();
        BulletController* bullet = DoSpawnBullet(m_PrefabMainBullet, WeaponModel::BulletPositionType::backshot_bullet,
                                                 fd.m_FirePoint, target, GetDamBullet(false),
                                                 m_HeroDataCurrent->m_CritChance, m_HeroDataCurrent->m_Crit, 0, 0);
        if (bullet) bullet->IS_FIRST_OF_ROUND = true;
        if (m_CurrentWeapon && m_CurrentWeapon->m_Stat_TailBulletCount > 0)
            StartCoroutine(ISpawnTailBullet(m_PrefabMainBullet, target));
    }

    // Refilled in place when nothing else holds it: the hero is hit again and again in a fight.
    if (m_LastEnemyHit && m_LastEnemyHit.use_count() == 1)
        *m_LastEnemyHit = damData;
    else
        m_LastEnemyHit = std::make_shared<DamModel>(damData);
    const HeroModel& stats = *m_HeroDataCurrent;
    // Percentage reductions multiply, then flat ones are subtracted, then the floor applies. With
    // raw 100, AOE armour 0.2, armour 0.5 and a flat 35, an AOE hit gives 100 * 0.8 * 0.5 = 40,
    // then 5, and is raised to 10. The floor is taken from raw, so no mix of stats, the
    // standing-still reduction included, gets below it.
    const float raw = damData.m_Dam * (1 + InGameManager::FAKE_DAM_ENEMY);
    float dam = ActivateTurtle && m_OnStandingStill ? raw * (1 - TitanDamReduce) : raw;
    if (damData.m_DamTypeByRange == DamTypeByRange::AOE) dam *= 1 - stats.m_Stat_AOEArmor;
    if (IsMelee(damData)) dam *= 1 - stats.m_Stat_MeleeArmor;
    dam *= 1 - stats.m_Stat_Armor;
    if (stats.m_Stat_ReduceDmgAll > 0) dam -= stats.m_Stat_ReduceDmgAll;
    if (IsMelee(damData) && stats.m_Stat_ReduceDmgMelee > 0) dam -= stats.m_Stat_ReduceDmgMelee;
    if (!IsMelee(damData) && stats.m_Stat_ReduceDmgGunner > 0) dam -= stats.m_Stat_ReduceDmgGunner;
    dam = std::max(dam, raw * kMinDamageShare);
    // Written back for the caller and the m_OnHitted listeners. m_LastEnemyHit was filled earlier
    // and keeps the unreduced value.
    damData.m_Dam = dam;

    // HP loses whole points while the room and run totals keep the fraction: a hit of 12.7 takes
    // 12 HP and adds 12.7 to m_InRoomHPLoss.
    m_HeroDataCurrent->m_HP -= std::trunc(dam);
    m_InRoomHPLoss += dam;
    // A remainder below 1 would show as 0 on the label, so it becomes a real 0 and the death check
    // below catches it.
    if (m_HeroDataCurrent->m_HP < 1) m_HeroDataCurrent->m_HP = 0;
    if (GameDataManager* run = GetGameDataManager()) {
        run->OnHero_ReceiveDMG(dam);
        run->OnHero_ChangeHP(m_HeroDataCurrent->m_HP, -dam);
    }
    UpdateHP();

    const engine::Vec2 anchor = GetTextFXPosition();
    if (SHOW_BLOOD) HeroLinks::ShowDamageNumber(anchor, std::abs(std::trunc(dam)), damData.m_IsCrit, damData.m_DamBySkill);
    bool horizontalOnly = false;
    // A stun pushes three times as hard and flat along the ground. The y part is cleared here
    // because DoKnockBack uses it unchanged when horizontalOnly is set.
    if (damData.m_IsStunned) {
        HeroLinks::ShowText("Stunned!", anchor, damData.m_IsCrit, damData.m_DamBySkill);
        damData.m_ImpactDirect.y = 0;
        damData.m_Knockback *= 3;
        horizontalOnly = true;
    }
    // Listeners run with HP already reduced but before death is decided. HP is read again
    // afterwards, so a change they make to it counts.
    m_OnHitted.Invoke(damData);
    AnimHitted();
    if (m_HeroDataCurrent->m_HP <= 0)
        DoDie();
    else
        DoKnockBack(damData.m_Knockback, damData.m_ImpactDirect, horizontalOnly);
    // Scheduled by name, so the string has to follow the method if it is renamed.
    Invoke("DoSleepEnd", kHitWakeDelay);
    return true;
}

// A chance of 0 never dodges; 1 or more dodges every hit.
bool HeroController::DoDodge() {
    // Not a plain query: a successful roll also shows the floating text, so call this once per
    // hit. GetDodgeChance is the one to use for just reading the value.
    const float chance = GetDodgeChance();
    if (chance <= 0) return false;
    const int roll = HeroLinks::RandomInt(0, 99);
    if (chance * 100 < roll) return false;
    HeroLinks::ShowFloatingText("DODGE", GetTextFXPosition(), engine::Color::Green(), 1.25f, 0.25f);
    return true;
}

// Adrenaline adds to the chance in proportion to the HP lost. With 50 of 200 HP, a base of 0.1 and
// adrenaline 0.4, it gives 0.1 + 0.75 * 0.4 = 0.4. The sum is not capped here, and a maximum of 0
// skips the division.
float HeroController::GetDodgeChance() {
    if (!m_HeroDataCurrent) return 0;
    float chance = m_HeroDataCurrent->m_Stat_DodgeChance;
    const float maxHP = m_HeroData ? m_HeroData->m_HP : 0;
    if (m_HeroDataCurrent->m_Stat_Adrenaline > 0 && maxHP > 0)
        chance += (maxHP - m_HeroDataCurrent->m_HP) / maxHP * m_HeroDataCurrent->m_Stat_Adrenaline;
    return chance;
}

// ---------------------------------------------------------------- hit reactions

void HeroController::PlaySoundHitted() {
    if (SoundConfig* sounds = GetSoundConfig()) sounds->PlaySoundHitHero(IS_FEMALE);
}

// PvP plays only the animation, without camera shake or sound. Each animation is looked up first,
// so a skeleton that lacks it simply shows no reaction.
void HeroController::AnimHitted() {
    engine::anim::AnimationState* state = m_SkeletonAnim ? m_SkeletonAnim->GetAnimationState() : nullptr;
    if (GameDataManager::IsPvP()) {
        if (state && m_SkeletonAnim->HasAnimation("hitted")) state->SetAnimation(HeroAnimTrack::Emo, "hitted", false);
        return;
    }
    InGameManager::ShakeCamSmall();
    PlaySoundHitted();
    if (state && m_SkeletonAnim->HasAnimation("hitted_skill"))
        state->SetAnimation(HeroAnimTrack::Emo, "hitted_skill", false);
}

// Uses a track of its own, so it does not replace the reaction that AnimHitted puts on the Emo
// track.
void HeroController::DoHittedBySkillFX() {
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation("hitted_skill"))
        m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::HitSkill, "hitted_skill", false);
}

// ---------------------------------------------------------------- knockback

void HeroController::DoKnockBack(float knockBackForce, engine::Vec2 direct, bool horizontalOnly) {
    // A second push during the first would start another IKnockback and overwrite the handle
    // needed to stop the running one.
    if (IS_KNOCKING_BACK) return;
    IS_KNOCKING_BACK = true;
    m_CanControl = m_CanMove = false;
    DoIdle(false);
    m_KnockbackStart = Position2D();
    // Only the heading of direct matters, as its length is normalized away. Strength comes from
    // the config value times the hit's own force.
    const engine::Vec2 f = direct.Normalized() * (GameConfigManager::getInstance().CF_KNOCKBACK_FORCE * knockBackForce);
    // An ordinary hit lifts the hero by half the sideways push, whichever way it came from: f =
    // (-8, 3) becomes (-8, 4).
    const float y = horizontalOnly ? f.y : std::abs(f.x * 0.5f);
    if (m_RigidBody) m_RigidBody->AddForce({f.x, y});
    m_KnockbackRoutine = StartCoroutine(IKnockback());
    // This outlasts the knockback itself. For the first 0.05 s DoHitted returns true through
    // IS_KNOCKING_BACK, then false through this flag until 0.5 s have passed.
    CAN_HITTED = false;
    // The delayed call may fire after the hero is gone, so it holds a handle and tests it rather
    // than using a bare this.
    engine::Handle<HeroController> self(this);
    CallFuncDelay::CallFunc(kNoHitAfterKnockback, false, [self] {
        if (self) self->CAN_HITTED = true;
    });
}

engine::Routine HeroController::IKnockback() {
    // Drops a rise already under way, while a falling speed is kept.
    if (Velocity().y > 0) SetVelocity({Velocity().x, 0});
    co_await engine::WaitForSeconds(kKnockbackTime);
    DoEndKnockback();
}

// Reached from IKnockback when its time is up, and usable for ending a knockback early. Sideways
// speed is cleared but vertical speed stays, so a hero hit in the air goes on falling. Stopping
// the routine comes last because the routine may itself be the caller.
void HeroController::DoEndKnockback() {
    IS_KNOCKING_BACK = false;
    m_CanControl = m_CanMove = true;
    SetVelocity({0, Velocity().y});
    SetFriction(1);
    if (m_KnockbackRoutine.IsRunning()) StopCoroutine(m_KnockbackRoutine);
}

// The jump count is cleared first, so jumps made before the bounce do not count against it.
void HeroController::DoKnockUp() {
    m_JumpCount = 0;
    DoJumpStart(0.5f);
}

// ---------------------------------------------------------------- HP

void HeroController::UpdateHP() {
    // Brings HP back under the maximum and then refreshes the bar and label, so code that changes
    // HP should call this before passing the value on.
    if (!m_HeroData || !m_HeroDataCurrent) return;
    if (m_HeroData->m_HP < 0) m_HeroData->m_HP = 100;
    const float maxHP = m_HeroData->m_HP;
    float& hp = m_HeroDataCurrent->m_HP;
    if (hp > maxHP) hp = maxHP;
    HeroLinks::SetBarValue(m_BloodBar.Get(), maxHP > 0 ? hp / maxHP : 0);
    if (!m_LbHP) return;
    m_LbHP->SetText(std::to_string(static_cast<int>(hp)));
    engine::Color color = engine::Color::Yellow();
    // The exact comparison works because HP was clamped to the maximum above. With a maximum of
    // 200 the label is green at 200, white above 100, yellow above 40 and red from 40 down.
    if (hp == maxHP)
        color = engine::Color::Green();
    else if (hp > maxHP * 0.5f)
        color = engine::Color::White();
    else if (hp <= maxHP * 0.2f)
        color = engine::Color::Red();
    m_LbHP->SetColor(color);
}

// Heals or drains a living hero, and does nothing once IS_ALIVE is down. The text and the run get
// the requested change, not the clamped one: 95 of 100 HP plus 20 stores 100 but reports 20.
void HeroController::SetHPChange(float valueChange, bool showTextHP, bool showFX) {
    if (!IS_ALIVE || !m_HeroDataCurrent) return;
    m_HeroDataCurrent->m_HP += valueChange;
    UpdateHP();
    if (showTextHP) HeroLinks::ShowDamageNumber(GetTextFXPosition(), std::trunc(valueChange), false, false);
    if (valueChange > 0 && showFX && m_FXHPUp) HeroLinks::PlayFor(m_FXHPUp.Get(), 1.5f);
    if (GameDataManager* run = GetGameDataManager()) run->OnHero_ChangeHP(m_HeroDataCurrent->m_HP, valueChange);
}

// ---------------------------------------------------------------- immortality

void HeroController::DoImmortal(float time, bool autoRevive) {
    // Ends a running immortality first, otherwise its older timer would cut the new one short.
    DoEndImmortal();
    m_TimeImmortal = engine::Time::time();
    // IS_IMMORTAL is raised inside the routine, so on an inactive object nothing starts and the
    // hero stays open to hits.
    if (GetGameObject()->activeInHierarchy()) m_ImmortalRoutine = StartCoroutine(IImmortal(time, autoRevive));
}

engine::Routine HeroController::IImmortal(float time, bool autoRevive) {
    ForceChooseTarget();
    DoStartAim(true);
    IS_IMMORTAL = true;
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, false);
    if (m_HeroReviveFX) {
        m_HeroReviveFX->ShowReviveFX(autoRevive);
        m_HeroReviveFX->AnimShield_Start();
    }
    // The time given is only the steady phase. DoImmortal(3, ...) protects for 3 + 2 + 0.5 = 5.5
    // seconds.
    co_await engine::WaitForSeconds(time);
    if (m_HeroReviveFX) m_HeroReviveFX->AnimShield_Warning();
    co_await engine::WaitForSeconds(kImmortalWarning);
    if (m_HeroReviveFX) m_HeroReviveFX->AnimShield_End();
    co_await engine::WaitForSeconds(kImmortalEnd);
    DoEndImmortal();
}

// Also called by DoImmortal and DoDie when no immortality is running, so each step has to be
// harmless in that case. The routine is stopped last because it calls this method itself.
void HeroController::DoEndImmortal() {
    IS_IMMORTAL = false;
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, true);
    if (m_HeroReviveFX) m_HeroReviveFX->HideReviveFX();
    if (GameConfigManager::getInstance().ENABLE_UI_HITTED_EFFECT && m_HeroDataCurrent)
        HeroLinks::UpdateBloodScreen(m_HeroControlEventHandler.Get(), m_HeroDataCurrent->m_HP);
    if (m_ImmortalRoutine.IsRunning()) StopCoroutine(m_ImmortalRoutine);
}

// ---------------------------------------------------------------- death

void HeroController::DoDie() {
    if (m_CurrentState == HeroState::Die || m_CurrentState == HeroState::Win) return;
    if (IS_BLINDING) DoBlindEnd();
    // IS_KNOCKING_BACK must be cleared by hand: StopAllCoroutines below kills IKnockback before it
    // can do so, and a leftover flag would make DoHitted return at its first line.
    IS_KNOCKING_BACK = IS_ALIVE = CAN_FOCUS = false;
    m_CurrentState = HeroState::None;
    m_CanResetPose = true;
    ShowAimingLine(false);
    ResetAnim(true);
    StopControl();
    StopAllCoroutines();
    CancelInvoke();
    // This lets enemies attack again, so the call further down that forbids it has to stay after
    // it.
    DoEndImmortal();
    // IEndSlowMotion was stopped together with the other coroutines, so normal speed has to be
    // restored here or the game would stay slow.
    InGameManager::DoSlowMotionEnd();
    m_FragSpawnOn = false;
    if (m_HeroControlEventHandler) m_HeroControlEventHandler->GetGameObject()->SetActive(false);

    GameDataManager* run = GetGameDataManager();
    if (!run) return;
    if (run->m_GameMode == GameMode::StoryMode && m_MissionData && m_MissionData->m_PlayType == PlayType::JetRace &&
        m_RigidBody)
        m_RigidBody->SetSimulated(false);
    if (!m_RigidBody) return;
    SetGravity(m_GravityScale);
    SetVelocity({0, 0});
    HandleStateChanged(HeroState::Die, false);
    // A hero without the enemies' target point still dies for the run: only the attack switch needs it.
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, false);

    // With a charge ready the death turns into a revive. Returning here keeps the die events, the
    // notification and the log from going out, so listeners never learn of it.
    if (ActivateIzanami && SisuCount == 1) {
        // Force is needed because DoRespawn refuses a hero in the Die state without it.
        IzanamiActivated(1, true);
        SisuCount = 0;
        m_RoomChangeCount = 0;
        return;
    }
    m_OnDie.Invoke();
    NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnHeroDie,
                                                          {{"Hero", static_cast<HeroController*>(this)}});
    m_OnHeroDie.Invoke(this);
    LogEventHeroDie();
    if (!GameDataManager::IsPvP()) InGameManager::VibrateDevice();
    InGameManager::ShakeCamSmall();
}

void HeroController::LogEventHeroDie() {
    if (GameDataManager::IsPvP()) return;
    HeroLinks::LogHeroDie(*this);
}

// The self-revive perk: the hero comes back at once with 1 HP instead of dying.
void HeroController::IzanamiActivated(float timeWait, bool force) {
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_HP = 1;
    UpdateHP();
    DoRespawn(timeWait, force, false);
}

// ---------------------------------------------------------------- respawn

void HeroController::DoRespawn(float timeWait, bool force, bool autoRevive) {
    // The respawn has two halves: this one hides and freezes the hero, and DoRespawnEnd brings him
    // back after IRespawn has waited timeWait.
    if (m_CurrentState == HeroState::Die && !force) return;
    m_CurrentState = HeroState::None;
    m_CanResetPose = true;
    DoIdle(true);
    StopControl();
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    m_WaitRespawnFinish = m_WaitRespawn = true;
    if (m_SpineHolder) m_SpineHolder->SetActive(false);
    if (m_Shadow) m_Shadow->SetActive(false);
    // Covers the wait of a forced respawn, and DoRespawnEnd reads it afterwards to decide whether
    // to start the timed immortality.
    IS_IMMORTAL = force;
    if (force) NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnHeroRevive);
    if (m_HeroDataCurrent) HeroLinks::UpdateBloodScreen(m_HeroControlEventHandler.Get(), m_HeroDataCurrent->m_HP);
    if (GetGameObject()->activeInHierarchy()) StartCoroutine(IRespawn(timeWait, autoRevive));
    m_FragSpawnOn = true;
}

engine::Routine HeroController::IRespawn(float timeWait, bool autoRevive) {
    // Keeps hits out during the wait even for a respawn without force, where IS_IMMORTAL is false.
    m_CanHitted = false;
    if (m_SpineHolder) m_SpineHolder->SetActive(false);
    co_await engine::WaitForSeconds(timeWait);
    DoRespawnEnd(autoRevive);
}

void HeroController::DoRespawnEnd(bool autoRevive) {
    m_WaitRespawn = false;
    if (m_SpineHolder) m_SpineHolder->SetActive(true);
    if (m_RigidBody) {
        m_RigidBody->SetSimulated(true);
        // Old speed is dropped so that the hero does not carry his fall into the new place.
        m_RigidBody->SetVelocity({0, 0});
        m_RigidBody->SetPosition(m_RespawnPos.xy());
    }
    // The body takes only x and y, while the transform also receives the stored z.
    GetTransform()->SetPosition(m_RespawnPos);
    NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnHeroRespawn);
    StartControl();
    OnFall();
    if (IS_IMMORTAL) DoImmortal(3, autoRevive);
}

void HeroController::SetRespawnPos(float x, float y, float z, bool force) {
    const engine::Vec3 point{x, y, z};
    // A forced point skips both the zone rule and the screen test below.
    if (force) {
        m_RespawnPos = point;
        return;
    }
    // In a lock-scene zone the fight holds the camera: a point stored there stays while it is on screen,
    // so a fall inside the zone brings the hero back into it.
    const EnemyZoneController* zone = m_CurZone.Get();
    if (zone && zone->GetZoneType() == ZoneType::LockScene &&
        InGameManager::CheckPointInsideScreen(m_RespawnPos, 0))
        return;
    // A point off screen is ignored and the previous one stays in use.
    if (InGameManager::CheckPointInsideScreen(point, 0)) m_RespawnPos = point;
}

// ---------------------------------------------------------------- win

void HeroController::DoWin() {
    if (m_CurrentState == HeroState::Die || m_CurrentState == HeroState::Win) return;
    // Set at once, although the pose waits for AnimWin: from here on DoDie ignores the hero and a
    // second DoWin does nothing.
    m_CurrentState = HeroState::Win;
    Invoke("AnimWin", 0);
}

void HeroController::AnimWin() {
    ShowAimingLine(false);
    DoEndShootImmediate();
    DoEndAim();
    StopControl();
    // DoIdle runs under None rather than Win. The Win state is put back right after it, so the
    // checks in DoDie and DoHitted hold again.
    m_CurrentState = HeroState::None;
    DoIdle(true);
    m_CurrentState = HeroState::Win;
    const std::string dance = GetAnimNameByWeaponPose("dance");
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation(dance)) {
        engine::anim::AnimationState* state = m_SkeletonAnim->GetAnimationState();
        // Clearing the tracks removes hit reactions still layered on top, and the setup pose
        // undoes what they left behind. With no mix time and an immediate update, the dance shows
        // at once instead of blending in.
        state->ClearTracks();
        m_SkeletonAnim->ResetToSetupPose();
        state->SetAnimation(HeroAnimTrack::Default, dance, true)->SetMixDuration(0);
        m_SkeletonAnim->UpdateNow();
    }
    // Fires even if the skeleton has no dance for this weapon pose; the hero then stays in idle.
    m_OnWin.Invoke();
}

// ---------------------------------------------------------------- boss kill slow motion

bool HeroController::CheckCanKillBoss(float dam) {
    ZombieController* boss = m_Boss.Get();
    // The effect is kept for the last fight: a second enemy in the list rules it out, as does a
    // boss that cannot take damage now. Damage equal to the boss's remaining HP counts as a kill.
    if (!boss || m_ListEnemies.size() > 1 || !boss->CAN_GET_DAM) return false;
    return dam >= boss->GetCurrentHP();
}

bool HeroController::DoCanKillBossEffect(float dam) {
    if (!CheckCanKillBoss(dam)) return false;
    InGameManager::DoSlowMotionStart();
    StopCoroutine("IEndSlowMotion");
    // An earlier timer must not end the slow motion that has just been started again, so the full
    // five seconds count from the latest call.
    if (m_SlowMotionRoutine.IsRunning()) StopCoroutine(m_SlowMotionRoutine);
    m_SlowMotionRoutine = StartCoroutine(IEndSlowMotion(kBossSlowMotion));
    return true;
}

engine::Routine HeroController::IEndSlowMotion(float time) {
    // Waits in real time, because a wait in game time would itself be stretched by the slow
    // motion.
    co_await engine::WaitForSecondsRealtime(time);
    InGameManager::DoSlowMotionEnd();
}

// ---------------------------------------------------------------- room start and bookkeeping

void HeroController::ApplyEffectRoomStart() {
    if (ActivatePersonalShield) {
        // Shield and immortality start together, but DoImmortal adds its two closing phases and so
        // lasts 2.5 seconds longer. While it runs, DoHitted returns before it reaches the shield
        // check.
        m_PersonalShieldOn = true;
        Invoke("TurnOffPersonalShield", PersonalShieldExistTime);
        DoImmortal(PersonalShieldExistTime, false);
    }
    if (ActivateIzanami) {
        m_RoomChangeCount += 1;
        // Counts rooms up to SisuOnCondition: with 3, the third room gives 3 > 2, which grants the
        // charge and restarts the count. The charge is set to 1 rather than added, so unused ones
        // do not pile up. DoDie spends it.
        if (m_RoomChangeCount > SisuOnCondition - 1) {
            SisuCount = 1;
            m_RoomChangeCount = 0;
        }
    }
}

void HeroController::TurnOffPersonalShield() {
    m_PersonalShieldOn = false;
}

void HeroController::StartRoomReset() {
    // Call this on entering a room, before any hit lands there, since it zeroes the damage totals
    // that DoHitted adds to. m_ClearRoomHP stays 0 until ClearRoomReset fills it.
    m_StartRoomHP = m_HeroDataCurrent ? m_HeroDataCurrent->m_HP : 0;
    m_ClearRoomHP = m_InRoomHPLoss = m_OriginDamReceive = 0;
}

void HeroController::ClearRoomReset() {
    m_ClearRoomHP = m_HeroDataCurrent ? m_HeroDataCurrent->m_HP : 0;
}

void HeroController::QuitRoomReset() {
    // Like the other two snapshots, this stores 0 when there is no current hero data. The damage
    // totals are left alone and can still be read after the room.
    m_QuitRoomHp = m_HeroDataCurrent ? m_HeroDataCurrent->m_HP : 0;
}
