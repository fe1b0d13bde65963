// Tweens live in recycled blocks: a tween that is gone hands its memory to the next one. The new tween
// must behave exactly as a fresh one whatever its predecessor was set to, and a warm cycle of the
// game's usual tweens must not reach the heap at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "CountingAllocator.h"
#include "TweenTestSupport.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

class TweenRecyclingTest : public tween_test::TweenFixture {
protected:
    // Runs a tween left to the manager until it is gone (killed and flushed).
    static void RunOut() { Frames(40); }
};

// What a float tween from 0 to 1 over one second, with the default ease switched to linear, shows on
// its first frames, and what its callbacks say: the behaviour of a fresh tween.
struct Trace {
    std::vector<float> values;
    std::vector<std::string> calls;
};

Trace PlayPlainTween(std::shared_ptr<engine::ValueTween<float>> tween, float& value, std::vector<std::string>& calls) {
    tween->OnComplete([&calls] { calls.push_back("complete"); });
    Trace trace;
    for (int i = 0; i < 5; ++i) {
        engine::TweenManager::Instance().Update(tween_test::kFrame, tween_test::kFrame);
        trace.values.push_back(value);
    }
    trace.calls = calls;
    return trace;
}

TEST_F(TweenRecyclingTest, AValueTweenInARecycledBlockBehavesAsAFreshOne) {
    struct Case {
        const char* name;
        std::function<void(engine::ValueTween<float>&)> configure;
        bool killByHand;  // the predecessor does not end by itself
    };
    const std::vector<Case> cases = {
        {"delayed, looping yoyo, eased, numbered",
         [](engine::ValueTween<float>& t) {
             t.SetDelay(0.5f).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InOutBack, 3.0f).SetId(7);
         },
         false},
        {"endless with a text id, paused", [](engine::ValueTween<float>& t) {
             t.SetLoops(Tween::kInfiniteLoops, LoopType::Incremental).SetId("spin").Pause();
         },
         true},
        {"kept after completion on unscaled time",
         [](engine::ValueTween<float>& t) { t.SetAutoKill(false).SetUpdate(true).SetTarget(&t); }, true},
        {"relative, with every callback",
         [](engine::ValueTween<float>& t) {
             t.SetRelative();
             t.OnStart([] {}).OnUpdate([] {}).OnStepComplete([] {}).OnKill([] {});
         },
         false},
        {"started from a given value with a custom curve",
         [](engine::ValueTween<float>& t) {
             t.From(5.0f);
             t.SetEase([](float p) { return p * p * p; });
         },
         false},
        {"with a liveness test that fails", [](engine::ValueTween<float>& t) { t.SetTargetAlive([] { return false; }); },
         false},
    };
    Manager().SetDefaultEase(Ease::Linear);
    float freshValue = 0;
    std::vector<std::string> freshCalls;
    const Trace fresh = PlayPlainTween(FloatTween(freshValue, 1, 1), freshValue, freshCalls);
    RunOut();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float oldValue = 0;
        const void* oldBlock = nullptr;
        {
            auto old = Tween::To<float>([&oldValue] { return oldValue; }, [&oldValue](float v) { oldValue = v; }, 1, 1);
            oldBlock = old.get();
            c.configure(*old);
            Frames(3);
            if (c.killByHand) old->Kill();
        }
        RunOut();
        float value = 0;
        std::vector<std::string> calls;
        auto tween = Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, 1);
        EXPECT_EQ(tween.get(), oldBlock) << "the block was not recycled";
        EXPECT_EQ(tween->Delay(), 0.0f);
        EXPECT_EQ(tween->Loops(), 1);
        EXPECT_EQ(tween->GetLoopType(), LoopType::Restart);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(tween->Id()));
        EXPECT_EQ(tween->Target(), nullptr);
        EXPECT_FALSE(tween->IgnoresTimeScale());
        EXPECT_TRUE(tween->IsPlaying());
        EXPECT_EQ(tween->Elapsed(), 0.0f);
        const Trace again = PlayPlainTween(tween, value, calls);
        EXPECT_EQ(again.values, fresh.values);
        EXPECT_EQ(again.calls, fresh.calls);
        EXPECT_FALSE(tween->IsActive()) << "auto-kill was not restored";
    }
}

TEST_F(TweenRecyclingTest, ASequenceInARecycledBlockStartsEmpty) {
    std::vector<std::string> log;
    float value = 0;
    const void* oldBlock = nullptr;
    {
        auto old = Sequence::Create();
        oldBlock = old.get();
        old->Append(FloatTween(value, 1, 1)).AppendCallback(Record(log, "old")).SetLoops(2).SetId(3);
    }
    RunOut();
    log.clear();
    auto sequence = Sequence::Create();
    EXPECT_EQ(sequence.get(), oldBlock) << "the block was not recycled";
    EXPECT_EQ(sequence->ItemCount(), 0);
    EXPECT_EQ(sequence->Duration(), 0.0f);
    EXPECT_EQ(sequence->Loops(), 1);
    sequence->AppendInterval(0.5f).AppendCallback(Record(log, "new"));
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"new"});
}

TEST_F(TweenRecyclingTest, AWarmCycleOfAShotsTweensAllocatesNothing) {
    // A shot's casing: a fade then a callback that puts it away, in a sequence with a number id.
    tween_test::FakeCanvasGroup sprite;
    struct Casing {
        int parked = 0;
    } casing;
    auto cycle = [&] {
        auto sequence = Sequence::Create();
        sequence->Append(engine::DOFade(sprite, 0, 0.5f));
        sequence->AppendCallback([&casing] { ++casing.parked; });
        sequence->SetId(42);
        sequence.reset();
        RunOut();
    };
    cycle();
    const long before = g_Allocations;
    cycle();
    EXPECT_EQ(g_Allocations - before, 0);
    EXPECT_EQ(casing.parked, 2);
}

}  // namespace
