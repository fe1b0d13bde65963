/*
 * Runs Hank's two skills as chains of small steps linked by delayed calls and animation events.
 * PrepareSkill and StartSkill store the skill row they are given and enter the matching chain. The
 * rocket goes through prepare, ready and attack, launches on the fire_rocket event and then
 * reaches its end step; the grenade starts its animation at once and is thrown on the grenade
 * event. m_ReadyRocketLauncher and m_IsHoldRocketLauncher carry the aiming state between those
 * calls. Both end steps clear the skill flags and enable all skills again, so a started chain has
 * to reach its end step for play to go on.
 */
#include "roster/HeroHank.h"

#include "content/GameUtils.h"
#include "content/GamePrefabManager.h"
#include "app/SoundManager.h"
#include "data/tables/HeroTables.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "roster/HeroSkillFrame.h"
#include "roster/RocketController.h"
#include "roster/WeaponDamBox.h"
#include "run/InGameManager.h"
// The aiming line's colour and order belong to the line widget that comes with the hero controller.
#include "run_ui/LineController.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/WeaponModel.h"

namespace {
using Code = HeroSkill::NameCode;

float BaseDPS(const HeroController& hero) { return HeroSkillFrame::BaseDPS(hero); }
}  // namespace

// --- creation and loading ---

void HeroHank::Awake() {
    // The base goes first; afterwards Hank is his own controller unless one was set before, so
    // LoadSkillData can read through m_HeroController.
    HeroController::Awake();
    if (!m_HeroController) m_HeroController = this;
    // At creation: the run hands the hero its data before its first start step.
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    if (!m_SoundGrenade)
        m_SoundGrenade = GameUtils::LoadAudio("zombie_melee_attack_1", "Audio/Character/enemy/zombie_melee_attack_1");
}

void HeroHank::Start() {
    HeroController::Start();
    // The listeners below capture this handle instead of a raw pointer and test it on each call,
    // so an animation event that arrives after Hank is gone does nothing.
    engine::Handle<HeroHank> self(this);
    HeroSkillFrame::AttachSkillMethods<HeroHank>(this, *this, &HeroHank::PrepareSkill, &HeroHank::StartSkill,
                                                 &HeroHank::DoEndSkill);
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) {
        if (engine::anim::AnimationState* state = anim->GetAnimationState()) {
            // The end of the attack animation leads to the closing animation and a short delay,
            // which normally comes before the safety timer set when the attack began.
            m_SkeletonListeners.push_back(state->AddCompleteListener("skill_Rocket_attack", [self](auto&) {
                if (self) self->OnEndRocketLauncher();
            }));
            // The end step and the throw are queued with a zero delay rather than called from
            // inside the animation callback.
            m_SkeletonListeners.push_back(state->AddCompleteListener("skill_Grenade", [self](auto&) {
                if (self) self->Invoke("DoEndSkill_Grenade", 0);
            }));
            // The rocket leaves on a marker inside the attack animation, so the launch moment is
            // set by the animation data and not by a timer here.
            m_SkeletonListeners.push_back(state->AddEventListener("fire_rocket", [self](auto&, const auto&) {
                if (self) self->SpawnRocket();
            }));
            m_SkeletonListeners.push_back(state->AddEventListener("grenade", [self](auto&, const auto&) {
                if (self) self->Invoke("SpawnGrenade", 0);
            }));
        }
    }
    if (LineController* line = m_AimingLine.Get()) {
        ShowAimingLine(false);
        if (engine::LineRenderer* renderer = line->m_Line.Get()) {
            renderer->SetSortingOrder(kLineSortingOrder);
            // The colour is remembered before any fade has touched it. Later fades use this copy
            // as their goal, because the renderer's own colour may be half transparent at that
            // time.
            m_LineStartColor = renderer->GetStartColor();
            m_HasLineColor = true;
        }
    }
}

