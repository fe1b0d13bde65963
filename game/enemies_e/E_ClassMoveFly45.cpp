// The 45-degree flyer's set-up, wandering, limits, ground contact, dive, knockback and movement
// animations. Its attacks are in E_ClassMoveFly45Fire.cpp.
#include "enemies_e/E_ClassMoveFly45.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/GameConfigManager.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/ChargeFX.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "level/PlatformController.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/LineController.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/WeaponModel.h"

namespace {
constexpr engine::Vec2 kDown{0, -1}, kUp{0, 1}, kLeft{-1, 0};
// Both are passed as the shrink value of the camera test. The first judges where a dive starts,
// the second is checked on every step of the dive.
constexpr float kDiveViewStart = 4, kDiveView = 2;
constexpr float kDefaultWallTop = 25;

// The upper bound is exclusive, while the standard distribution includes both ends, hence the
// minus one: DrawInt(0, 4) gives 0 to 3. The range must not be empty.
int DrawInt(int from, int to) { return std::uniform_int_distribution<int>(from, to - 1)(GameUtils::Random()); }

// Mirrors a vector on a surface and keeps its length. Hitting a floor with v = (3, -3) and normal
// (0, 1) gives a dot product of -3, so the result is (3, -3) + (0, 6) = (3, 3).
engine::Vec2 Reflect(engine::Vec2 v, engine::Vec2 normal) {
    const engine::Vec2 n = normal.Normalized();
    return v - n * (2 * engine::Vec2::Dot(v, n));
}

bool InView(engine::Vec2 p) { return InGameManager::CheckPointInsideCamera(p.x, p.y); }
bool InView(engine::Vec2 p, float shrink) { return InGameManager::CheckPointInsideCamera(p.x, p.y, shrink); }

float WallTop() {
    SceneStoryMode* scene = SceneStoryMode::GetInstance();
    return scene ? scene->GetWallTopPos() : kDefaultWallTop;
}
}  // namespace

// --- helpers ---------------------------------------------------------------------------------------------

bool E_ClassMoveFly45::IsDiver() const {
    return m_ZombieData && m_ZombieData->m_SpecialMove == ZombieModel::EnemyMoveType::Dive;
}

// Dives aim at the hit box rather than at the hero's origin; without a hero or a hit box the
// general target point serves.
engine::Vec2 E_ClassMoveFly45::HeroPoint() const {
    if (HeroController* hero = m_Hero.Get())
        if (auto* hitBox = hero->m_HitBox.Get()) return hitBox->GetTransform()->GetPosition().xy();
    return TargetPoint();
}

// The last resort is the flyer's own position, which makes every offset to the target zero, so
// height checks against it pass and callers need no null test.
engine::Vec2 E_ClassMoveFly45::TargetPoint() const {
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) return target->GetTransform()->GetPosition().xy();
    if (HeroController* hero = m_Hero.Get()) return hero->GetTransform()->GetPosition().xy();
    return Position();
}

// The length of the input is discarded, so a velocity that is already scaled can be passed again
// without growing.
engine::Vec2 E_ClassMoveFly45::AtMoveSpeed(engine::Vec2 direction) { return direction.Normalized() * GetMoveSpeed(); }

// The names run opposite to the flight: a negative x asks for run_R, zero or a positive x for
// run_L. The call goes by name and after a short delay, so the method must stay in the class's
// method table.
void E_ClassMoveFly45::InvokeRunAnim(float x) {
    Invoke(x < 0 ? "ActivateAniamtionRunRight" : "ActivateAniamtionRunLeft", kRunAnimDelay);
}

// Turns "run" into "run_2" only while the test switch is on and the skeleton really has that
// animation; otherwise the plain name comes back.
std::string E_ClassMoveFly45::TestVariant(const std::string& anim) {
    const std::string test = anim + "_2";
    if (GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY && m_SkeletonAnim && m_SkeletonAnim->HasAnimation(test))
        return test;
    return anim;
}

void E_ClassMoveFly45::ShowAimLine(bool show) {
    LineController* line = m_AimingLine.Get();
    if (!line) return;
    if (show)
        line->ShowLine();
    else
        line->HideLine();
}

// --- creation and reset ----------------------------------------------------------------------------------

