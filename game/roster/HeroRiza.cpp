/*
 * Runs two skills as chains of timers and animation callbacks, so no single method holds a whole
 * skill. Hawkeye collects its targets into three lists that share one index, then steps that
 * index: the loop clip's fire event spawns a homing bullet and the clip's completion moves to the
 * next target. Running past the last target plays the end clip, whose completion hands control
 * back. SplitShot is one clip with one fire event and ends on its completion or on a timer. Both
 * skills finish in GiveBackAfterSkill. The marker class runs on its own timers and returns itself
 * to the pool.
 */
#include "roster/HeroRiza.h"

#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroParts.h"
#include "roster/HeroSkillFrame.h"
#include "roster/SkillFX.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

namespace {
// Without a SoundManager instance the clip is skipped, so skill code can call this without a
// check.
void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(clip, false, 1);
}
}  // namespace

// ============================================================ bullets and markers

void SplitShotBulletController::StartMove(engine::Vec3 targetPos, float, bool needScale) {
    // The life of 2 that SpawnSplitShotBullet passes is dropped here in favour of m_TimeLife.
    BulletController::StartMove(targetPos, m_TimeLife, needScale);
}

// The marker is hidden by scaling x and y to zero, not by deactivating the object. Show brings it
// back to full scale.
void HawkeyeAimTarget::Awake() {
    m_Target = nullptr;
    GetTransform()->SetLocalScale({0, 0, 1});
}

// When the target no longer exists the marker stays at its last position until a timer hides it.
void HawkeyeAimTarget::UpdatePostion() {
    if (engine::GameObject* target = m_Target.Get()) GetTransform()->SetPosition(target->GetTransform()->GetPosition());
}

// Drops the timers left from an earlier target, then schedules the appearance. A caller must
// therefore call AutoHide after SetTarget, as AddTarget does, or its hide timer would be cancelled
// here.
void HawkeyeAimTarget::SetTarget(engine::GameObject* target, float delayShow) {
    // Setting the same target again leaves the running animation and hide timer alone. Hide clears
    // m_Target, so a reused marker passes this test even for the same enemy.
    if (target && m_Target.Get() == target) return;
    m_Target = target;
    CancelInvoke();
    if (!target) {
        Hide();
        return;
    }
    Invoke("AnimAppear", delayShow);
}

// The target can vanish during the delay; the marker then stays at zero scale.
void HawkeyeAimTarget::AnimAppear() {
    CancelInvoke("AnimAppear");
    if (m_Target) Show();
}

// Places the marker at once, so it isn't seen at its old position before the next Update. The
// scale and position are set even if there is no "appear" clip to play.
void HawkeyeAimTarget::Show() {
    GetTransform()->SetLocalScale({1, 1, 1});
    UpdatePostion();
    engine::anim::SkeletonAnimation* anim = m_Anim.Get();
    if (!anim || !anim->HasAnimation("appear")) return;
    anim->GetAnimationState()->SetAnimation(0, "appear", false);
    if (anim->HasAnimation("idle")) anim->GetAnimationState()->AddAnimation(0, "idle", true, 0);
}

// Timers can overlap: a marker made with 2.5 s gets a second timer of 0.1 s when its shot is
// fired. Whichever fires first runs Hide, which cancels the other.
void HawkeyeAimTarget::AutoHide(float timeDelay) { Invoke("Hide", timeDelay); }

// Clears m_Target first, which stops the following in Update and makes HideAllMarkers skip this
// marker. The object goes back to the pool 0.5 s later, which leaves time for the "end" clip.
void HawkeyeAimTarget::Hide() {
    CancelInvoke("Hide");
    m_Target = nullptr;
    engine::anim::SkeletonAnimation* anim = m_Anim.Get();
    if (anim && anim->HasAnimation("end")) anim->GetAnimationState()->SetAnimation(1, "end", false);
    Invoke("OnHideFinish", 0.5f);
}

