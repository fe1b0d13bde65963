/*
 * Checks tasks that hand work to another thread or wait on the clock, and continue from the frame
 * loop on the main thread. Small coroutines record thread ids or times through pointers to the
 * test's locals, and the tests step frames until they end. Work on a real thread is awaited with a
 * wall-clock limit, while delays are checked by an exact number of frames. Failures are followed
 * from the worker through nested tasks to whoever reads the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/Task.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class Host : public Component {};

class TasksTest : public CoreTest {
protected:
    // Steps frames until `done` or a generous bound; worker threads need real time, not frames.
    template <typename Pred>
    bool FramesUntil(Pred done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Engine::Instance().Frame(0.02f);
            std::this_thread::yield();
        }
        // Asked once more, so work that ended just as time ran out still counts.
        return done();
    }
};

// Writes through both pointers, the second one only after resuming, so the ids must live until the
// task is done.
Task<int> ComputeOnWorker(std::thread::id* workerThread, std::thread::id* resumedOn) {
    int value = co_await RunOnWorkerThread([workerThread] {
        *workerThread = std::this_thread::get_id();
        return 6 * 7;
    });
    *resumedOn = std::this_thread::get_id();
    co_return value;
}

TEST_F(TasksTest, RunOnWorkerThreadRunsOffTheMainThreadAndResumesOnItWithTheResult) {
    std::thread::id worker, resumed;
    Task<int> task = ComputeOnWorker(&worker, &resumed);
    // Holds however fast the worker is, because no frame has run yet to resume the coroutine.
    EXPECT_FALSE(task.IsDone());
    ASSERT_TRUE(FramesUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(task.GetResult(), 42);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(resumed, std::this_thread::get_id());
}

// A deterministic run does the work on the calling thread, yet the awaiter still resumes from the
// frame loop, never inside the call that started it.
TEST_F(TasksTest, InlineBackgroundWorkRunsOnTheCallerAndResumesOnTheNextFrame) {
    BackgroundWork::SetInline(true);
    std::thread::id worker, resumed;
    Task<int> task = ComputeOnWorker(&worker, &resumed);
    // Switched back right after the start, since the work has already run by now; later tests get
    // real threads again.
    BackgroundWork::SetInline(false);
    EXPECT_EQ(worker, std::this_thread::get_id());
    EXPECT_FALSE(task.IsDone());
    Engine::Instance().Frame(0.02f);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.GetResult(), 42);
}

TEST(SharedRandomTest, TheSameSeedGivesTheSameDraws) {
    auto draws = [] {
        std::vector<uint32_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(SharedRandom()());
        return out;
    };
    // Seeding before each set of draws restarts the sequence, so the comparison does not depend on
    // earlier use of the shared generator.
    SeedSharedRandom(7);
    const std::vector<uint32_t> first = draws();
    SeedSharedRandom(7);
    EXPECT_EQ(draws(), first);
    SeedSharedRandom(8);
    EXPECT_NE(draws(), first);
}

Task<std::string> FailOnWorker() {
    // The await rethrows what the work threw, so the return below is not reached.
    co_await RunOnWorkerThread([] { throw std::runtime_error("disk on fire"); });
    co_return "unreachable";
}

Task<std::string> CatchFromInnerTask() {
    try {
        // The exception passes from the worker into the inner task and is thrown again here,
        // inside the try block.
        co_return co_await FailOnWorker();
    } catch (const std::exception& e) {
        co_return std::string("caught: ") + e.what();
    }
}

TEST_F(TasksTest, AnExceptionOnTheWorkerReachesTheAwaiter) {
    Task<std::string> task = CatchFromInnerTask();
    ASSERT_TRUE(FramesUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(task.GetResult(), "caught: disk on fire");

    Task<std::string> direct = FailOnWorker();
    ASSERT_TRUE(FramesUntil([&] { return direct.IsDone(); }));
    // A failed task also counts as done; its exception is thrown when the result is read.
    EXPECT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.GetResult(), std::runtime_error);
}

Task<void> DelayTwice(std::vector<double>* stamps) {
    co_await Delay(0.1);
    stamps->push_back(Time::time());
    co_await Delay(0.1, true);
    stamps->push_back(Time::realtimeSinceStartup());
}

TEST_F(TasksTest, DelayCountsGameOrRealTimeFromTheFrameLoop) {
    std::vector<double> stamps;
    Task<void> task = DelayTwice(&stamps);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    Frames(4);
    EXPECT_TRUE(stamps.empty());
    Frames(1);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_NEAR(stamps[0], 0.1, 1e-5);
    Time::SetTimeScale(0);  // the real-time delay goes on
    Frames(5);
    EXPECT_TRUE(task.IsDone());
    // Ten frames of 0.02 s make 0.2 s: real time here advances by the frame steps, not by the wall
    // clock.
    EXPECT_NEAR(stamps[1], 0.2, 1e-5);
}

TEST_F(TasksTest, ARoutineAwaitsATaskAndGetsItsValue) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int got = 0;
    std::thread::id w, r;
    // The pointers go in as parameters because the coroutine keeps copies of those. Captures would
    // live in the temporary lambda, which is gone after this statement while the routine is still
    // waiting.
    host->StartCoroutine([](int* out, std::thread::id* w, std::thread::id* r) -> Routine {
        *out = co_await ComputeOnWorker(w, r);
    }(&got, &w, &r));
    // Zero can stand for "not finished" because the expected value is 42.
    ASSERT_TRUE(FramesUntil([&] { return got != 0; }));
    EXPECT_EQ(got, 42);
}

TEST_F(TasksTest, CompletionCallbacksRunOnceTheTaskEnds) {
    Task<void> task = Delay(0.05);
    int calls = 0;
    task.OnCompleted([&] { ++calls; });
    // 0.04 s is before the 0.05 s delay ends; two more frames pass it.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    task.OnCompleted([&] { ++calls; });  // already done: at once
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Task<int>::FromResult(5).GetResult(), 5);
}

}  // namespace
