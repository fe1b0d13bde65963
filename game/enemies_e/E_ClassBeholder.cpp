/*
 * Drives two flying enemies from the fixed step: while an enemy may think, AIUpdateMove ages a
 * direction timer and an attack timer, and the attack timer starts an attack once it passes the
 * cool-down. A busy flag, onAttack in one class and m_Attacking in the other, stops the attack
 * timer and blocks a second start until the firing coroutine clears it. The first class charges,
 * calls its coroutine by name after the charge, and uses attackIndex to hand over from the aimed
 * volley to the ring and back. The second fires batches from one coroutine and can release a
 * further burst of second-gun bullets. Bullets come from the pool through TakeBullet, and the
 * coroutines wait out a freeze before each shot or batch.
 */
#include "enemies_e/E_ClassBeholder.h"

#include <cmath>
#include <random>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_BulletController.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kAnimDelay = 0.05f, kBombArrive = 0.5f, kBombCoast = 10, kBombDrift = 2;
constexpr float kScanInset = 3;

// Returns nullptr without a gun; callers then skip both the pool and the shots.
std::shared_ptr<engine::ObjectTemplate> LoadGunBullet(const std::shared_ptr<EnemyGunModel>& gun) {
    if (!gun) return nullptr;
    const std::string type = EnemyGunTypeText(gun->m_GunType);
    return GameUtils::LoadPrefabEnemyBullet(type, gun->m_NameCode, type);
}

void PlayGunSound(ZombieController& enemy, const std::shared_ptr<EnemyGunModel>& gun) {
    if (SoundConfig* sound = enemy.GetSoundConfig(); sound && gun)
        sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
}

// While this is false neither timer advances, so a pause or an open perk popup does not use up the
// cool-down.
bool Thinks(const ZombieController& enemy) {
    return !enemy.IS_PAUSE && enemy.IS_ALIVE && enemy.IS_APPEAR_FINISH && !enemy.IS_SLEEPING &&
           !InGameManager::IS_SHOWING_POPUP_PERK;
}
}  // namespace

// --- beholder: loading and reset -------------------------------------------------------------------------

void E_ClassBeholder::LoadPrefabs() {
    E_ClassMoveFly45::LoadPrefabs();
    LoadBulletConfig();
}

// The record's second weapon becomes the attack 1 gun: it feeds the aimed volley and the bomb fan
// and sets the length of the ring's charge. The attack 2 gun is looked up by its own code.
void E_ClassBeholder::LoadBulletConfig() {
    m_bulletAttack1Model = m_ZombieData ? GameUtils::LoadEnemyGunModel(m_ZombieData->m_Weapon2) : nullptr;
    m_bulletAttack2Model = GameUtils::LoadEnemyGunModel(m_bulletAttack2Code);
    m_PrefabBulletAttact1 = LoadGunBullet(m_bulletAttack1Model);
    m_PrefabBulletAttact2 = LoadGunBullet(m_bulletAttack2Model);
    if (m_PrefabBulletAttact1) GamePrefabManager::CreateRecyleBin(m_PrefabBulletAttact1, kBulletPool);
    if (m_PrefabBulletAttact2) GamePrefabManager::CreateRecyleBin(m_PrefabBulletAttact2, kBulletPool);
}

void E_ClassBeholder::ResetData() {
    // Ends a charge still showing from before the reset, so it does not carry over into the new
    // run.
    if (auto* charge = m_AimCharge.Get()) charge->EndCharge();
    E_ClassMoveFly45::ResetData();
}

void E_ClassBeholder::DoDie(float dam, DamType damType, bool animDie) {
    E_ClassAttackFire::DoDie(dam, damType, animDie);
    // An enemy can die in the middle of an attack. If the flag stayed set, the attack timer would
    // stand still and a reused beholder would not attack.
    onAttack = false;
}

void E_ClassBeholder::InitAnim() {
    E_ClassMoveFly45::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    // Drops the listener of an earlier call first; two listeners would release two fans for one
    // finished animation.
    if (m_BombListener >= 0) state->RemoveListener(m_BombListener);
    // The callback holds a handle instead of `this`, so it does nothing if the beholder is gone
    // when the animation completes.
    engine::Handle<E_ClassBeholder> self(this);
    m_BombListener = state->AddCompleteListener("attack_1", [self](engine::anim::TrackEntry&) {
        if (auto* beholder = self.Get()) {
            beholder->Booming();
            beholder->Invoke("SetAttack", kAnimDelay);
        }
    });
}

