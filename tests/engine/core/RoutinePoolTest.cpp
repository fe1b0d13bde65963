// Starting routines once the game has warmed up costs no heap allocation, also while game code still
// holds the handles of routines that finished long ago, and so does a reserved burst of them; so do
// delayed calls, timers and late pool returns, which a fight schedules on every shot and hit, taking
// pooled effects that never ran their Start, and the destroys flushed at the end of a frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CountingAllocator.h"
#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"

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

TEST_F(RoutinePoolTest, AReservedBurstLargerThanAnyBeforeAllocatesNothing) {
    Shooter* shooter = GameObject::Create("Shooter")->AddComponent<Shooter>();
    shooter->Fire(2);
    Engine::Instance().Frame(0.02f);
    Engine::Instance().ReserveRoutines(40);
    {
        std::vector<Routine> unstarted;  // dropped unstarted, their frames stay spare for the burst
        for (int i = 0; i < 40; ++i) unstarted.push_back(shooter->Shot());
    }
    const long before = g_Allocations;
    shooter->Fire(40);
    EXPECT_EQ(g_Allocations - before, 0);
    Engine::Instance().Frame(0.02f);
    EXPECT_EQ(shooter->spawned, 2 * 42) << "the unstarted routines never ran, the burst ran to its end";
}

// Each routine counts on from its own argument across two waits, so routines given the same frame, or a
// frame still holding an older routine's state, would report the wrong numbers.
class Counter : public Component {
public:
    std::vector<std::pair<int, int>> seen;
    Routine Count(int id) {
        int local = id * 10;
        co_await NextFrame();
        ++local;
        co_await NextFrame();
        seen.emplace_back(id, local + 1);
    }
};

TEST_F(RoutinePoolTest, RoutinesOnRecycledFramesStartAsFreshOnes) {
    Counter* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->StartCoroutine(counter->Count(1));
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(0.02f);
    for (int id : {2, 3, 4}) counter->StartCoroutine(counter->Count(id));  // the first takes the spare frame
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(0.02f);
    const std::vector<std::pair<int, int>> expected{{1, 12}, {2, 22}, {3, 32}, {4, 42}};
    EXPECT_EQ(counter->seen, expected);
}

// A class whose methods nothing has called by name yet.
class Untouched : public Component {
public:
    ENGINE_METHODS(Untouched, Component, {"FirstCalledLateInAFight", &Untouched::FirstCalledLateInAFight})
    void FirstCalledLateInAFight() {}
};

TEST_F(RoutinePoolTest, ARegisteredClassesMethodTableIsBuiltBeforeItsFirstUse) {
    RegisterComponent<Untouched>("Untouched");
    const long before = g_Allocations;
    const MethodEntry* entry = Untouched::StaticMethodTable().Find("FirstCalledLateInAFight");
    EXPECT_EQ(g_Allocations - before, 0);
    EXPECT_NE(entry, nullptr);
}

// A method name longer than a string's inline buffer: a lookup that built a string from it would
// allocate.
class Flasher : public Component {
public:
    ENGINE_METHODS(Flasher, Component, {"HideTheMuzzleFlashAgain", &Flasher::HideTheMuzzleFlashAgain})
    int hidden = 0;
    void HideTheMuzzleFlashAgain() { ++hidden; }
};

class Spark : public Component {};

class SteadySchedulingTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterComponent<Spark>("Spark");
        WriteAsset("Prefabs/Spark.json", R"({"name": "Spark", "components": [{"type": "Spark"}]})");
    }
    // One frame of a fight: ten flashes hidden a moment later, ten sparks returned late to their pool.
    void Shots(Flasher& flasher) {
        for (int i = 0; i < 10; ++i) {
            flasher.Invoke("HideTheMuzzleFlashAgain", 0.01f);
            GameObject* spark = ObjectPool::Instance().Take("Prefabs/Spark", {});
            ASSERT_NE(spark, nullptr);
            ObjectPool::Instance().Return(spark, 0.01f);
        }
        Engine::Instance().Frame(0.02f);
        Engine::Instance().Frame(0.02f);
    }
};

