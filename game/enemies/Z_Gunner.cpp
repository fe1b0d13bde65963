/*
 * Runs the ground shooters and the bullets they fire. A gunner tracks its target each physics
 * step, plays its attack, and on the skeleton's fire event starts a coroutine that takes bullets
 * from the pool. A bullet must be given SetData, then ResetData, then its target, then
 * MoveByTransform; it flies as a tween and ends by contact or at the end of its path. Its tweens
 * share the bullet's instance id, so one Kill stops them all, and EndMove returns it to the pool.
 * The blade wave changes how a bullet faces and what happens when it hits.
 */
#include "enemies/Z_Gunner.h"
#include "app/GameConstants.h"

#include <algorithm>
#include <random>

#include "app/GameConfigManager.h"
#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "data/tables/EnemyTables.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr const char* kAimOn = "aim_on";
constexpr const char* kAimOff = "aim_off";
// Seconds a launched bullet takes to grow to full size. The change of its sorting order waits the
// same time, so both end together.
constexpr float kGrowInTime = 0.2f;
}  // namespace

// --- aim ------------------------------------------------------------------------------------------------

engine::GameObject* EnemyAim::AimPoint(ZombieTargetAttack* target, bool correctAim, engine::GameObject* fallback) {
    return (correctAim && target) ? target->GetGameObject() : fallback;
}

void EnemyAim::PlaceAimBone(engine::anim::SkeletonAnimation* skeleton, engine::anim::Bone* bone,
                            engine::GameObject* aim) {
    if (!skeleton || !bone || !aim) return;
    // The bone is placed in the skeleton's space, so the world point is converted first.
    bone->SetLocalPosition(skeleton->WorldToSkeleton(aim->GetTransform()->GetPosition().xy()));
}

// --- gunner ----------------------------------------------------------------------------------------------

void Z_Gunner::OnStart() {
    ZombieController::OnStart();
    m_IsAiming = false;
    LoadPrefabs();
    InitBones();
    InitAnimEvent();
    if (m_ZombieDataCurrent) m_BulletData.m_BulletRange = m_ZombieDataCurrent->m_Range;
}

void Z_Gunner::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    if (!IsPlaying()) return;
    if (GamePrefabManager* prefabs = GetGamePrefabManager()) {
        prefabs->LoadEnemyShotPrefabs();
        m_PrefVoltrane = prefabs->m_PrefZVoltrane_Medium;
    }
    // Asked for after LoadEnemyShotPrefabs, because BulletTemplate just reads a field of the
    // manager.
    m_PrefBullet = BulletTemplate();
}

std::shared_ptr<engine::ObjectTemplate> Z_Gunner::BulletTemplate() const {
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return prefabs ? prefabs->m_PrefZGunnerBullet : nullptr;
}

void Z_Gunner::InitBones() {
    engine::anim::Skeleton* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    m_BoneFirePoint = skeleton->FindBone("fire_point");
    m_BoneGunDirect = skeleton->FindBone("gun_direct");
    m_BoneAimRoot = skeleton->FindBone("root");
}

void Z_Gunner::InitAnimEvent() {
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    // A negative id means nothing is registered yet. Removing the old listener lets this run again
    // without one fire event starting two bursts.
    if (m_FireListener >= 0) state->RemoveListener(m_FireListener);
    // The listener keeps a handle and checks it, so an event that arrives after the gunner is gone
    // does nothing.
    engine::Handle<Z_Gunner> self(this);
    m_FireListener =
        state->AddEventListener(ZombieAnimEvent::Fire, [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
            if (auto* gunner = self.Get()) gunner->OnFire();
        });
}

void Z_Gunner::ResetData() {
    ZombieController::ResetData();
    m_BulletData.Normalize();
}

void Z_Gunner::OnAppearFinish() {
    // Tested before the base call, so a second call cannot clear m_IsAiming while the aim is up.
    if (IS_APPEAR_FINISH) return;
    ZombieController::OnAppearFinish();
    m_IsAiming = false;
}

