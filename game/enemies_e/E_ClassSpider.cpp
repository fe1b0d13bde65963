/*
 * Moves a spider along floors, walls and ceilings, and adds the attacks of a larger kind that
 * shoots strings and releases young. UpdateAI settles physics and gravity for the step, then
 * AIUpdateMove runs DoJumpUp and UpdateMove in that order, both steering by the trigger sensors on
 * the spider's children. m_StickGeo names the surface held and m_MoveDir the direction along it;
 * they must change together, with the body's rotation. StickWithMainGround handles inner corners,
 * StickWithSubGround outer edges, and Jump starts a flight that GeoRecognize turns back into
 * crawling. Update only measures progress and raises a flag that UpdateAI answers.
 * E_ClassBloodMother runs its attack countdown after the inherited movement.
 */
#include "enemies_e/E_ClassSpider.h"

#include <cmath>
#include <random>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"

namespace {
// Zero counts as positive, so the result is 1 or -1 and can be used as a direction or a scale
// factor without wiping out the other operand.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }

// The range is half open: 0 can come up, 1 is excluded.
float Random01() { return std::uniform_real_distribution<float>(0, 1)(GameUtils::Random()); }

bool Thinks(const ZombieController& enemy) {
    return !enemy.IS_PAUSE && !enemy.IsDie() && enemy.IS_APPEAR_FINISH && !enemy.IS_SLEEPING;
}

// A missing hero counts as a dead one, so UpdateAI stops thinking in both cases.
bool HeroAlive(const ZombieController& enemy) {
    const HeroController* hero = enemy.m_Hero.Get();
    return hero && hero->IS_ALIVE;
}
}  // namespace

// --- sensors and small helpers ---------------------------------------------------------------------------

bool E_ClassSpider::HasWallAhead() const { return m_WallCheck && m_WallCheck->m_HasGround; }
// Like the other sensor helpers here, an unassigned sensor reads as "nothing detected" instead of
// being dereferenced.
bool E_ClassSpider::WallIsPlatform() const { return m_WallCheck && m_WallCheck->m_PlatformDetected; }
bool E_ClassSpider::HasGroundBelow() const { return m_GroundCheck && m_GroundCheck->m_HasGround; }
bool E_ClassSpider::GroundIsPlatform() const { return m_GroundCheck && m_GroundCheck->m_PlatformDetected; }
bool E_ClassSpider::OnPlatformDetected() const { return m_OnPlatformDetect && m_OnPlatformDetect->m_IsOnPlatform; }

// Gives only the facing, 1 or -1, not the real scale; without a holder the spider counts as facing
// 1.
float E_ClassSpider::HolderScaleX() const {
    const engine::GameObject* holder = m_SpineHolder.Get();
    return holder ? Sign(holder->GetTransform()->GetLocalScale().x) : 1.f;
}

// Takes only the sign of `x` and keeps the size of the art: a holder at 0.8 given -2 ends at -0.8.
// An `x` of 0 faces it to the positive side.
void E_ClassSpider::SetHolderScaleX(float x) {
    if (engine::GameObject* holder = m_SpineHolder.Get()) {
        engine::Vec3 scale = holder->GetTransform()->GetLocalScale();
        scale.x = std::fabs(scale.x) * Sign(x);
        holder->GetTransform()->SetLocalScale(scale);
    }
}

// Turning the body would tilt m_UIZombie with it, so that object gets the opposite turn. From 0, a
// turn of 90 leaves the body at 90 and m_UIZombie at -90, which cancel out.
void E_ClassSpider::Turn(float degrees) {
    engine::Transform* self = GetTransform();
    self->SetLocalRotationZ(self->GetLocalRotationZ() + degrees);
    if (engine::GameObject* upright = m_UIZombie.Get())
        upright->GetTransform()->SetLocalRotationZ(upright->GetTransform()->GetLocalRotationZ() - degrees);
}

// Both angles go back to 0 together; resetting just one would lose the cancelling that Turn keeps
// up.
void E_ClassSpider::ClearRotations() {
    GetTransform()->SetLocalRotationZ(0);
    if (engine::GameObject* upright = m_UIZombie.Get()) upright->GetTransform()->SetLocalRotationZ(0);
}

void E_ClassSpider::Debug(const std::string& text) {
    if (engine::TextMesh* label = m_DebugText.Get()) label->SetText(text);
}

void E_ClassSpider::ResetSensors() {
    if (TriggerGround* wall = m_WallCheck.Get()) wall->ResetPatrolCheck();
    if (TriggerGround* ground = m_GroundCheck.Get()) ground->ResetPatrolCheck();
}

// --- start and reset -------------------------------------------------------------------------------------

void E_ClassSpider::OnStart() {
    // The framework's start too: skin, animation events and the damage box's owner.
    E_ClassAttackFire::OnStart();
    // The sensors on its children answer to this spider, whatever their template says.
    for (TriggerGround* sensor : GetGameObject()->GetComponentsInChildren<TriggerGround>(true)) sensor->m_Spider = this;
    for (SpiderContactCheck* sensor : GetGameObject()->GetComponentsInChildren<SpiderContactCheck>(true)) sensor->m_Spider = this;
    // Left is the starting direction here and in ResetData, which also faces the holder to -1 so
    // that look and motion agree.
    m_MoveDir = {-1, 0, 0};
    if (TriggerGround* ground = m_GroundCheck.Get())
        m_OffsetToGroundCheck = GetTransform()->GetPosition() - ground->GetTransform()->GetPosition();
    ResetSensors();
    SetSimulated(true);
    SetBodyGravityScale(kCrawlGravity);
}

