/*
 * Runs a boss that plays one skill at a time, a laser blast, rocket salvoes or a crushing drive,
 * together with the flight of its rockets. NextSkill resets the repeat counters and starts a drawn
 * skill; animation events, completions, tweens and timed invokes then carry it to an end handler,
 * which counts the round and schedules either a repeat or NextSkill. The boss and its rockets
 * register their own movement tweens under their instance id, so a kill by that id stops them
 * together. Callbacks hold handles and test them, because they can fire after their object is
 * gone.
 */
#include "bosses/Bulldozer.h"

#include <cmath>

#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "bosses/BossController.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieDamBox.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kRad2Deg = 57.29578f;
// Added to the fire point to get the place where a rocket waits before it strikes: a muzzle at (2,
// 1) gives (11, 4.5).
const engine::Vec3 kWaitOffset{9, 3.5f, 0};

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Angle in degrees, counterclockwise from the positive x axis. A rocket rising by kWaitOffset
// heads atan2(3.5, 9), about 21 degrees.
float HeadingTo(engine::Vec3 from, engine::Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg; }
}  // namespace

// --- the locking rocket ---------------------------------------------------------------------------------

engine::Vec3 BulldozerRocket::HeroPoint() const {
    // The hit box is preferred over the hero's own transform. With no hero the last target comes
    // back, so during Prepare the marker, whose position is that target, simply stops where it is.
    HeroController* hero = m_Hero.Get();
    if (!hero) return m_TargetPos;
    if (auto* box = hero->m_HitBox.Get()) return box->GetTransform()->GetPosition();
    return hero->GetTransform()->GetPosition();
}

void BulldozerRocket::ShowMarker(bool shown) {
    if (auto* marker = m_AnimLockTarget.Get()) marker->GetGameObject()->SetActive(shown);
}

// Starts the flight: the rocket rises to preparePos while the marker trails the hero, then
// LockTarget takes over. m_Hero has to be set before HeroPoint is asked for the first target. A
// null hero is accepted, since HeroPoint has a fallback.
void BulldozerRocket::ThrowToPos(HeroController* hero, engine::Vec3 preparePos, engine::Vec3) {
    StartMove();
    m_Hero = hero;
    ResetFlight();
    if (auto* body = m_RigidBody2D.Get()) {
        // The tweens alone move the rocket, so gravity and leftover velocity from an earlier use
        // of this pooled object are removed. Simulation stays on, which keeps the body in the
        // physics world during the flight.
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
    }
    // The marker leaves the rocket's hierarchy for the flight; as a child it would be carried,
    // turned and scaled along with the rocket instead of staying on the hero.
    if (auto* marker = m_AnimLockTarget.Get())
        marker->GetTransform()->SetParent(InGameManager::GetEnemyBulletParent(), true);
    SetFlySorting(kSortingFront);
    m_PreparePos = preparePos;
    engine::Transform* transform = GetTransform();
    // Only the root turns, while position and scale are tweened on the outer transform, so the
    // heading and the movement do not disturb each other.
    Root()->GetTransform()->SetRotationZ(HeadingTo(transform->GetPosition(), preparePos));
    transform->SetLocalScale({kLaunchScale, kLaunchScale, 1});
    engine::DOScale(*transform, 1.0f, kGrowSeconds)->SetId(GetInstanceID());
    engine::Handle<BulldozerRocket> self(this);
    auto rise = engine::DOMove(*transform, preparePos, kRiseSeconds);
    auto sequence = engine::Sequence::Create();
    sequence->Append(rise).AppendCallback([self] {
        if (self) self->LockTarget();
    });
    // The rise and its callback share the rocket's id with the scale tween, so killing that id
    // also prevents a later LockTarget.
    sequence->SetId(GetInstanceID());
    m_State = State::Prepare;
    // Gives the marker a valid place at once. FixedUpdate refines the target from here on; without
    // a marker it returns early, and the rocket strikes this launch-time point.
    m_TargetPos = HeroPoint();
    ShowMarker(true);
    if (auto* marker = m_AnimLockTarget.Get()) {
        marker->GetTransform()->SetPosition(m_TargetPos);
        EnemyAnim::ShowAndPlay(m_AnimLockTarget, "appear", false);
        if (auto* state = marker->GetAnimationState(); state && marker->HasAnimation("idle"))
            if (auto entry = state->AddAnimation(0, "idle", true, 0)) entry->SetMixDuration(0);
    }
    if (auto* line = m_LineAim.Get()) line->HideLine();
}