void E_ClassMoveFly45::OnCreate() {
    // A negative count makes the first attack wait this delay on top of the normal cooldown.
    if (m_OnRecord) attackTimeCount = -kFirstAttackDelay;
    E_ClassMoveFly::OnCreate();
    startScale = GetTransform()->GetLocalScale();
    Invoke("JetColor", kRunAnimDelay);
    // Spreads the bullets of a shot evenly over a full circle, for example 12 bullets at 30
    // degrees each. The check on the count keeps the division from hitting zero.
    if (m_CurGun && m_CurGun->m_BulletsPerShot > 0) m_DeltaAngle = 360.0f / m_CurGun->m_BulletsPerShot;
    // Makes each wandering leg about 3 units long whatever the speed: at speed 2 a direction lasts
    // 1.5 seconds. With no speed the default time stays.
    if (GetMoveSpeed() > 0) changeDirTime = 3 / GetMoveSpeed();
    // Must be set before RandomStartDir, which builds its four directions from this angle; 90
    // makes them horizontal and vertical.
    if (m_ZombieData && m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Fly90) m_StartAngel = 90;
    RandomStartDir();
    m_SelfOrder = m_DefaultOrder = kDefaultOrder;
    if (m_AimingLine) {
        SetLockAim(false);
        ShowAimLine(false);
    }
    if (m_CurGun) {
        // The gun may lengthen the dive but never shorten it below the flyer's own value.
        m_ChaseTotalTime = std::max(m_CurGun->m_Phase2, m_ChaseTotalTime);
        BulletDelay = m_CurGun->m_BulletDeltaTime;
        BatchDelay = m_CurGun->m_BatchDelay;
    }
    CalculateBulletDirection();
}

void E_ClassMoveFly45::OnStart() {
    E_ClassMoveFly::OnStart();
    if (m_AimingLine) {
        SetLockAim(false);
        ShowAimLine(false);
    }
}

void E_ClassMoveFly45::LoadPrefabs() {
    const std::string code = m_ZombieData ? EnemyNameCodeText(m_ZombieData->m_EnemyNameCode) : "";
    // The amount is chosen before the base loads its prefabs, so it is already in place when that
    // runs. Without enemy data the code is empty and 30 applies.
    m_BulletInitiateAmount = code == "fly_aim_2_0_3" ? 60 : code == "fly_round_1_0_1" ? 180 : 30;
    E_ClassMoveFly::LoadPrefabs();
}

void E_ClassMoveFly45::ResetData() {
    E_ClassMoveFly::ResetData();
    ActivateJetEngine();
    if (auto* charge = m_ChargeFX.Get()) charge->CompleteHide();
    attackTimeCount = chaseTimeCount = changeDirTimeCount = forceMoveTimeCount = 0;
    // Makes the next move step draw a new direction, since the velocity is cleared below.
    deciceDir = true;
    m_OnAttack = m_IsChasing = m_Attacking = m_DiveFXOn = false;
    SetVelocity({0, 0});
    if (m_AimingLine) {
        SetLockAim(false);
        ShowAimLine(false);
    }
}

// Sets three of the flags that ThinksThisStep tests. A paused flyer still does not think, because
// IS_PAUSE is left alone.
void E_ClassMoveFly45::Activated() {
    IS_ALIVE = true;
    IS_APPEAR_FINISH = true;
    IS_SLEEPING = false;
}

// --- thinking --------------------------------------------------------------------------------------------

void E_ClassMoveFly45::OnPhysicsStep() {
    // Calls the ZombieController step directly and so bypasses the overrides of the classes
    // between.
    ZombieController::OnPhysicsStep();
    // Bosses are left out of this per-step dive. ChaseCountDown advances the same chaseTimeCount,
    // so running both for one flyer would use up the dive time twice as fast.
    if (IsDiver() && m_ZombieData->m_EnemyRank != EnemyRank::Boss) ChaseLoop();
    // The counter only moves while a knockback is on, and the push ends on the second physics
    // step: the first makes it 1, the second 2. Clearing the velocity stops the drift.
    if (IS_KNOCKING_BACK && ++m_KnockBackFrameCount > 1) {
        m_KnockBackFrameCount = 0;
        IS_KNOCKING_BACK = false;
        SetVelocity({0, 0});
    }
}

// This test has a side effect: it takes the body out of the simulation while the perk popup is
// open and puts it back afterwards. When the first line returns, the simulation state is left as
// it was.
bool E_ClassMoveFly45::ThinksThisStep() {
    if (IS_PAUSE || !IS_ALIVE || !IS_APPEAR_FINISH || IS_SLEEPING) return false;
    SetSimulated(!InGameManager::IS_SHOWING_POPUP_PERK);
    return !InGameManager::IS_SHOWING_POPUP_PERK;
}

