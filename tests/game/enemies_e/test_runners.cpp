// The E-family ground runners on real physics, from the shipped poggy templates: running and the speed
// top-up, the knockback cap, falling and the edge probe; the patrol runner turning at walls and edges,
// unsticking, its death ring and its death clones launched outward; the chasing runner's jumps and
// drops, and the chasing gunner's gun-typed names and aiming line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyFieldList.h"
#include "enemies_e/E_ClassMoveRun.h"
#include "enemies_e/E_ClassMoveRunPatrol.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "game/enemies_e/EFamilyFixture.h"
#include "level/PlatformController.h"
#include "run/SceneStoryMode.h"
#include "run_ui/LineController.h"
#include "weapons/DamModel.h"

namespace {

// A patrol runner that records the bullets of its death ring instead of firing them.
class RingProbe : public E_ClassMoveRunPatrol {
public:
    // One offset per bullet, from its start to its target, in firing order. The ring test compares
    // them by index with unit vectors, so both the order and the length of one count.
    std::vector<engine::Vec2> m_Directions;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override {
        m_Directions.push_back(targetPos.xy() - posStart);
    }
};

// Tolerance for velocities read with no physics step since the call that set them, and for the
// ring's computed directions. Checks made after a step use wider margins, since friction or
// gravity has acted by then.
constexpr float kEps = 1e-3f;

class RunnerTest : public efamily::EFamilyTest {
protected:
    void SetUp() override {
        EFamilyTest::SetUp();
        Register();
        Hero({30, 0});
    }

    // Has to run before a template naming RingProbe is loaded, so that the type and these three
    // fields can be found by name. Tests that call Restart() call it again before they build their
    // world.
    static void Register() {
        auto probe = engine::RegisterComponent<RingProbe>("RingProbe");
        EnemyFields(probe)
            .Field("m_WallCheck", &RingProbe::m_WallCheck)
            .Field("m_GroundCheck", &RingProbe::m_GroundCheck)
            .Field("m_BulletSpawnOnDie", &RingProbe::m_BulletSpawnOnDie);
    }

    // The tutorial poggy with its controller replaced by `type`.
    template <typename T>
    T* Poggy(const std::string& type, engine::Vec2 at, const std::function<void(nlohmann::json&)>& more = {}) {
        // The controller is looked up under its old type and renamed before `more` runs, so `more`
        // has to look it up under the new type, as the death ring test does with "RingProbe".
        auto prefab = Kind("poggy_tut_0_0", [&](nlohmann::json& root) {
            Controller(root, "E_ClassMoveRunPatrol")["type"] = type;
            if (more) more(root);
        });
        // A failed spawn passes through as null, so that the caller's ASSERT_NE reports it instead
        // of the next line crashing.
        T* poggy = Enemy<T>(prefab, at);
        if (poggy) poggy->m_ZombieData->m_CoolDownATK = 0;  // it never stops to attack
        return poggy;
    }

