#include "engine/core/FramePacer.h"

#include <thread>

namespace engine {

FramePacer& FramePacer::Instance() {
    static FramePacer pacer;
    return pacer;
}

FramePacer::FramePacer() {
    SetTimeSource({}, {});
}

void FramePacer::SetTimeSource(NowFn now, SleepFn sleep) {
    m_Now = now ? std::move(now) : NowFn([] { return Clock::now(); });
    m_Sleep = sleep ? std::move(sleep) : SleepFn([](Clock::duration d) { std::this_thread::sleep_for(d); });
    m_NextFrame = {};
}

void FramePacer::SetTargetFrameRate(int fps) {
    m_TargetFps = fps;
    m_NextFrame = {};
}

void FramePacer::WaitForNextFrame() {
    if (m_TargetFps <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_TargetFps));
    const Clock::time_point now = m_Now();
    if (m_NextFrame == Clock::time_point{}) m_NextFrame = now + period;
    if (now < m_NextFrame) {
        m_Sleep(m_NextFrame - now);
        m_NextFrame += period;
        return;
    }
    // A late frame is followed at once by the next, which is due a period from now: sleeping here would
    // turn every overrun into a dropped frame.
    m_NextFrame = now + period;
}

}  // namespace engine