// The base reset runs first and the spider's own state is laid over it. Anything that starts a
// leap has to come after this call, because it clears the jump flags, the rotation and the jump
// gravity.
void E_ClassSpider::ResetData() {
    E_ClassAttackFire::ResetData();
    ClearRotations();
    m_StickGeo = StickGeo::Bottom;
    m_StickGeoStyle = StickGeoStyle::main;
    SetHolderScaleX(-1);
    m_MoveDir = {-1, 0, 0};
    ResetSensors();
    // While this is set, both StickWith methods return without acting, so a newly placed spider
    // cannot wrap round a corner until UpdateAI has seen it on a platform.
    m_TheBeggining = true;
    m_OnJump = m_StartJump = m_SuddenTurn = m_LookToHero = _EscapeRequest = false;
    m_TimeJump = m_StandTime = _PosCheckTimeCount = 0;
    // The progress checks measure from here. The object must already stand at its new place, or
    // the first check would compare with where it stood in its previous life.
    _PrePos = m_CachePos = m_PreviousPos = Position();
    SetBodyGravityScale(kCrawlGravity);
}

// --- knockback: spiders ignore it ----------------------------------------------------------------------

engine::Routine E_ClassSpider::IKnockback() { co_return; }

// Zero range and zero speed go with IKnockback, which ends at once, so neither the figures nor the
// routine move the spider.
void E_ClassSpider::CalcKnockbackForce() {
    m_SqrMaxKnockbackRange = 0;
    m_MaxKnockbackSpeed = 0;
}

// --- thinking --------------------------------------------------------------------------------------------

void E_ClassSpider::UpdateAI() {
    if (!Thinks(*this) || !HeroAlive(*this)) return;
    // The popup freezes the body by switching its simulation off; the first step after the popup
    // closes switches it on again just below.
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetSimulated(false);
        return;
    }
    if (!IsSimulated()) SetSimulated(true);
    // Update raises this flag and it is served here, once. The escape takes up the whole step, so
    // normal movement cannot overwrite the velocity it has just set.
    if (_EscapeRequest) {
        EscapeRequest();
        _EscapeRequest = false;
        return;
    }
    // With ground under the sensor gravity is off, otherwise it would drag the spider down a wall
    // or off a ceiling. Without ground it is switched back on so the spider drops.
    if (HasGroundBelow()) {
        SetBodyGravityScale(0);
        const bool onWall = m_StickGeo == StickGeo::left || m_StickGeo == StickGeo::right;
        if (m_TheBeggining) {
            // Only the coordinate across the surface is stored: x on a wall, y on a floor or
            // ceiling.
            if (onWall)
                m_StickX = Position().x;
            else
                m_StickY = Position().y;
            if (OnPlatformDetected()) m_TheBeggining = false;
        } else if (!m_OnJump) {
            const engine::Vec2 v = Velocity();
            // A crawling spider that has come to rest along its surface is set going again. If
            // m_MoveDir has no part along that surface, the facing supplies it: on a wall, a
            // facing of 1 gives (0, 1), which is upward.
            if ((onWall && v.y == 0) || (!onWall && v.x == 0)) {
                if (onWall) {
                    if (m_MoveDir.y == 0) m_MoveDir = {0, HolderScaleX(), 0};
                } else if (m_MoveDir.x == 0) {
                    m_MoveDir.x = HolderScaleX();
                }
                SetVelocity(m_MoveDir.xy() * GetMoveSpeed());
            }
        }
    } else {
        SetSimulated(true);
        SetBodyGravityScale(kCrawlGravity);
    }
    AIUpdateTargetAttack();
    AIUpdateMove();
}

// Once per kStuckInterval the distance from _PrePos is tested. _PrePos moves on only after enough
// progress, so a slow spider adds up its distance over several intervals, although each failed
// test still asks for an escape.
void E_ClassSpider::Update() {
    if (InGameManager::IS_SHOWING_POPUP_PERK || IS_PAUSE || !IS_ALIVE) return;
    _PosCheckTimeCount += engine::Time::deltaTime();
    if (_PosCheckTimeCount < kStuckInterval) return;
    _PosCheckTimeCount = 0;
    if ((Position() - _PrePos).SqrLength() < kStuckSqrDistance)
        _EscapeRequest = true;
    else
        _PrePos = Position();
}

void E_ClassSpider::EscapeRequest() {
    const bool airborne = m_AnimStatus == AnimStatus::jump || m_AnimStatus == AnimStatus::fall;
    // Caught in mid-air with something touching above and no ground below: another hop would push
    // it into the same obstacle, so it gets a unit downward push, turned by kEscapeTurn according
    // to its direction, on top of its present velocity.
    if (airborne && m_UpCheck && m_UpCheck->m_TouchGround && !HasGroundBelow()) {
        DoAnimFall();
        const float toward = m_MoveDir.x >= 0 ? kEscapeTurn : -kEscapeTurn;
        SetVelocity(Velocity() + MyUtils::RotateVector2({0, -1}, toward));
        return;
    }
    // Passing false skips the guard in ShortJump, so the escape hop works on a platform and in the
    // middle of a jump too.
    ShortJump(false);
}

