/*
 * Aims and fires for the flying shooters. Each physics step turns the body toward the target and,
 * while aiming, places the aim bone; an animation event starts a burst coroutine that takes pooled
 * bullets and sends them at m_PosGunDirect. DoStartAim and DoEndAim keep m_IsAiming, the aim track
 * and the IK mix in step; attacks and bursts lower the aim first and raise it afterwards.
 * IS_LOCK_AIM freezes facing, aim target and marker together. The two derived kinds reuse this
 * path and replace the templates, the aim point, the bullet's reach or the death.
 */
#include "enemies/Z_DragonFly.h"

#include "content/GamePrefabManager.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"

namespace {
constexpr const char* kAimOn = "aim_on";
constexpr const char* kAimOff = "aim_off";
constexpr const char* kAimBone = "Aim_target";
}  // namespace

// --- dragonfly: life ------------------------------------------------------------------------------------

void Z_DragonFly::OnCreate() {
    Z_Flyer::OnCreate();
    InitEnemy();
    LoadPrefabs();
}

void Z_DragonFly::LoadPrefabs() {
    Z_Flyer::LoadPrefabs();
    if (!IsPlaying()) return;
    TakeShotTemplates();
}

// The manager's fields are read after LoadEnemyShotPrefabs has run. Without a manager both
// templates keep their present values, and a null one is tolerated later: TakeBullet gives no
// bullet and ISpawnBullet skips the flash.
void Z_DragonFly::TakeShotTemplates() {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    if (!prefabs) return;
    prefabs->LoadEnemyShotPrefabs();
    m_PrefBullet = prefabs->m_PrefZGunnerBullet;
    m_PrefVoltrane = prefabs->m_PrefZVoltrane_Medium;
}

// The listener holds a handle and checks it at each event, so an event that comes after the enemy
// is gone does nothing. The member pointer still dispatches virtually, so passing OnFire reaches
// an override. No listener id is kept, so register each event once: a second call would add a
// second burst.
void Z_DragonFly::ListenTo(const char* eventName, void (Z_DragonFly::*handler)()) {
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    engine::Handle<Z_DragonFly> self(this);
    state->AddEventListener(eventName, [self, handler](engine::anim::TrackEntry&, const engine::anim::Event&) {
        if (auto* enemy = self.Get()) (enemy->*handler)();
    });
}

void Z_DragonFly::OnStart() {
    Z_Flyer::OnStart();
    m_IsAiming = false;
    InitBones();
    ListenTo(ZombieAnimEvent::Fire, &Z_DragonFly::OnFire);
}

void Z_DragonFly::InitAimConstraint() {
    engine::anim::Skeleton* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    ikAim = skeleton ? skeleton->FindIkConstraint(kAimBone) : nullptr;
    if (!ikAim) return;
    // Keeps the constraint's starting strength, because DoEndAim sets the mix to 0 and DoStartAim
    // needs this value to restore it. Read it before the aim is first lowered, or 0 would be
    // stored.
    ikAimMix = ikAim->Mix();
    // The default aim point sits level with the root bone, so an untrue aim looks straight ahead.
    if (auto* aim = m_DefaultAimTarget.Get(); aim && m_BoneAimRoot) {
        engine::Vec3 at = aim->GetTransform()->GetPosition();
        at.y = m_SkeletonAnim->BoneWorldPosition("root").y;
        aim->GetTransform()->SetPosition(at);
    }
}

void Z_DragonFly::InitBones() {
    engine::anim::Skeleton* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    m_BoneFirePoint = skeleton->FindBone("fire_point");
    m_BoneGunDirect = skeleton->FindBone("gun_direct");
    m_BoneAimRoot = skeleton->FindBone("root");
    m_BoneAim = skeleton->FindBone(kAimBone);
    // Comes last because it tests m_BoneAimRoot before levelling the default aim point.
    InitAimConstraint();
}

void Z_DragonFly::ResetData() {
    Z_Flyer::ResetData();
    // A lock left from an earlier attack would keep UpdateAiming from turning the enemy or
    // choosing an aim point.
    IS_LOCK_AIM = false;
    m_BulletData.Normalize();
}