// Moves the marker in physics steps. While the rocket rises, the marker closes a fixed fraction of
// its gap to the hero each step, so it lags behind a running hero. After the lock it is pinned to
// the stored target.
void BulldozerRocket::FixedUpdate() {
    if (!IS_ALIVE) return;
    engine::anim::SkeletonAnimation* marker = m_AnimLockTarget.Get();
    if (!marker) return;
    engine::Transform* at = marker->GetTransform();
    if (m_State == State::Prepare) {
        const engine::Vec3 now = at->GetPosition();
        at->SetPosition(now + (HeroPoint() - now) * kMarkerFollow);
        // The target is where the marker stands, not where the hero stands, so the strike lands on
        // what the player sees marked.
        m_TargetPos = at->GetPosition();
    } else {
        at->SetPosition(m_TargetPos);
    }
}

void BulldozerRocket::LockTarget() {
    if (!IS_ALIVE) return;
    // Leaving Prepare comes first: it stops FixedUpdate from moving m_TargetPos, and the turn, the
    // distance and the strike below all rely on that one fixed point.
    m_State = State::Lock;
    if (auto* marker = m_AnimLockTarget.Get(); marker && marker->HasAnimation("focus"))
        if (auto entry = marker->GetAnimationState()->SetAnimation(0, "focus", false)) entry->SetMixDuration(0);
    // Measured from the waiting point, where the rise has just ended. Dividing by the speed gives
    // the strike's duration, so near and far targets are approached equally fast: 20 units at
    // speed 10 take 2 seconds.
    const float d = Distance(m_PreparePos, m_TargetPos);
    engine::Handle<BulldozerRocket> self(this);
    engine::Transform* root = Root()->GetTransform();
    auto turn = engine::DORotateZ(*root, HeadingTo(m_PreparePos, m_TargetPos), kTurnSeconds);
    auto strike = engine::DOMove(*GetTransform(), m_TargetPos, d / m_MoveSpeed);
    // Linear easing keeps the speed constant over the whole strike.
    strike->SetEase(engine::Ease::Linear);
    auto sequence = engine::Sequence::Create();
    // Order of the strike: turn toward the target, show the aiming line, hold for kAimHold as a
    // warning, fly, explode on arrival.
    sequence->Append(turn)
        .AppendCallback([self] {
            BulldozerRocket* rocket = self.Get();
            if (!rocket) return;
            rocket->m_State = State::Fly;
            if (auto* line = rocket->m_LineAim.Get()) line->ShowLine();
        })
        .AppendInterval(kAimHold)
        .Append(strike)
        .AppendCallback([self] {
            if (self) self->DoBoom();
        });
    sequence->SetId(GetInstanceID());
}

void BulldozerRocket::DoBoom() {
    // Read before the base call, so the test below sees the state on entry. A call on a rocket
    // that is no longer alive still hides the marker and line, but schedules no second end.
    const bool wasAlive = IS_ALIVE;
    EvilMechRocket::DoBoom();
    ShowMarker(false);
    if (auto* line = m_LineAim.Get()) line->HideLine();
    m_State = State::Boom;
    if (wasAlive) {
        // Replaces a pending EndMove with a delayed EndFlight, which puts the marker back into the
        // rocket before it calls EndMove itself.
        CancelInvoke("EndMove");
        engine::Handle<BulldozerRocket> self(this);
        auto end = engine::Sequence::Create();
        end->AppendInterval(kAliveAfterBoom).AppendCallback([self] {
            if (self) self->EndFlight();
        });
        end->SetId(GetInstanceID());
    }
}

