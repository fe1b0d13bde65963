// Bodies, stepping, determinism, constraints, joints and collider shapes.
#include <bit>
#include <chrono>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Gives these tests a suite name of their own. The base fixture builds a new `world` for each
// test, so bodies and events don't carry over.
class World : public PhysicsTestWorld {};

// A busy scene: a stack of boxes, rolling circles, a capsule, a kinematic sweeper and a trigger,
// with forces applied on a schedule, so that a lost or reordered operation shows in the hash.
void BuildBusyScene(PhysicsWorld& w) {
    // The order of creation is part of the scene. The ground is body 0, the stack is 1 to 12, the
    // capsule 13, the sweeper 14 and the zone 15; other code here builds handles from those
    // numbers, and a changed order also changes the hash.
    BodyDef groundBody;
    groundBody.type = BodyType::Static;
    ColliderDef groundDef;
    // A shallow V with its lowest point at (0, -1), so loose bodies tend to roll back toward the
    // middle and keep touching each other.
    groundDef.shape = ColliderShape::Edge({{-20, 0}, {0, -1}, {20, 0}});
    groundDef.layer = 1;
    w.CreateCollider(w.CreateBody(groundBody), groundDef);
    for (int i = 0; i < 12; ++i) {
        BodyDef def;
        // Four columns and three rows, 1.05 apart. Body i = 5 is in column 1 and row 1, at x =
        // 1.05 - 2 = -0.95 and y = 1 + 1.05 = 2.05.
        def.position = {static_cast<float>(i % 4) * 1.05f - 2, 1 + static_cast<float>(i / 4) * 1.05f};
        def.rotation = static_cast<float>(i) * 3;
        ColliderDef c;
        // Indices 2, 5, 8 and 11 become circles and the rest boxes. Friction runs through five
        // values from 0.3 to 0.5, so neighbouring contacts are not alike.
        c.shape = i % 3 == 2 ? ColliderShape::Circle(0.45f) : ColliderShape::Box({1, 1});
        c.friction = 0.3f + 0.05f * static_cast<float>(i % 5);
        w.CreateCollider(w.CreateBody(def), c);
    }
    BodyDef capsuleBody;
    capsuleBody.position = {4, 3};
    // Here mass is computed from the shape, which puts that calculation into the hash as well.
    capsuleBody.useAutoMass = true;
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule({0.6f, 1.8f}, CapsuleDirection::Vertical);
    w.CreateCollider(w.CreateBody(capsuleBody), capsule);
    BodyDef sweeperBody;
    sweeperBody.type = BodyType::Kinematic;
    sweeperBody.position = {-8, 0.6f};
    // A kinematic body keeps its velocity whatever it hits. At 2 units per second it goes from x =
    // -8 to about 4 in 300 steps of 0.02 s, pushing right through the stack.
    sweeperBody.velocity = {2, 0};
    ColliderDef sweeper;
    sweeper.shape = ColliderShape::Box({0.4f, 1.2f});
    w.CreateCollider(w.CreateBody(sweeperBody), sweeper);
    BodyDef zoneBody;
    zoneBody.type = BodyType::Static;
    zoneBody.position = {0, 2};
    ColliderDef zone;
    zone.shape = ColliderShape::Box({3, 3});
    // The zone spans -1.5 to 1.5 in x and 0.5 to 3.5 in y, so it overlaps part of the stack from
    // the start and has no physical effect on it.
    zone.isTrigger = true;
    w.CreateCollider(w.CreateBody(zoneBody), zone);
}

void DriveBusyScene(PhysicsWorld& w, int frame) {
    // Pushes one stack body every 25 frames: body 1 at frame 0, body 2 at frame 25, body 12 at
    // frame 275, then body 1 again. The second number in the handle is the generation, which is 1
    // for a slot used for the first time.
    if (frame % 25 == 0)
        w.AddForce({1 + static_cast<uint32_t>(frame / 25) % 12, 1}, {30, 80}, ForceMode::Force);
    if (frame == 60) w.AddForce({3, 1}, {0, 6}, ForceMode::Impulse);
}

std::vector<uint64_t> RunBusyScene(int frames) {
    // The world is local, so two runs share no bodies, contacts or cached solver state and can
    // only agree if the simulation itself is repeatable.
    PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
    BuildBusyScene(w);
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < frames; ++frame) {
        // Forces go in before the step because a force acts on the next step only.
        DriveBusyScene(w, frame);
        w.Step();
        // A hash per frame, not just a final one, lets the test name the first frame that differs.
        hashes.push_back(w.StateHash());
    }
    return hashes;
}