void Z_DragonFly::OnAppearFinish() {
    // Tested before the base call, so a repeated call cannot clear m_IsAiming while the aim
    // animation and IK are still on.
    if (IS_APPEAR_FINISH) return;
    Z_Flyer::OnAppearFinish();
    m_IsAiming = false;
}

void Z_DragonFly::OnPhysicsStep() {
    Z_Flyer::OnPhysicsStep();
    // Runs after the base step, so it aims at the target that step left in m_TargetAttack.
    UpdateAiming();
}

// Repeated calls cost little while the target stays, as DoStartAim returns at once when the aim is
// up. A lost target goes through Invoke by name, so DoEndAim must stay listed in ENGINE_METHODS.
void Z_DragonFly::UpdateFindTargetAttack() {
    Z_Flyer::UpdateFindTargetAttack();
    if (!IS_ALIVE) return;
    if (m_TargetAttack)
        DoStartAim();
    else
        Invoke("DoEndAim", 0);
}

// Lowers the aim first, so the aim pose and IK do not pull on the body during the attack;
// OnAttackFinish raises it again.
void Z_DragonFly::DoAttack() {
    DoEndAim();
    Z_Flyer::DoAttack();
}

void Z_DragonFly::OnAttackFinish() {
    Z_Flyer::OnAttackFinish();
    DoStartAim();
}

// Goes straight to ZombieController's death, past Z_DragonFly::DoDie, so a derived kind can die
// without the physics shutdown done there.
void Z_DragonFly::DieOrigin(float dam, DamType damType, bool animDie) { ZombieController::DoDie(dam, damType, animDie); }

void Z_DragonFly::DoDie(float dam, DamType damType, bool animDie) {
    DieOrigin(dam, damType, animDie);
    // Collider, gravity and simulation all go off, so the body stays where it died instead of
    // falling.
    DisablePhysicsCollider();
    SetBodyGravityScale(0);
    SetSimulated(false);
}

// --- dragonfly: aim ---------------------------------------------------------------------------------------

void Z_DragonFly::UpdateAiming() {
    if (IsDie() || IS_LOCK_AIM) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (target) {
        const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
        // The sign of dx picks the side: at x 5 with a target at x 3, dx is -2 and it faces left.
        // A target straight above or below gives 0 and counts as right.
        SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, true);
    }
    // May be null when there is no usable target and no default point; PlaceAimBone and the
    // readers of m_CurAimTarget check for that.
    engine::GameObject* aim = EnemyAim::AimPoint(target, m_CorrectAim, m_DefaultAimTarget.Get());
    m_CurAimTarget = aim;
    if (m_IsAiming) EnemyAim::PlaceAimBone(m_SkeletonAnim.Get(), m_BoneAim, aim);
}

void Z_DragonFly::DoStartAim() {
    // Searches, finished attacks and finished bursts all call this; without the guard each call
    // would restart the raise animation.
    if (m_IsAiming) return;
    CancelInvoke("DoEndAim");
    m_IsAiming = true;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAim);
    PlayOnce(kTrackAim, kAimOn);
    if (ikAim) ikAim->SetMix(ikAimMix);
}

void Z_DragonFly::DoEndAim() {
    if (!m_IsAiming) return;
    CancelInvoke("DoEndAim");
    m_IsAiming = false;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAim);
    PlayOnce(kTrackAim, kAimOff);
    // At mix 0 the constraint no longer bends the bones, so the body follows its plain animation.
    if (ikAim) ikAim->SetMix(0);
}

// --- dragonfly: burst --------------------------------------------------------------------------------------

void Z_DragonFly::OnFire() {
    if (m_SkeletonAnim) {
        // Brings the pose up to date before the bones are read; otherwise the muzzle could come
        // from an earlier pose.
        m_SkeletonAnim->UpdateNow();
        m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("gun_direct"));
        m_PosSpawnPoint = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point"));
    }
    StartCoroutine(ISpawnBullet(m_PosSpawnPoint.xy()));
}