void E_ClassSpider::AIUpdateMove() {
    if (m_OnJump || OnPlatformDetected()) {
        m_StandTime += engine::Time::fixedDeltaTime();
        if (m_StandTime >= kHopCheckInterval) {
            m_StandTime = 0;
            if ((Position() - m_CachePos).SqrLength() < kHopSqrDistance) ShortJump(true);
        }
    }
    if (m_SpawnTakeOver) return;
    IS_KNOCKING_BACK = false;
    if (!CheckCanMove() || (m_ZombieData && m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable))
        return;
    // The jump decision comes before the movement because UpdateMove reads the flags Jump sets. A
    // leap begun here is carried on by UpdateMove in the same step.
    DoJumpUp();
    UpdateMove(m_CurrentDirect);
    m_CachePos = Position();
}

void E_ClassSpider::UpdateMove(MoveDirect moveDirect) {
    if (InGameManager::IS_SHOWING_POPUP_PERK || IsDie() || !CheckCanMove()) return;
    // This value is only recorded here; the direction actually travelled is m_MoveDir.
    m_CurrentDirect = moveDirect == MoveDirect::None ? MoveDirect::Left : moveDirect;
    // A zero direction would give zero speed for good, so it falls back to the right.
    if (m_MoveDir.SqrLength() == 0) m_MoveDir = {1, 0, 0};
    m_CurrentState = ZombieState::Run;
    if (HasWallAhead()) {
        if (m_LookToHero) {
            GeoRecognize();
            // A platform met in mid-jump is passed by and the flight goes on. For other contacts
            // m_OnJump is cleared after StickWithMainGround, which still needs it to choose
            // between m_JumpDir and m_MoveDir.
            m_LookToHero = false;
        } else if (!m_OnJump || !WallIsPlatform()) {
            StickWithMainGround();
            m_OnJump = false;
        }
        return;
    }
    if (!HasGroundBelow()) {
        if (!m_OnJump) {
            // The ground ran out while crawling. Stopping keeps the spider from shooting past the
            // edge, except where the sensor still reports a platform, on which it walks on.
            SetVelocity({0, 0});
            if (GroundIsPlatform()) {
                SetVelocity(m_MoveDir.xy() * GetMoveSpeed());
                return;
            }
        } else if (m_StartJump) {
            // The first step of a flight only uses up m_StartJump. From the next one, a platform
            // under the sensor may end the jump.
            m_StartJump = false;
        } else if (GroundIsPlatform()) {
            Debug("Ground Null");
            GeoRecognize();
        }
        SetBodyGravityScale(kJumpGravity);
        return;
    }
    if (m_OnJump) {
        // On the first step the sensor can still feel the ground the spider leaps from. Without
        // this case it would count as a landing and cancel the jump at once, so the launch
        // velocity is applied again and landing is judged from the next step.
        if (m_StartJump) {
            m_StartJump = false;
            SetVelocity(m_JumpDir.xy());
            return;
        }
        m_OnJump = false;
        Debug("Ground Exist");
        GeoRecognize();
        return;
    }
    SetVelocity(m_MoveDir.xy() * GetMoveSpeed());
    // IS_MOVING keeps the run loop from being started again on each step; Jump clears it so the
    // loop returns after a landing.
    if (!IS_MOVING) DoAnimMove();
}

// --- jumps -----------------------------------------------------------------------------------------------

void E_ClassSpider::DoJumpUp() {
    if (IsDie() || !m_ZombieData || m_ZombieData->m_SpecialMove != ZombieModel::EnemyMoveType::Jump || m_OnJump) return;
    // Corners go before jumps: a wall ahead or missing ground is dealt with first, and the jump
    // timer stands still in those steps.
    if (HasWallAhead()) {
        StickWithMainGround();
        return;
    }
    if (!HasGroundBelow()) {
        if (!m_TheBeggining) StickWithSubGround();
        return;
    }
    // Ground is felt again, so the last edge has been rounded and StickWithSubGround may act at
    // the next one.
    if (!m_TheBeggining) m_SuddenTurn = false;
    m_StickGeoStyle = GroundIsPlatform() ? StickGeoStyle::platform : StickGeoStyle::main;
    m_TimeJump += engine::Time::fixedDeltaTime();
    if (m_TimeJump < m_ZombieData->m_SpecialMoveCoolDown) return;
    // The timer restarts before the roll, so a refused jump waits the full cooldown again instead
    // of rolling on each step.
    m_TimeJump = 0;
    if (!DecideJump()) return;
    DoAnimJump();
    engine::Vec2 velocity;
    // Leaps from a wall go up and away from it. With a m_JumpSpeed of 10 the left wall gives (10,
    // 10), the right wall (-10, 10), and a floor walked leftward (-10, 15).
    switch (m_StickGeo) {
        case StickGeo::Top:
            return;
        case StickGeo::Bottom:
            velocity = {Sign(m_MoveDir.x) * m_JumpSpeed, m_JumpSpeed + 5};
            break;
        case StickGeo::left:
            velocity = engine::Vec2{1, 1} * m_JumpSpeed;
            break;
        case StickGeo::right:
            velocity = engine::Vec2{-1, 1} * m_JumpSpeed;
            break;
    }
    // A spider on a wall has no sideways facing to keep, so it takes that of the leap. This has to
    // precede Jump, which resets m_StickGeo to Bottom.
    if (m_StickGeo != StickGeo::Bottom) SetHolderScaleX(velocity.x);
    Jump(velocity);
}

