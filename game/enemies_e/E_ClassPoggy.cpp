// The poggy mini-bosses: the shared walk, facing and fan volley, and each kind's own attacks.
#include "enemies_e/E_ClassPoggy.h"

#include <random>

#include "app/GameConfigManager.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"

namespace {
constexpr int kMissilePool = 30;
constexpr float kBodyMiddle = 1;

void PlayFire(ZombieController& enemy, const std::shared_ptr<EnemyGunModel>& gun) {
    if (!gun) return;
    if (auto* sound = enemy.GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
}

// With the test flag on, a name gets a suffix: "idle" becomes "idle_2".
std::string TestName(const char* name) {
    return GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY ? std::string(name) + "_2" : std::string(name);
}
}  // namespace

// --- shared --------------------------------------------------------------------------------------------------

void E_PoggyBase::SetDirectToward(MoveDirect moveDirect, bool force) {
    if (IS_SLEEPING || (moveDirect == m_TowardDirect && !force)) return;
    m_TowardDirect = moveDirect == MoveDirect::None ? MoveDirect::Right : moveDirect;
    if (auto* sensor = m_WallCheckDir.Get()) {
        const engine::Vec3 scale = sensor->GetTransform()->GetLocalScale();
        sensor->GetTransform()->SetLocalScale({DirectSign(m_TowardDirect), scale.y, scale.z});
    }
}

// Callers rely on the target test here: the laser poggy's DecideAttack reads m_TargetAttack
// without checking it again.
bool E_PoggyBase::CanStartAttack() {
    if (m_CurrentState == ZombieState::Hitted || IsDie() || IS_SLEEPING) return false;
    return CheckCanMove() && IS_ALIVE && m_TargetAttack;
}

void E_PoggyBase::RefreshDirectToHero(bool toHitBox) {
    // Starts from its own position, so without a hit box or target the direction comes out as
    // zero.
    engine::Vec3 aim = GetTransform()->GetPosition();
    if (toHitBox) {
        if (HeroController* hero = m_Hero.Get())
            if (auto* box = hero->m_HitBox.Get()) aim = box->GetTransform()->GetPosition();
    } else if (auto* target = m_TargetAttack.Get()) {
        aim = target->GetTransform()->GetPosition();
    }
    m_DirectToHero = aim - GetTransform()->GetPosition();
}

void E_PoggyBase::FaceHero() { SetHolderScale({HeroSign(), 1, 1}); }

void E_PoggyBase::UpdateLegAnim() {
    // Negative when the walk and the hero lie on opposite sides, for example walking right (1)
    // with the hero to the left (-1): the legs then run backward. m_AnimBack remembers which loop
    // is playing, so the track is changed only on a switch and not restarted at every step.
    const float product = HeroSign() * DirectSign(m_TowardDirect);
    if (product < 0 && !m_AnimBack) {
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
        PlayLoop(kTrackBody, TestName(kRunBack));
        m_AnimBack = true;
    } else if (product >= 0 && m_AnimBack) {
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
        PlayLoop(kTrackBody, TestName(kRun));
        m_AnimBack = false;
    }
}

engine::Vec2 E_PoggyBase::ShotPosition(const engine::Handle<engine::GameObject>& point) const {
    if (auto* object = point.Get()) return object->GetTransform()->GetPosition().xy();
    // Without a shot point: the muzzle bone, else the middle of the body (never the world's origin).
    if (m_BoneFirePoint) return BoneWorld(m_BoneFirePoint);
    return GetTransform()->GetPosition().xy() + engine::Vec2(0, kBodyMiddle);
}

void E_PoggyBase::PlaceShotPoints(engine::Handle<engine::GameObject> extra) {
    // Without the muzzle bone the points keep their places and m_GunDirect keeps its value.
    if (!m_BoneFirePoint) return;
    const engine::Vec3 fire(BoneWorld(m_BoneFirePoint));
    for (auto* point : {m_NormalShotPos.Get(), extra.Get()})
        if (point) point->GetTransform()->SetPosition(fire);
    if (m_BoneGunDirect) m_GunDirect = engine::Vec3(BoneWorld(m_BoneGunDirect));
}

void E_PoggyBase::PlayAttackOnce() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack");
}