TEST_F(World, SameStepsGiveTheSameStateHash) {
    constexpr int kFrames = 300;
    const std::vector<uint64_t> first = RunBusyScene(kFrames);
    const std::vector<uint64_t> second = RunBusyScene(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Once two runs part they rarely meet again, so the loop reports the first difference and
        // stops instead of failing for each later frame.
        if (first[frame] != second[frame]) {
            // `std::hex` comes after the frame number, so the frame prints in decimal and the
            // hashes in hex.
            ADD_FAILURE() << "state diverged at frame " << frame << ": hash " << std::hex << first[frame]
                          << " then " << second[frame];
            break;
        }
    }
    // The hash this scene gives, so that a change of behaviour (a reordered call, a new default, a
    // different iteration count) shows even when both runs agree.
    constexpr uint64_t kExpectedFinalHash = 0xeacb7a0b117d91dfull;
    // The failure message prints the value actually reached. After an intended change of
    // behaviour, that is the number to put in the constant above.
    EXPECT_EQ(first.back(), kExpectedFinalHash)
        << "frame " << kFrames << " hash 0x" << std::hex << first.back();
    // Guards against a hash that ignores the bodies: a constant would pass the comparison of the
    // two runs.
    EXPECT_NE(first[10], first[11]) << "the scene moves";
}

TEST_F(World, GravityIsOneSettingBodiesScaleAndCallersRead) {
    EXPECT_EQ(world.Gravity(), Vec2(0, -9.81f));
    world.SetGravity({0, -20});
    EXPECT_EQ(world.Gravity(), Vec2(0, -20));
    // The NaN must not replace the -20 set before; once inside the solver it would spread to every
    // position it touches.
    world.SetGravity({0, NAN});
    EXPECT_EQ(world.Gravity(), Vec2(0, -20)) << "a broken value is refused";

    // High up and 5 units apart, so the three boxes fall without touching anything and gravity is
    // all that acts on them.
    const ColliderId normal = DynamicBox({0, 100}, {1, 1});
    const ColliderId light = DynamicBox({5, 100}, {1, 1}, 0, false, 0.5f);
    const ColliderId floating = DynamicBox({10, 100}, {1, 1}, 0, false, 0);
    Step(50);  // 1 s
    // Semi-implicit Euler: v grows by g dt before each move, so the drop is g t (t + dt) / 2.
    EXPECT_NEAR(100 - world.GetPosition(BodyOf(normal)).y, 20 * 1.0f * 1.02f / 2, 0.01f);
    EXPECT_NEAR(100 - world.GetPosition(BodyOf(light)).y, 10 * 1.0f * 1.02f / 2, 0.01f);
    EXPECT_FLOAT_EQ(world.GetPosition(BodyOf(floating)).y, 100);
    EXPECT_NEAR(world.GetVelocity(BodyOf(normal)).y, -20, 1e-3f);
}

TEST_F(World, MassIsOneUnlessItFollowsTheColliders) {
    const ColliderId big = DynamicBox({0, 0}, {4, 2}, 0, false, 0);
    EXPECT_NEAR(world.GetMass(BodyOf(big)), 1, 1e-6f) << "mass does not follow size by default";
    world.SetUseAutoMass(BodyOf(big), true);
    // 4 x 2 at density 1 gives 8, and doubling the density below gives 16.
    EXPECT_NEAR(world.GetMass(BodyOf(big)), 8, 1e-4f) << "area x density";
    world.SetDensity(big, 2);
    EXPECT_NEAR(world.GetMass(BodyOf(big)), 16, 1e-3f);
    // Automatic mass is switched off first, so that the mass set next is the one that counts and
    // not one worked out from the colliders.
    world.SetUseAutoMass(BodyOf(big), false);
    world.SetMass(BodyOf(big), 4);
    EXPECT_NEAR(world.GetMass(BodyOf(big)), 4, 1e-6f);
    world.AddForce(BodyOf(big), {8, 0}, ForceMode::Impulse);
    // An impulse changes velocity at once, with no step needed: 8 / 4 = 2.
    EXPECT_NEAR(world.GetVelocity(BodyOf(big)).x, 2, 1e-5f) << "impulse / mass";
    world.SetMass(BodyOf(big), -3);
    EXPECT_GT(world.GetMass(BodyOf(big)), 0) << "a mass at or below zero is refused";

    // A capsule's mass follows its real area: the rounded ends are not counted twice.
    BodyDef capsuleBody;
    capsuleBody.useAutoMass = true;
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule({1, 3}, CapsuleDirection::Vertical);
    const BodyId body = world.CreateBody(capsuleBody);
    world.CreateCollider(body, capsule);
    // A 1 by 3 capsule is a 1 by 2 rectangle plus two half circles of radius 0.5: 2 + 0.785 =
    // 2.785. Adding two whole circles to the rectangle would count the inner halves twice.
    EXPECT_NEAR(world.GetMass(body), 1 * 2 + kPi * 0.25f, 1e-3f);
}

