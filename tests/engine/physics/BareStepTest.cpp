// The benchmarks' yardstick: stepping a bare Box2D copy of the world measures time and leaves the world
// itself exactly as it was.
#include "PhysicsTestWorld.h"

namespace {

using physics_test::PhysicsTestWorld;
using namespace engine;

class BareStep : public PhysicsTestWorld {};

TEST_F(BareStep, StepsACopyAndLeavesTheWorldUntouched) {
    StaticBox({0, -0.5f}, {20, 1}, Layer("Ground"));
    std::vector<ColliderId> crates;
    for (int i = 0; i < 20; ++i) crates.push_back(DynamicBox({-9.5f + i, 3.0f + (i % 3)}, {0.8f, 0.8f}, Layer("PhysicsObject")));
    Step(5);
    const uint64_t before = world.StateHash();
    const uint64_t steps = world.StepCount();

    EXPECT_GT(world.MeasureBareStep(50, 0.02f), 0.0);
    EXPECT_EQ(world.StateHash(), before);
    EXPECT_EQ(world.StepCount(), steps);
    EXPECT_EQ(world.MeasureBareStep(0, 0.02f), 0.0);
}

}  // namespace