void E_PoggyBase::SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos,
                                     const std::shared_ptr<EnemyGunModel>& gun) {
    if (!m_PrefabBullet) return;
    if (E_BulletController* bullet = TakeBullet(m_PrefabBullet, gun, posStart)) bullet->StartMove(targetPos, targetPos);
}

// Fires m_BatchCount fans of m_BulletsPerShot bullets, then calls onEnd once. The caller's busy
// flag hangs on onEnd, which is why a missing gun calls it too. Stopping the coroutine from
// outside skips onEnd, so whoever stops it must clear the flag.
engine::Routine E_PoggyBase::FanVolley(std::shared_ptr<EnemyGunModel> gun, std::function<engine::Vec2()> shotPoint,
                                       engine::Vec2 baseDir, std::function<void()> onEnd) {
    if (!gun) {
        if (onEnd) onEnd();
        co_return;
    }
    const int n = gun->m_BulletsPerShot;
    const float a = gun->m_BulletDeltaAngle;
    // Turns half the fan to one side, and the shots then step back across it. With 5 bullets and a
    // delta of 10 the offsets from baseDir are 20, 10, 0, -10 and -20; a single bullet flies along
    // baseDir itself.
    const engine::Vec2 start = MyUtils::RotateVector2(baseDir, a * static_cast<float>(n - 1) / 2);
    for (;;) {
        while (OnFreezing) co_await engine::NextFrame();
        Invoke("DoAnimAttack", 0.05f);
        const engine::Vec2 fire = shotPoint();
        SpawnVoltraneEffect(fire + engine::Vec2(HeroSign(), 0), fire);
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame();
                continue;
            }
            // Asked again for each bullet, since the poggy may have moved during the wait between
            // bullets. The directions stay those fixed at the start.
            const engine::Vec2 from = shotPoint();
            const engine::Vec2 direction = MyUtils::RotateVector2(start, -a * static_cast<float>(i));
            SpawnBulletAttack2(from, engine::Vec3(from + direction), gun);
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        PlayFire(*this, gun);
        // batchCount is a member and outlives this coroutine, so it is cleared on the last fan;
        // otherwise the next volley would be cut short. The test follows the firing, so a batch
        // count of 0 still gives one fan.
        if (++batchCount >= gun->m_BatchCount) {
            batchCount = 0;
            if (onEnd) onEnd();
            co_return;
        }
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
}

// --- rocket poggy ------------------------------------------------------------------------------------------------

void E_ClassRocketPoggy::OnCreate() {
    E_PoggyBase::OnCreate();
    if (m_PrefabMissile) GamePrefabManager::CreateRecyleBin(m_PrefabMissile, kMissilePool);
    DoFindTargetAttack();
    PlaceShotPoints(m_MissileLauncher);
}

void E_ClassRocketPoggy::InitAnim() {
    E_PoggyBase::InitAnim();
    PlaceShotPoints(m_MissileLauncher);
}

void E_ClassRocketPoggy::AIUpdateMove() {
    E_PoggyBase::AIUpdateMove();
    RefreshDirectToHero(false);
    // Facing is held during a volley, whose base direction was fixed when it began.
    if (!m_Attacking) FaceHero();
    UpdateLegAnim();
    // Called at every step, not only when an attack is due: DecideAttack keeps both timers. They
    // therefore stand still while CanStartAttack refuses.
    DoAttack();
}

void E_ClassRocketPoggy::DoAttack() {
    if (!CanStartAttack()) return;
    DecideAttack();
}