void HeroHank::LoadPrefabs() {
    HeroController::LoadPrefabs();
    // The pools are needed in a run only; elsewhere the base prefabs are enough.
    if (!IS_INGAME) return;
    GamePrefabManager::CreateRecyleBin(m_PrefabRocketLauncher, kPoolSize);
    GamePrefabManager::CreateRecyleBin(m_PrefabGrenade, kPoolSize);
}

void HeroHank::LoadSkillData() {
    // The current hero data can be absent, so it is tested again before the passive value is read.
    const HeroModel* data = m_HeroController ? m_HeroController->m_HeroDataCurrent.get() : nullptr;
    if (m_HeroController)
        HeroSkillFrame::TakeRows(*m_HeroController,
                                 {{Code::RocketLauncher, &m_SkillRocketLauncher}, {Code::Grenade, &m_SkillGrenade}});
    try {
        // The reads go in order and stop at the first exception. If the grenade row fails, the
        // rocket ratio just read stays, while the knife ratio below is not touched at all.
        HeroSkillFrame::Read(m_SkillRocketLauncher, "dmg", m_RocketLauncherDamRatio);
        HeroSkillFrame::ReadDuel(m_SkillRocketLauncher, "dmg", m_RocketLauncherDamRatio);
        HeroSkillFrame::Read(m_SkillGrenade, "dmg", m_GrenadeDamRatio);
    } catch (const std::exception& error) {
        // A hero data without one of the skill rows: Hank keeps the numbers he had.
        engine::LogWarning("HeroHank: {}", error.what());
        return;
    }
    const float passive = data && data->m_Data ? data->m_Data->passive : 0;
    // A passive of 0.2 or less counts as no knife bonus: 0.15 gives a ratio of 1, while 1.5 is
    // used as it is.
    m_KnifeDamRatio = passive > 0.2f ? passive : 1;
}

// --- handlers ---

void HeroHank::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    // A null skill, a dead hero or a skill of another code returns without running the callback,
    // so the caller can take the callback as a sign that a step was entered.
    if (!skill || IsDead()) return;
    if (skill->m_NameCode == Code::Grenade) {
        m_SkillGrenade = skill;
        // The grenade has no aiming phase, so the prepare and start handlers both lead straight to
        // the throw.
        DoStartSkill_Grenade();
    } else if (skill->m_NameCode == Code::RocketLauncher) {
        m_SkillRocketLauncher = skill;
        DoPrepareRocketLauncher();
    } else {
        return;
    }
    if (callback) callback();
}

void HeroHank::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || IsDead()) return;
    if (skill->m_NameCode == Code::Grenade) {
        m_SkillGrenade = skill;
        DoStartSkill_Grenade();
    } else if (skill->m_NameCode == Code::RocketLauncher) {
        m_SkillRocketLauncher = skill;
        // A release after the ready step fires at once. A release before it just drops the hold,
        // and DoReadyRocketLauncher then fires by itself when its delay runs out.
        if (m_ReadyRocketLauncher) {
            DoStartSkillRocketLauncher();
        } else {
            m_IsHoldRocketLauncher = false;  // released early: the ready step fires
        }
    } else {
        return;
    }
    if (callback) callback();
}

// Empty because both skills finish through their own delayed end steps; it is still attached as
// the end handler in Start.
void HeroHank::DoEndSkill(const std::shared_ptr<HeroSkill>&, const std::function<void()>&) {}

// --- shared pieces of the steps ---

bool HeroHank::AutoAimOn() { return HeroSkillFrame::AutoAimOn(*this); }

void HeroHank::PlayTrack(int track, const std::string& animation, bool loop, bool clearFirst) {
    HeroSkillFrame::PlayTrack(*this, track, animation, loop, clearFirst);
}

engine::Vec2 HeroHank::BonePosition(const std::string& bone) { return HeroSkillFrame::BonePosition(*this, bone); }

