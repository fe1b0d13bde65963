// How the 45-degree flyer attacks: the choice between aimed fire, a ring, an upward gravity fan, a dive
// and released clones; its bullets, attack animations, aim warning line and charge effect, and the end
// of an attack.
#include <random>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassMoveFly45.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "run/SceneStoryMode.h"
#include "run_ui/LineController.h"

namespace {
// Name of the animation event that InitAnim listens for; a clip without an event of this name
// releases no clones through that listener.
constexpr const char* kFireEvent = "fire";
constexpr float kAnimDelay = 0.05f, kIdleMix = 0.5f;
}  // namespace

// --- choosing and starting the attack --------------------------------------------------------------------

void E_ClassMoveFly45::AIUpdateAttack() { StartLineOfSightWatch(); }

// Releasing clones and firing the gun are independent: the clone branch does not return, so one
// attack can do both. The diver's branch does return, which keeps the gun code below from running
// for it.
void E_ClassMoveFly45::ClearToEngare() {
    const bool clones = m_ZombieData->m_SpawnAttackCount > 0;
    if (clones) {
        SetVelocity({0, 0});
        m_AttackAnimName = "attack";
        // With a gun the attack lasts its third phase; without one the delay is 0, so the flyer is
        // not held in the attack.
        Invoke("EndAttack", m_CurGun ? m_CurGun->m_Phase3 : 0);
        Invoke("ActivateAnimationAttack", kAnimDelay);
    }
    if (m_ZombieData->m_AttackType == AttackType::Melee && IsDiver()) {
        StartChase();
        return;
    }
    bool fires = false;
    if (m_CurGun) {
        // Gravity is tested before the fire type, so a RoundShot gun with a gravity scale of 0.5
        // fires the fan and not the ring.
        if (m_CurGun->m_BulletGravityScale > 0) {
            StartCoroutine(FireGravity());
            fires = true;
        } else if (m_CurGun->m_FireType == FireType::RoundShot) {
            StartCoroutine(FireRound());
            fires = true;
        } else if (m_CurGun->m_FireType == FireType::AimShot) {
            AimShot();
            fires = true;
        }
    }
    // An attack that fires nothing and releases no clones would hold the flyer in it for good.
    if (!fires && !clones) EndAttack();
}

void E_ClassMoveFly45::AimShot() {
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
        // The target component can sit on a child object, so the flyer faces its parent when there
        // is one. A difference of exactly 0 counts as left.
        engine::Transform* marker = target->GetTransform();
        engine::Transform* body = marker->GetParent() ? marker->GetParent() : marker;
        SetDirectToward(body->GetPosition().x - Position().x > 0 ? MoveDirect::Right : MoveDirect::Left, false);
    }
    AIUpdateTargetAttack();
    AimFire();
    UpdateAiming();
}

// Last gate before an aimed shot. A cool-down of 0 or less also blocks it, so such a kind never
// gets to DoAttack from here.
void E_ClassMoveFly45::AimFire() {
    if (!IsDie() && CheckCanMove() && IS_ALIVE && !IS_SLEEPING && m_ZombieData->m_CoolDownATK > 0) DoAttack();
}

void E_ClassMoveFly45::DoAttack() {
    if (m_CurGun)
        if (auto* charge = m_ChargeFX.Get()) {
            // The charge effect is timed to the gun's first phase, so a gun with a longer Phase1
            // shows a longer charge. Flyers without a gun or without the effect go straight on to
            // the attack.
            charge->SetLifeTimeAll(m_CurGun->m_Phase1, m_SimulationSpeedRate);
            charge->StartCharge();
        }
    m_OnAttack = true;
    E_ClassMoveFly::DoAttack();
}

void E_ClassMoveFly45::DoStartAim() {
    E_ClassMoveFly::DoStartAim();
    if (m_IsShowAimLine) ShowAimLine(true);
}

