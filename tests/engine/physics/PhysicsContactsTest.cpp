// Contact events, filtering, one-way platforms and run-time material changes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

class Contacts : public PhysicsTestWorld {};

TEST_F(Contacts, TriggerReportsEnterThenStaysThenOneExit) {
    const ColliderId zone = StaticBox({0, 0}, {2, 2}, 0, true);
    world.SetColliderOwner(zone, 77);
    const ColliderId ball = DynamicCircle({-3, 0}, 0.25f, 0, false, 0);
    world.SetVelocity(BodyOf(ball), {5, 0});

    Step(100);

    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, ball), 1);
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, ball), 1);
    EXPECT_GT(Count(ContactKind::TriggerStay, zone, ball), 5);
    EXPECT_EQ(Count(ContactKind::CollisionEnter, zone, ball), 0);
    // Stays come only between the enter and the exit.
    bool entered = false, exited = false;
    for (const ContactEvent& e : events) {
        if (e.kind == ContactKind::TriggerEnter) entered = true;
        if (e.kind == ContactKind::TriggerExit) exited = true;
        if (e.kind == ContactKind::TriggerStay) {
            EXPECT_TRUE(entered && !exited);
        }
    }
    const ContactEvent* enter = Find(ContactKind::TriggerEnter, zone, ball);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->self == zone ? enter->selfOwner : enter->otherOwner, 77u);
}

// A touching pair makes stay events while either side listens for their kind; enters come whatever
// anyone listens for.
struct StaysHeardCase {
    const char* name;
    bool trigger;
    bool zoneHearsTrigger, zoneHearsCollision, ballHearsTrigger, ballHearsCollision;
    bool stays;
};

TEST_F(Contacts, StaysComeWhileEitherSideListensForTheirKind) {
    const StaysHeardCase cases[] = {
        {"trigger, nobody listens", true, false, false, false, false, false},
        {"trigger, only solid stays heard", true, false, true, false, true, false},
        {"trigger, the zone listens", true, true, false, false, false, true},
        {"trigger, the ball listens", true, false, false, true, false, true},
        {"solid, nobody listens", false, false, false, false, false, false},
        {"solid, only trigger stays heard", false, true, false, true, false, false},
        {"solid, the ground listens", false, false, true, false, false, true},
        {"solid, the ball listens", false, false, false, false, true, true},
    };
    constexpr size_t kCases = std::size(cases);
    // Every case twice: first with both sides asked of the filter, then with both told by their owners
    // (the filter, no longer asked, would answer the other way). Owner 2i+1 is the zone of the i-th
    // made, 2i+2 its ball.
    world.SetStayFilter([&](uint64_t owner, ContactKind stay) {
        const size_t made = (owner - 1) / 2;
        const StaysHeardCase& c = cases[made % kCases];
        const bool zone = owner % 2 == 1;
        const bool hears = stay == ContactKind::TriggerStay ? (zone ? c.zoneHearsTrigger : c.ballHearsTrigger)
                                                            : (zone ? c.zoneHearsCollision : c.ballHearsCollision);
        return made < kCases ? hears : !hears;
    });
    std::vector<std::pair<ColliderId, ColliderId>> made;
    uint64_t owner = 1;
    float x = 0;  // each case apart from the others in the one world
    for (const bool told : {false, true}) {
        for (const StaysHeardCase& c : cases) {
            const ColliderId zone = StaticBox({x, -0.5f}, {4, 1}, 0, c.trigger);
            const ColliderId ball =
                DynamicCircle({x, c.trigger ? -0.5f : 0.3f}, 0.25f, 0, false, c.trigger ? 0.0f : 1.0f);
            world.SetColliderOwner(zone, owner++);
            world.SetColliderOwner(ball, owner++);
            if (told) {
                world.TellStaysHeard(zone, c.zoneHearsTrigger, c.zoneHearsCollision);
                world.TellStaysHeard(ball, c.ballHearsTrigger, c.ballHearsCollision);
            }
            made.emplace_back(zone, ball);
            x += 10;
        }
    }
    Step(30);
    for (size_t i = 0; i < made.size(); ++i) {
        const StaysHeardCase& c = cases[i % kCases];
        SCOPED_TRACE(testing::Message() << c.name << (i < kCases ? ", asked" : ", told"));
        const auto [zone, ball] = made[i];
        EXPECT_EQ(Count(c.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, zone, ball), 1);
        const int stays = Count(c.trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay, zone, ball);
        if (c.stays) {
            EXPECT_GT(stays, 5);
        } else {
            EXPECT_EQ(stays, 0);
        }
    }
}

// An owner that knows what its collider listens for tells the world, which then reads that answer
// instead of asking the filter, until the owner forgets it or the collider gets another owner.
struct ToldStaysCase {
    const char* name;
    bool filterHears;  // the filter's answer for the zone (never for the ball)
    bool toldHears;    // what the zone's owner tells at the start
    void (*change)(PhysicsWorld& world, ColliderId zone, uint64_t owner);  // between the two runs
    bool askedAfter, staysAfter;
};