// The field works against its name: the higher m_ChangeToJump, the rarer the jump. At 0.3 about
// 70% of the rolls succeed, and at 1 none do.
bool E_ClassSpider::DecideJump() { return Random01() > m_ChangeToJump; }

// The launch shared by all the jumps. It raises both flags, sets the spider upright and treats the
// surface as a floor, because whatever it lands on is first taken as one. Callers choose the
// animation and must read the old m_StickGeo beforehand.
void E_ClassSpider::Jump(engine::Vec2 velocity) {
    m_OnJump = m_StartJump = true;
    IS_MOVING = false;
    ClearRotations();
    m_StickGeo = StickGeo::Bottom;
    m_JumpDir = engine::Vec3(velocity);
    m_HorizontalDir = Sign(velocity.x);
    SetSimulated(true);
    SetVelocity(velocity);
    SetBodyGravityScale(kJumpGravity);
}

// With `forceApply` true the hop is refused during a jump or on a platform; with false it goes
// ahead regardless. A m_JumpSpeed of 9 while moving left gives (-2, 3). On a wall, where
// m_MoveDir.x is 0, the hop goes to the right.
void E_ClassSpider::ShortJump(bool forceApply) {
    if (forceApply && (m_OnJump || OnPlatformDetected())) return;
    DoAnimJump();
    Jump({2 * Sign(m_MoveDir.x), m_JumpSpeed / 3});
}

void E_ClassSpider::ForgeJump(bool toCenter) {
    // The sideways speed is 2 along the present direction, or 1 toward the world centre when that
    // is asked for and a scene exists. The upward speed is the full m_JumpSpeed.
    float side = 2 * Sign(m_MoveDir.x);
    if (toCenter)
        if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) side = Sign(scene->GetWorldCenter().x - Position().x);
    DoAnimJump();
    Jump({side, m_JumpSpeed});
}

// The first argument is ignored. `spawnDir` is not normalised, so its length scales the random
// speed: (-1, 0.5) at speed 6 launches at (-6, 3).
void E_ClassSpider::InitiateMove(engine::Vec2, engine::Vec2 spawnDir) {
    CAN_MOVE = false;
    const float speed = std::uniform_real_distribution<float>(kInitiateSpeedMin, kInitiateSpeedMax)(GameUtils::Random());
    DoAnimJump();
    Jump(spawnDir * speed);
}

void E_ClassSpider::ForceTurn() { SetHolderScaleX(-HolderScaleX()); }

// --- surfaces --------------------------------------------------------------------------------------------

void E_ClassSpider::StickWithMainGround() {
    if (m_TheBeggining) return;
    if (GroundIsPlatform()) {
        // On a platform the wall is not climbed. Half the time the spider steps back by one step's
        // travel, to undo the move that met the wall, and turns round; otherwise it hops.
        if (Random01() > 0.5f) {
            GetTransform()->SetPosition(GetTransform()->GetPosition() - m_MoveDir * (GetMoveSpeed() * engine::Time::fixedDeltaTime()));
            m_MoveDir = -m_MoveDir;
            ForceTurn();
        } else {
            ShortJump(false);
        }
        return;
    }
    if (WallIsPlatform()) return;
    SetBodyGravityScale(0);
    SetVelocity({0, 0});
    // The wall sensor's position becomes the spider's new position, which puts it on the surface
    // ahead. It is read before the body turns, since turning would swing the sensor away.
    const engine::Vec3 sensor = m_WallCheck ? m_WallCheck->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    const bool movingUp = m_MoveDir.y > 0;
    float turn = 0;
    bool stays = false;
    // Each case reads the old m_MoveDir before replacing it. A spider going right on the floor
    // turns by 90, holds the right wall and climbs; one going right on the ceiling turns by -90,
    // holds the right wall and descends.
    switch (m_StickGeo) {
        case StickGeo::Top:
            turn = m_MoveDir.x > 0 ? -90.f : 90.f;
            m_StickGeo = m_MoveDir.x > 0 ? StickGeo::right : StickGeo::left;
            m_MoveDir = {0, -1, 0};
            m_StickX = sensor.x;
            break;
        case StickGeo::Bottom: {
            // In flight m_JumpDir tells which wall was hit, since m_MoveDir may still hold the
            // crawling direction from before the leap.
            const float x = m_OnJump ? m_JumpDir.x : m_MoveDir.x;
            turn = x > 0 ? 90.f : -90.f;
            m_StickGeo = x > 0 ? StickGeo::right : StickGeo::left;
            m_MoveDir = {0, 1, 0};
            m_StickX = sensor.x;
            break;
        }
        case StickGeo::left:
        case StickGeo::right: {
            const bool left = m_StickGeo == StickGeo::left;
            // At the top of a wall only a spider with m_AbsoluteClimbing goes on to the ceiling;
            // others turn round and climb down the same wall. At the bottom it moves onto the
            // floor, heading away from the wall.
            if (movingUp && m_AbsoluteClimbing) {
                turn = left ? -90.f : 90.f;
                m_StickGeo = StickGeo::Top;
                m_MoveDir = {left ? 1.f : -1.f, 0, 0};
            } else if (movingUp) {
                stays = true;
                ForceTurn();
                m_MoveDir = {0, -1, 0};
            } else {
                turn = left ? 90.f : -90.f;
                m_StickGeo = StickGeo::Bottom;
                m_MoveDir = {left ? 1.f : -1.f, 0, 0};
            }
            m_StickY = sensor.y;
            break;
        }
    }
    // A spider that merely reversed is still on the same wall, so moving it to the sensor or
    // turning its body would tear it off.
    if (!stays) {
        GetTransform()->SetPosition(sensor);
        Turn(turn);
    }
    SetSimulated(true);
    m_StickGeoStyle = StickGeoStyle::main;
    DoAnimMove();
}