// Runs two attacks side by side, each with its own timer and busy flag: the fan volley on
// m_CoolDownATK and the missile salvo on ICBMTotalTime. They may overlap. Both timers are cleared
// again when their attack ends, so the pause is counted from the end of the attack and not from
// its start.
void E_ClassRocketPoggy::DecideAttack() {
    const float dt = engine::Time::fixedDeltaTime();
    deltaTimeAttack += dt;
    ICBMCountDown += dt;
    if (deltaTimeAttack > m_ZombieData->m_CoolDownATK && !m_Attacking) {
        deltaTimeAttack = 0;
        m_Attacking = true;
        // The clones its row names come out with every volley, as a flyer's come out with its shot.
        CloneAttack(false);
        engine::Handle<E_ClassRocketPoggy> self(this);
        m_Volley = StartCoroutine(FanVolley(
            m_CurGun ? m_CurGun->Clone() : nullptr, [this] { return ShotPosition(m_NormalShotPos); },
            {HeroSign(), 0}, [self] {
                // Goes through a handle so that a callback arriving after the poggy is gone does
                // nothing.
                if (auto* poggy = self.Get()) {
                    poggy->batchCount = 0;
                    poggy->deltaTimeAttack = 0;
                    poggy->m_Attacking = false;
                }
            }));
    }
    if (ICBMCountDown > ICBMTotalTime && !m_ICBMAttacking) {
        ICBMCountDown = 0;
        m_ICBMAttacking = true;
        m_Salvo = StartCoroutine(MissileSalvo());
    }
}

engine::Routine E_ClassRocketPoggy::MissileSalvo() {
    if (!m_Weapon2Prefab || !m_Weapon2) {
        // DecideAttack has already raised the flag. Leaving it raised here would block every later
        // salvo.
        m_ICBMAttacking = false;
        co_return;
    }
    int launched = 0;
    while (m_ICBMAttacking) {
        while (OnFreezing) co_await engine::NextFrame();
        Invoke("DoAnimAttack", 0.05f);
        const engine::Vec2 launcher = ShotPosition(m_MissileLauncher);
        if (E_BulletController* missile = TakeBullet(m_Weapon2Prefab, m_Weapon2, launcher)) {
            if (missile->m_Rigibody) missile->m_Rigibody->SetSimulated(true);
            missile->GetTransform()->SetRotationZ(MyUtils::LookToTarget2D((m_GunDirect.xy() - launcher), 1));
            StartFly(missile);
        }
        PlayFire(*this, m_Weapon2);
        // Counts attempts, not missiles: a launch for which TakeBullet gave nothing still counts,
        // so the salvo always comes to an end.
        if (++launched >= m_Weapon2->m_BulletsPerShot) {
            m_ICBMAttacking = false;
            ICBMCountDown = 0;
            co_return;
        }
        if (m_Weapon2->m_BulletDeltaTime > 0)
            co_await engine::WaitForSeconds(m_Weapon2->m_BulletDeltaTime);
        else
            co_await engine::NextFrame();
    }
}

void E_ClassRocketPoggy::StartFly(E_BulletController* missile) {
    missile->SetVelocityZero();
    // The flight values below are written after this call and are fixed in code, so a change to
    // the weapon's record does not alter them.
    missile->SetData(m_ZombieData, m_CurGun, this);
    missile->GetTransform()->SetPosition(engine::Vec3(ShotPosition(m_MissileLauncher)));
    ZombieBulletModel& data = missile->m_BulletData;
    data.m_Homing = true;
    data.m_FireType = FireType::AimShot;
    data.m_AngleVelocity = 30;
    data.m_BulletSpeed = 2;
    data.m_BulletAccelerate = 10;
    missile->m_CurAngelVelocity = data.m_AngleVelocity;
    missile->SetDelayBeforeFly(2);
    missile->DoIdle();
    engine::GameObject* target = TargetObject();
    // Without a target the poggy's own position serves as the point to fly to.
    const engine::Vec3 at = target ? target->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    missile->StartMove(at, target, 0.15f, false);
}

