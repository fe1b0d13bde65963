#pragma once
// Tweens: a value animated over time through a getter/setter pair, and the base that sequences share.
//
// A tween is created through a factory (Tween::To, Sequence::Create or the shortcuts), which hands it to
// the TweenManager; it starts on the manager's next Update and, unless auto-kill is switched off, is
// killed when it completes. Configure it in the frame it is created: delay, loops and ease are read as
// the tween runs, but a tween that is already nested in a sequence is controlled by that sequence only.
//
// Time model: a tween first waits its delay (once, not per loop), then plays `loops` loops of
// `duration` seconds. Moving a tween backward in time (Restart, or a parent sequence playing a yoyo
// loop back) restores earlier values but fires no callbacks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;
template <typename T>
class ValueTween;

// Memory for tweens: the block of a tween that is gone (its last pointer dropped) is kept and handed to
// the next tween of the same size, which is built afresh in it. Shots and casings make a tween or two
// each, so once the game is warm they no longer reach the heap. Main thread only; defined in
// TweenManager.cpp.
void* TakeTweenBlock(std::size_t bytes);
void ReturnTweenBlock(void* block, std::size_t bytes) noexcept;

// The allocator of std::allocate_shared for tweens (object and its shared count in one block). It
// constructs through its own construct(), so tween constructors stay private to the factories.
template <typename T>
class TweenAllocator {
public:
    using value_type = T;
    TweenAllocator() = default;
    template <typename U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) { return static_cast<T*>(TakeTweenBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { ReturnTweenBlock(block, n * sizeof(T)); }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    void destroy(U* at) noexcept {
        at->~U();
    }
    template <typename U>
    bool operator==(const TweenAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T, typename... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(TweenAllocator<T>{}, std::forward<Args>(args)...);
}

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backward
    Incremental,  // every loop continues from where the previous one ended
};

// A tween's id: none, a number or a text. Number 5 and text "5" are different ids.
using TweenId = std::variant<std::monostate, int, std::string>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // A tween from the getter's value (read when the tween starts, after its delay) to `endValue`.
    // T is float, Vec2, Vec3 or Color.
    template <typename T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(T)> setter,
                                             const std::type_identity_t<T>& endValue, float duration);

    // --- Settings ---
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Back curves take `overshootOrAmplitude` as their overshoot, elastic curves as their amplitude;
    // `period` only shapes elastic curves (0 keeps the default).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetEase(EaseFunction curve);
    // `loops` is the number of plays; kInfiniteLoops (-1) plays until killed; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // The object the tween animates, for KillTarget / IsTweening; never dereferenced.
    Tween& SetTarget(const void* key);
    // true: the tween runs on unscaled (real) time and keeps running while the game's time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // false keeps a completed tween alive so that it can be restarted; it must then be killed by hand.
    Tween& SetAutoKill(bool autoKill);
    // Asked once per update; when it answers false the tween is killed at once with no callback at all
    // (its target was destroyed, so neither the setter nor the callbacks may run again).
    Tween& SetTargetAlive(std::function<bool()> alive);
    // The same test for the common case of a target that belongs to an object: alive while `owner` is.
    // Either setting replaces the other, the last one counts.
    Tween& SetTargetOwner(Object* owner);

    Tween& OnStart(Callback fn);         // once, when the first loop begins (after the delay)
    Tween& OnUpdate(Callback fn);        // after every update that moved the value
    Tween& OnStepComplete(Callback fn);  // at the end of every loop
    Tween& OnComplete(Callback fn);      // when the last loop ends (or on Complete())
    Tween& OnKill(Callback fn);          // when the tween is killed (not on a liveness kill)

    // --- Controls (ignored, with a warning, on a tween nested in a sequence) ---
    // Kills the tween; with `complete` it first jumps to its end, firing its completion.
    void Kill(bool complete = false);
    // Jumps to the end and completes; an infinitely looping tween completes at the end of its loop.
    void Complete();
    void Pause();
    void Play();
    // Back to the start of its delay, values restored, playing; OnStart fires again.
    void Restart();

    // --- State ---
    bool IsActive() const { return !m_Killed; }
    bool IsPlaying() const { return !m_Killed && !m_Paused && !m_Completed; }
    bool IsComplete() const { return m_Completed; }
    bool IsNested() const { return m_Parent != nullptr; }
    // Seconds played after the delay, over all loops.
    float Elapsed() const;
    float Delay() const { return m_Delay; }
    float Duration() const { return static_cast<float>(m_Duration); }  // one loop
    int Loops() const { return m_Loops; }
    LoopType GetLoopType() const { return m_LoopType; }
    int CompletedLoops() const;
    const TweenId& Id() const { return m_Id; }
    bool HasId(int id) const;
    bool HasId(std::string_view id) const;
    const void* Target() const { return m_Target; }
    bool IgnoresTimeScale() const { return m_IgnoreTimeScale; }