void HeroHank::ShowLineFadingIn() {
    ShowAimingLine(true);
    LineController* line = m_AimingLine.Get();
    engine::LineRenderer* renderer = line ? line->m_Line.Get() : nullptr;
    // Without a renderer or a remembered colour the line is still shown, just without a fade.
    if (!renderer || !m_HasLineColor) return;
    // A fade still running from an earlier press would write to the same colour, so it is stopped
    // first. This works because the new fade is registered with the renderer as its target below.
    engine::TweenManager::Instance().KillTarget(renderer);
    const engine::Color full = m_LineStartColor;
    // The fade starts from the same colour with zero alpha and changes alpha alone, as red, green
    // and blue are equal at both ends.
    renderer->SetStartColor({full.r, full.g, full.b, 0});
    engine::Handle<engine::LineRenderer> target(renderer);
    auto fade = engine::Tween::To<engine::Color>(
        [target] { return target ? target->GetStartColor() : engine::Color::Clear(); },
        [target](engine::Color c) {
            if (target) target->SetStartColor(c);
        },
        full, kLineFadeIn);
    fade->SetTarget(renderer);
    // Ties the tween to the renderer's lifetime; the getter and setter above also test the handle.
    fade->SetTargetAlive([target] { return static_cast<bool>(target); });
}

void HeroHank::EndSkillFlags() { HeroSkillFrame::EndSkillFlags(*this); }

// --- rocket launcher ---

void HeroHank::DoPrepareRocketLauncher() {
    if (IsDead()) return;
    // A new press starts from not ready, even if an earlier charge was left waiting for a release.
    m_ReadyRocketLauncher = false;
    // Hold is set for a skill that needs aiming. Without that flag the ready step fires on its
    // own, with no release needed.
    m_IsHoldRocketLauncher = m_SkillRocketLauncher && m_SkillRocketLauncher->m_RequireAim;
    m_DetectRange = kSkillDetectRange;
    ResetAnim(true);
    m_CanResetPose = false;
    // Pressing again restarts the delay, so one ready step at most is pending. With the default of
    // 0.1 seconds, a second press at 0.05 makes the launcher ready at 0.15.
    CancelInvoke("DoReadyRocketLauncher");
    Invoke("DoReadyRocketLauncher", m_TimePrepareRocketLauncher);
    PlayTrack(kTrackRocket, "skill_Rocket_prepare", true, false);
    HeroSkillFrame::AimOrHoldGun(*this);
    ShowLineFadingIn();
}

void HeroHank::DoReadyRocketLauncher() {
    if (IsDead()) return;
    m_ReadyRocketLauncher = true;
    // While the hold lasts, nothing more happens here; the chain waits for StartSkill to come with
    // the release.
    if (!m_IsHoldRocketLauncher) DoStartSkillRocketLauncher();
}

void HeroHank::DoStartSkillRocketLauncher() {
    // Clearing the ready flag right after this test lets one charge give one attack: a second call
    // finds it false and returns.
    if (IsDead() || !m_ReadyRocketLauncher) return;
    m_ReadyRocketLauncher = false;
    m_IsHoldRocketLauncher = false;
    m_DetectRange = kSkillDetectRange;
    m_CanResetPose = false;
    PlayTrack(kTrackRocket, "skill_Rocket_attack", false, true);
    HeroSkillFrame::AimOrHoldGun(*this);
    // A fallback that ends the skill half a second after the attack starts, even if the
    // animation's complete event does not arrive.
    Invoke("DoEndSkillRocketLauncher", kRocketEndSafety);
}