TEST_F(Contacts, AToldAnswerStandsForTheFilterUntilForgotten) {
    const auto none = [](PhysicsWorld&, ColliderId, uint64_t) {};
    const ToldStaysCase cases[] = {
        {"told it hears, where the filter would say no", false, true, none, false, true},
        {"told it is deaf, where the filter would say yes", true, false, none, false, false},
        {"told, then forgotten", true, false,
         [](PhysicsWorld& w, ColliderId zone, uint64_t) { w.ForgetStaysHeard(zone); }, true, true},
        {"told, then given another owner", true, false,
         [](PhysicsWorld& w, ColliderId zone, uint64_t owner) { w.SetColliderOwner(zone, owner + 2); }, true, true},
        {"told, then given the owner it has", true, false,
         [](PhysicsWorld& w, ColliderId zone, uint64_t owner) { w.SetColliderOwner(zone, owner); }, false, false},
    };
    // Case i's zone is owner 10i+1 (or 10i+3 once given another), its ball 10i+2.
    std::map<uint64_t, int> asked;
    world.SetStayFilter([&](uint64_t owner, ContactKind) {
        ++asked[owner];
        return owner % 10 != 2 && cases[owner / 10].filterHears;
    });
    std::vector<std::pair<ColliderId, ColliderId>> made;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = static_cast<float>(i) * 10;
        const ColliderId zone = StaticBox({x, 0}, {4, 4}, 0, true);
        const ColliderId ball = DynamicCircle({x, 0}, 0.25f, 0, false, 0);
        world.SetColliderOwner(zone, 10 * i + 1);
        world.SetColliderOwner(ball, 10 * i + 2);
        world.TellStaysHeard(zone, cases[i].toldHears, false);
        made.emplace_back(zone, ball);
    }
    constexpr int kSteps = 5;
    Step(kSteps + 1);  // the enters, then the stays
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(asked[10 * i + 1], 0);
        EXPECT_EQ(Count(ContactKind::TriggerStay, made[i].first, made[i].second), cases[i].toldHears ? kSteps : 0);
    }
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].change(world, made[i].first, 10 * i + 1);
    asked.clear();
    events.clear();
    Step(kSteps);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ToldStaysCase& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asked[10 * i + 1] + asked[10 * i + 3], c.askedAfter ? kSteps : 0) << "once a step";
        EXPECT_EQ(Count(ContactKind::TriggerStay, made[i].first, made[i].second), c.staysAfter ? kSteps : 0);
    }
}

// The ground under a crowd touches every walker; whether its owner listens is asked once a step, and
// the answer holds for every pair it is in.
TEST_F(Contacts, AColliderInManyPairsIsAskedAboutItsStaysOnceAStep) {
    constexpr int kWalkers = 5;
    constexpr int kSteps = 10;
    // Two crowds apart: the ground of the first listens (owner 100), that of the second not (owner 200);
    // walkers are owners 101.. and 201.., and no walker listens.
    std::map<uint64_t, int> asked;
    world.SetStayFilter([&](uint64_t owner, ContactKind) {
        ++asked[owner];
        return owner == 100;
    });
    std::vector<ColliderId> grounds;
    for (const uint64_t ground : {100u, 200u}) {
        const float x = ground == 100 ? 0.0f : 50.0f;
        grounds.push_back(StaticBox({x, -0.5f}, {20, 1}));
        world.SetColliderOwner(grounds.back(), ground);
        for (int i = 0; i < kWalkers; ++i)
            world.SetColliderOwner(DynamicBox({x + static_cast<float>(i) * 3 - 6, 0.49f}, {1, 1}), ground + 1 + i);
    }
    Step();  // the walkers land: enters, no stays yet
    asked.clear();
    events.clear();
    Step(kSteps);
    for (const uint64_t ground : {100u, 200u}) {
        SCOPED_TRACE(ground == 100 ? "the ground listens" : "nobody listens");
        EXPECT_EQ(asked[ground], kSteps);
        const bool heard = ground == 100;
        for (uint64_t walker = ground + 1; walker <= ground + kWalkers; ++walker)
            EXPECT_EQ(asked[walker], heard ? 0 : kSteps) << "a heard pair needs no second answer";
        const ColliderId floor = grounds[ground == 100 ? 0 : 1];
        const int stays = static_cast<int>(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
            return e.kind == ContactKind::CollisionStay && (e.self == floor || e.other == floor);
        }));
        EXPECT_EQ(stays, heard ? kWalkers * kSteps : 0);
    }
}

// Box2D makes no contact between two bodies of which none is dynamic, nor between fixtures of one body,
// whatever the layers allow: such pairs are not handed on at all.
struct MovedOntoCase {
    const char* name;
    BodyType type;
    bool pairs;
};

TEST_F(Contacts, OnlyPairsWithADynamicBodyAreHandedOn) {
    const MovedOntoCase cases[] = {
        {"static teleported onto static", BodyType::Static, false},
        {"kinematic teleported onto static", BodyType::Kinematic, false},
        {"dynamic teleported onto static", BodyType::Dynamic, true},  // last: it is pushed off and moves on
    };
    std::vector<BodyId> movers;
    float x = 0;  // each case apart from the others in the one world
    for (const MovedOntoCase& c : cases) {
        StaticBox({x, 0}, {4, 1});
        const ColliderId box = Make(c.type, {x, 10}, ColliderShape::Box({1, 1}), 0, false, 0);
        ColliderDef circle;  // a second fixture of the same body, overlapping the first
        circle.shape = ColliderShape::Circle(0.5f);
        world.CreateCollider(BodyOf(box), circle);
        movers.push_back(BodyOf(box));
        x += 10;
    }
    Step(2);
    EXPECT_EQ(world.PairsOffered(), 0u) << "a mover's own fixtures make no pair";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const uint64_t before = world.PairsOffered();
        events.clear();
        world.SetTransform(movers[i], {static_cast<float>(i) * 10, 0.5f}, 0);
        Step(2);
        EXPECT_EQ(world.PairsOffered() > before, cases[i].pairs);
        EXPECT_EQ(!events.empty(), cases[i].pairs);
    }
}

