// The teleporting flyer and the tele boss: hovering and facing, the charged volley, the portal gate, the
// search for a new position, the fade out and in, and the tele boss's line-of-sight wait and weapon draw.
#include "enemies_e/E_ClassMoveTele.h"

#include <cmath>
#include <random>

#include "app/GameConfigManager.h"
#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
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
#include "hero/HeroParts.h"
#include "level/ZoneTriggers.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/BloodBar.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/WeaponModel.h"

namespace {
// Runs a cycle of attack and teleport on timers, with most steps started by name through Invoke.
// AIUpdateMove counts the cooldown and starts the attack; the volley ends in EndAttack, and DoTele
// then starts the search, whose end schedules the move, the gate and the return. Two flags hold
// the cycle together: m_OnAttack stops the cooldown from counting, and m_OnTeleSequence keeps a
// second teleport from starting before the first is over. The boss reuses the search and the
// volley, but puts a wait for a clear line to the hero before each attack and lets the end of its
// animations drive the last steps.
constexpr float kKnockbackShare = 0.8f;

float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(GameUtils::Random()); }

// Without a physics manager the mask falls back to the layer named "Ground", so the ground tests
// still work.
engine::LayerMask GroundMask(ZombieController& enemy) {
    PhysicsManager* physics = enemy.GetPhysicsManager();
    return physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
}
}  // namespace

// --- teleporting flyer: creation and the tick -----------------------------------------------------------

void E_ClassMoveTele::OnCreate() {
    E_ClassMoveFly::OnCreate();
    if (auto* gate = m_PortalGate.Get()) gate->m_Personal = true;
    // Approximate perimeter of an ellipse with the two distances as half-axes: 12 and 8 give 2 *
    // pi * sqrt(104), about 64. It is worked out once here, so a later change of either distance
    // does not reach it.
    m_EllipsePerimeter = 2 * engine::kPi * std::sqrt((maxDistanceX * maxDistanceX + maxDistanceY * maxDistanceY) / 2);
    m_StartPosition = GetMapCenter();
    m_OnAttack = false;
    Invoke("HideGate", kHideGateOnSpawn);
}

engine::Vec2 E_ClassMoveTele::GetMapCenter() const {
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) return scene->GetWorldCenter();
    return const_cast<E_ClassMoveTele*>(this)->Position();
}

void E_ClassMoveTele::HideGateOnSpawn() { Invoke("HideGate", kHideGateOnSpawn); }

// Moves the centre of the teleport box from the room's centre to 2 units above the enemy's present
// hit position. The boss calls it by name after its start.
void E_ClassMoveTele::RememberStartPosition() {
    m_StartPosition = GetHitPosition() + engine::Vec2(0, E_ClassTeleBoss::kAnchorAbove);
}

// Clearing m_OnAttack lets the cooldown count again; an enemy reset in mid-attack would otherwise
// wait for a teleport to clear it.
void E_ClassMoveTele::ResetData() {
    E_ClassMoveFly::ResetData();
    if (auto* charge = m_ChargeFX.Get()) charge->EndCharge();
    m_OnAttack = false;
}

void E_ClassMoveTele::OnPhysicsStep() {
    ZombieController::OnPhysicsStep();
    if (!IS_KNOCKING_BACK) return;
    // A knockback lasts two physics steps: the first raises the count to 1, the second to 2, which
    // stops the body and allows the next knockback.
    if (++m_KnockBackFrameCount > 1) {
        m_KnockBackFrameCount = 0;
        IS_KNOCKING_BACK = false;
        SetVelocity({0, 0});
    }
}

bool E_ClassMoveTele::TickAllowed() {
    if (IS_PAUSE || IsDie() || !IS_ALIVE || !IS_APPEAR_FINISH || IS_SLEEPING) return false;
    const bool popup = InGameManager::IS_SHOWING_POPUP_PERK;
    // Set on each tick that passes the state checks, so the body is simulated again on the first
    // such tick after the popup closes. A paused, dead or sleeping enemy keeps the setting it had.
    SetSimulated(!popup);
    return !popup;
}

void E_ClassMoveTele::UpdateAI() {
    if (TickAllowed()) AIUpdateMove();
}

engine::Vec2 E_ClassMoveTele::HeroHitPosition() const {
    if (HeroController* hero = m_Hero.Get()) return HeroHitCenter(*hero);
    return const_cast<E_ClassMoveTele*>(this)->Position();
}

