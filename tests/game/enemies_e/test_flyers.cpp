// The E-family flyers on real physics, from the shipped templates: the chasing flyer's homing, dash and
// freeze; the 45-degree flyer's direction sets, ground bounce, direction animations, fire modes (ring,
// gravity fan, aimed fire with its warning line), dive and the end of attacks it cannot fire; the
// beholder's alternating volley and ring, and the exploding beholder's aim at the hero's side.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "enemies/EnemyFieldList.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_ClassBeholder.h"
#include "enemies_e/E_ClassMoveFly.h"
#include "enemies_e/E_ClassMoveFly45.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies_e/EFamilyFixture.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/LineController.h"

namespace {

// Tolerance for direction components, opacity and the frozen flyer's speed. Speeds and hit times
// use wider margins, because they come out of stepped physics.
constexpr float kEps = 1e-3f;

// One recorded bullet: a unit vector from the muzzle to the aim point, the flyer's frame wait at
// the moment of the call, and the engine time in seconds.
struct Shot {
    engine::Vec2 direction;
    int frameWait;
    float time;
};

// A 45-degree flyer that records its bullets instead of firing them.
class Fly45Probe : public E_ClassMoveFly45 {
public:
    std::vector<Shot> m_Shots;
    // Replaces the base call without forwarding to it, so no bullet object comes from here.
    // BulletFrameWait is copied now because it differs from bullet to bullet within a ring, and
    // reading it after the attack would lose those values.
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override {
        m_Shots.push_back({(targetPos.xy() - posStart).Normalized(), BulletFrameWait, engine::Time::time()});
    }
};

// A beholder that records its aimed-volley bullets.
class BeholderProbe : public E_ClassBeholder {
public:
    std::vector<float> m_VolleyTimes;
    // Keeps just the time: its length gives the number of volley shots and the differences give
    // their spacing. The ring must not pass through here, which the alternation test relies on.
    void SpawnBullet(engine::Vec2, engine::Vec3) override { m_VolleyTimes.push_back(engine::Time::time()); }
};

// Rotates counter-clockwise for positive degrees. For example {-1, 0} turned by 45 gives about
// {-0.707, -0.707}, so a ring that begins at the left goes on to down-left and then down.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Builds a fresh model for each call, so a test can change its gun without touching another
// flyer's. The short phases, 0.2 s before and 0.3 s after the fire, are what the step lengths in
// the tests are fitted to; change them together.
std::shared_ptr<EnemyGunModel> Gun(FireType type, int bullets, int batches = 1) {
    auto gun = std::make_shared<EnemyGunModel>();
    gun->m_FireType = type;
    gun->m_BulletsPerShot = bullets;
    gun->m_BatchCount = batches;
    gun->m_Phase1 = 0.2f;
    gun->m_Phase3 = 0.3f;
    return gun;
}

class FlyerTest : public efamily::EFamilyTest {
protected:
    // The probe types are registered after the base set-up and before any template that names them
    // is spawned. The hero stands at the origin, so a flyer at {0, 6} has it straight below.
    void SetUp() override {
        EFamilyTest::SetUp();
        Register();
        Hero({0, 0});
        Camera({0, 4});
    }

    // Templates name their controller by type string and their fields by key, so each probe needs
    // its own registration, with the fields listed here that its template fills.
    static void Register() {
        auto fly = engine::RegisterComponent<Fly45Probe>("Fly45Probe");
        EnemyFields(fly)
            .Field("m_AimingLine", &Fly45Probe::m_AimingLine)
            .Field("m_IsShowAimLine", &Fly45Probe::m_IsShowAimLine);
        auto beholder = engine::RegisterComponent<BeholderProbe>("BeholderProbe");
        EnemyFields(beholder)
            .Field("m_ChargeFX", &BeholderProbe::m_ChargeFX)
            .Field("m_AimCharge", &BeholderProbe::m_AimCharge);
    }

    // Takes the shipped template and swaps just the controller's type name, so the probe flies
    // with the shipped values. Tests then override single members on the live object.
    Fly45Probe* Flyer(engine::Vec2 at) {
        auto prefab = Kind("fly_aim_1_0_2", [](nlohmann::json& root) {
            Controller(root, "E_ClassMoveFly45")["type"] = "Fly45Probe";
        });
        return Enemy<Fly45Probe>(prefab, at);
    }