// Returns true once the cooldown has been exceeded and goes on doing so until the caller sets
// attackTimeCount back. During an attack both timers stand still.
bool E_ClassMoveFly45::WanderUntilAttackDue() {
    if (!CAN_MOVE) {
        if (Velocity().SqrLength() > 0) DoIdle(false);
        return false;
    }
    if (deciceDir) {
        ActivateJetEngine();
        ChangeMoveDirect();
    }
    if (!m_OnAttack) {
        attackTimeCount += engine::Time::fixedDeltaTime();
        changeDirTimeCount += engine::Time::fixedDeltaTime();
        if (changeDirTimeCount > changeDirTime) {
            changeDirTimeCount = 0;
            deciceDir = true;
        }
    }
    return attackTimeCount > m_ZombieData->m_CoolDownATK;
}

void E_ClassMoveFly45::UpdateAI() {
    if (!ThinksThisStep()) return;
    AIUpdateMove();
    // Only aimed-fire guns start here; the others start their attack at the end of AIUpdateMove.
    // The timer restarts even if a sight watch is still running, so the next try comes a full
    // cooldown later.
    if (MainGunFires(FireType::AimShot) && attackTimeCount > m_ZombieData->m_CoolDownATK) {
        attackTimeCount = 0;
        StartLineOfSightWatch();
    }
}

void E_ClassMoveFly45::StartLineOfSightWatch() {
    // Keeps to one watch at a time; a second coroutine would act on the same attack state.
    if (m_LineOfSideRoutine.IsRunning()) return;
    m_LineOfSideRoutine = StartCoroutine(LineOfSideChecking());
}

void E_ClassMoveFly45::AIUpdateMove() {
    const float dt = engine::Time::fixedDeltaTime();
    if (m_OnRecord) {
        if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kHoldPositionOrder);
        // The aim follows the hero until the chase begins and is then frozen, so the dive flies
        // straight. Outside a chase the velocity is zeroed below, which holds the flyer in place.
        if (!m_IsChasing) delta = engine::Vec3((HeroPoint() - Position()).Normalized() * (GetMoveSpeed() * m_ChaseSpeedRate));
        InvokeRunAnim(delta.x);
        if (!m_IsChasing) SetVelocity({0, 0});
    }
    if (!CheckCanMove()) {
        if (Velocity().SqrLength() > 0) DoIdle(false);
        return;
    }
    // Forced flight comes before all wandering and attack timing, so neither timer advances while
    // it lasts.
    if (forceMove) {
        // A count of zero marks the first step of the flight, so the jet is started once.
        if (forceMoveTimeCount == 0) ActivateJetEngine();
        forceMoveTimeCount += dt;
        if (forceMoveTimeCount < kForcedFlightTime) {
            engine::Transform* transform = GetTransform();
            // Moves the transform directly instead of setting a velocity. Only the direction of
            // m_CurFlyDirect matters, so the caller may give it any length.
            transform->SetPosition(transform->GetPosition() + engine::Vec3(AtMoveSpeed(m_CurFlyDirect) * dt));
            // Reaching the top margin ends the flight early and falls through to a fresh choice of
            // direction.
            if (!CheckLimitTop()) return;
        }
        forceMove = false;
        ChangeMoveDirect();
        return;
    }
    if (deciceDir) {
        ActivateJetEngine();
        ChangeMoveDirect();
    }
    // The attack has begun but the target is still hidden. The flyer keeps changing direction
    // meanwhile to find a clear line, while the attack cooldown stays stopped.
    const bool waitingForSight = m_OnAttack && m_ActivateLineOfside && !m_ClearToTarget;
    if (waitingForSight) {
        changeDirTimeCount += dt;
    } else if (!m_OnAttack && !m_IsChasing) {
        attackTimeCount += dt;
        changeDirTimeCount += dt;
    }
    // The mode is tested again because the count can still be above the limit from an earlier
    // phase; a flyer that is firing or diving must not be turned.
    if (changeDirTimeCount > changeDirTime && (waitingForSight || (!m_OnAttack && !m_IsChasing))) deciceDir = true;
    if (!MainGunFires(FireType::AimShot) && attackTimeCount > m_ZombieData->m_CoolDownATK) {
        attackTimeCount = 0;
        m_OnAttack = true;
        // A flyer that needs a clear line keeps moving through its wind-up; the others stop and
        // idle.
        if (!m_ActivateLineOfside) {
            SetVelocity({0, 0});
            Invoke("ActivateAnimationIdle", kRunAnimDelay);
        }
        const float phase1 = m_CurGun ? m_CurGun->m_Phase1 : 0;
        if (auto* charge = m_ChargeFX.Get()) {
            charge->SetLifeTime(phase1);
            charge->StartCharge();
        }
        // The charge effect lives as long as this delay, so it ends as the attack starts. Without
        // a gun the delay is zero.
        Invoke("AIUpdateAttack", phase1);
    }
}

