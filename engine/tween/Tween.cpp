/*
 * Plays a tween along one position in seconds that covers the delay and then all loops. Step,
 * Complete, Restart and a parent sequence all go through MoveTo, which sends the change to
 * MoveForward or MoveBackward; these split the position into a loop and a time within it and pass
 * local times to the virtual Advance. Callbacks run in the middle of a move and may kill or move
 * the same tween, so each move takes a new serial and checks after callbacks whether it is still
 * the current one. Killing marks the tween first and leaves its removal to the manager's flush.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Guards against a huge frame step (or a tiny loop) running away in one update.
constexpr int kMaxLoopsPerMove = 10000;

// Restores a counter on every way out of a scope.
class ScopedIncrement {
public:
    // MoveBackward has several early returns, and a counter left raised would mute the tween for
    // good. Copying is deleted because a copy would lower the counter twice.
    explicit ScopedIncrement(int& counter) : m_Counter(counter) { ++m_Counter; }
    ~ScopedIncrement() { --m_Counter; }
    ScopedIncrement(const ScopedIncrement&) = delete;
    ScopedIncrement& operator=(const ScopedIncrement&) = delete;

private:
    int& m_Counter;
};

}  // namespace

void LogTweenWarning(const char* what) {
    LogWarning("Tween: {}", what);
}

Tween::Tween() = default;

Tween& Tween::SetDelay(float seconds) {
    // The finite check also stops NaN and infinity, which would spoil every position computed from
    // the delay.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        LogWarning("Tween: delay {} is not a positive time; using 0", seconds);
        seconds = 0.0f;
    }
    m_Delay = seconds;
    RefreshFullDuration();
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    m_Ease = ease;
    // Resets the shape, so an overshoot or period from an earlier call does not carry over to the
    // new curve.
    m_EaseParams = EaseParams{};
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SetEase(ease);
    // One number fills both fields because a back curve reads only the overshoot and an elastic
    // curve only the amplitude. A period of 0 or less keeps the default set by the call above.
    m_EaseParams.overshoot = overshootOrAmplitude;
    m_EaseParams.amplitude = overshootOrAmplitude;
    if (period > 0.0f) m_EaseParams.period = period;
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    // The previous ease stays in place, since calling an empty std::function would throw.
    if (!curve) {
        LogTweenWarning("an empty custom ease curve is ignored");
        return *this;
    }
    m_Ease = Ease::Custom;
    m_EaseCurve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 becomes 1, so a tween plays at least once.
    m_Loops = loops < 0 ? kInfiniteLoops : std::max(loops, 1);
    m_LoopType = type;
    RefreshFullDuration();
    return *this;
}

Tween& Tween::SetId(int id) {
    m_Id = id;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    m_Id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* key) {
    m_Target = key;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    m_IgnoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    m_AutoKill = autoKill;
    return *this;
}

Tween& Tween::SetTargetAlive(std::function<bool()> alive) {
    m_TargetAlive = std::move(alive);
    // The liveness function and the owner replace each other: whichever was set last decides. The
    // flag is separate from the pointer so that a null owner still differs from no owner having
    // been set.
    m_HasTargetOwner = false;
    m_TargetOwner = nullptr;
    return *this;
}

Tween& Tween::SetTargetOwner(Object* owner) {
    m_TargetAlive = nullptr;
    m_HasTargetOwner = true;
    m_TargetOwner = owner;
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    m_OnStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(Callback fn) {
    m_OnUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(Callback fn) {
    m_OnStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(Callback fn) {
    m_OnComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(Callback fn) {
    m_OnKill = std::move(fn);
    return *this;
}

// Returns true when the caller must give up. A nested tween's position belongs to its sequence,
// and outside control would put the two out of step.
bool Tween::WarnIfNested(const char* what) const {
    if (!IsNested()) return false;
    LogWarning("Tween: {} on a tween inside a sequence is ignored; control the sequence", what);
    return true;
}

void Tween::Kill(bool complete) {
    if (m_Killed || WarnIfNested("Kill")) return;
    auto keepAlive = shared_from_this();  // the flush below may drop the manager's reference
    if (complete && !m_Completed) {
        Complete();
        // Completing an auto-kill tween has already killed it and run its kill handler.
        if (m_Killed) return;
    }
    KillNow();
}

void Tween::KillNow() {
    if (m_Killed) return;
    // Marked before the handlers run, so a handler that calls Kill again returns at once. For a
    // sequence this marks the children too, before any of their handlers run.
    MarkKilled();
    FireKillRecursive();
    TweenManager::Instance().RequestFlush();
}

// Used when the target is gone: no kill handler runs, only the mark and the flush request.
void Tween::KillSilently() {
    if (m_Killed) return;
    MarkKilled();
    TweenManager::Instance().RequestFlush();
}

void Tween::FireKillRecursive() {
    if (m_OnKill) m_OnKill();
}

void Tween::Complete() {
    if (m_Killed || m_Completed || WarnIfNested("Complete")) return;
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    auto keepAlive = shared_from_this();
    if (!IsInfinite()) {
        // Finite tweens finish through the normal forward move, so the remaining step and update
        // callbacks run before OnComplete.
        MoveTo(FullDuration(), true);
        return;
    }
    // An endless tween ends with its current loop.
    const LoopPoint point = LoopAt(m_Position);
    const bool inDelay = m_Position < m_Delay;
    // With delay 1, duration 2 and position 4, the current loop is 1 and ends at 1 + 2 * 2 = 5.
    // During the delay this gives only the delay itself, and the max below raises it to the end of
    // the first loop.
    const double loopEnd = m_Delay + (point.loop + (inDelay ? 0 : 1)) * m_Duration;
    MoveTo(std::max(loopEnd, static_cast<double>(m_Delay) + m_Duration), true);
    if (m_Killed || m_Completed) return;
    // FinishIfDone ignores endless tweens, so the completion steps are done here by hand.
    m_Completed = true;
    Fire(m_OnComplete);
    if (!m_Killed && m_AutoKill && !IsNested()) KillNow();
}

void Tween::Pause() {
    if (m_Killed || WarnIfNested("Pause")) return;
    m_Paused = true;
}

void Tween::Play() {
    if (m_Killed || WarnIfNested("Play")) return;
    m_Paused = false;
}

void Tween::Restart() {
    if (m_Killed || WarnIfNested("Restart")) return;
    auto keepAlive = shared_from_this();
    // The backward move puts the start values back with callbacks muted. The captured state is
    // kept, so the replay uses the same start values, but the delay runs again and OnStart fires
    // again. A killed tween cannot be restarted, so this needs auto-kill off once the tween has
    // completed.
    if (m_Position > 0.0) MoveTo(0.0, false);
    m_Position = 0.0;
    m_Completed = false;
    m_StartFired = false;
    m_StepDoneLoop = -1;
    m_Paused = false;
}

// Time since the delay ended, summed over all loops rather than within the current one.
float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, m_Position - m_Delay));
}

int Tween::CompletedLoops() const {
    if (m_Position <= m_Delay || m_Duration <= 0.0) return m_Completed ? EffectiveLoops() : 0;
    // The small tolerance counts a loop whose end was missed by rounding alone. A tween without
    // length never gets here and reports its single loop once completed.
    const int full = static_cast<int>(std::floor((m_Position - m_Delay) / m_Duration + 1e-9));
    return IsInfinite() ? full : std::min(full, EffectiveLoops());
}

bool Tween::HasId(int id) const {
    const int* own = std::get_if<int>(&m_Id);
    return own != nullptr && *own == id;
}

bool Tween::HasId(std::string_view id) const {
    const std::string* own = std::get_if<std::string>(&m_Id);
    return own != nullptr && *own == id;
}

// Looks up through the parents, so a sequence being rewound mutes its children as well.
bool Tween::IsMuted() const {
    for (const Tween* t = this; t != nullptr; t = t->m_Parent) {
        if (t->m_MuteDepth > 0) return true;
    }
    return false;
}

int Tween::EffectiveLoops() const {
    // A loop of no length cannot repeat: it plays once.
    if (m_Duration <= 0.0) return 1;
    return m_Loops < 0 ? std::numeric_limits<int>::max() : m_Loops;
}

// Must run after any change to delay, duration or loops, as the moves compare against this value.
// Delay 1, duration 2 and 3 loops give 7. Infinity leaves an endless tween's position without an
// upper limit.
void Tween::RefreshFullDuration() {
    if (IsInfinite()) {
        m_FullDuration = std::numeric_limits<double>::infinity();
    } else {
        m_FullDuration = m_Delay + m_Duration * EffectiveLoops();
    }
}

// With delay 1, duration 2 and 3 loops, position 5 gives loop 1 at time 2, its end, and position
// 5.5 gives loop 2 at time 0.5. Positions within the delay count as the start of loop 0.
Tween::LoopPoint Tween::LoopAtAnyLoops(double position) const {
    const double t = position - m_Delay;
    if (m_Duration <= 0.0 || t <= 0.0) return {0, 0.0};
    // At the end exactly, whatever rounding did to position - delay.
    if (!IsInfinite() && position >= FullDuration()) return {EffectiveLoops() - 1, m_Duration};
    // Most tweens play once: their only loop is the first, which the division and rounding below would
    // come to as well.
    double loop = 0.0;
    if (m_Loops != 1 || std::isnan(t)) {
        // An exact loop boundary belongs to the end of the earlier loop, so a finished loop shows its end.
        loop = std::ceil(t / m_Duration) - 1.0;
        if (loop < 0.0) loop = 0.0;
        if (!IsInfinite()) loop = std::min(loop, static_cast<double>(EffectiveLoops() - 1));
        // Keeps the cast to int in range and leaves room for callers to add 1 to the loop.
        loop = std::min(loop, static_cast<double>(std::numeric_limits<int>::max() - 1));
    }
    const double in = std::clamp(t - loop * m_Duration, 0.0, m_Duration);
    return {static_cast<int>(loop), in};
}

// Odd yoyo loops run in reverse: with duration 2, time 0.5 into loop 1 is local time 1.5.
double Tween::Local(int loop, double in) const {
    return IsOddYoyoLoop(loop) ? m_Duration - in : in;
}

void Tween::Step(double dt) {
    if (m_Killed) return;
    // Checked before dt, so a tween with a dead target is dropped even in a frame where no time
    // passes. The dt test is written to reject NaN too.
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    if (!(dt > 0.0)) return;
    // No hold of its own: only the manager steps a tween, from the list that holds it.
    MoveTo(m_Position + dt, true);
}

void Tween::MoveTo(double position, bool forward) {
    const double full = FullDuration();
    position = std::clamp(position, 0.0, full);
    // A move to the same position is skipped unless it still has work to do: a forward move must
    // go on if OnStart has not fired or the end was reached without completing. This lets a tween
    // of zero length start and finish at position 0.
    if (position == m_Position && (!forward || m_StartFired) &&
        (!forward || m_Completed || position < full)) {
        return;
    }
    // A callback that moves this tween again takes a newer serial, which tells the outer move to
    // stop.
    const std::uint64_t serial = ++m_Serial;
    if (forward) {
        MoveForward(position, serial);
    } else {
        MoveBackward(position, serial);
    }
}

void Tween::MoveForward(double position, std::uint64_t serial) {
    const double old = m_Position;
    // Stored before any callback runs, so callbacks read the new position and a move made inside
    // one starts from it.
    m_Position = position;
    if (position < m_Delay) return;
    // Captured once, when the delay is over rather than when the tween is built.
    if (!m_Captured) {
        Capture();
        m_Captured = true;
    }
    if (!m_StartFired) {
        m_StartFired = true;
        Fire(m_OnStart);
        if (Aborted(serial)) return;
    }
    LoopPoint from = LoopAt(old);
    const LoopPoint to = LoopAt(position);
    int guard = 0;
    // Plays each crossed loop to its end before starting the next. With duration 1 and no delay, a
    // move from 0.5 to 2.25 plays 0.5 to 1, then 0 to 1, then 0 to 0.25, with two step callbacks.
    while (from.loop < to.loop && guard++ < kMaxLoopsPerMove) {
        const double a = Local(from.loop, from.in);
        const double b = Local(from.loop, m_Duration);
        Advance(from.loop, a, b, !IsOddYoyoLoop(from.loop), serial);
        if (Aborted(serial)) return;
        FireStepCompleteOnce(from.loop);
        if (Aborted(serial)) return;
        ++from.loop;
        from.in = 0.0;
        OnLoopStart(from.loop);
        if (Aborted(serial)) return;
    }
    if (from.loop < to.loop) from.loop = to.loop;  // the guard tripped: skip the rest of the loops
    Advance(to.loop, Local(to.loop, from.in), Local(to.loop, to.in), !IsOddYoyoLoop(to.loop), serial);
    if (Aborted(serial)) return;
    Fire(m_OnUpdate);
    if (Aborted(serial)) return;
    // Covers a move that stops exactly on a loop's end. The next move starts from that same loop
    // and reports it again, which FireStepCompleteOnce ignores.
    if (to.in >= m_Duration) FireStepCompleteOnce(to.loop);
    if (Aborted(serial)) return;
    // Only a move to the end can finish the tween (an endless one's end is never reached): most moves
    // of most tweens are not one.
    if (position >= FullDuration()) FinishIfDone(position);
}

void Tween::MoveBackward(double position, std::uint64_t serial) {
    ScopedIncrement mute(m_MuteDepth);
    const double old = m_Position;
    m_Position = position;
    // Lets the tween complete again when it is played forward later.
    if (position < FullDuration()) m_Completed = false;
    if (!m_Captured) return;  // never started: nothing to restore
    const LoopPoint from = LoopAt(old);
    const LoopPoint to = LoopAt(position);
    // Loops that will be replayed may report again. With duration 1, going back from 2.5 to 1.5
    // lowers this from 1 to 0, so the end of loop 1 fires once more; going back to exactly 2 keeps
    // it at 1.
    m_StepDoneLoop =
        std::min(m_StepDoneLoop, to.in >= m_Duration && m_Duration > 0.0 ? to.loop : to.loop - 1);
    if (from.loop == to.loop) {
        const double a = Local(from.loop, from.in);
        const double b = Local(to.loop, to.in);
        // Rewinding an odd yoyo loop moves local time forward. When both times are equal, the
        // loop's parity decides the direction.
        Advance(to.loop, a, b, b > a ? true : (b < a ? false : IsOddYoyoLoop(to.loop)), serial);
        return;
    }
    // Back to the start of the old loop, then into the earlier loop at the wanted point.
    const double start = Local(from.loop, 0.0);
    Advance(from.loop, Local(from.loop, from.in), start, IsOddYoyoLoop(from.loop), serial);
    if (Aborted(serial)) return;
    // Runs between the two Advance calls, so an incremental offset is taken back before the
    // earlier loop is shown. Loops in between are not played.
    OnLoopsRewound(from.loop - to.loop);
    if (Aborted(serial)) return;
    const double b = Local(to.loop, to.in);
    Advance(to.loop, start, b, b >= start, serial);
}

// Applies the start state even when the position is already 0, where MoveTo would return early.
// The new serial stops any move still in progress.
void Tween::ForceRewind() {
    if (!m_Captured) return;
    ScopedIncrement mute(m_MuteDepth);
    ++m_Serial;
    m_Position = 0.0;
    m_Completed = false;
    m_StepDoneLoop = -1;
    ApplyStartState();
}

void Tween::FireStepCompleteOnce(int loop) {
    // Relies on loops being reported in rising order; only the rewinding methods and Restart lower
    // the mark.
    if (m_StepDoneLoop >= loop) return;
    m_StepDoneLoop = loop;
    Fire(m_OnStepComplete);
}

void Tween::FinishIfDone(double position) {
    if (IsInfinite() || position < FullDuration() || m_Completed) return;
    // Set before the callback, so a Complete call inside it does nothing.
    m_Completed = true;
    Fire(m_OnComplete);
    // A nested tween stays alive after finishing, because its sequence may rewind and replay it.
    if (!m_Killed && m_AutoKill && !IsNested()) KillNow();
}

}  // namespace engine
