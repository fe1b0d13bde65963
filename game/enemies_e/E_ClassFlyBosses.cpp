/*
 * Drives five flying bosses, four of which turn a think step into a timed attack: the step waits
 * for the attack to fall due, picks a gun, then schedules the next stage by name through Invoke,
 * and a volley fires batches of bullets. DecideAttack leaves its choice in customeConfig and a
 * bullet prefab member, which SpawnBullet reads later, so the choice must come before the volley
 * starts. A boss can die between stages, so the delayed steps that start an attack test IsDie
 * first. The dead clone differs: it releases a ring of pooled copies of its kind and counts them
 * into the room.
 */
#include "enemies_e/E_ClassFlyBosses.h"

#include <algorithm>
#include <random>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_BulletController.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"

namespace {
// E_ClassHoverBoss declares a constant of the same name, which hides this one inside its methods,
// so a change here reaches the other bosses but not that one.
constexpr float kAnimDelay = 0.05f;

// Returns null when there is no gun, so callers test the result before they create a pool for it.
std::shared_ptr<engine::ObjectTemplate> LoadGunBullet(const std::shared_ptr<EnemyGunModel>& gun) {
    if (!gun) return nullptr;
    const std::string type = EnemyGunTypeText(gun->m_GunType);
    return GameUtils::LoadPrefabEnemyBullet(type, gun->m_NameCode, type);
}

// The third gun of a kind: its own record by code, else the second gun copied.
std::shared_ptr<EnemyGunModel> ThirdGun(const std::string& code, const std::shared_ptr<EnemyGunModel>& second) {
    // A code that loads nothing falls through to the clone, so the result is null only when the
    // second gun is missing as well.
    if (!code.empty())
        if (auto gun = GameUtils::LoadEnemyGunModel(code)) return gun;
    return second ? second->Clone() : nullptr;
}

bool Thinks(const ZombieController& enemy) {
    return !enemy.IS_PAUSE && enemy.IS_ALIVE && enemy.IS_APPEAR_FINISH && !enemy.IS_SLEEPING;
}

// The next place in a gun cycle of `total` guns.
int NextInCycle(int count, int total) {
    // A total of 0 counts upwards without wrapping, and -1 pins the cycle to gun 0. Otherwise it
    // wraps: with 3 guns, 0 gives 1, 1 gives 2 and 2 gives 0.
    if (total == 0) return count + 1;
    if (total == -1) return 0;
    return (count + 1) % total;
}

bool InView(engine::Vec2 p, float shrink) { return InGameManager::CheckPointInsideCamera(p.x, p.y, shrink); }
}  // namespace

// --- hover boss ------------------------------------------------------------------------------------------

void E_ClassHoverBoss::OnCreate() {
    // The shot object is moved onto the fire-point bone once, here; ShotPoint afterwards reads the
    // object's position and not the bone's.
    E_ClassMoveFly45::OnCreate();
    m_DiveFXExist = false;
    m_ChaseTotalTime = kChaseTime;
    if (m_BoneFirePoint)
        if (auto* shot = m_NormalShotPos.Get()) shot->GetTransform()->SetPosition(engine::Vec3(BoneWorld(m_BoneFirePoint)));
    if (m_BoneGunDirect) m_GunDirect = engine::Vec3(BoneWorld(m_BoneGunDirect));
}

engine::Vec2 E_ClassHoverBoss::ShotPoint() const {
    if (auto* shot = m_NormalShotPos.Get()) return shot->GetTransform()->GetPosition().xy();
    return BoneWorld(m_BoneFirePoint);
}

// Stops a volley that may still be waiting between bullets and clears batchCount. That count is a
// member that outlives the coroutine, so a volley cut short would otherwise leave the next one
// with fewer batches.
void E_ClassHoverBoss::ResetData() {
    if (auto* charge = m_ChargeFX.Get()) charge->EndCharge();
    m_Attacking = false;
    StopCoroutine(m_ShotRoutine);
    batchCount = 0;
    E_ClassMoveFly45::ResetData();
}

void E_ClassHoverBoss::UpdateAI() {
    if (Thinks(*this) && !InGameManager::IS_SHOWING_POPUP_PERK) AIUpdateMove();
}

