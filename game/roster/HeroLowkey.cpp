/*
 * Runs a knife throw and a backward leap beside a HeroController, which hands each skill to
 * DoStartSkill. The throw is driven by its animation: an event in it calls SpawnKnife, which
 * stores an origin and an aim point and starts one coroutine per knife, and its completion or a
 * safety timer ends the skill. The leap sets the hero's velocity, sets off a blast at once and
 * ends on a timer. Both skills change state on the hero that their end methods give back, so each
 * start relies on its end being reached.
 */
#include "roster/HeroLowkey.h"

#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "roster/HeroSkillFrame.h"
#include "roster/SkillFX.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "run_ui/OnPlatformDetect.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

// ============================================================ knives and the blast

void TrickKnifeController::DoBoomWithGround(engine::Collider2D&) {
    if (!m_PrefabImpact) return;  // otherwise the ground does not stop the knife
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(m_PrefabImpact, GetTransform()->GetPosition(),
                                                                 InGameManager::GetBulletParent());
    if (fx) {
        // Without weapon data the effect falls back to orange.
        SkillFX::Start(fx, Heading2D(), m_WeaponData ? m_WeaponData->m_BulletColor : WeaponModel::BulletColor::orange);
        // Set again after SkillFX::Start, so the effect sits at the impact point whatever Start
        // did to its transform.
        fx->GetTransform()->SetPosition(GetTransform()->GetPosition());
    }
    // Outside the null check, so the knife ends here even when the pool gave no effect.
    ForceDestroy();
}

void RetreatController::StartBoom() {
    // A recycled blast may have exploded before, so its state is reset ahead of DoBoom. The caller
    // has already filled in m_Hero and m_Dam, which ResetData must therefore leave alone.
    ResetData();
    DoBoom();
}

// ============================================================ Lowkey

bool HeroLowkey::Dead() const {
    // A lost controller counts as dead, so once this returns false the callers dereference
    // m_HeroController without another test.
    HeroController* hero = m_HeroController.Get();
    return !hero || Kit::IsDead(*hero);
}

void HeroLowkey::Awake() {
    if (!m_HeroController) m_HeroController = GetGameObject()->GetComponent<HeroController>();
    if (HeroController* hero = m_HeroController.Get()) HeroSkillFrame::AttachLoadSkillData(this, *hero);
    if (m_PrefabTrickKnife) {
        GamePrefabManager::CreateRecyleBin(m_PrefabTrickKnife, kKnifePool);
        // One knife is taken far below the scene, loads its sub prefabs and goes straight back, so
        // that this loading is done before the first throw.
        if (engine::GameObject* probe = engine::ObjectPool::Instance().Take(m_PrefabTrickKnife, {0, -1000, 0})) {
            if (BulletController* knife = probe->GetComponent<BulletController>()) knife->LoadSubPrefabs();
            engine::ObjectPool::Instance().Return(probe);
        }
    }
    if (m_PrefabRetreat) GamePrefabManager::CreateRecyleBin(m_PrefabRetreat, kBlastPool);
}

void HeroLowkey::Start() {
    HeroController* hero = m_HeroController.Get();
    if (!hero) {
        engine::LogError("HeroLowkey: no hero controller beside him");
        return;
    }
    // The callbacks hold a handle rather than a bare this: if the component goes before the hero
    // does, they do nothing.
    engine::Handle<HeroLowkey> self(this);
    Kit::AttachSkillMethods<HeroLowkey>(this, *hero, nullptr, &HeroLowkey::DoStartSkill, nullptr);
    Kit::OnEvent(*hero, "throw_knife", [self] {
        if (self) self->SpawnKnife();
    });
    // The normal end of the throw; the timer set in DoStartSkillTrickKnife covers an animation
    // that never completes.
    Kit::OnComplete(*hero, "skill_trick_knife", [self] {
        if (self) self->DoEndSkillTrickKnife();
    });
    if (LineController* line = m_AimingLine.Get()) {
        HeroLinks::ShowLine(line, false);
        if (engine::LineRenderer* renderer = line->m_Line.Get()) renderer->SetSortingOrder(122);
    }
}

