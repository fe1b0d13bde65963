// The shooting cycle: when shooting may start, the optional spin-up, the fire-rate loop that plays the
// attack animation (whose "fire" event releases the volley), the end of shooting and the reload.
#include <algorithm>

#include "app/SoundConfig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"

namespace {
// With a period of 0.5 seconds an attack may start 0.45 seconds after the last one, so a wait that
// ends slightly early doesn't cost a whole extra period.
constexpr float kEarlyAttackShare = 0.9f;  // an attack may start a little before its full period
constexpr float kPreparedWindDown = 0.5f;
constexpr float kEndShootDelayRate = 0.8f;
// The fire period never goes below this, whatever the perks do to the rate.
constexpr float kMinFireRateSum = 0.01f;
}  // namespace

// More than a query: when the hero isn't ready to start, it also cancels a pending DoEndShoot. A
// true result guarantees a current weapon, which DoStartShoot relies on.
bool HeroController::CanStartShoot() {
    if (m_CurrentState == HeroState::Die || !m_CanShoot || IS_SLEEPING || m_IsReloading || m_IsShooting) return false;
    if (!m_CurrentWeapon || m_CurrentWeapon->m_CurBullets <= 0) return false;
    if (!m_CanStartShoot) {
        CancelInvoke("DoEndShoot");
        return false;
    }
    return HasEnemyTarget() && HeroLinks::IsAiming(m_AimController.Get());
}

void HeroController::DoStartShoot() {
    if (!CanStartShoot()) return;
    DoEndSkill(m_CurrentSkill);
    DoStartAim(false);
    m_CanStartShoot = false;
    if (!m_CurrentWeapon->m_IsHitAndRun) DoIdle(false);
    // This must be set before the calls below, since DoPrepareShoot and DoShoot both return at
    // once while it is false.
    m_IsShooting = true;
    // Each start of shooting takes the damage afresh from the base table, which drops any
    // temporary change to the running value.
    if (m_HeroDataCurrent && m_HeroData) m_HeroDataCurrent->m_Dmg = m_HeroData->m_Dmg;
    if (m_SkeletonAnim) {
        m_SkeletonAnim->GetAnimationState()->ClearTrack(HeroAnimTrack::Attack);
        m_SkeletonAnim->ResetToSetupPose();
    }
    ShowAimingLine(true);
    if (m_CurrentWeapon->m_IsNeedPrepare)
        DoPrepareShoot();
    else
        DoShoot();
    m_OnStartShoot.Invoke();
    FindHitMarkInList();
}

void HeroController::DoPrepareShoot() {
    if (m_CurrentState == HeroState::Die || !m_CanShoot || !m_IsShooting) return;
    const std::string anim = GetAnimNameByWeaponPose("prepare");
    if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Attack, anim, false);
    // Clearing an earlier request first leaves one pending DoShoot at most, so the spin-up is
    // timed from the latest call.
    CancelInvoke("DoShoot");
    Invoke("DoShoot", m_CurrentWeapon ? m_CurrentWeapon->m_TimePrepare : 0);
}

void HeroController::DoShoot() {
    if (m_CurrentState == HeroState::Die || !m_CanShoot || !m_IsShooting) return;
    // The old loop is stopped before a new one starts, so two never fire side by side. The pending
    // DoEndShoot is cancelled too, because it would stop the new loop.
    if (m_ShootingRoutine.IsRunning()) StopCoroutine(m_ShootingRoutine);
    if (GetGameObject()->activeInHierarchy()) m_ShootingRoutine = StartCoroutine(IShooting());
    CancelInvoke("DoEndShoot");
}

// 1 / (rate + stress + standing-still bonus). Low HP grows the stress term without bound, so the sum is
// clamped: the period stays finite and positive.
float HeroController::GetFirePeriod() {
    float stress = 0;
    if (ActivateStressShot && m_HeroDataCurrent && m_HeroData) {
        // This is a reference, so the floor of 0.1 is written into the hero's HP as well; it also
        // keeps the division below away from zero.
        float& current = m_HeroDataCurrent->m_HP;
        if (current < 0.1f) current = 0.1f;
        const float maximum = m_HeroData->m_HP;
        // The fraction is zero or negative up to full HP: -1 at 500 of 1000 and -9 at 100 of 1000.
        // The sign of StressShotReduceRate therefore decides whether low HP shortens or lengthens
        // the period.
        if (current != maximum) stress = StressShotReduceRate * (current - maximum) / current;
    }
    // The reduction is picked up while the hero stands still and is kept afterwards. What scales
    // it from moment to moment is StandingStillCountDown, and at zero the term vanishes.
    if (ActivateSustainedFire && m_OnStandingStill && m_CurrentWeapon)
        BulletDeltaTimeReduce = m_CurrentWeapon->m_BulletDeltaTimeReduce;
    const float rate = m_CurrentWeapon ? m_CurrentWeapon->m_Rate : 0;
    const float sum = rate + stress + StandingStillCountDown * BulletDeltaTimeReduce;
    return 1 / std::max(sum, kMinFireRateSum);
}

