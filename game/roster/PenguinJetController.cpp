/*
 * Replaces the player's hero with a craft that faces right, carries him as a seated figure and has
 * two skills of its own. Awake builds the skill rows, and LoadHeroData puts them and the craft's
 * gun into the hero data before the base class loads it. The rockets go through prepare, ready and
 * start, joined by a timer and two flags, then a coroutine fires the salvo. The shield takes hits
 * in DoHitted until its pool or its time runs out; both ways meet in DoEndSkillIonShield, which
 * also damages the enemies around.
 */
#include "roster/PenguinJetController.h"

#include "app/SoundConfig.h"
#include "content/BuiltInConfig.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "roster/HeroSkillFrame.h"
#include "roster/RocketController.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run_ui/BloodBar.h"
#include "run_ui/VisualHelpers.h"
#include "weapons/DamModel.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

namespace {
// The craft's skills are described in code: these rows carry no skill numbers, and durations come
// from the controller's own members.
std::shared_ptr<HeroSkill> ShipRow(Code code, float coolDown, bool requireAim) {
    auto row = std::make_shared<HeroSkill>();
    row->m_NameCode = code;
    // The skill buttons find the rows' icons beside the craft's template.
    row->m_Class = HeroClass::Ship;
    row->m_HeroNameCode = "PenguinJet";
    row->m_CoolDown = coolDown;
    row->m_Charge = 1;
    row->m_RequireAim = requireAim;
    return row;
}
void PlaySound(void (SoundConfig::*play)()) {
    if (SoundConfig* sounds = SoundConfig::getInstance()) (sounds->*play)();
}
}  // namespace

void PenguinJetController::Awake() {
    HeroController::Awake();
    m_HeroController = this;
    // Both rows must exist before LoadHeroData runs, because it clones them without a null check.
    m_SkillIonShield = ShipRow(Code::IonShield_Ship, m_IonShieldCoolDown, false);
    m_SkillRocketLauncher = ShipRow(Code::RocketLauncher_Ship, m_RocketLauncherCoolDown, true);
    if (BloodBar* bar = m_BloodBarShield.Get()) bar->Hide();
}

void PenguinJetController::Start() {
    HeroController::Start();
    Kit::AttachSkillMethods<PenguinJetController>(this, *this, &PenguinJetController::PrepareSkill,
                                                  &PenguinJetController::StartSkill, nullptr);
    m_OnLand.AddListener([] { InGameManager::ShakeCamSmall(); });
    if (engine::anim::SkeletonAnimation* shield = m_AnimShield.Get()) shield->GetGameObject()->SetActive(false);
    if (FollowedShadow* shadow = m_FollowedShadow.Get()) {
        shadow->m_Target = GetGameObject();
        // The shadow is detached from the craft and follows it through m_Target instead, so it
        // does not inherit the craft's transform.
        shadow->GetTransform()->SetParent(nullptr);
        shadow->m_ScaleWhenJump = false;
    }
    // Without mission data the environment counts as Normal, which switches both trails off.
    const EvnType environment = m_MissionData ? m_MissionData->m_EvnType : EvnType::Normal;
    if (engine::GameObject* desert = m_TrailDesert.Get()) desert->SetActive(environment == EvnType::Desert);
    if (engine::GameObject* water = m_TrailWater.Get()) water->SetActive(environment == EvnType::Water);
}

