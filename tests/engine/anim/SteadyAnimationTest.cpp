// A character going through its usual cycle (a shot mixed into its idle and back, events and completions
// heard by listeners) allocates nothing once the cycle has been through once: posing, mixing, the event
// queue and the track entries keep their storage.

#include "CountingAllocator.h"

#include <array>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Sprite.h"

using namespace engine::anim;

namespace {

// Ten frames of 0.125 s, each updated, posed and refreshed.
void PlayFrames(AnimationState& state, Skeleton& skeleton) {
    for (int i = 0; i < 10; ++i) {
        state.Update(0.125f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
}

// Runs `cycle` twice to warm it, then once more counting allocations; `heard` must grow by more than
// `minHeard` in the counted cycle, so its callbacks did run.
template <typename Cycle>
void ExpectWarmCycleAllocatesNothing(const Cycle& cycle, const int& heard, int minHeard) {
    cycle();
    cycle();
    const int heardWarm = heard;
    const long before = g_Allocations.load();
    cycle();
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_GT(heard, heardWarm + minHeard);
}

TEST(SteadyAnimationTest, AWarmShootAndIdleCycleDoesNotAllocate) {
    SkeletonDataPtr data = anim_test::LoadRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    state.SetMix("idle", "shoot", 0.25f);
    state.SetMix("shoot", "idle", 0.25f);
    int heard = 0;
    state.AddEventListener([&heard](TrackEntry&, const Event&) { ++heard; });
    state.AddCompleteListener([&heard](TrackEntry&) { ++heard; });
    auto cycle = [&] {
        state.SetAnimation(0, "shoot", false);
        PlayFrames(state, skeleton);
        state.SetAnimation(0, "idle", true);
        PlayFrames(state, skeleton);
    };
    ExpectWarmCycleAllocatesNothing(cycle, heard, 0);
}

// Game code listens with callbacks too big to sit inside a std::function and under names longer than a
// short string holds: hearing them, and changing animation, must not copy them.
TEST(SteadyAnimationTest, HeavyCallbacksAndLongListenerNamesAreHeardWithoutAllocating) {
    SkeletonDataPtr data = anim_test::LoadRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    int heard = 0;
    const std::array<char, 64> payload{'x'};
    auto track = [&heard, payload](TrackEntry&) { heard += payload[0] == 'x'; };
    auto event = [&heard, payload](TrackEntry&, const Event&) { heard += payload[0] == 'x'; };
    state.AddStartListener(track);
    state.AddInterruptListener(track);
    state.AddEndListener(track);
    state.AddCompleteListener("shoot", track);
    state.AddEventListener("fire", event);
    state.AddEventListener("a name longer than any short string", event);
    TrackEntryPtr walk = state.SetAnimation(0, "walk", true);
    walk->OnEvent("step", event);
    walk->OnEvent(event);
    walk->OnComplete(track);
    auto cycle = [&] {
        state.SetAnimation(1, "shoot", false);
        PlayFrames(state, skeleton);
    };
    // Starts, interrupts, ends, completions and events all ran.
    ExpectWarmCycleAllocatesNothing(cycle, heard, 10);
}

// A world full of skeletons is drawn every frame: once the draw list has held them, drawing them again
// allocates nothing.
TEST(SteadyAnimationTest, AWarmDrawOfEverySkeletonDoesNotAllocate) {
    using namespace engine;
    Engine::Instance().Reset();
    SetAssetsPath(GAME_ASSETS_DIR);
    NullRenderDevice device;
    Sprite::SetDevice(&device);
    SkeletonDataPtr data = anim_test::LoadRig();
    for (int i = 0; i < 40; ++i) {
        auto* animation = GameObject::Create("Rig")->AddComponent<SkeletonAnimation>();
        animation->SetSkeletonData(data);
        animation->SetSortingOrder(i % 3);
    }
    auto toScreen = [](Vec2 world) { return world; };
    const WorldToScreen camera = toScreen;
    const int drawnCold = SkeletonAnimation::DrawAll(device, camera);
    const long before = g_Allocations.load();
    const int drawnWarm = SkeletonAnimation::DrawAll(device, camera);
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_EQ(drawnWarm, drawnCold);
    EXPECT_GT(drawnWarm, 0);
    Engine::Instance().Reset();
    Sprite::SetDevice(nullptr);
}

}  // namespace