    static float Vx(ZombieController* enemy) { return enemy->m_RigidBody->velocity().x; }
    // Tests compare this pointer before and after a call: the same entry means the animation kept
    // playing, another one means it was started again. It is a borrowed pointer and does not keep
    // the entry alive.
    static engine::anim::TrackEntry* Body(ZombieController* enemy) {
        return enemy->GetAnimState()->GetCurrent(ZombieController::kTrackBody).get();
    }
};

// UpdateMove turns the runner and enters Run in all three cases; just the velocity depends on the
// ground and the move type. Each case rebuilds the world, so no contact or speed carries over from
// the one before.
TEST_F(RunnerTest, RunningSetsItsSpeedOnlyOnTheGroundAndNotWhenStable) {
    struct Case {
        const char* name;
        ZombieModel::EnemyMoveType moveType;
        float startHeight;
        bool expectVelocity;
    };
    const Case cases[] = {{"walking on the ground", ZombieModel::EnemyMoveType::RunPatrol, 0, true},
                          {"stable on the ground", ZombieModel::EnemyMoveType::Stable, 0, false},
                          {"walking in the air", ZombieModel::EnemyMoveType::RunPatrol, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Register();
        Hero({30, 0});
        Block("Ground", -20, 20, 0);
        auto* runner = Poggy<E_ClassMoveRun>("E_ClassMoveRun", {0, 0});
        ASSERT_NE(runner, nullptr);
        runner->m_ZombieData->m_EnemyMoveType = c.moveType;
        runner->DoIdle(true);
        // Lifting the runner is not enough by itself: the short step lets physics drop the old
        // ground contact before UpdateMove asks about it. From 6 units up it is still falling
        // after 0.1 s.
        if (c.startHeight > 0) {
            runner->GetTransform()->SetPosition({0, c.startHeight, 0});
            Step(0.1f);
        }
        // Measured rather than taken as zero, because the cases without a push must leave whatever
        // speed the runner already had.
        const float before = Vx(runner);
        runner->UpdateMove(MoveDirect::Right);
        EXPECT_EQ(runner->m_TowardDirect, MoveDirect::Right);
        EXPECT_EQ(runner->m_CurrentState, ZombieState::Run);
        if (c.expectVelocity) {
            EXPECT_NEAR(Vx(runner), runner->GetMoveSpeed(), kEps);
            engine::anim::TrackEntry* walk = Body(runner);
            runner->UpdateMove(MoveDirect::Right);
            EXPECT_EQ(Body(runner), walk) << "the same direction again does not restart the walk";
        } else {
            EXPECT_NEAR(Vx(runner), before, kEps);
        }
    }
}

TEST_F(RunnerTest, TopUpRestoresSpeedAndAKnockbackIsCappedInTheFacingDirection) {
    Block("Ground", -20, 20, 0);
    auto* runner = Poggy<E_ClassMoveRun>("E_ClassMoveRun", {0, 0});
    ASSERT_NE(runner, nullptr);
    runner->UpdateMove(MoveDirect::Right);
    ASSERT_EQ(runner->m_CurrentState, ZombieState::Run);
    // The test does not call UpdateMove again after this, so the speed can come back only through
    // the runner's own updates during the step.
    runner->m_RigidBody->SetVelocity({0, 0});  // stopped dead by a collision
    Step(0.08f);
    EXPECT_GT(Vx(runner), 0.85f * runner->GetMoveSpeed()) << "back to speed (less the friction of a step or two)";

    // The push goes left at 20 while the runner faces right. The cap takes its size from the move
    // speed and its sign from the facing, so a move speed of 2 would give +3, not -3.
    runner->IS_KNOCKING_BACK = true;
    runner->m_RigidBody->SetVelocity({-20, 0});
    runner->KeepKnockbackSpeed();
    EXPECT_NEAR(Vx(runner), 1.5f * runner->GetMoveSpeed(), kEps) << "capped, and in the facing direction";
}

TEST_F(RunnerTest, FallPlaysOnceAndNeverOnTheDeadAndTheEdgeProbeNeedsTheGround) {
    // The ground ends at x = 1 and the runner stands at 0.6. Half a unit to the right is 1.1, past
    // the end; half a unit to the left is 0.1, still over ground.
    Block("Ground", -20, 1, 0);
    auto* runner = Poggy<E_ClassMoveRun>("E_ClassMoveRun", {0.6f, 0});
    ASSERT_NE(runner, nullptr);
    // With no run speed it stays at 0.6 while the step settles its ground contact; a few tenths of
    // a unit of walking would change the probe's answer.
    runner->m_ZombieData->m_RunSpeed = 0;
    runner->DoIdle(true);
    runner->GetTransform()->SetPosition({0.6f, 0, 0});
    Step(0.1f);
    runner->SetDirectToward(MoveDirect::Right, true);
    EXPECT_TRUE(runner->CheckMoveOutPlatform(0.5f)) << "the ground ends half a unit ahead";
    EXPECT_TRUE(runner->IS_TOWARD_TO_CHASM);
    runner->SetDirectToward(MoveDirect::Left, true);
    EXPECT_FALSE(runner->CheckMoveOutPlatform(0.5f));
    EXPECT_FALSE(runner->IS_TOWARD_TO_CHASM);

    runner->OnFall();
    EXPECT_EQ(runner->m_CurrentState, ZombieState::Fall);
    engine::anim::TrackEntry* fall = Body(runner);
    runner->OnFall();
    EXPECT_EQ(Body(runner), fall) << "a second fall does not restart the animation";

    runner->SetDirectToward(MoveDirect::Right, true);
    // Set by hand so that the false below proves the probe clears an old warning in the air,
    // rather than just leaving the flag alone.
    runner->IS_TOWARD_TO_CHASM = true;
    runner->GetTransform()->SetPosition({0, 8, 0});
    Step(0.1f);
    EXPECT_FALSE(runner->CheckMoveOutPlatform(0.5f)) << "in the air the probe answers no";
    EXPECT_FALSE(runner->IS_TOWARD_TO_CHASM);

    // Only the state is changed, with no killing hit, so what is tested is that OnFall itself
    // leaves a runner in Die as it is.
    runner->m_CurrentState = ZombieState::Die;
    runner->OnFall();
    EXPECT_EQ(runner->m_CurrentState, ZombieState::Die);
}

// --- patrol runner ---------------------------------------------------------------------------------------

TEST_F(RunnerTest, PatrolWalksBetweenAWallAndTheEdgeOfItsLedgeWithoutFallingOff) {
    Block("Ground", -4, 4, 0);
    Block("Ground", 4, 5, 3, 3);  // a wall at the right end
    auto* runner = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 0});
    ASSERT_NE(runner, nullptr);
    float minX = 0, maxX = 0, minY = 0;
    int turns = 0;
    MoveDirect last = runner->m_CurrentDirect;
    // 600 frames of 0.02 s make 12 seconds of walking. The direction is sampled once a frame, so a
    // double flip inside one frame would not count as a turn.
    for (int i = 0; i < 600; ++i) {
        Step(0.02f);
        const engine::Vec3 at = runner->GetTransform()->GetPosition();
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        if (runner->m_CurrentDirect != last) ++turns;
        last = runner->m_CurrentDirect;
    }
    EXPECT_GE(turns, 2) << "it turned at the edge and at the wall";
    EXPECT_GT(minY, -0.2f) << "it never walked off the ledge";
    EXPECT_LT(minX, -2.5f);
    EXPECT_GT(maxX, 2.5f);
    EXPECT_LT(maxX, 4);
}

