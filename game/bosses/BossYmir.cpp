// Ymir: earthquakes, snow bombs, missiles and ice shards over a floor of movable ground pieces.
#include "bosses/BossYmir.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossController.h"
#include "bosses/BossEvilMech.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/BombKinds.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies/Z_Gunner.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "level/Platforms.h"
#include "run/InGameManager.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/LineController.h"

namespace {
// The skills share one track, apart from the body track that idle uses, so starting a skill
// animation replaces the one before it and leaves idle running.
constexpr int kTrackSkill = ZombieController::kTrackAttack;
constexpr const char* kEventRespawn = "OnHeroRespawn";

}  // namespace

// --- set-up ------------------------------------------------------------------------------------------------

void BossYmir::OnCreate() {
    m_TimeAutoDie = kAutoDieTime;
    // Set before the base creation runs, so that whatever it reads from the record already names
    // Ymir.
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::Ymir;
    Z_Flyer::OnCreate();
    m_LayerGround = engine::LayerMask::GetMask({"Ground"});
    SetPhase(1);
    InitBones();
    FaceTheArena();
    if (LineController* line = m_AimingLine.Get()) line->HideLine();
    // The aiming line and the muzzle fire stay hidden until the ChasingBullet skill shows them.
    if (auto* fire = m_AnimFire.Get()) fire->GetGameObject()->SetActive(false);
}

// The aim bone is kept for UpdateAiming, which moves it onto the target. Without a skeleton both
// pointers are left as they were.
void BossYmir::InitBones() {
    auto* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    m_BoneFirePoint = skeleton->FindBone("fire_point");
    m_BoneAim = skeleton->FindBone("Aim_target");
    // Without them the snow bombs leave from the feet and fly nowhere: say so once, at creation.
    if (!m_BoneFirePoint) engine::LogWarning("Ymir: skeleton lacks the bone fire_point");
    if (!m_BoneAim) engine::LogWarning("Ymir: skeleton lacks the bone Aim_target");
}

void BossYmir::UpdateRenderOrder() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kSortingBody);
    if (auto* blast = m_AnimBoomDie.Get()) blast->SetSortingOrder(kSortingBody);
    for (auto& boom : m_ListBoomDie)
        if (auto* anim = boom.Get()) anim->SetSortingOrder(kSortingBoomDie);
}

void BossYmir::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    // Holds a reference to the member pointer, not a copy, so a Pool must not outlive the boss.
    // Here it lives for the loop only.
    struct Pool {
        const std::shared_ptr<engine::ObjectTemplate>& prefab;
        const char* what;
    };
    // A missing template does not stop the boss. The throwing methods test their template again,
    // and the skill's animation still leads on to the next skill.
    for (const Pool& pool : {Pool{m_PrefabGroundingMissile, "missile"}, Pool{m_PrefabIceShard, "ice shard"},
                             Pool{m_PrefabYmirBullet, "homing bullet"}, Pool{m_PrefabSnowBomb, "snow bomb"}}) {
        if (pool.prefab)
            GamePrefabManager::CreateRecyleBin(pool.prefab, kPoolSize);
        else
            engine::LogError("Ymir: its template names no {} template; that skill throws nothing", pool.what);
    }
}

void BossYmir::OnStart() {
    Z_Flyer::OnStart();
    m_Anim.Bind(*this);
    // The callbacks hold a handle instead of `this`, so one that fires after the boss is gone
    // finds the handle empty and does nothing.
    engine::Handle<BossYmir> self(this);
    // The events do the throwing and the completions further down end the skills. The names must
    // match those in the skeleton, or a skill loses its effect or its way on to NextSkill.
    m_Anim.OnEvent("Earthquake", [self] {
        if (self) self->Invoke("DoEarthquakeFX", 0);
    });
    m_Anim.OnEvent("ChasingBullet", [self] {
        if (self) self->SpawnChasingBullet();
    });
    m_Anim.OnEvent("GroundingMissile", [self] {
        if (self) self->SpawnGroundingMissile();
    });
    m_Anim.OnEvent("IceShard", [self] {
        if (self) self->StartSpawnIceShard();
    });
    m_Anim.OnComplete("skill_ChasingBullet_end", [self] {
        // One of two ways to the end of the skill. The other is the timer set in
        // OnSpawnChasingBulletEnd, and whichever runs first cancels a call still waiting.
        if (self) self->Invoke("OnSkillChasingBulletEnd", kSkillGap);
    });
    m_Anim.OnComplete("skill_GroundingMissile", [self] {
        // Called directly, as this completion may start another round of the same skill instead of
        // ending it.
        if (self) self->OnSkillGroundingMissileEnd();
    });
    m_Anim.OnComplete("skill_Earthquake", [self] {
        if (self) self->Invoke("OnSkillEarthquakeFinish", 0);
    });
    m_Anim.OnComplete("skill_IceShard", [self] {
        if (self) self->Invoke("OnSkillIceShardEnd", 0);
    });
}

