/*
 * Pins down what an engine frame does and in which order. Phase handlers, component hooks,
 * coroutines, delayed calls and posted tasks push names into one global list, which the order
 * tests compare whole, so a step that is missing, doubled or moved shows up. Other tests run
 * frames of chosen lengths to check the physics step count and the clocks, or change the handlers
 * while a frame is running. The fixture's own recorders are registered before each test, so their
 * names appear in the expected lists too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/MainThreadExecutor.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Outlives the single test, so the fixture empties it before each one; tests that look at one
// later frame also clear it in between.
std::vector<std::string> g_Order;

// Records its hooks and, from Start, begins three kinds of coroutine wait and one delayed call, so
// the list shows where in a frame each of them is over. Each coroutine waits once and finishes, so
// its name comes up only once.
class Stepper : public Component {
    ENGINE_METHODS(Stepper, Component, {"Delayed", &Stepper::Delayed})
    void Start() override {
        g_Order.push_back("Start");
        StartCoroutine(FrameRoutine());
        StartCoroutine(FixedRoutine());
        StartCoroutine(EndRoutine());
        // A delay of 0 still does not run the call in the frame that asks for it: it comes in the
        // next frame, after Update and the resumed coroutine.
        Invoke("Delayed", 0);
    }
    void FixedUpdate() override {
        g_Order.push_back("FixedUpdate");
        fixedDelta = Time::deltaTime();
    }
    void Update() override { g_Order.push_back("Update"); }
    void LateUpdate() override { g_Order.push_back("LateUpdate"); }
    void Delayed() { g_Order.push_back("Invoke"); }
    Routine FrameRoutine() {
        co_await NextFrame();
        g_Order.push_back("RoutineFrame");
    }
    Routine FixedRoutine() {
        co_await WaitForFixedUpdate();
        g_Order.push_back("RoutineFixed");
    }
    Routine EndRoutine() {
        co_await WaitForEndOfFrame();
        g_Order.push_back("RoutineEnd");
    }
    float fixedDelta = 0;
};

class LoopTest : public CoreTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the engine: recorders left from an earlier test
        // would put every phase name into the list twice.
        CoreTest::SetUp();
        g_Order.clear();
        auto& engine = Engine::Instance();
        auto add = [&](Phase phase, const char* name) {
            // The handler copies only the pointer, which is enough because the names passed below
            // are string literals and live as long as the program.
            engine.AddPhaseHandler(phase, [name](float, float) { g_Order.push_back(name); });
        };
        add(Phase::Input, "Input");
        add(Phase::PhysicsWorldStep, "WorldStep");
        add(Phase::PhysicsContacts, "Contacts");
        add(Phase::AfterDelayedCalls, "AfterDelayed");
        add(Phase::Render, "Render");
        add(Phase::EndOfFrame, "EndOfFrame");
    }
};

TEST_F(LoopTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    GameObject::Create("S")->AddComponent<Stepper>();
    Engine::Instance().Frame(0.02f);  // Start (first physics step) schedules the waits
    g_Order.clear();
    // Posted between two frames, the task waits for the next frame's turn: after the delayed calls
    // and before the AfterDelayedCalls phase.
    MainThreadExecutor::Instance().Post([] { g_Order.push_back("MainThread"); });
    Engine::Instance().Frame(0.02f);
    // RoutineFixed and RoutineEnd are absent because those waits already ended in the first frame.
    // Start is absent too, as it runs once.
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "FixedUpdate", "WorldStep", "Contacts", "Update",
                                                 "RoutineFrame", "Invoke", "MainThread", "AfterDelayed",
                                                 "LateUpdate", "Render", "EndOfFrame"}));
}

TEST_F(LoopTest, StartRunsBeforeTheFirstPhysicsStepAndRoutinesOfThatStepWaitForIt) {
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    Engine::Instance().Frame(0.02f);
    // The fixed-step wait begun in Start ends in this same frame, once the step's contacts are
    // handled, and the end-of-frame wait ends just before the EndOfFrame handlers. RoutineFrame
    // and Invoke are missing because they belong to the next frame.
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "Start", "FixedUpdate", "WorldStep", "Contacts",
                                                 "RoutineFixed", "Update", "AfterDelayed", "LateUpdate",
                                                 "Render", "RoutineEnd", "EndOfFrame"}));
    EXPECT_FLOAT_EQ(s->fixedDelta, 0.02f);
}

TEST_F(LoopTest, PhysicsStepsComeFromAnAccumulatorWithAClampAndACap) {
    auto& engine = Engine::Instance();
    struct Case {
        float frame;
        int steps;
    } cases[] = {
        {0.02f, 1}, {0.01f, 0}, {0.01f, 1},  // two half steps make one
        {0.05f, 2}, {0.03f, 2},              // carry of 0.01 from the line before
        {1.0f, 5},                           // clamped to 0.1 s of game time
    };
    // The cases share one accumulator, so their order matters. With steps of 0.02 s, the 0.05
    // frame makes 2 and carries 0.01; adding 0.03 gives 0.04, which is 2 more with nothing left.
    for (const auto& c : cases) {
        engine.Frame(c.frame);
        EXPECT_EQ(engine.PhysicsStepsLastFrame(), c.steps) << "frame of " << c.frame;
    }
    // Real time adds up the frames as given: 0.02 + 0.01 + 0.01 + 0.05 + 0.03 + 1.0 = 1.12. Game
    // time counts the last one as 0.1, which gives 0.22.
    EXPECT_NEAR(Time::unscaledTime(), 1.12, 1e-5);
    EXPECT_NEAR(Time::time(), 0.22, 1e-5);
}

TEST_F(LoopTest, TimeScaleZeroStopsGameTimeAndPhysicsWhileRealTimeGoesOn) {
    auto& engine = Engine::Instance();
    Frames(5);
    Time::SetTimeScale(0);
    float gameBefore = Time::time();
    float realBefore = Time::realtimeSinceStartup();
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
        EXPECT_EQ(engine.PhysicsStepsLastFrame(), 0);
    }
    EXPECT_FLOAT_EQ(Time::time(), gameBefore);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 0.2f, 1e-5);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-6);
    // Frames are counted at time scale zero as well: 5 before the stop and 10 during it.
    EXPECT_EQ(Time::frameCount(), 15);

    Time::SetTimeScale(0.5f);
    // At half speed 0.04 s of real time is 0.02 s of game time, exactly one physics step.
    engine.Frame(0.04f);
    EXPECT_EQ(engine.PhysicsStepsLastFrame(), 1);
    EXPECT_NEAR(Time::time() - gameBefore, 0.02f, 1e-6);
}

TEST_F(LoopTest, RealTimeMovedByHandIsSeenByTheNextFrame) {
    auto& engine = Engine::Instance();
    engine.AdvanceRealTime(2.5);
    // The frame itself adds no time, so the whole 2.5 s delta comes from the advance above.
    engine.Frame(0.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.5f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.5f, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);  // game time is clamped per frame
}

TEST_F(LoopTest, RemovedPhaseHandlersAreNoLongerCalled) {
    auto& engine = Engine::Instance();
    int calls = 0;
    int id = engine.AddPhaseHandler(Phase::Render, [&](float, float) { ++calls; });
    engine.Frame(0.02f);
    engine.RemovePhaseHandler(id);
    engine.Frame(0.02f);
    EXPECT_EQ(calls, 1);
}

// Handlers may add and remove handlers, themselves included, while a pass runs: a removed one runs no
// more (not even later in the same pass), one added behind the running one runs in this very pass, and
// every phase calls its handlers by their order.
TEST_F(LoopTest, HandlersChangedDuringAPassTakeEffectInOrder) {
    auto& engine = Engine::Instance();
    auto record = [](const char* name) { return [name](float, float) { g_Order.push_back(name); }; };
    // The handler below captures these by reference and reads them only when the frame runs, by
    // which time both hold their real ids.
    int self = -1, late = -1;
    self = engine.AddPhaseHandler(
        Phase::Render,
        [&](float, float) {
            g_Order.push_back("self");
            engine.RemovePhaseHandler(self);
            engine.RemovePhaseHandler(late);
            engine.AddPhaseHandler(Phase::Render, record("added"), 5);
            engine.AddPhaseHandler(Phase::EndOfFrame, record("end"), -1);
        },
        -5);
    late = engine.AddPhaseHandler(Phase::Render, record("late"), 10);
    engine.AddPhaseHandler(Phase::Render, record("first"), -10);
    engine.Frame(0.02f);
    // Lower orders run first: -10, -5, the fixture's Render, then 5. "late" is removed before its
    // turn at 10 comes, and "end" at -1 precedes the fixture's EndOfFrame.
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "WorldStep", "Contacts", "AfterDelayed", "first",
                                                 "self", "Render", "added", "end", "EndOfFrame"}));
    g_Order.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "WorldStep", "Contacts", "AfterDelayed", "first",
                                                 "Render", "added", "end", "EndOfFrame"}));
}

// A handler that adds one ahead of itself in its own phase moves along the list: it must not run again,
// and the new one waits for the next pass.
TEST_F(LoopTest, AHandlerAddedAheadOfTheRunningOneWaitsForTheNextPass) {
    auto& engine = Engine::Instance();
    bool added = false;
    engine.AddPhaseHandler(
        Phase::Render,
        [&](float, float) {
            g_Order.push_back("adder");
            if (added) return;
            added = true;
            // Order -8 sorts before the running handler's -5, so its place has already been passed
            // in this frame.
            engine.AddPhaseHandler(Phase::Render, [](float, float) { g_Order.push_back("ahead"); }, -8);
        },
        -5);
    engine.Frame(0.02f);
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "WorldStep", "Contacts", "AfterDelayed", "adder",
                                                 "Render", "EndOfFrame"}));
    g_Order.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(g_Order, (std::vector<std::string>{"Input", "WorldStep", "Contacts", "AfterDelayed", "ahead",
                                                 "adder", "Render", "EndOfFrame"}));
}

// A handler that removes itself is freed once the pass is over, not while it runs: what it holds stays
// alive to the end of its call.
TEST_F(LoopTest, AHandlerThatRemovesItselfKeepsWhatItHoldsUntilItReturns) {
    auto& engine = Engine::Instance();
    auto held = std::make_shared<int>(7);
    // Watches the value without keeping it alive. Once the shared pointer is moved into the
    // handler, the value lives exactly as long as the engine keeps that handler.
    const std::weak_ptr<int> watch = held;
    bool aliveAfterRemoval = false;
    int id = -1;
    id = engine.AddPhaseHandler(Phase::Render, [&, held = std::move(held)](float, float) {
        engine.RemovePhaseHandler(id);
        aliveAfterRemoval = !watch.expired();
    });
    engine.Frame(0.02f);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watch.expired());
}

// Frame hooks go straight to each class's own function: they must reach it with the component itself,
// also for a class whose Component part does not start the object and for one that inherits a hook.
struct Labelled {
    virtual ~Labelled() = default;
    std::string label = "?";
};
// Labelled comes first among the bases, so a Component pointer to this object need not equal the
// object's own address. A hook called with the wrong one would not find the right label and list.
class ComponentSecond : public Labelled, public Component {
public:
    std::vector<std::string>* seen = nullptr;
    void Update() override { seen->push_back(label + " Update"); }
    void LateUpdate() override { seen->push_back(label + " LateUpdate"); }
};
// Adds a hook of its own and takes Update and LateUpdate from its base, so both own and inherited
// functions are covered.
class InheritsItsHooks : public ComponentSecond {
public:
    void FixedUpdate() override { seen->push_back(label + " FixedUpdate"); }
};

TEST_F(LoopTest, FrameHooksReachTheComponentWhateverItsClassLayout) {
    std::vector<std::string> seen;
    auto* first = GameObject::Create("A")->AddComponent<ComponentSecond>();
    auto* second = GameObject::Create("B")->AddComponent<InheritsItsHooks>();
    first->label = "first";
    second->label = "second";
    // Has to be set before the first frame, since the hooks use the pointer without a null check.
    first->seen = second->seen = &seen;
    Engine::Instance().Frame(0.02f);
    // Every Update comes before the first LateUpdate, and within a hook the components run in the
    // order they were created. "first" has no FixedUpdate entry because its class does not
    // override that hook.
    EXPECT_EQ(seen, (std::vector<std::string>{"second FixedUpdate", "first Update", "second Update",
                                              "first LateUpdate", "second LateUpdate"}));
}

TEST_F(LoopTest, ApplicationPauseReachesActiveComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    auto* p = GameObject::Create("P")->AddComponent<Pausable>();
    auto* hidden = GameObject::Create("H")->AddComponent<Pausable>();
    hidden->GetGameObject()->SetActive(false);
    // No frame runs in this test, so the hook is called from within SetApplicationPaused, once for
    // each change.
    Engine::Instance().SetApplicationPaused(true);
    Engine::Instance().SetApplicationPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden->seen.empty());
}

}  // namespace
