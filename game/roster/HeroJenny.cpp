/*
 * Holds Jenny's two skills and the pooled bullet that one of them fires. Jenny is a component
 * beside a hero controller: Awake hooks her handlers to its events, and the skill steps then
 * change the controller's flags, animation tracks and velocity. Melt keeps enemies off her for a
 * time and leaves a decoy behind, while MegaBullet charges, waits for a release if it needs
 * aiming, and fires a bullet that flies a fixed range. Firing also ends a running Melt. The bullet
 * takes its damage, speed and owner from Jenny before StartMove, then handles its own hits and its
 * return to the pool.
 */
#include "roster/HeroJenny.h"

#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/BtnSkill.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "roster/HeroSkillFrame.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

// ============================================================ the mega bullet

void MegaBulletController::Awake() {
    // A collider set beforehand is kept; otherwise the one on the same object is used.
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    if (engine::anim::SkeletonAnimation* sprite = m_SprBullet.Get()) sprite->SetSortingOrder(122);
    if (engine::TrailRenderer* trail = m_Trail.Get()) trail->SetSortingOrder(121);
}

// Bullets are reused, so each StartMove comes through here first. It clears the old target and
// pierce count, turns the collider back on after ForceDestroy, wipes the trail so that no streak
// is drawn from the last flight, and stops a flight still running under this object's id. The new
// damage id is shared by all hits of this flight.
void MegaBulletController::ResetData() {
    m_TargetMove = nullptr;
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(true);
    m_PierceCount = 0;
    if (engine::TrailRenderer* trail = m_Trail.Get()) trail->Clear();
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    if (InGameManager* game = InGameManager::getInstance()) m_DamInstanceID = game->GenDamInstanceID();
}

void MegaBulletController::StartMove(MoveDirect direct) {
    ResetData();
    m_MoveDirect = direct;
    // The distance of 10 has no effect on how far the bullet flies; the point just gives a
    // direction.
    m_TargetPos = GetTransform()->GetPosition() + engine::Vec3{10 * DirectSign(direct), 0, 0};
    MoveByTransform();
}

void MegaBulletController::StartMove(engine::GameObject* target) {
    ResetData();
    m_TargetMove = target;
    // With no target the bullet goes towards positive x, whatever side the hero faces.
    m_TargetPos = target ? target->GetTransform()->GetPosition() : GetTransform()->GetPosition() + engine::Vec3{10, 0, 0};
    MoveByTransform();
}

void MegaBulletController::StartMove(engine::Vec3 targetPos) {
    ResetData();
    m_TargetPos = targetPos;
    MoveByTransform();
}

void MegaBulletController::MoveByTransform() {
    // A speed of 10 or less is replaced by 20, which also keeps the division below away from zero.
    // A speed of 8 with a range of 30 gives a flight of 1.5 seconds.
    if (m_Speed <= 10) m_Speed = 20;
    engine::Transform* self = GetTransform();
    const engine::Vec3 from = self->GetPosition();
    engine::Vec2 d = (engine::Vec3{m_TargetPos.x, m_TargetPos.y, from.z} - from).xy();
    // A target on the muzzle gives no direction: the shot goes along its side.
    const engine::Vec2 direction = d.SqrLength() > 0 ? d.Normalized() : engine::Vec2{DirectSign(m_MoveDirect), 0};
    // The flight covers the full range and does not stop at the target. From (0, 0) towards (3, 4)
    // the direction is (0.6, 0.8), so a range of 20 ends at (12, 16).
    const engine::Vec3 end = from + engine::Vec3{direction.x, direction.y, 0} * m_Range;
    // Turns radians into degrees: a shot straight up has an angle of about 1.5708 and is rotated
    // by 90.
    self->SetRotationZ(std::atan2(direction.y, direction.x) * 57.29578f);
    engine::Handle<MegaBulletController> bullet(this);
    auto flight = engine::Sequence::Create();
    flight->Append(engine::DOMove(*self, end, m_Range / m_Speed));
    flight->AppendCallback([bullet] {
        if (bullet) bullet->EndMove();
    });
    // The id is the one ResetData and EndMove use to stop the flight.
    flight->SetId(GetGameObject()->GetInstanceID());
    flight->SetTargetAlive([bullet] { return static_cast<bool>(bullet); });
}

