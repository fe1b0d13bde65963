#pragma once
// A sequence: tweens and callbacks placed on one timeline that plays as a single tween, with its own
// delay, loops, ease (applied to the timeline, linear by default), id, target and callbacks.
//
// Build it in the frame it is created; once it has started its timeline is fixed (further additions
// are refused with a logged error). A tween added to a sequence leaves the manager's list and is
// driven by the sequence only; an endlessly looping tween plays once inside a sequence.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    // At the end of the timeline.
    Sequence& Append(const TweenPtr& tween);
    // At the start of the most recently added tween, callback or interval.
    Sequence& Join(const TweenPtr& tween);
    // At `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float time, Callback fn);

    int ItemCount() const { return static_cast<int>(m_Items.size()); }

protected:
    void Advance(int loop, double from, double to, bool localForward, std::uint64_t serial) override;
    void OnLoopStart(int loop) override;
    void OnLoopsRewound(int loops) override;
    void ShiftIncrement(int steps) override;
    void ApplyStartState() override;
    bool TargetsAlive() const override;
    bool UsesTarget(const void* key) const override;
    void FireKillRecursive() override;
    void MarkKilled() override;

private:
    struct Item {
        double start = 0;
        double span = 0;  // a tween's delay + duration x loops; 0 for a callback
        TweenPtr tween;   // empty for a callback
        Callback callback;
        bool fired = false;
    };

    template <typename>
    friend class TweenAllocator;
    Sequence();
    bool CanEdit(const char* what) const;
    bool CanNest(const TweenPtr& tween) const;
    void Place(double start, const TweenPtr& tween);
    void PlaceCallback(double start, Callback fn);
    void AddItem(Item item);
    double EaseTime(double local) const;
    void AdvanceForward(double to, std::uint64_t serial);
    void AdvanceBackward(double to);
    void RewindChildren();
    void ResetCallbacks();

    // Ordered by start; equal starts keep the order they were added in. Its room is recycled like the
    // tweens themselves, so a warm game's sequences do not reach the heap for it either.
    std::vector<Item, TweenAllocator<Item>> m_Items;
    double m_LastStart = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