void BulldozerRocket::OnDisable() {
    // In flight the marker hangs under the bullet parent, so disabling the rocket would not hide
    // it; it has to be switched off explicitly.
    ShowMarker(false);
    if (auto* line = m_LineAim.Get()) line->HideLine();
    EvilMechRocket::OnDisable();
}

void BulldozerRocket::EndFlight() {
    // The marker flew detached; it goes back into the rocket so the pool keeps both together.
    if (auto* marker = m_AnimLockTarget.Get()) {
        marker->GetTransform()->SetParent(GetTransform(), false);
        marker->GetGameObject()->SetActive(false);
    }
    EndMove();
}

// --- the boss -----------------------------------------------------------------------------------------------

void Bulldozer::OnCreate() {
    ZombieController::OnCreate();
    ShowLaser(false);
    if (auto* particles = m_ParticleDieFX.Get()) particles->GetGameObject()->SetActive(false);
}

void Bulldozer::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    GamePrefabManager::CreateRecyleBin(m_PrefRocket, kRocketPool);
    GamePrefabManager::CreateRecyleBin(m_PrefFootstepDust, kDustPool);
    LoadAudio();
}

void Bulldozer::LoadAudio() {
    auto load = [](std::shared_ptr<engine::AudioClip>& clip, const char* path) {
        // A clip that is already set is kept; only missing ones are loaded.
        if (!clip) clip = engine::Resources::Load<engine::AudioClip>(path);
    };
    load(m_SoundLaserStart, "Audio/Character/boss/bulldozer/Laser Start");
    load(m_SoundLaserLoop, "Audio/Character/boss/bulldozer/Laser Loop");
    load(m_SoundLaserEnd, "Audio/Character/boss/bulldozer/Laser end");
}

// Wires the skeleton's events and completions to the skill steps. The event names rocket_1 to
// rocket_4 carry the number of the fire point that SpawnDozerRocket uses.
void Bulldozer::InitAnim() {
    ZombieController::InitAnim();
    m_Anim.m_MissingSeconds = kBlastSeconds;
    m_Anim.Bind(*this);
    engine::Handle<Bulldozer> self(this);
    for (int n = 1; n <= 4; ++n)
        m_Anim.OnEvent("rocket_" + std::to_string(n), [self, n] {
            if (self) self->SpawnDozerRocket(n);
        });
    m_Anim.OnEvent("reset_dame_box", [self] {
        if (self && self->m_DamBox) self->m_DamBox->ResetData();
    });
    m_Anim.OnEvent("footstep_R", [self] {
        if (self) self->SpawnFootStepFX(true);
    });
    m_Anim.OnEvent("footstep_L", [self] {
        if (self) self->SpawnFootStepFX(false);
    });
    // The blast can end by this completion or by the timed invoke set in DoSkill_DozerBlast. Both
    // go through the same invoke name, so whichever runs first cancels the other and the round
    // counts once.
    m_Anim.OnComplete("skill_Blast", [self] {
        if (self) self->Invoke("OnSkillDozerBlastEnd", 0);
    });
    // The fourth rocket animation is the last one queued for a salvo, so its completion closes the
    // salvo.
    m_Anim.OnComplete("skill_Rocket_4", [self] {
        if (self) self->OnShootRocketEnd();
    });
    m_Anim.OnComplete("skill_Rocket_start", [self] {
        if (self) self->DoShootRocket();
    });
    engine::anim::SkeletonAnimation* laser = m_AnimLaser.Get();
    // The laser has its own skeleton. Its listener is bound last, so a boss without one still gets
    // all the bindings above.
    if (!laser) return;
    laser->Initialize(false);
    if (engine::anim::AnimationState* state = laser->GetAnimationState())
        state->AddEventListener([self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
            Bulldozer* boss = self.Get();
            SoundManager* sounds = SoundManager::getInstance();
            if (!boss || !sounds) return;
            if (event.name == "laser_start") sounds->PlaySound(boss->m_SoundLaserStart);
            else if (event.name == "laser_loop") sounds->PlaySound(boss->m_SoundLaserLoop, true);
            else if (event.name == "laser_end") {
                sounds->StopSoundLoop(boss->m_SoundLaserLoop);
                sounds->PlaySound(boss->m_SoundLaserEnd);
            }
        });
}

