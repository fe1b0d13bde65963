/*
 * Plays timelines built from tweens, intervals and callbacks and checks when each item starts,
 * moves, fires and ends. The tests place items on a sequence, advance the manager with Frames, and
 * compare the animated floats and a log of callback names. One default frame is 0.25 s, so four of
 * them play a timeline of 1 s. Items can be placed only until the sequence has started, so
 * building comes before stepping. The tweens and callbacks write to locals of the test, which must
 * stay alive for as long as the manager is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Sequence.h"

using engine::LoopType;
using engine::Sequence;
using Strings = std::vector<std::string>;

namespace {

class SequenceTest : public tween_test::TweenFixture {};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherEachFromWhereThePreviousLeftIt) {
    // A block bump: up 0.5 in 0.5 s, then back down in 0.5 s.
    float y = 2.0f;
    auto s = Sequence::Create();
    // The second tween has to read its start when it begins, not when it is appended. At 0.5 s it
    // reads 2.5 and gives 2.25 a frame later; a start read here would be 2.0, equal to its target,
    // and the way down would be a jump.
    s->Append(FloatTween(y, 2.5f, 0.5f)).Append(FloatTween(y, 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    const float expected[] = {2.25f, 2.5f, 2.25f, 2.0f};
    for (float e : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(y, e);
    }
    EXPECT_FALSE(s->IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0) << "nested tweens are not listed on their own";
}

TEST_F(SequenceTest, JoinRunsBesideTheLastItemAndInsertAtItsTime) {
    float a = 0, b = 0, c = 0;
    auto s = Sequence::Create();
    s->AppendInterval(0.5f).Join(FloatTween(a, 1.0f, 0.5f));  // joins the interval: starts at 0
    // Join takes the start time of b, not its end, so both begin at 0.5 s.
    s->Append(FloatTween(b, 1.0f, 0.5f)).Join(FloatTween(c, 1.0f, 1.0f));
    s->Insert(0.25f, FloatTween(a, 5.0f, 0.0f));  // no length: jumps a to 5 at 0.25 s
    // The duration is the latest end of any item: c runs from 0.5 s to 1.5 s, past the end of b at
    // 1.0 s.
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    Frames(1);
    // Halfway through its own run the first tween would write 0.5 here, so the order of writes
    // within one step matters.
    EXPECT_FLOAT_EQ(a, 5.0f) << "the later-starting jump wins over the running tween in the same step";
    Frames(2);  // 0.75 s
    // 0.25 s after their common start, b is halfway through its 0.5 s and c a quarter through its
    // 1 s.
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    Frames(3);  // 1.5 s
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireAtTheirStep) {
    // A fuse: wait, warn, wait, blow.
    Strings log;
    auto s = Sequence::Create();
    // The inserted callback is added last but fires first, because its time counts and not the
    // order of the calls: tick at 0.25 s, warn at 0.5 s, boom at 1.0 s.
    s->AppendInterval(0.5f)
        .AppendCallback(Record(log, "warn"))
        .AppendInterval(0.5f)
        .AppendCallback(Record(log, "boom"))
        .InsertCallback(0.25f, Record(log, "tick"));
    s->OnComplete(Record(log, "complete"));
    // One entry per frame. The third repeats the second because nothing lies at 0.75 s, and in the
    // last the callback on the final instant comes before the sequence's own completion.
    const Strings expected[] = {
        {"tick"}, {"tick", "warn"}, {"tick", "warn"}, {"tick", "warn", "boom", "complete"}};
    for (const Strings& e : expected) {
        Frames(1);
        EXPECT_EQ(log, e);
    }
}

TEST_F(SequenceTest, PrependIntervalDelaysEverythingAlreadyPlaced) {
    float value = 0;
    Strings log;
    auto s = Sequence::Create();
    // Before the prepend the callback lies at 0 and the tween runs from 0 to 0.5 s; afterwards
    // both are 0.5 s later.
    s->AppendCallback(Record(log, "first")).Append(FloatTween(value, 1.0f, 0.5f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(log, (Strings{"first"}));
    Frames(1);
    // 0.75 s is halfway through the shifted tween, which now runs from 0.5 s to 1.0 s.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, ACallbackAtTimeZeroFiresOnTheFirstUpdate) {
    Strings log;
    auto s = Sequence::Create();
    s->AppendCallback(Record(log, "now")).AppendInterval(1.0f);
    // The callback is due at time 0, so a step of no length is the edge case: it must neither fire
    // the callback nor use it up.
    Manager().Update(0.0f, 0.0f);
    EXPECT_TRUE(log.empty()) << "no time passed, nothing starts";
    Frames(1);
    EXPECT_EQ(log, (Strings{"now"}));
}

TEST_F(SequenceTest, OneLongStepPlaysEverythingInTimelineOrder) {
    float value = 0;
    Strings log;
    auto s = Sequence::Create();
    auto first = FloatTween(value, 1.0f, 0.5f);
    first->OnComplete(Record(log, "first done"));
    auto second = FloatTween(value, -1.0f, 0.5f);
    second->OnStart(Record(log, "second start")).OnComplete(Record(log, "second done"));
    // Both tweens drive the same float, so the first must reach its end before the second reads
    // its start, even when a single step covers both.
    s->Append(first).AppendCallback(Record(log, "between")).Append(second);
    s->OnStart(Record(log, "start")).OnComplete(Record(log, "complete"));
    Frames(1, 3.0f);
    // The end of the first tween, the callback and the start of the second all fall on 0.5 s;
    // there the order in which they were appended decides.
    EXPECT_EQ(log, (Strings{"start", "first done", "between", "second start", "second done", "complete"}));
    EXPECT_FLOAT_EQ(value, -1.0f);
}

TEST_F(SequenceTest, LoopTypesReplayTheTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> expected;  // after each 0.5 s; one tween 0 -> 1 over 1 s, 2 loops
        int marks;                    // callback at 0.5 s, fired on forward passes only
    };
    // In the second loop, restart goes from 0 to 1 again, yoyo goes from 1 back to 0, and
    // incremental adds the first loop's gain and goes from 1 to 2. Yoyo passes the mark at 0.5 s
    // backwards, which is why it counts one mark and not two.
    const Case cases[] = {
        {"restart", LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f}, 2},
        {"yoyo", LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}, 1},
        {"incremental", LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int marks = 0, steps = 0;
        auto s = Sequence::Create();
        s->Append(FloatTween(value, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++marks; });
        s->SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Frames(1, 0.5f);
            EXPECT_FLOAT_EQ(value, c.expected[i]) << "after " << (i + 1) * 0.5f << " s";
        }
        EXPECT_EQ(marks, c.marks);
        // A step is one pass in either direction, so yoyo counts two as well.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s->IsActive());
        // The tweens refer to locals of this pass. If an expectation failed and left one running,
        // it would write to them after they are gone.
        ResetManager();
    }
}

TEST_F(SequenceTest, RestartLoopsRewindTheWholeTimelineEachLoop) {
    // A blink: alpha 0.8 -> 1 -> 0.8, three times.
    float alpha = 0.8f;
    std::vector<float> seen;
    auto s = Sequence::Create();
    s->Append(FloatTween(alpha, 1.0f, 0.25f)).Append(FloatTween(alpha, 0.8f, 0.25f)).SetLoops(3);
    // Called after the nested tweens have written, so it sees the alpha of the current frame.
    s->OnUpdate([&] { seen.push_back(alpha); });
    Frames(6);
    EXPECT_EQ(seen.size(), 6u);
    // One loop is two frames, so the peaks fall on even indexes. Each new loop has to start from
    // 0.8 again for the pattern to hold.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], i % 2 == 0 ? 1.0f : 0.8f) << i;
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float x = 0, y = 0;
    Strings log;
    auto inner = Sequence::Create();
    inner->Append(FloatTween(x, 1.0f, 0.5f)).AppendCallback(Record(log, "inner"));
    auto outer = Sequence::Create();
    outer->Append(FloatTween(y, 1.0f, 0.5f)).Append(inner).AppendCallback(Record(log, "outer"));
    // 0.75 s: y ended at 0.5 s, where the inner sequence began, so x is halfway.
    Frames(3);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(x, 1.0f);
    // Both callbacks lie at 1.0 s of the outer timeline; the nested sequence finishes its own
    // items before the parent goes on.
    EXPECT_EQ(log, (Strings{"inner", "outer"}));
}

TEST_F(SequenceTest, SequenceEaseWarpsItsTimeline) {
    float value = 0;
    auto s = Sequence::Create();
    // The ease bends the time of the whole sequence, not the tween's value: at half time the
    // timeline stands at 0.5 * 0.5 = 0.25, and the linear tween inside shows just that.
    s->Append(FloatTween(value, 1.0f, 1.0f)).SetEase(engine::Ease::InQuad);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndTellsThem) {
    float value = 0;
    Strings log;
    auto child = FloatTween(value, 1.0f, 1.0f);
    child->OnKill(Record(log, "child killed")).OnComplete(Record(log, "child complete"));
    auto s = Sequence::Create();
    s->Append(child).OnKill(Record(log, "sequence killed"));
    Frames(1);
    child->Kill();  // a nested tween is controlled by its sequence only
    child->Pause();
    EXPECT_TRUE(child->IsPlaying());
    s->Kill();
    // The child hears of the kill before its sequence does, and its completion is not called
    // because the kill did not ask for one.
    EXPECT_EQ(log, (Strings{"child killed", "sequence killed"}));
    EXPECT_FALSE(child->IsActive());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOfTheTimeline) {
    float value = 0;
    Strings log;
    auto s = Sequence::Create();
    s->Append(FloatTween(value, 1.0f, 1.0f))
        .AppendCallback(Record(log, "end"))
        .OnComplete(Record(log, "complete"));
    Frames(1);
    // Completing runs what is left as if it had been played: the tween reaches its end value, the
    // callback at 1.0 s fires, then the completion.
    s->Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (Strings{"end", "complete"}));
}

TEST_F(SequenceTest, RefusesAdditionsThatWouldBreakTheTimeline) {
    float value = 0, other = 0;
    auto s = Sequence::Create();
    auto t = FloatTween(value, 1.0f, 1.0f);
    s->Append(t);
    auto second = Sequence::Create();
    // A refused addition does nothing but leave the item count as it was, so the checks read the
    // count.
    second->Append(t);  // already nested
    EXPECT_EQ(second->ItemCount(), 0);
    s->Append(s);        // itself
    s->Append(nullptr);  // nothing
    EXPECT_EQ(s->ItemCount(), 1);

    auto running = FloatTween(other, 1.0f, 1.0f);
    Frames(1);
    auto third = Sequence::Create();
    third->Append(running);  // already started on its own
    EXPECT_EQ(third->ItemCount(), 0);
    // The refusal leaves the tween as it was: it goes on playing by itself.
    EXPECT_TRUE(running->IsPlaying());
    s->AppendInterval(5.0f).AppendCallback([] {});  // the sequence has started: its timeline is fixed
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    EXPECT_EQ(s->ItemCount(), 1);
}

TEST_F(SequenceTest, EndlessTweenInsideASequencePlaysOnce) {
    float value = 0;
    auto s = Sequence::Create();
    // SetLoops returns a reference, while Append wants the shared pointer, hence shared_from_this.
    // Endless loops would give the timeline no end, so they count as one pass of 0.5 s.
    s->Append(FloatTween(value, 1.0f, 0.5f)->SetLoops(-1).shared_from_this());
    EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, RestartReplaysFromTheBeginning) {
    float value = 0;
    Strings log;
    auto s = Sequence::Create();
    s->Append(FloatTween(value, 1.0f, 1.0f)).InsertCallback(0.5f, Record(log, "mid")).SetAutoKill(false);
    // 0.75 s: past the callback at 0.5 s but short of the end, so the restart comes in the middle
    // of a run.
    Frames(3);
    s->Restart();
    // Restart writes the start value itself, before any further update, and the callback is ready
    // to fire again.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (Strings{"mid", "mid"}));
}

TEST_F(SequenceTest, RestartAfterIncrementalLoopsGoesBackToTheFirstLoop) {
    float x = 0, y = 0;
    auto s = Sequence::Create();
    s->Append(FloatTween(x, 1.0f, 0.5f)).Append(FloatTween(y, 1.0f, 0.5f));
    s->SetLoops(3, LoopType::Incremental).SetAutoKill(false);
    Frames(9);  // 2.25 s: a quarter into the third loop, y not yet moving in it
    // Two full loops gave each float 2. In the third, x is 0.25 s into its 0.5 s and has gained
    // another 0.5.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    s->Restart();
    // Both floats must lose the gains of all loops, not only those of the current one.
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, UnevenTimesStillEndEveryTweenExactly) {
    // Times that are not exact in binary, stepped at 60 frames a second.
    float a = 0, b = 0;
    int completes = 0, steps = 0;
    auto s = Sequence::Create();
    auto first = FloatTween(a, 0.7f, 0.1f);
    first->SetDelay(0.1f).OnComplete([&] { ++completes; });
    auto second = FloatTween(b, 0.3f, 0.7f);
    second->SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    s->Append(first).Append(second).SetDelay(0.3f);
    s->OnComplete([&] { ++completes; });
    // Delays and lengths add up to 0.3 + 0.1 + 0.1 + 3 * 0.7 = 2.6 s, about 156 steps. The limit
    // of 300 only keeps a sequence that never ends from hanging the test.
    for (int i = 0; i < 300 && s->IsActive(); ++i) Frames(1, 1.0f / 60.0f);
    EXPECT_FALSE(s->IsActive());
    // Exact comparison on purpose: the last step must land on the end value itself, not on a sum
    // or product close to it.
    EXPECT_EQ(a, 0.7f);
    EXPECT_EQ(b, 0.3f);
    EXPECT_EQ(steps, 3);
    // One completion each for the two tweens and the sequence; rounding must neither lose one nor
    // repeat it.
    EXPECT_EQ(completes, 3);
}

}  // namespace