TEST_F(World, ForcesAccelerateOverTheStep) {
    const ColliderId box = DynamicBox({0, 0}, {1, 1}, 0, false, 0);
    world.AddForce(BodyOf(box), {10, 0});
    Step();
    // With mass 1 and a step of 0.02 s, a force of 10 adds 0.2 to the velocity. The second step
    // adds nothing, because the force is spent.
    EXPECT_NEAR(world.GetVelocity(BodyOf(box)).x, 10 * PhysicsWorld::kFixedStep, 1e-5f);
    Step();
    EXPECT_NEAR(world.GetVelocity(BodyOf(box)).x, 10 * PhysicsWorld::kFixedStep, 1e-5f)
        << "forces last one step";
    world.AddTorque(BodyOf(box), 5);
    Step();
    EXPECT_GT(world.GetAngularVelocity(BodyOf(box)), 0);
}

// The three flags are the expected outcome per axis, so a case states which axes must stay and
// also which must move.
struct ConstraintCase {
    const char* name;
    BodyConstraints constraints;
    bool xHeld, yHeld, rotationHeld;
};

TEST_F(World, ConstraintsHoldTheirAxes) {
    const ConstraintCase cases[] = {
        {"none", BodyConstraints::None, false, false, false},
        {"x", BodyConstraints::FreezePositionX, true, false, false},
        {"y", BodyConstraints::FreezePositionY, false, true, false},
        {"rotation", BodyConstraints::FreezeRotation, false, false, true},
        {"position", BodyConstraints::FreezePosition, true, true, false},
        {"x and rotation", BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotation, true, false,
         true},
        {"all", BodyConstraints::FreezeAll, true, true, true},
    };
    for (const ConstraintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case, so bodies from earlier cases can't collide with this one at the
        // shared start position.
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef def;
        def.position = {1, 2};
        def.velocity = {3, 4};
        def.angularVelocity = 90;
        const BodyId body = w.CreateBody(def);
        ColliderDef box;
        box.shape = ColliderShape::Box({1, 1});
        w.CreateCollider(body, box);
        // Set after the body already has speed on every axis, so a constraint has to stop existing
        // motion and not merely prevent new motion.
        w.SetConstraints(body, c.constraints);
        EXPECT_EQ(w.GetConstraints(body), c.constraints);
        for (int i = 0; i < 25; ++i) w.Step();
        // Comparing the two booleans fails in both directions: when a held axis drifts and when a
        // free one stays put. In 25 steps a free body moves 3 * 0.5 = 1.5 in x, far beyond the
        // 0.01 limit.
        EXPECT_EQ(std::fabs(w.GetPosition(body).x - 1) < 0.01f, c.xHeld) << w.GetPosition(body).x;
        EXPECT_EQ(std::fabs(w.GetPosition(body).y - 2) < 0.01f, c.yHeld) << w.GetPosition(body).y;
        EXPECT_EQ(std::fabs(w.GetRotation(body)) < 0.01f, c.rotationHeld) << w.GetRotation(body);
        EXPECT_NEAR(w.GetMass(body), 1, 1e-5f) << "constraints keep the set mass";
    }
}

