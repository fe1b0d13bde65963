// Starting routines once the game has warmed up costs no heap allocation, also while game code still
// holds the handles of routines that finished long ago.
#include <gtest/gtest.h>

#include <vector>

#include "CountingAllocator.h"
#include "CoreTestSupport.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Starts a short routine per shot, as a gun does, and keeps the handle of the last one.
class Shooter : public Component {
public:
    int spawned = 0;
    Coroutine last;

    Routine Shot() {
        ++spawned;
        co_await WaitForEndOfFrame();
        ++spawned;
    }
    void Fire(int shots) {
        for (int i = 0; i < shots; ++i) last = StartCoroutine(Shot());
    }
};

class RoutinePoolTest : public CoreTest {};

TEST_F(RoutinePoolTest, WarmShotsAllocateNothingWhileOldHandlesAreKept) {
    Shooter* shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    std::vector<Coroutine> kept;  // handles another part of the game keeps of finished routines
    for (int i = 0; i < 4; ++i) {  // warms the pools for ten shots a frame with three old handles kept
        shooter->Fire(10);
        if (i < 3) kept.push_back(shooter->last);
        Engine::Instance().Frame(0.02f);
    }
    for (int i = 0; i < 5; ++i) {
        const long before = g_Allocations;
        shooter->Fire(10);
        EXPECT_EQ(g_Allocations - before, 0) << "round " << i;
        Engine::Instance().Frame(0.02f);
    }
    EXPECT_EQ(shooter->spawned, 2 * 90) << "every routine ran to its end";
    for (const Coroutine& handle : kept) EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