// --- directions ------------------------------------------------------------------------------------------

void E_ClassMoveFly45::RandomStartDir() {
    // Picks one of four directions a quarter turn apart. With a start angle of 45 they are the
    // diagonals, with 90 the axes.
    m_CurFlyDirect = MyUtils::RotateVector2(kDown, m_StartAngel + 90.0f * DrawInt(0, 4)).Normalized();
}

// The margin makes the flyer turn down before it touches the top; the two flight styles keep
// different distances.
bool E_ClassMoveFly45::CheckLimitTop() {
    return Position().y >= WallTop() - (IsNinety() ? kTopMargin90 : kTopMargin);
}

// Compares heights only; how far away the target is sideways plays no part.
bool E_ClassMoveFly45::LimitOnHero() { return std::fabs(Position().y - TargetPoint().y) > kHeightLimit; }

// Leaving the view counts only until the flight back to the hero has started. ChangeMoveDirect
// sets that flag, and a bounce off the ground clears it, so the check can trigger again.
bool E_ClassMoveFly45::CheckDisLimit() {
    if (m_OnFlyToHero) return false;
    return !InView(Position());
}

// Platforms that can be dropped through count as free. When something solid blocks the way, the
// mirrored direction is left in reflectVec as a by-product.
bool E_ClassMoveFly45::CheckCanMoveByDirect(engine::Vec2 direct) {
    const auto hit = engine::Physics2D::Raycast(Position(), direct.Normalized(), kWallProbe,
                                                GetPhysicsManager()->m_LayerGround);
    if (!hit) return true;
    if (auto* platform = hit.collider->GetGameObject()->GetComponent<PlatformController>(); platform && platform->CanJumpDown())
        return true;
    reflectVec = Reflect(direct, hit.normal);
    return false;
}

// True means blocked, the opposite sense of CheckCanMoveByDirect. It uses its own probe length and
// stores no reflection.
bool E_ClassMoveFly45::DoProjecting(engine::Vec3 moveVec) {
    const auto hit = engine::Physics2D::Raycast(Position(), moveVec.xy().Normalized(), kProjectionProbe,
                                                GetPhysicsManager()->m_LayerGround);
    if (!hit) return false;
    auto* platform = hit.collider->GetGameObject()->GetComponent<PlatformController>();
    return !(platform && platform->CanJumpDown());
}

// Tries a step of one unit in each of the four directions and keeps the one that ends nearest the
// target. With a start angle of 45 and the target 3 right and 5 up, the step (0.71, 0.71) wins at
// a distance of about 4.86.
engine::Vec2 E_ClassMoveFly45::ChooseDirectToHero() {
    const engine::Vec2 target = TargetPoint();
    const engine::Vec2 from = Position();
    engine::Vec2 d = MyUtils::RotateVector2(kDown, m_StartAngel);
    engine::Vec2 best = d, fallback = MyUtils::RotateVector2(d, 90);
    float bestDistance = engine::Vec2::Distance(from + d, target);
    for (int i = 1; i < 4; ++i) {
        d = MyUtils::RotateVector2(d, 90);
        const float distance = engine::Vec2::Distance(from + d, target);
        if (distance < bestDistance) {
            // The former best becomes the spare, used when solid ground blocks the winner. If the
            // first direction stays best, the spare is its neighbour a quarter turn on.
            fallback = best;
            best = d;
            bestDistance = distance;
        }
    }
    return DoProjecting(engine::Vec3(best)) ? fallback : best;
}

engine::Vec2 E_ClassMoveFly45::ChooseDirectOnLimit() {
    // A target at exactly the same height counts as above.
    const bool above = TargetPoint().y - Position().y >= 0;
    const engine::Vec2 base = above ? kUp : kDown;
    if (IsNinety()) return base;
    // The climb or descent leans to a random side by the start angle, so it does not always drift
    // the same way.
    return MyUtils::RotateVector2(base, DrawInt(0, 2) == 0 ? m_StartAngel : -m_StartAngel);
}

engine::Vec2 E_ClassMoveFly45::ChooseDirectToGround() {
    if (IsNinety()) return kDown;
    return MyUtils::RotateVector2(kDown, DrawInt(0, 2) == 0 ? m_StartAngel : -m_StartAngel);
}

