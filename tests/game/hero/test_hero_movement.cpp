// The hero's state machine, running, jumps and landing on real physics.
#include "HeroFixture.h"

#include "app/GameConfigManager.h"
#include "run/InGameBase.h"

namespace herotest {
namespace {

// The hero starts at a height of 3 and has a second and a half to fall. At rest its position is
// about 0.5 above the floor, not 0, the same height the other tests use to place a hero already
// standing.
TEST_F(HeroTest, LandsOnTheFloorAndStandsIdle) {
    Floor();
    HeroController* hero = MakeHero(0, 3);
    Seconds(1.5f);
    hero->StartMission();
    Step(2);
    EXPECT_TRUE(hero->IsOnGround());
    EXPECT_EQ(hero->m_CurrentState, HeroState::Idle);
    EXPECT_NEAR(hero->GetTransform()->GetPosition().y, 0.5f, 0.1f);
    EXPECT_TRUE(hero->IS_ALIVE);
    EXPECT_TRUE(hero->m_CanControl);
}

TEST_F(HeroTest, JumpPhysicsFollowsTheConfiguredHeight) {
    HeroController* hero = StandingHero();
    const float g = std::abs(engine::Physics2D::gravity().y);
    const float height = GameConfigManager::getInstance().CF_JUMP_HEIGHT;
    // The usual formulas for a throw under gravity G = g x m_GravityScale: to reach height h the
    // start speed is the root of 2hG, and the time is twice the root of 2h / G, once for the rise
    // and once for the fall. Changing the gravity scale without recomputing both would change the
    // height jumped.
    EXPECT_FLOAT_EQ(hero->m_JumpSpeedY, std::sqrt(2 * height * g * hero->m_GravityScale));
    EXPECT_FLOAT_EQ(hero->m_TimeJump, 2 * std::sqrt(2 * height / (g * hero->m_GravityScale)));
    EXPECT_FLOAT_EQ(hero->m_JumpSpeedX, 6);

    float top = 0;
    hero->DoJumpStart();
    EXPECT_EQ(hero->m_CurrentState, HeroState::Jump);
    EXPECT_EQ(hero->m_JumpCount, 1);
    for (int i = 0; i < 60; ++i) {
        Step();
        top = std::max(top, hero->GetTransform()->GetPosition().y);
    }
    // The peak is measured from the standing height of 0.5. The wide tolerance leaves room for the
    // physics moving in fixed steps.
    EXPECT_NEAR(top - 0.5f, height, 0.5f);
}

TEST_F(HeroTest, AirJumpsStopAtTheRecordsCountAndLandingResetsThem) {
    HeroController* hero = StandingHero();
    hero->DoJumpStart();
    Step(5);
    EXPECT_FALSE(hero->IsOnGround());
    int doubleJumps = 0;
    // Added after the first jump, though only a jump made in the air should raise it. The third,
    // refused jump must not raise it either, hence the count of one.
    hero->m_OnDoubleJump.AddListener([&] { ++doubleJumps; });
    hero->DoJumpStart();
    EXPECT_EQ(hero->m_JumpCount, 2);
    hero->DoJumpStart();  // the record allows two jumps before landing
    EXPECT_EQ(hero->m_JumpCount, 2);
    EXPECT_EQ(doubleJumps, 1);
    EXPECT_FALSE(hero->CheckCanJump());
    Seconds(3);
    EXPECT_TRUE(hero->IsOnGround());
    EXPECT_EQ(hero->m_JumpCount, 0);
    EXPECT_TRUE(hero->CheckCanJump());
}

// Checks how an air jump treats the vertical speed that the hero already has.
TEST_F(HeroTest, AirJumpSpeedCarriesRisingSpeedUpToTwentyPercent) {
    struct Case {
        float vyBefore;
        float expectFactor;  // of t = m_JumpSpeedY
    };
    // With t as the jump speed: falling at -5 is dropped and gives t, a slow rise of 2 is added
    // and gives 2 + t, and a rise of 50 is cut to 1.2 t. A factor of 0 marks the row whose result
    // is the plain sum.
    for (const Case c : {Case{-5, 1.0f}, Case{2, 0}, Case{50, 1.2f}}) {
        SCOPED_TRACE(c.vyBefore);
        // Each row starts from an empty engine, so the components have to be registered again
        // before a hero can be made.
        ResetEngine();
        RegisterAll();
        HeroController* hero = StandingHero();
        hero->DoJumpStart();
        Step(3);
        hero->m_RigidBody->SetVelocity({0, c.vyBefore});
        const float t = hero->m_JumpSpeedY;
        hero->ApplyJumpVelocity(1);
        const float expected = c.expectFactor > 0 ? c.expectFactor * t : c.vyBefore + t;
        EXPECT_NEAR(hero->m_RigidBody->velocity().y, expected, 1e-3f);
    }
}

// Letting go of the jump right after its start lowers the speed to the cap, a configured share of
// the jump speed. A falling hero is already below the cap, so -2 stays as it is and a late release
// cannot slow the fall.
TEST_F(HeroTest, ReleasingJumpCutsOnlyAFastRise) {
    HeroController* hero = StandingHero();
    const float cap = hero->m_JumpSpeedY * GameConfigManager::getInstance().CF_MIN_JUMP_HEIGH_RATIO;
    hero->DoJumpStart();
    hero->DoJumpEnd();
    EXPECT_NEAR(hero->m_RigidBody->velocity().y, cap, 1e-3f);
    hero->m_RigidBody->SetVelocity({0, -2});
    hero->DoJumpEnd();
    EXPECT_FLOAT_EQ(hero->m_RigidBody->velocity().y, -2);
}

TEST_F(HeroTest, RunsWhileTheMoveInputIsHeldAndStopsOnRelease) {
    HeroController* hero = StandingHero();
    hero->DoStartControlMove(MoveDirect::Right);
    Step(5);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Run);
    EXPECT_TRUE(hero->m_IsRunning);
    EXPECT_GT(hero->m_RigidBody->velocity().x, 5);
    // Measured only after five steps, when the hero is already at running speed; one second should
    // then cover about 6 units.
    const float x = hero->GetTransform()->GetPosition().x;
    Seconds(1);
    EXPECT_NEAR(hero->GetTransform()->GetPosition().x - x, 6, 0.6f);