    // Makes the flyer start an attack of its main gun at the next movement step.
    static void AttackNow(E_ClassMoveFly45* flyer) {
        // One past the cool-down makes the attack due whatever the cool-down is, and the cleared
        // flag keeps an attack already under way from holding it back.
        flyer->attackTimeCount = flyer->m_ZombieData->m_CoolDownATK + 1;
        flyer->m_OnAttack = false;
    }
};

// --- chasing flyer ---------------------------------------------------------------------------------------

TEST_F(FlyerTest, ChasingFlyerHomesDashesAlongItsHeadingAndStopsWhileFrozen) {
    auto* bat = Enemy<E_ClassMoveFlyChase>(Kind("fly_3_0_3"), {-8, 6});
    ASSERT_NE(bat, nullptr);
    Step(0.1f);
    const engine::Vec2 toTarget = m_Target->GetTransform()->GetPosition().xy() - bat->GetTransform()->GetPosition().xy();
    const engine::Vec2 homing = bat->m_RigidBody->velocity();
    EXPECT_NEAR(homing.Length(), bat->GetMoveSpeed(), 0.01f);
    EXPECT_GT(engine::Vec2::Dot(homing.Normalized(), toTarget.Normalized()), 0.99f);

    bat->SpeedUpCountDown = bat->SpeedUpDelta;  // the dash is due at the next step
    // Read before the step, since the dash must keep the heading the flyer had when it began and
    // not aim at the hero anew.
    const engine::Vec2 heading = bat->m_RigidBody->velocity().Normalized();
    Step(0.02f);
    EXPECT_FALSE(bat->chase);
    EXPECT_NEAR(bat->m_RigidBody->velocity().Length(), bat->buffSpeed, 0.01f);
    EXPECT_GT(engine::Vec2::Dot(bat->m_RigidBody->velocity().Normalized(), heading), 0.999f);
    // With the 0.02 s step above this makes 0.62 s since the dash began, enough for it to run out
    // and for homing speed to return.
    Step(0.6f);
    EXPECT_TRUE(bat->chase) << "the dash lasts a little over half a second";
    EXPECT_NEAR(bat->m_RigidBody->velocity().Length(), bat->GetMoveSpeed(), 0.01f);

    bat->OnFreezing = true;
    // Compared for exact equality below: a frozen flyer must not advance the dash timer at all,
    // not even by one frame.
    const float countDown = bat->SpeedUpCountDown;
    Step(0.2f);
    EXPECT_NEAR(bat->m_RigidBody->velocity().Length(), 0, kEps);
    EXPECT_EQ(bat->SpeedUpCountDown, countDown);
}

// --- 45-degree flyer: movement ---------------------------------------------------------------------------

TEST_F(FlyerTest, FlightDirectionsAreTheDiagonalsOrForNinetyDegreeKindsTheAxes) {
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    const float d = std::sqrt(0.5f);
    struct Case {
        float angle;
        std::set<std::pair<int, int>> directions;  // in tenths
    };
    // Rounding to whole tenths lets float directions be compared as set members. A diagonal
    // component of 0.7071 becomes 7 and an axis component becomes 10 or 0, so tiny errors cannot
    // split one direction into two.
    const auto tenths = [](engine::Vec2 v) { return std::make_pair(int(std::lround(v.x * 10)), int(std::lround(v.y * 10))); };
    const int k = int(std::lround(d * 10));
    for (const Case& c : {Case{45, {{k, k}, {k, -k}, {-k, k}, {-k, -k}}}, Case{90, {{10, 0}, {-10, 0}, {0, 10}, {0, -10}}}}) {
        SCOPED_TRACE(c.angle);
        flyer->m_StartAngel = c.angle;
        std::set<std::pair<int, int>> seen;
        // The choice is random, so it is drawn often enough to see all four directions. With even
        // odds the chance that 64 draws miss one is about 4 in 100 million. The set also catches a
        // direction that does not belong.
        for (int i = 0; i < 64; ++i) {
            flyer->RandomStartDir();
            seen.insert(tenths(flyer->m_CurFlyDirect));
        }
        EXPECT_EQ(seen, c.directions);
    }
}

TEST_F(FlyerTest, DirectionChoiceTurnsBackToTheHeroOutOfViewOrOutOfHeightAndDownUnderTheTopWall) {
    auto* scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
    Step(0.02f);  // the scene's first frame: spawning stays shut until a room starts
    // Set after the scene's first frame, because that frame leaves spawning shut and the flyers
    // below must be able to spawn.
    InGameManager::CAN_SPAWN_ENEMY = true;
    engine::GameObject* top = engine::GameObject::Create("WallTop");
    top->GetTransform()->SetPosition({0, 12, 0});
    scene->m_WallTop = top;
    struct Case {
        const char* name;
        engine::Vec2 at;
        // False means that x is left unchecked, not that the flyer must turn away from the hero.
        bool towardHero;  // the x of the new direction points at the hero
        bool down;
        bool flyToHero;
    };
    const Case cases[] = {{"outside the view", {16, 4}, true, true, true},
                          {"far above the hero", {2, 11.5f}, false, true, false},
                          {"under the top wall", {2, 8}, false, true, false}};
    // The view reaches from -10 to 10 across and from -2 to 18 in height, so x = 16 lies outside
    // while heights 8 and 11.5 lie inside. The two height cases therefore cannot pass through the
    // out-of-view rule.
    Camera({0, 8}, 20, 20);  // a tall view: only the first case leaves it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* flyer = Flyer(c.at);
        ASSERT_NE(flyer, nullptr);
        // Placed again so the choice is made from exactly this spot, whatever happened while
        // spawning.
        flyer->GetTransform()->SetPosition(engine::Vec3(c.at));
        // Cleared first, so a true value afterwards can come only from the direction choice.
        flyer->m_OnFlyToHero = false;
        flyer->ChangeMoveDirect();
        const engine::Vec2 d = flyer->m_CurFlyDirect;
        EXPECT_NEAR(d.Length(), flyer->GetMoveSpeed(), 0.01f);
        if (c.towardHero) {
            // The hero is at x = 0, so a direction toward it has the opposite sign to the flyer's
            // own x. At x = 16 the new x must be negative.
            EXPECT_LT(d.x * c.at.x, 0);
        }
        EXPECT_EQ(d.y < 0, c.down);
        EXPECT_EQ(flyer->m_OnFlyToHero, c.flyToHero);
    }
}