// A layer change between two steps must reach the layers the pair queries walk with, whatever the step
// before moved (a far bullet leaves its first bounds within the step): the block, made first, is passed
// over by the query of the box moved onto it unless its branch knows its new layer (the block's own
// query leaves the pair to the moved box's).
TEST_F(Contacts, ALayerChangedBetweenStepsReachesThePairQueries) {
    constexpr int kMover = 1, kRefused = 2, kAllowed = 3;
    world.SetLayerCollision(kMover, kRefused, false);
    const ColliderId block = StaticBox({0, 0}, {2, 2}, kRefused);
    const ColliderId mover = DynamicBox({0, 0}, {0.5f, 0.5f}, kMover, false, 0);
    world.SetVelocity(BodyOf(DynamicCircle({100, 0}, 0.1f, kMover, false, 0)), {100, 0});
    Step(1);
    ASSERT_EQ(Count(ContactKind::CollisionEnter, block, mover), 0);
    world.SetLayer(block, kAllowed);
    world.SetTransform(BodyOf(mover), {0.8f, 0}, 0);  // out of its fat bounds: its query walks the tree
    Step(1);
    EXPECT_EQ(Count(ContactKind::CollisionEnter, block, mover), 1);
}

TEST_F(Contacts, TriggerAgainstTriggerIsReported) {
    const ColliderId zone = StaticBox({0, 0}, {2, 2}, 0, true);
    const ColliderId probe = DynamicBox({0, 0.5f}, {0.5f, 0.5f}, 0, true, 0);
    Step(2);
    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, probe), 1);
    EXPECT_TRUE(world.IsTouching(zone, probe));
}

// A visitor resting inside a trigger; each way of taking one side away must report the exit at once,
// before any further step, and nothing more after it.
struct RemovalCase {
    const char* name;
    std::function<void(PhysicsWorld&, ColliderId zone, ColliderId visitor)> remove;
};

TEST_F(Contacts, TakingEitherSideAwayReportsExitAtOnce) {
    const RemovalCase cases[] = {
        {"disable the trigger", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.SetEnabled(z, false); }},
        {"disable the visitor", [](PhysicsWorld& w, ColliderId, ColliderId v) { w.SetEnabled(v, false); }},
        {"destroy the trigger", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.DestroyCollider(z); }},
        {"destroy the visitor's body",
         [](PhysicsWorld& w, ColliderId, ColliderId v) { w.DestroyBody(w.GetColliderBody(v)); }},
        {"stop simulating the visitor",
         [](PhysicsWorld& w, ColliderId, ColliderId v) { w.SetSimulated(w.GetColliderBody(v), false); }},
        {"stop simulating the trigger",
         [](PhysicsWorld& w, ColliderId z, ColliderId) { w.SetSimulated(w.GetColliderBody(z), false); }},
        {"turn the trigger solid", [](PhysicsWorld& w, ColliderId z, ColliderId) { w.SetTrigger(z, false); }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef zoneBody;
        zoneBody.gravityScale = 0;
        ColliderDef zoneDef;
        zoneDef.shape = ColliderShape::Box({2, 2});
        zoneDef.isTrigger = true;
        zoneDef.owner = 1;
        const ColliderId zone = w.CreateCollider(w.CreateBody(zoneBody), zoneDef);
        BodyDef visitorBody;
        visitorBody.gravityScale = 0;
        ColliderDef visitorDef;
        visitorDef.shape = ColliderShape::Circle(0.2f);
        visitorDef.owner = 2;
        const ColliderId visitor = w.CreateCollider(w.CreateBody(visitorBody), visitorDef);
        w.Step();
        std::vector<ContactEvent> batch;
        w.TakeEvents(batch);
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(batch[0].kind, ContactKind::TriggerEnter);

        c.remove(w, zone, visitor);
        w.TakeEvents(batch);
        ASSERT_GE(batch.size(), 1u);
        EXPECT_EQ(batch[0].kind, ContactKind::TriggerExit);
        EXPECT_EQ(batch[0].selfOwner + batch[0].otherOwner, 3u) << "owners survive the removal";

        w.Step();
        w.TakeEvents(batch);
        for (const ContactEvent& e : batch) EXPECT_NE(e.kind, ContactKind::TriggerStay);
    }
}

TEST_F(Contacts, EnablingAgainReportsANewEnter) {
    const ColliderId zone = StaticBox({0, 0}, {2, 2}, 0, true);
    const ColliderId visitor = DynamicCircle({0, 0}, 0.2f, 0, false, 0);
    Step();
    world.SetEnabled(zone, false);
    Step();
    world.SetEnabled(zone, true);
    Step();
    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, visitor), 2);
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, visitor), 1);

    world.SetSimulated(BodyOf(visitor), false);
    Step(3);
    world.SetSimulated(BodyOf(visitor), true);
    Step(2);
    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, visitor), 3);
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, visitor), 2);
}