void PenguinJetController::LoadHeroData() {
    if (m_HeroData) {
        // The craft's own two buttons: the shield first, the rockets second.
        m_HeroData->m_ListSkill = std::make_shared<std::vector<HeroSkill>>();
        m_HeroData->m_ListSkill->push_back(m_SkillIonShield->Clone());
        m_HeroData->m_ListSkill->push_back(m_SkillRocketLauncher->Clone());
        // Its own gun, with the player's damage per second kept.
        auto config = WeaponConfig::Load(m_PenguinGunConfig);
        if (config && config->weaponData && m_HeroData->m_Weapon) {
            const WeaponModel& old = *m_HeroData->m_Weapon;
            // Must be computed before m_Weapon is replaced, since `old` refers to the weapon about
            // to go. Damage 10 at rate 5 with 2 bullets per shot is 100 per second; a craft gun
            // with rate 4 and 1 bullet then needs damage 25.
            const float dps = m_HeroData->m_Dmg * old.m_Rate * static_cast<float>(old.m_BulletsPerShot);
            m_HeroData->m_Weapon = config->weaponData->Clone();
            const WeaponModel& gun = *m_HeroData->m_Weapon;
            const float per = gun.m_Rate * static_cast<float>(gun.m_BulletsPerShot);
            // A gun with rate or bullets at 0 would divide by zero; the hero's damage is then left
            // unchanged.
            if (per > 0) m_HeroData->m_Dmg = dps / per;
        } else {
            engine::LogError("PenguinJet: no gun at '{}'; the craft fires the hero's own", m_PenguinGunConfig);
        }
    }
    // The base load comes after the swap, so it works with the craft's skills and gun.
    HeroController::LoadHeroData();
    if (m_HeroData) {
        m_HeroData->m_MoveSpeed *= kSpeedFactor;
        // Copied and not multiplied a second time, so the current speed matches the base even if
        // both pointers share one model.
        if (m_HeroDataCurrent) m_HeroDataCurrent->m_MoveSpeed = m_HeroData->m_MoveSpeed;
    }
    LoadCharacterSit();
}

void PenguinJetController::LoadCharacterSit() {
    engine::GameObject* seat = m_BoneCharacter.Get();
    if (!seat || !m_HeroData) return;
    // This runs on each data load, so the earlier figure has to go first or figures would pile up
    // in the seat.
    if (engine::GameObject* old = m_HeroAnimHolder.Get()) engine::Destroy(old);
    // The player's hero, seated: its own skeleton at rest in the seat.
    engine::GameObject* figure = engine::GameObject::Create("HeroAnimHolder");
    figure->GetTransform()->SetParent(seat->GetTransform());
    figure->GetTransform()->SetLocalPosition({0, 0, 0});
    figure->GetTransform()->SetLocalScale(GetTransform()->GetLocalScale() * 0.8f);
    auto* anim = figure->AddComponent<engine::anim::SkeletonAnimation>();
    anim->SetSkeletonDataPath("Anim/Heroes/" + m_HeroData->m_NameCode);
    anim->SetInitialAnimation("w1_idle");
    anim->SetSortingOrder(100);
    // A figure that fails to initialize is still kept in m_HeroAnimHolder, so the next load can
    // remove it.
    if (!anim->Initialize()) engine::LogWarning("PenguinJet: no seated figure for {}", m_HeroData->m_NameCode);
    m_HeroAnimHolder = figure;
}

void PenguinJetController::LoadPrefabs() {
    HeroController::LoadPrefabs();
    GamePrefabManager::CreateRecyleBin(m_PrefabRocketLauncher, kRocketPool);
}

// The facing is fixed to the right whatever the aim or movement; moving left therefore shows as
// moving back, because the two signs multiply to a negative number.
void PenguinJetController::UpdateDirectToward() {
    m_TowardDirect = MoveDirect::Right;
    if (engine::GameObject* holder = m_SpineHolder.Get()) holder->GetTransform()->SetLocalScale({1, 1, 1});
    m_IsMoveBack = DirectSign(m_TowardDirect) * DirectSign(m_MoveDirect) < 0;
}

void PenguinJetController::UpdateRenderOrder() {
    // One above the seated figure's 100, so the craft is drawn over the hero in its seat.
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->SetSortingOrder(101);
}

void PenguinJetController::OnFall() { HandleStateChanged(HeroState::Fall, false); }

// Requests to hide the shadow are ignored while the craft is alive, so it stays visible through
// jumps.
void PenguinJetController::HideShadow() {
    if (m_CurrentState == HeroState::Die) HeroController::HideShadow();
}

