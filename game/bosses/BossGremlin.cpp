// Gremlin: homing bullets, thrown gifts and dropped gifts, each skill drawn so that none comes twice in a row.
#include "bosses/BossGremlin.h"

#include <algorithm>
#include <cmath>

#include "app/GameConstants.h"
#include "bosses/BossKit.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "content/GamePrefabManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"

namespace {
// Skills play on the attack track, apart from the idle that DoIdle sets on the body track.
// Clearing this track therefore removes a skill's animation and leaves the body's alone.
constexpr int kTrackSkill = ZombieController::kTrackAttack;

// The gift templates are thrown bombs: a copy of the boss's record with the skill's damage.
Z_ThrowerBullet* TakeGift(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec3 at,
                          const std::shared_ptr<ZombieModel>& record, float damage) {
    // Null comes back for a missing template, an empty pool result or an object that is not a
    // thrown bomb. Callers have to test for it and carry on without that gift.
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, at, InGameManager::GetEnemyBulletParent());
    Z_ThrowerBullet* gift = object ? object->GetComponent<Z_ThrowerBullet>() : nullptr;
    if (!gift) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    // SetData has to come first, because the next line writes the skill's damage through the
    // gift's own m_ZombieData.
    gift->SetData(record, gift->m_BulletData);
    gift->m_ZombieData->m_DamShot = damage;
    object->GetTransform()->SetPosition(at);
    return gift;
}

// Spawn points are optional: one that is unset or gone yields the fallback, for which callers pass
// the boss's own position.
engine::Vec3 PointOf(const engine::Handle<engine::GameObject>& spot, engine::Vec3 fallback) {
    if (auto* object = spot.Get()) return object->GetTransform()->GetPosition();
    return fallback;
}
}  // namespace

// --- the boss: set-up -------------------------------------------------------------------------------------

void BossGremlin::OnCreate() {
    m_TimeAutoDie = kAutoDieTime;
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::Gremlin;
    Z_Flyer::OnCreate();
    m_LayerGround = engine::LayerMask::GetMask({GameTag::GROUND});
    // A boss that ended its last fight in another phase gets its first-phase counts back here.
    if (m_CurPhase != 1) {
        numberDropGift = 3;
        numberThrowGift = BossKit::RandomRange(1, 3);
        numberChasingBullet = 2;
        m_CurPhase = 1;
    }
    // The death explosions start hidden, and SpawnBoomDie switches each one on when the death
    // animation asks for it.
    for (const auto& boom : m_ListBoomDie)
        if (auto* anim = boom.Get()) anim->GetGameObject()->SetActive(false);
    // It never turns: it faces left, into the arena it enters from the right, for the whole fight.
    m_TowardDirect = MoveDirect::Left;
    // The flip is done by a negative x scale on the holder, to match the direction set just above.
    SetHolderScale({-1, 1, 1});
}

void BossGremlin::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    if (m_PrefabDropGift) GamePrefabManager::CreateRecyleBin(m_PrefabDropGift, kDropGiftPool);
    if (m_PrefabGremlinBullet) GamePrefabManager::CreateRecyleBin(m_PrefabGremlinBullet, kBulletPool);
    if (m_PrefabThrowGift) GamePrefabManager::CreateRecyleBin(m_PrefabThrowGift, kThrowGiftPool);
}

void BossGremlin::OnStart() {
    Z_Flyer::OnStart();
    m_Anim.Bind(*this);
    // The animations drive the fight: events inside a clip release the bullets and gifts, and
    // completions end the skill. Renaming an event or clip in the skeleton without changing it
    // here would leave that step unfired.
    m_Anim.OnEvent("eff_fire_die_1", [this] { SpawnBoomDie(0); });
    m_Anim.OnEvent("eff_fire_die_2", [this] { SpawnBoomDie(1); });
    m_Anim.OnEvent("skill_chasing_bullet_boom", [this] { SpawnChasingBullet(); });
    m_Anim.OnEvent("skill_throw_gift_boom1", [this] { SpawnThrowGift(); });
    m_Anim.OnEvent("skill_drop_gift_boom", [this] { SpawnDropGift(); });
    m_Anim.OnComplete("skill_chasing_bullet_end", [this] { Invoke("OnSkillChasingBulletEnd", 0.1f); });
    m_Anim.OnComplete("skill_throw_gift", [this] { OnSkillThrowGiftEnd(); });
    m_Anim.OnComplete("skill_drop_gift", [this] { OnSkillDropGiftEnd(); });
}