void BossYmir::LoadConfig() {
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::Ymir;
    // The reload runs inside a helper that keeps the boss class. The range and the damages below
    // are set after it, since a reload would write over them.
    ReloadKeepingClass(*this, [this] { ZombieController::LoadConfig(); });
    // Without a record the three skill damages keep their previous values.
    if (!m_ZombieData) return;
    m_ZombieData->m_RangeDetect = kDetectRange;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_RangeDetect = kDetectRange;
    BossKit::LoadSkillDamages(*this, {{"GroundingMissile", &m_DamGroundingMissile},
                                      {"IceShard", &m_DamIceShard},
                                      {"ChasingBullet", &m_DamChasingBullet}});
}

void BossYmir::ResetData() {
    ZombieController::ResetData();
    // The spawn methods compare m_CurSkill with their own skill, so clearing it makes a late
    // animation event throw nothing.
    m_CurSkill = Skill::None;
}

void BossYmir::FaceTheArena() {
    // It never turns (its facing step is empty): its body looks left, across the arena it stands behind.
    if (engine::GameObject* holder = m_SpineHolder.Get()) {
        engine::Transform* body = holder->GetTransform();
        const engine::Vec3 scale = body->GetLocalScale();
        // Taking the absolute value first makes repeated calls harmless: a scale of 1.2 or of -1.2
        // ends as -1.2. A plain sign flip would turn the body right on the second call, and both
        // OnCreate and Appear come here.
        body->SetLocalScale({-std::fabs(scale.x), scale.y, scale.z});
    }
    m_TowardDirect = MoveDirect::Left;
}

void BossYmir::Appear() {
    ZombieController::Appear();
    // Repeated after the base step, so the body looks left whatever facing that step leaves
    // behind.
    FaceTheArena();
    StartCoroutine(BossKit::ShakeCamRoutine(0, 0.25f, 10, false));
    StartCoroutine(BossKit::ShakeCamRoutine(5, 0.25f, 3, true));
}

void BossYmir::OnAppearFinish() {
    // A second pass would queue a second earthquake and so start a second chain of skills beside
    // the first. The test has to come before the base call that finishes the appearance.
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Flyer::OnAppearFinish();
    if (auto* camera = engine::FindObjectOfType<GameCameraController>()) camera->ShowWall(true);
    // The first earthquake picks its pieces from this list, so it is filled before that skill is
    // queued.
    UpdateListMovableGround();
    // The opening skill is fixed. It also becomes m_OldSkill, so the first random draw in
    // NextSkill gives one of the other three.
    Invoke("DoSkill_Earthquake", kSkillGap);
    ObserveRespawn(true);
}

void BossYmir::ObserveRespawn(bool observe) {
    // The flag lets death, disabling and destruction all ask for removal, while the observer is
    // removed once.
    if (observe == m_ObservingRespawn) return;
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    // Leaves the flag untouched, so a later call can try again once there is a center.
    if (!center) return;
    if (observe)
        center->AddObserver(this, kEventRespawn);
    else
        center->RemoveObserver(this, kEventRespawn);
    m_ObservingRespawn = observe;
}

void BossYmir::OnDestroyed() {
    ZombieController::OnDestroyed();
    ObserveRespawn(false);
}

void BossYmir::OnDisable() {
    Z_Flyer::OnDisable();
    BossKit::StopBossRoutines(*this);
    ObserveRespawn(false);
}

void BossYmir::SetPhase(int phase) {
    // DoHitted asks for phase 2 on each accepted hit at or below half health. Without this return
    // the shard count would be drawn anew every time.
    if (phase == m_CurPhase) return;
    m_CurPhase = phase;
    if (phase == 1) {
        // The upper bound is left out of the draw: 6 or 7 shards here, 8 to 11 in the second
        // phase.
        numberIceShard = BossKit::RandomRange(6, 8);
        numberGroundingMissile = numberChasingBullet = 2;
    } else {
        numberIceShard = BossKit::RandomRange(8, 12);
        // A skill already running compares its counter with these values, so a phase change in the
        // middle of one makes it go on to three throws or rounds instead of two.
        numberGroundingMissile = numberChasingBullet = 3;
    }
}