void E_ClassRocketPoggy::ResetData() {
    E_PoggyBase::ResetData();
    // A stopped volley or salvo never reaches its own ending, so the flags and counters it would
    // have cleared are cleared by hand below.
    StopCoroutine(m_Volley);
    StopCoroutine(m_Salvo);
    m_ICBMAttacking = false;
    batchCount = 0;
    deltaTimeAttack = 0;
    m_Attacking = false;
    ICBMCountDown = 0;
}

// --- laser poggy ---------------------------------------------------------------------------------------------------

void E_ClassLaserPoggy::OnCreate() {
    m_DefaultCountDown = m_ZombieData ? m_ZombieData->m_CoolDownATK : 0;
    E_PoggyBase::OnCreate();
    DoFindTargetAttack();
    PlaceShotPoints();
    if (auto* laser = m_LaserObj.Get()) {
        m_LaserSkeleton = laser->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
        laser->SetActive(false);
    }
    // The beam's touch is this poggy's: its damage comes from the poggy's record.
    if (ZombieDamBox* box = BeamDamBox()) box->m_ZombieController = this;
    if (auto* beam = m_LaserSkeleton.Get()) {
        beam->Initialize(false);
        if (auto* state = beam->GetAnimationState()) {
            engine::Handle<E_ClassLaserPoggy> self(this);
            m_BeamListener = state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
                auto* poggy = self.Get();
                // The beam's "start" and "idle" loops also report completion, at each round. Only
                // "end" may finish the attack.
                if (!poggy || entry.AnimationName() != "end") return;
                // The hunt that led to the beam raised the speed; it goes back to normal here.
                poggy->m_SpeedBuffRate = 1;
                poggy->Invoke("OnAttackFinish", poggy->m_Weapon2 ? poggy->m_Weapon2->m_Phase3 : 0);
            });
        }
    }
}

void E_ClassLaserPoggy::InitAnim() {
    E_PoggyBase::InitAnim();
    PlaceShotPoints();
}

void E_ClassLaserPoggy::AIUpdateMove() {
    // The direction before the base step is kept, because the patrol may turn about inside that
    // step. m_TurnedAt then holds the direction just given up, and None when there was no turn;
    // DecideAttack reads it within the same step.
    const MoveDirect before = m_CurrentDirect;
    E_PoggyBase::AIUpdateMove();
    m_TurnedAt = m_CurrentDirect != before ? before : MoveDirect::None;
    RefreshDirectToHero(false);
    if (!m_Attacking) FaceHero();
    UpdateLegAnim();
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (deltaTimeAttack > m_DefaultCountDown && !m_Attacking) DoAttack();
}

void E_ClassLaserPoggy::DoAttack() {
    if (!CanStartAttack()) return;
    DecideAttack();
}

// Chooses among three acts. Over the hero it beams at once, whatever the count. Away from the hero
// it fires volleys until three are done, then hunts. The hunt does not reset deltaTimeAttack, so
// this method runs again at every step until the poggy stands over the hero or is turned back.
void E_ClassLaserPoggy::DecideAttack() {
    const float dx = GetTransform()->GetPosition().x - m_TargetAttack->GetTransform()->GetPosition().x;
    const bool overHero = std::abs(dx) < kBeamReach;
    if (m_NormalShotCount > 2 && !overHero) {
        // The hunt walks toward the spot over the hero. Where its ground ends (or a wall stands) on the way
        // there, the patrol has just turned it about: it beams from that end instead of walking to and fro.
        const MoveDirect towardHero = dx > 0 ? MoveDirect::Left : MoveDirect::Right;
        // An example: the hero is to the left, so towardHero is Left. If the patrol has just
        // turned from Left to Right, m_TurnedAt is Left, the test fails and control falls through
        // to FireBeam.
        if (m_TurnedAt != towardHero) {
            m_CurrentDirect = towardHero;
            m_SpeedBuffRate = kHuntSpeedBuff;
            UpdateMove(m_CurrentDirect);
            return;
        }
    } else if (!overHero) {
        FireVolley();
        return;
    }
    FireBeam();
}