// The scale returns to zero before the object enters the pool, so its next user gets a marker that
// is hidden until Show.
void HawkeyeAimTarget::OnHideFinish() {
    GetTransform()->SetLocalScale({0, 0, 1});
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// ============================================================ Riza

void HeroRiza::Awake() {
    HeroController::Awake();
    m_HeroController = this;
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    // The callbacks capture a handle, not this, and test it before use, because they may be called
    // after the hero is gone.
    engine::Handle<HeroRiza> self(this);
    m_LayerDamZombie = engine::LayerMask::GetMask({"Zombie"});
    m_LayerDamHero = engine::LayerMask::GetMask({"HeroHitBox"});
    // A clip that is already assigned is kept; loading is just the fallback.
    if (!m_SoundSplitShot) m_SoundSplitShot = GameUtils::LoadAudio("mega_bullet", "Audio/Character/Hero/skill/mega_bullet");
    if (!m_SoundHawkeye)
        m_SoundHawkeye = GameUtils::LoadAudio("zombie_melee_attack_2", "Audio/Character/enemy/zombie_melee_attack_2");
    // DoEndSkill_Hawkeye returns early for a dead hero, so the markers are hidden from here.
    // Otherwise they would stay until their own timers ran out.
    m_OnHeroDie.AddListener([self](HeroController*) {
        if (self) self->HideAllMarkers();
    });
}

void HeroRiza::Start() {
    HeroController::Start();
    engine::Handle<HeroRiza> self(this);
    // PrepareSkill and StartSkill are the entry points of both skills; the clip callbacks
    // registered below carry them on from there.
    Kit::AttachSkillMethods<HeroRiza>(this, *this, &HeroRiza::PrepareSkill, &HeroRiza::StartSkill, nullptr);
    // The Hawkeye chain runs start, then loop for each remaining target, then end. The clip names
    // must match those given to PlayTrack, or the chain stops at that step.
    Kit::OnComplete(*this, "skill_Hawkeye_start", [self] {
        if (self) self->OnStartSkillHawkeyeFinish();
    });
    Kit::OnComplete(*this, "skill_Hawkeye_loop", [self] {
        if (self) self->HawkeyeNextTarget();
    });
    Kit::OnComplete(*this, "skill_Hawkeye_end", [self] {
        if (self) self->OnEndSkill_Hawkeye_Finish();
    });
    Kit::OnComplete(*this, "skill_SplitShot", [self] {
        if (self) self->DoEndSkill_SplitShot();
    });
    // Bullets are spawned by events inside the clips, so the moment of a shot is set by the
    // animation and not by a timer here.
    Kit::OnEvent(*this, "fire_Hawkeye", [self] {
        if (self) self->SpawnHawkeyeBullet();
    });
    Kit::OnEvent(*this, "fire_SplitShot", [self] {
        if (self) self->SpawnSplitShotBullet();
    });
}

void HeroRiza::LoadPrefabs() {
    HeroController::LoadPrefabs();
    GamePrefabManager::CreateRecyleBin(m_PrefabHawkeyeBullet, 10);
    GamePrefabManager::CreateRecyleBin(m_PrefabSplitShotBullet, 2);
    GamePrefabManager::CreateRecyleBin(m_PrefabVoltraneFX_Hawkeye, 10);
    GamePrefabManager::CreateRecyleBin(m_PrefabVoltraneFX_SplitShot, 2);
    GamePrefabManager::CreateRecyleBin(m_PrefabHawkeyeAimTarget, 12);
    // One bullet of each kind is taken from its pool so that LoadSubPrefabs can run on a real
    // instance, then it is put back. It is taken at y = -1000, far from the play area around the
    // origin.
    for (const TemplatePtr& prefab : {m_PrefabHawkeyeBullet, m_PrefabSplitShotBullet}) {
        if (!prefab) continue;
        if (engine::GameObject* probe = engine::ObjectPool::Instance().Take(prefab, {0, -1000, 0})) {
            if (BulletController* bullet = probe->GetComponent<BulletController>()) bullet->LoadSubPrefabs();
            engine::ObjectPool::Instance().Return(probe);
        }
    }
}

// Reads both skills' numbers into the ratio fields, then replaces unusable values. It uses the
// rows that TakeRows has just stored.
void HeroRiza::LoadSkillData() {
    Kit::TakeRows(*this, {{Code::SplitShot, &m_SkillSplitShot}, {Code::Hawkeye, &m_SkillHawkeye}});
    // A failed read ends the sequence, so values read before it stay and later fields keep what
    // they had, such as the defaults in the header.
    try {
        Kit::ReadBoth(m_SkillSplitShot, "dmg", m_SplitShotDamRatio);
        Kit::Read(m_SkillSplitShot, "value", m_SplitShotSubDamRatio);
        Kit::ReadBoth(m_SkillHawkeye, "dmg", m_HawkeyeDamRatio);
        Kit::Read(m_SkillHawkeye, "range", m_HawkeyeRange);
    } catch (const std::exception&) {
        return;  // the floors are skipped too
    }
    // Zero or negative ratios would give bullets without damage, so they fall back to 1, or to
    // 0.25 for the sub-damage. The range has a lower bound instead: 3 becomes 4, while 30 stays
    // 30.
    if (m_SplitShotDamRatio <= 0) m_SplitShotDamRatio = 1;
    if (m_HawkeyeDamRatio <= 0) m_HawkeyeDamRatio = 1;
    if (m_SplitShotSubDamRatio <= 0) m_SplitShotSubDamRatio = 0.25f;
    if (m_HawkeyeRange <= 4) m_HawkeyeRange = 4;
}

// A base result of 50 stays 50 for an ordinary bullet and becomes 100 for a special one.
float HeroRiza::GetDamBullet(bool isSpecial) {
    const float damage = HeroController::GetDamBullet(isSpecial);
    return isSpecial ? damage * 2 : damage;
}

// While Hawkeye runs, requests to end the aim are ignored, so the gun stays on the current target
// between shots. OnEndSkill_Hawkeye_Finish clears the flag before it gives control back.
void HeroRiza::DoEndAim() {
    if (!m_IsAimingHawkeye) HeroController::DoEndAim();
}

// The two skills differ here: SplitShot starts already at this stage, while Hawkeye just stores
// its row and waits for StartSkill. The callback runs for these two skills and is not called when
// the hero is dead or the skill is another one.
void HeroRiza::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::SplitShot) {
        m_SkillSplitShot = skill;
        DoStartSkill_SplitShot();
    } else if (skill->m_NameCode == Code::Hawkeye) {
        m_SkillHawkeye = skill;
    } else {
        return;
    }
    if (callback) callback();
}