TEST_F(SteadySchedulingTest, WarmDelayedCallsAndLateReturnsAllocateNothing) {
    Flasher* flasher = GameObject::Create("Flasher")->AddComponent<Flasher>();
    for (int i = 0; i < 3; ++i) Shots(*flasher);  // the lists and the pool grow to what a frame needs
    const int hiddenBefore = flasher->hidden;
    const long before = g_Allocations;
    for (int i = 0; i < 5; ++i) Shots(*flasher);
    EXPECT_EQ(g_Allocations - before, 0);
    EXPECT_EQ(flasher->hidden - hiddenBefore, 50) << "every delayed call ran";
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("Prefabs/Spark"), 10) << "every spark went back";
}

// A pooled hit effect that counts its hooks: prefilled ones wake and park before their first Start.
class HitEffect : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class WarmActivationTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterComponent<HitEffect>("HitEffect");
        WriteAsset("Prefabs/Hit.json", R"({"name": "Hit", "components": [{"type": "HitEffect"}],
                                            "children": [{"name": "Glow", "components": [{"type": "HitEffect"}]}]})");
    }
};

TEST_F(WarmActivationTest, TakingPrefilledObjectsBeforeTheirFirstStartAllocatesNothing) {
    ObjectPool& pools = ObjectPool::Instance();
    pools.Prefill("Prefabs/Hit", 50);
    Engine::Instance().Frame(0.02f);  // the start queue has held the prefilled ones once
    std::vector<HitEffect*> taken;
    auto takeTen = [&] {  // each taken effect is queued for its first Start
        for (int i = 0; i < 10; ++i) {
            GameObject* hit = pools.Take("Prefabs/Hit", {});
            ASSERT_NE(hit, nullptr);
            taken.push_back(hit->GetComponent<HitEffect>());
            taken.push_back(hit->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<HitEffect>());
        }
        Engine::Instance().Frame(0.02f);
    };
    taken.reserve(100);
    takeTen();  // the queue's second buffer grows to what a frame needs
    const long before = g_Allocations;
    for (int frame = 0; frame < 4; ++frame) takeTen();
    EXPECT_EQ(g_Allocations - before, 0);
    for (HitEffect* effect : taken) EXPECT_EQ(effect->starts, 1) << "Start once, after the take";
}

TEST_F(WarmActivationTest, DestroysFlushedAtTheEndOfAFrameAllocateNothingOnceWarm) {
    std::vector<GameObject*> debris;  // with a child each, so a destroy frees a subtree
    std::vector<GameObject*> marked;  // keep their object, lose their component
    // The object table's list of free slots first grows to hold every slot this test frees.
    for (int i = 0; i < 300; ++i) Destroy(GameObject::Create("Scratch"));
    Engine::Instance().Frame(0.02f);
    for (int i = 0; i < 60; ++i) {
        GameObject* object = GameObject::Create("Debris");
        object->AddComponent<HitEffect>();
        GameObject::Create("Chunk", object->GetTransform())->AddComponent<HitEffect>();
        debris.push_back(object);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* object = GameObject::Create("Marked");
        object->AddComponent<HitEffect>();
        object->AddComponent<HitEffect>();
        marked.push_back(object);
    }
    auto destroyRound = [&](int round) {
        for (int i = 0; i < 10; ++i) Destroy(debris[round * 10 + i]);
        for (const auto& c : marked[round]->GetAllComponents()) Destroy(c.get());
        Engine::Instance().Frame(0.02f);
    };
    destroyRound(0);  // the pending lists and the subtree list grow to what a frame needs
    destroyRound(1);
    const long before = g_Allocations;
    for (int round = 2; round < 6; ++round) destroyRound(round);
    EXPECT_EQ(g_Allocations - before, 0);
    EXPECT_TRUE(FindObjectsOfType<HitEffect>(true).empty());
    for (GameObject* object : marked) EXPECT_TRUE(Object::IsAlive(object));
}

}  // namespace