TEST_F(RunnerTest, PatrolWithoutSpeedOrWithAnInactiveGroundSensorTurnsOnlyWhereItMust) {
    struct Case {
        const char* name;
        float speed;
        bool groundSensorActive;
        bool blocked;
        bool expectTurn;
    };
    // The ground sensor reports no ground in every case, so each row isolates one reason: zero
    // speed holds the runner even at a wall, an inactive sensor's report is ignored, and a wall
    // turns it without that sensor.
    const Case cases[] = {{"no speed at a wall", 0, true, true, false},
                          {"no ground sensor at an edge", 3, false, false, false},
                          {"no ground sensor at a wall", 3, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Register();
        Hero({30, 0});
        Block("Ground", -20, 20, 0);
        auto* runner = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 0});
        ASSERT_NE(runner, nullptr);
        runner->m_ZombieData->m_RunSpeed = c.speed;
        runner->m_GroundCheck->GetGameObject()->SetActive(c.groundSensorActive);
        const MoveDirect before = runner->m_CurrentDirect;
        // The sensor results are written last and AIUpdateMove is called directly, with no step
        // between, because a physics step could refresh them from the real, unbroken ground.
        runner->m_WallCheck->m_HasGround = c.blocked;
        runner->m_GroundCheck->m_HasGround = false;
        runner->AIUpdateMove();
        EXPECT_EQ(runner->m_CurrentDirect != before, c.expectTurn);
    }
}