engine::Routine HeroController::IShooting() {
    co_await engine::WaitForEndOfFrame();
    m_CountTimeEndShoot = 0;
    while (m_IsShooting) {
        // The period is worked out again in each round, so changes of rate or HP take effect from
        // the next attack on.
        const float period = GetFirePeriod();
        FindHitMarkInList();
        const float now = engine::Time::time();
        // m_TimeShoot outlives the loop, so stopping and restarting can't beat the fire rate. With
        // a period of 0.5, a restart 0.2 seconds after an attack fails this test, waits a full
        // period and fires at about 0.7.
        if (now - m_TimeShoot >= kEarlyAttackShare * period) {
            m_TimeShoot = now;
            if (!HeroLinks::IsAiming(m_AimController.Get())) DoStartAim(false);
            AnimAttack();
            if (m_AimTarget) m_AimTarget->DoShoot();
        }
        co_await engine::WaitForSeconds(period);
    }
}

void HeroController::AnimAttack() {
    ++m_CountShoot;
    if (!m_SkeletonAnim) return;
    engine::anim::AnimationState* state = m_SkeletonAnim->GetAnimationState();
    state->ClearTrack(HeroAnimTrack::Attack);
    const std::string anim = GetAnimAttack();
    if (HasAnim(anim)) state->SetAnimation(HeroAnimTrack::Attack, anim, false)->SetMixDuration(0);
}

std::string HeroController::GetAnimAttack() {
    return GetAnimNameByWeaponPose("attack");
}

std::string HeroController::GetAnimNameByWeaponPose(const std::string& anim) {
    // Poses 1 and 2 are the accepted ones; any other value, or no weapon, uses pose 1. Pose 2 with
    // "attack" gives "w2_attack", and pose 5 gives "w1_attack".
    const int pose = m_CurrentWeapon && (m_CurrentWeapon->m_PoseType == 1 || m_CurrentWeapon->m_PoseType == 2)
                         ? m_CurrentWeapon->m_PoseType
                         : 1;
    return "w" + std::to_string(pose) + "_" + anim;
}

void HeroController::DoTakeWeapon() {
    const std::string anim = GetAnimNameByWeaponPose("take");
    if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Attack, anim, false);
}

void HeroController::ControlEndShoot() {
    // The end is delayed in step with the gun: a rate of 2 gives 0.8 / 2 = 0.4 seconds. With an
    // empty magazine or during a reload no end is scheduled here; IReloadBullet ends the shooting
    // itself. A spin-up still waiting for its DoShoot is dropped in both cases.
    if (!m_IsReloading && m_CurrentWeapon && m_CurrentWeapon->m_CurBullets > 0) {
        CancelInvoke("DoEndShoot");
        Invoke("DoEndShoot", kEndShootDelayRate / std::max(m_CurrentWeapon->m_Rate, kMinFireRateSum));
    }
    CancelInvoke("DoShoot");
}

void HeroController::DoEndShoot() {
    if (m_CurrentState == HeroState::Die) return;
    m_OnEndShoot.Invoke();
    if (m_ShootingRoutine.IsRunning()) StopCoroutine(m_ShootingRoutine);
    ShowAimingLine(false);
    // A gun with a spin-up also winds down: m_IsShooting stays true for another half second, so
    // CanStartShoot refuses until then. The handle is there because the hero may be destroyed
    // before the delay is over.
    if (m_CurrentWeapon && m_CurrentWeapon->m_IsNeedPrepare && m_IsShooting) {
        engine::Handle<HeroController> self(this);
        HeroLinks::After(kPreparedWindDown, [self] {
            HeroController* hero = self.Get();
            if (!hero) return;
            hero->m_IsShooting = false;
            hero->m_CurrentState = HeroState::None;
            hero->DoIdle(false);
            hero->m_CanStartShoot = true;
        });
        return;
    }
    m_IsShooting = false;
    m_CanStartShoot = true;
}

void HeroController::DoEndShootImmediate() {
    if (!m_CurrentWeapon || m_CurrentState == HeroState::Die) return;
    m_OnAimTargetChange.Invoke();
    DoEndSkill(m_CurrentSkill);
    DoEndShoot();
}

// Skills end through the concrete heroes; the base hero only forgets the current skill.
void HeroController::DoEndSkill(const std::shared_ptr<HeroSkill>& skill) {
    if (!m_CanControl || m_CurrentState == HeroState::Die || !m_CurrentSkill) return;
    // The argument can be a reference to m_CurrentSkill itself, as in DoStartShoot, so listeners
    // must be called before the reset or they would receive null.
    m_OnEndSkill.Invoke(skill, nullptr);
    m_CurrentSkill.reset();
    m_IsUsingSkill = false;
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get()) handler->SetCanActiveAllSkill(true);
}

// ---------------------------------------------------------------- reload