// Finds the side face of an edge the spider has just crawled past by casting a ray back against
// its motion. If nothing is hit it falls back to the ground sensor's position, or to the spider's
// own during a jump or without that sensor. Call it before changing m_MoveDir, which aims the ray.
engine::Vec3 E_ClassSpider::NailSearch(float length) {
    const engine::Vec2 from = m_GrdNail ? m_GrdNail->GetTransform()->GetPosition().xy() : Position();
    PhysicsManager* physics = GetPhysicsManager();
    const engine::LayerMask ground = physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
    hit = engine::Physics2D::Raycast(from, -m_MoveDir.xy().Normalized(), length, ground);
    if (hit) return engine::Vec3(hit.point);
    if (m_OnJump || !m_GroundCheck) return GetTransform()->GetPosition();
    return m_GroundCheck->GetTransform()->GetPosition();
}

void E_ClassSpider::StickWithSubGround() {
    // m_SuddenTurn stays set from one wrap until DoJumpUp feels ground again. Without it the
    // spider would turn once more on each step in which the sensor still hangs over the edge.
    if (m_OnJump || GroundIsPlatform() || m_SuddenTurn) return;
    np = {};
    if (m_TheBeggining) return;
    float turn = 0;
    // Turns run opposite to those of an inner corner. Going right off a floor turns by -90 and
    // leads down the side; as the block is now to the spider's left, the surface is `left`. Going
    // right off a ceiling turns by 90 and leads up the side.
    switch (m_StickGeo) {
        case StickGeo::Top:
            np = NailSearch(m_NailDis + kNailExtra);
            turn = m_MoveDir.x > 0 ? 90.f : -90.f;
            m_StickGeo = m_MoveDir.x > 0 ? StickGeo::left : StickGeo::right;
            m_MoveDir = {0, 1, 0};
            m_StickX = np.x;
            break;
        case StickGeo::Bottom:
            // At a platform's end the spider does not wrap round the edge: it steps back and
            // reverses, or hops, with even odds.
            if (OnPlatformDetected()) {
                if (Random01() > 0.5f) {
                    GetTransform()->SetPosition(GetTransform()->GetPosition() -
                                                m_MoveDir * (GetMoveSpeed() * engine::Time::fixedDeltaTime()));
                    m_MoveDir = -m_MoveDir;
                    ForceTurn();
                } else {
                    ShortJump(false);
                }
                return;
            }
            np = NailSearch(m_NailDis + kNailExtra);
            turn = m_MoveDir.x > 0 ? -90.f : 90.f;
            m_StickGeo = m_MoveDir.x > 0 ? StickGeo::left : StickGeo::right;
            m_MoveDir = {0, -1, 0};
            m_StickX = np.x;
            break;
        case StickGeo::left:
        case StickGeo::right: {
            const bool left = m_StickGeo == StickGeo::left;
            np = NailSearch(left ? kLeftWallSearch : kRightWallSearch);
            // Climbing past the top of a wall leads onto the block: from a left wall the turn is
            // 90 and the way on is left. Descending past the end leads underneath, but only with
            // m_AbsoluteClimbing.
            if (m_MoveDir.y > 0) {
                turn = left ? 90.f : -90.f;
                m_StickGeo = StickGeo::Bottom;
            } else if (m_AbsoluteClimbing) {
                turn = left ? -90.f : 90.f;
                m_StickGeo = StickGeo::Top;
            } else {
                // Without full climbing the spider goes back up the same wall, so it keeps its
                // position and rotation and returns before the shared placing below.
                ForceTurn();
                m_MoveDir = {0, 1, 0};
                m_StickY = np.y;
                m_SuddenTurn = true;
                m_StickGeoStyle = StickGeoStyle::sub;
                SetSimulated(true);
                DoAnimMove();
                return;
            }
            m_MoveDir = {left ? -1.f : 1.f, 0, 0};
            m_StickY = np.y;
            break;
        }
    }
    GetTransform()->SetPosition(np);
    Turn(turn);
    m_SuddenTurn = true;
    m_StickGeoStyle = StickGeoStyle::sub;
    SetSimulated(true);
    DoAnimMove();
}