bool BossYmir::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (IsDie()) return false;
    // A hit the base refuses does not touch the phase.
    if (!Z_Flyer::DoHitted(damModel, collidePoint, correctCollidePoint)) return false;
    if (BossKit::AtOrBelowHalfHealth(*this)) SetPhase(2);
    return true;
}

void BossYmir::DoDie(float dam, DamType damType, bool animDie) {
    // Aiming ends before the base handles the death, so UpdateAiming no longer moves the bone or
    // the line's end points.
    CAN_AIM = false;
    if (LineController* line = m_AimingLine.Get()) line->HideLine();
    if (auto* fire = m_AnimFire.Get()) fire->GetGameObject()->SetActive(false);
    Z_Flyer::DoDie(dam, damType, animDie);
    SetBodyGravityScale(0);
    // With no gravity and no simulation the dead body stays where it died instead of falling.
    SetSimulated(false);
    InGameManager::ShakeCam(0.35f, 8, 9);
    BossKit::StopBossRoutines(*this);
    ObserveRespawn(false);
}

void BossYmir::DoIdle(bool) {
    if (auto* state = GetAnimState())
        if (auto entry = state->SetAnimation(kTrackBody, "idle", true)) entry->SetMixDuration(0);
}

std::string BossYmir::GetAnimMove() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // A target at exactly the same x counts as right, and having no target counts as left.
    const bool right = target && target->GetTransform()->GetPosition().x >= GetTransform()->GetPosition().x;
    return right ? "fly_R_loop" : "fly_L_loop";
}

void BossYmir::UpdateMove(MoveDirect moveDirect) {
    if (IsDie() || !CAN_MOVE || !IS_DETECT_ENEMY || !m_ZombieData) return;
    // The speed is set on every call that passes the checks, while the animation below starts only
    // when the boss was not already moving. Restarting it each time would hold it on its first
    // frame.
    SetVelocity({m_ZombieData->m_RunSpeed * static_cast<float>(DirectSign(moveDirect)), 0});
    if (IS_MOVING) return;
    m_CurrentState = ZombieState::Run;
    if (auto* state = GetAnimState()) state->ClearTrack(1);
    DoAnimMove();
    IS_MOVING = true;
}

// --- ground pieces -----------------------------------------------------------------------------------------

void BossYmir::UpdateListMovableGround() {
    m_ListMovableGround.clear();
    for (MovableGround* piece : engine::FindObjectsOfType<MovableGround>()) {
        // This list keeps sunk pieces as well, so that a later earthquake can raise them. The
        // `_Active` list is for pieces the hero can stand on, and respawns, missiles and shards
        // choose from it.
        m_ListMovableGround.emplace_back(piece);
        m_ListMovableGround_Active.emplace_back(piece);
    }
    if (m_ListMovableGround.empty()) engine::LogWarning("Ymir: its arena has no movable ground piece");
}

// Has to run before an entry is used, because callers dereference the piece without a null check.
// It can shorten the list, so sizes and indices are taken afterwards.
void BossYmir::PruneStanding() {
    std::erase_if(m_ListMovableGround_Active, [](const engine::Handle<MovableGround>& piece) { return !piece; });
}

// Mixes the list in place by swaps. Missiles and shards then walk it in order, which spreads
// consecutive shots over different pieces without having to remember which were hit.
void BossYmir::RandomGroundActive() {
    PruneStanding();
    const int count = static_cast<int>(m_ListMovableGround_Active.size());
    for (int i = 0; i < count; ++i) {
        const int j = BossKit::RandomRange(0, count - 1);
        std::swap(m_ListMovableGround_Active[static_cast<size_t>(i)], m_ListMovableGround_Active[static_cast<size_t>(j)]);
    }
}

// Tries a random standing piece first, then the hero's present respawn point, and the boss's own
// position when there is no hero either.
engine::Vec3 BossYmir::GetRandomGroundPos() {
    PruneStanding();
    const int count = static_cast<int>(m_ListMovableGround_Active.size());
    if (count > 0) {
        const int index = BossKit::RandomRange(0, count - 1);
        return Piece(m_ListMovableGround_Active[static_cast<size_t>(index)])->GetTransform()->GetPosition();
    }
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = m_Hero ? m_Hero.Get() : (manager ? manager->m_Hero.Get() : nullptr);
    return hero ? hero->m_RespawnPos : GetTransform()->GetPosition();
}