void MegaBulletController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    // The limit counts zombies whose DoHitted returned true. With m_Pierce at 3, a fourth zombie
    // takes no damage, but the bullet flies on to the end of its range.
    if (object->CompareTag("Zombie") && m_PierceCount < m_Pierce) {
        if (ZombieController* zombie = object->GetComponentInParent<ZombieController>()) {
            DamModel dam;
            dam.m_DamType = DamType::Bullet;
            dam.m_Dam = m_Dam;
            // The impact direction is measured to the hit box if the zombie has one, otherwise to
            // the zombie's own object.
            engine::GameObject* box = zombie->m_HitBox ? zombie->m_HitBox.Get() : zombie->GetGameObject();
            dam.m_ImpactDirect = box->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
            dam.m_Knockback = 0;
            dam.m_InstanceID = m_DamInstanceID;
            if (zombie->DoHitted(dam, {}, {})) ++m_PierceCount;
        }
    }
    // Hits on heroes happen in a duel only and need a trigger collider, a living owner, another
    // team and a target that can be hit. They are not counted against m_Pierce.
    if (object->CompareTag("HeroHitBox") && other.isTrigger() && GameDataManager::IsPvP()) {
        HeroHitboxController* box = object->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        HeroController* owner = m_HeroController.Get();
        if (target && owner && !Kit::IsDead(*owner) && target->m_PlayTeam != owner->m_PlayTeam && target->CanHitted()) {
            DamModel dam;
            dam.m_DamType = DamType::Bullet;
            dam.m_DamBySkill = true;
            dam.m_Dam = m_Dam;
            dam.m_InstanceID = m_DamInstanceID;
            // The skill effect is shown just for a hit that was accepted.
            if (target->DoHitted(dam, nullptr)) target->DoHittedBySkillFX();
        }
    }
    // Shootable objects take the plain damage value and leave the pierce count as it is.
    if (object->CompareTag("ShootableObject"))
        if (auto* target = object->GetComponent<ShootableObjectController>()) target->DoHitted(m_Dam);
}

