#pragma once
// The one clock of the game. Game time is scaled by timeScale (0 pauses it, 0.15 is slow motion); real
// (unscaled) time always runs. The engine advances both once per frame from a Clock, and by exactly
// fixedDeltaTime per physics step; nothing else reads the wall clock.
#include <chrono>
#include <cstdint>

namespace engine {

// Source of real time in seconds. Headless runs use ManualClock and move it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class ManualClock : public Clock {
public:
    double Now() const override { return m_Now; }
    void Advance(double seconds) {
        if (seconds > 0) m_Now += seconds;
    }

private:
    double m_Now = 0;
};

class SystemClock : public Clock {
public:
    SystemClock() : m_Start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    }

private:
    std::chrono::steady_clock::time_point m_Start;
};

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Game seconds since start; inside a physics step, the time of that step.
    static float time() { return static_cast<float>(s_InFixedStep ? s_FixedTime : s_Time); }
    static float unscaledTime() { return static_cast<float>(s_UnscaledTime); }
    // Scaled length of this frame; inside a physics step, fixedDeltaTime.
    static float deltaTime() { return s_InFixedStep ? kFixedDeltaTime : s_DeltaTime; }
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(s_FixedTime); }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s_FrameCount; }
    static float realtimeSinceStartup() { return static_cast<float>(s_Realtime); }
    static bool inFixedTimeStep() { return s_InFixedStep; }

    // Full-precision values the scheduler compares against.
    static double GameTimeExact() { return s_InFixedStep ? s_FixedTime : s_Time; }
    static double RealTimeExact() { return s_Realtime; }

private:
    friend class Engine;
    static void ResetAll();

    static inline double s_Time = 0;
    static inline double s_FixedTime = 0;
    static inline double s_UnscaledTime = 0;
    static inline double s_Realtime = 0;
    static inline float s_DeltaTime = 0;
    static inline float s_UnscaledDeltaTime = 0;
    static inline float s_TimeScale = 1;
    static inline int64_t s_FrameCount = 0;
    static inline bool s_InFixedStep = false;
};

inline void Time::ResetAll() {
    s_Time = s_FixedTime = s_UnscaledTime = s_Realtime = 0;
    s_DeltaTime = s_UnscaledDeltaTime = 0;
    s_TimeScale = 1;
    s_FrameCount = 0;
    s_InFixedStep = false;
}

}  // namespace engine