// Decides whether and how a flight ends, from a ray cast straight down at the wall sensor. The ray
// has no layer filter, so the tag of what it hits must be sorted out: ground and platforms are
// landed on, while the hero, the camera box and bullets leave the state untouched.
void E_ClassSpider::GeoRecognize() {
    if (HasWallAhead()) return;
    const engine::Vec2 from = m_WallCheck ? m_WallCheck->GetTransform()->GetPosition().xy() : Position();
    hit = engine::Physics2D::Raycast(from, {0, -1}, kLandingProbe);
    bool landed = false, otherCollider = false;
    if (hit) {
        engine::GameObject* object = hit.collider->GetGameObject();
        m_GeoRecognizeTag = object->GetTag() + " " + object->GetName();
        if (object->CompareTag("Ground") || object->CompareTag("Platform")) {
            m_StickGeoStyle = GroundIsPlatform() ? StickGeoStyle::platform : StickGeoStyle::sub;
            GetTransform()->SetPosition(engine::Vec3(hit.point));
            m_MoveDir = {Sign(m_JumpDir.x), 0, 0};
            landed = true;
        } else if (object->CompareTag("HeroHitBox") || object->CompareTag("Hero") || object->CompareTag("CamBox") ||
                   object->CompareTag("Bullet")) {
            // These are passing objects, not surfaces; landing on one would leave the spider
            // crawling on nothing once it moved away.
            return;
        } else if (GroundIsPlatform()) {
            // An unknown collider is accepted only if the ground sensor confirms a platform. The
            // position is not moved to the hit point, and the spider heads back against its jump.
            m_StickGeoStyle = StickGeoStyle::platform;
            m_MoveDir = {-Sign(m_JumpDir.x), 0, 0};
            landed = otherCollider = true;
        }
    } else {
        SimpleLog::Log("No Landing ");
        // The ray can miss while the ground sensor still feels ground; that is enough to land,
        // keeping the jump's direction.
        if (HasGroundBelow()) {
            m_StickGeoStyle = StickGeoStyle::platform;
            m_MoveDir = {Sign(m_JumpDir.x), 0, 0};
            landed = true;
        }
    }
    if (!landed) return;
    // The rest of the flight speed is dropped here, so crawling starts again from m_MoveDir alone.
    SetVelocity({0, 0});
    m_StickGeo = StickGeo::Bottom;
    if (hit && m_LookToHero) {
        if (HeroController* hero = m_Hero.Get()) {
            const float toHero = Sign(hero->GetTransform()->GetPosition().x - Position().x);
            SetHolderScaleX(HolderScaleX() * toHero);
        }
        m_MoveDir = {(otherCollider ? -1.f : 1.f) * HolderScaleX(), 0, 0};
        m_LookToHero = false;
    }
    DoAnimMove();
    m_OnJump = false;
}

// --- animations ------------------------------------------------------------------------------------------

void E_ClassSpider::DoAnimMove() {
    // Without an animation state nothing is recorded, so IS_MOVING stays false and UpdateMove
    // tries again on its next crawling step. A missing "run" clip, by contrast, still counts as
    // moving.
    auto* state = GetAnimState();
    if (!state) return;
    state->SetEmptyAnimations(0);
    if (HasAnim("run")) PlayLoop(1, "run");
    m_AnimStatus = AnimStatus::move;
    IS_MOVING = true;
}

void E_ClassSpider::DoAnimJump() {
    auto* state = GetAnimState();
    if (!state) return;
    state->SetEmptyAnimations(0);
    if (HasAnim("jump")) PlayLoop(kTrackBody, "jump");
    // EscapeRequest reads this status to tell whether the spider is airborne. IS_MOVING is left to
    // Jump, which follows this call in the jumping methods.
    m_AnimStatus = AnimStatus::jump;
}

void E_ClassSpider::DoAnimFall() {
    // Kinds without a fall keep the animation and status they had.
    if (!m_AbleToPlayFall) return;
    auto* state = GetAnimState();
    if (!state) return;
    state->SetEmptyAnimations(0);
    if (HasAnim("fall")) PlayLoop(kTrackBody, "fall");
    m_AnimStatus = AnimStatus::fall;
}

// --- clones on death -------------------------------------------------------------------------------------

void E_ClassSpider::Duplicate() {
    SimpleLog::Log("Do Clone");
    // The empty case must leave before the distribution is built: its upper bound is size minus 1,
    // which would wrap round to a huge index for an empty list.
    if (m_ChildCloneDie.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneDie.size() - 1);
    engine::Transform* parent = GetTransform()->GetParent();
    int released = 0;
    for (int i = 0; i < m_ZombieData->m_SpawnDieCount; ++i) {
        const auto& prefab = m_ChildCloneDie[pick(GameUtils::Random())];
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), parent);
        auto* clone = object ? object->GetComponent<E_ClassSpider>() : nullptr;
        // A template of the wrong kind goes back to the pool and is not counted; the loop carries
        // on with the next clone.
        if (!clone) {
            if (object) engine::ObjectPool::Instance().Return(object);
            engine::LogError("spider: death clone {} is no spider", prefab->GetName());
            continue;
        }
        if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (auto* enemies = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(enemies, true);
        if (HeroController* hero = m_Hero.Get()) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        // Order matters: the position is set before ResetData, which stores it as the base of the
        // progress checks, and the launch in ChildControl comes last, since ResetData would cancel
        // it.
        clone->ResetData();
        clone->DoAppear(0);
        clone->CAN_MOVE = true;
        clone->m_TargetAttack = m_TargetAttack;
        ChildControl(*clone);
        ++released;
    }
    // The room is told how many clones were really released, not m_SpawnDieCount, so that failed
    // ones are not waited for.
    AddEnemiesToRoom(released);
}

// Throws a clone away from the surface its parent died on: leftward from a right wall, rightward
// from a left one, upward with random drift from a floor. Under a ceiling there is no launch, and
// the clone keeps the CAN_MOVE that InitiateMove would have switched off.
void E_ClassSpider::ChildControl(E_ClassSpider& child) {
    engine::Vec2 direction;
    switch (m_StickGeo) {
        case StickGeo::right:
            direction = {-1, Random01()};
            break;
        case StickGeo::left:
            direction = {1, Random01()};
            break;
        case StickGeo::Bottom:
            direction = {std::uniform_real_distribution<float>(-1, 1)(GameUtils::Random()), 1};
            break;
        case StickGeo::Top:
            return;
    }
    child.InitiateMove(Position(), direction);
}