TEST_F(FlyerTest, FlyerBouncesOffFlatGroundAtTheSameSpeed) {
    Block("Ground", -20, 20, 0);
    auto* flyer = Flyer({0, 1.2f});
    ASSERT_NE(flyer, nullptr);
    // The flags and the two counters below silence the flyer's own steering and attacks. The loop
    // runs for at most 2 s, far too short for a counter to climb back from -100, so a change of
    // direction can only come from the ground.
    flyer->deciceDir = false;
    flyer->forceMove = false;
    flyer->changeDirTimeCount = -100;  // no new direction during the test
    flyer->attackTimeCount = -100;
    const float speed = flyer->GetMoveSpeed();
    // The flyer keeps its intended direction apart from the body's velocity, so both are set to
    // the same value; otherwise the first step would start from a mismatch.
    flyer->m_CurFlyDirect = engine::Vec2(1, -1).Normalized() * speed;
    flyer->m_RigidBody->SetVelocity(flyer->m_CurFlyDirect);
    // Stops at the first step that turns the direction upward, so the checks see the first bounce
    // and nothing after it. If no bounce comes, the loop still ends and the checks fail.
    for (int i = 0; i < 100 && flyer->m_CurFlyDirect.y < 0; ++i) Step(0.02f);
    EXPECT_NEAR(flyer->m_CurFlyDirect.x, speed * std::sqrt(0.5f), 0.01f);
    EXPECT_NEAR(flyer->m_CurFlyDirect.y, speed * std::sqrt(0.5f), 0.01f) << "down-right became up-right";
}