void BossYmir::OnHeroRespawnEvent(NotificationCenter::Notification& notification) {
    // A sender that is not a hero leaves m_Hero as it is, and OnHeroRespawn then works with the
    // hero already known or the manager's.
    if (auto* hero = dynamic_cast<HeroController*>(notification.sender.Get())) m_Hero = hero;
    OnHeroRespawn();
}

void BossYmir::OnHeroRespawn() {
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = m_Hero ? m_Hero.Get() : (manager ? manager->m_Hero.Get() : nullptr);
    if (!hero) return;
    const engine::Vec3 at = GetRandomGroundPos() + engine::Vec3(0, kRespawnRaise, 0);
    hero->SetRespawnPos(at.x, at.y, at.z, true);
    // The hero is moved as well as given a new respawn point, because the stored point alone would
    // count only for the next respawn.
    hero->GetTransform()->SetPosition(at);
    if (engine::Rigidbody2D* body = hero->m_RigidBody.Get()) {
        // The physics body is moved along with the transform, and its speed is cleared so that the
        // fall that killed the hero does not carry on above the new piece.
        body->SetPosition(at.xy());
        body->SetVelocity({0, 0});
    }
}

// Returns indices into the list of pieces: none for an empty list, one in the first phase and up
// to two in the second.
std::vector<int> BossYmir::PickSunkPieces(int count, int phase) {
    if (count <= 0) return {};
    // Random.Range(0, count - 1): the last piece of the list is never picked, except that a lone piece is.
    const int range = std::max(1, count - 1);
    const int first = BossKit::RandomRange(0, range);
    if (phase != 2) return {first};
    std::vector<int> far;
    // Collects the places far enough from the first. With six pieces the range is 5, so a first
    // pick of 1 leaves 3 and 4 to choose from. With four pieces the range is 3, and a first pick
    // of 1 leaves nothing.
    for (int b = 0; b < range; ++b)
        if (std::abs(b - first) >= kSecondPieceGap) far.push_back(b);
    // Fewer than five pieces can leave no piece two places away: then only the first one sinks, where a
    // redraw until one turns up would never end.
    if (far.empty()) return {first};
    return {first, far[static_cast<size_t>(BossKit::RandomRange(0, static_cast<int>(far.size())))]};
}

// --- skill choice ------------------------------------------------------------------------------------------

void BossYmir::NextSkill() {
    if (IsDie()) return;
    std::erase_if(m_ListMovableGround, [](const engine::Handle<MovableGround>& piece) { return !piece; });
    // Searches the scene again when all known pieces are gone.
    if (m_ListMovableGround.empty()) UpdateListMovableGround();
    // The counters are reset here and not in DoSkill_GroundingMissile, which runs once per round
    // and would otherwise never reach its last one.
    countIceShard = countGroundingMissile = countChasingBullet = 0;
    CAN_MOVE = false;
    static constexpr Skill kByDraw[] = {Skill::ChasingBullet, Skill::IceShard, Skill::GroundingMissile, Skill::Earthquake};
    Skill skill = Skill::None;
    do {
        // Draws 1 to 99 and takes the remainder by four: 8 gives ChasingBullet, 9 IceShard, 10
        // GroundingMissile and 11 Earthquake. The loop ends because three of the four always
        // differ from the previous skill.
        skill = kByDraw[BossKit::RandomRange(1, 100) % 4];
    } while (skill == m_OldSkill);
    switch (skill) {
        case Skill::ChasingBullet: DoSkill_ChasingBullet(); break;
        case Skill::IceShard: DoSkill_IceShard(); break;
        case Skill::GroundingMissile: DoSkill_GroundingMissile(); break;
        default: DoSkill_Earthquake(); break;
    }
}

// --- Earthquake --------------------------------------------------------------------------------------------

void BossYmir::DoSkill_Earthquake() {
    if (IsDie()) return;
    // m_CurSkill tells which skill is running and is cleared at its end. m_OldSkill stays, so that
    // NextSkill can rule out a repeat.
    m_CurSkill = m_OldSkill = Skill::Earthquake;
    CAN_MOVE = false;
    BossKit::LogSkillStart(*this, "Earthquake");
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_Earthquake", false);
}

