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

TEST_F(FramePacerTest, ALateFrameRestartsTheScheduleInsteadOfBursting) {
    pacer().SetTargetFrameRate(50);
    pacer().WaitForNextFrame();
    time.now += 100ms;  // a long hitch
    pacer().WaitForNextFrame();
    time.now += 5ms;
    pacer().WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 3u);
    EXPECT_EQ(time.sleeps[1], 20ms);
    EXPECT_EQ(time.sleeps[2], 15ms);
}

TEST_F(FramePacerTest, ZeroOrNegativeRateDoesNotPace) {
    for (int fps : {0, -1}) {
        pacer().SetTargetFrameRate(fps);
        pacer().WaitForNextFrame();
    }
    EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