// --- beholder: thinking ----------------------------------------------------------------------------------

void E_ClassBeholder::UpdateAI() {
    if (Thinks(*this)) AIUpdateMove();
}

void E_ClassBeholder::AIUpdateMove() {
    const float dt = engine::Time::fixedDeltaTime();
    // The flag raised further down takes effect here, at the start of the next step. The qualified
    // call runs the flyer's own direction choice.
    if (deciceDir) E_ClassMoveFly45::ChangeMoveDirect();
    if (!onAttack) attackTimeCount += dt;
    // The direction timer also runs during an attack: a beholder may fly off in the middle of a volley.
    changeDirTimeCount += dt;
    if (changeDirTimeCount > changeDirTime) {
        changeDirTimeCount = 0;
        deciceDir = true;
    }
    if (attackTimeCount > m_ZombieData->m_CoolDownATK && !onAttack) AIUpdateAttack();
}

void E_ClassBeholder::AIUpdateAttack() {
    // Set before the charge begins, so the steps that run during the charge cannot start a second
    // attack.
    onAttack = true;
    MoveOnAttact();
}

// Stops the flight and starts the attack attackIndex names. The charge effect and the delayed call
// get the same length, so firing starts as the charge runs out; without a gun that length is 0.
void E_ClassBeholder::MoveOnAttact() {
    Invoke("ActivateAnimationIdle", kAnimDelay);
    SetVelocity({0, 0});
    if (attackIndex == 1) {
        CAN_MOVE = true;
        const float phase1 = m_CurGun ? m_CurGun->m_Phase1 : 0;
        if (auto* charge = m_AimCharge.Get()) {
            charge->SetLifeTime(phase1, 1, true);
            charge->StartCharge();
        }
        Invoke("AimShootActivate", phase1);
    } else if (attackIndex == 2) {
        const float phase1 = m_bulletAttack1Model ? m_bulletAttack1Model->m_Phase1 : 0;
        if (auto* charge = m_ChargeFX.Get()) {
            charge->SetLifeTime(phase1);
            charge->StartCharge();
        }
        Invoke("RoundShootActivate", phase1);
    } else if (attackIndex == 0) {
        if (allowAttack)
            Attack1();
        else
            MoveTo(startBooming);
    }
}

// With a count of 3, index 1 gives 2 and index 2 wraps to 0. A count of 0 steps up without
// wrapping and has to be handled before the modulo, which would divide by zero; -1 gives 0
// whatever the index.
int E_ClassBeholder::NextAttack() {
    if (attackCount == 0) return attackIndex + 1;
    if (attackCount == -1) return 0;
    return (attackIndex + 1) % attackCount;
}

void E_ClassBeholder::ResumeWander() {
    attackTimeCount = 0;
    m_IsShooting = false;
    // The heading is kept in m_CurFlyDirect, so stopping for an attack does not lose it, and a
    // direction chosen meanwhile is the one resumed.
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
}

// --- beholder: the aimed volley --------------------------------------------------------------------------

void E_ClassBeholder::AimShootActivate() { StartCoroutine(FireAim()); }