void E_ClassMoveFly45::SetLockAim(bool isLock) {
    E_ClassMoveFly::SetLockAim(isLock);
    LineController* line = m_AimingLine.Get();
    if (!line) return;
    // Kinds that don't show the line have it switched off here whenever the lock changes, before
    // its opacity is touched.
    if (!m_IsShowAimLine) {
        ShowAimLine(false);
        return;
    }
    // Faint while the flyer aims, solid from the lock to the shot.
    ShowAimLine(true);
    line->SetOpacity(isLock ? 1.0f : 0.5f);
}

void E_ClassMoveFly45::DoEndAim() {
    E_ClassMoveFly::DoEndAim();
    if (m_AimingLine && m_IsShowAimLine) ShowAimLine(false);
    // OnAttackFinish calls EndAttack too. That is harmless to the state, because EndAttack only
    // assigns values and counts nothing.
    EndAttack();
}

void E_ClassMoveFly45::OnAttackFinish() {
    if (auto* charge = m_ChargeFX.Get()) charge->EndCharge();
    E_ClassMoveFly::OnAttackFinish();
    EndAttack();
}

void E_ClassMoveFly45::EndAttack() {
    // m_CurFlyDirect is used unscaled, so its length is the speed at which the flyer resumes its
    // flight. The flags are cleared last, after the velocity and animation are back.
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
    m_IsShooting = m_OnAttack = m_IsChasing = false;
}

// --- the ring and the gravity fan ------------------------------------------------------------------------

void E_ClassMoveFly45::CalculateBulletDirection() {
    // The list is built once and then reused, so changing the gun's bullet count or m_DeltaAngle
    // has no effect on it until it is emptied.
    if (!RoundBulletDir.empty() || !m_CurGun) return;
    const int n = m_CurGun->m_BulletsPerShot;
    // Directions start at straight left and step by m_DeltaAngle. With 8 bullets and a step of 45
    // the turns are 0, 45, 90 and so on up to 315, a full circle.
    for (int i = 0; i < n; ++i) RoundBulletDir.push_back(MyUtils::RotateVector2({-1, 0}, m_DeltaAngle * i));
}

engine::Vec2 E_ClassMoveFly45::GetRoundBulletDir(int index) {
    if (RoundBulletDir.empty()) CalculateBulletDirection();
    if (RoundBulletDir.empty()) return {-1, 0};
    // An index beyond the stored list falls back to the first direction: index 10 in a list of 8
    // shoots left.
    if (index < 0 || index >= static_cast<int>(RoundBulletDir.size())) return RoundBulletDir.front();
    return RoundBulletDir[index];
}

void E_ClassMoveFly45::PlayFireSound(const std::shared_ptr<EnemyGunModel>& gun) {
    if (SoundConfig* sound = GetSoundConfig(); sound && gun) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
}

engine::Routine E_ClassMoveFly45::WaitWhileFrozen() {
    while (OnFreezing) co_await engine::NextFrame{};
}

engine::Routine E_ClassMoveFly45::FireRound() {
    // The local pointer keeps this gun model alive across the waits, so counts and phases stay the
    // same for the whole attack even if m_CurGun is replaced. SpawnBullet reads m_CurGun itself.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) co_return;
    const int n = gun->m_BulletsPerShot;
    int batches = 0;
    m_IsShooting = true;
    // Each shot lowers this before SpawnBullet passes it on. In the first ring of 8,
    // uninterrupted, the bullets get 7, 6 and so on down to 0, so the earliest bullet has the
    // largest frame wait.
    BulletFrameWait = n;
    while (true) {
        co_await WaitWhileFrozen();
        Invoke("ActivateAnimationAttack", kAnimDelay);
        SetVelocity({0, 0});
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            // Even with no time between bullets the ring is spread over frames, because every shot
            // first waits for the end of one. The fire point is read after that wait, so it
            // follows the bone from shot to shot.
            co_await engine::WaitForEndOfFrame{};
            const engine::Vec2 from = BoneWorld(m_BoneFirePoint);
            --BulletFrameWait;
            SpawnBullet(from, engine::Vec3(from + GetRoundBulletDir(i)));
            // The gun's value only decides whether to pause; the length comes from BulletDelay.
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{BulletDelay};
        }
        ++batches;
        PlayFireSound(gun);
        // Checked after the ring is fired, so a batch count of 0 or 1 both give one ring.
        if (batches >= gun->m_BatchCount) {
            Invoke("EndAttack", gun->m_Phase3);
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{BatchDelay};
    }
}