// Has the same guards as PrepareSkill, but here Hawkeye begins as well. The callback runs after
// the skill has been started, not when it ends.
void HeroRiza::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::SplitShot) {
        m_SkillSplitShot = skill;
        DoStartSkill_SplitShot();
    } else if (skill->m_NameCode == Code::Hawkeye) {
        m_SkillHawkeye = skill;
        DoStartSkill_Hawkeye();
    } else {
        return;
    }
    if (callback) callback();
}

// ---- Hawkeye ----

void HeroRiza::DoStartSkill_Hawkeye() {
    if (Kit::IsDead(*this)) return;
    // An end still pending from an earlier run would otherwise cut this one short.
    CancelInvoke("DoEndSkill_Hawkeye");
    // Raised before ResetAnim, so that a DoEndAim during the reset is already blocked.
    m_IsAimingHawkeye = true;
    // The aim target is saved and put back around ResetAnim, so the reset cannot leave the hero
    // without it.
    m_LastAimTarget = m_CurAimTarget;
    ResetAnim(false);
    m_CurAimTarget = m_LastAimTarget;
    m_CanResetPose = false;
    m_CanShoot = false;
    m_CanStartShoot = false;
    Kit::PlayTrack(*this, kTrackSkill, "skill_Hawkeye_start", false, true);
    HawkeyeFindTargets();
    // Index 0 is set for a moment so that she turns to the first target during the start clip. It
    // then goes back to -1, because HawkeyeNextTarget increments before use and must land on 0 for
    // the first shot.
    m_CurHawkeyeTargetIndex = 0;
    if (!m_ListHawkeyeTarget.empty()) AimToCurTarget();
    m_CurHawkeyeTargetIndex = -1;
}

// The three lists are read with the same index, so they must grow together. An entry is pushed for
// the marker even when no prefab or pooled object is available; it is then null, and readers check
// for that.
void HeroRiza::AddTarget(engine::GameObject* target, engine::GameObject* parent) {
    m_ListHawkeyeTarget.emplace_back(target);
    m_ListHawkeyeTargetParent.emplace_back(parent);
    engine::GameObject* made = m_PrefabHawkeyeAimTarget
                                   ? engine::ObjectPool::Instance().Take(m_PrefabHawkeyeAimTarget,
                                                                         target->GetTransform()->GetPosition(),
                                                                         InGameManager::GetBulletParent())
                                   : nullptr;
    HawkeyeAimTarget* marker = made ? made->GetComponent<HawkeyeAimTarget>() : nullptr;
    if (marker) {
        marker->SetTarget(target, 0);
        marker->AutoHide(kMarkerLife);
    }
    m_ListHawkeyeAimTargetObj.emplace_back(marker);
}