void E_ClassMoveTele::AIUpdateMove() {
    const float step = engine::Time::fixedDeltaTime();
    if (!m_OnAttack) {
        attackTimeCount += step;
        if (auto* holder = m_SpineHolder.Get()) {
            const float side = HeroHitPosition().x - Position().x < 0 ? -1.0f : 1.0f;
            const engine::Vec3 scale = holder->GetTransform()->GetLocalScale();
            // Only the sign of x comes from the hero's side; its size is taken from the enemy's
            // own scale, so a scaled enemy keeps its width when it turns.
            holder->GetTransform()->SetLocalScale({side * std::fabs(GetTransform()->GetLocalScale().x), scale.y, scale.z});
        }
    }
    // The count grows only while m_OnAttack is false, so this cannot start a second attack during
    // the first. Without zombie data the enemy does not attack.
    if (m_ZombieData && attackTimeCount > m_ZombieData->m_CoolDownATK) {
        attackTimeCount = 0;
        m_OnAttack = true;
        SetVelocity({0, 0});
        AimLoop = true;
        StartAttack();
    }
    // Aiming runs on each tick from the start of the attack until Shot clears AimLoop, and turns
    // the enemy in place of the facing code above, which is skipped during an attack.
    if (AimLoop) AimShot();
}

void E_ClassMoveTele::AimShot() {
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
        engine::Transform* parent = target->GetTransform()->GetParent();
        // When the target hangs under a parent, the parent's x decides the side, so an offset of
        // the target point on its owner does not flip the enemy.
        const float x = parent ? parent->GetPosition().x : target->GetTransform()->GetPosition().x;
        SetDirectToward(x >= Position().x ? MoveDirect::Right : MoveDirect::Left, false);
    }
    AIUpdateTargetAttack();
    m_IsAiming = true;
    UpdateAiming();
}

// --- teleporting flyer: the attack ----------------------------------------------------------------------------

void E_ClassMoveTele::StartAttack() {
    DoStartAim();
    if (auto* charge = m_ChargeFX.Get(); charge && m_CurGun) {
        // The charge effect gets a life 0.2 s shorter than the aiming phase: a first phase of 1 s
        // gives 0.8 s.
        charge->SetLifeTime(m_CurGun->m_Phase1 - 0.2f, 2, true);
        charge->StartCharge();
    }
    m_ScheduleFire = StartCoroutine(IScheduleFire());
}

// Aims for the gun's first phase, locks the aim, then leaves the second phase as a pause before
// Fire. Since the loop tests with <=, it waits at least one step even when the phase is 0. Without
// a gun both phases count as 0.
engine::Routine E_ClassMoveTele::IScheduleFire() {
    float timer = 0;
    DoStartAim();
    const float phase1 = m_CurGun ? m_CurGun->m_Phase1 : 0;
    const float phase2 = m_CurGun ? m_CurGun->m_Phase2 : 0;
    while (timer <= phase1) {
        co_await engine::WaitForSeconds(engine::Time::fixedDeltaTime());
        timer += engine::Time::fixedDeltaTime();
        UpdateAiming();
    }
    SetLockAim(true);
    GetLastAimPos();
    Invoke("Fire", phase2);
}

void E_ClassMoveTele::Fire() {
    // Stopping the earlier shot first keeps two volleys from running side by side.
    StopCoroutine(m_Shot);
    m_Shot = StartCoroutine(Shot());
}

void E_ClassMoveTele::AttackAnim() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack");
}