void Z_Gunner::OnPhysicsStep() {
    ZombieController::OnPhysicsStep();
    // Follows the base step, so the aim uses the target that step left behind.
    UpdateAiming();
}

void Z_Gunner::UpdateFindTargetAttack() {
    ZombieController::UpdateFindTargetAttack();
    if (!IS_ALIVE) return;
    // Having a target is enough to keep the aim up, and DoStartAim ignores repeated calls. Losing
    // it lowers the aim through a zero-delay Invoke, which DoStartAim cancels if it raises the aim
    // first.
    if (m_TargetAttack)
        DoStartAim();
    else
        Invoke("DoEndAim", 0);
}

void Z_Gunner::DoAttack() {
    // A gunner in the air does not start an attack; the call returns before the base can take its
    // movement away.
    if (!OnPlatform()) return;
    const bool wasAbleToMove = CAN_MOVE;
    ZombieController::DoAttack();
    // The attack started when it took the gunner's movement: play it and give the movement back when it
    // ends, so the cool-down runs again and the gunner fires its next attack.
    if (!wasAbleToMove || CAN_MOVE || IsDie()) return;
    PlayAttackAndFinish();
}

void Z_Gunner::UpdateAiming() {
    // A sleeping, blinded or dead gunner keeps its last facing and aim point.
    if (IS_SLEEPING || IS_BLINDING || IsDie()) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (target) {
        const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
        // The target's side decides the facing: gunner at x 2, target at x 6, dx is 4 and it turns
        // right. A dx of 0 also counts as right.
        SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, true);
    }
    engine::GameObject* aim = EnemyAim::AimPoint(target, m_CorrectAim, m_DefaultAimTarget.Get());
    m_CurAimTarget = aim;
    if (m_IsAiming) EnemyAim::PlaceAimBone(m_SkeletonAnim.Get(), m_BoneAim, aim);
}

void Z_Gunner::DoStartAim() {
    if (m_IsAiming) return;
    // The aim bone is looked up on the first aim, not in InitBones, and kept afterwards. While it
    // is null PlaceAimBone does nothing.
    if (!m_BoneAim && m_SkeletonAnim && m_SkeletonAnim->GetSkeleton())
        m_BoneAim = m_SkeletonAnim->GetSkeleton()->FindBone("Aim_target");
    CancelInvoke("DoEndAim");
    m_IsAiming = true;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAim);
    PlayOnce(kTrackAim, kAimOn);
}

void Z_Gunner::DoEndAim() {
    if (!m_IsAiming) return;
    CancelInvoke("DoEndAim");
    m_IsAiming = false;
    // A skeleton without the lowering animation keeps its aim track as it is, while m_IsAiming is
    // already false and the bone is no longer placed.
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation(kAimOff)) {
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackAim);
        PlayOnce(kTrackAim, kAimOff);
    }
}

void Z_Gunner::OnFire() { StartCoroutine(ISpawnBullet()); }

engine::Routine Z_Gunner::ISpawnBullet() {
    // Count and delay are copied, so changing the fields during the waits does not alter a burst
    // under way.
    const int bullets = m_BulletsPerShot;
    const float delta = m_DeltaTimeBullet;
    if (m_SkeletonAnim) {
        // Updates the pose first, so both bone positions belong to the moment of the event.
        m_SkeletonAnim->UpdateNow();
        m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("gun_direct"));
        m_PosSpawnPoint = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point"));
    }
    // The aim point is fixed for the whole burst: later bullets go where the gun pointed at the
    // event, even if the target has moved on.
    const engine::Vec2 target = m_PosGunDirect.xy();
    for (int i = 0; i < bullets; ++i) {
        SpawnBullet(target);
        co_await engine::WaitForSeconds(delta);
    }
    if (!m_PrefVoltrane) co_return;
    engine::GameObject* flash = engine::ObjectPool::Instance().Take(m_PrefVoltrane, m_PosSpawnPoint);
    if (auto* effect = flash ? flash->GetComponent<Z_VoltraneEffect>() : nullptr)
        effect->StartEffect((m_PosGunDirect - m_PosSpawnPoint).xy(), false);
}