// Fills the lists from the colliders inside a circle of m_HawkeyeRange around the hero. The old
// handles are dropped first, but their marker objects are left to their own timers.
void HeroRiza::HawkeyeFindTargets() {
    m_ListHawkeyeTarget.clear();
    m_ListHawkeyeTargetParent.clear();
    m_ListHawkeyeAimTargetObj.clear();
    const engine::Vec2 centre = Position2D();
    if (GameDataManager::IsPvP()) {
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_HawkeyeRange, m_LayerDamHero)) {
            // Returning here also skips the fallback target at the end.
            if (Kit::IsDead(*this)) return;
            if (!c || !c->isTrigger() || !c->GetGameObject()->CompareTag("HeroHitBox")) continue;
            HeroHitboxController* box = c->GetGameObject()->GetComponent<HeroHitboxController>();
            HeroController* hero = box ? box->m_Hero.Get() : nullptr;
            // Heroes of her own team and those that cannot be hit at the moment are left out.
            if (!hero || hero->m_PlayTeam == m_PlayTeam || !hero->CanHitted()) continue;
            AddTarget(c->GetGameObject(), hero->GetGameObject());
        }
    } else {
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_HawkeyeRange, m_LayerDamZombie)) {
            if (!c || !c->isTrigger() || !c->GetGameObject()->CompareTag("Zombie")) continue;
            ZombieController* zombie = c->GetGameObject()->GetComponentInParent<ZombieController>();
            // The shot aims at the hit box, so a zombie without one cannot be a target.
            if (!zombie || zombie->IsDie() || !zombie->m_HitBox) continue;
            // One entry per enemy, however many of its colliders lie in the circle.
            bool listed = false;
            for (const auto& parent : m_ListHawkeyeTargetParent) listed = listed || parent.Get() == zombie->GetGameObject();
            if (!listed) AddTarget(zombie->m_HitBox.Get(), zombie->GetGameObject());
        }
    }
    // With no enemy in range the default aim target stands in as both target and parent, so the
    // skill still fires one shot instead of ending at once.
    if (m_ListHawkeyeTarget.empty() && m_DefaultAimTarget) AddTarget(m_DefaultAimTarget.Get(), m_DefaultAimTarget.Get());
}

// Turns body, aim marker and gun to the target at the current index. An index outside the list or
// a vanished target leaves the aim as it was.
void HeroRiza::AimToCurTarget() {
    if (m_CurHawkeyeTargetIndex < 0 || m_CurHawkeyeTargetIndex >= static_cast<int>(m_ListHawkeyeTarget.size())) return;
    engine::GameObject* target = m_ListHawkeyeTarget[m_CurHawkeyeTargetIndex].Get();
    if (!target) return;
    m_CurAimTarget = target;
    // Has to follow the change of m_CurAimTarget and precede FaceSide, which takes its side from
    // m_TowardDirect.
    UpdateDirectToward();
    Kit::FaceSide(*this, static_cast<int>(DirectSign(m_TowardDirect)));
    if (AimTargetController* marker = m_AimTarget.Get()) {
        marker->SetTarget(nullptr);
        marker->SetTarget(target);
    }
    if (HeroAimController* aim = m_AimController.Get()) {
        aim->SetTargetAim(target->GetTransform());
        aim->UpdateAimPos();
        aim->m_IsAiming = false;
    }
    DoStartAim(false);
    // Updates the skeleton now instead of on its next regular update, since bone positions are
    // read to place bullets.
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
}

// Sets the index to -1 again, so the first step lands on target 0, and leaves a pause of 0.5 s
// before the first shot.
void HeroRiza::OnStartSkillHawkeyeFinish() {
    m_CurHawkeyeTargetIndex = -1;
    Invoke("HawkeyeNextTarget", 0.5f);
}

