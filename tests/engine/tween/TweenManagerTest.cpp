/*
 * Checks which tweens the manager's controls reach, which clock moves each tween, and what
 * callbacks may do while an update is running. Update takes the scaled frame time first and the
 * unscaled one second, and Frames passes usable values for both. The kill, pause and play calls
 * return how many entries they changed, where a sequence counts as one whatever it contains.
 * Several tests drop their own pointer to a tween and leave it to the manager to keep it alive
 * until it is killed or complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Sequence;
using engine::Tween;
using engine::TweenPtr;
using Strings = std::vector<std::string>;

namespace {

class TweenManagerTest : public tween_test::TweenFixture {};

TEST_F(TweenManagerTest, KillByIdMatchesOnlyThatIdAndKind) {
    float a = 0, b = 0, c = 0, d = 0;
    auto numbered = FloatTween(a, 1.0f, 1.0f);
    numbered->SetId(5);
    auto named = FloatTween(b, 1.0f, 1.0f);
    // The text "5" and the number 5 are different ids, so neither kill may reach the other's
    // tween.
    named->SetId("5");
    auto otherNumber = FloatTween(c, 1.0f, 1.0f);
    otherNumber->SetId(6);
    auto sequence = Sequence::Create();
    sequence->SetId(5);
    sequence->Append(FloatTween(d, 1.0f, 1.0f));

    EXPECT_TRUE(Manager().IsTweening(5));
    EXPECT_TRUE(Manager().IsTweening("5"));
    EXPECT_FALSE(Manager().IsTweening(7));
    // The numbered tween and the sequence. The tween inside the sequence has no id of its own but
    // stops with it, so d stays at 0.
    EXPECT_EQ(Manager().Kill(5), 2);
    EXPECT_FALSE(numbered->IsActive());
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_TRUE(named->IsActive());
    EXPECT_FALSE(Manager().IsTweening(5));
    EXPECT_EQ(Manager().Kill(std::string("5")), 1);
    // A tween already killed is not counted again.
    EXPECT_EQ(Manager().Kill(5), 0);
    Frames(1);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(d, 0.0f);
    EXPECT_GT(c, 0.0f);
}

TEST_F(TweenManagerTest, KillTargetStopsTweensAndSequencesThatAnimateIt) {
    tween_test::FakeTransform bullet, other;
    Strings log;
    // The returned pointer is dropped; the manager alone keeps this move going.
    engine::DOMove(bullet, {5, 0, 0}, 1.0f);
    auto flight = Sequence::Create();
    // Only the nested scale animates the bullet, and that is enough for the sequence to be found
    // by this target.
    flight->Append(engine::DOScale(bullet, 2.0f, 0.5f)).AppendCallback(Record(log, "back to pool"));
    auto untouched = engine::DOMove(other, {1, 1, 0}, 1.0f);
    EXPECT_TRUE(Manager().IsTweening(&bullet));
    // The move and the sequence; the nested scale is not counted apart from its sequence.
    EXPECT_EQ(Manager().KillTarget(&bullet), 2);
    EXPECT_FALSE(Manager().IsTweening(&bullet));
    EXPECT_FALSE(flight->IsActive()) << "the sequence moving the object stops with it";
    Frames(4);
    EXPECT_EQ(bullet.position, (engine::Vec3{}));
    EXPECT_EQ(bullet.localScale, (engine::Vec3{1, 1, 1}));
    // A kill without completion skips the callbacks still ahead on the timeline.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(other.position, (engine::Vec3{1, 1, 0}));
    EXPECT_FALSE(untouched->IsActive());
    EXPECT_EQ(Manager().KillTarget(nullptr), 0);
}

TEST_F(TweenManagerTest, KillAllWithCompleteFinishesEverything) {
    float a = 0, b = 0;
    int completes = 0;
    FloatTween(a, 1.0f, 1.0f)->OnComplete([&] { ++completes; });
    // An endless tween has no last loop to jump to, so completing it means ending at its end value
    // of 2 and calling the completion once.
    FloatTween(b, 2.0f, 1.0f)->SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(Manager().KillAll(true), 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenManagerTest, PauseAllHoldsEveryTweenAndPlayAllResumesThem) {
    float a = 0, b = 0;
    auto first = FloatTween(a, 1.0f, 1.0f);
    auto second = FloatTween(b, 1.0f, 1.0f);
    second->SetUpdate(true);
    Frames(1);
    EXPECT_EQ(Manager().PauseAll(), 2);
    // The result counts the tweens whose state changed, not those found.
    EXPECT_EQ(Manager().PauseAll(), 0) << "already paused";
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f) << "pausing stops real-time tweens too";
    // A tween made while paused is not held by the earlier pause.
    float c = 0;
    FloatTween(c, 1.0f, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(c, 0.25f);
    // Two and not three: c was never paused.
    EXPECT_EQ(Manager().PlayAll(), 2);
    Frames(1);
    // The 1 s spent paused is not caught up: 0.25 before the pause and 0.25 after it.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(TweenManagerTest, IgnoreTimeScaleRunsOnUnscaledTimeWhileTheGameIsStopped) {
    float game = 0, real = 0;
    FloatTween(game, 1.0f, 1.0f);
    FloatTween(real, 1.0f, 1.0f)->SetUpdate(true);
    // Scaled time stands still while 0.25 s of real time passes in each update.
    for (int i = 0; i < 2; ++i) Manager().Update(0.0f, 0.25f);  // time scale 0: the run is paused
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // A delayed call ignores the time scale by default, and can be put on game time.
    int realCalls = 0, gameCalls = 0;
    engine::DOVirtual::DelayedCall(0.5f, [&] { ++realCalls; });
    engine::DOVirtual::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);
    // Another 0.5 s of real time makes the first call due; the one on game time has not moved at
    // all.
    for (int i = 0; i < 2; ++i) Manager().Update(0.0f, 0.25f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    Manager().Update(0.5f, 0.5f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenManagerTest, GlobalTimeScaleAppliesOnTopOfBothClocks) {
    float game = 0, real = 0;
    FloatTween(game, 1.0f, 1.0f);
    FloatTween(real, 1.0f, 1.0f)->SetUpdate(true);
    Manager().timeScale = 0.5f;
    Frames(2);
    // Two frames of 0.25 s at half speed make 0.25 s on either clock.
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.25f);
    Manager().timeScale = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(game, 0.5f);
}

TEST_F(TweenManagerTest, BrokenFrameTimesMoveNothing) {
    float value = 0;
    FloatTween(value, 1.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The two clocks get the same bad value, so no good one hides how the other is handled.
    Manager().Update(-1.0f, -1.0f);
    Manager().Update(nan, nan);
    Manager().Update(inf, inf);
    // A good frame time multiplied by a NaN scale is NaN again, so looking at the arguments of
    // Update alone would not be enough.
    Manager().timeScale = nan;
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    Manager().timeScale = 1.0f;
    Frames(1);
    // One good frame gives exactly one frame of movement: the bad ones left nothing behind in the
    // tween's time.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenManagerTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    float a = 0, b = 0, spawned = 0;
    TweenPtr spawnedTween;
    auto first = FloatTween(a, 1.0f, 0.25f);
    auto victim = FloatTween(b, 1.0f, 1.0f);
    // The first tween lasts a single frame, so this runs inside the first update, while the
    // manager is walking its list.
    first->OnComplete([&] {
        victim->Kill();  // later in the list than the one being updated
        spawnedTween = FloatTween(spawned, 1.0f, 1.0f);
        // No tween has this id; the call only shows that the list may be searched in the middle of
        // the walk.
        Manager().Kill(99);  // a manager control from inside the update
    });
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f) << "killed before its turn: it does not move in this update";
    EXPECT_EQ(spawned, 0.0f) << "a tween made during the update first moves on the next one";
    // Only the spawned tween is left: the first has completed and the victim was killed.
    EXPECT_EQ(Manager().ActiveCount(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(spawned, 0.25f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(TweenManagerTest, ACallbackKillingEverythingEndsTheUpdateCleanly) {
    std::vector<float> values(4, 0.0f);
    for (float& v : values) FloatTween(v, 1.0f, 1.0f);
    int kills = 0;
    // Created last, so the other four have already moved to 0.25 when its completion kills them
    // all.
    FloatTween(values[0], 1.0f, 0.25f)->OnComplete([&] { kills = Manager().KillAll(); }).OnKill([] {});
    Frames(1);
    EXPECT_EQ(kills, 5) << "the completing tween is still active in its own completion";
    EXPECT_EQ(Manager().ActiveCount(), 0);
    Frames(2);
    // Starts at 1 because two tweens write to the first value. The rest stay where the first frame
    // put them.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], 0.25f) << i;
}

TEST_F(TweenManagerTest, ACallbackReplacingItsOwnIdIsSafe) {
    // A moving ground: each leg kills the tweens of its id and starts the next leg under the same id.
    float y = 0;
    int legs = 0;
    // The lambdas hold references to this function object and to the locals, all of which live
    // until the stepping is over.
    std::function<void()> nextLeg = [&] {
        ++legs;
        // From the second leg on, this runs inside the completion of the sequence that has this
        // id, so that callback must stay valid until it returns.
        Manager().Kill(42);
        auto s = Sequence::Create();
        s->SetId(42);
        // Odd legs go up to 1 and even legs back to 0, so the fourth ends at 0. Four legs of two
        // frames take 8 of the 12 frames.
        s->Append(FloatTween(y, legs % 2 == 1 ? 1.0f : 0.0f, 0.5f)).OnComplete([&] {
            if (legs < 4) nextLeg();
        });
    };
    nextLeg();
    Frames(12);
    EXPECT_EQ(legs, 4);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenManagerTest, LivenessTestOfANestedTweenKillsTheWholeSequence) {
    tween_test::FakeTransform target;
    bool alive = true;
    Strings log;
    auto s = Sequence::Create();
    auto move = engine::DOMove(target, {4, 0, 0}, 1.0f);
    // The test sits on the nested move and not on the sequence, yet it has to end both.
    move->SetEase(engine::Ease::Linear).SetTargetAlive([&] { return alive; });
    s->Append(move).AppendCallback(Record(log, "callback")).OnKill(Record(log, "kill"));
    Frames(1);
    const int writes = target.positionWrites;
    alive = false;  // the object was destroyed mid-tween
    Frames(4);
    EXPECT_FALSE(s->IsActive());
    // Counting the writes also catches one that repeats the old value, which comparing positions
    // would miss.
    EXPECT_EQ(target.positionWrites, writes);
    // A dead target ends the sequence silently: neither the callback ahead nor the kill callback
    // runs.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Manager().IsTweening(&target));
}

// The manager lets go of a tween once it is killed, however that happens, so that what its callbacks
// hold does not outlive it; the tweens around it in the list play on.
TEST_F(TweenManagerTest, KilledTweensAreReleasedAndTheOthersPlayOn) {
    struct Case {
        const char* how;
        std::function<void(const TweenPtr& victim, const TweenPtr& other)> kill;
    };
    const Case cases[] = {
        {"killed between updates", [](const TweenPtr& victim, const TweenPtr&) { victim->Kill(); }},
        {"killed by another tween's callback",
         [](const TweenPtr& victim, const TweenPtr& other) {
             // A strong pointer in this callback would keep the victim alive for as long as the
             // other tween exists, and the release could not be seen.
             other->OnUpdate([weak = std::weak_ptr<Tween>(victim)] {
                 if (auto t = weak.lock()) t->Kill();
             });
         }},
        {"killed by its id", [](const TweenPtr& victim, const TweenPtr&) {
             victim->SetId(77);
             Manager().Kill(77);
         }},
        {"completed", [](const TweenPtr& victim, const TweenPtr&) { victim->Complete(); }},
    };
    for (const Case& c : cases) {
        float before = 0, victimValue = 0, after = 0;
        auto first = FloatTween(before, 1.0f, 1.0f);
        auto victim = FloatTween(victimValue, 1.0f, 1.0f);
        auto last = FloatTween(after, 1.0f, 1.0f);
        Frames(1);
        c.kill(victim, first);
        // With the test's own pointer gone, only the manager can still hold the victim, so an
        // expired watch shows that it let go.
        std::weak_ptr<Tween> watch = victim;
        victim.reset();
        Frames(1);
        EXPECT_TRUE(watch.expired()) << c.how;
        EXPECT_FLOAT_EQ(before, 0.5f) << c.how;
        // This one comes after the victim in the list and would miss its turn if the removal
        // shifted the walk. Two frames make 0.5.
        EXPECT_FLOAT_EQ(after, 0.5f) << c.how;
        EXPECT_EQ(Manager().ActiveCount(), 2) << c.how;
        // The two remaining tweens write to locals of this pass, so they must end before it does.
        Manager().KillAll();
    }
}

TEST_F(TweenManagerTest, UpdateFromInsideACallbackIsRefused) {
    float value = 0;
    int updates = 0;
    FloatTween(value, 1.0f, 1.0f)->OnUpdate([&] {
        ++updates;
        // If this ran, the tween would jump to its end and the callback would call itself again; a
        // count of 1 and a value of 0.25 show that it did nothing.
        Manager().Update(1.0f, 1.0f);
    });
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

}  // namespace