// Replaces the gun's direction point with the aim target's real position, once per burst. With no
// aim target, or with the aim locked, the bone position read in OnFire stands.
void Z_DragonFly::NormalizeAim() {
    if (auto* aim = m_CurAimTarget.Get(); aim && !IS_LOCK_AIM) m_PosGunDirect = aim->GetTransform()->GetPosition();
}

// posSpawn is a copy, so a burst keeps its muzzle even when a later event overwrites
// m_PosSpawnPoint. With 3 bullets 0.05 s apart, shots leave at about 0, 0.05 and 0.10 s and the
// aim returns at about 0.15 s, since the last bullet is followed by a wait too.
engine::Routine Z_DragonFly::ISpawnBullet(engine::Vec2 posSpawn) {
    if (IsDie()) co_return;
    DoEndAim();
    NormalizeAim();
    if (m_PrefVoltrane)
        if (engine::GameObject* flash = engine::ObjectPool::Instance().Take(m_PrefVoltrane, m_PosSpawnPoint))
            if (auto* effect = flash->GetComponent<Z_VoltraneEffect>())
                effect->StartEffect(m_PosGunDirect.xy() - posSpawn, false);
    for (int i = 0; i < m_BulletsPerShot; ++i) {
        SpawnBullet(posSpawn);
        co_await engine::WaitForSeconds(m_DeltaTimeBullet);
    }
    DoStartAim();
}

void Z_DragonFly::SpawnBullet(engine::Vec2 posSpawn) {
    // Checked for each bullet, because the shooter can die during the waits between them.
    if (!IsDie()) DoSpawnBullet(posSpawn);
}

Z_GunnerBullet* Z_DragonFly::TakeBullet(engine::Vec2 posSpawn) {
    if (IsDie() || !m_PrefBullet) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefBullet, engine::Vec3(posSpawn),
                                                                     InGameManager::GetEnemyBulletParent());
    Z_GunnerBullet* bullet = object ? object->GetComponent<Z_GunnerBullet>() : nullptr;
    if (!bullet) {
        // An object without the bullet component goes back to the pool, or it would stay taken
        // with nobody to return it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    // SetData fills speed and range, then ResetData clears any moving target and old tweens. The
    // flight is not started here, so the caller can still change the range before MoveByTransform
    // reads it.
    bullet->SetData(m_ZombieData, m_BulletData);
    object->GetTransform()->SetPosition(engine::Vec3(posSpawn));
    bullet->ResetData();
    bullet->m_TargetPos = m_PosGunDirect;
    return bullet;
}

void Z_DragonFly::DoSpawnBullet(engine::Vec2 posSpawn) {
    if (Z_GunnerBullet* bullet = TakeBullet(posSpawn)) bullet->MoveByTransform();
}

// --- fire bat -----------------------------------------------------------------------------------------------

void Z_FireBat::TakeShotTemplates() {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    if (!prefabs) return;
    prefabs->LoadEnemyShotPrefabs();
    m_PrefBullet = prefabs->m_PrefZFireBatBullet;
    m_PrefVoltrane = prefabs->m_PrefZVoltrane_FireBat;
}

void Z_FireBat::DoDie(float dam, DamType damType, bool animDie) {
    // Calling DieOrigin leaves out the dragonfly's physics shutdown; hiding the holder removes the
    // body from view instead.
    DieOrigin(dam, damType, animDie);
    SetHolderActive(false);
}

// --- quadrone ----------------------------------------------------------------------------------------------

void Z_Quadrone::LoadPrefabs() {
    // Calls the flyer's version, not the dragonfly's, which would run TakeShotTemplates and
    // overwrite shots the template already names.
    Z_Flyer::LoadPrefabs();
    if (!IsPlaying()) return;
    GamePrefabManager* prefabs = GetGamePrefabManager();
    if (prefabs) prefabs->LoadEnemyShotPrefabs();
    // The template names its own shots; without them it fires the gunners' bullet and flash.
    if (!m_PrefBullet && prefabs) m_PrefBullet = prefabs->m_PrefZGunnerBullet;
    if (!m_PrefVoltrane && prefabs) m_PrefVoltrane = prefabs->m_PrefZVoltrane_Medium;
    if (m_PrefBullet && m_PrefVoltrane) {
        GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolShots);
        GamePrefabManager::CreateRecyleBin(m_PrefVoltrane, kPoolShots);
    }
}