TEST_F(World, TeleportMovesWakesAndKeepsFrozenAxesAtTheNewPlace) {
    StaticBox({0, -0.5f}, {20, 1});
    const ColliderId box = DynamicBox({0, 0.5f}, {1, 1});
    // Four seconds of rest on the floor, whose top is at y = 0, gives Box2D time to put the box to
    // sleep. The wake-up check below means nothing unless it really slept, hence the hard
    // assertion.
    Step(200);
    ASSERT_FALSE(world.IsAwake(BodyOf(box))) << "it came to rest";
    world.SetTransform(BodyOf(box), {3, 4}, 30);
    EXPECT_TRUE(world.IsAwake(BodyOf(box)));
    // Compared exactly and before any step: the new pose must be readable right after the call.
    EXPECT_EQ(world.GetPosition(BodyOf(box)), Vec2(3, 4));
    EXPECT_NEAR(world.GetRotation(BodyOf(box)), 30, 1e-4f);
    Step();
    EXPECT_LT(world.GetPosition(BodyOf(box)).y, 4) << "falls from its new place";

    world.SetConstraints(BodyOf(box), BodyConstraints::FreezePosition);
    // The freeze was applied at the old place. A teleport has to carry the held point along, or
    // the body would be pulled back from (-5, 6) during the next steps.
    world.SetPosition(BodyOf(box), {-5, 6});
    Step(20);
    EXPECT_NEAR(world.GetPosition(BodyOf(box)).x, -5, 0.01f);
    EXPECT_NEAR(world.GetPosition(BodyOf(box)).y, 6, 0.01f);
}

TEST_F(World, SimulationOffFreezesTheBodyAndKeepsItsState) {
    const ColliderId box = DynamicBox({0, 10}, {1, 1});
    world.SetVelocity(BodyOf(box), {2, 0});
    world.SetSimulated(BodyOf(box), false);
    EXPECT_FALSE(world.IsSimulated(BodyOf(box)));
    Step(20);
    // Neither the velocity of 2 nor gravity may act while the body is off, so the position is
    // compared exactly.
    EXPECT_EQ(world.GetPosition(BodyOf(box)), Vec2(0, 10));
    EXPECT_FALSE(world.OverlapPoint({0, 10})) << "not in queries while off";
    world.SetSimulated(BodyOf(box), true);
    Step();
    EXPECT_GT(world.GetPosition(BodyOf(box)).x, 0) << "the velocity was kept";
}

// Switched off, a body waits outside the stepped world with everything it had, takes changes made
// meanwhile and comes back to collide as before. Bodies held by a joint or a frozen axis stay in.
TEST_F(World, ASwitchedOffBodyWaitsOutsideTheStepWithEverythingItHad) {
    const ColliderId floor = StaticBox({0, 0}, {20, 1});
    const ColliderId box = DynamicBox({0, 5}, {1, 1});
    // A second collider on the same body. Its radius of 0.8 reaches past the box's half height of
    // 0.5, so it overlaps the floor once the box has landed.
    const ColliderId sensor = world.CreateCollider(BodyOf(box), [] {
        ColliderDef def;
        def.shape = ColliderShape::Circle(0.8f);
        def.isTrigger = true;
        return def;
    }());
    const BodyId body = BodyOf(box);
    // These values are picked to differ from the defaults, so that a body rebuilt with default
    // values on its return would show up below.
    world.SetMass(body, 3);
    world.SetGravityScale(body, 0.5f);
    world.SetLinearDrag(body, 0.25f);
    world.SetContinuous(body, true);
    const int stepped = world.SteppedBodyCount();

    world.SetSimulated(body, false);
    EXPECT_EQ(world.SteppedBodyCount(), stepped - 1);
    // Changes made while the body is off have to be stored and not lost. The position shows at
    // once; the velocity can only show after the body is back in the step.
    world.SetVelocity(body, {1, 0});
    world.SetPosition(body, {2, 5});
    Step(10);
    EXPECT_EQ(world.GetPosition(body), Vec2(2, 5));
    EXPECT_FLOAT_EQ(world.GetMass(body), 3);
    EXPECT_FLOAT_EQ(world.GetGravityScale(body), 0.5f);
    EXPECT_FLOAT_EQ(world.GetLinearDrag(body), 0.25f);
    EXPECT_TRUE(world.IsContinuous(body));
    EXPECT_TRUE(world.IsTrigger(sensor));

    world.SetSimulated(body, true);
    EXPECT_EQ(world.SteppedBodyCount(), stepped);
    // The set mass of 3 must survive the return of the colliders, since adding a shape is a point
    // where Box2D works mass out again from density.
    EXPECT_FLOAT_EQ(world.GetMass(body), 3) << "its colliders came back without changing its mass";
    // Three seconds is enough to fall 4 units at half gravity, which takes about 1.3 s. The
    // floor's top is at 0.5, so the unit box rests with its centre at y = 1.
    Step(150);
    EXPECT_GT(world.GetPosition(body).x, 2) << "the velocity set while off was kept";
    EXPECT_NEAR(world.GetPosition(body).y, 1, 0.05f) << "it lands on the floor";
    // Exactly one enter each shows that contacts begin normally after the return and are not
    // reported twice.
    EXPECT_EQ(Count(ContactKind::CollisionEnter, box, floor), 1);
    EXPECT_EQ(Count(ContactKind::TriggerEnter, sensor, floor), 1);

    world.SetSimulated(body, false);
    // Destroying a body that is already out of the step must free it without lowering the count a
    // second time, so the count stays one below the start.
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_EQ(world.SteppedBodyCount(), stepped - 1);

    const ColliderId held = DynamicBox({5, 5}, {1, 1});
    world.SetConstraints(BodyOf(held), BodyConstraints::FreezePositionX);
    const ColliderId jointed = DynamicBox({-5, 5}, {1, 1});
    // The default definition names no connected body; having a joint at all is enough to keep the
    // body in the step.
    world.CreateFixedJoint(BodyOf(jointed), FixedJointDef{});
    const int withHeld = world.SteppedBodyCount();
    world.SetSimulated(BodyOf(held), false);
    world.SetSimulated(BodyOf(jointed), false);
    // Switching these two off leaves the count as it was, unlike the plain body above.
    EXPECT_EQ(world.SteppedBodyCount(), withHeld);
}