// Both timers stand still while an attack or a dive runs, and a pending turn waits until the dive
// is over, so nothing but the attack steers the boss during that time.
void E_ClassHoverBoss::AIUpdateMove() {
    if (deciceDir && !m_IsChasing) ChangeMoveDirect();
    if (!m_Attacking && !m_IsChasing) {
        attackTimeCount += engine::Time::fixedDeltaTime();
        changeDirTimeCount += engine::Time::fixedDeltaTime();
    }
    if (changeDirTimeCount > changeDirTime) {
        changeDirTimeCount = 0;
        deciceDir = true;
    }
    // The attack starts on the first step where the counter has passed the cooldown; reaching it
    // exactly is not enough.
    if (attackTimeCount <= m_ZombieData->m_CoolDownATK) return;
    attackTimeCount = 0;
    if (!m_Attacking) {
        if (auto* charge = m_ChargeFX.Get(); charge && m_CurGun) {
            charge->SetLifeTimeOutEnd(m_CurGun->m_Phase1 + m_CurGun->m_Phase2, 1);
            charge->StartCharge();
        }
        // The string must match a name listed in ENGINE_METHODS in the header, so renaming the
        // method means changing both places.
        Invoke("AIUpdateAttack", kAttackDelay);
    }
    // Set now and not in AIUpdateAttack, so that the timers and direction changes are already held
    // during the 0.75 second wind-up.
    m_IsChasing = m_Attacking = true;
}

// Stops the boss, fixes the dive course through StartChase, and leaves the gun's m_Phase1 as a
// pause before StartShoot. A missing gun gives no pause, and NormalShot then ends without firing.
void E_ClassHoverBoss::AIUpdateAttack() {
    if (IsDie()) return;
    Invoke("ActivateAnimationIdle", kAnimDelay);
    SetVelocity({0, 0});
    m_IsChasing = false;  // the dive is aimed afresh
    StartChase();
    Invoke("StartShoot", m_CurGun ? m_CurGun->m_Phase1 : 0);
}

// Only prepares the dive: the velocity is worked out here but applied by NormalShot at the start
// of each batch.
void E_ClassHoverBoss::StartChase() {
    m_ChaseTotalTime = kChaseTime;
    m_ChaseSpeedRate = kDiveSpeedRate;
    m_IsChasing = true;
    deciceDir = false;
    // The course is fixed at this moment and does not follow the target. With a move speed of 2
    // the vector has length 12, whatever the distance.
    delta = engine::Vec3((TargetPoint() - Position()).Normalized() * (GetMoveSpeed() * kDiveSpeedRate));
    if (!IS_MOVING) {
        m_CurrentState = ZombieState::Run;
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackMove);
        IS_MOVING = true;
    }
    attackTimeCount = changeDirTimeCount = 0;
    InvokeRunAnim(delta.x);
    m_ForgeStopChase = false;
}

void E_ClassHoverBoss::StartShoot() {
    if (IsDie()) return;
    // A volley still running is ended first, since two of them would both advance batchCount.
    StopCoroutine(m_ShotRoutine);
    m_ShotRoutine = StartCoroutine(NormalShot());
}