engine::Routine E_ClassMoveFly45::FireGravity() {
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) co_return;
    const int n = gun->m_BulletsPerShot;
    const float spread = gun->m_BulletDeltaAngle;
    int batches = 0;
    // Read once before the loop, unlike in FireRound, so all bullets of all batches leave from the
    // same point even if the bone moves meanwhile.
    const engine::Vec2 from = BoneWorld(m_BoneFirePoint);
    m_IsShooting = true;
    // The fan is centred on straight up: the first bullet leans left by half the fan.
    const engine::Vec2 first = MyUtils::RotateVector2({0, 1}, spread * (n - 1) / 2);
    while (true) {
        co_await WaitWhileFrozen();
        Invoke("ActivateAnimationAttack", kAnimDelay);
        SetVelocity({0, 0});
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            // Each bullet turns back from the leftmost direction. With 5 bullets and a spread of
            // 10 the first leans 10 * 4 / 2 = 20 left, and the rest follow at 10 left, straight
            // up, 10 right and 20 right.
            SpawnBullet(from, engine::Vec3(from + MyUtils::RotateVector2(first, -spread * i)));
            // There is no end-of-frame wait here, so with a delta time of 0 the whole fan appears
            // at once.
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        ++batches;
        PlayFireSound(gun);
        if (batches >= gun->m_BatchCount) {
            Invoke("EndAttack", gun->m_Phase3);
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

// --- one bullet ------------------------------------------------------------------------------------------

void E_ClassMoveFly45::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    // The firing routines can reach this after a wait, so death and the current gun are checked
    // again for each bullet.
    if (IsDie() || !m_PrefabBullet || !m_CurGun) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    bullet->SetFrameWait(BulletFrameWait);
    const EnemyGunModel& gun = *m_CurGun;
    // The order of the tests matters: the laser comes first, so a homing laser is still a laser.
    // An aimed spread, say 3 bullets 15 apart, gets only its own target point, while a single
    // aimed bullet also gets m_AimPosition. Homing bullets, rings and gravity fans end in the last
    // branch with the target object.
    if (gun.m_FireType == FireType::AimShot && gun.m_BeLazer)
        bullet->SpawnLaser(targetPos, engine::Vec3(posStart));
    else if (gun.m_FireType == FireType::AimShot && !gun.m_Homing && gun.m_BulletsPerShot > 1 && gun.m_BulletDeltaAngle > 0)
        bullet->StartMove(targetPos);
    else if (gun.m_FireType == FireType::AimShot && !gun.m_Homing)
        bullet->StartMove(targetPos, m_AimPosition);
    else
        bullet->StartMove(targetPos, TargetObject());
}

// --- attack animations -----------------------------------------------------------------------------------

void E_ClassMoveFly45::ActivateAnimationAttack() {
    if (IsDie()) return;
    const std::string attack = m_AttackAnimName + m_AnimExtraCode;
    if (!IsExistAnim(attack)) return;
    // Clearing the track first lets the same clip start over when batches follow closely. A
    // missing clip returns earlier and leaves the track as it was.
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, attack);
}

void E_ClassMoveFly45::ActivateAnimationPrepareAttack() {
    if (IsDie() || !IsExistAnim(m_PrepareAnimName)) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, m_PrepareAnimName);
}