void Z_Quadrone::InitBones() {
    engine::anim::Skeleton* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // Tables of member addresses let one loop fill the eight numbered fields: index 0 takes
    // fire_point_1 and index 3 takes fire_point_4.
    engine::anim::Bone** firePoints[] = {&m_BoneFirePoint1, &m_BoneFirePoint2, &m_BoneFirePoint3, &m_BoneFirePoint4};
    engine::anim::Bone** gunDirects[] = {&m_BoneGunDirect1, &m_BoneGunDirect2, &m_BoneGunDirect3, &m_BoneGunDirect4};
    for (int i = 0; i < 4; ++i) {
        *firePoints[i] = skeleton->FindBone("fire_point_" + std::to_string(i + 1));
        *gunDirects[i] = skeleton->FindBone("gun_direct_" + std::to_string(i + 1));
    }
    m_BoneAimRoot = skeleton->FindBone("root");
    m_BoneAim = skeleton->FindBone(kAimBone);
    InitAimConstraint();
    // The casts give the handlers the base pointer type that ListenTo takes. They are valid
    // because the object they are called on is this same quadrone.
    ListenTo("fire1_2", static_cast<void (Z_DragonFly::*)()>(&Z_Quadrone::OnFireTop));
    ListenTo("fire3_4", static_cast<void (Z_DragonFly::*)()>(&Z_Quadrone::OnFireBottom));
}

void Z_Quadrone::OnPhysicsStep() {
    // Goes first because it refreshes m_CurAimTarget, which the marker follows.
    Z_DragonFly::OnPhysicsStep();
    engine::GameObject* aim = m_CurAimTarget.Get();
    const engine::Vec2 at = Position();
    const bool marks = aim && IS_APPEAR_FINISH && IS_ALIVE && !IS_BLINDING && !IS_SLEEPING &&
                       InGameManager::CheckPointInsideScreen(at.x, at.y, 0);
    if (!marks) {
        ShowAimLockTarget(false);
        return;
    }
    // While locked the marker is not moved, which holds it at the point under attack. A marker
    // hidden by sleep, blindness or leaving the screen restarts through DoFollowTarget, so its
    // idle loop and thin line come back.
    if (!IS_LOCK_AIM) {
        auto* marker = m_AnimLockTarget.Get();
        if (marker && !marker->GetGameObject()->activeSelf()) DoFollowTarget();
        if (marker) marker->GetTransform()->SetPosition(aim->GetTransform()->GetPosition());
    }
    ShowAimLockTarget(true);
}

void Z_Quadrone::ShowAimLockTarget(bool isShow) {
    if (auto* marker = m_AnimLockTarget.Get()) marker->GetGameObject()->SetActive(isShow);
    if (auto* line = m_LineAim.Get()) {
        if (isShow)
            line->ShowLine();
        else
            line->HideLine();
    }
}

void Z_Quadrone::SetLineWidth(float width) {
    if (auto* line = m_LineAim.Get())
        if (auto* renderer = line->m_Line.Get()) renderer->SetWidth(width, width);
}

void Z_Quadrone::DoFollowTarget() {
    if (!IS_ALIVE) return;
    // Drops a delayed call still waiting from OnAttackFinish, so following is not restarted a
    // second time.
    CancelInvoke("DoFollowTarget");
    IS_LOCK_AIM = false;
    ShowAimLockTarget(true);
    if (auto* marker = m_AnimLockTarget.Get()) {
        if (auto* state = marker->GetAnimationState()) {
            // Clears the focus animation as well, which sits on its own track above idle and would
            // otherwise stay applied.
            state->ClearTracks();
            if (marker->HasAnimation("idle")) state->AddAnimation(0, "idle", true, 0);
        }
        if (auto* aim = m_CurAimTarget.Get()) marker->GetTransform()->SetPosition(aim->GetTransform()->GetPosition());
    }
    SetLineWidth(kLineFollow);
}