TEST_F(World, ContinuousBodiesDoNotTunnelThroughThinMovingBodies) {
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
        BodyDef plankBody;
        plankBody.position = {5, 0};
        plankBody.gravityScale = 0;
        // The great mass keeps the plank near x = 5 when the bullet strikes, so the bullet's x
        // tells which side it ended on. The plank is not made static because Box2D sweeps moving
        // bodies against static ones even without the continuous flag, which would hide the
        // difference.
        plankBody.mass = 1000;
        ColliderDef plank;
        plank.shape = ColliderShape::Box({0.1f, 4});
        w.CreateCollider(w.CreateBody(plankBody), plank);
        BodyDef bulletBody;
        bulletBody.gravityScale = 0;
        // At 300 units per second a step of 0.02 s asks for 6 units of travel, sixty times the
        // plank's thickness of 0.1. Checks at the end of each step alone can miss the plank.
        bulletBody.velocity = {300, 0};
        bulletBody.continuous = continuous;
        ColliderDef bullet;
        bullet.shape = ColliderShape::Circle(0.05f);
        const BodyId body = w.CreateBody(bulletBody);
        w.CreateCollider(body, bullet);
        EXPECT_EQ(w.IsContinuous(body), continuous);
        for (int i = 0; i < 5; ++i) w.Step();
        EXPECT_EQ(w.GetPosition(body).x < 5, continuous) << w.GetPosition(body).x;
    }
}

TEST_F(World, StaleHandlesAreEmptyAndHarmless) {
    const ColliderId first = DynamicBox({0, 0}, {1, 1});
    const BodyId firstBody = BodyOf(first);
    // Destroying the body takes its collider along, so both handles go stale together.
    world.DestroyBody(firstBody);
    EXPECT_FALSE(world.IsValid(first));
    EXPECT_FALSE(world.IsValid(firstBody));
    const ColliderId second = DynamicBox({0, 0}, {1, 1});
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_NE(second, first) << "with a new generation";
    // The old handles carry the same slot index as the new body. These calls must be stopped by
    // the generation; if only the index were checked, they would move, disable or delete the
    // second box.
    world.SetVelocity(firstBody, {5, 5});
    world.SetEnabled(first, false);
    world.DestroyCollider(first);
    EXPECT_TRUE(world.IsEnabled(second));
    EXPECT_EQ(world.GetVelocity(BodyOf(second)), Vec2(0, 0));
    // A default handle refers to nothing and reads as zero, the same as a stale one.
    EXPECT_FALSE(world.IsValid(ColliderId{}));
    EXPECT_EQ(world.GetPosition(BodyId{}), Vec2(0, 0));
}