void BossGremlin::LoadConfig() {
    ZombieController::LoadConfig();
    if (!m_ZombieData) return;
    // The detection range is written after the base has loaded, so it replaces the loaded value,
    // and into both records so that they agree.
    m_ZombieData->m_RangeDetect = kDetectRange;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_RangeDetect = kDetectRange;
    BossKit::LoadSkillDamages(*this, {{"ThrowGift", &m_DamThrowGift},
                                      {"DropGift", &m_DamDropGift},
                                      {"ChasingBullet", &m_DamChasingBullet}});
}

void BossGremlin::ResetData() {
    Z_Flyer::ResetData();
    // m_OldSkill is left alone, so the first draw after a reset still avoids the skill used last.
    m_CurSkill = Skill::None;
    // A boss taken from its pool again starts its fight in the first phase.
    SetPhase(1);
}

void BossGremlin::Appear() {
    ZombieController::Appear();
    StartCoroutine(BossKit::ShakeCamRoutine(0, 0.25f, 10, false));
}

void BossGremlin::OnAppearFinish() {
    // A repeated call would book a second NextSkill and run two chains of skills side by side.
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Flyer::OnAppearFinish();
    m_FirstPos = GetTransform()->GetPosition();
    BossKit::GetLeftCam(m_LeftCam);
    Invoke("NextSkill", 0.1f);
}

void BossGremlin::SetPhase(int phase) {
    // DoHitted asks for phase 2 on each accepted hit at or below half health. Leaving early keeps
    // the random counts from being drawn again each time.
    if (phase == m_CurPhase) return;
    m_CurPhase = phase;
    if (phase == 2) {
        numberChasingBullet = 3;
        // The second phase raises the homing bullets from 2 to 3 and makes the number of drop
        // passes random instead of a fixed 3.
        numberDropGift = BossKit::RandomRange(1, 3);
    } else {
        numberChasingBullet = 2;
        numberDropGift = 3;
    }
    numberThrowGift = BossKit::RandomRange(1, 3);
}

bool BossGremlin::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (IsDie()) return false;
    if (!Z_Flyer::DoHitted(damModel, collidePoint, correctCollidePoint)) return false;
    if (BossKit::AtOrBelowHalfHealth(*this)) SetPhase(2);
    return true;
}

void BossGremlin::DoIdle(bool) {
    // The argument is ignored and idle is set on each call. The zero mix duration makes it cut in
    // at once instead of blending from the previous pose.
    if (auto* state = GetAnimState())
        if (auto entry = state->SetAnimation(kTrackBody, "idle", true)) entry->SetMixDuration(0);
}

std::string BossGremlin::GetAnimMove() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // The boss does not turn, so the side is shown by the choice of clip. A target straight above
    // or below counts as right, and no target gives the left clip.
    const bool right = target && target->GetTransform()->GetPosition().x >= GetTransform()->GetPosition().x;
    return right ? "fly_R_loop" : "fly_L_loop";
}

void BossGremlin::UpdateMove(MoveDirect moveDirect) {
    if (IsDie() || !CAN_MOVE || !IS_DETECT_ENEMY || !m_ZombieData) return;
    const float direct = moveDirect == MoveDirect::Left ? -1.0f : 1.0f;
    // The speed is refreshed on each call, but the code below the IS_MOVING test runs just when
    // movement begins, so the flying loop is not restarted all the time.
    SetVelocity({m_ZombieData->m_RunSpeed * direct, 0});
    if (IS_MOVING) return;
    m_CurrentState = ZombieState::Run;
    if (auto* state = GetAnimState()) state->ClearTrack(1);
    DoAnimMove();
}

HeroController* BossGremlin::Hero() const {
    // The boss's own handle is tried first and the game manager's hero second. The result can
    // still be null, and both spawning methods allow for that.
    if (HeroController* hero = m_Hero.Get()) return hero;
    InGameManager* manager = InGameManager::getInstance();
    return manager ? manager->m_Hero.Get() : nullptr;
}

// --- the draw ---------------------------------------------------------------------------------------------