TEST_F(FlyerTest, DirectionAnimationsCountOnlyWholeUnitsOfHorizontalSpeed) {
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    struct Case {
        float vx;
        EnemyClass kind;
        const char* expected;
    };
    // The fraction of the horizontal speed is dropped: 1.41 counts as 1 and -1.41 as -1, while
    // 0.71 and -0.71 both count as 0. At 0 the kind of enemy decides between the run and the idle
    // animation. Positive x goes with the name ending in Left.
    const Case cases[] = {{1.41f, EnemyClass::fly_aim, "ActivateAniamtionRunLeft"},
                          {-1.41f, EnemyClass::fly_aim, "ActivateAniamtionRunRight"},
                          {0.71f, EnemyClass::fly_aim, "ActivateAnimationRun"},
                          {-0.71f, EnemyClass::fly_round, "ActivateAnimationIdle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Drops calls still pending from the previous case, so the check below sees just what this
        // case scheduled. No step runs in between, so the scheduled call is still waiting when it
        // is checked.
        flyer->CancelInvoke();
        flyer->m_ZombieData->m_EnemyClass = c.kind;
        flyer->m_CurFlyDirect = {c.vx, 1};
        flyer->AnimationDirection();
        EXPECT_TRUE(flyer->IsInvoking(c.expected));
    }
}

// --- 45-degree flyer: fire modes -------------------------------------------------------------------------

TEST_F(FlyerTest, RingFireReleasesOneEvenRingThatStartsTogetherAndEndsTheAttack) {
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    flyer->m_CurGun = Gun(FireType::RoundShot, 8, 2);
    flyer->m_CurGun->m_BatchDelay = 1;
    // The gun is swapped after spawning, so the ring state held by the flyer has to match it:
    // earlier directions are dropped and the angle is 360 / 8 = 45 degrees.
    flyer->RoundBulletDir.clear();
    flyer->m_DeltaAngle = 45;
    flyer->BatchDelay = 1;
    AttackNow(flyer);
    // Long enough for the 0.2 s first phase and one ring, yet short of the second ring, which
    // comes a second later.
    Step(0.5f);
    ASSERT_EQ(flyer->m_Shots.size(), 8u) << "the first ring";
    for (int i = 0; i < 8; ++i) {
        const engine::Vec2 expected = Turned({-1, 0}, 45.0f * i);
        EXPECT_NEAR(flyer->m_Shots[i].direction.x, expected.x, kEps) << i;
        EXPECT_NEAR(flyer->m_Shots[i].direction.y, expected.y, kEps) << i;
        // The first bullet holds for 7 frames and the last for 0, which lets bullets released one
        // after another set off together.
        EXPECT_EQ(flyer->m_Shots[i].frameWait, 7 - i) << "each bullet waits for the rest of its ring";
    }
    Step(1.0f);
    ASSERT_EQ(flyer->m_Shots.size(), 16u) << "the second ring a second later";
    // Measured from the last bullet of the first ring to the first bullet of the second, so the
    // time spent releasing a ring is not counted in the delay.
    EXPECT_NEAR(flyer->m_Shots[8].time - flyer->m_Shots[7].time, 1, 0.05f);
    EXPECT_LE(flyer->m_Shots[8].frameWait, 0) << "later rings start every bullet at once";
    EXPECT_TRUE(flyer->m_OnAttack);
    Step(0.4f);
    EXPECT_FALSE(flyer->m_OnAttack) << "the attack ends after the third phase";
}

TEST_F(FlyerTest, GravityFanIsCentredOnStraightUpWhateverTheFireType) {
    // An odd count has a middle bullet going straight up, and a single bullet must have no offset
    // at all. Each pass uses a new flyer, so its record starts empty.
    for (const int n : {3, 1}) {
        SCOPED_TRACE(n);
        auto* flyer = Flyer({0, 6});
        ASSERT_NE(flyer, nullptr);
        flyer->m_CurGun = Gun(FireType::AimShot, n);
        // A gravity scale above zero is what selects the fan here, since the gun's type is still
        // the aimed one.
        flyer->m_CurGun->m_BulletGravityScale = 1;
        flyer->m_CurGun->m_BulletDeltaAngle = 30;
        // Called directly to skip the cool-down and the wait for a clear line, so the test covers
        // the firing alone.
        flyer->ClearToEngare();
        Step(0.2f);
        ASSERT_EQ(flyer->m_Shots.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Half the spread to one side, then 30 degrees back per bullet. For three bullets the
            // turns are 30, 0 and -30 degrees, from left of vertical to right of it; for one
            // bullet the turn is 0.
            const engine::Vec2 expected = Turned({0, 1}, 30.0f * (n - 1) / 2 - 30.0f * i);
            EXPECT_NEAR(flyer->m_Shots[i].direction.x, expected.x, kEps) << i;
            EXPECT_NEAR(flyer->m_Shots[i].direction.y, expected.y, kEps) << i;
        }
    }
}

TEST_F(FlyerTest, AnAttackThatCannotFireStillEndsSoTheFlyerFliesOn) {
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    flyer->m_CurGun = Gun(FireType::Throw, 1);
    AttackNow(flyer);
    Step(0.5f);
    EXPECT_FALSE(flyer->m_OnAttack);
    EXPECT_TRUE(flyer->m_Shots.empty());
    EXPECT_GT(flyer->attackTimeCount, 0) << "counting toward its next attack";
}

TEST_F(FlyerTest, ABlockedLineOfSightKeepsOneWatchPerAttack) {
    Block("Ground", -20, 20, 3, 0.5f);  // a ceiling between the flyer and the hero
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    flyer->m_ActivateLineOfside = true;
    flyer->m_CurGun = Gun(FireType::AimShot, 1);
    // So short that an attack could fall due many times during the 2 s below. A flyer that began a
    // new watch each time would show up clearly in the count of routines.
    flyer->m_ZombieData->m_CoolDownATK = 0.1f;
    Step(0.3f);
    // Taken once the first watch has had time to start. The count covers the whole engine and
    // other routines may finish meanwhile, hence the check for no more than this number and not
    // for equality.
    const size_t routines = engine::Engine::Instance().LiveRoutines();
    Step(2);
    EXPECT_LE(engine::Engine::Instance().LiveRoutines(), routines) << "no watch piles up on the first";
    EXPECT_FALSE(flyer->m_ClearToTarget);
}

TEST_F(FlyerTest, ADiverIgnoresItsGunAndDivesAtTheHeroFasterThanItFlies) {
    auto* flyer = Flyer({6, 8});
    ASSERT_NE(flyer, nullptr);
    // A ring gun would leave eight records if it were used, so the empty list at the end shows
    // that the dive took its place.
    flyer->m_CurGun = Gun(FireType::RoundShot, 8);
    flyer->m_ZombieData->m_AttackType = AttackType::Melee;
    flyer->m_ZombieData->m_SpecialMove = ZombieModel::EnemyMoveType::Dive;
    // The dive aims at the hit box and not at the hero's root. Both points are read before the
    // call, which sets the velocity at once, so no movement blurs the comparison.
    const engine::Vec2 hero = m_Hero->m_HitBox->GetTransform()->GetPosition().xy();
    const engine::Vec2 from = flyer->GetTransform()->GetPosition().xy();
    flyer->ClearToEngare();
    EXPECT_TRUE(flyer->m_IsChasing);
    const engine::Vec2 dive = flyer->m_RigidBody->velocity();
    EXPECT_NEAR(dive.Length(), flyer->GetMoveSpeed() * flyer->m_ChaseSpeedRate, 0.01f);
    EXPECT_GT(engine::Vec2::Dot(dive.Normalized(), (hero - from).Normalized()), 0.999f);
    Step(flyer->m_ChaseTotalTime + 0.2f);
    EXPECT_FALSE(flyer->m_IsChasing) << "the dive ends after its time";
    EXPECT_TRUE(flyer->m_Shots.empty());
}

TEST_F(FlyerTest, AimLineIsFaintWhileAimingSolidWhenLockedAndGoneAfterTheShot) {
    auto* flyer = Flyer({0, 6});
    ASSERT_NE(flyer, nullptr);
    flyer->m_CurGun = Gun(FireType::AimShot, 1);
    LineController* line = flyer->m_AimingLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->m_Line->enabled());
    flyer->DoStartAim();
    EXPECT_TRUE(line->m_Line->enabled());
    flyer->SetLockAim(true);
    // The locked opacity serves as the reference, so the test does not depend on the colour set in
    // the template.
    const float solid = line->m_Line->GetStartColor().a;
    EXPECT_GT(solid, 0);
    flyer->SetLockAim(false);
    EXPECT_NEAR(line->m_Line->GetStartColor().a, solid * 0.5f, kEps);
    // Locking again must bring back the full value. If each change scaled the current opacity, an
    // opacity of 0.8 would fall to 0.4 and never return.
    flyer->SetLockAim(true);
    EXPECT_NEAR(line->m_Line->GetStartColor().a, solid, kEps) << "the opacity does not wear down";
    flyer->DoEndAim();
    EXPECT_FALSE(line->m_Line->enabled());
}