void Z_Gunner::SpawnBullet(engine::Vec2 targetShoot) {
    // Tested for each bullet, so a gunner that dies between two shots fires no more of the burst.
    if (!IsDie()) DoSpawnBullet(targetShoot);
}

void Z_Gunner::DoSpawnBullet(engine::Vec2 targetShoot) {
    if (!m_PrefBullet) return;
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefBullet, m_PosSpawnPoint, InGameManager::GetEnemyBulletParent());
    Z_GunnerBullet* bullet = object ? object->GetComponent<Z_GunnerBullet>() : nullptr;
    if (!bullet) {
        // Something was taken but is no bullet, so it goes back to the pool at once instead of
        // being lost to it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    bullet->SetData(m_ZombieData, m_BulletData);
    object->GetTransform()->SetPosition(m_PosSpawnPoint);
    // Has to come before the target and the launch: it clears m_TargetMove, which would win over
    // m_TargetPos, and it kills tweens under the bullet's id, which would stop a flight already
    // started.
    bullet->ResetData();
    bullet->m_TargetPos = engine::Vec3(targetShoot);
    bullet->MoveByTransform();
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyShot(1);
}

void Z_Gunner_B::LoadPrefabs() { Z_Gunner::LoadPrefabs(); }

std::shared_ptr<engine::ObjectTemplate> Z_Gunner_B::BulletTemplate() const {
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return prefabs ? prefabs->m_PrefZGunnerBBullet : nullptr;
}

// --- the gunner's bullet ----------------------------------------------------------------------------------

void Z_GunnerBullet::Awake() {
    if (auto* holder = m_SpineHolder.Get()) m_OriginScale = holder->GetTransform()->GetLocalScale();
    // The looks wait hidden until the shot shows them; they are built now, as the pool fills, rather than
    // on each pooled bullet's first flight in the middle of a fight.
    for (const auto* anim : {&m_AnimFly, &m_AnimDam, &m_AnimImpact})
        if (auto* look = anim->Get()) look->Initialize();
    // So is the room for the shooter's data the first flight copies in.
    m_SpareData = std::make_shared<ZombieModel>();
}

void Z_GunnerBullet::SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData) {
    // The bullet keeps a copy of its shooter's data; a pooled bullet that alone holds its copy refills it
    // in place rather than making a new one for every shot.
    if (!m_ZombieData) m_ZombieData = std::move(m_SpareData);
    // A use count of 1 means nobody else reads this record, so overwriting it is harmless. If it
    // is shared, a new one is made and the other holder keeps the old values. A null shooter
    // record gives a default one, so m_ZombieData is never null after this.
    if (m_ZombieData && m_ZombieData.use_count() == 1)
        *m_ZombieData = zombieData ? *zombieData : ZombieModel{};
    else
        m_ZombieData = zombieData ? std::make_shared<ZombieModel>(*zombieData) : std::make_shared<ZombieModel>();
    m_BulletData = bulletData;
    float speed = 0, range = 0;
    if (const auto& data = m_ZombieData->m_EnemyData; data && data->bullet) {
        speed = data->bullet->speed;
        range = data->bullet->range;
    }
    // Speed and range are taken from the enemy's bullet record, then from bulletData, then from
    // the defaults. With no record, a speed of 10 and a scale of 0.5 give 5; a speed of 1.5
    // becomes 0.75, which is too low and turns into 8, unscaled. The result stays above 1, and
    // MoveByTransform divides by it.
    if (speed <= 0) speed = bulletData.m_BulletSpeed;
    if (range <= 0) range = bulletData.m_BulletRange;
    speed *= GameConfigManager::getInstance().CF_SCALE_BULLET_SPEED_ENEMY;
    m_BulletData.m_BulletRange = range <= 1 ? 20 : range;
    m_BulletData.m_BulletSpeed = speed <= 1 ? 8 : speed;
}

