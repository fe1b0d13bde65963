/*
 * Steps tweens through the shared manager and compares the animated value, the logged callbacks
 * and the tween's state with figures worked out by hand. A test builds a tween whose getter and
 * setter refer to a local variable, advances the manager with Frames, then reads that variable. A
 * frame lasts 0.25 s unless a test passes its own step, so frame counts convert directly to
 * seconds. Callbacks append names to a log or raise counters, which shows their order as well as
 * their number. Since the manager is one shared instance, the fixture empties it before and after
 * a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tween.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using Strings = std::vector<std::string>;

namespace {

// The fixture also restores a time scale of 1 and the default ease, so a test that changes either
// cannot affect the next. FloatTween sets a linear ease, which is why the expected values below
// are plain proportions of the elapsed time.
class TweenTest : public tween_test::TweenFixture {};

TEST_F(TweenTest, MovesTheValueFrameByFrameAndFinishesExactlyAtTheEnd) {
    float value = 2.0f;
    auto t = FloatTween(value, 6.0f, 1.0f);
    EXPECT_EQ(value, 2.0f) << "nothing moves before the first update";
    // The distance is 4 over 1 s, so a 0.25 s frame adds 1: 2 + 4 * 0.25 = 3, and the fourth frame
    // lands on 6.
    const float expected[] = {3.0f, 4.0f, 5.0f, 6.0f};
    for (float e : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(value, e);
    }
    EXPECT_FALSE(t->IsActive()) << "a completed tween is killed";
    Frames(1);
    EXPECT_FLOAT_EQ(value, 6.0f);
    // An overshooting frame clamps at the end.
    float other = 0;
    // The 0.25 s frame is longer than the 0.2 s duration. The returned pointer is dropped here, so
    // the tween advances only because the manager holds its own reference.
    FloatTween(other, 1.0f, 0.2f);
    Frames(1);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, CallbacksFireInOrderAndAtTheRightStep) {
    float value = 0;
    Strings log;
    // Delay and duration are both 0.5 s, two frames each, so the whole run takes four frames.
    auto t = FloatTween(value, 1.0f, 0.5f);
    t->SetDelay(0.5f)
        .OnStart(Record(log, "start"))
        .OnUpdate(Record(log, "update"))
        .OnStepComplete(Record(log, "step"))
        .OnComplete(Record(log, "complete"))
        .OnKill(Record(log, "kill"));
    Frames(2);  // 0.5 s: the delay is just over, no time played yet
    // The first frame lies inside the delay and logs nothing. The second uses up the delay exactly
    // and still fires start and one update, at position zero.
    EXPECT_EQ(log, (Strings{"start", "update"}));
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(log, (Strings{"start", "update", "update"}));
    Frames(1);
    // The last frame adds four entries: the value is written and reported first, then the loop
    // end, the completion and finally the automatic kill.
    EXPECT_EQ(log, (Strings{"start", "update", "update", "update", "step", "complete", "kill"}));
    Frames(2);
    EXPECT_EQ(log.size(), 7u) << "nothing fires after the kill";
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0;
    auto t = FloatTween(value, 10.0f, 1.0f);
    t->SetDelay(0.5f);
    Frames(1);
    value = 6.0f;  // someone else moves it during the delay
    Frames(2);     // 0.75 s: 0.25 s into the tween
    // The start value is captured as 6 when the delay ends, not as the 0 present at creation. A
    // quarter of the way from 6 to 10 is 6 + 4 * 0.25 = 7.
    EXPECT_FLOAT_EQ(value, 7.0f);
    // Elapsed leaves the delay out: 0.75 s have passed, 0.5 s of them waiting.
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
}

TEST_F(TweenTest, LoopTypesShapeEveryLoop) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> expected;  // value after each 0.5 s of a 1 s tween from 0 to 1, 3 loops
    };
    // Seven samples cover 3.5 s, half a second more than the three loops, so the last entry shows
    // that the final value holds. A sample taken right at a loop end shows that loop's end value:
    // restart gives 1 at 1 s, not the 0 of the next loop. Yoyo runs its second loop backwards, and
    // incremental starts each loop where the last one ended.
    const Case cases[] = {
        {"restart", LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f}},
        {"yoyo", LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"incremental", LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        int steps = 0, completes = 0;
        auto t = FloatTween(value, 1.0f, 1.0f);
        t->SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Frames(1, 0.5f);
            EXPECT_FLOAT_EQ(value, c.expected[i]) << "after " << (i + 1) * 0.5f << " s";
            // Two samples make one loop, and the integer division counts finished loops: i = 2
            // (1.5 s) gives 1, i = 5 (3 s) gives 3.
            EXPECT_EQ(steps, static_cast<int>((i + 1) / 2 > 3 ? 3 : (i + 1) / 2));
        }
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(t->CompletedLoops(), 3);
        // Empties the manager while the locals that the tween's lambdas refer to still exist, and
        // gives the next row a clean start.
        ResetManager();
    }
}

TEST_F(TweenTest, OneLongStepCrossingSeveralLoopsFiresEveryLoopEnd) {
    float value = 0;
    int steps = 0, completes = 0;
    FloatTween(value, 1.0f, 0.25f)
        ->SetLoops(4, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The four loops last 1 s together, so this single 5 s update must pass four loop ends and
    // still report them one by one.
    Frames(1, 5.0f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 0.0f) << "an even number of yoyo loops ends at the start";
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteUntilAskedAndThenEndTheirLoop) {
    float value = 0;
    int completes = 0;
    auto t = FloatTween(value, 1.0f, 1.0f);
    t->SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(40);  // 10 s
    EXPECT_TRUE(t->IsPlaying());
    // Ten seconds of 1 s loops end exactly on a loop boundary, so the tenth loop already counts as
    // completed.
    EXPECT_EQ(t->CompletedLoops(), 10);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // There is no last loop to jump to, so Complete goes to the end of the current one: the value
    // moves from 0.25 to 1 and the completion fires once.
    t->Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

// Loops and delay may change after the tween was made, even while it plays, and its end moves with them.
TEST_F(TweenTest, ChangedLoopsAndDelayMoveTheEnd) {
    // A row runs setup, plays framesBefore frames, then applies change. completesAfter is the
    // total frame count from the beginning, including framesBefore.
    struct Case {
        const char* what;
        std::function<void(Tween&)> setup;
        int framesBefore;
        std::function<void(Tween&)> change;
        int completesAfter;
    };
    auto none = [](Tween&) {};
    // At four frames a second, a 0.5 s delay plus 1 s of play is 6 frames, and three loops are 12.
    // The endless row is cut to two loops after 5 frames, during its second loop, so it ends at 2
    // s, frame 8.
    const Case cases[] = {
        {"delay set before the first update", none, 0, [](Tween& t) { t.SetDelay(0.5f); }, 6},
        {"loops set before the first update", none, 0, [](Tween& t) { t.SetLoops(3); }, 12},
        {"loops raised while playing", none, 2, [](Tween& t) { t.SetLoops(2); }, 8},
        {"endless loops made finite while playing", [](Tween& t) { t.SetLoops(-1); }, 5,
         [](Tween& t) { t.SetLoops(2, LoopType::Yoyo); }, 8},
    };
    for (const Case& c : cases) {
        float value = 0;
        bool complete = false;
        auto t = FloatTween(value, 1.0f, 1.0f);
        c.setup(*t);
        t->OnComplete([&] { complete = true; });
        Frames(c.framesBefore);
        c.change(*t);
        int frames = c.framesBefore;
        // The limit of 100 frames turns a tween that never completes into a failed expectation
        // instead of an endless test.
        while (!complete && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.completesAfter) << c.what;
        EXPECT_FALSE(t->IsActive()) << c.what;
    }
}

TEST_F(TweenTest, RelativeAndFromVariants) {
    // atSetup is read before any frame has run. That separates the From forms, which write their
    // start value immediately, from the others, which leave the 10 in place.
    struct Case {
        const char* name;
        std::function<void(engine::ValueTween<float>&)> setup;
        float atSetup, atHalf, atEnd;
    };
    // The value starts at 10; the tween's given value is 4; duration 1 s.
    const Case cases[] = {
        {"to", [](auto&) {}, 10.0f, 7.0f, 4.0f},
        {"relative", [](auto& t) { t.SetRelative(); }, 10.0f, 12.0f, 14.0f},
        {"from", [](auto& t) { t.From(); }, 4.0f, 7.0f, 10.0f},
        {"from relative", [](auto& t) { t.From(true); }, 14.0f, 12.0f, 10.0f},
        {"from a start value", [](auto& t) { t.From(0.0f); }, 0.0f, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 10.0f;
        auto t = FloatTween(value, 4.0f, 1.0f);
        c.setup(*t);
        EXPECT_FLOAT_EQ(value, c.atSetup) << "a From value is applied at once";
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.atHalf);
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.atEnd);
    }
}

TEST_F(TweenTest, KillAndCompleteControls) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> control;
        float value;
        Strings log;
    };
    // A plain kill leaves the value where the first frame put it and reports nothing but the kill.
    // The two completing forms must produce the same jump and the same log.
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.25f, {"kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1.0f, {"update", "step", "complete", "kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, {"update", "step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        Strings log;
        auto t = FloatTween(value, 1.0f, 1.0f);
        // This frame runs before the callbacks are attached, so the log holds only what the
        // control itself causes.
        Frames(1);
        t->OnUpdate(Record(log, "update"))
            .OnStepComplete(Record(log, "step"))
            .OnComplete(Record(log, "complete"))
            .OnKill(Record(log, "kill"));
        c.control(*t);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(t->IsActive());
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.value) << "a killed tween stays where it was";
        // A second kill or complete is harmless.
        c.control(*t);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(TweenTest, PausePlayAndRestart) {
    float value = 0;
    int starts = 0;
    auto t = FloatTween(value, 1.0f, 1.0f);
    t->OnStart([&] { ++starts; });
    Frames(1);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(t->IsActive());
    // A full second passes while paused, enough to finish the tween if time still counted.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t->Restart();
    EXPECT_FLOAT_EQ(value, 0.0f) << "restart puts the start value back";
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The second start comes from the restart; resuming after the pause did not fire one.
    EXPECT_EQ(starts, 2);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndCanBeRestarted) {
    float value = 0;
    int completes = 0;
    auto t = FloatTween(value, 1.0f, 0.5f);
    t->SetAutoKill(false).OnComplete([&] { ++completes; });
    // Three frames go past the 0.5 s duration, so the tween has completed, yet it remains active
    // and can be played again.
    Frames(3);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(1);
    EXPECT_EQ(completes, 2);
    // With auto-kill off, completing twice has not ended the tween; it takes an explicit kill.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    float value = 0;
    int completes = 0;
    FloatTween(value, 3.0f, 0.0f)->SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1) << "an endless loop of no length plays once instead of hanging";
}

TEST_F(TweenTest, AnimatesVectorsAndColoursChannelByChannel) {
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color color{0, 0, 0, 0};
    // Linear is set by hand because these tweens do not go through FloatTween. At half the
    // duration each channel is halfway, for example 0 to -4 gives -2 and 1 to 5 gives 3.
    Tween::To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 1.0f)->SetEase(Ease::Linear);
    Tween::To<Vec3>([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, -1}, 1.0f)->SetEase(Ease::Linear);
    Tween::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0.25f, 1}, 1.0f)
        ->SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(v2, (Vec2{1, -2}));
    EXPECT_EQ(v3, (Vec3{2, 3, 0}));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenTest, AKillFromItsOwnCallbackStopsTheStepAtOnce) {
    float value = 0;
    Strings log;
    // The callback below captures this pointer by reference. A captured copy would make the tween
    // own itself through its callback, and the reset further down could not release it.
    std::shared_ptr<engine::ValueTween<float>> t = FloatTween(value, 1.0f, 1.0f);
    t->SetLoops(3)
        .OnStepComplete([&] {
            log.push_back("step");
            t->Kill();
        })
        .OnComplete(Record(log, "complete"))
        .OnKill(Record(log, "kill"));
    // Ten seconds would cover all three loops. The kill inside the first loop end must stop the
    // rest of this same update, so there is one step, no completion, and the value stays at the
    // first loop's end.
    Frames(1, 10.0f);
    EXPECT_EQ(log, (Strings{"step", "kill"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
    t.reset();  // the manager drops its own reference after the update
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, LivenessTestKillsSilentlyBeforeTheSetterRuns) {
    float value = 0;
    bool alive = true;
    int setterCalls = 0;
    Strings log;
    // Built directly instead of with FloatTween so that the setter can count its calls.
    auto t = Tween::To<float>([&] { return value; },
                              [&](float v) {
                                  value = v;
                                  ++setterCalls;
                              },
                              1.0f, 1.0f);
    t->SetTargetAlive([&] { return alive; }).OnComplete(Record(log, "complete")).OnKill(Record(log, "kill"));
    Frames(1);
    EXPECT_EQ(setterCalls, 1);
    alive = false;
    Frames(1);
    // The liveness test comes before the write, so the frame that finds the target dead kills the
    // tween without calling the setter.
    EXPECT_EQ(setterCalls, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(log.empty()) << "the callbacks would touch the destroyed object";
    // Completing by hand is refused the same way.
    alive = true;
    float other = 0;
    bool otherAlive = false;
    auto u = FloatTween(other, 1.0f, 1.0f);
    u->SetTargetAlive([&] { return otherAlive; }).OnComplete(Record(log, "complete"));
    // Complete would normally write 1 and fire the completion; with a dead target it just ends the
    // tween.
    u->Complete();
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(u->IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, SettingsKeepTheirValuesAndRejectNonsense) {
    float value = 0;
    auto t = FloatTween(value, 1.0f, 1.0f);
    // Zero loops become 1 and a negative delay becomes 0, as read back below.
    t->SetId(7).SetTarget(&value).SetUpdate(true).SetLoops(0).SetDelay(-3.0f);
    EXPECT_TRUE(t->HasId(7));
    // Number and text ids are separate: 7 does not match "7", and setting one kind replaces the
    // other.
    EXPECT_FALSE(t->HasId("7"));
    EXPECT_EQ(t->Target(), &value);
    EXPECT_TRUE(t->IgnoresTimeScale());
    EXPECT_EQ(t->Loops(), 1);
    EXPECT_EQ(t->Delay(), 0.0f);
    t->SetId("seven");
    EXPECT_TRUE(t->HasId("seven"));
    EXPECT_FALSE(t->HasId(7));
}

}  // namespace
