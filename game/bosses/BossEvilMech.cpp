/*
 * Runs a stationary boss as a loop of two skills, plus the rocket it lobs. Each skill queues its
 * whole animation chain at the start. Animation events then release the shots, and completion of
 * the closing animation schedules the other skill by name through Invoke, so a chain that never
 * completes would stall the fight. The damage of the running skill travels in
 * m_ZombieDataCurrent->m_DamShot, which is handed to projectiles as they spawn. A rocket goes
 * through SetData, ThrowToPos, then either DoBoom or a time-out, and both lead to EndMove, which
 * returns it to the pool.
 */
#include "bosses/BossEvilMech.h"

#include <cmath>

#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/Z_Gunner.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

// --- the lobbed rocket --------------------------------------------------------------------------------

void EvilMechRocket::Awake() {
    RocketController::Awake();
    SetFlySorting(kSortingFront);
    if (auto* boom = m_AnimBoom.Get()) {
        boom->SetSortingOrder(kSortingFront);
        // DoBoom replays the blast by this name on each flight, so it is remembered once here.
        m_AnimBoomName = boom->InitialAnimation();
    }
    m_LayerDam = engine::LayerMask::GetMask({GameTag::HERO_HITBOX});
}

void EvilMechRocket::SetFlySorting(int order) {
    if (auto* fly = m_AnimFly.Get()) fly->SetSortingOrder(order);
}

void EvilMechRocket::SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData) {
    // The rocket holds a clone because the boss rewrites m_DamShot when its next skill starts,
    // possibly while this rocket is still in the air. Null data becomes a default record.
    m_ZombieData = zombieData ? zombieData->Clone() : std::make_shared<ZombieModel>();
    m_BulletData = bulletData;
}

void EvilMechRocket::ResetFlight() {
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    IS_ALIVE = true;
    // Rockets are reused, so tweens and a delayed EndMove left from an earlier flight must go, or
    // they would end the new flight early. ThrowToPos therefore calls this before it creates its
    // own tweens.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    CancelInvoke("EndMove");
    if (InGameManager* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
    EnemyAnim::ShowAndPlay(m_AnimFly, "idle", true);
    EnemyAnim::Hide(m_AnimBoom);
}

// Launches from the transform's current position, so the caller must place the rocket first.
// Scaling, sorting and the time-out all run as tweens under the instance id, which lets one Kill
// stop them together.
void EvilMechRocket::ThrowToPos(engine::Vec3 target) {
    StartMove();
    ResetFlight();
    SetFlySorting(kSortingBehind);
    engine::Transform* transform = GetTransform();
    Root()->GetTransform()->SetRotationZ(90);
    m_TargetPos = target;
    const engine::Vec3 at = transform->GetPosition();
    m_MoveDirect.x = target.x - at.x < 0 ? -std::abs(m_MoveDirect.x) : std::abs(m_MoveDirect.x);
    transform->SetLocalScale({kLaunchScale, kLaunchScale, 1});
    engine::DOScale(*transform, 1.0f, kGrowSeconds)->SetId(GetInstanceID());
    if (auto* body = m_RigidBody2D.Get()) {
        const float t = m_TimeFly, g = body->gravityScale() * kGravity;
        body->SetPosition(at.xy());
        body->SetSimulated(true);
        // Ballistic launch that reaches the target after exactly t seconds: the horizontal speed
        // is constant, and t * g / 2 cancels the fall. With t = 2, gravity scale 1, a target 8 to
        // the left and 3 below, the velocity is (-4, -1.5 + 9.81) = (-4, 8.31).
        body->SetVelocity({(target.x - at.x) / t, (target.y - at.y) / t + t * g / 2});
    }
    // The callbacks hold a handle rather than a bare this, and test it before use, because they
    // run long after this call returns.
    engine::Handle<EvilMechRocket> self(this);
    auto sequence = engine::Sequence::Create();
    // The rocket is drawn behind for the first 0.5 s, then in front. If nothing has set it off 3.5
    // s later, 4 s after launch, it goes back to the pool without a blast. DoBoom kills this
    // sequence, so the time-out cannot cut an explosion short.
    sequence->AppendInterval(kBehindSeconds)
        .AppendCallback([self] {
            if (self) self->SetFlySorting(kSortingFront);
        })
        .AppendInterval(kLifeAfterFront)
        .AppendCallback([self] {
            EvilMechRocket* rocket = self.Get();
            if (!rocket) return;
            if (auto* collider = rocket->m_Collider.Get()) collider->SetEnabled(false);
            rocket->CancelInvoke("EndMove");
            rocket->EndMove();
        });
    sequence->SetId(GetInstanceID());
}

void EvilMechRocket::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    // Ground sets the rocket off only if its bullet data says so; a hero hitbox counts only when
    // its collider is a trigger.
    const bool ground = object->CompareTag(GameTag::GROUND) && m_BulletData.m_CollideWithGround;
    if (ground || (other.isTrigger() && object->CompareTag(GameTag::HERO_HITBOX))) DoBoom();
}