// Built from the literal "attack", not from m_AttackAnimName, so a changed attack name does not
// show up here.
std::string E_ClassMoveFly45::GetAnimAttack() { return "attack" + m_AnimExtraCode; }

void E_ClassMoveFly45::InitAnim() {
    E_ClassMoveFly::InitAnim();
    InitAnimEffect();
    auto* state = GetAnimState();
    if (!state) return;
    // InitAnim may run again on the same state. Without removing the earlier listeners, one fire
    // event would release clones twice. An id of -1 means none was added yet.
    if (m_FireEventListener >= 0) state->RemoveListener(m_FireEventListener);
    if (m_AttackCompleteListener >= 0) state->RemoveListener(m_AttackCompleteListener);
    // The callbacks hold a handle instead of a raw pointer, because the flyer may be gone when an
    // animation event arrives.
    engine::Handle<E_ClassMoveFly45> self(this);
    m_FireEventListener = state->AddEventListener(kFireEvent, [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
        if (auto* flyer = self.Get()) flyer->CloneAttack(false);
    });
    m_AttackCompleteListener = state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        E_ClassMoveFly45* flyer = self.Get();
        if (!flyer || entry.IsEmptyAnimation()) return;
        const std::string& name = entry.AnimationName();
        // Only the clip named exactly "attack" on an AimShot gun passes. Variants with an extra
        // code don't match, and rings and fans schedule their own EndAttack.
        if (name == flyer->jetName || name != "attack" || !flyer->MainGunFires(FireType::AimShot)) return;
        if (auto* anim = flyer->GetAnimState()) {
            // This clears every track, not just the attack's, so the body needs idle started again
            // and blended in over half a second.
            anim->ClearTracks();
            if (flyer->m_SkeletonAnim->HasAnimation("idle"))
                if (auto idle = anim->SetAnimation(kTrackBody, "idle", true)) idle->SetMixDuration(kIdleMix);
        }
        if (flyer->m_ZombieData->m_SpawnAttackCount > 0)
            flyer->Invoke("EndAttack", flyer->m_CurGun ? flyer->m_CurGun->m_Phase3 : 0);
    });
}

// --- clones released by an attack ------------------------------------------------------------------------

void E_ClassMoveFly45::DuplicateAttack(bool /*toHero*/) {
    SimpleLog::Log("Do Clone");
    if (m_ChildCloneAttack.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    HeroController* hero = m_Hero.Get();
    const float heroX = hero ? hero->GetTransform()->GetPosition().x : TargetPoint().x;
    const MoveDirect side = heroX - Position().x > 0 ? MoveDirect::Right : MoveDirect::Left;
    const int count = m_ZombieData->m_SpawnAttackCount;
    const int order = m_SkeletonAnim ? m_SkeletonAnim->SortingOrder() + 1 : m_DefaultOrder + 1;
    // The bounds are inclusive, hence size - 1; the empty list was turned away above, where this
    // would have wrapped. Picks are independent, so one prefab can come up several times.
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneAttack.size() - 1);
    for (int i = 0; i < count; ++i) {
        const auto& prefab = m_ChildCloneAttack[pick(GameUtils::Random())];
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), GetTransform()->GetParent());
        auto* clone = object ? object->GetComponent<E_ClassMoveFly45>() : nullptr;
        if (!clone) {
            // An object without this component cannot be set up as a clone, so it goes back to the
            // pool instead of staying in the scene.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (hero) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        clone->SetDirectToward(side, true);
        clone->m_SpawnedDirect = side;
        clone->ForceAppearFinish();
        clone->m_TargetAttack = m_TargetAttack;
        // Clones are sorted one above the parent's current order, so they are drawn over it as
        // they come out.
        clone->DirectToTarget(order);
    }
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) {
        // The total is raised before the refresh so that the count takes the released clones in.
        // Outside story mode there is no scene to tell.
        scene->m_TotalEnemies += count;
        scene->UpdateEnemiesCount();
    }
}