void Z_Quadrone::DoLockTarget() {
    // From here UpdateAiming and the marker's tracking stand still until the flag is cleared, so a
    // target that moves leaves the marked point behind.
    IS_LOCK_AIM = true;
    if (auto* marker = m_AnimLockTarget.Get())
        if (auto* state = marker->GetAnimationState(); state && marker->HasAnimation("focus"))
            state->SetAnimation(kTrackFocus, "focus", false);
    if (auto* line = m_LineAim.Get()) line->ShowLine();
    SetLineWidth(kLineLocked);
}

void Z_Quadrone::DoAttack() {
    DoLockTarget();
    DoEndAim();
    Z_Flyer::DoAttack();
}

// The shot point comes from the aim bone, which UpdateAiming no longer places while the aim is
// locked. The empty NormalizeAim keeps ISpawnBullet from replacing it with the live target.
void Z_Quadrone::OnFireTop() {
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
    if (m_SkeletonAnim) m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition(kAimBone));
    SpawnBullet(1);
    SpawnBullet(2);
}

void Z_Quadrone::OnFireBottom() {
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
    if (m_SkeletonAnim) m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition(kAimBone));
    SpawnBullet(3);
    SpawnBullet(4);
}

engine::anim::Bone* Z_Quadrone::FirePoint(int bulletPos) const {
    switch (bulletPos) {
        case 1: return m_BoneFirePoint1;
        case 2: return m_BoneFirePoint2;
        case 3: return m_BoneFirePoint3;
        case 4: return m_BoneFirePoint4;
        default: return nullptr;
    }
}

// Finds one gun's muzzle and starts a burst of its own for it. That burst calls the Vec2 overload
// for each bullet, which leads to this class's DoSpawnBullet.
void Z_Quadrone::SpawnBullet(int bulletPos) {
    if (FirePoint(bulletPos) && m_SkeletonAnim)
        m_PosSpawnPoint =
            engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point_" + std::to_string(bulletPos)));
    StartCoroutine(ISpawnBullet(m_PosSpawnPoint.xy()));
}

void Z_Quadrone::DoSpawnBullet(engine::Vec2 posSpawn) {
    Z_GunnerBullet* bullet = TakeBullet(posSpawn);
    if (!bullet) return;
    bullet->m_MinRange = kMinBulletRange;
    auto* marker = m_AnimLockTarget.Get();
    const float reach = marker ? (marker->GetTransform()->GetPosition().xy() - posSpawn).Length() : 0;
    bullet->m_BulletData.m_BulletRange = reach;
    // FlightDistance reads m_Range, so this is what ends the flight at the marker. The record is
    // the bullet's own copy from SetData, so the quadrone's range is untouched. A marker 7 units
    // away gives a flight of 7; one 2 units away gives 3, the minimum set above.
    if (bullet->m_ZombieData) bullet->m_ZombieData->m_Range = reach;
    bullet->MoveByTransform();
}

void Z_Quadrone::OnAttackFinish() {
    Z_DragonFly::OnAttackFinish();
    // The lock outlives the attack by half a second: the base call has raised the aim, but
    // UpdateAiming stays idle until DoFollowTarget unlocks it.
    Invoke("DoFollowTarget", kFollowAgain);
}

void Z_Quadrone::DoSleepStart(float timeSleep) {
    Z_DragonFly::DoSleepStart(timeSleep);
    // Read after the base call, so the marker stays if the sleep did not take hold.
    if (IS_SLEEPING) ShowAimLockTarget(false);
}

void Z_Quadrone::DoBlindStart(float timeBlind) {
    Z_DragonFly::DoBlindStart(timeBlind);
    if (IS_BLINDING) ShowAimLockTarget(false);
}

void Z_Quadrone::DoDie(float dam, DamType damType, bool animDie) {
    Z_DragonFly::DoDie(dam, damType, animDie);
    // A delayed DoFollowTarget cannot bring the marker back, as it returns when IS_ALIVE is false.
    ShowAimLockTarget(false);
}