// --- beholders -------------------------------------------------------------------------------------------

TEST_F(FlyerTest, BeholderAlternatesItsAimedVolleyAndItsRingAndNeedsNoChargeEffect) {
    auto prefab = Kind("beholder", [](nlohmann::json& root) {
        nlohmann::json& controller = Controller(root, "E_ClassBeholder");
        controller["type"] = "BeholderProbe";
        controller["fields"].erase("m_ChargeFX");  // a template without its charge effects
        controller["fields"].erase("m_AimCharge");
    });
    auto* beholder = Enemy<BeholderProbe>(prefab, {0, 6});
    ASSERT_NE(beholder, nullptr);
    // The two guns are kept apart: the main gun drives the ring, and the separate attack model
    // drives the aimed volley.
    beholder->m_CurGun = Gun(FireType::RoundShot, 6);
    beholder->m_CurGun->m_BulletAngleAccurency = 20;
    beholder->m_bulletAttack1Model = Gun(FireType::AimShot, 3);
    beholder->m_bulletAttack1Model->m_BulletDeltaTime = 0.2f;
    beholder->m_ZombieData->m_CoolDownATK = 0.5f;
    // Index 1 stands for the volley and 2 for the ring. The rest of the test depends on starting
    // with the volley.
    ASSERT_EQ(beholder->attackIndex, 1);
    beholder->attackTimeCount = 10;
    // The volley needs about 0.2 s of first phase, two gaps of 0.2 s and 0.3 s of last phase, 0.9
    // s in all. One second covers it and ends before the 0.5 s cool-down lets the ring begin.
    Step(1);
    ASSERT_EQ(beholder->m_VolleyTimes.size(), 3u) << "the volley: three aimed shots";
    EXPECT_NEAR(beholder->m_VolleyTimes[1] - beholder->m_VolleyTimes[0], 0.2f, 0.03f);
    EXPECT_NEAR(beholder->m_VolleyTimes[2] - beholder->m_VolleyTimes[1], 0.2f, 0.03f);
    EXPECT_EQ(beholder->attackIndex, 2) << "the ring comes next";
    EXPECT_FALSE(beholder->onAttack);
    // Leaves as soon as the index changes, before the next volley can add to the recorded times;
    // the limit of 2 s keeps a stuck attack from looping forever.
    for (int i = 0; i < 100 && beholder->attackIndex == 2; ++i) Step(0.02f);
    EXPECT_EQ(beholder->attackIndex, 1) << "the ring ran, and the volley follows it";
    EXPECT_EQ(beholder->m_VolleyTimes.size(), 3u) << "the ring fires the main gun, not the volley";
}

TEST_F(FlyerTest, ExplodingBeholderFiresTowardTheHerosSideAndRightWhenLevel) {
    auto prefab = Kind("beholder", [](nlohmann::json& root) {
        Controller(root, "E_ClassBeholder")["type"] = "E_ClassBeholderExploding";
    });
    for (const float heroX : {-5.0f, 0.0f, 5.0f}) {
        SCOPED_TRACE(heroX);
        auto* beholder = Enemy<E_ClassBeholderExploding>(prefab, {0, 6});
        ASSERT_NE(beholder, nullptr);
        // Put back at x = 0 so that the hero's x alone decides the side, and a hero at 0 is
        // exactly level with the beholder.
        beholder->GetTransform()->SetPosition({0, 6, 0});
        m_Hero->GetTransform()->SetPosition({heroX, 0, 0});
        beholder->m_CurGun = Gun(FireType::AimShot, 1);
        // Called once without a step, so neither the beholder nor the hero has moved when the
        // direction is read.
        beholder->AIUpdateAttack();
        // The x is a plain sign and not a scaled direction: -5 gives -1, while both 0 and 5 give
        // 1.
        EXPECT_EQ(beholder->FireDirect.x, heroX < 0 ? -1 : 1);
    }
}

}  // namespace