void PenguinJetController::CalcJumpSpeed() {
    HeroController::CalcJumpSpeed();
    m_JumpSpeedX *= 1.5f;
}

void PenguinJetController::DoDie() {
    HeroController::DoDie();
    // Has to follow the base call: HideShadow lets the request through only once the state is Die.
    HideShadow();
}

void PenguinJetController::DoDieFX() {
    HeroController::DoDieFX();
    engine::Transform* self = GetTransform();
    // The wreck slides 30 units to the left over 5 seconds.
    engine::DOMoveX(*self, self->GetPosition().x - 30, 5);
}

void PenguinJetController::DoRespawn(float timeWait, bool force, bool) {
    HeroController::DoRespawn(timeWait, force, false);
    // Stops the slide begun in DoDieFX; a respawn within those 5 seconds would otherwise go on
    // drifting left.
    engine::TweenManager::Instance().KillTarget(GetTransform());
}

// ---- handlers ----

void PenguinJetController::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    // The row passed in replaces the stored one, and that is the row later given to DoEndSkill.
    if (!skill) return;
    if (skill->m_NameCode == Code::RocketLauncher_Ship) {
        m_SkillRocketLauncher = skill;
        DoPrepareRocketLauncher();
    } else if (skill->m_NameCode == Code::IonShield_Ship) {
        m_SkillIonShield = skill;
        DoPrepareIonShield();
    } else {
        return;
    }
    if (callback) callback();
}

void PenguinJetController::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill) return;
    if (skill->m_NameCode == Code::RocketLauncher_Ship) {
        m_SkillRocketLauncher = skill;
        if (m_ReadyRocketLauncher) {
            DoStartSkillRocketLauncher();
        } else {
            // Released too early: clearing the hold flag lets DoReadyRocketLauncher fire the salvo
            // as soon as the preparation time is over.
            m_IsHoldRocketLauncher = false;
        }
    } else if (skill->m_NameCode == Code::IonShield_Ship) {
        m_SkillIonShield = skill;
        // The shield has no aiming phase, so start does the same as prepare. If both arrive, the
        // second refills the pool and restarts the timer.
        DoPrepareIonShield();
    } else {
        return;
    }
    if (callback) callback();
}

// ---- the salvo ----

void PenguinJetController::DoPrepareRocketLauncher() {
    m_ReadyRocketLauncher = false;
    m_IsHoldRocketLauncher = true;
    m_DetectRange = kSkillDetectRange;
    m_CanResetPose = false;
    // A new press restarts the preparation, so an older timer must not report ready ahead of time.
    CancelInvoke("DoReadyRocketLauncher");
    Invoke("DoReadyRocketLauncher", m_TimePrepareRocketLauncher);
}

// If the button is still held, the salvo waits for StartSkill; if it was released before, it goes
// off here.
void PenguinJetController::DoReadyRocketLauncher() {
    m_ReadyRocketLauncher = true;
    if (!m_IsHoldRocketLauncher) DoStartSkillRocketLauncher();
}

void PenguinJetController::DoStartSkillRocketLauncher() {
    if (!m_ReadyRocketLauncher) return;
    // Clearing the flag before the coroutine starts means one preparation yields one salvo,
    // whichever path gets here first.
    m_ReadyRocketLauncher = false;
    m_IsHoldRocketLauncher = false;
    StartCoroutine(ISkillRocketLauncher());
}

engine::Routine PenguinJetController::ISkillRocketLauncher() {
    for (int order = 0; order < kSalvo; ++order) {
        Kit::PlayTrack(*this, kTrackSkill, "skill_Rocketlauncher", false, true);
        // The target is chosen when its rocket leaves, so enemies that appeared or vanished during
        // the salvo are taken into account.
        SpawnRocket(GetTargetPosRocket(order));
        co_await engine::WaitForSeconds(kSalvoGap);
    }
    // The gap also follows the last rocket, so the skill ends kSalvo times kSalvoGap plus
    // kSalvoEnd seconds after the first launch.
    Invoke("DoEndSkillRocketLauncher", kSalvoEnd);
}