void MegaBulletController::EndMove() {
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    // The flight is stopped by id. The scale-up begun at the shot is given no id, so the transform
    // is used as a second key before the object goes back to the pool.
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void MegaBulletController::ForceDestroy() {
    // Turned off first so that the bullet can hit nothing more; ResetData turns it on again for
    // the next flight.
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(false);
    CancelInvoke("EndMove");
    EndMove();
}

// ============================================================ Jenny

bool HeroJenny::Dead() const {
    // A missing controller counts as dead. Steps that have passed this test can therefore use
    // m_HeroController without testing it again.
    HeroController* hero = m_HeroController.Get();
    return !hero || Kit::IsDead(*hero);
}

void HeroJenny::Awake() {
    if (!m_HeroController) m_HeroController = GetGameObject()->GetComponent<HeroController>();
    HeroController* hero = m_HeroController.Get();
    // Without a controller nothing is attached, so the skills stay silent instead of failing
    // later.
    if (!hero) {
        engine::LogError("HeroJenny: no hero controller beside her");
        return;
    }
    engine::Handle<HeroJenny> self(this);
    // No end handler is given: both skills finish through their own delayed steps.
    Kit::AttachSkillMethods<HeroJenny>(this, *hero, &HeroJenny::DoPrepareSkill, &HeroJenny::DoStartSkill, nullptr);
    HeroSkillFrame::AttachLoadSkillData(this, *hero);
    hero->m_OnDie.AddListener([self] {
        if (self) self->OnDie();
    });
    if (engine::anim::SkeletonAnimation* flash = m_VoltraneFX.Get()) flash->GetGameObject()->SetActive(false);
    ShowCharging(false);
    if (!sfx_mega_bullet)
        sfx_mega_bullet = GameUtils::LoadAudio("zombie_melee_attack_1", "Audio/Character/enemy/zombie_melee_attack_1");
}

void HeroJenny::Start() {
    HeroLinks::ShowLine(m_AimingLineMegaBullet.Get(), false);
    InitHero();
}

void HeroJenny::InitHero() {
    HeroController* hero = m_HeroController.Get();
    // Outside a run the listeners, decoy and bullet pool are not set up.
    if (!hero || !hero->IS_INGAME) return;
    // The charge changes m_CollideWithGround on the hero's weapon; this copy keeps the value that
    // is put back afterwards.
    if (hero->m_CurrentWeapon) m_CurWeapon = hero->m_CurrentWeapon->Clone();
    engine::Handle<HeroJenny> self(this);
    // Walking off with a ready shot drops the charging pose from its track, and OnMoveEnd brings
    // it back when she stops.
    hero->m_OnStartMove.AddListener([self] {
        if (self && self->m_ReadyMegaBullet) Kit::ClearTrack(*self->m_HeroController, kTrackMega);
    });
    // Landing and stopping share one handler, which checks by itself whether she is really on a
    // platform without input.
    hero->m_OnLand.AddListener([self] {
        if (self) self->OnMoveEnd();
    });
    hero->m_OnMoveEnd.AddListener([self] {
        if (self) self->OnMoveEnd();
    });
    hero->m_OnHeroDie.AddListener([self](HeroController*) {
        if (self) self->OnHeroDie();
    });
    // When the fire animation completes, movement and control come back first and the skill's end
    // follows after a short delay, longer on a platform than in the air.
    Kit::OnComplete(*hero, "skill_MegaBullet_fire", [self] {
        if (!self || self->Dead()) return;
        HeroController& h = *self->m_HeroController;
        h.m_CanMove = true;
        h.m_CanControl = true;
        self->Invoke("DoEndSkillMegaBullet", Kit::OnPlatform(h) ? 0.5f : 0.2f);
    });
    Kit::OnComplete(*hero, "skill_MegaBullet_start", [self] {
        if (self && self->m_AimingLineMegaBullet) HeroLinks::ShowLine(self->m_AimingLineMegaBullet.Get(), true);
    });
    // One decoy is made per run and then shown or hidden, instead of a new one for each Melt.
    if (m_PrefabMelt) m_FXMelt = engine::Instantiate(m_PrefabMelt, hero->GetTransform()->GetPosition());
    ShowMeltDecoy(false);
    GamePrefabManager::CreateRecyleBin(m_PrefabMegaBullet, kPoolSize);
    if (engine::anim::SkeletonAnimation* flash = m_VoltraneFX.Get()) {
        // The flash is detached from Jenny so that it stays where the shot was fired while she
        // moves on. DoSpawnMegaBullet therefore places it in the world for each shot.
        flash->GetTransform()->SetParent(nullptr);
        flash->SetSortingOrder(122);
    }
}

void HeroJenny::OnDestroy() {
    // The decoy was created as an object of its own, so it is destroyed here explicitly.
    if (engine::GameObject* decoy = m_FXMelt.Get()) engine::Destroy(decoy);
}

void HeroJenny::LoadSkillData() {
    HeroController* hero = m_HeroController.Get();
    if (!hero) return;
    Kit::TakeRows(*hero, {{Code::Melt, &m_SkillMelt}, {Code::MegaBullet, &m_SkillMegaBullet}});
    try {
        Kit::ReadBoth(m_SkillMegaBullet, "dmg", m_MegaBulletDamRatio);
        Kit::ReadBoth(m_SkillMelt, "time", m_TimeMelt);
        // Melt lasts one second at least: a value of 0.4 becomes 1.
        if (m_TimeMelt < 1) m_TimeMelt = 1;
    } catch (const std::exception& error) {
        engine::LogWarning("HeroJenny: {}", error.what());
        // Leaves with the earlier numbers for whatever was not read yet, and also skips the button
        // search below.
        return;
    }
    if (HeroControlEventHandler* handler = hero->m_HeroControlEventHandler.Get()) {
        for (const auto& button : handler->m_BtnSkills)
            if (button && button->m_SkillData && button->m_SkillData->m_NameCode == Code::MegaBullet)
                m_BtnSkillMegaBullet = button.Get();
    }
}

void HeroJenny::DoPrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Dead()) return;
    if (skill->m_NameCode == Code::Melt) {
        m_SkillMelt = skill;
        // Melt needs no aiming, so both handlers start it in the same way.
        DoPrepareMelt();
    } else if (skill->m_NameCode == Code::MegaBullet) {
        m_SkillMegaBullet = skill;
        DoPrepareMegaBullet();
    } else {
        return;
    }
    if (callback) callback();
}