// Fires one bullet per pass and tests the count afterwards: with 3 shots the counter reaches 3,
// passes 3 - 1 and ends the volley. At least one pass is made even when the gun gives 0.
engine::Routine E_ClassBeholder::FireAim() {
    // The local copy keeps the gun record alive across the waits, even if the member is replaced
    // meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = m_bulletAttack1Model;
    const int shots = gun ? gun->m_BulletsPerShot : 0;
    const float spacing = gun ? gun->m_BulletDeltaTime : 0;
    SetVelocity({0, 0});
    m_IsShooting = true;
    // With no spacing there is no timed wait between shots, so one sound covers the whole volley.
    if (spacing <= 0) PlayGunSound(*this, gun);
    while (true) {
        co_await WaitWhileFrozen();
        // Read anew for each shot, because the beholder may fly on during the volley.
        firePoint = BoneWorld(m_BoneFirePoint);
        onAttack = true;
        // Attack2 returns at once unless this is set, and clears it again, so it has to be raised
        // before each shot.
        restartAttack = true;
        Attack2();
        m_Aimshotcount += 1;
        // The target is looked up per shot too, so later bullets follow a moving hero.
        engine::GameObject* target = TargetObject();
        SpawnBullet(firePoint, target ? target->GetTransform()->GetPosition() : engine::Vec3(TargetPoint()));
        if (m_Aimshotcount > shots - 1) {
            onAttack = false;
            m_Aimshotcount = 0;
            // Makes the ring the next attack.
            attackIndex = 2;
            ResumeWander();
            co_return;
        }
        if (spacing > 0) {
            PlayGunSound(*this, gun);
            co_await engine::WaitForSeconds{spacing};
        }
    }
}

void E_ClassBeholder::Attack2() {
    if (!restartAttack) return;
    SimpleLog::Log("Attack 2");
    // Clearing the track first lets the animation start over even if the previous shot's is still
    // playing.
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack_2");
    restartAttack = false;
    shootCount += 1;
    attackIndex = 1;
}

// Replaces the base's bullet and gun with the second gun's; the aimed volley and the bomb fan both
// come through here.
void E_ClassBeholder::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBulletAttact1) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBulletAttact1, m_bulletAttack1Model, posStart);
    if (bullet) bullet->StartMove(targetPos, TargetObject(), true, false);
}

void E_ClassBeholder::AimShot() {
    // Set before the base call, so that FiringGun already yields the second gun during it.
    customeConfigExist = true;
    customeConfig = m_bulletAttack1Model;
    E_ClassMoveFly45::AimShot();
    OnAttackFinish();
    m_Aimshotcount += 1;
}

// --- beholder: the ring ----------------------------------------------------------------------------------

void E_ClassBeholder::RoundShootActivate() { StartCoroutine(FireRound()); }