void Bulldozer::OnStart() {
    ZombieController::OnStart();
    SetPhase(1);
}

void Bulldozer::ResetData() {
    ZombieController::ResetData();
    m_CurSkill = Skill::None;
}

void Bulldozer::LoadConfig() {
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::Bulldozer;
    ReloadKeepingClass(*this, [this] { ZombieController::LoadConfig(); });
    // Written after the reload, to the base record and the current one alike, so a range loaded
    // from the configuration does not replace it.
    if (m_ZombieData) m_ZombieData->m_RangeDetect = 50;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_RangeDetect = 50;
    BossKit::LoadSkillDamages(*this, {{"DozerRocket", &m_DamDozerRocket},
                                      {"DozerCrush", &m_DamDozerCrush},
                                      {"DozerBlast", &m_DamDozerBlast}});
    // The blade and the laser deal from their own records (they have no owner): the crush's and the blast's.
    SetBoxDamage(m_DamBox.Get(), m_DamDozerCrush);
    SetBoxDamage(m_DamBoxLaser.Get(), m_DamDozerBlast);
}

// Gives the box a record of its own if it has none, then writes the damage there. A missing box is
// ignored.
void Bulldozer::SetBoxDamage(ZombieDamBox* box, float damage) {
    if (!box) return;
    if (!box->m_ZombieData) box->m_ZombieData = std::make_shared<ZombieModel>();
    box->m_ZombieData->m_DamShot = damage;
}

// Sets how many rounds each skill plays. NextSkill calls it again with the current phase, so the
// number of rocket salvoes is drawn anew for each skill.
void Bulldozer::SetPhase(int phase) {
    m_CurPhase = phase;
    if (phase == 2) {
        numberDozerRocket = BossKit::RandomRange(2, 5);
        numberDozerCrush = 2;
        numberDozerBlast = 2;
        m_DeltaTimeRocket = 1.75f;
        return;
    }
    numberDozerRocket = BossKit::RandomRange(1, 2);
    numberDozerCrush = 1;
    numberDozerBlast = 1;
}

bool Bulldozer::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (IsDead() || !ZombieController::DoHitted(damModel, collidePoint, correctCollidePoint)) return false;
    // Checked after the base has applied the hit. The new limits count at once, because the end
    // handlers compare against them: a boss hit during its first blast in phase 1 finishes with
    // count 1 against a limit of 2 and fires again.
    if (BossKit::AtOrBelowHalfHealth(*this)) SetPhase(2);
    return true;
}

void Bulldozer::UpdateRenderOrder() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kSorting);
    // The death effect is held at the body's order only while the boss lives; after that this
    // method leaves its order alone.
    if (auto* boom = m_AnimBoomDie.Get(); boom && !IsDead()) boom->SetSortingOrder(kSorting);
    if (auto* shadow = m_Shadow.Get())
        if (auto* sprite = shadow->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(kSortingShadow);
}

void Bulldozer::Appear() {
    ZombieController::Appear();
    StartCoroutine(IShake(0, 0.25f, 10, false));
}

engine::Routine Bulldozer::IShake(float delay, float interval, int count, bool strong) {
    co_await BossKit::ShakeCamRoutine(delay, interval, count, strong);
}

void Bulldozer::OnAppearFinish() {
    // Tested before the base call to run the start only once, and again after it, because the
    // skill loop must not begin unless the base has really marked the appearance as finished.
    if (IS_APPEAR_FINISH || IsDead()) return;
    ZombieController::OnAppearFinish();
    if (!IS_APPEAR_FINISH) return;
    // The anchor of the crushing drive. It must be stored before the first skill, which starts a
    // second later.
    m_FirstPos = GetTransform()->GetPosition();
    BossKit::GetLeftCam(m_LeftCam);
    m_Anim.Play(kTrackBody, "run", true);
    Invoke("NextSkill", 1);
}