void EvilMechRocket::DoBoom() {
    RocketController::DoBoom();
    // A marker the rocket carried goes back to its pool with the blast.
    if (engine::GameObject* warning = m_Warning.Get()) engine::ObjectPool::Instance().Return(warning);
    m_Warning = nullptr;
    // One flight gives one blast: a second contact gets past the marker cleanup but stops here,
    // before damage is dealt again.
    if (!IS_ALIVE) return;
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    // Has to precede the Invoke below: from here on, that delayed EndMove, 3 s away, is what
    // retires the rocket.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    EnemyAnim::Hide(m_AnimFly);
    if (auto* boom = m_AnimBoom.Get()) boom->ResetToSetupPose();
    EnemyAnim::ShowAndPlay(m_AnimBoom, m_AnimBoomName, false);
    Invoke("EndMove", kAliveAfterBoom);
    CheckDam();
}

// Hurts heroes around the rocket's position at the moment of the blast. The id drawn in
// ResetFlight marks the damage as belonging to this flight; without a record the damage is 0.
void EvilMechRocket::CheckDam() {
    HurtHeroesInBlast(GetTransform()->GetPosition().xy(), m_DamRadius, m_LayerDam,
                      m_ZombieData ? m_ZombieData->m_DamShot : 0, m_DamInstanceID, true);
}

void EvilMechRocket::OnDisable() {
    engine::TweenManager::Instance().Kill(GetInstanceID());
    CancelInvoke();
    IS_ALIVE = false;
    RocketController::OnDisable();
}

// Reached from the delayed call after a blast or from the flight's time-out, so it stops whichever
// tweens and physics are still running before the object is pooled.
void EvilMechRocket::EndMove() {
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    IS_ALIVE = false;
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// --- the boss ------------------------------------------------------------------------------------------------

void BossEvilMech::OnCreate() {
    BossController::OnCreate();
    InitListFirePoint();
    ShowGunWarning(false);
    if (auto* particles = m_ParticleDieFX.Get()) {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
}

// Looks up the eight muzzle bones once. A missing skeleton or bone is stored as null instead of
// being left out, and BonePoint handles that.
void BossEvilMech::InitListFirePoint() {
    m_ListRocketSpawnPoint.clear();
    m_ListFirePoint.clear();
    engine::anim::SkeletonAnimation* skeleton = m_SkeletonAnim.Get();
    engine::anim::Skeleton* bones = skeleton ? skeleton->GetSkeleton() : nullptr;
    auto store = [&](const std::string& name) { m_ListFirePoint[name] = bones ? bones->FindBone(name) : nullptr; };
    store("fire_point_1");
    store("fire_point_2");
    for (int n = 1; n <= kRockets; ++n) store("rocket_fire_" + std::to_string(n));
}

engine::Vec3 BossEvilMech::BonePoint(const std::string& name) {
    auto it = m_ListFirePoint.find(name);
    engine::anim::SkeletonAnimation* skeleton = m_SkeletonAnim.Get();
    // With no usable bone the shot leaves from the hit position, so an incomplete skeleton still
    // gives a working attack.
    if (it == m_ListFirePoint.end() || !it->second || !skeleton) return engine::Vec3(GetHitPosition());
    return engine::Vec3(skeleton->SkeletonToWorld(it->second->WorldPosition()));
}

engine::Vec3 BossEvilMech::GetMachinePoint(int n) { return BonePoint("fire_point_" + std::to_string(n)); }
engine::Vec3 BossEvilMech::GetRocketPoint(int n) { return BonePoint("rocket_fire_" + std::to_string(n)); }

void BossEvilMech::LoadPrefabs() {
    BossController::LoadPrefabs();
    // A bullet prefab that is already set wins; the gunner's bullet is only the fallback.
    if (!m_PrefBullet)
        if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) m_PrefBullet = prefabs->m_PrefZGunnerBullet;
    GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolSize);
    GamePrefabManager::CreateRecyleBin(m_PrefRocket, kPoolSize);
}

