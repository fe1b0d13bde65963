// The state animator: a state played by name poses its object and children over time, holds or loops at
// its end, moves on to its next state, follows real time while the game is paused when asked, and a
// bad state file is refused naming the entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/StateAnimator.h"

namespace {

using namespace engine;

// Each key is a time in seconds followed by the value or values at that time. In anim_show the
// alpha track ends at 0.2 s while the scale track runs the full 0.4 s, so one check after a single
// frame can tell the two tracks apart.
constexpr const char* kPanelStates = R"({
  "default": "anim_hide",
  "states": {
    "anim_hide": {"tracks": [{"path": "Panel", "property": "active", "keys": [[0, 0]]}]},
    "anim_show": {"length": 0.4, "next": "idle", "tracks": [
      {"path": "", "property": "scale", "keys": [[0, 0.5, 0.5], [0.4, 1, 1]]},
      {"path": "Panel", "property": "active", "keys": [[0, 1]]},
      {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]},
    "idle": {"length": 1, "loop": true, "tracks": [
      {"path": "Panel", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}
  }})";

class StateAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        SetLogToStderr(false);
        // The Info level is filtered out, so the size of m_Log counts just the warnings and errors
        // a test provoked.
        SetLogListener([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) m_Log.emplace_back(text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed; a
        // later log line would otherwise write into a dead m_Log.
        SetLogListener({});
        Engine::Instance().Reset();
    }
    StateAnimator* MakeAnimated() {
        GameObject* root = GameObject::Create("StarPanel");
        GameObject* panel = GameObject::Create("Panel", root->GetTransform());
        m_Group = panel->AddComponent<CanvasGroup>();
        m_Panel = panel;
        auto* animator = root->AddComponent<StateAnimator>();
        animator->SetController(AnimatorStates::Parse(kPanelStates, "StarPanel.json"));
        // Enabling again plays the default state, as a template's object does when it comes alive.
        animator->SetEnabled(false);
        // The controller was set after the component was added, so this off and on switch is what
        // starts anim_hide before the test takes over.
        animator->SetEnabled(true);
        return animator;
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Instance().Frame(dt);
    }

    GameObject* m_Panel = nullptr;
    CanvasGroup* m_Group = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(StateAnimatorTest, PlaysStatesByNameAndMovesOnToTheNextOne) {
    StateAnimator* animator = MakeAnimated();
    EXPECT_EQ(animator->CurrentState(), "anim_hide");
    EXPECT_FALSE(m_Panel->activeSelf());

    ASSERT_TRUE(animator->Play("anim_show"));
    // Play applies the pose at time 0 itself: the panel is active and the scale is 0.5 before any
    // frame has run.
    EXPECT_TRUE(m_Panel->activeSelf());
    EXPECT_FLOAT_EQ(animator->GetTransform()->GetLocalScale().x, 0.5f);
    Frames(1);  // 0.1 s
    // The scale is a quarter of the way through its keys, 0.5 + 0.5 * 0.1 / 0.4 = 0.625, and the
    // alpha is halfway through its own, 0.1 / 0.2 = 0.5.
    EXPECT_NEAR(animator->GetTransform()->GetLocalScale().x, 0.625f, 1e-4);
    EXPECT_NEAR(m_Group->GetAlpha(), 0.5f, 1e-4);
    Frames(3);  // 0.4 s: the end pose, then the looping idle state
    EXPECT_FLOAT_EQ(animator->GetTransform()->GetLocalScale().x, 1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    Frames(15);  // 1.5 s into a 1 s loop
    EXPECT_TRUE(animator->IsPlaying());
    // The loop wraps 1.5 s to 0.5 s, which is half of the turn from 0 to 90 degrees. The wide
    // tolerance absorbs the rounding of the many 0.1 s steps.
    EXPECT_NEAR(m_Panel->GetTransform()->GetLocalRotationZ(), 45, 0.5f);

    // An unknown name answers false, leaves the running state alone and logs one line, the only
    // one of this test.
    EXPECT_FALSE(animator->Play("anim_spin"));
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(m_Log.size(), 1u);
}

TEST_F(StateAnimatorTest, UnscaledAnimatorsMoveWhileTheGameIsPaused) {
    StateAnimator* animator = MakeAnimated();
    Time::SetTimeScale(0);
    animator->Play("anim_show");
    Frames(1);
    // With the time scale at 0 the frame advances the state by nothing, so the scale stays on its
    // first key.
    EXPECT_FLOAT_EQ(animator->GetTransform()->GetLocalScale().x, 0.5f);
    animator->SetUseUnscaledTime(true);
    Frames(1);
    // The same 0.1 s frame now counts in real time. The result is 0.625, not a later pose, so the
    // paused frame before it was not saved up.
    EXPECT_NEAR(animator->GetTransform()->GetLocalScale().x, 0.625f, 1e-4);
    // The time scale is set through a static call and not on the animator, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(StateAnimatorTest, ABadStateFileIsRefusedNamingTheEntry) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule, and the expected reason names the state and the track counted
    // from 0. The scale case gives two numbers where a key needs three, and the alpha case goes
    // from time 1 back to 0.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"states": {"a": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}})",
         "states/a: track 0: unknown property 'colour'"},
        {R"({"states": {"a": {"tracks": [{"property": "scale", "keys": [[0, 1]]}]}}})",
         "states/a: track 0: each key of 'scale' is [time, x, y]"},
        {R"({"states": {"a": {"tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}}})",
         "states/a: track 0: key times must not go back"},
        {R"({"default": "b", "states": {"a": {"tracks": []}}})", "default: no state 'b'"},
        {R"({"states": {"a": {"next": "c", "tracks": []}}})", "states/a: next: no state 'c'"},
    };
    for (const Case& c : cases) {
        m_Log.clear();
        EXPECT_EQ(AnimatorStates::Parse(c.text, "Bad.json"), nullptr) << c.text;
        // This has to be an ASSERT, since the next line reads m_Log[0]. It also holds a refusal to
        // one log line, with no follow-up errors.
        ASSERT_EQ(m_Log.size(), 1u) << c.text;
        EXPECT_EQ(m_Log[0], std::string("Bad.json: ") + c.reason);
    }
}

}  // namespace