void Bulldozer::DoIdle(bool) {
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackTreads, "run", true);
}

void Bulldozer::UpdateMove(MoveDirect moveDirect) {
    // During the crush a tween owns the x position; ordinary movement would pull against it.
    if (m_CurSkill != Skill::DozerCrush) ZombieController::UpdateMove(moveDirect);
}

void Bulldozer::NextSkill() {
    if (IsDead()) return;
    if (m_DamBox) m_DamBox->ResetData();
    // Clears what the last skill left on its track, such as the closing rocket animation, so the
    // next skill starts on an empty one.
    m_Anim.ClearTrack(kTrackSkill);
    SetPhase(m_CurPhase);
    countDozerBlast = countDozerRocket = countDozerCrush = 0;
    CAN_MOVE = false;
    m_CurrentState = ZombieState::None;
    const int k = BossKit::DrawSkill(3, static_cast<int>(m_OldSkill));
    if (k == 0) DoSkill_DozerBlast();
    else if (k == 1) DoSkill_DozerRocket();
    else DoSkill_DozerCrush();
    // Copied only after the start call, because the DoSkill methods are what set m_CurSkill. The
    // end handlers reset m_CurSkill to None, so this field is what remembers the last skill for
    // the next draw.
    m_OldSkill = m_CurSkill;
}

// --- laser blast ----------------------------------------------------------------------------------------------

void Bulldozer::ShowLaser(bool shown) {
    engine::anim::SkeletonAnimation* laser = m_AnimLaser.Get();
    if (!laser) return;
    if (!shown) {
        // The tracks are cleared before the object is switched off, so the old animation does not
        // resume when the laser is shown again.
        if (auto* state = laser->GetAnimationState()) state->ClearTracks();
        laser->GetGameObject()->SetActive(false);
        return;
    }
    EnemyAnim::ShowAndPlay(m_AnimLaser, "idle", false);
}

void Bulldozer::DoSkill_DozerBlast() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "DozerBlast");
    UpdateRenderOrder();
    m_CurSkill = Skill::DozerBlast;
    m_CurrentState = ZombieState::None;
    SetBoxDamage(m_DamBoxLaser.Get(), m_DamDozerBlast);
    if (ZombieDamBox* box = m_DamBoxLaser.Get()) box->ResetData();
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_Blast", false);
    ShowLaser(true);
    StartCoroutine(IShake(1.3f, 1, 1, true));
    // Ends the blast on time even if the skeleton never reports skill_Blast as complete; otherwise
    // the skill loop would stop here.
    Invoke("OnSkillDozerBlastEnd", kBlastSeconds);
}

void Bulldozer::OnSkillDozerBlastEnd() {
    if (IsDead()) return;
    // Drops the other pending end, which would count this round twice and schedule a second
    // follow-up.
    CancelInvoke("OnSkillDozerBlastEnd");
    m_CurSkill = Skill::None;
    ++countDozerBlast;
    ShowLaser(false);
    m_Anim.ClearTrack(kTrackSkill);
    // The counter is already raised here. With a limit of 2, the first end sees 1 and repeats the
    // blast, the second sees 2 and moves on.
    Invoke(countDozerBlast < numberDozerBlast ? "DoSkill_DozerBlast" : "NextSkill", 1);
}

// --- rocket salvoes -------------------------------------------------------------------------------------------

void Bulldozer::DoSkill_DozerRocket() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "DozerRocket");
    UpdateRenderOrder();
    m_CurSkill = Skill::DozerRocket;
    CAN_MOVE = false;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_Rocket_start", false);
}