// --- unused by the spider itself: alignment to a surface normal and the ground search ------------------

void E_ClassSpider::AlignWithNormal(engine::Vec2 projectionDir) {
    const engine::Vec2 from = m_WallCheck ? m_WallCheck->GetTransform()->GetPosition().xy() : Position();
    PhysicsManager* physics = GetPhysicsManager();
    const engine::LayerMask ground = physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
    const float facing = HolderScaleX();
    hit = engine::Physics2D::Raycast(from, projectionDir * facing, kAlignProbe, ground);
    if (!hit) return;
    GetTransform()->SetPosition(engine::Vec3(hit.point));
    // Turns the surface normal into the body's angle in degrees: a floor normal (0, 1) gives 0, a
    // wall normal (-1, 0) gives 90 and (1, 0) gives -90.
    const float angle = std::atan2(-hit.normal.x, hit.normal.y) * 57.29578f;
    if (engine::GameObject* holder = m_SpineHolder.Get()) {
        holder->GetTransform()->SetLocalRotationZ(angle);
        // The direction is read from the holder's right axis, so the rotation above has to be
        // applied first.
        m_MoveDir = engine::Vec3(-holder->GetTransform()->GetRight() * facing);
    }
    m_GeoNormal = engine::Vec3(hit.normal);
    m_IntersectionPoint = engine::Vec3(hit.point);
    // Rounding to whole degrees lets the comparisons below match an angle such as 89.99. A ceiling
    // may come out as 180 or -180, so both are accepted.
    m_EulerZ = static_cast<int>(std::lround(angle));
    engine::Vec3 offset;
    if (m_EulerZ == 90) offset = {m_OffsetX, m_OffsetY, 0};
    else if (m_EulerZ == 180 || m_EulerZ == -180) offset = {0, 2 * m_OffsetY, 0};
    else if (m_EulerZ == 270 || m_EulerZ == -90) offset = {-m_OffsetX, m_OffsetY, 0};
    if (m_SkeletonAnim) m_SkeletonAnim->GetTransform()->SetLocalPosition(offset);
}

void E_ClassSpider::GroundSearch() {
    if (!m_GroundCheck) return;
    const engine::Vec2 down = -m_GroundCheck->GetTransform()->GetUp();
    PhysicsManager* physics = GetPhysicsManager();
    const engine::LayerMask ground = physics ? physics->m_LayerGround : engine::LayerMask::GetMask({"Ground"});
    hit = engine::Physics2D::Raycast(m_GroundCheck->GetTransform()->GetPosition().xy(), down, kGroundProbe, ground);
    // The spider is set back from the hit point by kGroundInset against the ray, just clear of the
    // surface.
    if (hit) GetTransform()->SetPosition(engine::Vec3(hit.point - down * kGroundInset));
}

// --- BloodMother -----------------------------------------------------------------------------------------

// The middle of the hero's hit box: its object stands at the hero's feet, and a string aimed there
// would run into the floor before it reached the hero.
engine::Vec2 E_ClassBloodMother::HeroHitBoxCentre() const {
    // Falls back step by step: the collider's centre, the hit box object's position, the hero's
    // position and, with no hero, her own position, so callers get a usable point in each case.
    HeroController* hero = m_Hero.Get();
    if (!hero) return Position();
    auto* hitBox = hero->m_HitBox.Get();
    if (!hitBox) return hero->GetTransform()->GetPosition().xy();
    if (auto* box = hitBox->GetGameObject()->GetComponent<engine::Collider2D>()) return box->bounds().Center();
    return hitBox->GetTransform()->GetPosition().xy();
}

engine::Vec2 E_ClassBloodMother::MouthPoint() const {
    if (const engine::GameObject* mouth = m_AttackPos.Get()) return mouth->GetTransform()->GetPosition().xy();
    return Position();
}

void E_ClassBloodMother::ResetData() {
    E_ClassSpider::ResetData();
    // A string volley still waiting between shots must not go on firing after the reset.
    StopCoroutine(m_StringRoutine);
    m_CountDown = 0;
}

void E_ClassBloodMother::AIUpdateMove() {
    E_ClassSpider::AIUpdateMove();
    if (IsDie() || !IS_ALIVE || !m_ZombieData) return;
    // The countdown runs whether she crawls or jumps, because the inherited movement has already
    // returned by now. An attack needs the time to exceed m_CoolDownATK, not just to reach it.
    m_CountDown += engine::Time::fixedDeltaTime();
    if (m_CountDown <= m_ZombieData->m_CoolDownATK) return;
    m_CountDown = 0;
    DecideAttack();
}

void E_ClassBloodMother::DecideAttack() {
    // Below the birth cap, a long enough run of shots forces a birth. If kShotsBeforeBirth were 3,
    // the fourth shot would raise the count to 4 and the next decision would be a birth, which
    // starts the count again.
    if (m_ShotCount > kShotsBeforeBirth && m_BirthCount < m_BirthTotal) {
        CloneAttack(false);
        m_ShotCount = 0;
        return;
    }
    DecideRate = Random01();
    if (m_BirthCount >= m_BirthTotal) m_ShotCount = 0;
    DecideRate = kStringRate;
    if (m_GiveBirthRate <= DecideRate) {
        NormalAttack();
        ++m_ShotCount;
    } else {
        CloneAttack(false);
        m_ShotCount = 0;
    }
}