void E_ClassMoveFly45::ChangeMoveDirect() {
    // A dive owns the velocity, so delayed calls that arrive during one do nothing.
    if (m_IsChasing) return;
    // The cases are ranked: coming back into view wins over closing the height gap, that over
    // leaving the top margin, and only then does the flyer wander freely.
    if (CheckDisLimit()) {
        m_OnFlyToHero = true;
        m_CurFlyDirect = AtMoveSpeed(ChooseDirectToHero());
        deciceDir = false;
        SetVelocity(m_CurFlyDirect);
        AnimationDirection();
        return;
    }
    if (LimitOnHero()) {
        m_CurFlyDirect = AtMoveSpeed(ChooseDirectOnLimit());
        deciceDir = false;
        SetVelocity(m_CurFlyDirect);
        AnimationDirection();
    } else if (CheckLimitTop()) {
        m_CurFlyDirect = AtMoveSpeed(ChooseDirectToGround());
    } else {
        // The number of draws is bounded so that a flyer boxed in on all sides cannot hang the
        // step. If every draw is blocked the last one stands, and ground contact bounces it.
        for (int draw = 0; draw < kWanderDraws; ++draw) {
            m_CurFlyDirect = MyUtils::RotateVector2(kLeft, m_StartAngel + 90.0f * DrawInt(0, 4)) * GetMoveSpeed();
            if (CheckCanMoveByDirect(m_CurFlyDirect)) break;
        }
    }
    deciceDir = false;
    // A flyer that holds its position takes the direction but no speed here.
    if (!m_OnRecord) SetVelocity(m_CurFlyDirect);
    changeDirTimeCount = 0;
    AnimationDirection();
}

// Sets no velocity; the forced flight in AIUpdateMove carries the direction out over the next
// steps.
void E_ClassMoveFly45::ChangeMoveDirect(engine::Vec2 startDir) {
    m_CurFlyDirect = startDir;
    InitiateMove();
}

void E_ClassMoveFly45::InitiateMove() {
    changeDirTimeCount = forceMoveTimeCount = 0;
    forceMove = true;
    attackTimeCount = -kFirstAttackDelay;
    Invoke("JetColor", kRunAnimDelay);
}

void E_ClassMoveFly45::DirectToTarget(int order) {
    m_CurFlyDirect = AtMoveSpeed(ChooseDirectToHero());
    forceMove = true;
    AnimationDirection();
    m_SelfOrder = order;
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(order);
    Invoke("ResetOrder", 1);
}

void E_ClassMoveFly45::ResetOrder() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(m_DefaultOrder);
}

void E_ClassMoveFly45::UpdateRenderOrder() {
    E_ClassMoveFly::UpdateRenderOrder();
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(m_SelfOrder);
}

// --- ground contact --------------------------------------------------------------------------------------

void E_ClassMoveFly45::OnCollisionEnter2D(engine::Collision2D& collision) {
    // While an attack is on, contacts neither bounce the flyer nor start a slide.
    if (m_OnAttack) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // A contact without points is treated as a flat floor.
    const engine::Vec2 normal = collision.contactCount() > 0 ? collision.GetContact(0).normal : kUp;
    if (other->CompareTag("Ground")) {
        if (IsDiver() && chaseTimeCount < m_ChaseTotalTime) {
            // A slide along the ground until the dive's time is up.
            const float rest = m_ChaseTotalTime - changeDirTimeCount;
            if (rest > 0) StartCoroutine(ActivateChaseFX(rest));
            // The old friction is kept so that ReflectDir can put it back when the slide ends;
            // zero friction would otherwise stop nothing afterwards.
            if (auto* body = m_RigidBody.Get()) m_DefaultDrag = body->friction();
            SetFriction(0);
            // EndDive runs later, when this collision is gone, and still needs the normal to leave
            // the surface.
            m_GeometricNormal = normal;
            Invoke("EndDive", rest);
            return;
        }
        // A bounce cancels forced flight and the return to the hero; otherwise the next steps
        // would push the flyer back into the surface.
        forceMove = false;
        m_OnFlyToHero = false;
        m_CurFlyDirect = AtMoveSpeed(Reflect(m_CurFlyDirect, normal));
        SetVelocity(m_CurFlyDirect);
        AnimationDirection();
    }
    SimpleLog::Log("Impact:" + other->GetName() + " Tag: " + other->GetTag());
}

// --- the dive --------------------------------------------------------------------------------------------