TEST_F(Contacts, CollisionEnterCarriesNormalPointsAndRelativeVelocity) {
    const ColliderId ground = StaticBox({0, -0.5f}, {20, 1});
    const ColliderId ball = DynamicCircle({0, 2}, 0.5f);
    Step(60);

    ASSERT_EQ(Count(ContactKind::CollisionEnter, ground, ball), 1);
    EXPECT_GT(Count(ContactKind::CollisionStay, ground, ball), 10);
    ContactEvent enter = *Find(ContactKind::CollisionEnter, ground, ball);
    if (enter.self != ball) enter = enter.Swapped();
    EXPECT_NEAR(enter.normal.x, 0, 1e-4f);
    EXPECT_NEAR(enter.normal.y, 1, 1e-4f) << "the ground pushes the ball up";
    ASSERT_EQ(enter.pointCount, 1);
    EXPECT_NEAR(enter.points[0].y, 0, 0.02f);
    EXPECT_LT(enter.relativeVelocity.y, -4) << "the ball was falling onto the ground";
    const ContactEvent seenByGround = enter.Swapped();
    EXPECT_EQ(seenByGround.self, ground);
    EXPECT_NEAR(seenByGround.normal.y, -1, 1e-4f);
}

// A box of one layer dropped onto a static box of another: whether it lands follows the matrix.
struct MatrixCase {
    const char* falling;
    const char* ground;
    bool collides;
};

TEST_F(Contacts, LayerMatrixDecidesWhatCollides) {
    const MatrixCase cases[] = {
        {"Hero", "Ground", true},          {"Zombie", "Platform", true},      {"Zombie", "Zombie", false},
        {"HeroWall", "Zombie", false},     {"Hero", "HeroWall", true},        {"Zombie", "EnemyWall", true},
        {"Hero", "EnemyWall", false},      {"ZombieBullet", "Zombie", false}, {"Bullet", "Zombie", false},
        {"PhysicsObject", "Ground", true}, {"FlyEnemy", "Platform", false},   {"Default", "Default", true},
        {"Bullet", "Ground", true},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(std::string(c.falling) + " onto " + c.ground);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        EXPECT_EQ(w.GetLayerCollision(Layer(c.falling), Layer(c.ground)), c.collides);
        EXPECT_EQ(w.GetLayerCollision(Layer(c.ground), Layer(c.falling)), c.collides) << "symmetric";
        BodyDef groundBody;
        groundBody.type = BodyType::Static;
        ColliderDef groundDef;
        groundDef.shape = ColliderShape::Box({10, 1});
        groundDef.layer = Layer(c.ground);
        w.CreateCollider(w.CreateBody(groundBody), groundDef);
        BodyDef boxBody;
        boxBody.position = {0, 2};
        ColliderDef boxDef;
        boxDef.shape = ColliderShape::Box({1, 1});
        boxDef.layer = Layer(c.falling);
        const BodyId box = w.CreateBody(boxBody);
        w.CreateCollider(box, boxDef);
        for (int i = 0; i < 100; ++i) w.Step();
        EXPECT_EQ(w.GetPosition(box).y > 0.5f, c.collides) << "y = " << w.GetPosition(box).y;
        const bool entered = std::any_of(w.Events().begin(), w.Events().end(), [](const ContactEvent& e) {
            return e.kind == ContactKind::CollisionEnter;
        });
        EXPECT_EQ(entered, c.collides);
    }
}

TEST_F(Contacts, ChangingTheMatrixAtRunTimeEndsTouchingContacts) {
    const ColliderId ground = StaticBox({0, -0.5f}, {20, 1}, Layer("Ground"));
    const ColliderId box = DynamicBox({0, 0.5f}, {1, 1}, Layer("Hero"));
    Step(20);
    ASSERT_TRUE(world.IsTouching(ground, box));
    world.SetLayerCollision(Layer("Hero"), Layer("Ground"), false);
    Step(20);
    EXPECT_EQ(Count(ContactKind::CollisionExit, ground, box), 1);
    EXPECT_LT(world.GetPosition(BodyOf(box)).y, 0) << "it fell through";
}