void HeroJenny::DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Dead()) return;
    if (skill->m_NameCode == Code::Melt) {
        m_SkillMelt = skill;
        DoPrepareMelt();
    } else if (skill->m_NameCode == Code::MegaBullet) {
        m_SkillMegaBullet = skill;
        // As long as the charge is running, a release just clears the hold; once it is ready, the
        // release fires.
        if (m_ReadyMegaBullet) {
            DoSpawnMegaBullet();
        } else {
            m_IsHoldMegaBullet = false;  // the shot leaves when the charge completes
        }
    } else {
        return;
    }
    if (callback) callback();
}

// ---- Melt ----

void HeroJenny::ShowMeltDecoy(bool show) {
    engine::GameObject* decoy = m_FXMelt.Get();
    if (!decoy) return;
    decoy->SetActive(show);
    if (!show) return;
    HeroController& hero = *m_HeroController;
    // The decoy is placed once, when shown, and stays there while Jenny moves away.
    decoy->GetTransform()->SetPosition(hero.GetTransform()->GetPosition());
    engine::Vec3 scale = decoy->GetTransform()->GetLocalScale();
    // The absolute value removes the mirroring left from an earlier Melt. A stored -2 with a sign
    // of 1 gives 2, where a plain product would keep her facing the old way.
    scale.x = std::abs(scale.x) * DirectSign(hero.m_TowardDirect);
    decoy->GetTransform()->SetLocalScale(scale);
}

void HeroJenny::DoPrepareMelt() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    hero.DoEndShootImmediate();
    if (!Kit::OnPlatform(hero)) {
        // In the air, the velocity is saved around the change to idle and falling and then put
        // back, so she goes on along the path she had.
        const engine::Vec2 velocity = Kit::Velocity(hero);
        hero.DoIdle(true);
        hero.OnFall();
        Kit::SetVelocity(hero, velocity);
    }
    hero.m_CanResetPose = false;
    // From here enemies may not attack and she cannot be hit. OnMeltFinish undoes both, 0.2
    // seconds after Melt ends.
    HeroLinks::SetEnemiesMayAttack(hero.m_ZombieTargetAttack, false);
    hero.CAN_HITTED = false;
    m_IsMelting = true;
    Kit::PlayTrack(hero, kTrackMelt, "skill_Melt_start", false, false);
    // The loop runs on its own track, the one on which DoEndSkillMelt later plays the closing
    // animation.
    Kit::QueueTrack(hero, kTrackMeltLoop, "skill_Melt", true);
    Invoke("DoStartSkillMelt", 0);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillMeltStart();
}

void HeroJenny::DoStartSkillMelt() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    ShowMeltDecoy(true);
    hero.m_CanControl = true;
    // Skills are enabled while Melt is still running, which lets MegaBullet be used out of it.
    Kit::EnableAllSkills(hero);
    // A second Melt restarts the full time instead of ending with the first one's timer.
    CancelInvoke("DoEndSkillMelt");
    Invoke("DoEndSkillMelt", m_TimeMelt);
}

void HeroJenny::DoEndSkillMelt() {
    // DoSpawnMegaBullet calls this on each shot, so the flag lets the call pass without effect
    // when no Melt is running. It also stops the end from running twice.
    if (Dead() || !m_IsMelting) return;
    HeroController& hero = *m_HeroController;
    m_IsMelting = false;
    CancelInvoke("DoEndSkillMelt");
    Kit::PlayTrack(hero, kTrackMeltLoop, "skill_Melt_end", false, false);
    // Protection outlasts the skill a little: with m_TimeMelt at 3, she can be hit again after
    // about 3.2 seconds.
    Invoke("OnMeltFinish", 0.2f);
    ShowMeltDecoy(false);
    // A ready shot still needs its pose, so the reset stays blocked until that skill ends.
    if (!m_ReadyMegaBullet) hero.m_CanResetPose = true;
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillMeltEnd();
}

void HeroJenny::OnMeltFinish() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    CancelInvoke("OnMeltFinish");
    Kit::ClearTrack(hero, kTrackMeltLoop);
    HeroLinks::SetEnemiesMayAttack(hero.m_ZombieTargetAttack, true);
    hero.CAN_HITTED = true;
}

// ---- MegaBullet ----