TEST_F(RunnerTest, AJumpingPatrolIgnoresKnockbackAndTurnsInTheAirAtMostOnceASecond) {
    Block("Ground", -20, 20, 0);
    auto* runner = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 0});
    ASSERT_NE(runner, nullptr);
    runner->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Jump;
    runner->DoKnockBack(1, {1, 0});
    EXPECT_FALSE(runner->IS_KNOCKING_BACK);

    // The counter allows a turn at 2 and again at 1. No time passes between the calls, so the
    // refusal in the middle shows that turning itself resets the counter.
    runner->m_FlipCountDown = 2;
    const MoveDirect start = runner->m_CurrentDirect;
    runner->ChangeDirectionOnJump();
    EXPECT_NE(runner->m_CurrentDirect, start);
    runner->ChangeDirectionOnJump();
    EXPECT_NE(runner->m_CurrentDirect, start) << "a second turn within the second is refused";
    runner->m_FlipCountDown = 1;
    runner->ChangeDirectionOnJump();
    EXPECT_EQ(runner->m_CurrentDirect, start);
}

TEST_F(RunnerTest, PatrolJumpsByItsDrawAtEachCooldownOnTheGround) {
    Block("Ground", -20, 20, 0);
    // The value is a threshold the draw has to pass, not a chance of jumping: the higher it is,
    // the rarer the jump. Both runners share one world, at x = 4 for 1 and x = -4 for 0.
    for (const float chance : {1.0f, 0.0f}) {
        SCOPED_TRACE(chance);
        auto* runner = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {chance * 8 - 4, 0});
        ASSERT_NE(runner, nullptr);
        runner->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Jump;
        runner->m_ZombieData->m_SpecialMoveCoolDown = 0.5f;
        runner->m_ChangeToJump = chance;
        bool jumped = false;
        // 100 frames are 2 seconds, about four cooldowns of 0.5 s, so a threshold of 1 has to
        // refuse several draws and not just the first.
        for (int i = 0; i < 100 && !jumped; ++i) {
            Step(0.02f);
            jumped = runner->m_OnJump;
        }
        EXPECT_EQ(jumped, chance == 0) << "a threshold of 1 never jumps, 0 jumps at the first cooldown";
    }
}

TEST_F(RunnerTest, AStuckPatrolHopsForwardAfterATenthOfASecondStandingStill) {
    Block("Ground", -20, 20, 0);
    auto* runner = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 0});
    ASSERT_NE(runner, nullptr);
    runner->m_ZombieData->m_CoolDownATK = 0;
    runner->m_ZombieData->m_RunSpeed = 0;  // its moving steps run, yet it stands still
    runner->m_CurrentDirect = MoveDirect::Left;
    runner->m_RigidBody->SetVelocity({0, 0});
    float hopAt = -1;
    for (int frame = 0; frame < 20 && hopAt < 0; ++frame) {
        Step(0.02f);
        // hopAt is the time at the start of the frame that showed the hop. The fifth frame gives 4
        // * 0.02 = 0.08, though 0.1 s has been stepped by then, which is why the lower bound below
        // is 0.08.
        if (runner->m_RigidBody->velocity().y > 1.5f) hopAt = frame * 0.02f;
    }
    ASSERT_GE(hopAt, 0) << "it hopped";
    EXPECT_GE(hopAt, 0.08f);
    EXPECT_NEAR(Vx(runner), -1, 0.05f) << "one unit per second in its direction";
}