// Queues the four launch animations of one salvo. Reached from the start animation and, for later
// salvoes, from the invoke in OnShootRocketEnd, so the start animation plays once per skill.
void Bulldozer::DoShootRocket() {
    if (IsDead()) return;
    // The salvo after a pause starts on a free track; the first follows its start animation.
    for (int n = 1; n <= 4; ++n) m_Anim.Queue(kTrackSkill, "skill_Rocket_" + std::to_string(n), false, 1);
}

engine::GameObject* Bulldozer::FirePoint(int n) const {
    switch (n) {
        case 2: return m_FirePoint_2.Get();
        case 3: return m_FirePoint_3.Get();
        case 4: return m_FirePoint_4.Get();
        default: return m_FirePoint_1.Get();
    }
}

void Bulldozer::SpawnDozerRocket(int n) {
    // An animation event can arrive after death or after the skill has ended. Between salvoes
    // m_CurSkill stays DozerRocket, so this test does not block the following ones.
    if (IsDead() || !IS_ALIVE || m_CurSkill != Skill::DozerRocket || !m_PrefRocket) return;
    engine::GameObject* point = FirePoint(n);
    const engine::Vec3 from = point ? point->GetTransform()->GetPosition() : engine::Vec3(GetHitPosition());
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefRocket, from, InGameManager::GetEnemyBulletParent());
    BulldozerRocket* rocket = object ? object->GetComponent<BulldozerRocket>() : nullptr;
    // An object taken without the rocket component goes straight back to the pool rather than
    // staying in the scene.
    if (!rocket) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // The rocket's damage is written to a clone, so the boss's current record keeps its own
    // m_DamShot.
    auto record = m_ZombieDataCurrent ? m_ZombieDataCurrent->Clone() : std::make_shared<ZombieModel>();
    record->m_DamShot = m_DamDozerRocket;
    rocket->SetData(record, ZombieBulletModel{});
    object->GetTransform()->SetPosition(from);
    HeroController* hero = m_Hero.Get();
    if (!hero)
        if (InGameManager* manager = InGameManager::getInstance()) hero = manager->m_Hero.Get();
    const engine::Vec3 aim{hero ? hero->GetTransform()->GetPosition().x : from.x, GetTransform()->GetPosition().y, 0};
    rocket->ThrowToPos(hero, from + kWaitOffset, aim);
}

void Bulldozer::OnShootRocketEnd() {
    if (IsDead()) return;
    CAN_MOVE = true;
    OnAttackFinish();
    ++countDozerRocket;
    // With numberDozerRocket at 3, the first two salvoes each schedule another after
    // m_DeltaTimeRocket seconds, and the third falls through to the end animation and NextSkill.
    if (countDozerRocket < numberDozerRocket) {
        Invoke("DoShootRocket", m_DeltaTimeRocket);
        return;
    }
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_Rocket_end", false);
    Invoke("NextSkill", 1);
}

// --- crushing drive -------------------------------------------------------------------------------------------

void Bulldozer::DoSkill_DozerCrush() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "DozerCrush");
    UpdateRenderOrder();
    m_CurSkill = Skill::DozerCrush;
    SetBoxDamage(m_DamBox.Get(), m_DamDozerCrush);
    m_CurrentState = ZombieState::None;
    m_Anim.ClearTrack(kTrackSkill);
    m_Anim.Play(kTrackSkill, "skill_Crush", true);
    engine::Handle<Bulldozer> self(this);
    engine::Transform* transform = GetTransform();
    // Both legs use absolute positions based on m_FirstPos, so repeated drives do not drift. From
    // x = -5 with a reach of 12, the boss goes to 7 and returns to -5.
    auto out = engine::DOMoveX(*transform, m_FirstPos.x + kCrushReach, kCrushOut);
    out->SetEase(engine::Ease::Linear);
    auto back = engine::DOMoveX(*transform, m_FirstPos.x, kCrushBack);
    back->SetEase(engine::Ease::Linear);
    auto sequence = engine::Sequence::Create();
    sequence->Append(out)
        .AppendCallback([self] {
            Bulldozer* boss = self.Get();
            if (!boss || boss->IsDead()) return;
            boss->m_Anim.ClearTrack(kTrackSkill);
            boss->m_Anim.Play(kTrackSkill, "skill_Crushfinal", false);
        })
        .AppendInterval(kCrushHold)
        .Append(back)
        .AppendCallback([self] {
            if (self) self->OnSkillDozerCrushEnd();
        });
    // DoDie kills tweens by this id, which stops a drive in progress along with its end callback.
    sequence->SetId(GetInstanceID());
}