// Each batch is a full circle of n bullets, and the batch count is tested after firing. A missing
// gun gives n = 0, so one pass plays the animation, fires nothing and ends the attack.
engine::Routine E_ClassBeholder::FireRound() {
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    const int n = gun ? gun->m_BulletsPerShot : 0;
    SetVelocity({0, 0});
    m_IsShooting = true;
    if (gun && gun->m_BatchDelay <= 0) PlayGunSound(*this, gun);
    while (true) {
        co_await WaitWhileFrozen();
        onAttack = true;
        restartAttack = true;
        Attack3();
        for (int i = 0; i < n; ++i) {
            // A turn that falls in a freeze is used up: the ring gets a gap there and the later
            // bullets keep their angles.
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            firePoint = BoneWorld(m_BoneFirePoint);
            // An accuracy value of 10 lets each bullet stray from -5 to 5 degrees.
            const float half = gun->m_BulletAngleAccurency / 2;
            const float spread = std::uniform_real_distribution<float>(-half, half)(GameUtils::Random());
            engine::LogInfo("random Angle: {:f}", spread);
            // Clockwise from the left, each bullet with its own spread.
            const engine::Vec2 direction = MyUtils::RotateVector2({-1, 0}, -(spread + 360.0f / n * i));
            SpawnBulletAttack2(firePoint, engine::Vec3(firePoint + direction));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        ++m_RoundShotCount;
        if (!gun || m_RoundShotCount >= gun->m_BatchCount) {
            onAttack = false;
            // Hands the next turn back to the aimed volley.
            attackIndex = 1;
            m_RoundShotCount = 0;
            ResumeWander();
            co_return;
        }
        PlayGunSound(*this, gun);
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

void E_ClassBeholder::Attack3() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack_3");
    restartAttack = false;
    shootCount += 1;
    attackIndex = 2;
}

// The ring uses the main bullet and the current gun, unlike SpawnBullet.
void E_ClassBeholder::SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (bullet) bullet->StartMove(targetPos, TargetObject());
}

// --- beholder: the bomb fan (the cycle never selects it) -------------------------------------------------

void E_ClassBeholder::MoveTo(engine::Vec2 destinationPos) {
    const engine::Vec2 v = destinationPos - Position();
    const float distance = v.Length();
    if (distance > kBombArrive)
        SetVelocity(v.Normalized() * (distance / kBombCoast));
    else
        allowAttack = true;
}

void E_ClassBeholder::Attack1() {
    SetVelocity({kBombDrift, 0});
    // Keeps a running animation from being restarted. The completion listener drops the bombs, and
    // SetAttack arms this flag again shortly after.
    if (!restartAttack) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack_1");
    restartAttack = false;
    attackIndex = 0;
    shootCount += 1;
}

// The spread is shared out by bullet count: 5 bullets make steps of 24 degrees, so a bias of 1
// lies 24 degrees off straight down.
engine::Vec2 E_ClassBeholder::Direct(float bias) {
    const int n = m_bulletAttack1Model ? m_bulletAttack1Model->m_BulletsPerShot : 1;
    return MyUtils::RotateVector2({0, -1}, kBombFanSpread / n * bias);
}

void E_ClassBeholder::Booming() {
    PlayGunSound(*this, m_CurGun);
    const int n = m_bulletAttack1Model ? m_bulletAttack1Model->m_BulletsPerShot : 0;
    for (int i = 0; i < n; ++i)
        SpawnBullet(firePoint, engine::Vec3(firePoint + Direct((n - 1) / 2.0f + i)));
}

// With a maximum of 4, the fourth counted shot ends the run and selects the aimed volley; before
// that the call just arms the next animation. Attack2 and Attack3 add to the same counter.
void E_ClassBeholder::SetAttack() {
    if (shootCount > shootMaxCount - 1) {
        shootCount = 0;
        onAttack = false;
        allowAttack = false;
        attackTimeCount = 0;
        deciceDir = true;
        attackIndex = 1;
    }
    restartAttack = true;
}

// Measures the room with four rays from the beholder. Walls at x = -10 and 10 and at y = -4 and 6
// give startBooming (-7, 3), inside the upper left corner, and startRound (0, 1), the middle.
void E_ClassBeholder::Scan() {
    const engine::LayerMask ground = GetPhysicsManager()->m_LayerGround;
    const engine::Vec2 from = Position();
    const auto wall = [&](engine::Vec2 direction, bool vertical) {
        const auto hit = engine::Physics2D::Raycast(from, direction, engine::kInfiniteDistance, ground);
        return hit ? (vertical ? hit.point.y : hit.point.x) : 0.0f;
    };
    const float up = wall({0, 1}, true), down = wall({0, -1}, true);
    const float left = wall({-1, 0}, false), right = wall({1, 0}, false);
    startBooming = {left + kScanInset, up - kScanInset};
    startRound = {((left + kScanInset) + (right - kScanInset)) / 2, ((down + kScanInset) + (up - kScanInset)) / 2};
}

// --- exploding beholder ----------------------------------------------------------------------------------

void E_ClassBeholderExploding::OnCreate() {
    E_ClassMoveFly45::OnCreate();
    m_CirclePerimeter = m_CircleRadius * 2 * 3.1415927f;
    // Without a story scene the centre stays at its default.
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) m_WorldCenter = scene->GetWorldCenter();
}

void E_ClassBeholderExploding::UpdateAI() {
    if (Thinks(*this)) AIUpdateMove();
}

// Follows the same two timers as the other beholder, but m_Attacking is the busy flag and the
// virtual call picks a point on the circle.
void E_ClassBeholderExploding::AIUpdateMove() {
    const float dt = engine::Time::fixedDeltaTime();
    if (deciceDir) ChangeMoveDirect();
    if (!m_Attacking) attackTimeCount += dt;
    changeDirTimeCount += dt;
    if (changeDirTimeCount > changeDirTime) {
        changeDirTimeCount = 0;
        deciceDir = true;
    }
    if (attackTimeCount > m_ZombieData->m_CoolDownATK && !m_Attacking) AIUpdateAttack();
}

void E_ClassBeholderExploding::AIUpdateAttack() {
    // Fire clears this at its end; until then the attack timer stands still.
    m_Attacking = true;
    StartCoroutine(Fire());
}