void E_ClassLaserPoggy::FireVolley() {
    DoIdle(false);
    CAN_MOVE = false;
    m_Attacking = true;
    // Restores the normal countdown, which a beam before this volley had lengthened by one second.
    m_DefaultCountDown = m_ZombieData->m_CoolDownATK;
    SetVelocity({0, 0});
    deltaTimeAttack = 0;
    ++m_NormalShotCount;
    engine::Handle<E_ClassLaserPoggy> self(this);
    const float finish = m_CurGun ? m_CurGun->m_Phase3 : 0;
    m_Volley = StartCoroutine(FanVolley(
        m_CurGun, [this] { return ShotPosition(m_NormalShotPos); }, {HeroSign(), 0}, [self, finish] {
            // The volley's end does not free the poggy at once: OnAttackFinish follows after the
            // gun's m_Phase3.
            if (auto* poggy = self.Get()) poggy->Invoke("OnAttackFinish", finish);
        }));
}

// Switches the beam object on, refreshes its damage box, stops the poggy and starts the timed
// chain: ActivateLazerBeam, BeamOn, EndBeam, then the "end" animation's listener. Clearing
// m_NormalShotCount means three more volleys before the next hunt, though standing over the hero
// still brings a beam sooner.
void E_ClassLaserPoggy::FireBeam() {
    if (auto* laser = m_LaserObj.Get()) {
        laser->SetActive(true);
        if (ZombieDamBox* box = BeamDamBox()) {
            box->m_BeLaser = true;
            box->RefreshDamBox();
        }
    }
    DoIdle(false);
    m_Attacking = true;
    m_DefaultCountDown = m_ZombieData->m_CoolDownATK + 1;
    deltaTimeAttack = 0;
    m_NormalShotCount = 0;
    CAN_MOVE = false;
    SetVelocity({0, 0});
    ActivateLazerBeam();
}

// The damage box is looked for on the beam object's first child only, so the order of children in
// the prefab matters.
ZombieDamBox* E_ClassLaserPoggy::BeamDamBox() {
    engine::GameObject* laser = m_LaserObj.Get();
    if (!laser || laser->GetTransform()->ChildCount() == 0) return nullptr;
    return laser->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<ZombieDamBox>();
}

// First link of the beam's chain. With m_Phase1 at 1 and m_Phase2 at 2, BeamOn comes after 1
// second and EndBeam after 3. "start" loops, so it fills the first phase however long that is.
void E_ClassLaserPoggy::ActivateLazerBeam() {
    if (auto* beam = m_LaserSkeleton.Get())
        if (auto* state = beam->GetAnimationState()) {
            state->SetEmptyAnimation(kTrackAttack, 0);
            state->SetAnimation(kTrackAttack, "start", true);
        }
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayOnce(kTrackBody, GetAnimByGunType("lazer_start"));
    Invoke("BeamOn", m_Weapon2 ? m_Weapon2->m_Phase1 : 0);
}

void E_ClassLaserPoggy::BeamOn() {
    if (auto* beam = m_LaserSkeleton.Get())
        if (auto* state = beam->GetAnimationState()) {
            state->SetEmptyAnimation(kTrackAttack, 0);
            state->SetAnimation(kTrackAttack, "idle", true);
        }
    PlayLoop(kTrackBody, GetAnimByGunType("lazer_loop"));
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(EnemyGunType::Sniper));
    Invoke("EndBeam", m_Weapon2 ? m_Weapon2->m_Phase2 : 0);
}

void E_ClassLaserPoggy::EndBeam() {
    // ResetData also calls this method, possibly before the beam has opened. Cancelling both calls
    // keeps a pending BeamOn from lighting the beam in the next life.
    CancelInvoke("BeamOn");
    CancelInvoke("EndBeam");
    if (auto* beam = m_LaserSkeleton.Get())
        if (auto* state = beam->GetAnimationState()) {
            state->ClearTrack(kTrackAttack);
            if (beam->HasAnimation("end")) state->SetAnimation(kTrackAttack, "end", false);
        }
    PlayOnce(kTrackBody, GetAnimByGunType("lazer_end"));
}

