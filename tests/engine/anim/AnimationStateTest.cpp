/*
 * Drives an animation state through small timed steps and checks which entry is current, which
 * callbacks ran in which update, and what pose reached the skeleton. Most tests build a rig, set
 * or queue animations, step it, and compare a log or a bone rotation with values worked out from
 * the key times. A step advances the state first, which is when queued entries start and events
 * fire, and only then poses the skeleton. Callbacks are logged with the number of the current
 * update, so work done before the first step shows as 0. The loop-time tests skip posing and
 * compare float bits with fmod.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using namespace engine::anim;

namespace {

// Records every callback of the state as "kind:animation" (events as "event:name"), with the number of
// the update it happened in, so tests can say exactly when something fired.
class Recorder {
public:
    // The lambdas hold this recorder's address, so it must stay where it was built for as long as
    // the state can call back. The listeners are added before a test's own, and so stand ahead of
    // them in the state's lists.
    explicit Recorder(AnimationState& state) {
        state.AddStartListener([this](TrackEntry& e) { Add("start:" + e.AnimationName()); });
        state.AddInterruptListener([this](TrackEntry& e) { Add("interrupt:" + e.AnimationName()); });
        state.AddEndListener([this](TrackEntry& e) { Add("end:" + e.AnimationName()); });
        state.AddCompleteListener([this](TrackEntry& e) { Add("complete:" + e.AnimationName()); });
        state.AddEventListener([this](TrackEntry&, const Event& ev) { Add("event:" + ev.name); });
    }
    void NextUpdate() { ++m_Update; }
    void Add(const std::string& what) { log.push_back(std::to_string(m_Update) + " " + what); }
    // Empties the log but leaves the update number running, so entries logged later still count
    // from the first step of the test.
    void Clear() { log.clear(); }

    std::vector<std::string> log;

private:
    int m_Update = 0;
};

// Member order matters: the skeleton and the state are built from data, and the recorder registers
// with the state, so each must be declared after what it uses. The recorder's callbacks point into
// this object, so a rig is used in place and not copied.
struct Rig {
    SkeletonDataPtr data = anim_test::LoadRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    Recorder recorder{state};

    // The number goes up before Update so that callbacks fired inside it carry the new one. Apply
    // must follow Update to pose the times just reached, and world transforms come last because
    // they are computed from the local pose.
    void Step(float dt) {
        recorder.NextUpdate();
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // Reads the local rotation, which includes the setup value: the arm gives 90 when nothing
    // poses it, the hand 0.
    float ArmRotation() const { return skeleton.FindBone("arm")->LocalRotation(); }
    float HandRotation() const { return skeleton.FindBone("hand")->LocalRotation(); }
};

using Log = std::vector<std::string>;

}  // namespace

// ---- queue timing ----

struct QueueCase {
    const char* label;
    const char* first;
    bool firstLoops;
    float playedBeforeAdd;  // time the first entry has run when the second is added
    float mix;              // the second entry's mix duration
    float delay;            // as given to AddAnimation
    float expectedStart;    // first entry's track time at which the second starts
};

class AnimationQueue : public ::testing::TestWithParam<QueueCase> {};

// Steps to 0.0625 s before the expected start and then 0.125 s on, so the switch falls in the
// middle of the second step. For the idle case, 0.5 s has been played and the start is 1.5, so the
// steps are 0.9375 and 0.125; the track reaches 1.5625 and leaves 0.0625 s for the new entry.
TEST_P(AnimationQueue, QueuedEntryStartsAtTheRightTime) {
    const QueueCase& c = GetParam();
    Rig rig;
    rig.state.SetAnimation(0, c.first, c.firstLoops);
    if (c.playedBeforeAdd > 0) rig.Step(c.playedBeforeAdd);
    TrackEntryPtr queued = rig.state.AddAnimation(0, "walk", false, c.delay);
    ASSERT_TRUE(queued);
    // The mix is set after the entry was queued, so the delay has to follow it: with shoot and
    // delay 0 it moves from 1 to 0.75 once the mix is 0.25. A positive delay stays as given.
    queued->SetMixDuration(c.mix);
    EXPECT_FLOAT_EQ(queued->Delay(), c.expectedStart);

    const float untilJustBefore = c.expectedStart - c.playedBeforeAdd - 0.0625f;
    rig.Step(untilJustBefore);
    EXPECT_EQ(rig.state.GetCurrent(0)->AnimationName(), c.first);
    rig.Step(0.125f);
    TrackEntryPtr current = rig.state.GetCurrent(0);
    EXPECT_EQ(current, queued);
    // The part of the frame after the start belongs to the new entry.
    EXPECT_FLOAT_EQ(current->TrackTime(), 0.0625f);
    // The previous entry mixes out from the new one (for one update even without a mix duration).
    ASSERT_TRUE(current->MixingFrom());
    EXPECT_EQ(current->MixingFrom()->AnimationName(), c.first);
}

// A delay of 0 or less is counted from the end of the previous entry, less the mix: shoot gives 1
// - 0.25 = 0.75, idle 2 - 0.5 = 1.5. For a looping entry, that end is the end of the loop being
// played, so after 1.5 s of a 1 s loop it is 2. The labels become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationQueue,
    ::testing::Values(QueueCase{"DelayZeroStartsAtTheEnd", "shoot", false, 0, 0, 0, 1},
                      QueueCase{"DelayZeroEndsTheMixAtTheEnd", "shoot", false, 0, 0.25f, 0, 0.75f},
                      QueueCase{"PositiveDelayCountsFromThePreviousStart", "shoot", false, 0, 0, 0.375f,
                                0.375f},
                      QueueCase{"PositiveDelayIgnoresTheMix", "shoot", false, 0, 0.25f, 0.375f, 0.375f},
                      QueueCase{"NegativeDelayStartsEarlier", "shoot", false, 0, 0, -0.25f, 0.75f},
                      QueueCase{"LoopingPreviousEndsItsCurrentLoop", "shoot", true, 1.5f, 0, 0, 2},
                      QueueCase{"AfterALongerAnimation", "idle", false, 0.5f, 0.5f, 0, 1.5f}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.label); });

// The 1.25 s frame is spent as 0.5 for each walk and 0.25 for shoot, which is just enough to reach
// the fire key at 0.25. Each handover logs complete, interrupt, start in that order. No end is
// logged yet, because replaced entries are still mixing out when this update finishes.
TEST(AnimationQueueChain, AFrameCanRunThroughSeveralQueuedEntries) {
    Rig rig;
    rig.state.SetAnimation(0, "walk", false);  // 0.5 s
    rig.state.AddAnimation(0, "walk", false, 0);
    rig.state.AddAnimation(0, "shoot", false, 0);
    rig.Step(1.25f);
    TrackEntryPtr current = rig.state.GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->AnimationName(), "shoot");
    EXPECT_FLOAT_EQ(current->TrackTime(), 0.25f);
    const Log expected = {"0 start:walk",  "1 event:step", "1 complete:walk", "1 interrupt:walk",
                          "1 start:walk",  "1 event:step", "1 complete:walk", "1 interrupt:walk",
                          "1 start:shoot", "1 event:fire"};
    EXPECT_EQ(rig.recorder.log, expected);
}

// The test's pointer keeps the dropped entry alive after the track has let go of both it and walk.
// Changing its mix must no longer look at walk: the delay stays at the 0.5 it had when queued,
// instead of becoming 0.5 - 0.25.
TEST(AnimationQueueChain, ADroppedQueuedEntryOutlivesTheEntryItWaitedFor) {
    Rig rig;
    rig.state.SetAnimation(0, "walk", false);
    TrackEntryPtr dropped = rig.state.AddAnimation(0, "shoot", false, 0);
    rig.Step(0.125f);
    rig.state.SetAnimation(0, "idle", true);  // drops "shoot"; "walk" mixes out and is freed
    rig.Step(0.125f);
    rig.Step(0.125f);
    dropped->SetMixDuration(0.25f);
    EXPECT_FLOAT_EQ(dropped->Delay(), 0.5f);
    EXPECT_FALSE(dropped->Next());
    // One whole second is longer than the dropped entry's delay, so this shows that it can no
    // longer start.
    rig.Step(1);
    EXPECT_EQ(rig.state.GetCurrent(0)->AnimationName(), "idle");
}

// With nothing to wait for, the entry becomes current at once but its clock stands at 0 until the
// delay is used up. Two steps of 0.375 make 0.75, of which 0.5 is delay, leaving 0.25 s; shoot
// turns the hand 90 degrees per second, hence 22.5.
TEST(AnimationQueueChain, AddingToAnEmptyTrackWaitsForTheDelay) {
    Rig rig;
    TrackEntryPtr entry = rig.state.AddAnimation(0, "shoot", false, 0.5f);
    ASSERT_TRUE(entry);
    EXPECT_EQ(rig.state.GetCurrent(0), entry);
    rig.Step(0.375f);
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0);
    EXPECT_FLOAT_EQ(rig.HandRotation(), 0);
    rig.Step(0.375f);
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.25f);
    EXPECT_NEAR(rig.HandRotation(), 22.5f, 1e-4);
}

// ---- events and completion ----

struct EventCase {
    const char* label;
    bool loop;
    std::vector<float> frames;
    Log expected;
};

class AnimationEvents : public ::testing::TestWithParam<EventCase> {};

// The log is cleared after SetAnimation because the start callback has already fired there as
// update 0, and the cases list only what the frames cause.
TEST_P(AnimationEvents, FireOnceInTheUpdateThatPassesThem) {
    const EventCase& c = GetParam();
    Rig rig;
    rig.state.SetAnimation(0, "shoot", c.loop);
    rig.recorder.Clear();
    for (float dt : c.frames) rig.Step(dt);
    EXPECT_EQ(rig.recorder.log, c.expected);
}

// A key fires in the update whose time reaches or passes it, and a key met exactly is not fired
// again by the next one. Across the loop boundary the track goes from 0.5 to 1.5, so it passes
// fire at 0.75, completion at 1, fire at 1.25 and step at 1.5. In the looping 2.25 s frame,
// completion comes twice, at 1 and 2. A held entry completes once however long it is stepped.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationEvents,
    ::testing::Values(
        // "shoot": fire at 0.25, step at 0.5, fire at 0.75, duration 1.
        EventCase{"OneByOne",
                  false,
                  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
                  {"2 event:fire", "4 event:step", "6 event:fire", "8 complete:shoot"}},
        EventCase{"JumpedOverInOneFrame",
                  false,
                  {0.875f, 0.25f, 0.5f},
                  {"1 event:fire", "1 event:step", "1 event:fire", "2 complete:shoot"}},
        EventCase{"AcrossTheLoopBoundary",
                  true,
                  {0.5f, 1.0f},
                  {"1 event:fire", "1 event:step", "2 event:fire", "2 complete:shoot", "2 event:fire",
                   "2 event:step"}},
        EventCase{"SeveralLoopsInOneFrame",
                  true,
                  {2.25f},
                  {"1 event:fire", "1 event:step", "1 event:fire", "1 complete:shoot", "1 event:fire",
                   "1 event:step", "1 event:fire", "1 complete:shoot", "1 event:fire"}},
        EventCase{"NoCompleteAgainWhenHeld",
                  false,
                  {1.0f, 1.0f, 1.0f},
                  {"1 event:fire", "1 event:step", "1 event:fire", "1 complete:shoot"}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.label); });

// A step of 0 is enough to fire the key at 0, and the following step, which also begins at 0, must
// not repeat it. When the loop wraps in update 3 the order is the end key, complete, then the
// start key of the next cycle. The last step, from 1 to 1.5, passes no key.
TEST(AnimationEventsEdges, KeysAtTheStartAndTheEndOfALoopFireEachTime) {
    Rig rig;
    rig.state.SetAnimation(0, "edge", true);  // step at 0, fire at 1
    rig.recorder.Clear();
    rig.Step(0);
    rig.Step(0.5f);
    rig.Step(0.5f);
    rig.Step(0.5f);
    const Log expected = {"1 event:step", "3 event:fire", "3 complete:edge", "3 event:step"};
    EXPECT_EQ(rig.recorder.log, expected);
}

// The listener is registered for fire alone, so the step event at 0.5 is left out and two events
// remain. The first key has its own int, 3; the second falls back to the values declared for the
// event, 7, 0.5 and "bang".
TEST(AnimationEventsEdges, EventCarriesItsValues) {
    Rig rig;
    std::vector<Event> seen;
    rig.state.AddEventListener("fire", [&](TrackEntry&, const Event& e) { seen.push_back(e); });
    rig.state.SetAnimation(0, "shoot", false);
    rig.Step(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].time, 0.25f);
    EXPECT_EQ(seen[0].intValue, 3);
    EXPECT_EQ(seen[1].intValue, 7);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 0.5f);
    EXPECT_EQ(seen[1].stringValue, "bang");
}

// At 0.5 s the entry hears step twice, once through the named listener and once through the
// general one, in the order they were added. After the general state listener is removed, the fire
// at 0.75 reaches the entry alone. The walk listener stays silent because shoot is what completes.
TEST(AnimationListeners, EntryListenersRunBeforeStateListenersAndFilterByName) {
    Rig rig;
    Log calls;
    rig.state.AddCompleteListener("walk", [&](TrackEntry&) { calls.push_back("state complete walk"); });
    rig.state.AddCompleteListener("shoot", [&](TrackEntry&) { calls.push_back("state complete shoot"); });
    const int any =
        rig.state.AddEventListener([&](TrackEntry&, const Event& e) { calls.push_back("state " + e.name); });
    TrackEntryPtr entry = rig.state.SetAnimation(0, "shoot", false);
    entry->OnEvent("step", [&](TrackEntry&, const Event&) { calls.push_back("entry step"); });
    entry->OnEvent([&](TrackEntry&, const Event& e) { calls.push_back("entry " + e.name); });
    entry->OnComplete([&](TrackEntry&) { calls.push_back("entry complete"); });
    rig.Step(0.5f);
    rig.state.RemoveListener(any);
    rig.Step(0.5f);
    const Log expected = {"entry fire", "state fire", "entry step",     "entry step",
                          "state step", "entry fire", "entry complete", "state complete shoot"};
    EXPECT_EQ(calls, expected);
}

// A dispatch runs the callbacks there were when it began: one added by a callback waits for the next
// dispatch (and keeps its place after the others), one removed by a callback still hears this one.
TEST(AnimationListeners, CallbacksAddedOrRemovedByACallbackTakeEffectFromTheNextDispatch) {
    Rig rig;
    Log calls;
    int late = 0;
    const int doomed = rig.state.AddEventListener([&](TrackEntry&, const Event& e) { calls.push_back("doomed " + e.name); });
    rig.state.AddEventListener([&](TrackEntry&, const Event& e) {
        calls.push_back("state " + e.name);
        // Only the first fire gets past this line: the name is tested first, so a step event does
        // not touch the counter, and a second fire would find it above zero.
        if (e.name != "fire" || late++) return;
        rig.state.RemoveListener(doomed);
        rig.state.AddEventListener([&](TrackEntry&, const Event& ev) { calls.push_back("late state " + ev.name); });
    });
    TrackEntryPtr entry = rig.state.SetAnimation(0, "shoot", false);
    bool added = false;
    entry->OnEvent([&](TrackEntry& e, const Event& ev) {
        calls.push_back("entry " + ev.name);
        // The exchange returns the old flag and sets it in one go, so one late listener is added
        // and not another for each event.
        if (std::exchange(added, true)) return;
        e.OnEvent([&](TrackEntry&, const Event& later) { calls.push_back("late entry " + later.name); });
    });
    rig.Step(0.25f);  // fire
    rig.Step(0.25f);  // step
    const Log expected = {"entry fire",      "doomed fire", "state fire", "entry step",
                          "late entry step", "state step",  "late state step"};
    EXPECT_EQ(calls, expected);
}

// With no mix duration idle still remains the entry being mixed from during update 2, and its end
// comes in update 3, ahead of the events of that update. The interrupt comes before the start of
// the new entry, both inside SetAnimation.
TEST(AnimationListeners, StartInterruptAndEndFollowTheEntries) {
    Rig rig;
    rig.state.SetAnimation(0, "idle", true);
    rig.Step(0.125f);
    rig.state.SetAnimation(0, "shoot", false);  // mix 0: idle ends at the next update
    rig.Step(0.125f);
    rig.Step(0.125f);
    const Log expected = {"0 start:idle", "1 interrupt:idle", "1 start:shoot", "3 end:idle", "3 event:fire"};
    EXPECT_EQ(rig.recorder.log, expected);
}

// Idle was replaced before any update, so it has no pose to fade from. It is interrupted and ended
// on the spot, before shoot starts, and does not wait for a later update.
TEST(AnimationListeners, ReplacingAnEntryThatNeverRanDoesNotMixFromIt) {
    Rig rig;
    rig.state.SetAnimation(0, "idle", true);
    TrackEntryPtr shoot = rig.state.SetAnimation(0, "shoot", false);
    EXPECT_FALSE(shoot->MixingFrom());
    const Log expected = {"0 start:idle", "0 interrupt:idle", "0 end:idle", "0 start:shoot"};
    EXPECT_EQ(rig.recorder.log, expected);
}

// Walk ends at 0.5 s, inside the first step, and its listener replaces the entry while the update
// is still running. The 0.125 s left in that step is not given to shoot: after the next step its
// time is 0.25, not 0.375, and that is where fire comes.
TEST(AnimationListeners, CompleteListenerMayPlayTheNextAnimation) {
    Rig rig;
    rig.state.AddCompleteListener("walk", [&](TrackEntry&) { rig.state.SetAnimation(0, "shoot", false); });
    rig.state.SetAnimation(0, "walk", false);
    rig.Step(0.625f);
    rig.Step(0.25f);
    ASSERT_EQ(rig.state.GetCurrent(0)->AnimationName(), "shoot");
    EXPECT_FLOAT_EQ(rig.state.GetCurrent(0)->TrackTime(), 0.25f);
    EXPECT_EQ(rig.recorder.log.back(), "2 event:fire");
}

// A callback may advance another state, whose callbacks then run inside the first dispatch; each
// dispatch still runs every callback it began with, however deep they nest.
TEST(AnimationListeners, DispatchesNestAcrossStates) {
    constexpr int kStates = 12;
    const SkeletonDataPtr data = anim_test::LoadRig();
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < kStates; ++i) states.push_back(std::make_unique<AnimationState>(data));
    std::vector<int> completed;
    for (int i = 0; i < kStates; ++i) {
        TrackEntryPtr entry = states[i]->SetAnimation(0, "shoot", false);  // 1 s long
        ASSERT_TRUE(entry);
        entry->OnComplete([&states, i](TrackEntry&) {
            if (i + 1 < kStates) states[i + 1]->Update(1);
        });
        entry->OnComplete([&completed, i](TrackEntry&) { completed.push_back(i); });
    }
    states[0]->Update(1);
    std::vector<int> expected;
    for (int i = kStates - 1; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(completed, expected);
}

// ---- empty animations, clearing, time scale ----

TEST(AnimationEmpty, SetEmptyAnimationMixesBackToSetupAndEmptiesTheTrack) {
    Rig rig;
    rig.state.SetAnimation(0, "swing", false);
    rig.Step(1);  // arm at 90 - 90 = 0
    EXPECT_NEAR(rig.ArmRotation(), 0, 1e-4);
    TrackEntryPtr empty = rig.state.SetEmptyAnimation(0, 0.5f);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    rig.Step(0.25f);
    EXPECT_NEAR(rig.ArmRotation(), 45, 1e-3);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.ArmRotation(), 90, 1e-3);
    rig.recorder.Clear();
    rig.Step(0.125f);
    EXPECT_FALSE(rig.state.GetCurrent(0));
    const Log expected = {"4 end:swing", "4 end:<empty>"};
    EXPECT_EQ(rig.recorder.log, expected);
    EXPECT_FALSE(rig.state.Apply(rig.skeleton));
}

// Swing lasts 1 s, so a delay of 0 with a 0.5 s mix starts the empty entry at 0.5 and has the fade
// finish as swing does. Swing keeps moving during the mix.
TEST(AnimationEmpty, AddEmptyAnimationMixesOutWhenThePreviousEnds) {
    Rig rig;
    rig.state.SetAnimation(0, "swing", false);
    TrackEntryPtr empty = rig.state.AddEmptyAnimation(0, 0.5f, 0);
    EXPECT_FLOAT_EQ(empty->Delay(), 0.5f);
    rig.Step(0.75f);
    EXPECT_EQ(rig.state.GetCurrent(0), empty);
    // 0.25 s into a 0.5 s mix from swing at 0.75 s (arm 22.5) toward setup (90).
    EXPECT_NEAR(rig.ArmRotation(), 22.5f + (90 - 22.5f) * 0.5f, 0.5f);
}

// Clearing ends the current entry at once, in the call itself, which is why the log shows update
// 1. The arm stays at 45 through the next step because no track is left to pose it or to put it
// back to setup.
TEST(AnimationClear, ClearTrackEndsEverythingAndKeepsThePose) {
    Rig rig;
    rig.state.SetAnimation(0, "swing", false);
    rig.state.AddAnimation(0, "shoot", false, 0);
    rig.Step(0.5f);
    const float pose = rig.ArmRotation();
    rig.recorder.Clear();
    rig.state.ClearTrack(0);
    EXPECT_FALSE(rig.state.GetCurrent(0));
    rig.Step(2);
    EXPECT_FLOAT_EQ(rig.ArmRotation(), pose);
    const Log expected = {"1 end:swing"};  // the queued shoot never started
    EXPECT_EQ(rig.recorder.log, expected);
}

// Swing is given a 1 s mix so that idle is still fading out when the tracks are cleared. The end
// callbacks go by track, lowest first, and within a track the current entry comes before the one
// it mixes from.
TEST(AnimationClear, ClearTracksEndsEveryTrackIncludingMixingOnes) {
    Rig rig;
    rig.state.SetAnimation(0, "idle", true);
    rig.state.SetAnimation(3, "shoot", true);
    rig.Step(0.125f);
    rig.state.SetAnimation(0, "swing", false)->SetMixDuration(1);
    rig.recorder.Clear();
    rig.state.ClearTracks();
    EXPECT_EQ(rig.state.TrackCount(), 0);
    const Log expected = {"1 end:swing", "1 end:idle", "1 end:shoot"};
    EXPECT_EQ(rig.recorder.log, expected);
}

// The hundred steps add up to 50 s, far past both the remaining keys and the start of the queued
// walk, so a scale of 0 on either level has to stop them all. The queue stops too because a queued
// entry waits on the track time of the one before it.
TEST(AnimationTimeScale, ZeroFreezesPoseEventsAndQueue) {
    struct Case {
        const char* label;
        float stateScale;
        float entryScale;
    };
    for (const Case& c : {Case{"state", 0, 1}, Case{"entry", 1, 0}}) {
        Rig rig;
        TrackEntryPtr entry = rig.state.SetAnimation(0, "shoot", false);
        rig.state.AddAnimation(0, "walk", false, 0);
        rig.Step(0.375f);
        const float pose = rig.HandRotation();
        rig.recorder.Clear();
        rig.state.SetTimeScale(c.stateScale);
        entry->SetTimeScale(c.entryScale);
        for (int i = 0; i < 100; ++i) rig.Step(0.5f);
        EXPECT_FLOAT_EQ(entry->TrackTime(), 0.375f) << c.label;
        EXPECT_FLOAT_EQ(rig.HandRotation(), pose) << c.label;
        EXPECT_EQ(rig.state.GetCurrent(0), entry) << c.label;
        EXPECT_TRUE(rig.recorder.log.empty()) << c.label;
    }
}

// The rate is 2 * 0.25 = 0.5, so one second of updates moves the entry half a second, and the 1 s
// animation is complete after two.
TEST(AnimationTimeScale, ScalesMultiply) {
    Rig rig;
    rig.state.SetTimeScale(2);
    TrackEntryPtr entry = rig.state.SetAnimation(0, "shoot", false);
    entry->SetTimeScale(0.25f);
    rig.Step(1);
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.5f);
    EXPECT_FALSE(entry->IsComplete());
    rig.Step(1);
    EXPECT_TRUE(entry->IsComplete());
}

// A looping entry's animation time is the track time wrapped into the duration by fmod, bit for bit
// (the first cycle included, where it is the track time itself); before the start it is 0.
TEST(AnimationTimeScale, LoopingAnimationTimeWrapsLikeFmod) {
    Rig rig;
    TrackEntryPtr entry = rig.state.SetAnimation(0, "idle", true);  // 2 s long
    ASSERT_TRUE(entry);
    const float duration = entry->GetAnimation().Duration();
    for (float time : {0.0f, -0.0f, -0.5f, 0.3f, std::nextafter(duration, 0.0f), duration, duration + 0.3f,
                       3 * duration, 1000.7f, std::numeric_limits<float>::infinity()}) {
        entry->SetTrackTime(time);
        const float expected = std::fmod(std::max(time, 0.0f), duration);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(entry->AnimationTime()), std::bit_cast<std::uint32_t>(expected))
            << "track time " << time;
    }
}

// The same for durations no power of two divides evenly, at and around whole numbers of cycles (where a
// rounded quotient is off by one), far into the loop and past the point where whole cycles stop being
// exact in single precision.
TEST(AnimationTimeScale, LoopingAnimationTimeWrapsLikeFmodForAnyDuration) {
    const SkeletonDataPtr data = anim_test::LoadRig();
    AnimationState state(data);
    for (float duration : {0.1f, 1 / 3.0f, 0.7f, 0.8333f, 1.0f, 2.4f, 1e-3f, 37.5f, 1e-30f}) {
        const Animation animation("loop", duration);
        TrackEntryPtr entry = state.SetAnimation(0, animation, true);
        ASSERT_TRUE(entry);
        std::vector<float> times = {1e6f, 3.4e38f, 123456.789f};
        for (float cycles : {1.0f, 2.0f, 3.0f, 7.0f, 10.0f, 49.0f, 1000.0f, 65537.0f, 1e7f, 3e7f}) {
            const float whole = cycles * duration;
            times.insert(times.end(), {whole, std::nextafter(whole, 0.0f), std::nextafter(whole, 1e38f),
                                       whole + duration * 0.5f});
        }
        for (float time : times) {
            entry->SetTrackTime(time);
            const float expected = std::fmod(time, duration);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(entry->AnimationTime()), std::bit_cast<std::uint32_t>(expected))
                << "duration " << duration << ", track time " << time;
        }
        // Empties the track while the animation, a local of this loop, still exists, so no entry
        // made from it is left when the next duration begins.
        state.ClearTracks();
    }
}

// ---- posing ----

TEST(AnimationPose, MixCrossFadesBetweenAnimations) {
    Rig rig;
    rig.state.SetAnimation(0, "idle", true);  // arm 90 + 10 (stepped until 1 s)
    rig.Step(0.125f);
    EXPECT_FLOAT_EQ(rig.ArmRotation(), 100);
    TrackEntryPtr swing = rig.state.SetAnimation(0, "swing", false);
    swing->SetMixDuration(0.5f);
    rig.Step(0.25f);  // half way: idle 100, swing at 0.25 s = 90 - 22.5
    EXPECT_NEAR(rig.ArmRotation(), (100 + 67.5f) / 2, 1e-3);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.ArmRotation(), 45, 1e-3);
    EXPECT_TRUE(swing->MixingFrom());
    rig.Step(0.125f);
    EXPECT_FALSE(swing->MixingFrom());
}

// With alpha 0.5 the top track moves the arm halfway from the 110 left by idle to swing's 0, which
// is 55. Track numbers need not be adjacent. Walk keys only the arm's position, so once it
// replaces swing the rotation is idle's 110 again.
TEST(AnimationPose, HigherTracksPoseOverLowerOnesByTheirAlpha) {
    Rig rig;
    rig.state.SetAnimation(0, "idle", true);               // arm 100
    auto top = rig.state.SetAnimation(4, "swing", false);  // arm 90 - 90 * t
    rig.Step(1);
    EXPECT_NEAR(rig.ArmRotation(), 0, 1e-3);
    top->SetAlpha(0.5f);
    rig.Step(0);  // idle now at 1 s: 110; swing held at 0
    EXPECT_NEAR(rig.ArmRotation(), 55, 1e-3);
    // Bones the top track leaves alone keep the lower track's pose.
    rig.state.SetAnimation(4, "walk", false);
    rig.Step(0);
    EXPECT_NEAR(rig.ArmRotation(), 110, 1e-3);
}

// A track still waiting out its delay poses nothing, and the lowest track that does poses from the setup
// pose, whichever its number: the pose matches that of the posing tracks alone, bit for bit.
TEST(AnimationPose, OnlyTracksPastTheirDelayPoseAndTheLowestOfThemFromTheSetupPose) {
    struct Layer {
        int track;
        const char* animation;
        float alpha;
        bool waiting;  // added with a delay it has not reached yet
    };
    struct Case {
        const char* label;
        std::vector<Layer> layers;
    };
    const Case cases[] = {
        {"lowest track waiting", {{0, "idle", 1, true}, {3, "swing", 0.5f, false}, {6, "walk", 1, false}}},
        {"middle track waiting", {{0, "idle", 1, false}, {3, "swing", 0.5f, true}, {6, "shoot", 0.5f, false}}},
        {"top track waiting", {{2, "swing", 1, false}, {5, "idle", 0.5f, false}, {9, "walk", 1, true}}},
        {"one track posing", {{1, "idle", 1, true}, {4, "swing", 0.5f, false}}},
        {"every track waiting", {{0, "idle", 1, true}, {3, "swing", 1, true}}},
    };
    for (const Case& c : cases) {
        Rig layered, alone;
        for (const Layer& layer : c.layers) {
            TrackEntryPtr entry = layer.waiting ? layered.state.AddAnimation(layer.track, layer.animation, true, 5)
                                                : layered.state.SetAnimation(layer.track, layer.animation, true);
            entry->SetAlpha(layer.alpha);
            if (!layer.waiting) alone.state.SetAnimation(layer.track, layer.animation, true)->SetAlpha(layer.alpha);
        }
        // Something the animations key, moved by hand: posing from the setup pose undoes it.
        for (Rig* rig : {&layered, &alone}) rig->skeleton.FindBone("arm")->SetLocalRotation(33);
        for (float dt : {0.125f, 0.25f}) {
            layered.Step(dt);
            alone.Step(dt);
            for (const char* name : {"arm", "hand"}) {
                const Bone& a = *layered.skeleton.FindBone(name);
                const Bone& b = *alone.skeleton.FindBone(name);
                EXPECT_EQ(a.LocalRotation(), b.LocalRotation()) << c.label << ", " << name;
                EXPECT_EQ(a.LocalPosition().x, b.LocalPosition().x) << c.label << ", " << name;
            }
        }
    }
}

// Attachments switch at a key and do not blend: flash is shown at 0.25 s and gone by 0.75 s, after
// the null key at 0.5. Colours do blend, so tint at 0.5 s is halfway from red to blue, with both
// channels at 0.5. It runs on track 1 beside shoot, which keys another slot.
TEST(AnimationPose, AttachmentAndColourTimelines) {
    Rig rig;
    rig.state.SetAnimation(0, "shoot", false);
    rig.Step(0.25f);
    EXPECT_EQ(rig.skeleton.FindSlot("flash")->AttachmentName(), "flash");
    rig.Step(0.5f);
    EXPECT_FALSE(rig.skeleton.FindSlot("flash")->GetAttachment());

    rig.state.SetAnimation(1, "tint", false);
    rig.Step(0.5f);
    const engine::Color body = rig.skeleton.FindSlot("body")->GetColor();
    EXPECT_NEAR(body.r, 0.5f, 1e-4);
    EXPECT_NEAR(body.b, 0.5f, 1e-4);
}

// Walk has no key for the flash slot, so nothing in the new animation would clear it. The slot
// must still go back to its empty setup state in the first update after the change, even though
// shoot is still attached as the entry being mixed from.
TEST(AnimationPose, AttachmentKeyedOnlyByTheOldAnimationReturnsToSetup) {
    Rig rig;
    rig.state.SetAnimation(0, "shoot", false);
    rig.Step(0.125f);
    ASSERT_TRUE(rig.skeleton.FindSlot("flash")->GetAttachment());
    rig.state.SetAnimation(0, "walk", false);
    rig.Step(0.125f);
    EXPECT_FALSE(rig.skeleton.FindSlot("flash")->GetAttachment());
}

// A refused call returns an empty pointer and leaves no trace: the track count stays 0 and no
// callback runs. Track numbers run from 0 to kMaxTracks - 1, so -1 and kMaxTracks are the nearest
// values outside. Asking for or clearing an unused track is allowed.
TEST(AnimationErrors, UnknownAnimationsAndBadTracksAreRefused) {
    Rig rig;
    EXPECT_FALSE(rig.state.SetAnimation(0, "fly", true));
    EXPECT_FALSE(rig.state.AddAnimation(0, "fly", true, 0));
    EXPECT_FALSE(rig.state.SetAnimation(-1, "shoot", true));
    EXPECT_FALSE(rig.state.SetAnimation(AnimationState::kMaxTracks, "shoot", true));
    EXPECT_FALSE(rig.state.GetCurrent(5));
    EXPECT_EQ(rig.state.TrackCount(), 0);
    rig.state.ClearTrack(12);  // harmless
    EXPECT_TRUE(rig.recorder.log.empty());
}

// Applies animations with no state in between, so the time is given outright and no events or
// queue are involved. At 0.5 s swing gives 45; with alpha 0.5 the arm goes halfway there from its
// setup 90, to 67.5. A time of 5 is held at the end of the 1 s shoot.
TEST(AnimationPose, AnimationApplyPosesDirectlyByAlpha) {
    Rig rig;
    const Animation* swing = rig.data->FindAnimation("swing");
    const Animation* shoot = rig.data->FindAnimation("shoot");
    swing->Apply(rig.skeleton, 0.5f);
    EXPECT_NEAR(rig.ArmRotation(), 45, 1e-4);
    rig.skeleton.SetToSetupPose();
    swing->Apply(rig.skeleton, 0.5f, 0.5f);
    EXPECT_NEAR(rig.ArmRotation(), 67.5f, 1e-4);
    shoot->Apply(rig.skeleton, 5);  // past the end: the last pose
    EXPECT_NEAR(rig.HandRotation(), 90, 1e-4);
    EXPECT_FALSE(rig.skeleton.FindSlot("flash")->GetAttachment());
    // Time may also go backwards: after the pose at the end, 0.25 s shows the flash again, since
    // the attachment depends on the time passed in and not on earlier calls.
    shoot->Apply(rig.skeleton, 0.25f);
    EXPECT_TRUE(rig.skeleton.FindSlot("flash")->GetAttachment());
}