// Connects the animations to the attack code. The event and animation names must match the
// skeleton's, since the skills themselves only queue animations and fire nothing directly.
void BossEvilMech::OnStart() {
    ZombieController::OnStart();
    m_Anim.m_MissingSeconds = kRocketLoopGap;
    m_Anim.Bind(*this);
    engine::Handle<BossEvilMech> self(this);
    for (int n = 1; n <= kRockets; ++n)
        m_Anim.OnEvent("rocket_fire_" + std::to_string(n), [self, n] {
            if (self) self->SpawnRocket(n);
        });
    m_Anim.OnEvent("fire", [self] {
        if (self) self->OnFireMachineGun();
    });
    m_Anim.OnEvent("foot_step", [self] {
        if (self) self->SpawnFootStepFX();
    });
    m_Anim.OnComplete("Rocket_down_end", [self] {
        if (self) self->OnRocketDownEnd();
    });
    m_Anim.OnComplete("Machine_gun_end", [self] {
        if (!self) return;
        // Hidden before OnMachineGunEnd, which returns early for a dead boss and would otherwise
        // leave the warning up.
        self->ShowGunWarning(false);
        self->OnMachineGunEnd();
    });
    m_Anim.OnComplete("Machine_gun_loop", [self] {
        if (self) self->ShowGunWarning(true);
    });
    // Every round of a volley aims afresh and draws a new pattern, so rounds of one skill can
    // differ. If the target is gone, the last known position stays in use.
    m_Anim.OnStart("Rocket_down_loop", [self] {
        BossEvilMech* boss = self.Get();
        if (!boss) return;
        if (ZombieTargetAttack* target = boss->m_TargetAttack.Get())
            boss->m_TargetPosRocket = target->GetTransform()->GetPosition();
        boss->m_RocketThrowStyle = BossKit::RandomRange(0, 10) % 3;
    });
}

void BossEvilMech::ShowGunWarning(bool shown) {
    engine::anim::SkeletonAnimation* warning = m_WarningMachineGun.Get();
    if (!warning) return;
    if (!shown) {
        warning->GetGameObject()->SetActive(false);
        return;
    }
    EnemyAnim::ShowAndPlay(m_WarningMachineGun, "horizon_1", false);
}

void BossEvilMech::LoadConfig() {
    BossController::LoadConfig();
    // The fields are passed by address so that loading can write into them; each skill copies its
    // own into the shot damage when it starts.
    BossKit::LoadSkillDamages(*this, {{"MachineGun", &m_DamMachineGun}, {"RocketDown", &m_DamRocketDown}});
}

void BossEvilMech::ResetData() {
    BossController::ResetData();
    m_CurSkill = Skill::None;
    SetPhase(1);
}

// Sets the repeat counts for a phase. Without a run manager the difficulty counts as not hard.
// Loops are queued when a skill starts, so new round counts apply from the next skill, not the one
// in progress.
void BossEvilMech::SetPhase(int phase) {
    m_CurPhase = phase;
    GameDataManager* run = GameDataManager::getInstance();
    const bool hard = run && run->m_Difficulty == MissionDifficulty::Hard;
    if (!hard) {
        deltaTimeRoundMachineGun = 2;
        numberRoundMachineGun = phase == 2 ? 2 : 4;
        numberRoundRocketDown = 1;
        if (phase == 2) stepDistanceRocketDown = 1.8f;
        return;
    }
    deltaTimeRoundMachineGun = 1;
    numberRoundMachineGun = 2;
    // Drawn once on entering the phase, then kept for its later volleys.
    numberRoundRocketDown = phase == 2 ? BossKit::RandomRange(3, 5) : 2;
    if (phase == 2) stepDistanceRocketDown = 2;
}