TEST_F(RunnerTest, DeathRingSpacesItsBulletsEvenlyStartingFromTheLeft) {
    Block("Ground", -20, 20, 0);
    auto* runner = Poggy<RingProbe>("RingProbe", {0, 0}, [](nlohmann::json& root) {
        Controller(root, "RingProbe")["fields"]["m_BulletSpawnOnDie"] = true;
    });
    ASSERT_NE(runner, nullptr);
    auto gun = std::make_shared<EnemyGunModel>();
    gun->m_FireType = FireType::AimShot;
    gun->m_BulletsPerShot = 8;
    gun->m_BatchCount = 1;
    // The gun and its spacing are put in before the kill, because the ring is fired inside
    // DoHitted; the directions are read right after it with no step.
    runner->m_CurGun = gun;
    runner->m_DeltaAngle = 360.0f / 8;
    DamModel kill;
    kill.m_Dam = 1e6f;
    kill.m_InstanceID = 5;
    ASSERT_TRUE(runner->DoHitted(kill));
    ASSERT_EQ(runner->m_Directions.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const float angle = 180 + 45.0f * i;  // from the left, anticlockwise
        const engine::Vec2 expected{std::cos(angle * engine::kDeg2Rad), std::sin(angle * engine::kDeg2Rad)};
        EXPECT_NEAR(runner->m_Directions[i].x, expected.x, kEps) << i;
        EXPECT_NEAR(runner->m_Directions[i].y, expected.y, kEps) << i;
    }
    EXPECT_NEAR(runner->m_Directions[2].y, -1, kEps) << "the third of eight points straight down";
}

TEST_F(RunnerTest, DeathClonesFlyOutwardInPairsAndTheMiddleOneOfAnOddCountPatrolsAgain) {
    struct Case {
        int i, total;
        float vx, vy;  // the launch velocity on the first physics step
    };
    // The launch speed is 10. At 30 degrees below level that is about 8.66 across and 5 down; at
    // 60 degrees, 5 across and 8.66 down.
    const float c30 = 10 * std::cos(30 * engine::kDeg2Rad), s30 = 10 * std::sin(30 * engine::kDeg2Rad);
    const float c60 = 10 * std::cos(60 * engine::kDeg2Rad), s60 = 10 * std::sin(60 * engine::kDeg2Rad);
    // Indices start at 0 and go in pairs: the even one flies right, the odd one mirrors it to the
    // left. The second pair of four dives more steeply than the single pair of two.
    const Case cases[] = {{0, 2, c30, -s30}, {1, 2, -c30, -s30}, {2, 4, c60, -s60}, {3, 4, -c60, -s60}};
    // The ground lies ten units below the clones, so none lands within the 0.16 s watched and the
    // release comes from time, not from a landing.
    Block("Ground", -20, 20, -5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << " of " << c.total);
        auto* clone = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 5});
        ASSERT_NE(clone, nullptr);
        clone->m_SpawnTakeOver = true;
        clone->SpawnControl(c.i, c.total);
        EXPECT_FALSE(clone->CAN_MOVE);
        // The launch velocity shows only after a physics step. Gravity has acted in that step too,
        // hence the wider margin on y than on x.
        Step(0.02f);
        EXPECT_NEAR(Vx(clone), c.vx, 0.05f);
        EXPECT_NEAR(clone->m_RigidBody->velocity().y, c.vy, 0.3f);
        Step(0.14f);
        EXPECT_FALSE(clone->m_SpawnTakeOver);
        EXPECT_TRUE(clone->CAN_MOVE);
    }

    auto* middle = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 5});
    ASSERT_NE(middle, nullptr);
    middle->m_SpawnTakeOver = true;
    middle->SpawnControl(2, 3);
    EXPECT_FALSE(middle->m_SpawnTakeOver) << "the last of three is released at once";
    EXPECT_TRUE(middle->CAN_MOVE);
}

TEST_F(RunnerTest, ADyingPatrolReleasesItsClonesIntoTheRoomTotal) {
    auto* scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
    scene->m_TotalEnemies = 1;
    Block("Ground", -20, 20, 0);
    auto* parent = Enemy<E_ClassMoveRunPatrol>(Kind("poggy_tut_0_0"), {0, 0});
    ASSERT_NE(parent, nullptr);
    parent->m_ZombieData->m_SpawnDieCount = 3;
    parent->m_ChildCloneDie = {Kind("poggy_tut_0_0")};
    // The parent is in this count and still in the one after the kill, as its body has not left
    // yet. The difference is therefore the clones alone, made during the hit.
    const size_t before = engine::FindObjectsOfType<E_ClassMoveRunPatrol>().size();
    DamModel kill;
    kill.m_Dam = 1e6f;
    kill.m_InstanceID = 9;
    ASSERT_TRUE(parent->DoHitted(kill));
    EXPECT_EQ(engine::FindObjectsOfType<E_ClassMoveRunPatrol>().size(), before + 3);
    // The room started at 1 for the parent and gains 3 clones, giving 4: right after the hit the
    // dead parent has not been taken off the total.
    EXPECT_EQ(scene->m_TotalEnemies, 4);
    Step(1.5f);
    int patrolling = 0;
    for (auto* clone : engine::FindObjectsOfType<E_ClassMoveRunPatrol>())
        if (clone != parent && !clone->m_SpawnTakeOver && clone->IS_ALIVE) ++patrolling;
    EXPECT_EQ(patrolling, 3) << "every clone, the odd one too, walks on its own";
}