void HeroJenny::SetGroundCollision(bool collide) {
    // Works on the hero's current weapon. The charge sets false, and firing and ending restore the
    // value from the copy in m_CurWeapon, or true if there is no copy.
    if (HeroController* hero = m_HeroController.Get(); hero && hero->m_CurrentWeapon)
        hero->m_CurrentWeapon->m_CollideWithGround = collide;
}

void HeroJenny::ShowCharging(bool show) {
    if (engine::GameObject* charging = m_FXMegaBulletCharging.Get()) charging->SetActive(show);
}

void HeroJenny::DoPrepareMegaBullet() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    SetGroundCollision(false);
    m_ReadyMegaBullet = false;
    // A skill without aiming is not held, so it fires as soon as the charge is complete.
    m_IsHoldMegaBullet = m_SkillMegaBullet && m_SkillMegaBullet->m_RequireAim;
    hero.m_DetectRange = kSkillDetectRange;
    if (hero.IsRollingJump()) {
        // The target is kept in a local across the animation reset and then set again, so that the
        // charge does not lose its aim.
        engine::GameObject* target = hero.m_CurAimTarget.Get();
        hero.ResetAnim(true);
        hero.m_CurAimTarget = target;
    }
    hero.m_CanResetPose = false;
    Kit::PlayTrack(hero, kTrackMega, "skill_MegaBullet_start", false, false);
    hero.DoStartAim(false);
    ShowCharging(true);
    HeroLinks::ShowLine(m_AimingLineMegaBullet.Get(), true);
    // A new press restarts the charge, leaving one ready step pending.
    CancelInvoke("DoReadyMegaBullet");
    // The charge time depends on her state at the press; a change of state during the charge does
    // not alter it.
    Invoke("DoReadyMegaBullet", hero.m_CurrentState == HeroState::Idle ? kIdleCharge : m_TimePrepareMegaBullet);
}

void HeroJenny::DoReadyMegaBullet() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    SetGroundCollision(false);
    m_ReadyMegaBullet = true;
    // If still held, the shot waits for DoStartSkill.
    if (!m_IsHoldMegaBullet) DoSpawnMegaBullet();
    if (hero.m_CurrentState != HeroState::Idle) Kit::ClearTrack(hero, kTrackMega);
}

float HeroJenny::GetDamMegaBullet() const {
    HeroController* hero = m_HeroController.Get();
    // Gives 0 without a controller, as this getter can be called without a Dead() test before it.
    return hero ? Kit::BaseDPS(*hero) * m_MegaBulletDamRatio : 0;
}

void HeroJenny::DoSpawnMegaBullet() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillMegaBullet();
    ShowCharging(false);
    SetGroundCollision(m_CurWeapon ? m_CurWeapon->m_CollideWithGround : true);
    // Cleared before DoEndSkillMelt is called below, which reads this flag to decide whether the
    // pose may be reset.
    m_ReadyMegaBullet = false;
    m_IsHoldMegaBullet = false;
    hero.m_DetectRange = kSkillDetectRange;
    // Control is blocked during the shot and returned by the fire animation's listener or by the
    // end step.
    hero.m_CanControl = false;
    Kit::PlayTrack(hero, kTrackMega, "skill_MegaBullet_fire", false, true);
    HeroLinks::ShowLine(m_AimingLineMegaBullet.Get(), false);

    const engine::Vec2 start = Kit::BonePosition(hero, hero.m_BoneFirePoint);
    // The gun direction is the fallback aim. A target replaces it only when far enough from the
    // muzzle, since a very near one would give a wild angle. The comparison is between squares, so
    // a limit of 4 would mean a distance of 2.
    engine::Vec2 target = Kit::BonePosition(hero, hero.m_BoneGunDirect);
    if (engine::GameObject* aim = hero.m_CurAimTarget.Get()) {
        const engine::Vec2 at = aim->GetTransform()->GetPosition().xy();
        if ((at - start).SqrLength() >= kMinAimSqr) target = at;
    }
    const float damage = GetDamMegaBullet();
    if (auto* bullet = Kit::TakeAs<MegaBulletController>(m_PrefabMegaBullet, start, "HeroJenny")) {
        // All four values go in before StartMove: the speed sets the flight time, and m_MoveDirect
        // is the direction used when the aim point lies on the muzzle.
        bullet->m_Dam = damage;
        bullet->m_Speed = m_SpeedMegaBullet;
        bullet->m_HeroController = &hero;
        bullet->m_MoveDirect = hero.m_TowardDirect;
        bullet->StartMove(engine::Vec3{target.x, target.y, 0});
        engine::Transform* t = bullet->GetTransform();
        // A reused bullet still has its old scale, so it is set to zero before growing to full
        // size in 0.1 seconds.
        t->SetLocalScale({0, 0, 1});
        engine::DOScale(*t, engine::Vec3{1, 1, 1}, 0.1f);
    }
    if (engine::anim::SkeletonAnimation* flash = m_VoltraneFX.Get()) {
        flash->GetGameObject()->SetActive(true);
        flash->GetTransform()->SetPosition({start.x, start.y, 0});
        if (flash->HasAnimation("idle")) flash->GetAnimationState()->SetAnimation(0, "idle", false);
        const engine::Vec2 d = target - start;
        // The flash is turned along the same line from muzzle to aim point that the bullet takes.
        flash->GetTransform()->SetRotationZ(std::atan2(d.y, d.x) * 57.29578f);
    }
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(sfx_mega_bullet, false, 1);
    // The end is queued here as well as by the fire animation's listener, so the skill finishes
    // even if that animation is cleared before it completes.
    Invoke("DoEndSkillMegaBullet", Kit::OnPlatform(hero) ? 0.3f : 0.1f);
    // Firing breaks Melt early; without a running Melt this does nothing.
    DoEndSkillMelt();
    if (Kit::AutoAimOn(hero) && hero.m_ListEnemies.empty()) hero.DoCanKillBossEffect(damage);
}