// Spreads the salvo over the listed enemies. With three of them, rockets 0, 1 and 2 take one each
// and rocket 3 goes to the first. An enemy that is gone or has no hit box also sends its rocket to
// the first; the result is null when that one has no box either or the list is empty.
engine::GameObject* PenguinJetController::GetTargetPosRocket(int rocketOrder) {
    auto boxOf = [](const engine::Handle<ZombieController>& handle) -> engine::GameObject* {
        ZombieController* enemy = handle.Get();
        return enemy ? enemy->m_HitBox.Get() : nullptr;
    };
    if (rocketOrder >= 0 && rocketOrder < static_cast<int>(m_ListEnemies.size()))
        if (engine::GameObject* box = boxOf(m_ListEnemies[rocketOrder])) return box;
    return m_ListEnemies.empty() ? nullptr : boxOf(m_ListEnemies.front());
}

void PenguinJetController::SpawnRocket(engine::GameObject* lockTarget) {
    engine::GameObject* point = m_RocketSpawnPoint ? m_RocketSpawnPoint.Get() : GetGameObject();
    auto* rocket = Kit::TakeAs<FollowRocket>(m_PrefabRocketLauncher, point->GetTransform()->GetPosition().xy(), "PenguinJet");
    if (!rocket) return;
    // One second of the hero's fire per rocket; the craft sets no owner, so its rockets never hurt heroes.
    rocket->m_Dam = Kit::BaseDPS(*this);
    rocket->StartLockTarget(lockTarget);
}

void PenguinJetController::DoEndSkillRocketLauncher() {
    CancelInvoke("DoEndSkillRocketLauncher");
    HeroController::DoEndSkill(m_SkillRocketLauncher);
    m_CanResetPose = true;
    // Undoes the wider m_DetectRange set while preparing.
    CalcRangeDetect();
}

// ---- the shield ----

void PenguinJetController::PlayShield(const std::string& animation, bool loop, bool queue) {
    engine::anim::SkeletonAnimation* shield = m_AnimShield.Get();
    if (!shield || !shield->HasAnimation(animation)) return;
    if (queue) {
        // Queued behind the current animation, which lets the idle loop follow the start
        // animation.
        shield->GetAnimationState()->AddAnimation(kTrackShield, animation, loop, 0);
    } else if (auto entry = shield->GetAnimationState()->SetAnimation(kTrackShield, animation, loop)) {
        entry->SetMixDuration(0);
    }
}

void PenguinJetController::DoPrepareIonShield() {
    // Set before the delayed start, so hits in between already drain the shield and not the hero.
    m_IsIonShielding = true;
    // The pool is a share of the base HP, not of the HP left, so a wounded craft gets a full
    // shield. Without hero data it is 0, and the first accepted hit that does damage breaks it.
    m_ShieldBloodMax = m_ShieldBloodCur = kShieldShare * (m_HeroData ? m_HeroData->m_HP : 0);
    if (BloodBar* bar = m_BloodBarShield.Get()) {
        bar->Show();
        bar->SetValue(1, true);
    }
    m_CanResetPose = false;
    Invoke("DoStartSkillIonShield", 0);
}

void PenguinJetController::DoStartSkillIonShield() {
    // Drops the timer of a shield that is still up, so a renewed one lasts its full time.
    CancelInvoke("DoEndSkillIonShield");
    Invoke("DoEndSkillIonShield", m_TimeIonShield);
    if (engine::anim::SkeletonAnimation* shield = m_AnimShield.Get()) {
        shield->GetGameObject()->SetActive(true);
        // Removes what the last end animation left on the skeleton before the start animation
        // plays.
        shield->GetAnimationState()->ClearTracks();
        shield->ResetToSetupPose();
    }
    PlayShield("skill_Ionshield_start", false, false);
    PlayShield("skill_Ionshield_idle", true, true);
    PlaySound(&SoundConfig::PlaySoundSkillShieldStart);
    Kit::EnableAllSkills(*this);
}