engine::Routine HeroController::IReloadBullet() {
    if (!m_CurrentWeapon) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.1f);
    if (SoundConfig* sounds = GetSoundConfig()) sounds->PlaySoundReloadBullet();
    DoEndShootImmediate();
    m_CanShoot = false;
    // The routine holds its own pointer to the gun, so the refill stays with this gun even if the
    // current weapon changes meanwhile.
    std::shared_ptr<WeaponModel> gun = m_CurrentWeapon;
    if (!gun) co_return;
    if (!m_IsRunning && !m_IsShooting && m_CanResetPose && m_CurrentState != HeroState::Die) {
        const std::string anim = GetAnimNameByWeaponPose("reload");
        if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Attack, anim, true);
    }
    // A wait can't be shorter than a frame, so the step is the larger of the frame and the fixed
    // time; a smaller one would stretch the reload. It is read once and used for all steps.
    const float dt = std::max(engine::Time::deltaTime(), engine::Time::fixedDeltaTime());
    float reload = gun->m_Reload * (1 - (m_HeroDataCurrent ? m_HeroDataCurrent->m_ReloadReduce : 0));
    // A reduction of 100% or more would give zero or a negative time; one second is used then,
    // which also protects the division below.
    if (reload <= 0) reload = 1;
    // For 30 bullets, 1.5 seconds and a step of 0.02 this is 0.4 bullets a step, so 75 steps fill
    // the magazine in the intended time.
    const float perStep = dt * static_cast<float>(gun->m_Bullets) / reload;
    ShowReloadFX(true);
    while (true) {
        gun->m_CurBullets = std::clamp(gun->m_CurBullets + perStep, 0.0f, static_cast<float>(gun->m_Bullets));
        if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get()) handler->UpdateWeaponState(*gun);
        m_OnUpdateCurrentWeaponStats.Invoke(gun);
        // A magazine of size zero counts as full, which avoids dividing by zero, and the loop then
        // ends after one step.
        const float fill = gun->m_Bullets > 0 ? gun->m_CurBullets / static_cast<float>(gun->m_Bullets) : 1;
        const engine::Color color = engine::Color::Lerp(engine::Color::Red(), engine::Color::Yellow(), fill);
        if (m_ReloadPrg) {
            m_ReloadPrg->GetTransform()->SetLocalScale({fill, 1, 1});
            m_ReloadPrg->SetColor(color);
        }
        if (m_LbReload) m_LbReload->SetColor(color);
        if (m_ReloadIcon) m_ReloadIcon->SetColor(color);
        co_await engine::WaitForSeconds(dt);
        if (gun->m_CurBullets >= gun->m_Bullets) {
            EndReload();
            co_return;
        }
    }
}

void HeroController::EndReload() {
    // Both flags have to be put back before DoStartShoot, because CanStartShoot refuses while the
    // hero is reloading or may not shoot.
    m_IsReloading = false;
    ShowReloadFX(false);
    m_CanShoot = true;
    if (m_SkeletonAnim) m_SkeletonAnim->GetAnimationState()->SetEmptyAnimation(HeroAnimTrack::Attack, 0.2f);
    if (m_HeroControlEventHandler && m_CanControl) DoStartShoot();
}

void HeroController::ShowReloadFX(bool show) {
    if (m_ReloadPrg) m_ReloadPrg->GetGameObject()->SetActive(show);
    // The out-of-range mark is hidden whether the reload display is being shown or taken away.
    if (m_OutOfRange) m_OutOfRange->SetActive(false);
}

// ---------------------------------------------------------------- skill requests

namespace {
void TakeSkillOn(HeroController& hero, const std::shared_ptr<HeroSkill>& skill) {
    hero.m_CurrentState = HeroState::Skill;
    hero.m_CurrentSkill = skill;
    hero.m_IsUsingSkill = true;
    if (HeroControlEventHandler* handler = hero.m_HeroControlEventHandler.Get(); handler && skill) {
        // The order matters: first all skills are blocked, then the one in use is allowed again.
        // The other way round it would be blocked with the rest.
        handler->SetCanActiveAllSkill(false);
        handler->SetCanActiveSkill(*skill, true);
    }
}
}  // namespace

void HeroController::DoPrepareSkill(std::shared_ptr<HeroSkill> skill, std::function<void()> callback) {
    if (!m_CanControl || IS_SLEEPING || m_CurrentState == HeroState::Die) return;
    engine::Handle<HeroController> self(this);
    // The hero takes on the skill only when a listener runs this callback, not when the request is
    // made. The handle covers a hero destroyed in between, and the captured pointer keeps the
    // skill alive until then.
    m_OnPrepareSkill.Invoke(skill, [self, skill, callback] {
        HeroController* hero = self.Get();
        if (!hero) return;
        TakeSkillOn(*hero, skill);
        if (callback) callback();
    });
}

void HeroController::DoStartSkill(std::shared_ptr<HeroSkill> skill, std::function<void()> callback) {
    if (IS_SLEEPING) return;
    engine::Handle<HeroController> self(this);
    m_OnStartSkill.Invoke(skill, [self, skill, callback] {
        HeroController* hero = self.Get();
        if (!hero) return;
        TakeSkillOn(*hero, skill);
        // The cooldown begins when the callback runs, so a start that no listener confirms costs
        // none.
        if (HeroControlEventHandler* handler = hero->m_HeroControlEventHandler.Get(); handler && skill)
            handler->StartCoolDown(*skill);
        if (callback) callback();
    });
}