// Makes a pooled bullet ready for a new flight: contact on, old tweens gone, and a fresh damage id
// so its hit is told apart from those of earlier flights.
void Z_GunnerBullet::ResetData() {
    m_TargetMove = nullptr;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    IS_ALIVE = true;
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* manager = InGameManager::getInstance()) m_DamInstanceID = manager->GenDamInstanceID();
}

void Z_GunnerBullet::StartMove(engine::Vec3 targetPos) {
    // Goes first because it clears m_TargetMove; a leftover moving target would be used in place
    // of targetPos.
    ResetData();
    m_TargetPos = targetPos;
    MoveByTransform();
}

float Z_GunnerBullet::FlightDistance() const {
    // The floor is the larger of the bullet's minimum range and 3, so a shooter without a range still
    // reaches across the screen it stands on.
    const float floor = std::max(m_MinRange, 3.0f);
    const float range = m_ZombieData ? m_ZombieData->m_Range : 0;
    // With a minimum of 0, a range of 2 gives 3 and a range of 12 gives 12; with a minimum of 5, a
    // range of 4 gives 5.
    return range > floor ? range : floor;
}

// Hides the other looks before playing the chosen one, so flight and impact are not seen together.
void Z_GunnerBullet::ShowOnly(const engine::Handle<engine::anim::SkeletonAnimation>& shown, bool loop) {
    for (const auto* anim : {&m_AnimFly, &m_AnimDam, &m_AnimImpact})
        if (*anim != shown) EnemyAnim::Hide(*anim);
    EnemyAnim::ShowAndPlay(shown, "idle", loop);
}

void Z_GunnerBullet::MoveByTransform() {
    ShowOnly(m_AnimFly, true);
    engine::Transform* transform = GetTransform();
    const engine::Vec3 position = transform->GetPosition();
    // A moving target is sampled once, at launch; the bullet does not home in on it.
    engine::Vec3 aim = m_TargetMove ? m_TargetMove->GetTransform()->GetPosition() : m_TargetPos;
    aim.z = position.z;
    const float distance = FlightDistance();
    m_MoveDirect = engine::Vec3((aim - position).xy().Normalized());
    // The target gives the direction and the range gives the length, so the bullet can fly past
    // its target or stop short of it. From (0, 0) toward (3, 4) the direction is (0.6, 0.8); a
    // distance of 10 ends at (6, 8), and at speed 8 that takes 1.25 s.
    const engine::Vec3 end = position + m_MoveDirect * distance;
    transform->SetRotationZ(MyUtils::LookToTarget2D((end - position).xy(), 1));
    if (auto* fly = m_AnimFly.Get()) fly->SetSortingOrder(kSortingLaunch);
    const int id = GetInstanceID();
    engine::Handle<Z_GunnerBullet> self(this);
    auto flight = engine::Sequence::Create();
    auto move = engine::DOMove(*transform, end, distance / m_BulletData.m_BulletSpeed);
    move->SetEase(engine::Ease::Linear);
    flight->Append(move).AppendCallback([self] {
        if (auto* bullet = self.Get()) bullet->OnFlightEnd();
    });
    // The same id goes on the flight, the sorting delay and the growth tween. One without it would
    // go on after the bullet has hit or returned to the pool.
    flight->SetId(id);
    auto order = engine::Sequence::Create();
    order->AppendInterval(kGrowInTime).AppendCallback([self] {
        if (auto* bullet = self.Get())
            if (auto* fly = bullet->m_AnimFly.Get()) fly->SetSortingOrder(kSortingFlying);
    });
    order->SetId(id);
    if (auto* holder = m_SpineHolder.Get()) {
        // Starts at nothing and grows to m_OriginScale, which Awake recorded; a derived bullet
        // that wants another shape must set it before this runs.
        holder->GetTransform()->SetLocalScale({0, 0, 0});
        engine::DOScale(*holder->GetTransform(), m_OriginScale, kGrowInTime)->SetId(id);
    }
}

