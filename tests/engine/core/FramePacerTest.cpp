#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::FramePacer;

// A fake clock that the sleeps move forward, plus the work time each frame takes.
struct FakeTime {
    FramePacer::Clock::time_point now{std::chrono::seconds(100)};
    std::vector<FramePacer::Clock::duration> sleeps;

    void Install(FramePacer& pacer) {
        pacer.SetTimeSource([this] { return now; },
                            [this](FramePacer::Clock::duration d) {
                                sleeps.push_back(d);
                                now += d;
                            });
    }
};

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { time.Install(pacer()); }
    void TearDown() override {
        pacer().SetTimeSource({}, {});
        pacer().SetTargetFrameRate(60);
    }
    static FramePacer& pacer() { return FramePacer::Instance(); }
    FakeTime time;
};

TEST_F(FramePacerTest, FastFramesSleepTheRestOfThePeriod) {
    pacer().SetTargetFrameRate(50);  // 20 ms a frame
    for (int i = 0; i < 5; ++i) {
        time.now += 5ms;  // the frame's work
        pacer().WaitForNextFrame();
    }
    ASSERT_EQ(time.sleeps.size(), 5u);
    // The first frame only starts the schedule; later frames keep to the 20 ms grid.
    for (size_t i = 1; i < time.sleeps.size(); ++i) EXPECT_EQ(time.sleeps[i], 15ms) << "frame " << i;
}

// A frame that overruns its period, by a little or by a long hitch, is followed at once by the next
// (no sleep), and the frame after that keeps to a grid starting from the late frame's end, not bursting.
TEST_F(FramePacerTest, ALateFrameIsNotSleptAfterAndRestartsTheSchedule) {
    for (auto overrun : {21ms, 39ms, 40ms, 100ms}) {
        SCOPED_TRACE(testing::Message() << "frame work " << overrun.count() << " ms");
        time.sleeps.clear();
        pacer().SetTargetFrameRate(50);  // 20 ms a frame
        pacer().WaitForNextFrame();      // starts the schedule: sleeps one period
        time.now += overrun;
        pacer().WaitForNextFrame();
        time.now += 5ms;
        pacer().WaitForNextFrame();
        ASSERT_EQ(time.sleeps.size(), 2u);
        EXPECT_EQ(time.sleeps[0], 20ms);
        EXPECT_EQ(time.sleeps[1], 15ms);
    }
}

TEST_F(FramePacerTest, ZeroOrNegativeRateDoesNotPace) {
    for (int fps : {0, -1}) {
        pacer().SetTargetFrameRate(fps);
        pacer().WaitForNextFrame();
    }
    EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