void BossYmir::DoEarthquakeFX() {
    // The event reaches this method through Invoke, so several events waiting at once are reduced
    // to a single quake.
    CancelInvoke("DoEarthquakeFX");
    if (IsDie()) return;
    InGameManager::ShakeCam(0.35f, 8, 9);
    // Rebuilt from nothing below, so that a piece sunk by this quake is no longer a target or a
    // respawn place.
    m_ListMovableGround_Active.clear();
    // Must come before the pick, since the picked numbers are positions in the pruned list.
    std::erase_if(m_ListMovableGround, [](const engine::Handle<MovableGround>& piece) { return !piece; });
    const std::vector<int> sunk = PickSunkPieces(static_cast<int>(m_ListMovableGround.size()), m_CurPhase);
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = m_Hero ? m_Hero.Get() : (manager ? manager->m_Hero.Get() : nullptr);
    for (size_t i = 0; i < m_ListMovableGround.size(); ++i) {
        MovableGround* piece = Piece(m_ListMovableGround[i]);
        const float x = piece->GetTransform()->GetPosition().x, home = piece->m_OriginPosY;
        if (std::find(sunk.begin(), sunk.end(), static_cast<int>(i)) != sunk.end()) {
            // Heights are measured from the piece's original height, not its present one, so
            // repeated quakes do not add up and a sunk piece returns when it is not picked next
            // time.
            piece->StartMove({x, home - kSinkDepth}, kSinkSpeed);
            continue;
        }
        // The shift is -1, 0, 1 or 2: a piece whose home is at 3 ends at 2, 3, 4 or 5.
        const int shift = BossKit::RandomRange(-1, 3);
        piece->StartMove({x, home + static_cast<float>(shift)}, kShiftSpeed);
        m_ListMovableGround_Active.push_back(m_ListMovableGround[i]);
        // Each standing piece overwrites the point set by the one before, so the last in the list
        // remains.
        if (hero) hero->SetRespawnPos(x, kRespawnRaise, 0, true);
    }
    RandomGroundActive();
}

void BossYmir::OnSkillEarthquakeFinish() {
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    // The gap leaves a pause between two skills. The other skills close in the same way, through
    // NextSkill.
    Invoke("NextSkill", kSkillGap);
}

// --- ChasingBullet (snow bombs) ----------------------------------------------------------------------------

void BossYmir::DoSkill_ChasingBullet() {
    if (IsDie()) return;
    CAN_AIM = true;
    if (LineController* line = m_AimingLine.Get()) line->ShowLine();
    // Aims at once, so the line does not first show at its old place. CAN_AIM must already be set,
    // or the call returns without doing anything.
    UpdateAiming();
    m_CurSkill = m_OldSkill = Skill::ChasingBullet;
    BossKit::LogSkillStart(*this, "ChasingBullet");
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_ChasingBullet_start", false);
    // The first loop follows the start animation directly and later ones come after kLoopSpacing.
    // The number of bombs is decided by the event count, not by these entries, and the last one
    // keeps looping until the track is cleared.
    for (int i = 0; i < numberChasingBullet; ++i)
        m_Anim.Queue(kTrackSkill, "skill_ChasingBullet_loop", true, i == 0 ? 0 : kLoopSpacing);
}

