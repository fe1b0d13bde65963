#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Room made at once for a sequence's steps (see the constructor).
constexpr size_t kItemsReserved = 4;

// A child's own time at sequence time `to`: exactly its end once the timeline is past it, whatever
// rounding does to to - start (the sequence's length was summed the same way).
double ChildTime(double start, double span, double to) {
    if (to >= start + span) return span;
    return std::clamp(to - start, 0.0, span);
}

}  // namespace

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = MakeTween<Sequence>();
    RegisterTween(sequence);
    return sequence;
}

Sequence::Sequence() {
    m_Ease = Ease::Linear;
    // The game's sequences hold a few steps (a move, a fade, a callback): room for them at once rather
    // than a list regrown at each append of every shot's sequence.
    m_Items.reserve(kItemsReserved);
}

bool Sequence::CanEdit(const char* what) const {
    if (!IsActive()) {
        LogError("Sequence: {} on a killed sequence is ignored", what);
        return false;
    }
    if (m_Captured) {
        LogError("Sequence: {} after the sequence started is ignored", what);
        return false;
    }
    return true;
}

bool Sequence::CanNest(const TweenPtr& tween) const {
    if (!tween) {
        LogError("Sequence: an empty tween cannot be added");
        return false;
    }
    if (!tween->IsActive() || tween->IsNested()) {
        LogError("Sequence: a tween that is killed or already in a sequence cannot be added");
        return false;
    }
    if (tween->m_Captured || tween->m_Position > 0.0) {
        LogError("Sequence: a tween that has already started cannot be added");
        return false;
    }
    for (const Tween* t = this; t != nullptr; t = t->m_Parent) {
        if (t == tween.get()) {
            LogError("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    return true;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (CanEdit("Append") && CanNest(tween)) Place(m_Duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (CanEdit("Join") && CanNest(tween)) Place(m_LastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
    if (CanEdit("Insert") && CanNest(tween)) Place(std::max(0.0f, time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanEdit("AppendInterval")) return *this;
    m_LastStart = m_Duration;
    SetDuration(m_Duration + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanEdit("PrependInterval")) return *this;
    const double shift = std::max(0.0f, seconds);
    for (Item& item : m_Items) item.start += shift;
    m_LastStart = 0.0;
    SetDuration(m_Duration + shift);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    if (CanEdit("AppendCallback")) PlaceCallback(m_Duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback fn) {
    if (CanEdit("InsertCallback")) PlaceCallback(std::max(0.0f, time), std::move(fn));
    return *this;
}

void Sequence::Place(double start, const TweenPtr& tween) {
    if (tween->m_Loops < 0) {
        LogWarning("Sequence: an endlessly looping tween plays once inside a sequence");
        tween->m_Loops = 1;
        tween->RefreshFullDuration();
    }
    tween->m_Parent = this;
    TweenManager::Instance().NoteNested();
    Item item;
    item.start = start;
    item.span = tween->FullDuration();
    item.tween = tween;
    AddItem(std::move(item));
}

void Sequence::PlaceCallback(double start, Callback fn) {
    Item item;
    item.start = start;
    item.callback = std::move(fn);
    AddItem(std::move(item));
}

void Sequence::AddItem(Item item) {
    m_LastStart = item.start;
    SetDuration(std::max(m_Duration, item.start + item.span));
    auto at = std::upper_bound(m_Items.begin(), m_Items.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    m_Items.insert(at, std::move(item));
}

double Sequence::EaseTime(double local) const {
    const double duration = m_Duration;
    if (duration <= 0.0 || m_Ease == Ease::Linear) return local;
    const float linear = static_cast<float>(local / duration);
    const float eased = (m_Ease == Ease::Custom && m_EaseCurve) ? m_EaseCurve(Clamp01(linear))
                                                                : EvaluateEase(m_Ease, linear, m_EaseParams);
    return std::clamp(static_cast<double>(eased) * duration, 0.0, duration);
}

void Sequence::Advance(int /*loop*/, double from, double to, bool localForward, std::uint64_t serial) {
    const double easedFrom = EaseTime(from);
    const double easedTo = EaseTime(to);
    const bool forward = easedTo > easedFrom ? true : (easedTo < easedFrom ? false : localForward);
    if (forward) {
        AdvanceForward(easedTo, serial);
    } else {
        AdvanceBackward(easedTo);
    }
}

void Sequence::AdvanceForward(double to, std::uint64_t serial) {
    // Index loop: a callback may not change the timeline (it is locked), but it may kill the sequence.
    for (size_t i = 0; i < m_Items.size(); ++i) {
        Item& item = m_Items[i];
        if (item.start > to) break;
        if (!item.tween) {
            if (item.fired) continue;
            item.fired = true;
            Fire(item.callback);
        } else {
            item.tween->MoveTo(ChildTime(item.start, item.span, to), true);
        }
        if (Aborted(serial)) return;
    }
}

void Sequence::AdvanceBackward(double to) {
    for (size_t i = m_Items.size(); i-- > 0;) {
        Item& item = m_Items[i];
        if (!item.tween) {
            if (to < item.start) item.fired = false;
            continue;
        }
        if (item.tween->m_Captured) item.tween->MoveTo(ChildTime(item.start, item.span, to), false);
    }
}

void Sequence::RewindChildren() {
    AdvanceBackward(0.0);
}

void Sequence::ResetCallbacks() {
    for (Item& item : m_Items) item.fired = false;
}

void Sequence::OnLoopStart(int /*loop*/) {
    switch (GetLoopType()) {
        case LoopType::Yoyo:
            break;
        case LoopType::Incremental:
            ShiftIncrement(1);
            RewindChildren();
            break;
        case LoopType::Restart:
            RewindChildren();
            break;
    }
    ResetCallbacks();
}

void Sequence::OnLoopsRewound(int loops) {
    ResetCallbacks();
    if (GetLoopType() != LoopType::Incremental) return;
    // Children waiting at position 0 still show the later loop's values: show the earlier ones.
    ShiftIncrement(-loops);
    ApplyStartState();
}

void Sequence::ApplyStartState() {
    for (size_t i = m_Items.size(); i-- > 0;) {
        Item& item = m_Items[i];
        if (item.tween) {
            item.tween->ForceRewind();
        } else {
            item.fired = false;
        }
    }
}

void Sequence::ShiftIncrement(int steps) {
    for (Item& item : m_Items) {
        if (item.tween) item.tween->ShiftIncrement(steps);
    }
}

bool Sequence::TargetsAlive() const {
    if (!OwnTargetAlive()) return false;
    for (const Item& item : m_Items) {
        if (item.tween && !item.tween->TargetsAlive()) return false;
    }
    return true;
}

bool Sequence::UsesTarget(const void* key) const {
    if (Tween::UsesTarget(key)) return true;
    for (const Item& item : m_Items) {
        if (item.tween && item.tween->UsesTarget(key)) return true;
    }
    return false;
}

void Sequence::MarkKilled() {
    Tween::MarkKilled();
    for (Item& item : m_Items) {
        if (item.tween) item.tween->MarkKilled();
    }
}

void Sequence::FireKillRecursive() {
    // A killed sequence takes no more items, so its list stays as it is while the handlers run; each
    // child (and the sequence) is held while its handler runs, as a handler may drop the last outside
    // reference to it. Walked in place: sequences die on every shot and hit.
    auto keepAlive = shared_from_this();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (TweenPtr child = m_Items[i].tween) child->FireKillRecursive();
    }
    Tween::FireKillRecursive();
}

}  // namespace engine