void E_ClassLaserPoggy::HideBeam() {
    if (auto* laser = m_LaserObj.Get()) laser->SetActive(false);
}

// Common end of volley and beam; hiding the beam changes nothing after a volley.
void E_ClassLaserPoggy::OnAttackFinish() {
    E_PoggyBase::OnAttackFinish();
    HideBeam();
    m_Attacking = false;
}

void E_ClassLaserPoggy::ResetData() {
    E_PoggyBase::ResetData();
    StopCoroutine(m_Volley);
    OnAttackFinish();
    DoIdle(false);
    batchCount = 0;
    m_AttackIndex = 0;
    EndBeam();
    HideBeam();
    m_Attacking = false;
    deltaTimeAttack = 0;
    // A reset can fall in the middle of a hunt, where no "end" animation will come to bring the
    // speed back.
    m_SpeedBuffRate = 1;
    m_NormalShotCount = 0;
}

// --- mecha poggy ---------------------------------------------------------------------------------------------------

void E_ClassMechaPoggy::OnCreate() {
    m_DefaultCountDown = m_ZombieData ? m_ZombieData->m_CoolDownATK : 0;
    E_PoggyBase::OnCreate();
    DoFindTargetAttack();
    PlaceShotPoints();
}

void E_ClassMechaPoggy::InitAnim() {
    E_PoggyBase::InitAnim();
    PlaceShotPoints();
}

void E_ClassMechaPoggy::AIUpdateMove() {
    E_PoggyBase::AIUpdateMove();
    RefreshDirectToHero(false);
    // Unlike the rocket and laser poggies, this one keeps turning to the hero during its attacks.
    // Its countdown, however, runs only between them.
    FaceHero();
    if (m_Attacking) return;
    UpdateLegAnim();
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (deltaTimeAttack > m_DefaultCountDown) DoAttack();
}

void E_ClassMechaPoggy::DoAttack() {
    if (!CanStartAttack()) return;
    DecideAttack();
}

// Draws one of two attacks with equal chance. Model and prefab are set before the coroutine
// starts, because SpawnBullet takes what it fires from these two fields and not from its
// arguments.
void E_ClassMechaPoggy::DecideAttack() {
    std::uniform_int_distribution<int> draw(0, 1);
    CAN_MOVE = false;
    if (draw(GameUtils::Random()) == 1) {
        m_CurrentModel = m_Weapon2;
        m_CurrentPrefab = m_Weapon2Prefab;
        m_Attack = StartCoroutine(JerichoMissile());
    } else {
        m_CurrentModel = m_CurGun;
        m_CurrentPrefab = m_PrefabBullet;
        m_Attack = StartCoroutine(Burst());
    }
}