void HeroJenny::DoEndSkillMegaBullet() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // Restored here once more, so the weapon is back to normal however the shot went.
    SetGroundCollision(m_CurWeapon ? m_CurWeapon->m_CollideWithGround : true);
    CancelInvoke("DoEndSkillMegaBullet");
    hero.ShowAimingLine(false);
    hero.CalcRangeDetect();
    hero.m_CanMove = true;
    hero.m_CanControl = true;
    hero.m_CanResetPose = true;
    if (Kit::OnPlatform(hero)) {
        hero.DoIdle(true);
    } else {
        // The same saving of velocity as at the start of Melt: a shot in mid-air does not stop her
        // fall or drift.
        const engine::Vec2 velocity = Kit::Velocity(hero);
        hero.DoIdle(true);
        hero.OnFall();
        Kit::SetVelocity(hero, velocity);
    }
    // The track is cleared after the change of state, so the pose below it is already the new one
    // when the skill animation goes away.
    Kit::ClearTrack(hero, kTrackMega);
    Kit::EnableAllSkills(hero);
}

void HeroJenny::OnMoveEnd() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    HeroControlEventHandler* handler = hero.m_HeroControlEventHandler.Get();
    // Matters only while a charged shot is waiting for its release.
    if (!handler || !m_ReadyMegaBullet) return;
    if (std::abs(HeroLinks::HandlerAxisX(handler)) > 0 || !Kit::OnPlatform(hero)) return;
    // Acts when she still slides although there is no input. At 0.5 she is stopped and takes the
    // charging pose again; at 0.005 nothing is done.
    if (std::abs(Kit::Velocity(hero).x) <= 0.01f) return;
    engine::anim::SkeletonAnimation* anim = hero.m_SkeletonAnim.Get();
    // If something still plays on the track, the pose was not dropped and is not restarted.
    if (anim && anim->GetAnimationState()->GetCurrent(kTrackMega)) return;
    Kit::SetVelocity(hero, {});
    Kit::PlayTrack(hero, kTrackMega, "skill_MegaBullet_start", false, false);
    hero.DoStartAim(false);
}

void HeroJenny::OnDie() {
    // Has no Dead() test, because it runs as part of dying, when that test would make it return.
    HeroLinks::ShowLine(m_AimingLineMegaBullet.Get(), false);
}

void HeroJenny::OnHeroDie() {
    // The charge effect and the decoy are switched off here because the delayed steps that would
    // hide them return early once she is dead.
    ShowCharging(false);
    HeroLinks::ShowLine(m_AimingLineMegaBullet.Get(), false);
    ShowMeltDecoy(false);
}
