/*
 * Runs the ready-made tweens for transforms, alpha, colours, plain numbers and delayed calls, and
 * checks which field they write and with what value. Fakes stand in for the animated objects, and
 * the ease is set to linear where a value on the way is compared. The last two tests use real game
 * objects: they destroy one, run an engine frame so that the destroy takes effect, and then step
 * the tweens so that they notice it. Those tests reset the shared engine at the end to leave no
 * objects behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Color;
using engine::Ease;
using engine::Vec3;
using tween_test::FakeCanvasGroup;
using tween_test::FakeSprite;
using tween_test::FakeTransform;

namespace {

class TweenShortcutsTest : public tween_test::TweenFixture {};

TEST_F(TweenShortcutsTest, TransformShortcutsDriveTheirAccessorOnly) {
    struct Case {
        const char* name;
        std::function<engine::TweenPtr(FakeTransform&)> start;  // 1 s, linear
        std::function<void(const FakeTransform&)> checkHalf;
    };
    // Each check looks at the state after 0.5 s of 1 s, halfway from the start position (2, 2, 10)
    // or from the fake's defaults.
    const Case cases[] = {
        {"DOMove",
         [](FakeTransform& t) {
             return engine::DOMove(t, {4, 2, 0}, 1.0f);
         },
         [](const FakeTransform& t) {
             // From (2, 2, 10) to (4, 2, 0): halfway is 3 on x and 5 on z.
             EXPECT_EQ(t.position, (Vec3{3, 2, 5}));
         }},
        {"DOMoveX", [](FakeTransform& t) { return engine::DOMoveX(t, 6.0f, 1.0f); },
         [](const FakeTransform& t) {
             // Only x moves, from 2 to 6; y and z keep their start values.
             EXPECT_EQ(t.position, (Vec3{4, 2, 10}));
         }},
        {"DOMoveY", [](FakeTransform& t) { return engine::DOMoveY(t, 0.0f, 1.0f); },
         [](const FakeTransform& t) {
             EXPECT_EQ(t.position, (Vec3{2, 1, 10}));
         }},
        {"DOLocalMove",
         [](FakeTransform& t) {
             return engine::DOLocalMove(t, {2, 2, 2}, 1.0f);
         },
         [](const FakeTransform& t) {
             EXPECT_EQ(t.localPosition, (Vec3{1, 1, 1}));
             // The world position is compared too, to catch a local move that writes through the
             // wrong accessor.
             EXPECT_EQ(t.position, (Vec3{2, 2, 10}));
         }},
        {"DOLocalMoveX", [](FakeTransform& t) { return engine::DOLocalMoveX(t, -2.0f, 1.0f); },
         [](const FakeTransform& t) {
             EXPECT_EQ(t.localPosition, (Vec3{-1, 0, 0}));
         }},
        {"DOLocalMoveY", [](FakeTransform& t) { return engine::DOLocalMoveY(t, 4.0f, 1.0f); },
         [](const FakeTransform& t) {
             EXPECT_EQ(t.localPosition, (Vec3{0, 2, 0}));
         }},
        {"DOScale vector",
         [](FakeTransform& t) {
             return engine::DOScale(t, Vec3{3, 1, 1}, 1.0f);
         },
         [](const FakeTransform& t) {
             // Scale starts at 1 on every axis, so x is halfway to 3 while y and z have nowhere to
             // go.
             EXPECT_EQ(t.localScale, (Vec3{2, 1, 1}));
         }},
        {"DOScale uniform", [](FakeTransform& t) { return engine::DOScale(t, 0.0f, 1.0f); },
         [](const FakeTransform& t) {
             EXPECT_EQ(t.localScale, (Vec3{0.5f, 0.5f, 0.5f}));
         }},
        {"DORotateZ", [](FakeTransform& t) { return engine::DORotateZ(t, 90.0f, 1.0f); },
         [](const FakeTransform& t) { EXPECT_FLOAT_EQ(t.rotationZ, 45.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTransform t;
        // Differs from the local position, which starts at zero, so that mixing up the two shows.
        t.position = {2, 2, 10};
        auto tween = c.start(t);
        tween->SetEase(Ease::Linear);
        // The shortcut sets the target itself; kills by target depend on it.
        EXPECT_EQ(tween->Target(), &t);
        Frames(2);
        c.checkHalf(t);
        // The tween is only half done and points at a local of this pass, so it must go before the
        // next pass.
        ResetManager();
    }
}

TEST_F(TweenShortcutsTest, FadeUsesAlphaOrTheColoursAlphaAndColourTweensAllChannels) {
    FakeCanvasGroup group;
    FakeSprite sprite;
    sprite.color = {0.2f, 0.4f, 0.6f, 1.0f};
    FakeSprite tinted;
    tinted.color = {0, 0, 0, 0};
    engine::DOFade(group, 0.0f, 1.0f)->SetEase(Ease::Linear);
    engine::DOFade(sprite, 0.5f, 1.0f)->SetEase(Ease::Linear);
    engine::DOColor(tinted, Color{1, 1, 0.5f, 1}, 1.0f)->SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    // Only alpha moves, from 1 to 0.75, halfway to 0.5; the other channels must come back
    // unchanged to the bit.
    EXPECT_EQ(sprite.color, (Color{0.2f, 0.4f, 0.6f, 0.75f})) << "a fade keeps the colour";
    EXPECT_EQ(tinted.color, (Color{0.5f, 0.5f, 0.25f, 0.5f}));
    EXPECT_TRUE(Manager().IsTweening(&sprite));
}

TEST_F(TweenShortcutsTest, BlendableMovesAddUp) {
    FakeTransform t;
    t.position = {1, 1, 0};
    // The two moves overlap on one position. Each adds only what it gained since its last step, so
    // neither overwrites the other.
    engine::DOBlendableMoveBy(t, {0, 2.5f, 0}, 1.0f)->SetEase(Ease::Linear);
    engine::DOBlendableMoveBy(t, {2, 0, 0}, 0.5f)->SetEase(Ease::Linear);
    Frames(2);
    // After 0.5 s the x move is done, 1 + 2 = 3, and the y move is halfway, 1 + 1.25 = 2.25.
    EXPECT_FLOAT_EQ(t.position.x, 3.0f);
    EXPECT_FLOAT_EQ(t.position.y, 2.25f);
    t.position.x += 10;  // something else moves it meanwhile
    Frames(2);
    // The outside push of 10 survives because the moves add to the current position instead of
    // writing one worked out from the start.
    EXPECT_FLOAT_EQ(t.position.x, 13.0f);
    EXPECT_FLOAT_EQ(t.position.y, 3.5f);

    FakeTransform local;
    engine::DOBlendableLocalMoveBy(local, {-1, 0, 0}, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(local.localPosition.x, -1.0f);
}

TEST_F(TweenShortcutsTest, PunchScaleSwingsAndReturnsToTheStart) {
    FakeTransform t;
    t.localScale = {2, 2, 2};
    engine::DOPunchScale(t, {1, 1, 0}, 1.0f, 4, 0.5f);
    // Start beyond the expected range, so the first frame replaces both.
    float highest = 0, lowest = 10;
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05f);
        highest = std::max(highest, t.localScale.x);
        lowest = std::min(lowest, t.localScale.x);
        // The punch is 0 on z, so this axis must not move in any frame.
        EXPECT_FLOAT_EQ(t.localScale.z, 2.0f);
    }
    EXPECT_GT(highest, 2.5f);
    EXPECT_LT(lowest, 2.0f);
    // The scale starts at 2 and the punch is 1, which puts the lower limit at 2 - 0.5 * 1 = 1.5.
    EXPECT_GT(lowest, 1.5f) << "elasticity 0.5 swings back past the start by at most half the punch";
    EXPECT_NEAR(t.localScale.x, 2.0f, 1e-5f);
}

TEST_F(TweenShortcutsTest, ShakeIsSeededStaysInsideItsStrengthAndEndsWhereItStarted) {
    // The 20 steps of 0.05 s cover the whole shake, so its tween is over before the local
    // transform it writes to goes away.
    auto run = [this](std::uint32_t seed) {
        FakeTransform t;
        t.position = {5, 5, 0};
        engine::DOShakePosition(t, 1.0f, 0.5f, 10, 90.0f, true, seed);
        std::vector<Vec3> path;
        for (int i = 0; i < 20; ++i) {
            Frames(1, 0.05f);
            path.push_back(t.position);
            EXPECT_LE(std::fabs(t.position.x - 5.0f), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(t.position.y - 5.0f), 0.5f + 1e-5f);
            EXPECT_EQ(t.position.z, 0.0f);
        }
        // Compared exactly: the end must be the start position itself, without a remainder of the
        // shake.
        EXPECT_EQ(path.back(), (Vec3{5, 5, 0}));
        return path;
    };
    const std::vector<Vec3> first = run(7);
    // The same seed must give the same path in every run, so the shake cannot draw on random state
    // shared between tweens.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    bool moved = false;
    // A shake that never moved would pass the limits, the end position and the repeat with the
    // same seed.
    for (const Vec3& p : first) moved = moved || p != Vec3{5, 5, 0};
    EXPECT_TRUE(moved);
}

TEST_F(TweenShortcutsTest, VirtualFloatReportsEveryValue) {
    std::vector<float> seen;
    engine::DOVirtual::Float(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    Frames(5);
    // Four values from five frames: the start value 10 is not reported, and the finished tween
    // says nothing in the fifth frame.
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(TweenShortcutsTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    auto call = engine::DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(4);
    EXPECT_EQ(calls, 1);
    // A delayed call is a tween like any other: it is gone once it has fired, and a kill before
    // that cancels it.
    EXPECT_FALSE(call->IsActive());
    // Killing it first cancels the call.
    auto cancelled = engine::DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
    cancelled->Kill();
    Frames(4);
    EXPECT_EQ(calls, 1);
}

// A move on the transform of an object that is destroyed mid-way stops instead of writing to freed memory.
TEST_F(TweenShortcutsTest, TweensOfAnObjectsTransformStopWhenTheObjectIsDestroyed) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    auto move = engine::DOMove(*object->GetTransform(), {4, 0, 0}, 1.0f);
    Frames(2, 0.1f);
    EXPECT_TRUE(move->IsActive());
    engine::Destroy(object);
    engine::Engine::Instance().Frame(0.02f);  // the destroy takes effect at the end of the frame
    // The tween finds out that its object is gone when it is next updated.
    Frames(2, 0.1f);
    EXPECT_FALSE(move->IsActive());
    // The engine is shared by all tests in the process, so its state must not reach the next one.
    engine::Engine::Instance().Reset();
}

// A tween asks one liveness test: the object test of a shortcut and a test set by hand replace each other,
// the last one set counts.
TEST_F(TweenShortcutsTest, TheLastLivenessTestSetIsTheOneAsked) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    bool handAlive = true;
    auto byHand = engine::DOMoveX(*object->GetTransform(), 4.0f, 1.0f);
    // Replaces the object test that the shortcut set up.
    byHand->SetTargetAlive([&] { return handAlive; });
    auto byObject = engine::DOMoveY(*object->GetTransform(), 4.0f, 1.0f);
    // The first test always says dead, so the tween survives the next step only if the owner set
    // after it has replaced it.
    byObject->SetTargetAlive([] { return false; }).SetTargetOwner(object);
    Frames(1, 0.1f);
    EXPECT_TRUE(byHand->IsActive());
    EXPECT_TRUE(byObject->IsActive()) << "the object lives: the earlier test no longer counts";
    // The object itself still lives here, so only the hand-set test can end this tween.
    handAlive = false;
    Frames(1, 0.1f);
    EXPECT_FALSE(byHand->IsActive()) << "the hand-set test replaced the object test";
    EXPECT_TRUE(byObject->IsActive());
    engine::Destroy(object);
    engine::Engine::Instance().Frame(0.02f);
    Frames(1, 0.1f);
    // With the object destroyed, the owner test now ends the tween that outlived the other one.
    EXPECT_FALSE(byObject->IsActive());
    engine::Engine::Instance().Reset();
}

}  // namespace