void E_ClassBeholderExploding::MoveOnAttack() { StartCoroutine(Fire()); }

// The random length serves as an angle in radians. At radius 2 it runs from 0 to 4 pi, two whole
// turns, so each direction is equally likely; another radius changes the number of turns.
void E_ClassBeholderExploding::CirclePoint() {
    const float t = std::uniform_real_distribution<float>(0, m_CirclePerimeter)(GameUtils::Random());
    m_CircleRandom = {m_CircleRadius * std::sin(t), m_CircleRadius * std::cos(t)};
}

void E_ClassBeholderExploding::ChangeMoveDirect() {
    CirclePoint();
    // Aims from the present position at the new point. Clearing the flag below keeps this heading
    // until the timer runs out again.
    m_CurFlyDirect = AtMoveSpeed(m_WorldCenter + m_CircleRandom - Position());
    deciceDir = false;
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
}

void E_ClassBeholderExploding::Attack2() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack_2");
}

engine::Routine E_ClassBeholderExploding::Fire() {
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    HeroController* hero = m_Hero.Get();
    const float heroX = hero ? hero->GetTransform()->GetPosition().x : TargetPoint().x;
    // Level with the hero counts as the right side.
    FireDirect = {heroX - Position().x >= 0 ? 1.0f : -1.0f, 0, 0};
    int batches = 0;
    while (gun) {
        co_await WaitWhileFrozen();
        Attack2();
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            firePoint = engine::Vec3(BoneWorld(m_BoneFirePoint));
            SpawnBulletAttack2(firePoint.xy(), firePoint + FireDirect);
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        // Tested before the delay, so no pause follows the last batch: a count of 2 fires, waits
        // once, fires and leaves.
        if (++batches >= gun->m_BatchCount) break;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
    // Reached without a gun as well, since the loop is then skipped; otherwise the enemy would
    // stay busy for good.
    m_Attacking = false;
    attackTimeCount = 0;
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
}

void E_ClassBeholderExploding::SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    // A carrier: it bursts into second-gun bullets.
    HeroController* hero = m_Hero.Get();
    bullet->StartMove(targetPos, hero ? hero->GetGameObject() : TargetObject(), m_Weapon2, m_Weapon2Prefab,
                      GetGameObject());
}

void E_ClassBeholderExploding::SpawnBulletOnBoom(bool groundHit, engine::Vec2 moveDir, engine::Vec2 spawnPos) {
    StartCoroutine(DoSpawnBullet2(groundHit, moveDir, spawnPos));
}

// Sends the burst back against the direction of travel, in at least one batch. The arguments are
// taken by value, so they stay valid across the waits.
engine::Routine E_ClassBeholderExploding::DoSpawnBullet2(bool groundHit, engine::Vec2 moveDir, engine::Vec2 spawnPos) {
    const std::shared_ptr<EnemyGunModel> gun = m_Weapon2;
    if (!gun || !m_Weapon2Prefab) co_return;
    const engine::Vec2 back = -moveDir.Normalized();
    // After a ground hit the burst starts one unit back along the path, away from the surface that
    // was struck.
    const engine::Vec2 from = groundHit ? spawnPos + back : spawnPos;
    const int n = gun->m_BulletsPerShot;
    const float angle = gun->m_BulletDeltaAngle;
    for (int batch = 0; batch < std::max(1, gun->m_BatchCount); ++batch) {
        for (int i = 0; i < n; ++i) {
            // At a 20 degree step, three bullets leave at 0, 20 and 40 in the round form, and at
            // -20, 0 and 20 in the fan, which is centred on `back`.
            const float turn = SpawnRound ? angle * i : angle * (i - (n - 1) / 2.0f);
            SetFly(from, engine::Vec3(from + MyUtils::RotateVector2(back, turn)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

// Passes a point to fly toward but no target object, unlike the carrier shot.
void E_ClassBeholderExploding::SetFly(engine::Vec2 posStart, engine::Vec3 targetPos) {
    E_BulletController* bullet = TakeBullet(m_Weapon2Prefab, m_Weapon2, posStart);
    if (bullet) bullet->StartMove(targetPos);
}