bool PenguinJetController::DoHitted(DamModel& damData, ZombieController* zombieAttack) {
    if (!m_IsIonShielding) return HeroController::DoHitted(damData, zombieAttack);
    // The damage history decides by the hit's instance id whether it counts; a refused hit costs
    // the shield nothing and reports false.
    if (m_CurrentState == HeroState::Die || !m_DamHistory || !m_DamHistory->ReceiveDam(damData.m_InstanceID)) return false;
    m_ShieldBloodCur -= damData.m_Dam;
    if (BloodBar* bar = m_BloodBarShield.Get()) bar->SetValue(m_ShieldBloodMax > 0 ? m_ShieldBloodCur / m_ShieldBloodMax : 0, true);
    Kit::PlayTrack(*this, kTrackHit, "hitted", false, false);
    m_OnHitted.Invoke(damData);
    // The shield absorbs the breaking hit whole: with 30 left, a hit of 50 ends the shield and the
    // remaining 20 do not reach the hero's HP.
    if (m_ShieldBloodCur <= 0) DoEndSkillIonShield();
    return true;
}

void PenguinJetController::DoEndSkillIonShield() {
    // The timer and a breaking hit can both lead here; the flag lets the first one through, so the
    // blast and the sounds come once.
    if (!m_IsIonShielding) return;
    m_IsIonShielding = false;
    if (BloodBar* bar = m_BloodBarShield.Get()) bar->Hide();
    HeroController::DoEndSkill(m_SkillIonShield);
    CancelInvoke("DoEndSkillIonShield");
    // The shield object is hidden later, which leaves time for the end animation to be seen.
    Invoke("OnIonShieldFinish", kShieldHide);
    PlayShield("skill_Ionshield_end", false, false);
    PlaySound(&SoundConfig::PlaySoundSkillShieldEnd);
    PlaySound(&SoundConfig::PlaySoundEnemyBoom);
    ApplyDamIonShield();
}

void PenguinJetController::ApplyDamIonShield() {
    InGameManager* game = InGameManager::getInstance();
    // One id for the whole blast, so enemies receive it as a single instance of damage.
    const int id = game ? game->GenDamInstanceID() : 0;
    const engine::Vec2 centre = Position2D();
    // The blast uses the current damage, including temporary changes, unlike the rockets, which
    // follow the base damage per second.
    const float damage = m_HeroDataCurrent ? m_HeroDataCurrent->m_Dmg : 0;
    // Walks a copy, because a hit may kill an enemy and change m_ListEnemies during the loop.
    const auto enemies = m_ListEnemies;
    for (const auto& handle : enemies) {
        ZombieController* enemy = handle.Get();
        if (!enemy) continue;
        const engine::Vec2 at = enemy->GetTransform()->GetPosition().xy();
        const float d2 = (at - centre).SqrLength();
        // The limits are squared distances. An enemy 3 units away (9) takes double damage, at 4
        // units (16) the plain amount, at 6 (36) three quarters, at 8 (64) half, and at 11 (121)
        // nothing, so it is skipped below.
        const float factor = d2 <= 12 ? 2 : d2 <= 25 ? 1 : d2 <= 50 ? 0.75f : d2 <= 100 ? 0.5f : 0;
        if (factor * damage <= 0) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        dam.m_Dam = factor * damage;
        dam.m_ImpactDirect = at - centre;
        dam.m_InstanceID = id;
        enemy->DoHitted(dam, at, {});
    }
}

// Closes the shield kShieldHide seconds after it ended; pose resets are given back here, so they
// do not come in the middle of the end animation.
void PenguinJetController::OnIonShieldFinish() {
    CancelInvoke("OnIonShieldFinish");
    m_CanResetPose = true;
    Kit::ClearTrack(*this, kTrackShield);
    if (engine::anim::SkeletonAnimation* shield = m_AnimShield.Get()) shield->GetGameObject()->SetActive(false);
}
