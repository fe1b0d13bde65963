/*
 * Drives the engine frame by frame and checks in which frame, and in which pass of it, a
 * component's routines resume, and what ends them. A test starts a routine on a host component;
 * its body runs up to its first wait at once, then reports through pointers to the test's locals
 * as frames are stepped. Expected numbers count from a fresh engine at frame 0, so tests that loop
 * over a table of cases reset the engine and make a new host for each case. The count of live
 * routines shows whether ended ones were really let go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Owner of the routines under test. Counting is listed by name so that StartCoroutine,
// StopCoroutine and Invoke can reach it through the string "Counting".
class Host : public Component {
    ENGINE_METHODS(Host, Component, {"Counting", &Host::Counting})
    int counted = 0;
    Routine Counting() {
        while (true) {
            // Counts before it waits, so the start itself counts once: after a start and two
            // frames the value is 3. The loop has no exit, so something outside must end the
            // routine.
            ++counted;
            co_await NextFrame();
        }
    }
};

// Runs `wait` once and reports the frame at which the routine went past it.
Routine WaitThenMark(std::function<Routine()> body, int64_t* resumedAt) {
    // The body is called here, inside the outer routine, so its wait begins during StartCoroutine.
    // The function object is a by-value parameter and so lives in this coroutine's frame for as
    // long as the wait lasts.
    co_await body();
    *resumedAt = Time::frameCount();
}

class RoutinesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // A plain pointer to a component of the current engine state; a test that calls Reset must
    // assign it anew before using it.
    Host* host = nullptr;
};

TEST_F(RoutinesTest, EachWaitResumesAtItsFrame) {
    // Started at frame 0 (before any frame ran), with frames of 0.02 s.
    bool flag = false;
    struct Case {
        const char* what;
        // The coroutine lambdas capture nothing and get their pointers as parameters. Captures
        // stay in the lambda object, here a temporary that is gone by the time the routine
        // resumes, while parameters are copied into the coroutine's frame.
        std::function<Routine()> wait;
        int64_t expectedFrame;
        // Runs between frames, after the frame just counted has ended; null where the wait needs
        // no help to end.
        std::function<void()> duringRun;
    } cases[] = {
        {"next frame", [] { return []() -> Routine { co_await NextFrame(); }(); }, 1, nullptr},
        {"co_await nullptr", [] { return []() -> Routine { co_await nullptr; }(); }, 1, nullptr},
        {"three frames", [] { return []() -> Routine { co_await WaitFrames(3); }(); }, 3, nullptr},
        {"0.1 game seconds", [] { return []() -> Routine { co_await WaitForSeconds(0.1f); }(); }, 5, nullptr},
        {"zero seconds waits a frame", [] { return []() -> Routine { co_await WaitForSeconds(0); }(); }, 1,
         nullptr},
        {"0.1 real seconds", [] { return []() -> Routine { co_await WaitForSecondsRealtime(0.1f); }(); }, 5,
         nullptr},
        {"physics step", [] { return []() -> Routine { co_await WaitForFixedUpdate(); }(); }, 1, nullptr},
        {"end of frame", [] { return []() -> Routine { co_await WaitForEndOfFrame(); }(); }, 1, nullptr},
        {"until a flag",
         [&flag] { return [](bool* f) -> Routine { co_await WaitUntil([f] { return *f; }); }(&flag); }, 4,
         [&flag] {
             // Set once frame 3 is over, so the predicate first sees it in frame 4, the expected
             // one.
             if (Time::frameCount() == 3) flag = true;
         }},
        {"while a flag",
         [&flag] { return [](bool* f) -> Routine { co_await WaitWhile([f] { return *f; }); }(&flag); }, 3,
         [&flag] {
             // Cleared after frame 2, so the wait ends in frame 3.
             if (Time::frameCount() == 2) flag = false;
         }},
    };
    for (auto& c : cases) {
        Engine::Instance().Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        // Sets the flag for every case, which also clears what an earlier case left. "while a
        // flag" must begin with true, or its wait would have nothing to hold it. The std::string
        // makes this a comparison of text rather than of pointers.
        flag = c.what == std::string("while a flag");
        int64_t resumedAt = -1;
        host->StartCoroutine(WaitThenMark(c.wait, &resumedAt));
        // Stops at the first resume and gives up after ten frames. A wait that never ends leaves
        // -1 and fails the check instead of hanging the test.
        for (int i = 0; i < 10 && resumedAt < 0; ++i) {
            Engine::Instance().Frame(0.02f);
            if (c.duringRun) c.duringRun();
        }
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.what;
    }
}

// Where a wait ended: the frame, and which pass of it (physics step, frame, end of frame).
std::string PassNow(bool endOfFrame) {
    // A physics step is read from Time and wins over the argument; the end of a frame has to be
    // told by the caller, which knows what it just waited for.
    const char* pass = Time::inFixedTimeStep() ? "step" : endOfFrame ? "end" : "frame";
    return std::to_string(Time::frameCount()) + " " + pass;
}

TEST_F(RoutinesTest, ARoutineGoingThroughEveryKindOfWaitResumesInTheRightPassOfEach) {
    // Frames of 0.02 s (one physics step each); started before the first frame. Each pass reads a
    // routine's wait before its owner, so each kind of wait must still end in its own pass.
    std::vector<std::string> trace;
    host->StartCoroutine([](std::vector<std::string>* t) -> Routine {
        // Five frames of 0.02 s make 0.1 s, so this ends in frame 5. That frame's physics step is
        // already past, which puts the step wait that follows in frame 6.
        co_await WaitForSeconds(0.1f);
        t->push_back(PassNow(false));
        co_await WaitForFixedUpdate();
        t->push_back(PassNow(false));
        co_await WaitForEndOfFrame();
        t->push_back(PassNow(true));
        // Begun within the end pass of frame 6, so it must wait for the end of frame 7 and not be
        // resumed again by the pass that is running.
        co_await WaitForEndOfFrame();
        t->push_back(PassNow(true));
        co_await WaitForFixedUpdate();
        t->push_back(PassNow(false));
        // Time waits round up to whole frames: 0.05 s begun in frame 8 takes three frames and ends
        // in 11. Likewise the 0.03 s begun in frame 13 take two and end in 15.
        co_await WaitForSecondsRealtime(0.05f);
        t->push_back(PassNow(false));
        co_await WaitFrames(2);
        t->push_back(PassNow(false));
        co_await WaitForSeconds(0.03f);
        t->push_back(PassNow(false));
    }(&trace));
    Frames(20);
    EXPECT_EQ(trace, (std::vector<std::string>{"5 frame", "6 step", "6 end", "7 end", "8 step", "11 frame",
                                               "13 frame", "15 frame"}));
}

// The physics step's and the frame end's passes skip their walk while no routine waits for them: a wait
// begun after such idle passes, or from within a pass of either kind, must still end in its pass.
TEST_F(RoutinesTest, StepAndEndOfFrameWaitsBegunAfterIdlePassesEndInTheirPass) {
    using Body = Routine (*)(std::vector<std::string>*);
    struct Case {
        const char* what;
        float frameSeconds;  // 0.04: two physics steps a frame
        // A plain function pointer, so only lambdas without captures fit and no closure has to
        // outlive the routine.
        Body body;
        std::vector<std::string> expected;
    } cases[] = {
        {"a step wait",
         0.02f,
         [](std::vector<std::string>* t) -> Routine {
             co_await WaitForFixedUpdate();
             t->push_back(PassNow(false));
         },
         {"4 step"}},
        {"an end-of-frame wait",
         0.02f,
         [](std::vector<std::string>* t) -> Routine {
             co_await WaitForEndOfFrame();
             t->push_back(PassNow(true));
         },
         {"4 end"}},
        {"step waits in a row, two steps a frame",
         0.04f,
         [](std::vector<std::string>* t) -> Routine {
             // Each wait takes one step, not one frame. With two steps a frame, the first two
             // waits end in frame 4 and the third in the first step of frame 5.
             for (int i = 0; i < 3; ++i) {
                 co_await WaitForFixedUpdate();
                 t->push_back(PassNow(false));
             }
         },
         {"4 step", "4 step", "5 step"}},
        {"a step wait begun at the end of a frame",
         0.02f,
         [](std::vector<std::string>* t) -> Routine {
             co_await WaitForEndOfFrame();
             t->push_back(PassNow(true));
             // The steps of frame 4 ran before its end, so the next step is in frame 5.
             co_await WaitForFixedUpdate();
             t->push_back(PassNow(false));
         },
         {"4 end", "5 step"}},
        {"an end-of-frame wait begun in a step",
         0.02f,
         [](std::vector<std::string>* t) -> Routine {
             co_await WaitForFixedUpdate();
             t->push_back(PassNow(false));
             // The end pass comes after the steps of the same frame, so this wait still ends in
             // frame 4.
             co_await WaitForEndOfFrame();
             t->push_back(PassNow(true));
         },
         {"4 step", "4 end"}},
    };
    for (const auto& c : cases) {
        Engine::Instance().Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        Frames(3, c.frameSeconds);  // passes with nobody to resume
        std::vector<std::string> trace;
        host->StartCoroutine(c.body(&trace));
        Frames(3, c.frameSeconds);
        EXPECT_EQ(trace, c.expected) << c.what;
    }
}

// Destroyed in the frame's Update: the owner goes at the end of the frame, and its routines must neither
// resume in that frame when their wait ends nor have their predicates asked.
class Destroyer : public Component {
public:
    Component* victim = nullptr;
    int64_t atFrame = 0;
    void Update() override {
        if (Time::frameCount() == atFrame) Destroy(victim);
    }
};

TEST_F(RoutinesTest, ARoutineOfAnOwnerDestroyedThisFrameNeitherResumesNorAsksItsPredicate) {
    struct Case {
        const char* what;
        std::function<Routine(int* asked, bool* resumed)> body;
        // How often the predicate may have been asked by the end of the run; 0 for waits that have
        // none.
        int asked;
    };
    const Case cases[] = {
        {"seconds that end in that frame",
         [](int*, bool* resumed) -> Routine {
             // Three frames of 0.02 s, so the wait falls due in frame 3, the very frame in which
             // the owner is destroyed.
             co_await WaitForSeconds(0.06f);
             *resumed = true;
         },
         0},
        {"next frame",
         [](int*, bool* resumed) -> Routine {
             co_await NextFrame();
             co_await NextFrame();
             co_await NextFrame();
             *resumed = true;
         },
         0},
        {"a predicate",
         [](int* asked, bool* resumed) -> Routine {
             // Asked once a frame from frame 1 on, it has been asked twice when the owner is
             // destroyed in frame 3. A third call would return true and end the wait, so both the
             // count and the resumed flag would show it.
             co_await WaitUntil([asked] { return ++*asked >= 3; });
             *resumed = true;
         },
         2},
    };
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
        // The victim is the component alone; its object stays, so the routine's end depends on its
        // owner and not on the object.
        destroyer->victim = host;
        destroyer->atFrame = 3;
        int asked = 0;
        bool resumed = false;
        host->StartCoroutine(c.body(&asked, &resumed));
        // Runs two frames past the destruction, so a resume that came late would be noticed too.
        Frames(5);
        EXPECT_FALSE(resumed) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u) << c.what;
    }
}

TEST_F(RoutinesTest, ARoutineEndedInTheMiddleOfAWaitIsFreedAndTheNextOneWaitsAfresh) {
    struct Case {
        const char* what;
        std::function<Routine(bool*)> body;
        std::function<void(Host*, Coroutine&)> end;
    };
    // Lives in the coroutine's frame. The bodies using it are still waiting when they are ended,
    // so the destructor sets the flag only because the frame itself is destroyed.
    struct Sentinel {
        bool* freed;
        ~Sentinel() { *freed = true; }
    };
    auto seconds = [](bool* freed) -> Routine {
        Sentinel s{freed};
        co_await WaitForSeconds(10);
    };
    auto physicsStep = [](bool* freed) -> Routine {
        Sentinel s{freed};
        while (true) co_await WaitForFixedUpdate();
    };
    auto endOfFrame = [](bool* freed) -> Routine {
        Sentinel s{freed};
        while (true) co_await WaitForEndOfFrame();
    };
    const Case cases[] = {
        {"seconds, stopped by its handle", seconds, [](Host* h, Coroutine& c) { h->StopCoroutine(c); }},
        {"physics step, all stopped", physicsStep, [](Host* h, Coroutine&) { h->StopAllCoroutines(); }},
        {"end of frame, object deactivated", endOfFrame,
         [](Host* h, Coroutine&) { h->GetGameObject()->SetActive(false); }},
        {"seconds, object destroyed", seconds, [](Host* h, Coroutine&) { Destroy(h->GetGameObject()); }},
        {"physics step, component destroyed", physicsStep, [](Host* h, Coroutine&) { Destroy(h); }},
    };
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        bool freed = false;
        Coroutine routine = host->StartCoroutine(c.body(&freed));
        Frames(2);
        c.end(host, routine);
        // Destroy takes effect at the end of a frame, so the two destroying cases need this frame
        // before the checks; the other cases are merely given the same time.
        Frames(1);
        EXPECT_TRUE(freed) << c.what;
        EXPECT_FALSE(routine.IsRunning()) << c.what;
        EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u) << c.what;

        // The next routine takes the freed one's place and waits for what it asks itself.
        Host* next = GameObject::Create("Next")->AddComponent<Host>();
        std::vector<std::string> trace;
        next->StartCoroutine([](std::vector<std::string>* t) -> Routine {
            co_await NextFrame();
            t->push_back(PassNow(false));
            co_await WaitForEndOfFrame();
            t->push_back(PassNow(true));
            co_await WaitForFixedUpdate();
            t->push_back(PassNow(false));
        }(&trace));
        Frames(3);
        // Three frames have run before this routine starts, so NextFrame ends in frame 4. A
        // leftover of the earlier wait, such as its ten seconds or its step, would shift these
        // entries.
        EXPECT_EQ(trace, (std::vector<std::string>{"4 frame", "4 end", "5 step"})) << c.what;
    }
}

TEST_F(RoutinesTest, GameTimeWaitsHoldDuringAPauseAndRealTimeWaitsDoNot) {
    bool game = false, real = false;
    host->StartCoroutine([](bool* done) -> Routine {
        co_await WaitForSeconds(1);
        *done = true;
    }(&game));
    host->StartCoroutine([](bool* done) -> Routine {
        co_await WaitForSecondsRealtime(1);
        *done = true;
    }(&real));
    Time::SetTimeScale(0);
    // 60 frames of 0.02 s are 1.2 real seconds but no game time at scale 0.
    Frames(60);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    // 50 frames make up the game second; the 51st leaves room for rounding in the summed frame
    // times.
    Frames(51);
    EXPECT_TRUE(game);
}

TEST_F(RoutinesTest, PhysicsStepWaitsDoNotResumeWhilePaused) {
    int steps = 0;
    host->StartCoroutine([](int* n) -> Routine {
        while (true) {
            co_await WaitForFixedUpdate();
            ++*n;
        }
    }(&steps));
    Frames(3);
    EXPECT_EQ(steps, 3);
    // Scale 0 adds no game time, so no physics step falls due and the count stays at 3.
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutinesTest, ARoutineRunsToItsFirstWaitInsideStartCoroutine) {
    int stage = 0;
    Coroutine c = host->StartCoroutine([](int* s) -> Routine {
        *s = 1;
        co_await NextFrame();
        *s = 2;
    }(&stage));
    // No frame has run yet, so the first part of the body can only have run inside StartCoroutine.
    EXPECT_EQ(stage, 1);
    EXPECT_TRUE(c.IsRunning());
    Frames(1);
    EXPECT_EQ(stage, 2);
    // The handle outlives its routine and can still be asked after the end.
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutinesTest, NestedRoutinesAreAwaitedAndStopWithTheirParent) {
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>* t, int frames) -> Routine {
        t->push_back("child start");
        co_await WaitFrames(frames);
        t->push_back("child end");
    };
    // This lambda does capture, so it and child must outlive the routine; both are locals of the
    // test, and the routine is stopped before they go.
    auto parent = [&child](std::vector<std::string>* t) -> Routine {
        co_await child(t, 2);
        t->push_back("parent after child");
        co_await child(t, 5);
        t->push_back("parent end");
    };
    Coroutine c = host->StartCoroutine(parent(&trace));
    Frames(3);
    // The first child ends in frame 2, and the parent goes on and starts the second child in that
    // same frame. That one would end in frame 7.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"child start", "child end", "parent after child", "child start"}));
    host->StopCoroutine(c);
    Frames(10);
    // Ten more frames go well past frame 7, so a child that survived its parent's stop would have
    // added "child end".
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u);
}

TEST_F(RoutinesTest, AChildThatFinishesAtOnceDoesNotCostAFrame) {
    int64_t frame = -1;
    host->StartCoroutine([](int64_t* f) -> Routine {
        // The child returns without suspending, so the parent goes straight on within
        // StartCoroutine and reads frame 0.
        co_await []() -> Routine { co_return; }();
        *f = Time::frameCount();
    }(&frame));
    EXPECT_EQ(frame, 0);
}

TEST_F(RoutinesTest, RoutinesEndWithDeactivationButNotWithDisablingTheComponent) {
    host->StartCoroutine("Counting");
    Frames(2);
    EXPECT_EQ(host->counted, 3);
    // Disabling the component leaves the routine running, so two more frames take the count from 3
    // to 5. Deactivating the object below ends it for good.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(host->counted, 5);

    host->GetGameObject()->SetActive(false);
    Frames(2);
    host->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(host->counted, 5);  // reactivation does not bring it back
    EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u);
}

TEST_F(RoutinesTest, ADelayedCallOfARoutineMethodStartsTheRoutine) {
    host->Invoke("Counting", 0.05f);
    Frames(2);
    EXPECT_EQ(host->counted, 0);
    // The delay of 0.05 s falls due in frame 3, at 0.06 s. The routine then counts once as it
    // starts and not again until frame 4.
    Frames(1);
    EXPECT_EQ(host->counted, 1);
    Frames(1);
    EXPECT_EQ(host->counted, 2);
}

TEST_F(RoutinesTest, RoutinesEndWithTheirObjectsDestruction) {
    host->StartCoroutine("Counting");
    Destroy(host->GetGameObject());
    Frames(3);
    EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u);
}

TEST_F(RoutinesTest, StopByNameStopAllAndStartOnAnInactiveObject) {
    host->StartCoroutine("Counting");
    host->StartCoroutine("Counting");
    int other = 0;
    host->StartCoroutine([](int* n) -> Routine {
        while (true) {
            ++*n;
            co_await NextFrame();
        }
    }(&other));
    // Stops both routines started under this name, each having counted once, and leaves the one
    // started from a lambda, which has no such name.
    host->StopCoroutine("Counting");
    Frames(2);
    EXPECT_EQ(host->counted, 2);
    EXPECT_EQ(other, 3);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(other, 3);

    host->GetGameObject()->SetActive(false);
    ClearLog();
    Coroutine c = host->StartCoroutine("Counting");
    // A refused start answers an empty handle that tests false, and logs a message.
    EXPECT_FALSE(c);
    EXPECT_EQ(LoggedContaining("routine not started"), 1);
    EXPECT_FALSE(host->StartCoroutine("Nope"));
}

TEST_F(RoutinesTest, ARoutineCanStopItselfAndOthersFromInside) {
    int after = 0;
    host->StartCoroutine([](Host* h, int* a) -> Routine {
        co_await NextFrame();
        // The routine stops itself while its body is still running. The call returns and the body
        // reaches the next wait, but it is never resumed from there.
        h->StopAllCoroutines();
        co_await NextFrame();
        ++*a;
    }(host, &after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Engine::Instance().LiveRoutines(), 0u);
}

TEST_F(RoutinesTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }());
    host->StartCoroutine("Counting");
    Frames(3);
    // The message names the component's type and its object. The count of 4, one at the start and
    // one for each of three frames, shows that the other routine of the same owner was not
    // disturbed.
    EXPECT_EQ(LoggedContaining("routine of Host on 'Host' failed: routine broke"), 1);
    EXPECT_EQ(host->counted, 4);
}

TEST_F(RoutinesTest, AThrowingWaitPredicateEndsItsRoutineWhateverItThrows) {
    struct Case {
        const char* what;
        std::function<bool()> predicate;
        const char* logged;
    } cases[] = {
        {"a std exception", []() -> bool { throw std::runtime_error("bad flag"); },
         "routine wait predicate of Host on 'Host' failed: bad flag"},
        {"anything else", []() -> bool { throw 42; },
         "routine wait predicate of Host on 'Host' failed: unknown exception"},
    };
    for (auto& c : cases) {
        Engine::Instance().Reset();
        ClearLog();
        host = GameObject::Create("Host")->AddComponent<Host>();
        bool resumed = false;
        // The predicate is passed by value, so the routine's frame keeps its own copy.
        host->StartCoroutine([](std::function<bool()> predicate, bool* r) -> Routine {
            co_await WaitUntil(predicate);
            *r = true;
        }(c.predicate, &resumed));
        host->StartCoroutine("Counting");
        Frames(3);
        // Exactly one message in three frames: after the first throw the predicate is not asked
        // again. A thrown int carries no text, hence "unknown exception".
        EXPECT_EQ(LoggedContaining(c.logged), 1) << c.what;
        EXPECT_FALSE(resumed) << c.what;
        // The one left is Counting, started on the same host.
        EXPECT_EQ(Engine::Instance().LiveRoutines(), 1u) << c.what;
        EXPECT_EQ(host->counted, 4) << c.what;
    }
}

}  // namespace