// --- chasing runner --------------------------------------------------------------------------------------

class ChaserTest : public RunnerTest {
protected:
    E_ClassMoveRunChase* Chaser(engine::Vec2 at) {
        auto* chaser = Enemy<E_ClassMoveRunChase>(Kind("poggy_1_0_0"), at);
        // Jumps are limited by the time since the last one, so a value of 0 could still count as
        // recent while the game clock is under 3 s.
        if (chaser) chaser->m_TimeJump = -10;  // its last jump long ago
        return chaser;
    }
    void Search(E_ClassMoveRunChase* chaser) {
        // Filling the timer makes the next call search at once instead of waiting out its
        // interval. No step follows, so the tests can read the exact velocity the search set.
        chaser->timeUpdateCount = chaser->m_ZombieData->m_TimeUpdate;
        chaser->UpdateFindTargetAttack();
    }
};

TEST_F(ChaserTest, JumpsUpToATargetAboveOncePerThreeSeconds) {
    Block("Ground", -20, 20, 0);
    auto* chaser = Chaser({0, 0});
    ASSERT_NE(chaser, nullptr);
    m_Hero->GetTransform()->SetPosition({3, 2.2f, 0});
    Search(chaser);
    EXPECT_EQ(chaser->m_CurrentState, ZombieState::Jump);
    EXPECT_NEAR(chaser->m_RigidBody->velocity().y, chaser->m_JumpSpeed, kEps);
    EXPECT_NEAR(Vx(chaser), 0, kEps) << "straight up, nothing else at this search";
    const float jumpedAt = chaser->m_TimeJump;
    Step(1.5f);
    // Put back to Idle so that the refusal comes from the 3 s limit, of which 1.5 s have passed,
    // and not from the chaser still being in its jump state.
    chaser->m_CurrentState = ZombieState::Idle;
    Search(chaser);
    EXPECT_EQ(chaser->m_TimeJump, jumpedAt) << "a second jump within 3 s is refused";
}

TEST_F(ChaserTest, DropsThroughAPassablePlatformButNotThroughSolidGround) {
    Block("Ground", -20, 20, -4);
    engine::GameObject* ledge = Block("Platform", -3, 3, 0, 0.3f, PlatformType::CanJumpDown);
    auto* chaser = Chaser({0, 0});
    ASSERT_NE(chaser, nullptr);
    m_Hero->GetTransform()->SetPosition({1, -4, 0});
    Search(chaser);
    EXPECT_NEAR(chaser->m_RigidBody->velocity().y, -3, kEps);
    auto* solid = chaser->m_PhysicsCollider.Get();
    auto* platform = ledge->GetComponent<engine::Collider2D>();
    // The drop works by ignoring collisions between this one pair of colliders. They have to be
    // restored afterwards, or the chaser could not stand on that ledge again.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(solid, platform));
    Step(0.6f);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(solid, platform)) << "collisions return after 0.5 s";
    EXPECT_LT(chaser->GetTransform()->GetPosition().y, -1) << "it fell through";

    // Standing on solid ground, a target below changes nothing.
    chaser->GetTransform()->SetPosition({0, -4, 0});
    Step(0.5f);
    m_Hero->GetTransform()->SetPosition({1, -7, 0});
    chaser->DoIdle(true);
    Search(chaser);
    EXPECT_NEAR(chaser->m_RigidBody->velocity().y, 0, 0.1f);
}