void BossGremlin::NextSkill() {
    if (IsDie()) return;
    if (auto* trail = m_Trail.Get()) trail->GetGameObject()->SetActive(false);
    // The counters belong to one skill's series of passes. They are cleared here and not in the
    // DoSkill methods, because those are entered again for each further throw or drop.
    countDropGift = countThrowGift = countChasingBullet = 0;
    CAN_MOVE = false;
    static constexpr Skill kByDraw[] = {Skill::ChasingBullet, Skill::DropGift, Skill::ThrowGift};
    Skill next = Skill::None;
    do {
        // The remainder indexes the table: 33 gives ChasingBullet, 34 gives DropGift and 35 gives
        // ThrowGift. A draw equal to the last skill is thrown again, and since None is not in the
        // table, a boss with no last skill accepts its first draw.
        next = kByDraw[BossKit::RandomRange(1, 100) % 3];
    } while (next == m_OldSkill);
    switch (next) {
        case Skill::ChasingBullet:
            DoSkill_ChasingBullet();
            break;
        case Skill::DropGift:
            DoSkill_DropGift();
            break;
        default:
            DoSkill_ThrowGift();
            break;
    }
}

// --- homing bullets ---------------------------------------------------------------------------------------

void BossGremlin::DoSkill_ChasingBullet() {
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::ChasingBullet;
    BossKit::LogSkillStart(*this, "ChasingBullet");
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_chasing_bullet_start", false);
    // The loop has no end of its own. Its boom events keep releasing bullets until
    // OnSpawnChasingBulletEnd sees that enough have been counted.
    m_Anim.Queue(kTrackSkill, "skill_chasing_bullet_loop", true, 0);
}

void BossGremlin::SpawnChasingBullet() {
    // A late event from a clip of an earlier skill is dropped by the skill test.
    if (IsDie() || m_CurSkill != Skill::ChasingBullet || !m_PrefabGremlinBullet) return;
    HeroController* hero = Hero();
    const engine::Vec3 at = PointOf(m_ChasingBulletPoint, GetTransform()->GetPosition());
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefabGremlinBullet, at, InGameManager::GetEnemyBulletParent());
    GremlinBullet* bullet = object ? object->GetComponent<GremlinBullet>() : nullptr;
    if (bullet) {
        bullet->m_BulletData.m_Dam = m_DamChasingBullet;
        object->GetTransform()->SetPosition(at);
        engine::GameObject* aim = nullptr;
        // The bullet aims at the hero's hit box when there is one and at the hero object
        // otherwise; without a hero it starts with a null aim.
        if (hero) aim = hero->m_HitBox ? hero->m_HitBox->GetGameObject() : hero->GetGameObject();
        bullet->StartMove(aim, hero);
    } else if (object) {
        engine::ObjectPool::Instance().Return(object);
    }
    // The shot is counted even when the pool gave no usable bullet. Otherwise the loop would wait
    // for a number it might not reach.
    ++countChasingBullet;
    Invoke("OnSpawnChasingBulletEnd", 0.5f);
}

void BossGremlin::OnSpawnChasingBulletEnd() {
    // Each shot books this check half a second later. With three bullets to fire, a check that
    // finds a count of 1 or 2 does nothing, and one that finds 3 plays the end clip.
    if (IsDie() || m_CurSkill != Skill::ChasingBullet || countChasingBullet < numberChasingBullet) return;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_chasing_bullet_end", false);
    // This one-second timer is the second road to the end, for when the end clip's completion does
    // not arrive.
    Invoke("OnSkillChasingBulletEnd", 1);
}

void BossGremlin::OnSkillChasingBulletEnd() {
    CancelInvoke("OnSkillChasingBulletEnd");
    // The end comes by two roads (the end animation and a timer); only the first ends the skill, so a late
    // one never starts a second chain of skills.
    if (IsDie() || m_CurSkill != Skill::ChasingBullet) return;
    // The skill is cleared before the next draw is booked, which is what makes the guard above
    // turn away the later road.
    m_CurSkill = Skill::None;
    Invoke("NextSkill", 0.1f);
}

// --- thrown gifts -----------------------------------------------------------------------------------------

void BossGremlin::DoSkill_ThrowGift() {
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::ThrowGift;
    // This method runs once per throw, so the start is logged just for the first pass.
    if (countThrowGift == 0) BossKit::LogSkillStart(*this, "ThrowGift");
    CAN_MOVE = false;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_throw_gift", false);
}