void Bulldozer::OnSkillDozerCrushEnd() {
    if (IsDead()) return;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    m_Anim.ClearTrack(kTrackSkill);
    ++countDozerCrush;
    if (countDozerCrush < numberDozerCrush) Invoke("DoSkill_DozerCrush", 0.5f);
    else Invoke("NextSkill", 1);
}

// Shake and sound come with each step; the dust needs both the foot's marker object and the
// prefab.
void Bulldozer::SpawnFootStepFX(bool isRight) {
    InGameManager::ShakeCam(0.35f, 8, 9);
    engine::GameObject* spot = isRight ? m_AnimFootstepRight.Get() : m_AnimFootstepLeft.Get();
    if (spot && m_PrefFootstepDust) {
        const engine::Vec3 at = spot->GetTransform()->GetPosition();
        if (engine::GameObject* dust = engine::ObjectPool::Instance().Take(m_PrefFootstepDust, at, InGameManager::GetEnemyBulletParent())) {
            dust->GetTransform()->SetPosition(at);
            if (auto* particles = dust->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
            engine::DOMoveX(*dust->GetTransform(), at.x + kDustDrift, kDustSeconds);
            // The return to the pool is delayed by the same time as the drift, so the dust is not
            // taken away in the middle of its movement.
            engine::ObjectPool::Instance().Return(dust, kDustSeconds);
        }
    }
    if (SoundConfig* sound = GetSoundConfig()) sound->PlaySoundBossFootStep();
}

// --- death ----------------------------------------------------------------------------------------------------

void Bulldozer::DoDie(float dam, DamType damType, bool animDie) {
    if (!IS_ALIVE || IsDead()) return;
    ZombieController::DoDie(dam, damType, animDie);
    ShowLaser(false);
    Invoke("MoveBack", 2);
    // Must come before the new tween, which uses the same id and would be killed with the old
    // ones. It stops a running crush from pulling the dead boss back.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // A slow retreat, 30 units over 15 seconds, about 2 units per second on average. MoveBack cuts
    // it short after 2 seconds.
    auto away = engine::DOMoveX(*GetTransform(), GetTransform()->GetPosition().x - 30, 15);
    away->SetId(GetInstanceID());
    InGameManager::ShakeCam(0.35f, 8, 9);
    StartCoroutine(IShowParticleDieFX());
}

engine::Routine Bulldozer::IShowParticleDieFX() {
    co_await engine::WaitForSeconds(0.5f);
    ShowParticleDieFX();
}

void Bulldozer::ShowParticleDieFX() { BossKit::ShowDieFX(m_ParticleDieFX.Get()); }

// Second stage of the retreat: collider and simulation go off first, then the wreck leaves from
// wherever the slow tween brought it, 40 units in 6 seconds, and its holder is hidden at the end.
void Bulldozer::MoveBack() {
    DisablePhysicsCollider();
    SetSimulated(false);
    // Ends the slow retreat started in DoDie; otherwise two tweens would set the same x position.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::Handle<Bulldozer> self(this);
    auto away = engine::DOMoveX(*GetTransform(), GetTransform()->GetPosition().x - 40, 6);
    auto sequence = engine::Sequence::Create();
    sequence->Append(away).AppendCallback([self] {
        if (self) self->SetHolderActive(false);
    });
    sequence->SetId(GetInstanceID());
}

void Bulldozer::OnDisable() {
    BossKit::StopBossRoutines(*this);
    ZombieController::OnDisable();
}