// The next teleport hangs on the end of this routine. With no gun the volley returns at once and
// EndAttack is invoked with no delay, so the enemy still teleports and its cooldown starts again.
engine::Routine E_ClassMoveTele::Shot() {
    AimLoop = false;
    co_await Volley(m_CurGun, false, "attack");
    DoEndAim();
    Invoke("EndAttack", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

// The gun is taken by value, so the routine keeps its own share of the model across its waits. The
// fire point and base direction are read once per batch: bullets spaced in time within a batch
// share them, while the next batch aims at where the hero is by then. Three bullets with a step of
// 15 degrees fly at 0, 15 and 30 degrees from the base, so the fan opens to one side and is not
// centred on it.
engine::Routine E_ClassMoveTele::Volley(std::shared_ptr<EnemyGunModel> gun, bool awayFromHero, const std::string& anim) {
    if (!gun) co_return;
    for (int batch = 1;; ++batch) {
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
        PlayOnce(kTrackAttack, anim);
        const engine::Vec2 firePoint = BoneWorld(m_BoneFirePoint);
        const engine::Vec2 toHero = HeroHitPosition() - firePoint;
        const engine::Vec2 base = awayFromHero ? -toHero : toHero;
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            // A positive angle turns counter-clockwise; bullet 0 flies along the base direction.
            const engine::Vec2 direction = MyUtils::RotateVector2(base, gun->m_BulletDeltaAngle * static_cast<float>(i));
            SpawnBullet(firePoint, engine::Vec3(firePoint + direction));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        // Tested after firing, so a batch count of 0 or 1 both give one batch, and no delay
        // follows the last one.
        if (batch >= gun->m_BatchCount) co_return;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
}

void E_ClassMoveTele::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    // Checked for each bullet, so an enemy that dies in mid-volley fires no more even if the
    // routine runs on.
    if (IsDie() || !m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    engine::GameObject* target = TargetObject();
    if (m_CurGun && m_CurGun->m_Homing)
        bullet->StartMove(targetPos, target, 0.2f, true);
    else
        bullet->StartMove(targetPos, target);
}

// --- teleporting flyer: the teleport --------------------------------------------------------------------------

void E_ClassMoveTele::SetHittable(bool on) {
    if (auto* solid = m_PhysicsCollider.Get()) solid->SetEnabled(on);
    SetHitColliderEnabled(on);
    if (auto* box = m_ZombieDamBox.Get()) {
        if (on) {
            box->EnableDamBox();
            box->RefreshDamBox();
        } else {
            box->DisableDamBox();
        }
    }
}

// Focus and contact damage go at once, but the hit collider stays on until OutSpace half a second
// later. The method is not virtual: the boss has its own under the same name and registers it
// again.
void E_ClassMoveTele::EndAttack() {
    CAN_FOCUS = false;
    if (auto* solid = m_PhysicsCollider.Get()) solid->SetEnabled(false);
    if (auto* box = m_ZombieDamBox.Get()) box->SetEnabled(false);
    DoTele();
}

void E_ClassMoveTele::DoTele() {
    // The flag is set here and cleared by AfterDraw, or by AfterDrawSpecify for the boss. A new
    // way of ending a teleport must clear it too, or the enemy will not teleport again.
    if (IsDie() || m_OnTeleSequence) return;
    m_OnTeleSequence = true;
    if (auto* gate = m_PortalGate.Get()) gate->StartGate();
    // Cleared before the search starts, because HideGate reads it to tell whether a pending
    // ShowGate belongs to this teleport.
    m_GetNewPosDone = false;
    StopCoroutine(m_Search);
    m_Search = StartCoroutine(DecideNewPosition());
}

engine::Vec3 E_ClassMoveTele::RandomInBox() const {
    return {Uniform(-maxDistanceX, maxDistanceX), Uniform(-maxDistanceY, maxDistanceY), 0};
}

// True means that the drawn spot is too far from the target on either axis. With the default 12, a
// target at x 20 and a spot at x 5 are 15 apart, so the spot is refused. Without a target no spot
// is too far.
bool E_ClassMoveTele::CheckToTar() const {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return false;
    const engine::Vec3 at = target->GetTransform()->GetPosition();
    return std::fabs(at.x - newPos.x) > maxDistanceX || std::fabs(at.y - newPos.y) > maxDistanceY;
}

// True means that the spot is blocked: ground overlaps a square with sides of m_BoxSize centred on
// it.
bool E_ClassMoveTele::CheckPosition() const {
    auto* self = const_cast<E_ClassMoveTele*>(this);
    return engine::Physics2D::OverlapBox(newPos.xy(), {m_BoxSize, m_BoxSize}, 0, GroundMask(*self)) != nullptr;
}

// Draws one spot per frame until one fits, then schedules the return. The delays of the move, the
// gate and the return run from the end of the search, so a long search pushes all three back,
// while the disappearance is timed from its start.
engine::Routine E_ClassMoveTele::DecideNewPosition() {
    Invoke("OutSpace", kOutSpaceDelay);
    TeleCalculateTimeCount = 0;
    m_TeleDraws = 0;
    // Remembered now because OutSpace hides the bar; AfterDraw shows it again only if this was
    // set.
    if (auto* bar = m_BloodBar.Get(); bar && bar->GetGameObject()->activeSelf()) m_ShowBloodBar = true;
    const engine::Vec3 leftFrom = GetTransform()->GetPosition();
    while (true) {
        newPos = engine::Vec3(m_StartPosition) + RandomInBox();
        // The random box is flat, so the enemy's own depth is put back.
        newPos.z = leftFrom.z;
        TeleCalculateTimeCount += engine::Time::deltaTime();
        const bool blocked = CheckPosition();
        // Closeness stops counting once the time is up, but ground still does. At 60 frames a
        // second the default 1.5 s covers about 90 of the 180 draws, and the rest need only a spot
        // free of ground.
        const bool far = CheckToTar() && TeleCalculateTimeCount <= TeleCalculateTimeTotal;
        if (!blocked && !far) break;
        if (++m_TeleDraws >= kMaxTeleDraws) {
            engine::LogWarning("{}: no ground-free spot in its teleport box after {} draws; it comes back where it left",
                               GetGameObject()->GetName(), m_TeleDraws);
            newPos = leftFrom;
            break;
        }
        co_await engine::NextFrame{};
    }
    SubFunctionarity();
    Invoke("MakeTele", m_MakeTeleDelay);
    m_GetNewPosDone = true;
    Invoke("ShowGate", m_MakeTeleDelay + kShowGateAfterMove);
    Invoke("AfterDraw", m_MakeTeleDelay + kAfterDrawAfterMove);
    TeleCalculateTimeCount = 0;
}

void E_ClassMoveTele::HideBloodBar() {
    if (auto* bar = m_BloodBar.Get()) bar->Hide();
}

void E_ClassMoveTele::OutSpace() {
    SetHolderActive(false);
    HideBloodBar();
    if (auto* solid = m_PhysicsCollider.Get()) solid->SetEnabled(false);
    SetHitColliderEnabled(false);
    if (auto* box = m_ZombieDamBox.Get()) box->DisableDamBox();
    CAN_FOCUS = false;
    // The boss reaches this method a second time, when its "disappear" ends, which asks for the
    // gate to close once more.
    Invoke("HideGate", kHideGateAfterOut);
}

void E_ClassMoveTele::HideGate() {
    // A ShowGate still pending while the search runs was left by an earlier teleport, so it is
    // dropped; after the search it is the arrival's own and must stay.
    if (!m_GetNewPosDone) CancelInvoke("ShowGate");
    if (auto* gate = m_PortalGate.Get()) gate->EndGate();
}

void E_ClassMoveTele::ShowGate() {
    // A late HideGate from the departure would otherwise close the gate that opens at the new
    // place.
    CancelInvoke("HideGate");
    if (auto* gate = m_PortalGate.Get()) gate->StartGate();
}

void E_ClassMoveTele::MakeTele() { GetTransform()->SetPosition(newPos); }

void E_ClassMoveTele::AfterDraw() {
    SetHolderActive(true);
    if (auto* bar = m_BloodBar.Get(); bar && m_ShowBloodBar) bar->Show();
    CAN_FOCUS = true;
    // EndAttack switched off the component itself, so it is enabled again before SetHittable turns
    // the damage box on.
    if (auto* box = m_ZombieDamBox.Get()) box->SetEnabled(true);
    SetHittable(true);
    // Ends the attack, which lets the cooldown start counting towards the next one.
    DeactivateEnergize();
    m_OnTeleSequence = false;
    Invoke("HideGate", kHideGateAfterDraw);
}

// --- teleporting flyer: knockback -----------------------------------------------------------------------------

void E_ClassMoveTele::DoKnockBack(float, engine::Vec2 direct) {
    // No push is taken while the portal gate shows, nor on top of a running one; OnPhysicsStep
    // ends the push.
    if ((m_PortalGate && m_PortalGate->IsVisible()) || IS_KNOCKING_BACK) return;
    IS_KNOCKING_BACK = true;
    CalcKnockbackForce();
    SetFriction(1);
    HeroController* hero = m_Hero.Get();
    const float gutsy = hero && hero->ActivateGutsyShot ? 1 + hero->GutsyShotKnockBackRate : 1;
    const float weapon = hero && hero->m_CurrentWeapon ? hero->m_CurrentWeapon->m_KnockBack : 1;
    const engine::Vec2 force =
        direct.Normalized() * (gutsy * GameConfigManager::getInstance().CF_KNOCKBACK_FORCE * weapon);
    m_KnockbackStart = Position();
    // Only the horizontal part is used, at 0.8 of its size. For a level direction, a gutsy rate of
    // 0.5, a configured force of 100 and a weapon factor of 2 give 1.5 * 100 * 2 = 300, of which
    // 240 is applied.
    if (auto* body = m_RigidBody.Get()) body->AddForce({force.x * kKnockbackShare, 0});
    CheckCanMove();
}

engine::Routine E_ClassMoveTele::IKnockback() {
    co_await engine::WaitForFixedUpdate{};
    SetVelocity({0, 0});
    IS_KNOCKING_BACK = false;
    SetFriction(1);
    DoEndKnockback();
}

// --- tele boss ------------------------------------------------------------------------------------------------

void E_ClassTeleBoss::OnCreate() {
    E_ClassMoveTele::OnCreate();
    m_OnAttack = false;
    // Set after the base has run; the boss stays away half a second longer than the default before
    // it moves.
    m_MakeTeleDelay = 1.5f;
    m_CurBulPre = m_PrefabBullet;
}

void E_ClassTeleBoss::OnStart() {
    E_ClassMoveTele::OnStart();
    // Replaces the room's centre, set at creation, as the anchor of the teleport box.
    Invoke("RememberStartPosition", kHideGateOnSpawn);
}

void E_ClassTeleBoss::InitAnim() {
    E_ClassMoveTele::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    // The listener holds a handle and not the bare pointer, so it does nothing if the boss is gone
    // when an animation completes.
    engine::Handle<E_ClassTeleBoss> self(this);
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        E_ClassTeleBoss* boss = self.Get();
        if (!boss) return;
        if (entry.AnimationName() == "disappear")
            boss->E_ClassMoveTele::OutSpace();
        else if (entry.AnimationName() == "appear" && boss->m_OnTeleSequence)  // not the spawn's appear
            boss->AfterDrawSpecify();
    });
}

void E_ClassTeleBoss::UpdateAI() {
    if (TickAllowed()) AIUpdateMove();
}

// While the boss waits for a clear line, a second count runs: with a cooldown of 3 s it teleports
// after 5 s without firing. m_BlinkOn then holds that count until the boss is back.
void E_ClassTeleBoss::AIUpdateMove() {
    const float step = engine::Time::fixedDeltaTime();
    const float cooldown = m_ZombieData ? m_ZombieData->m_CoolDownATK : 0;
    if (!m_OnAttack) {
        attackTimeCount += step;
    } else if (m_OnLineOfSide) {
        if (!m_BlinkOn) m_TeleCountDown += step;
        if (m_TeleCountDown > cooldown + kBlinkAfterCooldown) {
            m_BlinkOn = true;
            m_TeleCountDown = 0;
            DoTele();
        }
    }
    if (attackTimeCount > cooldown) {
        attackTimeCount = 0;
        m_OnAttack = true;
        SetVelocity({0, 0});
        StopCoroutine(m_LineOfSideRoutine);
        m_LineOfSideRoutine = StartCoroutine(LineOfSideChecking());
    }
}

engine::Routine E_ClassTeleBoss::LineOfSideChecking() {
    m_ClearToTarget = false;
    if (!m_ActivateLineOfside) {
        ClearToEngare();
        m_ClearToTarget = true;
        co_return;
    }
    while (true) {
        co_await engine::WaitForSeconds(kLineOfSightPoll);
        m_OnLineOfSide = true;
        if (auto* charge = m_ChargeFX.Get()) charge->StopAll();
        const engine::Vec2 from = Position();
        const engine::Vec2 offset = HeroHitPosition() - from;
        const bool blocked = static_cast<bool>(
            engine::Physics2D::Raycast(from, offset.Normalized(), offset.Length(), GroundMask(*this)));
        // A clear line does not count during a teleport, so the attack waits until the boss has
        // appeared again.
        if (!blocked && !m_OnTeleSequence) {
            m_ClearToTarget = true;
            ClearToEngare();
            co_return;
        }
    }
}

void E_ClassTeleBoss::ClearToEngare() {
    E_ClassMoveTele::ClearToEngare();
    // Stops the count towards a teleport without firing and lets the next DeactivateEnergize end
    // the attack.
    m_OnLineOfSide = false;
    HideGate();
    DecideAttack();
}

void E_ClassTeleBoss::ActivateAnimationIdle() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayLoop(kTrackBody, "idle");
}