void Z_GunnerBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    // Ground is handled first and ends the check either way: a bullet that ignores ground passes
    // through it.
    if (object->CompareTag(GameTag::GROUND)) {
        if (m_BulletData.m_CollideWithGround) DoBoomWithGround(&other);
        return;
    }
    if (!other.isTrigger() || !object->CompareTag(GameTag::HERO_HITBOX)) return;
    auto* hitBox = object->GetComponent<HeroHitboxController>();
    HeroController* hero = hitBox ? hitBox->m_Hero.Get() : nullptr;
    if (!hero || !IS_ALIVE) return;
    DamModel damage;
    damage.m_DamType = DamType::Bullet;
    damage.m_Dam = m_ZombieData ? m_ZombieData->m_DamShot : 0;
    damage.m_ImpactDirect = m_MoveDirect.xy();
    damage.m_InstanceID = m_DamInstanceID;
    // The bullet ends only if the hero took the hit; when DoHitted refuses it, the bullet flies
    // on.
    if (hero->DoHitted(damage, nullptr)) DoBoomWithHero(&other);
}

// Stops the flight where it is, so the impact shows at the point of contact. The object goes back
// to the pool 3 s later, which leaves the impact animation time to play. Callers test IS_ALIVE
// first, so one flight schedules one return.
void Z_GunnerBullet::EndAlive() {
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    Invoke("EndMove", 3);
}

void Z_GunnerBullet::DoBoomWithGround(engine::Collider2D*) {
    if (!IS_ALIVE) return;
    EndAlive();
    ShowOnly(m_AnimImpact, false);
}

// Returns true when this contact ended the bullet, and false when it had already ended.
bool Z_GunnerBullet::DoBoomWithHero(engine::Collider2D*) {
    if (!IS_ALIVE) return false;
    EndAlive();
    ShowOnly(m_AnimDam, false);
    if (auto* sound = SoundConfig::getInstance()) SoundManager::getInstance()->PlaySound(sound->sfx_bullet_hit_ground);
    return true;
}

void Z_GunnerBullet::ForceDestroy() {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    // Without this, an EndMove still waiting from EndAlive would run later and return the object a
    // second time, perhaps in the middle of its next flight.
    CancelInvoke("EndMove");
    EndMove();
}

void Z_GunnerBullet::EndMove() {
    // Stops the tweens before the object goes back, so no flight callback runs on a pooled bullet.
    engine::TweenManager::Instance().Kill(GetInstanceID());
    engine::ObjectPool::Instance().Return(GetGameObject());
    for (const auto* anim : {&m_AnimFly, &m_AnimDam, &m_AnimImpact}) EnemyAnim::Hide(*anim);
}

// --- blade wave -------------------------------------------------------------------------------------------

void BladeWave::MoveByTransform() {
    m_HitHero = false;
    const float aimX = m_TargetMove ? m_TargetMove->GetTransform()->GetPosition().x : m_TargetPos.x;
    // Mirrors the wave by its scale: at x 5 with an aim at x 2 it gets -1, otherwise 1. This must
    // precede the base call, which grows the holder to this scale.
    m_OriginScale = {aimX < GetTransform()->GetPosition().x ? -1.0f : 1.0f, 1, 1};
    Z_GunnerBullet::MoveByTransform();
    // Undoes the turn the base made along the flight, so the wave stays upright and shows its
    // direction by the mirrored scale alone.
    GetTransform()->SetRotationZ(0);
}

// Ends contact but leaves the tweens running, so the wave hits once and still travels to the end
// of its path.
bool BladeWave::DoBoomWithHero(engine::Collider2D*) {
    IS_ALIVE = false;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(false);
    m_HitHero = true;
    return true;
}

void BladeWave::OnFlightEnd() {
    // After a hit the wave goes straight back to the pool at the end of its path; otherwise the
    // ordinary flight end applies.
    if (m_HitHero) {
        EndMove();
        return;
    }
    Z_GunnerBullet::OnFlightEnd();
}