protected:
    Tween();

    // Called once, when the tween first leaves its delay: read start values.
    virtual void Capture() {}
    // Show the state at local time `to` (0..duration within `loop`, yoyo already applied), coming from
    // local time `from`. `localForward` tells the direction when from == to.
    virtual void Advance(int loop, double from, double to, bool localForward, std::uint64_t serial) = 0;
    // A new loop begins moving forward in time (after loop `loop` - 1 ended).
    virtual void OnLoopStart(int /*loop*/) {}
    // Moving backward in time went back `loops` loop boundaries.
    virtual void OnLoopsRewound(int /*loops*/) {}
    // Incremental loops of a parent sequence move every value on by one more step.
    virtual void ShiftIncrement(int /*steps*/) {}
    // Show the state at the very start again, even where the position already is 0.
    virtual void ApplyStartState() = 0;
    // Position 0 with its start state shown, no callbacks; for a tween that has started only.
    void ForceRewind();
    virtual bool TargetsAlive() const { return OwnTargetAlive(); }
    bool OwnTargetAlive() const {
        if (m_HasTargetOwner) return !m_TargetOwner.IsEmpty();
        return !m_TargetAlive || m_TargetAlive();
    }
    virtual bool UsesTarget(const void* key) const { return m_Target == key; }
    virtual void FireKillRecursive();
    // A killed sequence takes its nested tweens with it.
    virtual void MarkKilled() { m_Killed = true; }

    // Callbacks fire unless the tween or an ancestor is moving backward in time. Asked after every
    // step of every tween, mostly of callbacks nobody set: that answer is had without a call.
    void Fire(const Callback& fn) {
        if (fn && !IsMuted()) fn();
    }
    // Whether a callback run since the move began started another move or killed the tween. A killed
    // sequence marks every tween nested in it (and only that kills a nested one), so the tween's own
    // mark answers for its whole chain.
    bool Aborted(std::uint64_t serial) const { return serial != m_Serial || m_Killed; }
    bool IsMuted() const;
    bool IsOddYoyoLoop(int loop) const { return m_LoopType == LoopType::Yoyo && (loop % 2) == 1; }
    bool IsInfinite() const { return m_Loops < 0 && m_Duration > 0.0; }
    int EffectiveLoops() const;
    // delay + duration x loops; +infinity for infinite loops. Kept with the settings it follows: every
    // move of every tween asks for it.
    double FullDuration() const { return m_FullDuration; }
    void SetDuration(double seconds) {
        m_Duration = seconds;
        RefreshFullDuration();
    }
    void RefreshFullDuration();
    // Moves to `position` (seconds since creation, delay included), firing what is passed on the way.
    void MoveTo(double position, bool forward);
    bool WarnIfNested(const char* what) const;

    Ease m_Ease = Ease::OutQuad;
    EaseParams m_EaseParams;
    EaseFunction m_EaseCurve;
    Sequence* m_Parent = nullptr;
    bool m_Captured = false;

private:
    friend class Sequence;
    friend class TweenManager;

    struct LoopPoint {
        int loop = 0;
        double in = 0;  // time within the loop, 0..duration
    };
    // Asked twice a step: most tweens play once, and their only loop is answered here.
    LoopPoint LoopAt(double position) const {
        if (m_Loops == 1 && m_Duration > 0.0) {
            const double t = position - m_Delay;
            if (t <= 0.0) return {0, 0.0};
            // At the end exactly, whatever rounding did to position - delay.
            if (position >= m_FullDuration) return {0, m_Duration};
            if (!std::isnan(t)) return {0, t < m_Duration ? t : m_Duration};
        }
        return LoopAtAnyLoops(position);
    }
    LoopPoint LoopAtAnyLoops(double position) const;
    double Local(int loop, double in) const;
    void MoveForward(double position, std::uint64_t serial);
    void MoveBackward(double position, std::uint64_t serial);
    void FireStepCompleteOnce(int loop);
    void FinishIfDone(double position);
    void KillNow();
    void KillSilently();
    // One frame of the manager: liveness test, then `dt` seconds forward. The caller keeps the tween
    // alive meanwhile (the manager's list does).
    void Step(double dt);

    double m_Duration = 0;
    double m_FullDuration = 0;
    double m_Position = 0;
    float m_Delay = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    TweenId m_Id;
    const void* m_Target = nullptr;
    bool m_IgnoreTimeScale = false;
    bool m_AutoKill = true;
    bool m_Killed = false;
    bool m_Paused = false;
    bool m_Completed = false;
    bool m_StartFired = false;
    int m_StepDoneLoop = -1;
    int m_MuteDepth = 0;
    std::uint64_t m_Serial = 0;
    std::function<bool()> m_TargetAlive;
    Handle<Object> m_TargetOwner;
    bool m_HasTargetOwner = false;
    Callback m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// Arithmetic a tweened value needs; Color is treated channel by channel.
template <typename T>
struct TweenValueMath {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
};
template <>
struct TweenValueMath<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

template <typename T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;