// Fires m_BatchCount fans while diving. The gun is held in a local pointer so that it stays alive
// across the waits. The fan's direction is taken once at the start, so later batches keep it even
// when the target or the boss has moved.
engine::Routine E_ClassHoverBoss::NormalShot() {
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) co_return;
    // With 5 bullets 10 degrees apart the first is turned by +20 degrees, and the loop then steps
    // down through +10, 0 and -10 to -20.
    const int n = gun->m_BulletsPerShot;
    const float a = gun->m_BulletDeltaAngle;
    // The fan's middle passes through where the target is now.
    const engine::Vec2 first = MyUtils::RotateVector2(TargetPoint() - ShotPoint(), a * (n - 1) / 2);
    // A dive that begins out of view must not count as having left it, so the check below is held
    // back until the boss has been seen inside once.
    m_StartChaseOutSide = !InView(Position(), kView);
    while (true) {
        co_await WaitWhileFrozen();
        Invoke("DoAnimDive", kAnimDelay);
        m_IsChasing = true;
        // Applied again for each batch, which also replaces a course that the out-of-view branch
        // set after the previous one.
        SetVelocity(delta.xy());
        for (int i = 0; i < n; ++i) {
            // A frozen frame uses up its turn in the loop, so the bullet due then is dropped and
            // not fired late.
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            const engine::Vec2 from = ShotPoint();
            SpawnBulletAttack2(from, engine::Vec3(from + MyUtils::RotateVector2(first, -a * i)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
            if (IsDie()) co_return;
        }
        const engine::Vec2 at = Position();
        if (m_StartChaseOutSide && InView(at, kView)) m_StartChaseOutSide = false;
        // Having left the view, the boss turns to a ground-seeking direction at its normal move
        // speed instead of flying on along the dive.
        if (!InView(at, kView) && !m_StartChaseOutSide) {
            m_ForgeStopChase = true;
            m_CurFlyDirect = AtMoveSpeed(ChooseDirectToGround());
            SetVelocity(m_CurFlyDirect);
        }
        // Since the count is raised before the test, a batch count of 0 or 1 gives one fan.
        // EndAttack clears the attack flags at once, while the closing OnAttackFinish waits for
        // the gun's m_Phase3.
        if (++batchCount >= gun->m_BatchCount) {
            batchCount = 0;
            if (auto* charge = m_ChargeFX.Get()) charge->EndCharge();
            EndAttack();
            SetVelocity({0, 0});
            m_ForgeStopChase = false;
            ChangeMoveDirect();
            Invoke("ActivateAnimationIdle", kAnimDelay);
            Invoke("OnAttackFinish", gun->m_Phase3);
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

void E_ClassHoverBoss::SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos) {
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (bullet) bullet->StartMove(targetPos, targetPos);
}

void E_ClassHoverBoss::EndAttack() {
    E_ClassMoveFly45::EndAttack();
    m_Attacking = m_IsChasing = false;
}

// Stands the boss still again and lets it pick a new direction half a second later.
void E_ClassHoverBoss::OnAttackFinish() {
    E_ClassMoveFly45::OnAttackFinish();
    SetVelocity({0, 0});
    m_Attacking = false;
    Invoke("ChangeMoveDirect", kTurnDelay);
}

void E_ClassHoverBoss::DoAnimAttack() {
    if (!HasAnim("attack")) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack");
}

// Clears the attack track first so that the animation starts from its beginning for every fan. The
// dive effect plays on the hit track, beside the attack and not in place of it.
void E_ClassHoverBoss::DoAnimDive() {
    if (IsDie() || !HasAnim("attack")) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    if (HasAnim("fx_dive_start")) PlayOnce(kTrackHit, "fx_dive_start");
    PlayOnce(kTrackAttack, "attack");
}

void E_ClassHoverBoss::ActivateAnimationIdle() {
    if (IsDie()) return;
    ClearAllTracks();
    PlayLoop(kTrackBody, "idle");
}

// --- curve boss ------------------------------------------------------------------------------------------

void E_ClassCurveBoss::LoadWeaponConfig() {
    // With a code set, ThirdGun decides, and its fallback is a plain copy of the second gun. Only
    // an empty code leads to the mirrored copy below.
    E_ClassMoveFly45::LoadWeaponConfig();
    if (!m_WeaponCode.empty()) {
        m_Weapon3 = ThirdGun(m_WeaponCode, m_Weapon2);
        return;
    }
    // Without a gun of its own the third attack mirrors the second: its bullets bend the other way.
    m_Weapon3 = m_Weapon2 ? m_Weapon2->Clone() : nullptr;
    // The sign is flipped on a clone because m_Weapon2 is still fired in its own turn: an angle
    // velocity of 30 there becomes -30 here.
    if (m_Weapon3) m_Weapon3->m_AngleVelocity = -m_Weapon3->m_AngleVelocity;
}

// Reads m_Weapon3, so LoadWeaponConfig has to have run before this.
void E_ClassCurveBoss::LoadPrefabs() {
    E_ClassMoveFly45::LoadPrefabs();
    m_Weapon3Prefab = LoadGunBullet(m_Weapon3);
    if (m_Weapon3Prefab) GamePrefabManager::CreateRecyleBin(m_Weapon3Prefab, kThirdGunPool);
}

void E_ClassCurveBoss::DecideAttack() {
    // The count moves on before the choice, so starting from 0 the first attack uses the second
    // gun, then come the third and the main one.
    AttackCount = NextInCycle(AttackCount, TotalAttackCount);
    switch (AttackCount) {
        case 0:
            customeConfig = m_CurGun;
            m_CurrentBulletPrefab = m_PrefabBullet;
            m_PrepareAnimName = "attack_1_prepare";
            m_AttackAnimName = "attack_1";
            break;
        case 1:
            customeConfig = m_Weapon2;
            m_CurrentBulletPrefab = m_Weapon2Prefab;
            m_PrepareAnimName = "attack_2_prepare";
            m_AttackAnimName = "attack_2";
            break;
        case 2:
            customeConfig = m_Weapon3;
            m_CurrentBulletPrefab = m_Weapon3Prefab;
            m_PrepareAnimName = "attack_2_prepare";
            m_AttackAnimName = "attack_2";
            break;
        // Reached only when the total is changed so that the count passes 2; the previous gun,
        // prefab and animations then stay in use.
        default:
            break;
    }
}

void E_ClassCurveBoss::UpdateAI() {
    if (ThinksThisStep()) AIUpdateMove();
}

// Once an attack is due the boss stops and the gun is chosen before anything reads customeConfig,
// since the charge and the delay both take their length from that gun.
void E_ClassCurveBoss::AIUpdateMove() {
    if (!WanderUntilAttackDue()) return;
    attackTimeCount = 0;
    m_OnAttack = true;
    SetVelocity({0, 0});
    DecideAttack();
    const float phase1 = customeConfig ? customeConfig->m_Phase1 : 0;
    if (auto* charge = m_ChargeFX.Get()) {
        charge->SetLifeTimeAll(phase1, 2);
        charge->StartCharge();
    }
    Invoke("ActivateAnimationPrepareAttack", kAnimDelay);
    // The lower bound keeps the shot from being scheduled ahead of the preparation animation when
    // the gun's m_Phase1 is shorter than 0.05.
    Invoke("AIUpdateAttack", std::max(kAnimDelay, phase1));
}

void E_ClassCurveBoss::AIUpdateAttack() {
    if (IsDie()) return;
    StopCoroutine(m_FireRoutine);
    m_FireRoutine = StartCoroutine(Fire());
}

// Fires the chosen gun batch by batch and ends through EndAttack, at once when there is no gun and
// otherwise after m_Phase3, so that m_OnAttack is cleared and the boss flies on.
engine::Routine E_ClassCurveBoss::Fire() {
    const std::shared_ptr<EnemyGunModel> gun = customeConfig;
    if (!gun) {
        EndAttack();
        co_return;
    }
    const int n = gun->m_BulletsPerShot;
    const float a = gun->m_BulletDeltaAngle;
    int batches = 0;
    // Left is the starting direction for a round shot, and the fallback for an aimed shot that has
    // no target.
    engine::Vec2 d{-1, 0};
    ClearAllTracks();
    while (true) {
        co_await WaitWhileFrozen();
        ActivateAnimationAttack();
        const engine::Vec2 from = BoneWorld(m_BoneFirePoint);
        // Aimed guns take the direction afresh for each batch, from the marker's parent when it
        // has one and otherwise from the marker itself.
        if (gun->m_FireType == FireType::AimShot)
            if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
                engine::Transform* marker = target->GetTransform();
                engine::Transform* body = marker->GetParent() ? marker->GetParent() : marker;
                d = body->GetPosition().xy() - from;
            }
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            // Only round shots are spread: 4 bullets at 90 degrees go left, down, right and up.
            // With other fire types all bullets of a batch share one direction.
            const engine::Vec2 direction = gun->m_FireType == FireType::RoundShot ? MyUtils::RotateVector2(d, a * i) : d;
            SpawnBullet(from, engine::Vec3(from + direction));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
            if (IsDie()) co_return;
        }
        if (++batches >= gun->m_BatchCount) {
            if (auto* charge = m_ChargeFX.Get()) charge->EndCharge();
            Invoke("EndAttack", gun->m_Phase3);
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

// The main prefab must exist even when another gun is chosen, because without it nothing is fired.
// It also stands in when the chosen gun has no prefab.
void E_ClassCurveBoss::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (IsDie() || !m_PrefabBullet) return;
    const auto& prefab = m_CurrentBulletPrefab ? m_CurrentBulletPrefab : m_PrefabBullet;
    E_BulletController* bullet = TakeBullet(prefab, customeConfig ? customeConfig : m_CurGun, posStart);
    if (bullet) bullet->StartMove(targetPos, TargetObject());
}

// Takes up the flight direction held in m_CurFlyDirect from before the stop, and only then clears
// m_OnAttack.
void E_ClassCurveBoss::EndAttack() {
    Invoke("ActivateAnimationIdle", kAnimDelay);
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
    m_OnAttack = false;
}

void E_ClassCurveBoss::ActivateAnimationIdle() {
    if (IsDie()) return;
    ClearAllTracks();
    PlayLoop(kTrackBody, "idle");
}

void E_ClassCurveBoss::ActivateAnimationAttack() {
    if (IsDie()) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    if (HasAnim(m_AttackAnimName)) PlayLoop(kTrackAttack, m_AttackAnimName);
}

// --- dead clone ------------------------------------------------------------------------------------------

void E_ClassDeadClone::DoDie(float dam, DamType damType, bool animDie) {
    // A second death call is ignored. The attack is closed and the shooting and knockback flags
    // cleared before the base handles the death.
    if (!IS_ALIVE) return;
    OnAttackFinish();
    m_IsShooting = false;
    IS_KNOCKING_BACK = false;
    E_ClassMoveFly45::DoDie(dam, damType, animDie);
}

// Works only while IS_ALIVE is still set, so it has to be called before the death clears that
// flag.
void E_ClassDeadClone::Duplicate() {
    SimpleLog::Log("Do Clone");
    if (!IS_ALIVE) return;
    if (m_ChildCloneDie.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    const int count = m_ZombieData->m_SpawnDieCount;
    // The range includes both ends, hence the minus one. An empty list would make it wrap round to
    // a huge index, which the return above prevents.
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneDie.size() - 1);
    int released = 0;
    for (int i = 0; i < count; ++i) {
        const auto& prefab = m_ChildCloneDie[pick(GameUtils::Random())];
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), GetTransform()->GetParent());
        auto* clone = object ? object->GetComponent<E_ClassDeadClone>() : nullptr;
        if (!clone) {
            // A prefab without the component goes back to the pool. Its place in the ring stays
            // empty, because the angle depends on i and not on the number released.
            if (object) engine::ObjectPool::Instance().Return(object);
            engine::LogError("dead clone: death clone {} is no dead clone", prefab->GetName());
            continue;
        }
        if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (auto* enemies = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(enemies, true);
        if (HeroController* hero = m_Hero.Get()) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        clone->Appear();
        clone->m_TargetAttack = m_TargetAttack;
        // A ring: straight down first, then on clockwise.
        clone->m_CurFlyDirect = MyUtils::RotateVector2({0, -1}, -(360.0f / static_cast<float>(count)) * i);
        clone->InitiateMove();
        ++released;
    }
    // Counts only the clones that really came out, so the room is not told of enemies that do not
    // exist. With a count of 4 and no failures they fly down, left, up and right.
    AddEnemiesToRoom(released);
}

// --- cloud boss ------------------------------------------------------------------------------------------

void E_ClassCloudBoss::OnCreate() {
    E_ClassMoveFly45::OnCreate();
    customeConfigExist = true;
    m_IgnoreVoltrane = true;
}

void E_ClassCloudBoss::DecideAttack() {
    // Advances before choosing, so from 0 the second gun fires first and the two then take turns.
    // A count outside 0 and 1 keeps the previous choice.
    AttackCount = NextInCycle(AttackCount, m_TotalAttactCount);
    if (AttackCount == 0) {
        customeConfig = m_CurGun;
        m_CurrentBulletPrefab = m_PrefabBullet;
        m_AttackAnimName = "attack_1";
    } else if (AttackCount == 1) {
        customeConfig = m_Weapon2;
        m_CurrentBulletPrefab = m_Weapon2Prefab;
        m_AttackAnimName = "attack_2";
    }
}

void E_ClassCloudBoss::UpdateAI() {
    if (ThinksThisStep()) AIUpdateMove();
}

// Saves the elapsed time in deltaTimeAttack before clearing the counter, then stops, picks the gun
// and waits for its m_Phase1, at least 0.05 seconds.
void E_ClassCloudBoss::AIUpdateMove() {
    if (!WanderUntilAttackDue()) return;
    deltaTimeAttack = attackTimeCount;
    attackTimeCount = 0;
    m_OnAttack = true;
    SetVelocity({0, 0});
    DecideAttack();
    Invoke("AIUpdateAttack", std::max(kAnimDelay, customeConfig ? customeConfig->m_Phase1 : 0.f));
}

void E_ClassCloudBoss::AIUpdateAttack() {
    if (!IsDie()) AimShot();
}

// Clears the flag set in AIUpdateMove, closing the attack that began there.
void E_ClassCloudBoss::OnAttackFinish() {
    E_ClassMoveFly45::OnAttackFinish();
    m_OnAttack = false;
}

// The prefab and settings come from the chosen gun, with the main gun standing in for either when
// it is missing.
void E_ClassCloudBoss::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    const auto& prefab = m_CurrentBulletPrefab ? m_CurrentBulletPrefab : m_PrefabBullet;
    E_BulletController* bullet = TakeBullet(prefab, customeConfig ? customeConfig : m_CurGun, posStart);
    if (!bullet) return;
    bullet->SetFrameWait(FrameWait);
    // The main gun's flags decide how the bullet starts, whichever gun fired it.
    if (m_CurGun && m_CurGun->m_FireType == FireType::AimShot) {
        // The order of the tests matters: a laser wins over homing, and homing over the spread
        // case. Only a single or unspread shot without m_AimOnFire is also given m_LastAimPos.
        const EnemyGunModel& main = *m_CurGun;
        if (main.m_BeLazer)
            bullet->SpawnLaser(targetPos, engine::Vec3(posStart));
        else if (main.m_Homing)
            bullet->StartMove(targetPos, TargetObject());
        else if ((main.m_BulletsPerShot > 1 && main.m_BulletDeltaAngle > 0) || m_AimOnFire)
            bullet->StartMove(targetPos);
        else
            bullet->StartMove(targetPos, m_LastAimPos);
    } else {
        // A bullet that is never started would stay in the room: it goes back to its pool at once.
        engine::ObjectPool::Instance().Return(bullet->GetGameObject());
    }
    KnockBack(posStart, targetPos);
}

// --- Glalie ----------------------------------------------------------------------------------------------

void E_ClassGlalie::OnCreate() {
    // Calls the flyer's OnCreate directly and repeats the two flags, so anything added to
    // E_ClassCloudBoss::OnCreate has to be added here too. The attack counter starts at 3, while
    // later attacks begin again from 0.
    E_ClassMoveFly45::OnCreate();
    customeConfigExist = true;
    m_IgnoreVoltrane = true;
    attackTimeCount = kFirstAttackTime;
}

void E_ClassGlalie::LoadWeaponConfig() {
    E_ClassCloudBoss::LoadWeaponConfig();
    m_Weapon3 = ThirdGun(m_WeaponCode, m_Weapon2);
}

// Depends on the third gun that LoadWeaponConfig sets, so that must come first.
void E_ClassGlalie::LoadPrefabs() {
    E_ClassMoveFly45::LoadPrefabs();
    m_Weapon3Prefab = LoadGunBullet(m_Weapon3);
    if (m_Weapon3Prefab) GamePrefabManager::CreateRecyleBin(m_Weapon3Prefab, kThirdGunPool);
}

// There is no cycle here. The third gun has to be put back for every attack because JerichoMissile
// leaves the main gun in these members.
void E_ClassGlalie::DecideAttack() {
    customeConfig = m_Weapon3;
    customeBulletPrefab = m_Weapon3Prefab;
    m_AttackAnimName = "attack_1";
}

void E_ClassGlalie::DoStartAim() {
    if (m_UnaimEnemy || m_IsAiming) return;
    // The bone is looked up on first use and kept; while the skeleton is not there yet, the next
    // aim tries again.
    if (!m_BoneAim && m_SkeletonAnim && m_SkeletonAnim->GetSkeleton())
        m_BoneAim = m_SkeletonAnim->GetSkeleton()->FindBone("Aim_target");
    // A pending end from an earlier aim would otherwise cut this one short.
    CancelInvoke("DoEndAim");
    m_IsAiming = true;
    DoIdle(false);
    m_CurrentState = ZombieState::None;
    CAN_MOVE = false;
    SetVelocity({0, 0});
    Invoke("AimOn", kAnimDelay);
    UpdateAiming();
}

// Undoes DoStartAim, giving movement back and releasing the aim lock; a call while not aiming does
// nothing.
void E_ClassGlalie::DoEndAim() {
    if (!m_IsAiming) return;
    CancelInvoke("DoEndAim");
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    CAN_MOVE = true;
    m_IsAiming = false;
    SetLockAim(false);
    Invoke("AimOff", 0.1f);
}

void E_ClassGlalie::ClearToEngare() {
    E_ClassMoveFly45::ClearToEngare();
    AimShot();
}

void E_ClassGlalie::SubControlAfterShoot() { Invoke("JerichoMissile", kFanDelay); }

// Switches both members to the main gun before starting the fan, because FireGravity takes its
// settings from customeConfig and SpawnBullet reads both again for every bullet.
void E_ClassGlalie::JerichoMissile() {
    if (IsDie()) return;
    customeBulletPrefab = m_PrefabBullet;
    customeConfig = m_CurGun;
    StartCoroutine(FireGravity());
}

// Fires the upward fan in batches, keeping the boss still. The directions are fixed and ignore the
// target, but the start point is read from the bone for every bullet.
engine::Routine E_ClassGlalie::FireGravity() {
    const std::shared_ptr<EnemyGunModel> gun = customeConfig;
    if (!gun) co_return;
    const int n = gun->m_BulletsPerShot;
    const float a = gun->m_BulletDeltaAngle;
    int batches = 0;
    m_IsShooting = true;
    // With 3 bullets 30 degrees apart they leave at +30, 0 and -30 degrees from straight up.
    const engine::Vec2 first = MyUtils::RotateVector2({0, 1}, a * (n - 1) / 2);
    while (true) {
        co_await WaitWhileFrozen();
        SetVelocity({0, 0});
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            const engine::Vec2 from = BoneWorld(m_BoneFirePoint);
            SpawnBullet(from, engine::Vec3(from + MyUtils::RotateVector2(first, -a * i)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
            if (IsDie()) co_return;
        }
        ++batches;
        if (m_CurGun) PlayFireSound(gun);
        if (batches >= gun->m_BatchCount) co_return;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

void E_ClassGlalie::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!customeBulletPrefab) customeBulletPrefab = m_PrefabBullet;
    if (!customeBulletPrefab) return;
    E_BulletController* bullet = TakeBullet(customeBulletPrefab, customeConfig ? customeConfig : m_CurGun, posStart);
    if (!bullet) return;
    // Tests the chosen gun, unlike the cloud boss, which tests the main one. A gun that is not
    // aimed sends out missiles that carry the second gun, its prefab and a fuse of 2.5 seconds.
    if (customeConfig && customeConfig->m_FireType == FireType::AimShot) {
        if (m_AimOnFire)
            bullet->StartMove(targetPos);
        else
            bullet->StartMove(targetPos, m_LastAimPos);
    } else {
        bullet->StartMove(targetPos, m_Weapon2, m_Weapon2Prefab, GetGameObject(), kMissileFuse);
    }
}