void BossYmir::SpawnChasingBullet() {
    // An event that arrives after the skill has ended throws nothing.
    if (IsDie() || m_CurSkill != Skill::ChasingBullet || !m_SkeletonAnim) return;
    const engine::Vec2 from = m_SkeletonAnim->BoneWorldPosition("fire_point");
    if (engine::GameObject* point = m_ChasingBulletPoint.Get()) point->GetTransform()->SetPosition(engine::Vec3(from));
    if (m_PrefabSnowBomb) {
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_PrefabSnowBomb, engine::Vec3(from), InGameManager::GetEnemyBulletParent());
        ZombieBomb* bomb = object ? object->GetComponent<ZombieBomb>() : nullptr;
        if (bomb) {
            bomb->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData);
            // Written after SetData, which hands over the record with the ordinary shot damage.
            if (bomb->m_ZombieData) bomb->m_ZombieData->m_DamShot = m_DamChasingBullet;
            bomb->DoDrop(from);
            const engine::Vec2 aim = m_SkeletonAnim->BoneWorldPosition("Aim_target");
            // Normalizing makes the speed independent of the distance: an aim point 3 left and 4
            // below gives the direction (-0.6, -0.8). It is set after DoDrop, so this velocity is
            // the one that stands.
            if (engine::Rigidbody2D* body = bomb->m_RigidBody2D.Get()) body->SetVelocity((aim - from).Normalized() * kSnowBombSpeed);
        } else if (object) {
            // An object without the expected component goes back to the pool, so it is not left
            // lying in the scene.
            engine::ObjectPool::Instance().Return(object);
        }
    }
    // Counted even when no bomb could be made, otherwise a missing template would keep the skill
    // looping for good.
    ++countChasingBullet;
    Invoke("OnSpawnChasingBulletEnd", 0.5f);
    if (auto* fire = m_AnimFire.Get()) {
        fire->GetGameObject()->GetTransform()->SetPosition(engine::Vec3(from));
        fire->GetGameObject()->SetActive(true);
        if (auto* state = fire->GetAnimationState()) {
            // Clearing the tracks restarts the muzzle fire from its beginning for each throw.
            state->ClearTracks();
            if (auto entry = state->SetAnimation(0, "idle", false)) entry->SetMixDuration(0);
        }
    }
}

void BossYmir::OnSpawnChasingBulletEnd() {
    // Called after each throw, but goes on only once enough throws are counted. Until then the
    // loop animation keeps running and fires further events.
    if (IsDie() || countChasingBullet < numberChasingBullet) return;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_ChasingBullet_end", false);
    if (LineController* line = m_AimingLine.Get()) line->HideLine();
    if (auto* fire = m_AnimFire.Get()) fire->GetGameObject()->SetActive(false);
    // Ends the skill by time in case the end animation does not report its completion.
    Invoke("OnSkillChasingBulletEnd", 1);
}

void BossYmir::OnSkillChasingBulletEnd() {
    // Drops the call left over from the other way here, which would otherwise queue a second
    // NextSkill.
    CancelInvoke("OnSkillChasingBulletEnd");
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    CAN_AIM = false;
    if (LineController* line = m_AimingLine.Get()) line->HideLine();
    Invoke("NextSkill", kSkillGap);
}

void BossYmir::UpdateAiming() {
    if (!CAN_AIM || IS_SLEEPING || IsDie() || !m_SkeletonAnim) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return;
    // Moves the bone that SpawnChasingBullet reads as its aim, so the bombs fly towards the place
    // where the line ends. With no target the bone keeps its last place.
    EnemyAim::PlaceAimBone(m_SkeletonAnim.Get(), m_BoneAim, target->GetGameObject());
    if (engine::GameObject* end = m_AimPoint.Get())
        end->GetTransform()->SetPosition(target->GetTransform()->GetPosition());
    if (engine::GameObject* start = m_ChasingBulletPoint.Get())
        start->GetTransform()->SetPosition(engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point")));
}

// --- GroundingMissile --------------------------------------------------------------------------------------

void BossYmir::DoSkill_GroundingMissile() {
    if (IsDie()) return;
    CAN_MOVE = false;
    m_CurSkill = m_OldSkill = Skill::GroundingMissile;
    // This method runs once per round, so the skill is logged on the first round only.
    if (countGroundingMissile == 0) BossKit::LogSkillStart(*this, "GroundingMissile");
    rocketIndex = 0;
    // A new order for each round, read from the front again because rocketIndex is back at 0.
    RandomGroundActive();
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_GroundingMissile", false);
}

void BossYmir::SpawnGroundingMissile() {
    if (IsDie() || m_CurSkill != Skill::GroundingMissile) return;
    PruneStanding();
    engine::Vec3 target;
    if (m_ListMovableGround_Active.empty()) {
        // Every piece sunk (or none in the arena): the missile goes where the hero stands.
        ZombieTargetAttack* hero = m_TargetAttack.Get();
        target = hero ? hero->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    } else {
        // Starts over after the last piece, so with three pieces the fourth missile goes to the
        // first again. It also catches an index left too high when pieces have vanished since the
        // last missile.
        if (rocketIndex >= static_cast<int>(m_ListMovableGround_Active.size())) rocketIndex = 0;
        target = Piece(m_ListMovableGround_Active[static_cast<size_t>(rocketIndex)])->GetTransform()->GetPosition();
        ++rocketIndex;
    }
    if (!m_PrefabGroundingMissile) return;
    engine::GameObject* from = m_ThrowPoint.Get();
    const engine::Vec3 start = from ? from->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefabGroundingMissile, start, InGameManager::GetEnemyBulletParent());
    EvilMechRocket* missile = object ? object->GetComponent<EvilMechRocket>() : nullptr;
    if (!missile) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    missile->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, missile->m_BulletData);
    if (missile->m_ZombieData) missile->m_ZombieData->m_DamShot = m_DamGroundingMissile;
    object->GetTransform()->SetPosition(start);
    missile->ThrowToPos(target);
    // Marks the spot the missile was sent to, so the player sees where it will come down.
    InGameManager::ShowWarning(target.x, target.y, 0.5f, 1.3f);
}