void E_ClassTeleBoss::DecideAttack() {
    // It never aims, so nothing else looks for its target: the shots home on the one found here.
    if (!m_TargetAttack) DoFindTargetAttack();
    const int r = std::uniform_int_distribution<int>(0, 1)(GameUtils::Random());
    Invoke("ActivateAnimationIdle", 0.05f);
    m_BlinkOn = false;
    m_TeleCountDown = 0;
    if (r == 0) {
        m_CurBulPre = m_PrefabBullet;
        // The attack works on a copy of the drawn weapon, so changing its figures leaves the
        // weapon itself as it was.
        customeConfig = m_CurGun ? std::make_shared<EnemyGunModel>(*m_CurGun) : nullptr;
        m_AnimAttackName = "attack_1";
    } else {
        m_CurBulPre = m_Weapon2Prefab;
        customeConfig = m_Weapon2 ? std::make_shared<EnemyGunModel>(*m_Weapon2) : nullptr;
        m_AnimAttackName = "attack_2";
    }
    const float phase1 = customeConfig ? customeConfig->m_Phase1 : 0;
    if (auto* charge = m_ChargeFX.Get(); charge && customeConfig) {
        charge->SetLifeTime(phase1 - 0.02f, 3, true);
        charge->StartCharge();
    }
    Invoke("Attack", phase1);
}