void HeroHank::SpawnRocket() {
    if (IsDead()) return;
    // The line goes off before the template is checked, so a failed launch does not leave it on
    // screen.
    ShowAimingLine(false);
    engine::GameObject* made =
        m_PrefabRocketLauncher ? engine::ObjectPool::Instance().Take(m_PrefabRocketLauncher, GetTransform()->GetPosition(),
                                                                     InGameManager::GetBulletParent())
                               : nullptr;
    RocketLauncherController* rocket = made ? made->GetComponent<RocketLauncherController>() : nullptr;
    if (!rocket) {
        engine::LogError("HeroHank: no rocket template to launch");
        // Aiming is closed on this path too; the skill itself is ended by the timer already
        // running.
        DoEndAim();
        return;
    }
    // Damage and owner are set before StartMove, so the rocket has both from the moment it flies.
    rocket->m_Dam = GetDamRocketLauncher();
    rocket->m_Hero = this;
    const engine::Vec2 origin = BonePosition(m_BoneFirePoint);
    const bool autoAim = AutoAimOn();
    engine::Vec2 aim;
    // Three cases give the aim point. Manual aim uses the gun direction bone, auto aim uses the
    // current target, and auto aim without a target uses a point ahead. With the muzzle at x 3 and
    // a direction value of 1, that point is x 13 at the same height.
    if (!autoAim) {
        aim = BonePosition(m_BoneGunDirect);
    } else if (engine::GameObject* target = m_CurAimTarget.Get()) {
        aim = target->GetTransform()->GetPosition().xy();
    } else {
        aim = origin + engine::Vec2{kNoTargetReach * static_cast<float>(m_TowardDirect), 0};
    }
    // The rocket was taken from the pool at Hank's own position and is moved to the muzzle before
    // it starts.
    made->GetTransform()->SetPosition({origin.x, origin.y, 0});
    rocket->StartMove({aim.x, aim.y, 0});
    // Takes the damage of this very rocket and runs just when auto aim is on and no enemy is
    // listed.
    if (autoAim && m_ListEnemies.empty()) DoCanKillBossEffect(rocket->m_Dam);
    DoEndAim();
}

void HeroHank::OnEndRocketLauncher() {
    if (IsDead()) return;
    PlayTrack(kTrackRocket, "skill_Rocket_end", false, false);
    // Queues the end 0.1 seconds after the attack animation. If that animation takes 0.3 seconds,
    // the skill ends at 0.4, before the 0.5 second fallback.
    Invoke("DoEndSkillRocketLauncher", kRocketEndAfterAnim);
}

void HeroHank::DoEndSkillRocketLauncher() {
    if (IsDead()) return;
    // The end may be queued twice, by the fallback and by the finished animation. The first to run
    // removes the other, so the skill flags are not reset again in the middle of a later skill.
    CancelInvoke("DoEndSkillRocketLauncher");
    EndSkillFlags();
    HeroSkillFrame::EnableAllSkills(*this);
}

// --- grenade ---

void HeroHank::DoStartSkill_Grenade() {
    if (IsDead()) return;
    // Removes the end step of a previous throw, which would otherwise cut this one short.
    CancelInvoke("DoEndSkill_Grenade");
    if (IsRollingJump()) ResetAnim(true);
    m_CanResetPose = false;
    // Hank's facing is locked until the grenade has left, so moving during the animation does not
    // turn him around.
    m_CanFlipTowardDirect = false;
    PlayTrack(kTrackAim, "aim_off", false, true);
    m_CanShoot = false;
    PlayTrack(kTrackGrenade, "skill_Grenade", false, true);
    // Fallback for an animation that does not report its end. When it does report, the end step
    // runs sooner and cancels this one.
    Invoke("DoEndSkill_Grenade", kGrenadeEndSafety);
}

void HeroHank::SpawnGrenade() {
    if (IsDead()) return;
    // Drops further throws that are still queued, so animation events that come close together
    // give one grenade.
    CancelInvoke("SpawnGrenade");
    ShowAimingLine(false);
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(m_SoundGrenade, false, 1);
    engine::GameObject* made =
        m_PrefabGrenade ? engine::ObjectPool::Instance().Take(m_PrefabGrenade, GetTransform()->GetPosition(),
                                                              InGameManager::GetBulletParent())
                        : nullptr;
    GrenadeController* grenade = made ? made->GetComponent<GrenadeController>() : nullptr;
    if (!grenade) {
        engine::LogError("HeroHank: no grenade template to throw");
    } else {
        const float damage = BaseDPS(*this) * m_GrenadeDamRatio;
        const engine::Vec2 origin = BonePosition(m_BoneFirePoint);
        // The current target is preferred and the default one stands in for it. Either may be
        // empty, so Throw can receive a null target.
        engine::GameObject* target = m_CurAimTarget ? m_CurAimTarget.Get() : m_DefaultAimTarget.Get();
        made->GetTransform()->SetPosition({origin.x, origin.y, 0});
        grenade->Throw(this, target, damage);
    }
    // Runs whether or not a grenade was made. The facing is unlocked and the flip held back during
    // the animation is applied now.
    m_CanFlipTowardDirect = true;
    FlipAnimByTowardDirect();
}