engine::Vec3 BossGremlin::GiftLanding(engine::Vec3 aim) {
    // The ray starts two units above the aim so that ground level with it, or slightly higher, is
    // still met from above. If no ground lies within reach, the aim itself is used.
    const engine::Vec2 from = aim.xy() + engine::Vec2{0, 2};
    const auto hit = engine::Physics2D::Raycast(from, {0, -1}, kGroundRay, engine::LayerMask::GetMask({GameTag::GROUND}));
    if (!hit) return aim;
    return {hit.point.x, hit.point.y, aim.z};
}

void BossGremlin::SpawnThrowGift() {
    if (IsDie() || m_CurSkill != Skill::ThrowGift) return;
    HeroController* hero = Hero();
    const engine::Vec3 from = PointOf(m_ThrowPoint, GetTransform()->GetPosition());
    // Without a hero the gifts go to a point six units left of and five below the throwing hand,
    // so the skill still plays out.
    const engine::Vec3 heroAt = hero ? hero->GetTransform()->GetPosition() : from - engine::Vec3{6, 5, 0};
    const engine::Vec3 direct = heroAt.x < from.x ? engine::Vec3{-1, 2, 0} : engine::Vec3{1, 2, 0};
    // Three gifts go out per throw: one at the hero and one kGiftSpread to each side. Each finds
    // its own ground height, so they land properly on uneven floor.
    for (int i = -1; i <= 1; ++i) {
        Z_ThrowerBullet* gift =
            TakeGift(m_PrefabThrowGift, from, m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, m_DamThrowGift);
        if (!gift) continue;
        const engine::Vec3 landing = GiftLanding(heroAt + engine::Vec3{kGiftSpread * static_cast<float>(i), 0, 0});
        gift->ThrowToPos(landing, direct);
        // The warning uses the same landing point as the throw, so the mark and the impact agree.
        InGameManager::ShowWarning(landing.x, landing.y, 0.2f, 1.3f);
    }
}

void BossGremlin::OnSkillThrowGiftEnd() {
    if (IsDie() || m_CurSkill != Skill::ThrowGift) return;
    CAN_MOVE = true;
    OnAttackFinish();
    ++countThrowGift;
    // With numberThrowGift at 2, the first end books another throw and the second closes the
    // skill. m_CurSkill stays ThrowGift in between, which the next pass's events rely on.
    if (countThrowGift < numberThrowGift) {
        Invoke("DoSkill_ThrowGift", 0.5f);
        return;
    }
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    Invoke("NextSkill", 0.1f);
}

// --- dropped gifts ----------------------------------------------------------------------------------------

void BossGremlin::DoSkill_DropGift() {
    // This cancels any other call waiting under the same name, so one pass cannot start twice.
    CancelInvoke("DoSkill_DropGift");
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::DropGift;
    if (countDropGift == 0) BossKit::LogSkillStart(*this, "DropGift");
    // The target is looked up again for each pass, so every drop heads for where the target stands
    // at that moment.
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) {
        // Without a target the drop cannot aim: the boss stands down and draws another skill a moment later,
        // instead of hovering idle for the rest of the fight.
        m_CurSkill = Skill::None;
        Invoke("NextSkill", kRetryWithoutTarget);
        return;
    }
    const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
    // When the target is nearly below there is no flight to make, and the drop begins at once.
    if (std::fabs(dx) < kDropAtOnce) {
        DoDropGift();
        return;
    }
    if (m_ZombieData) m_ZombieData->m_RunSpeed = kDropFlySpeed;
    // Time is distance over speed, so a flight twice as long takes twice the time.
    const float d = std::fabs(dx) / kDropFlySpeed;
    const bool right = dx > 0;
    m_CurrentDirect = right ? MoveDirect::Right : MoveDirect::Left;
    const std::string side = right ? "fly_R_" : "fly_L_";
    m_Anim.Play(kTrackSkill, side + "start", false);
    m_Anim.Queue(kTrackSkill, side + "loop", true, 0);
    // The tweens hold a handle, since the boss may be gone by the time their callbacks run.
    engine::Handle<BossGremlin> self(this);
    auto flight = engine::Sequence::Create();
    // The destination is read once, at take-off; a target that moves during the flight is not
    // followed.
    auto move = engine::DOMoveX(*GetTransform(), target->GetTransform()->GetPosition().x, d);
    move->SetEase(engine::Ease::InOutQuad);
    flight->Append(move).AppendCallback([self] {
        if (auto* boss = self.Get(); boss && !boss->IsDie()) boss->DoDropGift();
    });
    // Both sequences carry the boss's id, so they can be stopped together by that id.
    flight->SetId(GetInstanceID());
    auto landing = engine::Sequence::Create();
    // The braking clip starts at 60 percent of the flight, so it is under way on arrival: in a
    // flight of 2 seconds it begins at 1.2.
    landing->AppendInterval(0.6f * d).AppendCallback([self, side] {
        auto* boss = self.Get();
        if (!boss || boss->IsDie()) return;
        boss->m_Anim.Play(kTrackSkill, side + "end", false);
        boss->m_Anim.Queue(kTrackSkill, "idle", true, 0);
    });
    landing->SetId(GetInstanceID());
}