// The poses read in one pass are those the getters read one body at a time, bit for bit, for moving,
// turning, parked and static bodies alike; an empty or stale handle reads the getters' defaults.
TEST_F(World, PosesReadTogetherAreThoseReadOneByOne) {
    PhysicsWorld w(PhysicsSettings::BuiltInDefaults());
    BuildBusyScene(w);
    std::vector<BodyId> ids;
    // Rebuilds the handles of the scene's 16 bodies from the order of creation. Adding or removing
    // a body in the scene builder means changing this count too.
    for (uint32_t index = 0; index < 16; ++index) ids.push_back(BodyId{index, 1});
    const BodyId gone = ids[5];
    w.DestroyBody(gone);
    // Parked before any stepping, so this pose comes from a body that sits outside the stepped
    // world.
    w.SetSimulated(ids[7], false);
    ids.push_back(BodyId{});
    std::vector<PhysicsWorld::Pose> poses{{{9, 9}, 9}};  // whatever it held before is replaced
    for (int frame = 0; frame < 40; ++frame) {
        DriveBusyScene(w, frame);
        w.Step();
    }
    // Slot i of the result belongs to handle i, and stale or empty handles still take up a slot,
    // which is why the sizes must match.
    w.GetPoses(ids, poses);
    ASSERT_EQ(poses.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing bits is stricter than comparing floats: 0 and -0 count as different, and two
        // identical NaN values count as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(poses[i].position), std::bit_cast<uint64_t>(w.GetPosition(ids[i])));
        EXPECT_EQ(std::bit_cast<uint32_t>(poses[i].degrees), std::bit_cast<uint32_t>(w.GetRotation(ids[i])));
    }
    // Makes sure the loop compared at least one rotation that isn't zero; if all were zero, it
    // could not detect a wrong angle.
    EXPECT_NE(w.GetRotation(ids[4]), 0) << "a turning body among them";
    EXPECT_EQ(poses[5].position, Vec2(0, 0)) << "the destroyed body";
    w.GetPoses({}, poses);
    EXPECT_TRUE(poses.empty());
}

TEST_F(World, FixedJointHoldsAndReleases) {
    BodyDef anchorDef;
    anchorDef.type = BodyType::Static;
    anchorDef.position = {0, 5};
    const BodyId anchor = world.CreateBody(anchorDef);
    // The bar starts 2 units below the anchor, so only the joint can keep it from falling.
    const ColliderId hanging = DynamicBox({0, 3}, {2, 0.3f});
    FixedJointDef def;
    def.connectedBody = anchor;
    const JointId joint = world.CreateFixedJoint(BodyOf(hanging), def);
    ASSERT_TRUE(world.IsValid(joint));
    // The bar's position as seen from the anchor is 3 - 5 = -2.
    EXPECT_NEAR(world.GetJointDef(joint).connectedAnchor.y, -2, 1e-5f) << "configured from the poses";
    Step(50);
    EXPECT_NEAR(world.GetPosition(BodyOf(hanging)).y, 3, 0.02f);

    world.SetJointEnabled(joint, false);
    EXPECT_FALSE(world.IsJointEnabled(joint));
    Step(10);
    const float fallen = world.GetPosition(BodyOf(hanging)).y;
    // Ten steps of free fall drop the bar by about 9.81 * 0.2 * 0.22 / 2 = 0.22, to roughly 2.78,
    // so the limit of 2.8 shows it was truly let go.
    EXPECT_LT(fallen, 2.8f);

    // Switched on without auto-configuring: the stored anchor pulls the body back.
    world.SetJointAutoConfigure(joint, false);
    world.SetJointEnabled(joint, true);
    Step(50);
    EXPECT_NEAR(world.GetPosition(BodyOf(hanging)).y, 3, 0.05f);

    // Switched on with auto-configuring: held where it is.
    world.SetJointEnabled(joint, false);
    Step(10);
    // Read just before switching on; the bar is still falling at that point, so the check below
    // allows 0.1 of travel while the joint stops it.
    const float here = world.GetPosition(BodyOf(hanging)).y;
    world.SetJointAutoConfigure(joint, true);
    world.SetJointEnabled(joint, true);
    Step(30);
    EXPECT_NEAR(world.GetPosition(BodyOf(hanging)).y, here, 0.1f);

    // Losing the connected body only disables the joint and its handle stays valid. Losing the
    // body that owns the joint, further down, ends the joint itself.
    world.DestroyBody(anchor);
    EXPECT_TRUE(world.IsValid(joint));
    EXPECT_FALSE(world.IsJointEnabled(joint)) << "its partner is gone";
    world.DestroyBody(BodyOf(hanging));
    EXPECT_FALSE(world.IsValid(joint)) << "the joint goes with its body";
}