// Dropping through a one-way platform the way the hero does: the pair is ignored, the hero is sent
// down at 3 m/s, and 0.25 s later the pair is restored while the tall hero still overlaps it.
TEST_F(Contacts, IgnoredPairPassesThroughAndCollidesAgainWhenRestored) {
    const ColliderId platform = StaticBox({0, 0}, {6, 0.2f}, Layer("Platform"));
    world.SetOneWay(platform, true);
    const ColliderId floor = StaticBox({0, -8}, {20, 1});
    const ColliderId hero = DynamicBox({0, 1.35f}, {0.5f, 2.5f}, 0, false, 3.5f);
    Step(30);
    ASSERT_TRUE(world.IsTouching(platform, hero));
    ASSERT_NEAR(world.GetPosition(BodyOf(hero)).y, 1.35f, 0.02f);

    world.IgnoreCollision(hero, platform);
    EXPECT_TRUE(world.IsIgnoringCollision(platform, hero)) << "the pair is unordered";
    world.SetVelocity(BodyOf(hero), {0, -3});
    Step(13);  // 0.26 s
    EXPECT_EQ(Count(ContactKind::CollisionExit, platform, hero), 1);
    const Rect bounds = world.GetBounds(hero);
    ASSERT_GT(bounds.y + bounds.h, 0.1f) << "the hero still overlaps the platform when restored";
    world.IgnoreCollision(hero, platform, false);
    EXPECT_FALSE(world.IsIgnoringCollision(hero, platform));
    Step(100);
    EXPECT_TRUE(world.IsTouching(floor, hero)) << "it goes on down to the floor";
    EXPECT_EQ(Count(ContactKind::CollisionEnter, platform, hero), 1) << "only the first standing";

    // Standing on the platform again, the restored pair holds.
    world.SetPosition(BodyOf(hero), {0, 1.35f});
    world.SetVelocity(BodyOf(hero), {0, 0});
    Step(30);
    EXPECT_TRUE(world.IsTouching(platform, hero));
    EXPECT_NEAR(world.GetPosition(BodyOf(hero)).y, 1.35f, 0.05f);
}

TEST_F(Contacts, AnIgnoredPairIsForgottenWithItsCollider) {
    const ColliderId ground = StaticBox({0, -0.5f}, {20, 1});
    const ColliderId first = DynamicBox({0, 3}, {1, 1});
    world.IgnoreCollision(first, ground);
    world.DestroyBody(BodyOf(first));
    const ColliderId second = DynamicBox({0, 2}, {1, 1});  // may reuse the slot
    EXPECT_FALSE(world.IsIgnoringCollision(second, ground));
    Step(80);
    EXPECT_TRUE(world.IsTouching(ground, second));
}

// One-way platform: a thin box whose top side is solid.
struct OneWayCase {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    bool endsOnTop;
};

TEST_F(Contacts, OneWayPlatformLetsThingsUpThroughAndHoldsThemOnTop) {
    const OneWayCase cases[] = {
        {"dropped from above", {0, 2}, {0, 0}, true},
        {"jumping up from below", {0, -1.5f}, {0, 12}, true},
        {"fast jump (deeper than the platform in one step)", {0, -0.8f}, {0, 25}, true},
        {"too weak a jump falls back below", {0, -1.5f}, {0, 4}, false},
        {"walking in from the side below the top", {-3, -0.05f}, {4, 0}, false},
    };
    for (const OneWayCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef platformBody;
        platformBody.type = BodyType::Static;
        ColliderDef platformDef;
        platformDef.shape = ColliderShape::Box({4, 0.2f});
        platformDef.oneWay = true;
        const ColliderId platform = w.CreateCollider(w.CreateBody(platformBody), platformDef);
        BodyDef heroBody;
        heroBody.position = c.start;
        heroBody.velocity = c.velocity;
        heroBody.gravityScale = c.velocity.x != 0 ? 0 : 1;
        heroBody.constraints = BodyConstraints::FreezeRotation;
        ColliderDef heroDef;
        heroDef.shape = ColliderShape::Box({0.5f, 1});
        const ColliderId hero = w.CreateCollider(w.CreateBody(heroBody), heroDef);
        const BodyId body = w.GetColliderBody(hero);
        bool enteredWhileRising = false;
        for (int i = 0; i < 300; ++i) {
            const float vy = w.GetVelocity(body).y;
            w.Step();
            for (const ContactEvent& e : w.Events())
                if (e.kind == ContactKind::CollisionEnter && vy > 1) enteredWhileRising = true;
            std::vector<ContactEvent> drop;
            w.TakeEvents(drop);
        }
        const float top = 0.1f + 0.5f;
        if (c.endsOnTop) {
            EXPECT_NEAR(w.GetPosition(body).y, top, 0.05f);
            EXPECT_TRUE(w.IsTouching(platform, hero));
        } else {
            EXPECT_LT(w.GetPosition(body).y, top - 0.2f);
        }
        EXPECT_FALSE(enteredWhileRising) << "passing through is not a collision";
    }
}

TEST_F(Contacts, FrictionChangedAtRunTimeActsOnTheTouchingContact) {
    // A box sliding on the ground; each friction is set while it already slides.
    struct FrictionCase {
        float friction;
        float minLoss, maxLoss;  // speed lost over 0.2 s (m/s)
    };
    const FrictionCase cases[] = {
        {kFrictionless, 0, 0.01f},  // the air friction: no friction at all
        {0, 0, 0.01f},
        {0.4f, 1.0f, 1.5f},  // sqrt(0.4 x 1) x g x 0.2 s = 1.24
        {1, 1.7f, 2.2f},     // 1 x g x 0.2 s = 1.96
    };
    for (const FrictionCase& c : cases) {
        SCOPED_TRACE(c.friction);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef groundBody;
        groundBody.type = BodyType::Static;
        ColliderDef groundDef;
        groundDef.shape = ColliderShape::Box({200, 1});
        groundDef.friction = 1;
        w.CreateCollider(w.CreateBody(groundBody), groundDef);
        BodyDef boxBody;
        boxBody.position = {0, 1};
        boxBody.velocity = {8, 0};
        boxBody.constraints = BodyConstraints::FreezeRotation;
        ColliderDef boxDef;
        boxDef.shape = ColliderShape::Box({1, 1});
        boxDef.friction = 0;
        const BodyId body = w.CreateBody(boxBody);
        const ColliderId box = w.CreateCollider(body, boxDef);
        for (int i = 0; i < 5; ++i) w.Step();
        const float before = w.GetVelocity(body).x;
        ASSERT_GT(before, 7.9f) << "frictionless until now";
        w.SetFriction(box, c.friction);
        EXPECT_EQ(w.GetFriction(box), c.friction);
        for (int i = 0; i < 10; ++i) w.Step();
        const float loss = before - w.GetVelocity(body).x;
        EXPECT_GE(loss, c.minLoss);
        EXPECT_LE(loss, c.maxLoss);
    }
}