void E_ClassTeleBoss::Attack() {
    StopCoroutine(m_Shot);
    m_Shot = StartCoroutine(Shot());
}

engine::Routine E_ClassTeleBoss::Shot() {
    // Keeps the model this volley started with, so the closing delay comes from the same gun even
    // if customeConfig is replaced meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = customeConfig;
    co_await Volley(gun, true, m_AnimAttackName);
    Invoke("EndAttack", gun ? gun->m_Phase3 : 0);
}

void E_ClassTeleBoss::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    // The guard tests the template the bullet is taken from: the drawn weapon's, which may be missing
    // while the main gun's is there.
    if (IsDie() || !m_CurBulPre) return;
    E_BulletController* bullet = TakeBullet(m_CurBulPre, customeConfig, posStart);
    if (!bullet) return;
    engine::GameObject* target = TargetObject();
    if (customeConfig && customeConfig->m_Homing)
        bullet->StartMove(targetPos, target, 0.2f, true);
    else
        bullet->StartMove(targetPos, target);
}

void E_ClassTeleBoss::EndAttack() {
    m_BlinkOn = false;
    m_TeleCountDown = 0;
    DoTele();
}

void E_ClassTeleBoss::OutSpace() {
    E_ClassMoveTele::OutSpace();
    ClearAllTracks();
    PlayOnce(kTrackBody, "disappear");
}