void BossGremlin::DoDropGift() {
    if (IsDie()) return;
    m_CurSkill = Skill::DropGift;
    CAN_MOVE = false;
    // Playing this clip replaces the flying ones on the same track. Its boom event then calls
    // SpawnDropGift.
    m_Anim.Play(kTrackSkill, "skill_drop_gift", false);
    m_Anim.Queue(kTrackSkill, "idle", false, 0);
}

void BossGremlin::SpawnDropGift() {
    if (IsDie() || m_CurSkill != Skill::DropGift) return;
    const engine::Vec3 here = GetTransform()->GetPosition();
    for (size_t i = 0; i < 2; ++i) {
        // Two gifts fall per pass. If fewer than two drop points are listed, the boss's own
        // position stands in for the rest.
        const engine::Vec3 at = i < m_ListDropPoint.size() ? PointOf(m_ListDropPoint[i], here) : here;
        Z_ThrowerBullet* gift =
            TakeGift(m_PrefabDropGift, at, m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, m_DamDropGift);
        if (gift) gift->Drop();
    }
    Invoke("OnSkillDropGiftEnd", 0.1f);
}

void BossGremlin::OnSkillDropGiftEnd() {
    CancelInvoke("OnSkillDropGiftEnd");
    // Like the homing bullets' end, this comes by two roads; a pass is counted once.
    if (IsDie() || m_CurSkill != Skill::DropGift) return;
    ++countDropGift;
    if (countDropGift < numberDropGift) {
        // Between passes m_CurSkill is still DropGift, so the guard alone would let the drop
        // clip's completion count this pass again. Clearing the track removes the clip before it
        // can complete.
        m_Anim.ClearTrack(kTrackSkill);
        Invoke("DoSkill_DropGift", 0.1f);
        return;
    }
    m_CurSkill = Skill::None;
    CAN_MOVE = false;
    Invoke("NextSkill", 0.1f);
}

// --- death ------------------------------------------------------------------------------------------------

void BossGremlin::SpawnBoomDie(int i) {
    // The index comes from an animation event, and a shorter list simply means that explosion is
    // not shown.
    if (i < 0 || i >= static_cast<int>(m_ListBoomDie.size())) return;
    auto* boom = m_ListBoomDie[static_cast<size_t>(i)].Get();
    auto* state = boom ? boom->GetAnimationState() : nullptr;
    if (!state) return;
    boom->GetGameObject()->SetActive(true);
    const std::string name = boom->InitialAnimation();
    // Clearing the tracks makes the explosion play from its beginning, whatever was left on them.
    state->ClearTracks();
    if (boom->HasAnimation(name))
        if (auto entry = state->SetAnimation(0, name, false)) entry->SetMixDuration(0);
}

void BossGremlin::DoDie(float dam, DamType damType, bool animDie) {
    // Routines are stopped before the base death runs, so no skill step is left to act on a dying
    // boss.
    BossKit::StopBossRoutines(*this);
    Z_Flyer::DoDie(dam, damType, animDie);
    // Gravity and simulation are switched off after the base call, so its changes cannot undo
    // this. The flyer then dies where it hangs instead of dropping.
    m_GravityScale = 0;
    SetBodyGravityScale(0);
    SetSimulated(false);
    InGameManager::ShakeCam(0.35f, 8, 9);
}

void BossGremlin::OnDisable() {
    Z_Flyer::OnDisable();
    // Being switched off without dying, as when returned to a pool, also has to end its routines,
    // or they could carry over into the next fight.
    BossKit::StopBossRoutines(*this);
}