void HeroLowkey::LoadSkillData() {
    HeroController* hero = m_HeroController.Get();
    if (!hero) return;
    Kit::TakeRows(*hero, {{Code::TrickKnife, &m_SkillTrickKnife}, {Code::Retreat, &m_SkillRetreat}});
    try {
        // If this read throws, the next one is skipped too, and m_RetreatDamRatio keeps its former
        // value, 1 by default.
        Kit::ReadBoth(m_SkillTrickKnife, "dmg", m_TrickKnifeDamRatio);
        Kit::ReadBoth(m_SkillRetreat, "dmg", m_RetreatDamRatio);
    } catch (const std::exception&) {
        // A hero data without one of the rows: the load ends here.
    }
}

void HeroLowkey::DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Dead()) return;
    if (skill->m_NameCode == Code::Retreat) {
        // The row passed in replaces the one stored at load, but the damage ratios are not read
        // again from it.
        m_SkillRetreat = skill;
        DoStartSkillRetreat();
    } else if (skill->m_NameCode == Code::TrickKnife) {
        m_SkillTrickKnife = skill;
        DoStartSkillTrickKnife();
    } else {
        return;
    }
    // Runs as soon as the skill has begun, not when it ends, and not at all for a null skill, a
    // dead hero or another name code.
    if (callback) callback();
}

int HeroLowkey::GetNumberKnife() const {
    HeroController* hero = m_HeroController.Get();
    // Evolve 0, or a hero without data, gives 2 knives; evolve 3 gives 5.
    return (hero && hero->m_HeroData ? hero->m_HeroData->m_Evolve : 0) + 2;
}

float HeroLowkey::GetDamTrickKnife() const {
    HeroController* hero = m_HeroController.Get();
    return hero ? Kit::BaseDPS(*hero) * m_TrickKnifeDamRatio : 0;
}

float HeroLowkey::GetDamRetreat() const {
    HeroController* hero = m_HeroController.Get();
    return hero ? Kit::BaseDPS(*hero) * m_RetreatDamRatio : 0;
}

engine::Vec2 HeroLowkey::FanDirection(engine::Vec2 aim, int index, int count) {
    // Offsets are centred on the aim. Three knives get -7.5, 0 and 7.5 degrees; four get -11.25,
    // -3.75, 3.75 and 11.25, with none on the aim itself. The division must stay in floating
    // point, or an even count would lose its half step.
    const float degrees = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kFanDegrees;
    return MyUtils::RotateVector2(aim, degrees);
}

void HeroLowkey::DoStartSkillTrickKnife() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    Kit::PlayTrack(hero, kTrackKnife, "skill_trick_knife", false, true);
    Kit::AimOrHoldGun(hero);
    // Should the completion not arrive, the skill still ends after one second. An animation longer
    // than that would be cut off from its skill early, so the constant has to exceed its length.
    Invoke("DoEndSkillTrickKnife", kKnifeEndSafety);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillTrickKnife();
}

void HeroLowkey::SpawnKnife() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    HeroLinks::ShowLine(m_AimingLine.Get(), false);
    const bool autoAim = Kit::AutoAimOn(hero);
    // With auto aim on and no enemy listed, the boss check gets the damage of a single knife; the
    // fan is thrown all the same.
    if (autoAim && hero.m_ListEnemies.empty()) hero.DoCanKillBossEffect(GetDamTrickKnife());
    const engine::Vec2 from = Kit::BonePosition(hero, hero.m_BoneFirePoint);
    // Default aim point, ten units ahead on the facing side. It stands only when auto aim is on
    // but has no target.
    engine::Vec2 aim = from + engine::Vec2{10 * DirectSign(hero.m_TowardDirect), 0};
    if (!autoAim) {
        aim = Kit::BonePosition(hero, hero.m_BoneGunDirect);
    } else if (engine::GameObject* target = hero.m_CurAimTarget.Get()) {
        aim = target->GetTransform()->GetPosition().xy();
    }
    // The coroutines read both points after their own delays, so they must not change until the
    // last knife has left.
    posSpawnBullet = {from.x, from.y, 0};
    posShoot = {aim.x, aim.y, 0};
    const int count = GetNumberKnife();
    // Knife 0 has no delay; with four knives the last leaves after 3 * 0.075 = 0.225 seconds.
    for (int i = 0; i < count; ++i) StartCoroutine(IThrowKnife(i, count, static_cast<float>(i) * kKnifeGap));
}