TEST_F(World, ConcavePolygonsKeepTheirNotch) {
    // An L: the square (1..2, 1..2) is outside it.
    BodyDef def;
    def.type = BodyType::Static;
    ColliderDef l;
    l.shape = ColliderShape::Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    const ColliderId id = world.CreateCollider(world.CreateBody(def), l);
    // One point in each arm of the L and one in the notch. A convex hull around the outline would
    // hold (1.4, 1.4), and a bounding box would hold all three points.
    EXPECT_EQ(world.OverlapPoint({0.5f, 1.5f}), id);
    EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), id);
    EXPECT_FALSE(world.OverlapPoint({1.5f, 1.5f}));
    const Rect bounds = world.GetBounds(id);
    EXPECT_NEAR(bounds.w, 2, 0.05f);
    // Clockwise outlines work the same.
    ColliderDef cw = l;
    // The same outline in reverse order, moved 10 units right so that a point query can hit only
    // one of the two shapes. The notch point becomes 11.5, which is 1.5 in the shape's own
    // coordinates.
    cw.shape.points.assign(l.shape.points.rbegin(), l.shape.points.rend());
    cw.shape.offset = {10, 0};
    const ColliderId mirrored = world.CreateCollider(world.CreateBody(def), cw);
    EXPECT_EQ(world.OverlapPoint({10.5f, 1.5f}), mirrored);
    EXPECT_FALSE(world.OverlapPoint({11.5f, 1.5f}));
}

TEST_F(World, DegenerateShapesGiveAColliderWithNoShapeAndNoCrash) {
    // Each entry has no usable area or length: a zero, NaN or negative size, too few points,
    // points on one line, an outline that crosses itself, or an edge whose points coincide.
    const ColliderShape shapes[] = {
        ColliderShape::Box({0, 1}),
        ColliderShape::Box({NAN, 1}),
        ColliderShape::Circle(0),
        ColliderShape::Capsule({-1, 2}, CapsuleDirection::Horizontal),
        ColliderShape::Polygon({{0, 0}, {1, 1}}),
        ColliderShape::Polygon({{0, 0}, {1, 1}, {2, 2}}),
        ColliderShape::Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}),  // crosses itself
        ColliderShape::Edge({{1, 1}}),
        ColliderShape::Edge({{1, 1}, {1, 1}}),
    };
    const ColliderId ground = StaticBox({0, -0.5f}, {20, 1});
    for (const ColliderShape& shape : shapes) {
        BodyDef def;
        def.position = {0, 2};
        ColliderDef c;
        c.shape = shape;
        const ColliderId id = world.CreateCollider(world.CreateBody(def), c);
        // The handle stays usable even without a shape behind it, so callers need no special case.
        // Bounds are empty and the mass is still a finite number.
        EXPECT_TRUE(world.IsValid(id));
        EXPECT_EQ(world.GetBounds(id).w, 0);
        EXPECT_TRUE(std::isfinite(world.GetMass(BodyOf(id))));
    }
    // In 0.6 s the bodies fall about 1.8 units from y = 2. A unit box would have met the ground on
    // the way, so the absence of events shows there is no shape to touch.
    Step(30);
    for (const ContactEvent& e : events) EXPECT_FALSE(e.self == ground || e.other == ground);
}

// The world's step must not read the wall clock for Box2D's profile: the engine's own timer stands in
// for Box2D's at link time. With the library's timer in place this reads the time that went by.
TEST_F(World, Box2DsStepTimerReadsNoClock) {
    b2Timer timer;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    // Spins until 3 ms of real time have passed, so a timer that reads a clock could not still
    // report zero.
    while (std::chrono::steady_clock::now() < until) {
    }
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f) << "Box2D's own timer is linked in";

    BuildBusyScene(world);
    Step(5);
    // A bare Box2D world without the engine's wrapper. Its profile is filled from `b2Timer`, so a
    // step time of zero shows that the replacement timer is used inside the library too.
    b2World plain(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    plain.CreateBody(&def)->CreateFixture(&box, 1);
    plain.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(plain.GetProfile().step, 0.0f);
    // The engine measures its steps by other means, so the zero timer in Box2D must not turn this
    // figure into zero.
    EXPECT_GT(world.Box2DStepMilliseconds(), 0.0) << "the world still times its own steps";
}

}  // namespace
}  // namespace physics_test