// Moves to the next target. With three targets the index goes from -1 to 0, 1 and 2; the next call
// makes it 3, which is not below the size, so the end is scheduled 0.25 s later.
void HeroRiza::HawkeyeNextTarget() {
    // Both a timer and the loop clip's completion lead here. A timer still pending would advance
    // the index a second time and skip a target.
    CancelInvoke("HawkeyeNextTarget");
    if (!m_IsAimingHawkeye) return;
    ++m_CurHawkeyeTargetIndex;
    if (m_CurHawkeyeTargetIndex >= static_cast<int>(m_ListHawkeyeTarget.size())) {
        Invoke("DoEndSkill_Hawkeye", 0.25f);
        return;
    }
    engine::GameObject* target = m_ListHawkeyeTarget[m_CurHawkeyeTargetIndex].Get();
    // A target that vanished since the search costs 0.1 s and no shot; the next call moves past
    // it.
    if (!target) {
        Invoke("HawkeyeNextTarget", 0.1f);
        return;
    }
    AimToCurTarget();
    // The short delay separates the turn from the shooting clip.
    Invoke("AnimHawkeyeShoot", 0.05f);
}

// One run of this clip is one shot: its fire_Hawkeye event spawns the bullet, and its completion
// calls HawkeyeNextTarget.
void HeroRiza::AnimHawkeyeShoot() {
    Kit::PlayTrack(*this, kTrackSkill, "skill_Hawkeye_loop", false, false);
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
}

// Prefers the target's position but falls back to the gun's direction bone when the target is
// closer than 5 units. A target offset by (3, 3) has a squared distance of 18, below 25, so the
// bone is used; at (3, 4) it is 25 and the target is used.
engine::Vec2 HeroRiza::AimPoint(engine::Vec2 from) {
    engine::Vec2 aim = Kit::BonePosition(*this, m_BoneGunDirect);
    if (engine::GameObject* target = m_CurAimTarget.Get()) {
        const engine::Vec2 at = target->GetTransform()->GetPosition().xy();
        if ((at - from).SqrLength() >= kMinAimSqr) aim = at;
    }
    return aim;
}

void HeroRiza::SpawnMuzzle(const TemplatePtr& prefab, engine::Vec2 at, engine::Vec2 toward) {
    if (!prefab) return;
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(prefab, {at.x, at.y, 0}, GetTransform());
    if (!fx) return;
    // The effect points from the muzzle to the aim point. Orange is used when no weapon is held.
    SkillFX::Start(fx, toward - at, m_CurrentWeapon ? m_CurrentWeapon->m_BulletColor : WeaponModel::BulletColor::orange);
    // The effect is a child of the hero, so position and scale are set again once it has been
    // started, to put it on the muzzle at normal size.
    fx->GetTransform()->SetPosition({at.x, at.y, 0});
    fx->GetTransform()->SetLocalScale({1, 1, 1});
}

void HeroRiza::SpawnHawkeyeBullet() {
    if (Kit::IsDead(*this)) return;
    // The index is -1 during the start clip and equals the list size after the last shot, so a
    // fire event at those times spawns nothing.
    if (m_CurHawkeyeTargetIndex < 0 || m_CurHawkeyeTargetIndex >= static_cast<int>(m_ListHawkeyeTarget.size())) return;
    ShowAimingLine(false);
    PlayClip(m_SoundHawkeye);
    InGameManager::ShakeCam(0.35f, 8, 9);
    const engine::Vec2 from = Kit::BonePosition(*this, m_BoneFirePoint);
    const engine::Vec2 aim = AimPoint(from);
    BulletController* bullet = Kit::TakeSkillBullet(m_PrefabHawkeyeBullet, *this, from,
                                                    Kit::BaseDPS(*this) * m_HawkeyeDamRatio, kHawkeyeWeapon, "HeroRiza");
    // The cast gives null when no bullet was made or when it isn't a homing one. The muzzle effect
    // and sound still play then.
    if (auto* homing = dynamic_cast<FollowBulletController*>(bullet))
        homing->StartMove(this, m_ListHawkeyeTarget[m_CurHawkeyeTargetIndex].Get(),
                          m_ListHawkeyeTargetParent[m_CurHawkeyeTargetIndex].Get());
    SpawnMuzzle(m_PrefabVoltraneFX_Hawkeye, from, aim);
    PlayClip(m_SoundHawkeye);
    // The marker has done its work once the shot is away, so it goes after 0.1 s instead of its
    // full life.
    if (HawkeyeAimTarget* marker = m_ListHawkeyeAimTargetObj[m_CurHawkeyeTargetIndex].Get()) marker->AutoHide(0.1f);
}