TEST_F(Contacts, BouncinessChangedAtRunTimeMakesItBounce) {
    StaticBox({0, -0.5f}, {20, 1});
    const ColliderId ball = DynamicCircle({0, 3}, 0.25f);
    world.SetBounciness(ball, 0.9f);
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Step();
        const float vy = world.GetVelocity(BodyOf(ball)).y;
        if (vy > 1) landed = true;
        if (landed) highest = std::max(highest, world.GetPosition(BodyOf(ball)).y);
    }
    EXPECT_GT(highest, 1.5f);
}

TEST_F(Contacts, ResizingKeepsTheContactWhileItStillTouches) {
    const ColliderId zone = StaticBox({0, 0}, {2, 2}, 0, true);
    const ColliderId visitor = DynamicCircle({0.5f, 0}, 0.2f, 0, false, 0);
    Step(2);
    world.SetShape(zone, ColliderShape::Box({3, 3}));
    Step(3);
    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, visitor), 1);
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, visitor), 0);
    EXPECT_GE(Count(ContactKind::TriggerStay, zone, visitor), 3);

    world.SetShape(zone, ColliderShape::Box({0.2f, 0.2f}));  // no longer reaches the visitor
    Step(3);
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, visitor), 1);

    world.SetShape(zone, ColliderShape::Box({0, 2}));  // a beam of length 0 has no area
    Step(3);
    EXPECT_EQ(Count(ContactKind::TriggerEnter, zone, visitor), 1);
}

// The world's record of touching pairs, checked against what its events tell: every pair enters once,
// stays only on later steps while it touches, exits once, and a step's stays come in pair order (lower
// collider slot first) whatever came and went in the middle of the list, was parked by a rebuild or
// was forgotten with its collider.
struct PairJournalCase {
    const char* name;
    // Called before step `step` with the zone and the visitors (a visitor whose slot is empty is gone).
    std::function<void(PhysicsWorld&, int step, ColliderId zone, std::vector<ColliderId>& visitors)> act;
    std::vector<int> exitedAtEnd;  // the visitors whose pair has exited by the end
};