void BossYmir::OnSkillGroundingMissileEnd() {
    if (IsDie()) return;
    CAN_MOVE = false;
    OnAttackFinish();
    ++countGroundingMissile;
    if (countGroundingMissile >= numberGroundingMissile) {
        m_CurSkill = Skill::None;
        m_CurrentState = ZombieState::None;
        Invoke("NextSkill", kSkillGap);
    } else {
        // m_CurSkill is kept between rounds and the counter is not reset, so in the first phase
        // the skill plays twice before NextSkill takes over.
        Invoke("DoSkill_GroundingMissile", kSkillGap);
    }
}

// --- IceShard ----------------------------------------------------------------------------------------------

void BossYmir::DoSkill_IceShard() {
    CancelInvoke("DoSkill_IceShard");
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::IceShard;
    BossKit::LogSkillStart(*this, "IceShard");
    DoIceShard();
}

void BossYmir::DoIceShard() {
    CAN_MOVE = false;
    m_Anim.Play(kTrackSkill, "skill_IceShard", false);
}

void BossYmir::StartSpawnIceShard() { StartCoroutine(ISpawnIceShard()); }

engine::Routine BossYmir::ISpawnIceShard() {
    countIceShard = 0;
    while (countIceShard < numberIceShard) {
        SpawnIceShard();
        ++countIceShard;
        // Six shards take 3 to 4.2 seconds with these waits. If the animation completes earlier,
        // m_CurSkill is cleared and the remaining calls drop nothing.
        co_await engine::WaitForSeconds(BossKit::RandomRange(0.5f, 0.7f));
    }
}

void BossYmir::SpawnIceShard() {
    if (IsDie() || m_CurSkill != Skill::IceShard) return;
    PruneStanding();
    float x = GetTransform()->GetPosition().x;
    const int count = static_cast<int>(m_ListMovableGround_Active.size());
    if (count > 0) {
        // The first pass gives each standing piece one shard. With four pieces, shards 0 to 3 use
        // up the list, and from shard 4 on it is mixed again before each pick, which starts at 4 %
        // 4 = 0.
        if (countIceShard >= count) RandomGroundActive();
        x = Piece(m_ListMovableGround_Active[static_cast<size_t>(countIceShard % count)])->GetTransform()->GetPosition().x;
    }
    if (!m_PrefabIceShard) return;
    // The shard starts at a fixed height, with a random offset to either side of the piece. With
    // no piece standing it falls around the boss's own x.
    const engine::Vec2 at{x + BossKit::RandomRange(-kShardSpread, kShardSpread), kShardHeight};
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefabIceShard, engine::Vec3(at), InGameManager::GetEnemyBulletParent());
    ZombieBomb* shard = object ? object->GetComponent<ZombieBomb>() : nullptr;
    if (!shard) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    shard->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData);
    if (shard->m_ZombieData) shard->m_ZombieData->m_DamShot = m_DamIceShard;
    shard->DoDrop(at);
}

void BossYmir::OnSkillIceShardEnd() {
    CancelInvoke("OnSkillIceShardEnd");
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    CAN_MOVE = false;
    // The wait lets the last shards fall before the next skill begins.
    Invoke("NextSkill", kSkillGap);
}

void BossYmir::SpawnBoomDie(int i) {
    // An index outside the list is ignored, so a caller may count further than there are blasts.
    if (i < 0 || i >= static_cast<int>(m_ListBoomDie.size())) return;
    auto* anim = m_ListBoomDie[static_cast<size_t>(i)].Get();
    auto* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state) return;
    // Switched on before its animation is set, so the blast is visible from its first frame.
    anim->GetGameObject()->SetActive(true);
    if (auto entry = state->SetAnimation(0, anim->InitialAnimation(), false)) entry->SetMixDuration(0);
}