void E_ClassTeleBoss::MakeTele() {
    E_ClassMoveTele::MakeTele();
    // The search has already scheduled both calls at the base class's times. They are cancelled
    // and set again: with the boss's delay of 1.5 s it moves at 1.5, the gate opens at 1.9 and
    // "appear" starts at 2.1, counted from the end of the search.
    CancelInvoke("ShowGate");
    CancelInvoke("AfterDraw");
    HideGate();
    Invoke("ShowGate", 0.4f);
    Invoke("AfterDraw", 0.6f);
}

// The base version is not called: the boss can be hit, and can teleport again, only once "appear"
// completes and the listener calls AfterDrawSpecify.
void E_ClassTeleBoss::AfterDraw() {
    SetHolderActive(true);
    ClearAllTracks();
    PlayOnce(kTrackBody, "appear");
}

void E_ClassTeleBoss::AfterDrawSpecify() {
    if (auto* bar = m_BloodBar.Get(); bar && m_ShowBloodBar) bar->Show();
    CAN_FOCUS = true;
    SetHittable(true);
    DeactivateEnergize();
    m_OnTeleSequence = false;
    m_BlinkOn = false;
    Invoke("HideGate", 1);
}

void E_ClassTeleBoss::DeactivateEnergize() {
    // After a teleport made while waiting for a clear line, the attack stays on: the waiting
    // routine is still polling, and clearing the flag would let the cooldown start a second one.
    if (!m_OnLineOfSide) m_OnAttack = false;
}