engine::Routine E_ClassMechaPoggy::Burst() {
    DoIdle(true);
    m_Attacking = true;
    m_IsAiming = true;
    const auto gun = m_CurGun;
    // At least one batch is fired even if the record says 0. Without a gun the loop is skipped and
    // the attack ends at once.
    const int batches = gun ? std::max(1, gun->m_BatchCount) : 1;
    for (int batch = 0; gun && batch < batches; ++batch) {
        while (OnFreezing) co_await engine::NextFrame();
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame();
                continue;
            }
            const engine::Vec2 shot = ShotPosition(m_NormalShotPos);
            float heroX = shot.x + HeroSign();
            if (HeroController* hero = m_Hero.Get())
                if (auto* box = hero->m_HitBox.Get()) heroX = box->GetTransform()->GetPosition().x;
            // The aim point has the muzzle's own height, so the bullets fly level: from (2, 3)
            // with the hero at x = 7 it is (7, 3). The hero's x is read for each bullet, so a
            // burst follows a hero who changes sides.
            SpawnBullet(shot, engine::Vec3(shot + engine::Vec2(heroX - shot.x, 0)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        // The pause lies only between batches; after the last one the attack ends without it.
        if (batch + 1 < batches && gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
    m_Attacking = false;
    OnAttackFinish();
}

// Throws fans of missiles about the upward direction. The launch point is taken once, so all
// batches leave from the same place even if the bone moves meanwhile.
engine::Routine E_ClassMechaPoggy::JerichoMissile() {
    const engine::Vec2 fire = m_BoneFirePoint ? BoneWorld(m_BoneFirePoint) : ShotPosition(m_NormalShotPos);
    DoIdle(true);
    SetVelocity({0, 0});
    const auto gun = m_Weapon2;
    const int n = gun ? gun->m_BulletsPerShot : 0;
    const float a = gun ? gun->m_BulletDeltaAngle : 0;
    const engine::Vec2 base = MyUtils::RotateVector2({0, 1}, -a * static_cast<float>(n) / 2);
    m_Attacking = true;
    m_IsAiming = true;
    const int batches = gun ? std::max(1, gun->m_BatchCount) : 1;
    for (int batch = 0; gun && batch < batches; ++batch) {
        while (OnFreezing) co_await engine::NextFrame();
        for (int i = 0; i < n; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame();
                continue;
            }
            SpawnBullet(fire, engine::Vec3(fire + MyUtils::RotateVector2(base, a * static_cast<float>(i))));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        PlayFire(*this, gun);
        if (batch + 1 < batches) {
            if (gun->m_BatchDelay > 0)
                co_await engine::WaitForSeconds(gun->m_BatchDelay);
            else
                co_await engine::NextFrame();
        }
    }
    m_Attacking = false;
    OnAttackFinish();
}

void E_ClassMechaPoggy::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    // The fallback is stored, not just used, so later shots keep the plain bullet until
    // DecideAttack sets the prefab again.
    if (!m_CurrentPrefab) m_CurrentPrefab = m_PrefabBullet;
    if (!m_CurrentPrefab) return;
    E_BulletController* bullet = TakeBullet(m_CurrentPrefab, m_CurrentModel ? m_CurrentModel : m_CurGun, posStart);
    if (!bullet) return;
    engine::GameObject* target = TargetObject();
    if (m_CurrentModel && m_CurrentModel->m_Homing)
        bullet->StartMove(targetPos, target, 0.1f, true);
    else
        bullet->StartMove(targetPos, target);
}

void E_ClassMechaPoggy::OnAttackFinish() {
    E_PoggyBase::OnAttackFinish();
    m_Attacking = false;
    // Its attacks stand it still through the aim flag, which the archetype's aim end clears only for
    // aimed guns: cleared here, or it would never walk again after its first attack.
    m_IsAiming = false;
}

void E_ClassMechaPoggy::ResetData() {
    E_PoggyBase::ResetData();
    StopCoroutine(m_Attack);
    // The stopped coroutine will not make this call itself, and it is what clears m_IsAiming.
    OnAttackFinish();
    DoIdle(false);
    m_AttackIndex = 0;
    m_Attacking = false;
    deltaTimeAttack = 0;
}

// --- grower ------------------------------------------------------------------------------------------------------------

void E_ClassPoggyGrower::OnCreate() {
    E_PoggyBase::OnCreate();
    m_BulletSpawnOnDie = true;
    OnAttacking = false;
    m_DefaultCountDown = m_ZombieData ? m_ZombieData->m_CoolDownATK : 0;
}

void E_ClassPoggyGrower::SetDirectToward(MoveDirect moveDirect, bool force) {
    // A grower that looks at the hero turns only its wall sensor here and leaves facing to
    // FaceHero in AIUpdateMove. Any other grower uses the archetype's turn.
    if (m_LookToHero)
        E_PoggyBase::SetDirectToward(moveDirect, force);
    else
        E_ClassAttackFire::SetDirectToward(moveDirect, force);
}

void E_ClassPoggyGrower::AIUpdateMove() {
    E_PoggyBase::AIUpdateMove();
    RefreshDirectToHero(true);
    if (!OnAttacking && m_LookToHero) {
        FaceHero();
        UpdateLegAnim();
    }
    if (OnAttacking) return;
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (deltaTimeAttack > m_DefaultCountDown) {
        DoAttack();
        // Cleared even when DoAttack refused, so a refused attack waits a whole countdown before
        // the next try.
        deltaTimeAttack = 0;
    }
}

void E_ClassPoggyGrower::DoAttack() {
    if (!CanStartAttack()) return;
    attackTypeIndex = 0;
    if (m_AllowFire) ForgeShot();
}

// Serves two attacks, told apart by attackTypeIndex: 0 is the normal volley, level and mirrored
// toward the hero; 1 is the volley at death, fanned around straight up with m_Weapon2. OnAttacking
// allows one volley at a time.
void E_ClassPoggyGrower::ForgeShot() {
    engine::Vec2 base;
    if (attackTypeIndex == 0) {
        customeConfig = m_CurGun ? m_CurGun->Clone() : nullptr;
        m_StartShotDir = {1, 0};
        base = m_StartShotDir * HeroSign();
    } else {
        customeConfig = m_Weapon2;
        m_StartShotDir = {0, 1};
        base = m_StartShotDir;
    }
    if (OnAttacking) return;
    OnAttacking = true;
    engine::Handle<E_ClassPoggyGrower> self(this);
    m_Volley = StartCoroutine(FanVolley(
        customeConfig,
        [this] { return ShotPosition(m_CustomFirePoint); },
        base, [self] {
            if (auto* grower = self.Get()) {
                grower->batchCount = 0;
                grower->deltaTimeAttack = 0;
                grower->OnAttacking = false;
            }
        }));
}

void E_ClassPoggyGrower::FireOnDie() {
    attackTypeIndex = 1;
    // Death may come during a normal volley, and ForgeShot would then return without firing.
    // Clearing the flag lets the last volley start.
    OnAttacking = false;
    TimeOfDying = true;
    ForgeShot();
}

void E_ClassPoggyGrower::Duplicate() {
    // One litter per life: the flag is raised after the spawning and lowered by ResetData when the
    // grower is used again.
    if (SpawnDead) return;
    if (m_ChildCloneDie.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    const int count = m_ZombieData->m_SpawnDieCount;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_ChildCloneDie.front(), GetTransform()->GetPosition(), InGameManager::GetEnemyParent());
        auto* clone = object ? object->GetComponent<E_ClassPoggyGrower>() : nullptr;
        if (!clone) {
            // Only growers can be released here; any other pooled object is handed back.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (auto* hero = m_Hero.Get()) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        clone->ResetData();
        clone->DoAppear(0);
        clone->CAN_MOVE = true;
        clone->OnAttacking = false;
        clone->m_TowardDirect = MoveDirect::Right;
        clone->m_TargetAttack = m_TargetAttack;
        // Must stay after the clone's ResetData, which switches the same ground check on.
        if (auto* ground = clone->m_GroundCheck.Get()) ground->GetGameObject()->SetActive(false);
    }
    SpawnDead = true;
    AddEnemiesToRoom(count);
}

void E_ClassPoggyGrower::OnAttackFinish() {
    E_PoggyBase::OnAttackFinish();
    OnAttacking = false;
}

void E_ClassPoggyGrower::ResetData() {
    E_PoggyBase::ResetData();
    // Stopping the volley skips the callback that lowers OnAttacking, so the next line does it;
    // otherwise the reused grower would never attack.
    StopCoroutine(m_Volley);
    OnAttacking = false;
    SpawnDead = false;
    if (auto* ground = m_GroundCheck.Get()) ground->GetGameObject()->SetActive(true);
}