engine::Routine HeroLowkey::IThrowKnife(int index, int count, float delay) {
    // Knives already scheduled by a throw still leave after the hero's death.
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, because the controller may have gone in the meantime. Dead() is
    // not asked here on purpose of the rule above.
    HeroController* hero = m_HeroController.Get();
    if (!hero) co_return;
    const engine::Vec2 from = posSpawnBullet.xy();
    const engine::Vec2 direction = FanDirection(posShoot.xy() - from, index, count);
    BulletController* knife =
        Kit::TakeSkillBullet(m_PrefabTrickKnife, *hero, from, GetDamTrickKnife(), kKnifeWeapon, "HeroLowkey");
    if (!knife) co_return;
    // StartMove is given a point, not a direction, so the rotated vector is added to the origin.
    const engine::Vec2 to = from + direction;
    knife->StartMove(engine::Vec3{to.x, to.y, 0}, kKnifeLife, true);
}

void HeroLowkey::DoEndSkillTrickKnife() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // When the animation ends the skill first, the timer is still pending and would otherwise cut
    // into a later throw.
    CancelInvoke("DoEndSkillTrickKnife");
    Kit::EndSkillFlags(hero);
    Kit::EnableAllSkills(hero);
}

void HeroLowkey::OnAnimTrickKnifeFinish() {
    if (HeroController* hero = m_HeroController.Get()) hero->DoIdle(true);
}

void HeroLowkey::DoStartSkillRetreat() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // Along the move while moving, away from the facing when standing.
    const bool moving = hero.m_CurrentState == HeroState::Run || std::abs(HeroLinks::HandlerAxisX(hero.m_HeroControlEventHandler.Get())) > 0.01f;
    const float side = moving ? DirectSign(hero.m_MoveDirect) : -DirectSign(hero.m_TowardDirect);
    // Movement and pose reset stay off until DoEndSkillRetreat turns them back on.
    hero.m_CanMove = false;
    hero.m_CanResetPose = false;
    hero.DoIdle(true);
    m_IsRetreating = true;
    const float speed = hero.m_HeroDataCurrent ? hero.m_HeroDataCurrent->m_MoveSpeed : 7;
    // Without current hero data the speed is 7, which gives 7 * 1.5 = 10.5 sideways, signed by the
    // side chosen above.
    Kit::SetVelocity(hero, {speed * side * 1.5f, hero.m_JumpSpeedY * 0.8f});
    Kit::PlayTrack(hero, kTrackRetreat, "skill_retreat", false, false);
    // Called in the same step that sets the velocity, so the blast is placed where the leap
    // begins.
    SpawnRetreatExp();
    Invoke("DoEndSkillRetreat", m_TimeRetreat);
}

void HeroLowkey::SpawnRetreatExp() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    auto* blast = Kit::TakeAs<RetreatController>(m_PrefabRetreat, hero.Position2D(), "HeroLowkey");
    // No blast available: the leap goes on without one.
    if (!blast) return;
    // Owner and damage must be in place before StartBoom, which explodes within the call.
    blast->m_Hero = &hero;
    blast->m_Dam = GetDamRetreat();
    blast->StartBoom();
}

void HeroLowkey::DoEndSkillRetreat() {
    if (Dead()) return;
    CancelInvoke("DoEndSkillRetreat");
    // Lets the ending run once per leap; a stray call must not switch the hero's flags back on
    // during something else.
    if (!m_IsRetreating) return;
    HeroController& hero = *m_HeroController;
    m_IsRetreating = false;
    hero.m_CanShoot = true;
    hero.m_CanMove = true;
    hero.m_CanResetPose = true;
    hero.DoIdle(true);
    hero.DoEndSkill();
}