bool BossEvilMech::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    const bool taken = BossController::DoHitted(damModel, collidePoint, correctCollidePoint);
    // Tested after the base has handled the hit, so the blow that crosses half health switches the
    // phase at once. The phase check keeps later hits from entering it again and redrawing the
    // random round count.
    if (BossKit::AtOrBelowHalfHealth(*this) && m_CurPhase != 2) SetPhase(2);
    return taken;
}

void BossEvilMech::OnAppearFinish() {
    // A repeated call must not get through, or two skill loops would run side by side.
    if (IS_APPEAR_FINISH || IsDead()) return;
    BossController::OnAppearFinish();
    // The base decides whether the appearance is really over; until it sets the flag, no skill is
    // scheduled.
    if (!IS_APPEAR_FINISH) return;
    GameDataManager* run = GameDataManager::getInstance();
    const bool hard = run && run->m_Difficulty == MissionDifficulty::Hard;
    // Invoke finds methods by name, so both must stay registered under these strings in
    // ENGINE_METHODS.
    Invoke(hard ? "DoSkill_RocketDown" : "DoSkill_MachineGun", kFirstSkillAfter);
}

// --- machine gun ------------------------------------------------------------------------------------------------

void BossEvilMech::DoSkill_MachineGun() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "MachineGun");
    m_CurSkill = Skill::MachineGun;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamMachineGun;
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, "Machine_gun_start", false);
    // The first loop is queued with delay 0 and the others with the round gap: four rounds with a
    // gap of 2 give delays 0, 2, 2, 2.
    for (int i = 0; i < numberRoundMachineGun; ++i)
        m_Anim.Queue(kTrackBody, "Machine_gun_loop", false, i == 0 ? 0 : deltaTimeRoundMachineGun);
    m_Anim.Queue(kTrackBody, "Machine_gun_end", false, 0);
}

void BossEvilMech::OnFireMachineGun() {
    ShowGunWarning(true);
    StartCoroutine(IMachineGun());
}

engine::Routine BossEvilMech::IMachineGun() {
    if (SoundConfig* sound = GetSoundConfig()) sound->PlaySoundEvilMechMachineGun();
    // Each step fires one bullet from both guns, hence the halving. A count of 6 gives 3 steps 0.1
    // s apart; an odd 7 also gives 3 steps and 6 bullets.
    for (int i = 0; i < numberBulletMachineGun / 2; ++i) {
        SpawnBullet(i);
        co_await engine::WaitForSeconds(deltaTimeBulletMachineGun);
    }
}

void BossEvilMech::SpawnBullet(int index) {
    // Checked per shot, so a burst already running falls silent when the boss dies.
    if (IsDead() || !m_PrefBullet) return;
    // Alternates the height around the muzzle: steps 0, 1, 2 fire at -0.2, +0.2, -0.2.
    const float offset = index % 2 == 0 ? -kGunOffset : kGunOffset;
    for (int gun = 1; gun <= 2; ++gun) {
        const engine::Vec3 from = GetMachinePoint(gun) + engine::Vec3{0, offset, 0};
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_PrefBullet, from, InGameManager::GetEnemyBulletParent());
        Z_GunnerBullet* bullet = object ? object->GetComponent<Z_GunnerBullet>() : nullptr;
        if (!bullet) {
            // An object lacking the bullet component still came from the pool and has to go back;
            // the other gun gets its turn regardless.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        bullet->SetData(m_ZombieDataCurrent, m_BulletData);
        object->GetTransform()->SetPosition(from);
        // The aim point is 30 units to the left at the same height, so the shot flies level
        // whatever the hero's position.
        bullet->StartMove(from - engine::Vec3{kGunReach, 0, 0});
    }
}

void BossEvilMech::OnMachineGunEnd() {
    if (IsDead()) return;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    Invoke("DoSkill_RocketDown", kSkillGap);
}

// --- rocket down ----------------------------------------------------------------------------------------------