void E_ClassMoveFly45::StartChase() {
    if (m_IsChasing) return;
    const engine::Vec2 hero = HeroPoint();
    // A flyer that holds its position gives up the dive when the hero is already too close, and
    // clears the attack flag so its cooldown can run again.
    if (m_OnRecord && engine::Vec2::Distance(hero, Position()) < kHoldPositionDiveRange) {
        m_OnAttack = m_IsChasing = false;
        return;
    }
    SimpleLog::Log("Dive");
    deciceDir = false;
    // The hero's place is read once, so he can dodge the dive. A move speed of 4 and a rate of 3
    // give 12 units per second.
    delta = engine::Vec3((hero - Position()).Normalized() * (GetMoveSpeed() * m_ChaseSpeedRate));
    if (!IsSimulated()) SetSimulated(true);
    SetVelocity(delta.xy());
    if (!IS_MOVING) {
        m_CurrentState = ZombieState::Run;
        if (auto* state = GetAnimState()) state->ClearTrack(kTrackMove);
        IS_MOVING = true;
    }
    attackTimeCount = chaseTimeCount = changeDirTimeCount = 0;
    m_IsChasing = true;
    InvokeRunAnim(delta.x);
    if (auto* box = m_ZombieDamBox.Get()) box->ResetData();
    // Remembered so that a dive from beyond the view is not stopped at once by the rule that ends
    // dives leaving it.
    m_StartChaseOutSide = !InView(Position(), kDiveViewStart);
}

void E_ClassMoveFly45::ChaseLoop() {
    if (!m_IsChasing) return;
    chaseTimeCount += engine::Time::fixedDeltaTime();
    InvokeRunAnim(delta.x);
    // Set again on every step, so that contacts and drag do not bend or slow the dive.
    SetVelocity(delta.xy());
    const engine::Vec2 at = Position();
    if (m_StartChaseOutSide && InView(at, kDiveView)) m_StartChaseOutSide = false;
    // A dive that starts outside the view may cross into it; one that leaves the view stops.
    if (!InView(at, kDiveView) && !m_StartChaseOutSide) chaseTimeCount = m_ChaseTotalTime + 1;
    if (chaseTimeCount <= m_ChaseTotalTime) return;
    SetVelocity({0, 0});
    Invoke("ChangeMoveDirect", 0.5f);
    // EndDive zeroes chaseTimeCount, so the value set on the next line has to come after this
    // call.
    EndDive();
    chaseTimeCount = 10;  // a later ground contact bounces instead of sliding
    changeDirTimeCount = 0;
    m_IsChasing = false;
    EndChaseFX();
}

void E_ClassMoveFly45::EndDive() {
    SetVelocity({0, 0});
    // Asks a running ChaseCountDown to leave its loop on its next pass; that loop clears the flag
    // itself.
    m_ForgeStopChase = true;
    chaseTimeCount = changeDirTimeCount = 0;
    m_OnAttack = m_IsChasing = false;
    EndAttack();
    ReflectDir();
}

void E_ClassMoveFly45::ReflectDir() {
    m_CurFlyDirect = AtMoveSpeed(Reflect(m_CurFlyDirect, m_GeometricNormal));
    SetVelocity(m_CurFlyDirect);
    // Undoes the zero friction of the ground slide.
    SetFriction(m_DefaultDrag);
    AnimationDirection();
}

engine::Routine E_ClassMoveFly45::ChaseCountDown() {
    chaseTimeCount = 0;
    SimpleLog::Log("AI_Fly45: start chase");
    m_StartChaseOutSide = !InView(Position(), kDiveViewStart);
    // Shared by both ways out of the coroutine. The new direction is delayed by half a second, and
    // m_IsChasing is cleared here because ChangeMoveDirect ignores calls during a chase.
    const auto finish = [this] {
        Invoke("ChangeMoveDirect", 0.5f);
        EndAttack();
        chaseTimeCount = changeDirTimeCount = 0;
        m_IsChasing = false;
        EndChaseFX();
    };
    if (!IsDiver()) {
        finish();
        co_return;
    }
    while (true) {
        // A frozen flyer waits frame by frame without counting, so freezing does not eat into the
        // dive time.
        if (OnFreezing) {
            co_await engine::NextFrame{};
            continue;
        }
        co_await engine::WaitForFixedUpdate{};
        co_await engine::WaitForEndOfFrame{};
        chaseTimeCount += engine::Time::fixedDeltaTime();
        m_OnAttack = false;
        m_IsChasing = true;
        SimpleLog::Log("AI_Fly45: chase loop " + std::to_string(chaseTimeCount));
        InvokeRunAnim(delta.x);
        // The flag is consumed here, or the next dive would stop on its first pass.
        if (m_ForgeStopChase) {
            m_ForgeStopChase = false;
            SetVelocity({0, 0});
            ChangeMoveDirect();
            break;
        }
        SetVelocity(delta.xy());
        const engine::Vec2 at = Position();
        if (m_StartChaseOutSide && InView(at, kDiveView)) m_StartChaseOutSide = false;
        // Pushes the time past its limit, for example 3 against a total of 2, so the test below
        // ends the dive in this same pass.
        if (!InView(at, kDiveView) && !m_StartChaseOutSide) chaseTimeCount = m_ChaseTotalTime + 1;
        if (chaseTimeCount > m_ChaseTotalTime) {
            SetVelocity({0, 0});
            break;
        }
    }
    finish();
}