void HeroHank::DoEndSkill_Grenade() {
    if (IsDead()) return;
    CancelInvoke("DoEndSkill_Grenade");
    EndSkillFlags();
    // Repeated from SpawnGrenade for the case where the grenade event did not come and the facing
    // is still locked.
    m_CanFlipTowardDirect = true;
    FlipAnimByTowardDirect();
    HeroSkillFrame::EnableAllSkills(*this);
    // The throw played aim_off over the aiming pose, so aiming is started again as the last step.
    DoStartAim(false);
}

// --- damage ---

float HeroHank::GetDamRocketLauncher() const { return BaseDPS(*this) * m_RocketLauncherDamRatio; }

float HeroHank::GetDamKnife() const { return BaseDPS(*this) * m_KnifeDamRatio; }

// --- knife ---

void HeroHank::DoStartShoot() {
    // A blade hit is tried first; the base shooting then starts in either case.
    if (CanStartShoot())
        if (engine::Collider2D* enemy = GetEnemyInBladeRange()) StartBlade(enemy);
    HeroController::DoStartShoot();
}

void HeroHank::DoEndShoot() {
    HeroController::DoEndShoot();
    // The base finishes its shot first, then the knife's damage, rate and pose changes are undone.
    if (m_IsUseKnife) EndBlade();
}

std::string HeroHank::GetAnimAttack() {
    engine::Collider2D* enemy = GetEnemyInBladeRange();
    if (!enemy) {
        // When no enemy is in reach, the knife state is closed before the base picks the gun
        // animation, so the gun does not fire with knife damage.
        if (m_IsUseKnife) EndBlade();
        return HeroController::GetAnimAttack();
    }
    StartBlade(enemy);
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_Dmg = GetDamKnife();
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->Refresh();
    // Odd shot counts use one slash and even ones the other: 3 gives skill_Knife_a, 4 gives
    // skill_Knife_b.
    return m_CountShoot % 2 == 1 ? "skill_Knife_a" : "skill_Knife_b";
}

void HeroHank::StartBlade(engine::Collider2D* target) {
    // The m_IsUseKnife test makes repeated calls harmless, as GetAnimAttack asks for the blade on
    // each attack.
    if (IsDead() || m_IsUseKnife || !target) return;
    const float targetX = target->GetGameObject()->GetTransform()->GetPosition().x;
    // Turns Hank to the target before the pose is reset; a target at exactly his x counts as
    // right.
    m_MoveDirect = targetX >= GetTransform()->GetPosition().x ? MoveDirect::Right : MoveDirect::Left;
    DoUpdateDirectToward();
    m_IsUseKnife = true;
    ResetAnim(true);
    m_CanResetPose = false;
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->Refresh();
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_Dmg = GetDamKnife();
    if (m_CurrentWeapon) m_CurrentWeapon->m_Rate = m_KnifeRate;
}

void HeroHank::EndBlade() {
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->EndBlow();
    // Damage and rate are restored from m_HeroData, which StartBlade leaves alone; it overwrites
    // just the current data and the current weapon.
    if (m_HeroDataCurrent && m_HeroData) m_HeroDataCurrent->m_Dmg = m_HeroData->m_Dmg;
    m_CanResetPose = true;
    m_IsUseKnife = false;
    if (m_CurrentWeapon && m_HeroData && m_HeroData->m_Weapon) m_CurrentWeapon->m_Rate = m_HeroData->m_Weapon->m_Rate;
    ResetAnim(true);
}