void BossEvilMech::DoSkill_RocketDown() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "RocketDown");
    m_RocketThrowStyle = BossKit::RandomRange(0, 10) % 3;
    m_CurSkill = Skill::RocketDown;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamRocketDown;
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    DoFindTargetAttack();
    if (ZombieTargetAttack* target = m_TargetAttack.Get())
        m_TargetPosRocket = target->GetTransform()->GetPosition();
    else
        m_TargetPosRocket = GetTransform()->GetPosition() - engine::Vec3{10, 0, 0};
    m_Anim.Play(kTrackBody, "Rocket_down_start", false);
    for (int i = 0; i < numberRoundRocketDown; ++i)
        m_Anim.Queue(kTrackBody, "Rocket_down_loop", false, i == 0 ? 0 : kRocketLoopGap);
    m_Anim.Queue(kTrackBody, "Rocket_down_end", false, 0);
}

float BossEvilMech::RocketLandingX(int n) const {
    const float s = stepDistanceRocketDown, o = rocketStartOffset;
    // Pattern 0 centres the volley on the target. With a step of 2, rockets 1 to 6 land at +5, +3,
    // +1, -1, -3, -5 from it, so the nearest two fall on either side.
    if (m_RocketThrowStyle == 0) return m_TargetPosRocket.x - (static_cast<float>(n) - 3.5f) * s;
    const float bossX = const_cast<BossEvilMech*>(this)->GetTransform()->GetPosition().x;
    // The other patterns ignore the target and count leftward from the boss. With offset 4 and
    // step 2 the base row is -4, -6, -8, -10, -12, -14.
    float x = bossX - o - s * static_cast<float>(n - 1);
    if (m_RocketThrowStyle == 1) {
        // Splits the row in two: -4, -6, -8, then -18, -20, -22, leaving a gap of 10 between the
        // groups.
        if (n >= 4) x -= 8;
    } else {
        // Splits the row into three pairs: -4, -6, then -14, -16, then -24, -26, with gaps of 8
        // between them.
        if (n == 3 || n == 4) x -= 6;
        if (n >= 5) x -= 12;
    }
    return x;
}

void BossEvilMech::SpawnRocket(int posID) {
    if (IsDead() || !m_PrefRocket) return;
    const engine::Vec3 from = GetRocketPoint(posID);
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefRocket, from, InGameManager::GetEnemyBulletParent());
    EvilMechRocket* rocket = object ? object->GetComponent<EvilMechRocket>() : nullptr;
    if (!rocket) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    rocket->SetData(m_ZombieDataCurrent, m_BulletData);
    // Must come before ThrowToPos, which works out its velocity from this position.
    object->GetTransform()->SetPosition(from);
    // Computed once and used for both the throw and the ground warning, so the marker sits where
    // the rocket is aimed, at height 0.
    const float x = RocketLandingX(posID);
    rocket->ThrowToPos({x, 0, 0});
    InGameManager::ShowWarning(x, 0, kWarningDelay, 1);
}

void BossEvilMech::OnRocketDownEnd() {
    if (IsDead()) return;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    // Closes the loop: the machine gun follows after the same 1 s pause that led here. If the boss
    // dies during the pause, the skill's own dead check ends the cycle.
    Invoke("DoSkill_MachineGun", kSkillGap);
}

// --- death ---------------------------------------------------------------------------------------------------

void BossEvilMech::SpawnFootStepFX() {
    InGameManager::ShakeCam(0.35f, 8, 9);
    if (SoundConfig* sound = GetSoundConfig()) sound->PlaySoundBossFootStep();
}

void BossEvilMech::DoDie(float dam, DamType damType, bool animDie) {
    // Keeps a second killing blow from repeating the shake and starting another death effect.
    if (!IS_ALIVE || IsDead()) return;
    BossController::DoDie(dam, damType, animDie);
    ShowGunWarning(false);
    InGameManager::ShakeCam(0.35f, 8, 9);
    StartCoroutine(IShowParticleDieFX());
}

engine::Routine BossEvilMech::IShowParticleDieFX() {
    co_await engine::WaitForSeconds(kDieFXAfter);
    ShowParticleDieFX();
}

void BossEvilMech::ShowParticleDieFX() { BossKit::ShowDieFX(m_ParticleDieFX.Get()); }
