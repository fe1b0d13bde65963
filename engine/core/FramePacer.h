#pragma once
// Paces window frames to a target frame rate: after a frame, sleep until the next frame is due. A
// window's vsync alone is not enough (a software renderer or a virtual display presents at once), and an
// unpaced loop burns every core it can get. Headless runs do not pace: they step as fast as they can.
#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using SleepFn = std::function<void(Clock::duration)>;
    using NowFn = std::function<Clock::time_point()>;

    static FramePacer& Instance();

    // fps <= 0 turns pacing off. The default is 60.
    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const { return m_TargetFps; }

    // Sleeps until one frame period after the previous frame was due. A frame that ran late is not
    // slept after; it starts the schedule again from now, so a slow stretch is not followed by a burst of
    // unpaced frames either.
    void WaitForNextFrame();

    // For tests: the clock and the sleep.
    void SetTimeSource(NowFn now, SleepFn sleep);

private:
    FramePacer();

    int m_TargetFps = 60;
    Clock::time_point m_NextFrame{};
    NowFn m_Now;
    SleepFn m_Sleep;
};

}  // namespace engine