TEST_F(Contacts, TouchingPairsEnterStayAndExitInPairOrder) {
    // Visitor i inside the zone, apart from the others; out of it, apart as well.
    auto in = [](PhysicsWorld& w, std::vector<ColliderId>& v, size_t i) {
        w.SetPosition(w.GetColliderBody(v[i]), {-0.8f + 0.4f * static_cast<float>(i), 0});
    };
    auto out = [](PhysicsWorld& w, std::vector<ColliderId>& v, size_t i) {
        w.SetPosition(w.GetColliderBody(v[i]), {10 + 2 * static_cast<float>(i), 0});
    };
    auto allIn = [&](PhysicsWorld& w, std::vector<ColliderId>& v) {
        for (size_t i = 0; i < v.size(); ++i) in(w, v, i);
    };
    const ColliderShape narrow = ColliderShape::Box({1, 2});  // the outer two visitors no longer reach it
    const PairJournalCase cases[] = {
        {"visitors come in one by one ahead of the touching pairs",
         [&](PhysicsWorld& w, int step, ColliderId, std::vector<ColliderId>& v) {
             if (step < 5) in(w, v, static_cast<size_t>(4 - step));
         },
         {}},
        {"a resize parks every pair and they go on staying",
         [&](PhysicsWorld& w, int step, ColliderId zone, std::vector<ColliderId>& v) {
             if (step == 0) allIn(w, v);
             if (step == 3 || step == 4) w.SetShape(zone, ColliderShape::Box({step == 3 ? 3.0f : 2.5f, 2}));
         },
         {}},
        {"a shrunk zone parks the outer visitors and they exit two steps later",
         [&](PhysicsWorld& w, int step, ColliderId zone, std::vector<ColliderId>& v) {
             if (step == 0) allIn(w, v);
             if (step == 3) w.SetShape(zone, narrow);
         },
         {0, 4}},
        {"a parked visitor destroyed exits at once, the others keep their order",
         [&](PhysicsWorld& w, int step, ColliderId zone, std::vector<ColliderId>& v) {
             if (step == 0) allIn(w, v);
             if (step == 3) {
                 w.SetShape(zone, narrow);
                 w.DestroyCollider(v[0]);
                 v[0] = {};
             }
         },
         {0, 4}},
        {"visitors leave and come back out of order",
         [&](PhysicsWorld& w, int step, ColliderId, std::vector<ColliderId>& v) {
             if (step == 0) allIn(w, v);
             if (step == 3) out(w, v, 1);
             if (step == 4) out(w, v, 3);
             if (step == 5) in(w, v, 1);
             if (step == 6) {
                 w.DestroyBody(w.GetColliderBody(v[0]));
                 v[0] = {};
             }
         },
         {0, 1, 3}},
    };
    for (const PairJournalCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        auto visitor = [&](float x) {
            return MakeIn(w, BodyType::Dynamic, {x, 0}, ColliderShape::Circle(0.15f), 0, false, 0);
        };
        // The zone's slot lies between the visitors' so that it is the lower side of some pairs only.
        std::vector<ColliderId> visitors = {visitor(20), visitor(22)};
        const ColliderId zone = MakeIn(w, BodyType::Static, {0, 0}, ColliderShape::Box({2, 2}), 0, true);
        for (float x : {24.0f, 26.0f, 28.0f}) visitors.push_back(visitor(x));
        const std::vector<ColliderId> made = visitors;

        auto visitorOf = [&](const ContactEvent& e) {
            const uint32_t slot = e.self == zone ? e.other.index : e.self.index;
            for (size_t i = 0; i < made.size(); ++i)
                if (made[i].index == slot) return i;
            ADD_FAILURE() << "an event about collider slot " << slot;
            return made.size();
        };

        std::map<size_t, int> enteredAt;  // visitor -> step of its enter, while the events say it touches
        std::set<size_t> exited;
        std::vector<ContactEvent> batch;
        auto read = [&](int step) {
            w.TakeEvents(batch);
            uint64_t lastStay = 0;
            int stays = 0;
            for (const ContactEvent& e : batch) {
                const size_t i = visitorOf(e);
                const bool touching = enteredAt.count(i) != 0;
                if (e.kind == ContactKind::TriggerEnter) {
                    EXPECT_FALSE(touching) << "visitor " << i << " enters again at step " << step;
                    enteredAt[i] = step;
                } else if (e.kind == ContactKind::TriggerExit) {
                    EXPECT_TRUE(touching) << "visitor " << i << " exits without an enter at step " << step;
                    enteredAt.erase(i);
                    exited.insert(i);
                } else {
                    EXPECT_EQ(e.kind, ContactKind::TriggerStay);
                    EXPECT_TRUE(touching && enteredAt[i] < step) << "visitor " << i << " stays early at step " << step;
                    const auto [low, high] = std::minmax(e.self.index, e.other.index);
                    const uint64_t key = (uint64_t(low) << 32) | high;
                    EXPECT_LT(lastStay, key) << "visitor " << i << " stays out of pair order at step " << step;
                    lastStay = key;
                    ++stays;
                }
            }
            return stays;
        };
        for (int step = 1; step <= 12; ++step) {
            c.act(w, step - 1, zone, visitors);
            read(step - 1);  // what the change reported at once belongs to the step before
            w.Step();
            const int stays = read(step);
            int touchingBefore = 0;  // pairs that touched before this step and still touch
            for (const auto& [i, at] : enteredAt) touchingBefore += at < step && w.IsTouching(zone, visitors[i]);
            EXPECT_EQ(stays, touchingBefore) << "at step " << step;
        }
        std::vector<int> gone;
        for (size_t i = 0; i < made.size(); ++i) {
            if (exited.count(i)) gone.push_back(static_cast<int>(i));
            EXPECT_EQ(enteredAt.count(i) != 0, !visitors[i].IsEmpty() && w.IsTouching(zone, visitors[i]))
                << "visitor " << i;
        }
        EXPECT_EQ(gone, c.exitedAtEnd);
    }
}

TEST_F(Contacts, TurningATriggerSolidSwapsTheKindOfContact) {
    StaticBox({0, -0.5f}, {20, 1});
    const ColliderId zone = StaticBox({0, 0.5f}, {2, 0.2f}, 0, true);
    const ColliderId box = DynamicBox({0, 1.5f}, {0.5f, 0.5f});
    world.SetVelocity(BodyOf(box), {0, 0});
    Step(5);
    ASSERT_EQ(Count(ContactKind::TriggerEnter, zone, box), 0);
    world.SetPosition(BodyOf(box), {0, 0.5f});
    Step(2);
    ASSERT_EQ(Count(ContactKind::TriggerEnter, zone, box), 1);
    world.SetTrigger(zone, false);
    Collect();
    EXPECT_EQ(Count(ContactKind::TriggerExit, zone, box), 1);
    Step(2);
    EXPECT_EQ(Count(ContactKind::CollisionEnter, zone, box), 1);
}

struct SwitchCase {
    const char* name;
    BodyType support;  // what the box rests on
    BodyType to;
    bool staysTouching;
};