TEST_F(ChaserTest, LeapsAGapWithGroundBeyondAndStopsAtOneWithout) {
    for (const bool farSide : {true, false}) {
        SCOPED_TRACE(farSide);
        Restart();
        Register();
        Hero({30, 0});
        // The chaser stands 0.4 from the edge with the hero far to the right. The gap runs from 1
        // to 5, four units wide, or has no far side at all, and only that decides between a leap
        // and a stop.
        Block("Ground", -20, 1, 0);
        if (farSide) Block("Ground", 5, 40, 0);
        auto* chaser = Chaser({0.6f, 0});
        ASSERT_NE(chaser, nullptr);
        Search(chaser);
        if (farSide) {
            EXPECT_EQ(chaser->m_CurrentState, ZombieState::Jump);
            EXPECT_GT(Vx(chaser), 0);
        } else {
            EXPECT_EQ(chaser->m_CurrentState, ZombieState::Idle);
            EXPECT_NEAR(Vx(chaser), 0, kEps);
        }
    }
}

TEST_F(ChaserTest, RunsAtAFifthOfItsSpeedInTheAir) {
    Block("Ground", -20, 20, -10);
    auto* chaser = Chaser({0, 6});
    ASSERT_NE(chaser, nullptr);
    chaser->GetTransform()->SetPosition({0, 6, 0});
    Step(0.05f);
    chaser->IS_DETECT_ENEMY = true;
    chaser->UpdateMove(MoveDirect::Right);
    EXPECT_NEAR(Vx(chaser), 0.2f * chaser->GetMoveSpeed(), kEps);
}

TEST_F(ChaserTest, ChasingGunnerUsesGunTypedNamesAndShowsItsLineOnlyForSnipersAndRockets) {
    Block("Ground", -20, 20, 0);
    auto prefab = Kind("poggy_1_0_0", [](nlohmann::json& root) {
        // The type is renamed first, so the next line has to find the controller under its new
        // name. Its line field refers by name to the child object added below.
        Controller(root, "E_ClassMoveRunChase")["type"] = "E_GunChaseController";
        Controller(root, "E_GunChaseController")["fields"]["m_AimingLine"] = "AimingLine";
        root["children"].push_back(nlohmann::json::parse(R"({"name": "AimingLine", "components": [
            {"type": "LineRenderer", "fields": {}}, {"type": "LineController", "fields": {"m_Line": "AimingLine"}}]})"));
    });
    struct Case {
        EnemyGunType type;
        bool showsLine;
    };
    for (const Case c : {Case{EnemyGunType::Rifle, false}, Case{EnemyGunType::Sniper, true},
                         Case{EnemyGunType::Rocket, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* gunner = Enemy<E_GunChaseController>(prefab, {0, 0});
        ASSERT_NE(gunner, nullptr);
        auto gun = std::make_shared<EnemyGunModel>();
        gun->m_GunType = c.type;
        gun->m_FireType = FireType::AimShot;
        gunner->m_CurGun = gun;
        // LoadConfig decides from the current gun whether the line may show, so the gun has to be
        // in place before this call.
        gunner->LoadConfig();
        EXPECT_EQ(gunner->m_IsShowAimLine, c.showsLine);
        // The animation name carries the gun type's number, so a type numbered 1 gives "w1_jump".
        // Both gun pointers are set to this gun, so the name cannot come from the template's own.
        gunner->m_ZombieData->m_Gun = gunner->m_CurGun = gun;
        EXPECT_EQ(gunner->GetAnimJumpUp(), "w" + std::to_string(static_cast<int>(c.type)) + "_jump");
        engine::GameObject* line = gunner->m_AimingLine->GetGameObject();
        EXPECT_FALSE(line->activeSelf()) << "hidden from the start";
        gunner->DoStartAim();
        EXPECT_EQ(line->activeSelf(), c.showsLine);
        gunner->DoEndAim();
        EXPECT_FALSE(line->activeSelf());
    }
}

}  // namespace