template <typename T>
class ValueTween : public Tween {
    static_assert(TweenValue<T>, "tweened values are float, Vec2, Vec3 or Color");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // An offset added to the start value at eased progress p, instead of moving towards the end value
    // (punch and shake use it; the value returns to its start when the offset does).
    using OffsetCurve = std::function<T(float)>;

    // The end value is added to the start value read when the tween starts.
    ValueTween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the given value is applied now.
    ValueTween& From(bool relative = false);
    // Plays from `startValue` to the given value: `startValue` is applied now.
    ValueTween& From(const T& startValue);
    ValueTween& SetOffsetCurve(OffsetCurve curve);

    const T& StartValue() const { return m_Start; }
    const T& EndValue() const { return m_End; }

protected:
    void Capture() override;
    void Advance(int loop, double from, double to, bool localForward, std::uint64_t serial) override;
    void ShiftIncrement(int steps) override { m_IncrementShift += steps; }
    void ApplyStartState() override { Advance(0, 0.0, 0.0, false, 0); }

private:
    friend class Tween;
    template <typename>
    friend class TweenAllocator;
    ValueTween(Getter getter, Setter setter, const T& end, float duration);

    float EasedProgress(double local, bool localForward) const;
    bool WarnIfStarted(const char* what) const;

    Getter m_Getter;
    Setter m_Setter;
    T m_Start{};
    T m_End{};
    OffsetCurve m_OffsetCurve;
    bool m_Relative = false;
    int m_IncrementShift = 0;
};

// Hands a new tween to the manager; defined in TweenManager.cpp.
void RegisterTween(const TweenPtr& tween);
// The manager's default ease for new value tweens.
Ease DefaultTweenEase();
void LogTweenWarning(const char* what);

template <typename T>
std::shared_ptr<ValueTween<T>> Tween::To(std::function<T()> getter, std::function<void(T)> setter,
                                         const std::type_identity_t<T>& endValue, float duration) {
    auto tween = MakeTween<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
    RegisterTween(tween);
    return tween;
}

template <typename T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, const T& end, float duration)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {
    SetDuration(duration > 0.0f ? duration : 0.0f);
    m_Ease = DefaultTweenEase();
}

template <typename T>
bool ValueTween<T>::WarnIfStarted(const char* what) const {
    if (!m_Captured) return false;
    LogTweenWarning(what);
    return true;
}

template <typename T>
ValueTween<T>& ValueTween<T>::SetRelative(bool relative) {
    if (!WarnIfStarted("SetRelative after the tween started is ignored")) m_Relative = relative;
    return *this;
}

template <typename T>
ValueTween<T>& ValueTween<T>::From(bool relative) {
    if (WarnIfStarted("From after the tween started is ignored")) return *this;
    const T current = m_Getter ? m_Getter() : T{};
    m_Start = relative ? TweenValueMath<T>::Add(current, m_End) : m_End;
    m_End = current;
    m_Relative = false;
    m_Captured = true;
    if (m_Setter) m_Setter(m_Start);
    return *this;
}

template <typename T>
ValueTween<T>& ValueTween<T>::From(const T& startValue) {
    if (WarnIfStarted("From after the tween started is ignored")) return *this;
    m_Start = startValue;
    if (m_Relative) m_End = TweenValueMath<T>::Add(m_Start, m_End);
    m_Relative = false;
    m_Captured = true;
    if (m_Setter) m_Setter(m_Start);
    return *this;
}

template <typename T>
ValueTween<T>& ValueTween<T>::SetOffsetCurve(OffsetCurve curve) {
    m_OffsetCurve = std::move(curve);
    return *this;
}

template <typename T>
void ValueTween<T>::Capture() {
    m_Start = m_Getter ? m_Getter() : T{};
    if (m_Relative) m_End = TweenValueMath<T>::Add(m_Start, m_End);
}

template <typename T>
float ValueTween<T>::EasedProgress(double local, bool localForward) const {
    const double duration = Duration();
    const float linear = duration > 0.0 ? static_cast<float>(local / duration) : (localForward ? 1.0f : 0.0f);
    if (m_Ease == Ease::Custom && m_EaseCurve) return m_EaseCurve(Clamp01(linear));
    return EvaluateEase(m_Ease, linear, m_EaseParams);
}

template <typename T>
void ValueTween<T>::Advance(int loop, double /*from*/, double to, bool localForward,
                            std::uint64_t /*serial*/) {
    using M = TweenValueMath<T>;
    const float progress = EasedProgress(to, localForward);
    T value = m_OffsetCurve ? M::Add(m_Start, m_OffsetCurve(progress))
                            : M::Add(m_Start, M::Scale(M::Sub(m_End, m_Start), progress));
    int steps = m_IncrementShift;
    if (GetLoopType() == LoopType::Incremental) steps += loop;
    if (steps != 0 && !m_OffsetCurve) value = M::Add(value, M::Scale(M::Sub(m_End, m_Start), float(steps)));
    if (m_Setter) m_Setter(value);
}

}  // namespace engine