TEST_F(Contacts, BodyTypeSwitchKeepsContactsThatCanStillExist) {
    const SwitchCase cases[] = {
        {"dynamic to kinematic on a dynamic box", BodyType::Dynamic, BodyType::Kinematic, true},
        {"dynamic to static on a dynamic box", BodyType::Dynamic, BodyType::Static, true},
        {"dynamic to static on static ground", BodyType::Static, BodyType::Static, false},
        {"dynamic to kinematic on static ground", BodyType::Static, BodyType::Kinematic, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef floorBody;
        floorBody.type = BodyType::Static;
        ColliderDef floorDef;
        floorDef.shape = ColliderShape::Box({20, 1});
        floorDef.layer = 1;
        w.CreateCollider(w.CreateBody(floorBody), floorDef);
        BodyDef supportBody;
        supportBody.type = c.support;
        supportBody.position = {0, 1};
        ColliderDef supportDef;
        supportDef.shape = ColliderShape::Box({2, 1});
        const ColliderId support = w.CreateCollider(w.CreateBody(supportBody), supportDef);
        BodyDef boxBody;
        boxBody.position = {0, 2};
        ColliderDef boxDef;
        boxDef.shape = ColliderShape::Box({1, 1});
        const ColliderId box = w.CreateCollider(w.CreateBody(boxBody), boxDef);
        for (int i = 0; i < 40; ++i) w.Step();
        ASSERT_TRUE(w.IsTouching(support, box));
        std::vector<ContactEvent> batch;
        w.TakeEvents(batch);

        w.SetBodyType(w.GetColliderBody(box), c.to);
        EXPECT_EQ(w.GetBodyType(w.GetColliderBody(box)), c.to);
        int enters = 0, exits = 0;
        for (int i = 0; i < 5; ++i) {
            w.Step();
            w.TakeEvents(batch);
            for (const ContactEvent& e : batch) {
                if (!(e.self == box || e.other == box)) continue;
                enters += e.kind == ContactKind::CollisionEnter;
                exits += e.kind == ContactKind::CollisionExit;
            }
        }
        EXPECT_EQ(w.IsTouching(support, box), c.staysTouching);
        EXPECT_EQ(enters, 0) << "a type switch is not a new contact";
        EXPECT_EQ(exits, c.staysTouching ? 0 : 1);
    }
}

TEST_F(Contacts, StaticBodySwitchedToDynamicFallsAndLands) {
    const ColliderId ground = StaticBox({0, -0.5f}, {20, 1});
    const ColliderId crate = StaticBox({0, 3}, {1, 1});
    Step(10);
    EXPECT_FLOAT_EQ(world.GetPosition(BodyOf(crate)).y, 3);
    world.SetBodyType(BodyOf(crate), BodyType::Dynamic);
    EXPECT_NEAR(world.GetMass(BodyOf(crate)), 1, 1e-5f);
    Step(100);
    EXPECT_EQ(Count(ContactKind::CollisionEnter, ground, crate), 1);
    EXPECT_NEAR(world.GetPosition(BodyOf(crate)).y, 0.5f, 0.05f);
}

// A swarm of hero bullets as the game builds them (a solid circle on "Bullet", a trigger box on
// "BulletTrigger", continuous), all overlapping one another, flying through a zombie.
class BulletSwarm : public PhysicsTestWorld {
protected:
    static constexpr int kBullets = 48;  // a crowd of moved proxies, their queries skipping refused branches

    void Fire(float x0, float speed) {
        for (int i = 0; i < kBullets; ++i) {
            BodyDef def;
            def.position = {x0 + 0.05f * static_cast<float>(i % 8), 1.0f + 0.04f * static_cast<float>(i / 8)};
            def.velocity = {speed, 0};
            def.gravityScale = 0;
            def.continuous = true;
            def.constraints = BodyConstraints::FreezeRotation;
            const BodyId body = world.CreateBody(def);
            ColliderDef solid;
            solid.shape = ColliderShape::Circle(0.08f);
            solid.layer = Layer("Bullet");
            world.CreateCollider(body, solid);
            ColliderDef trigger;
            trigger.shape = ColliderShape::Box({0.6f, 0.3f});
            trigger.isTrigger = true;
            trigger.layer = Layer("BulletTrigger");
            triggers.push_back(world.CreateCollider(body, trigger));
        }
    }

    std::vector<ColliderId> triggers;
};

TEST_F(BulletSwarm, BulletsThatCannotTouchNeverPair) {
    Fire(0, 10);
    Step(10);
    EXPECT_EQ(world.PairsOffered(), 0u) << "every bullet overlaps the others, and none may touch them";
    EXPECT_TRUE(events.empty());
}

TEST_F(BulletSwarm, PairsTheMatrixAllowsAreStillMadeAmidTheSwarm) {
    const ColliderId zombie = DynamicBox({3, 1.1f}, {0.6f, 1.6f}, Layer("Zombie"), false, 0);
    Fire(0, 10);
    Step(60);
    EXPECT_GT(world.PairsOffered(), 0u);
    for (const ColliderId trigger : triggers)
        EXPECT_EQ(Count(ContactKind::TriggerEnter, trigger, zombie), 1) << "each bullet passes the zombie once";
}

TEST_F(BulletSwarm, AMatrixChangedAtRunTimeDecidesWhichBulletsPair) {
    Fire(0, 10);
    Step(2);
    ASSERT_EQ(world.PairsOffered(), 0u);
    world.SetLayerCollision(Layer("BulletTrigger"), Layer("BulletTrigger"), true);
    Step(2);
    EXPECT_GT(world.PairsOffered(), 0u);
    EXPECT_GT(Count(ContactKind::TriggerEnter, triggers[0], triggers[1]), 0);
}

}  // namespace
}  // namespace physics_test