    // A release takes both lines: the direction is cleared first, then idle is asked for.
    hero->m_MoveDirect = MoveDirect::None;
    hero->DoIdle(false);
    Step(2);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Idle);
    EXPECT_NEAR(hero->m_RigidBody->velocity().x, 0, 0.01f);
}

TEST_F(HeroTest, ScriptedWalkInKeepsRunningUntilControlStarts) {
    Floor();
    HeroController* hero = MakeHero();
    Step(10);
    // Control is taken away before the walk begins, so the running seen below comes from the
    // automatic move and not from input. StartMission later ends that move and the hero comes to a
    // stand.
    hero->StopControl();
    hero->DoAutoMove(MoveDirect::Right);
    Seconds(0.5f);
    EXPECT_TRUE(hero->m_AutoMove);
    EXPECT_FALSE(hero->m_CanControl);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Run);
    EXPECT_GT(hero->GetTransform()->GetPosition().x, 2.5f);
    hero->StartMission();
    Step(3);
    EXPECT_FALSE(hero->m_AutoMove);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Idle);
}

// A room ends while the hero is still moving (thrown by the blast of a boss's last attack, say): the play
// scene puts it at the next room's start at rest, so the walk-in carries it into the room.
TEST_F(HeroTest, TheNextRoomTakesTheHeroInAtRestWhateverItWasDoing) {
    Floor();
    HeroController* hero = MakeHero(30, 4);
    Step(10);
    auto* scene = engine::GameObject::Create("StoryMode")->AddComponent<InGameBase>();
    scene->m_Hero = hero;
    // Set just before LoadHero with no step between, so the speed is still there when LoadHero
    // runs and has to be cleared by it.
    hero->m_RigidBody->SetVelocity({-40, -25});
    scene->LoadHero();
    // Reads the physics body and not the transform, since a body left at x = 30 would pull the
    // hero back at the next step.
    EXPECT_NEAR(hero->m_RigidBody->position().x, 0, 0.01f) << "the body stands where the hero is put";
    EXPECT_FLOAT_EQ(hero->m_RigidBody->velocity().x, 0);
    EXPECT_FLOAT_EQ(hero->m_RigidBody->velocity().y, 0);
    EXPECT_TRUE(hero->m_AutoMove);
    Seconds(0.5f);
    EXPECT_GT(hero->GetTransform()->GetPosition().x, 1) << "it walks in";
}

TEST_F(HeroTest, IdleIsRefusedInTheAirAndWhileWinning) {
    HeroController* hero = StandingHero();
    hero->DoJumpStart();
    Step(5);
    hero->DoIdle(false);
    EXPECT_NE(hero->m_CurrentState, HeroState::Idle);
    // Waits for the landing, so that the second refusal can only come from the Win state and not
    // from being in the air.
    Seconds(3);
    hero->m_CurrentState = HeroState::Win;
    hero->DoIdle(true);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Win);
}

// The hero here is a bare object outside the scene, as the counter needs nothing else. With the
// default limit, requests 1 to 19 go out in frame 1, the 20th is the first in frame 2 and the 40th
// the first in frame 3.
TEST_F(HeroTest, BulletRequestsSpreadOverFrames) {
    HeroController hero;
    std::vector<int> frames;
    for (int i = 0; i < 41; ++i) frames.push_back(hero.GetOutFrame());
    EXPECT_EQ(frames[0], 1);
    EXPECT_EQ(frames[18], 1);
    EXPECT_EQ(frames[19], 2);
    EXPECT_EQ(frames[39], 3);
    // A limit of zero must still give a usable frame instead of a division by zero.
    hero.BulletRequestLimit = 0;
    EXPECT_EQ(hero.GetOutFrame(), 1);
}

}  // namespace
}  // namespace herotest