// A marker without a target is already hiding or back in the pool, so it is skipped.
void HeroRiza::HideAllMarkers() {
    for (const auto& marker : m_ListHawkeyeAimTargetObj)
        if (HawkeyeAimTarget* m = marker.Get(); m && m->m_Target) m->Hide();
}

// Only starts the end clip. Control returns when that clip completes, and m_IsAimingHawkeye stays
// true until then.
void HeroRiza::DoEndSkill_Hawkeye() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkill_Hawkeye");
    Kit::PlayTrack(*this, kTrackSkill, "skill_Hawkeye_end", false, false);
    HideAllMarkers();
}

// Shared last step of both skills: it returns shooting, control and pose reset, then restarts
// normal aiming. After Hawkeye the aiming flag must already be false, because DoEndAim does
// nothing while it is set.
void HeroRiza::GiveBackAfterSkill() {
    m_CanShoot = true;
    m_CanControl = true;
    m_CanResetPose = true;
    m_CanStartShoot = true;
    CalcRangeDetect();
    ShowAimingLine(false);
    if (HeroAimController* aim = m_AimController.Get()) aim->m_IsAiming = false;
    DoStartAim(false);
    // In the air the full reset is left out.
    if (Kit::OnPlatform(*this)) ResetAnim(true);
    Kit::EnableAllSkills(*this);
}

void HeroRiza::OnEndSkill_Hawkeye_Finish() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("OnEndSkill_Hawkeye_Finish");
    m_IsAimingHawkeye = false;
    GiveBackAfterSkill();
}

// ---- SplitShot ----

void HeroRiza::DoStartSkill_SplitShot() {
    if (Kit::IsDead(*this)) return;
    // An end still waiting from Hawkeye or an earlier SplitShot would otherwise interrupt this
    // shot.
    CancelInvoke("DoEndSkill_Hawkeye");
    CancelInvoke("DoEndSkill_SplitShot");
    m_LastAimTarget = m_CurAimTarget;
    ResetAnim(false);
    m_CurAimTarget = m_LastAimTarget;
    m_CanResetPose = false;
    // A new target is looked for when there is none or just the default one; a real target is
    // kept.
    if (!m_CurAimTarget || m_CurAimTarget == m_DefaultAimTarget) UpdateAiming();
    if (HeroAimController* aim = m_AimController.Get()) aim->m_IsAiming = false;
    DoStartAim(false);
    if (engine::GameObject* target = m_CurAimTarget.Get()) {
        if (AimTargetController* marker = m_AimTarget.Get()) marker->SetTarget(target);
        if (HeroAimController* aim = m_AimController.Get()) aim->UpdateAimPos();
    }
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
    Kit::PlayTrack(*this, kTrackSplit, "skill_SplitShot", false, true);
    // Ends the skill after 0.5 s even if the clip never reports completion. If the clip completes
    // first, DoEndSkill_SplitShot cancels this timer.
    Invoke("DoEndSkill_SplitShot", 0.5f);
}

void HeroRiza::SpawnSplitShotBullet() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("SpawnSplitShotBullet");
    ShowAimingLine(false);
    PlayClip(m_SoundSplitShot);
    InGameManager::ShakeCam(0.35f, 8, 9);
    const engine::Vec2 from = Kit::BonePosition(*this, m_BoneFirePoint);
    const engine::Vec2 aim = AimPoint(from);
    if (BulletController* bullet = Kit::TakeSkillBullet(m_PrefabSplitShotBullet, *this, from,
                                                        Kit::BaseDPS(*this) * m_SplitShotDamRatio, kSplitShotWeapon,
                                                        "HeroRiza")) {
        // Written before StartMove, so the bullet has its sub-damage share from the moment it
        // flies.
        bullet->m_WeaponData->m_SubDamRatio = m_SplitShotSubDamRatio;
        bullet->StartMove(engine::Vec3{aim.x, aim.y, 0}, 2, true);
        engine::Transform* t = bullet->GetTransform();
        // The bullet starts at zero size and grows to full size within 0.1 s.
        t->SetLocalScale({0, 0, 1});
        engine::DOScale(*t, engine::Vec3{1, 1, 1}, 0.1f);
    }
    SpawnMuzzle(m_PrefabVoltraneFX_SplitShot, from, aim);
    PlayClip(m_SoundSplitShot);
}

// Reached from the clip's completion or from the timer.
void HeroRiza::DoEndSkill_SplitShot() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkill_SplitShot");
    GiveBackAfterSkill();
}