void E_ClassMoveFly45::StartChaseFX() {
    if (!m_DiveFXExist) return;
    // Emptying the track first makes the start effect begin anew instead of being taken for one
    // that already loops.
    if (auto* state = GetAnimState()) state->SetEmptyAnimation(kTrackDiveFX, 0);
    KeepLooping(kTrackDiveFX, "fx_dive_start");
}

void E_ClassMoveFly45::EndChaseFX() {
    // The flag lets callers ask repeatedly: the end effect plays once for each start.
    if (!m_DiveFXExist || !m_DiveFXOn) return;
    m_DiveFXOn = false;
    if (auto* state = GetAnimState()) state->SetEmptyAnimation(kTrackDiveFX, 0);
    PlayOnce(kTrackDiveFX, "fx_dive_end");
}

engine::Routine E_ClassMoveFly45::ActivateChaseFX(float totalShowtime) {
    float timer = 0;
    while (m_DiveFXExist) {
        timer += engine::Time::fixedDeltaTime();
        // Ends the effect early when the flyer has nearly stopped. The loop still runs out its
        // time, and later calls do nothing because the flag is off.
        if (Velocity().Length() < 1) EndChaseFX();
        if (timer > totalShowtime) {
            EndChaseFX();
            co_return;
        }
        co_await engine::WaitForSeconds{engine::Time::fixedDeltaTime()};
    }
}

// --- knockback -------------------------------------------------------------------------------------------

void E_ClassMoveFly45::DoKnockBack(float knockBackForce, engine::Vec2 direct) {
    // Dives and shots are not interrupted, and a second hit cannot stack on a push that is still
    // running.
    if (m_IsChasing || m_IsShooting || IS_KNOCKING_BACK) return;
    // Like the framework's knockback, a hit that carries no push (damage over time, blasts) pushes not.
    if (knockBackForce <= 0) return;
    IS_KNOCKING_BACK = true;
    CalcKnockbackForce();
    SetFriction(1);
    HeroController* hero = m_Hero.Get();
    const float gutsy = hero && hero->ActivateGutsyShot ? 1 + hero->GutsyShotKnockBackRate : 1;
    const float weapon = hero && hero->m_CurrentWeapon ? hero->m_CurrentWeapon->m_KnockBack : 1;
    // The incoming force only decides whether there is a push; its size comes from the
    // configuration, the weapon and the hero's bonus. A bonus rate of 0.5 multiplies it by 1.5.
    engine::Vec2 force = direct.Normalized() * (gutsy * GameConfigManager::getInstance().CF_KNOCKBACK_FORCE * weapon);
    if (m_ZombieData->m_EnemyRank == EnemyRank::Boss) force *= IsFlyer() ? 0.35f : 0.75f;
    m_KnockbackStart = Position();
    // Only the sideways part is used, so hits never lift or drop a flyer. A force of (10, 4) on a
    // flying boss becomes 3.5 by rank and then 2.8 here.
    if (auto* body = m_RigidBody.Get()) body->AddForce({force.x * 0.8f, 0});
    CheckCanMove();
}

void E_ClassMoveFly45::DoEndKnockback() {
    if (m_IsChasing || m_IsShooting) return;
    ZombieController::DoEndKnockback();
    // The flight resumes a moment after the push, through EndStun.
    Invoke("EndStun", 0.1f);
}

void E_ClassMoveFly45::EndStun() {
    // An attack that began in the meantime keeps its own motion.
    if (m_OnAttack) return;
    SetVelocity(m_CurFlyDirect);
    AnimationDirection();
}

engine::Routine E_ClassMoveFly45::IKnockback() {
    if (m_IsChasing || m_IsShooting) co_return;
    co_await ZombieController::IKnockback();
}

void E_ClassMoveFly45::KnockBack(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (m_IsChasing || m_IsShooting) return;
    if (MainGunFires(FireType::AimShot)) E_ClassMoveFly::KnockBack(posStart, targetPos);
}