void E_ClassBloodMother::NormalAttack() {
    // Stopping the earlier routine keeps two volleys from overlapping when the cooldown is shorter
    // than a volley.
    StopCoroutine(m_StringRoutine);
    m_StringRoutine = StartCoroutine(StringShot());
}

engine::Routine E_ClassBloodMother::StringShot() {
    while (OnFreezing) co_await engine::NextFrame{};
    // The local pointer keeps this gun model alive across the waits, so the volley's counts and
    // delays stay the same even if m_CurGun is replaced meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    // At least one batch runs, but without a gun it holds no bullets, so the routine goes straight
    // to OnAttackFinish.
    const int batches = gun ? std::max(1, gun->m_BatchCount) : 1;
    const int bullets = gun ? gun->m_BulletsPerShot : 0;
    for (int b = 0; b < batches; ++b) {
        for (int i = 0; i < bullets; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            // Mouth and target are looked up for each bullet, so a volley follows a moving hero.
            SpawnBullet(MouthPoint(), engine::Vec3(HeroHitBoxCentre()));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
            // She may have died during the wait; the routine then ends without reporting a
            // finished attack.
            if (IsDie()) co_return;
        }
        // The pause falls between batches only: two batches of three bullets make six shots and
        // one pause.
        if (b + 1 < batches && gun && gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
    OnAttackFinish();
}

void E_ClassBloodMother::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    bullet->StartMove(targetPos, engine::Vec3(HeroHitBoxCentre()));
}

void E_ClassBloodMother::DuplicateAttack(bool) {
    if (m_ChildCloneAttack.empty()) {
        SimpleLog::Log("No child found");
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneAttack.size() - 1);
    engine::Transform* parent = GetTransform()->GetParent();
    const engine::Vec3 mouth = engine::Vec3(MouthPoint());
    HeroController* hero = m_Hero.Get();
    // The side the hero is on is worked out once and shared by the whole brood; without a hero
    // they leap to the right.
    const float side = hero ? Sign(hero->GetTransform()->GetPosition().x - Position().x) : 1.f;
    int released = 0;
    for (int i = 0; i < m_ZombieData->m_SpawnAttackCount; ++i) {
        const auto& prefab = m_ChildCloneAttack[pick(GameUtils::Random())];
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, mouth, parent);
        auto* young = object ? object->GetComponent<E_ClassSpider>() : nullptr;
        if (!young) {
            if (object) engine::ObjectPool::Instance().Return(object);
            engine::LogError("BloodMother: attack clone {} is no spider", prefab->GetName());
            continue;
        }
        object->GetTransform()->SetPosition(mouth);
        young->m_ForgeShow = true;
        if (hero) hero->AddEnemyToList(young);
        young->m_Hero = m_Hero;
        young->DoAppear(0);
        young->ResetData();
        young->CAN_MOVE = false;
        young->m_TargetAttack = m_TargetAttack;
        young->ClearRotations();
        // These must follow ResetData, which points the spider left and clears m_LookToHero.
        // ForgeJump then takes its sideways direction from m_MoveDir, so a hero on the left gives
        // a launch of (-2, m_JumpSpeed).
        young->m_MoveDir = {side, 0, 0};
        young->m_JumpDir = {side, 0, 0};
        young->m_LookToHero = true;
        young->ForgeJump(false);
        ++released;
    }
    // Each birth counts toward her cap, so she stops giving birth once it is reached.
    m_BirthCount += released;
    // As with the death clones, only young that were really released are added to the room.
    AddEnemiesToRoom(released);
}

// Uses the same probe and tag sorting as the spider's version, but without the turn toward the
// hero.
void E_ClassBloodMother::GeoRecognize() {
    if (HasWallAhead()) return;
    const engine::Vec2 from = m_WallCheck ? m_WallCheck->GetTransform()->GetPosition().xy() : Position();
    hit = engine::Physics2D::Raycast(from, {0, -1}, kLandingProbe);
    bool landed = false;
    if (hit) {
        engine::GameObject* object = hit.collider->GetGameObject();
        if (object->CompareTag("Ground") || object->CompareTag("Platform")) {
            m_StickGeoStyle = GroundIsPlatform() ? StickGeoStyle::platform : StickGeoStyle::sub;
            GetTransform()->SetPosition(engine::Vec3(hit.point));
            landed = true;
        } else if (object->CompareTag("HeroHitBox") || object->CompareTag("Hero") || object->CompareTag("CamBox") ||
                   object->CompareTag("Bullet")) {
            return;
        } else if (GroundIsPlatform()) {
            m_StickGeoStyle = StickGeoStyle::platform;
            landed = true;
        }
    } else {
        SimpleLog::Log("No Landing ");
        if (HasGroundBelow()) {
            m_StickGeoStyle = StickGeoStyle::platform;
            landed = true;
        }
    }
    if (!landed) return;
    // She keeps the direction of her jump on each kind of landing, where the plain spider turns
    // back on an unknown collider.
    m_MoveDir = {Sign(m_JumpDir.x), 0, 0};
    SetVelocity({0, 0});
    m_StickGeo = StickGeo::Bottom;
    DoAnimMove();
    m_OnJump = false;
}