// --- movement animations ---------------------------------------------------------------------------------

void E_ClassMoveFly45::AnimationDirection() {
    const int k = static_cast<int>(m_CurFlyDirect.x);  // truncated: under 1 unit/s counts as none
    // Sideways flight uses the same reversed pairing as InvokeRunAnim. An x of -0.8 truncates to 0
    // and takes the last branches, where the round flyer idles because ActivateAnimationRun does
    // nothing for it.
    if (k > 0)
        Invoke("ActivateAniamtionRunLeft", kDirectionAnimDelay);
    else if (k < 0)
        Invoke("ActivateAniamtionRunRight", kDirectionAnimDelay);
    else if (m_ZombieData && m_ZombieData->m_EnemyClass == EnemyClass::fly_round)
        Invoke("ActivateAnimationIdle", kDirectionAnimDelay);
    else
        Invoke("ActivateAnimationRun", kDirectionAnimDelay);
}

// The diving flyer faces its way by its holder's scale and shows its dive effect while it chases fast.
bool E_ClassMoveFly45::PlayDiverMove(float facing) {
    const std::string code = m_ZombieData ? EnemyNameCodeText(m_ZombieData->m_EnemyNameCode) : "";
    // Returning false tells the caller to use its left or right run animation instead; this one
    // kind turns its holder.
    if (code != "fly_3_0_3") return false;
    SetHolderScale({facing, 1, 1});
    if (!m_IsChasing) {
        ActivateAnimationWalk();
    } else {
        ActivateAnimationRun();
        if (Velocity().Length() <= 0.5f) {
            EndChaseFX();
        } else if (!m_DiveFXOn) {
            // Set before the effect starts, so the repeated calls during a dive do not restart it.
            m_DiveFXOn = true;
            StartChaseFX();
        }
    }
    return true;
}

void E_ClassMoveFly45::ActivateAniamtionRunLeft() {
    if (PlayDiverMove(1)) return;
    if (HAS_ANIM_RUN_LEFT && IsExistAnim("run_L")) KeepLooping(kTrackMove, "run_L");
}

void E_ClassMoveFly45::ActivateAniamtionRunRight() {
    if (PlayDiverMove(-1)) return;
    if (HAS_ANIM_RUN_RIGHT && IsExistAnim("run_R")) KeepLooping(kTrackMove, "run_R");
}

void E_ClassMoveFly45::ActivateAnimationRun() {
    if (m_ZombieData && m_ZombieData->m_EnemyClass == EnemyClass::fly_round) return;
    const std::string run = TestVariant("run");
    if (IsExistAnim(run)) KeepLooping(kTrackMove, run);
}

void E_ClassMoveFly45::ActivateAnimationIdle() {
    // Idle plays on the body track, so a run loop left on the move track would go on beside it.
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackMove);
    KeepLooping(kTrackBody, TestVariant("idle"));
}

void E_ClassMoveFly45::ActivateAnimationWalk() { KeepLooping(kTrackMove, "walk"); }

// May be called as often as wanted, since a trail that already loops is left running. Two of the
// enemy classes never get one.
void E_ClassMoveFly45::ActivateJetEngine() {
    if (!HAS_JET_ENGINE || !m_ZombieData) return;
    const EnemyClass kind = m_ZombieData->m_EnemyClass;
    if (kind == EnemyClass::fly || kind == EnemyClass::fly_aim) return;
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation(jetName)) KeepLooping(kTrackJet, jetName);
}

void E_ClassMoveFly45::InitAnimEffect() {
    if (!DefaultTrail && m_ZombieData) {
        const std::string& skin = m_ZombieData->m_SkinName;
        // Takes the number after "skin_", so skin_3 gives trail_3. Other skins keep the jet name
        // they had.
        if (skin == "skin_1" || skin == "skin_2" || skin == "skin_3" || skin == "skin_4")
            jetName = "trail_" + skin.substr(5);
    }
    if (!m_ZombieData) return;
    const EnemyClass kind = m_ZombieData->m_EnemyClass;
    if (kind == EnemyClass::fly || kind == EnemyClass::fly_aim) return;
    // The two classes that returned above keep their flags as they were; for the rest, the flags
    // decide whether the left and right run animations are tried at all.
    HAS_ANIM_RUN_LEFT = m_SkeletonAnim && m_SkeletonAnim->HasAnimation("run_L");
    HAS_ANIM_RUN_RIGHT = m_SkeletonAnim && m_SkeletonAnim->HasAnimation("run_R");
}
