/*
 * Checks the easing curves first as plain functions and then as part of running tweens. The
 * EaseTest cases call EvaluateEase with a curve, a progress value and, for some, parameters, and
 * compare the result with known points or bounds. The fixture-based cases create one-second tweens
 * and advance them halfway, so each animated value must equal its curve at 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseParams;
using engine::EvaluateEase;

namespace {

// The list is kept by hand: a curve added to Ease gets its end points checked only once it is
// added here.
constexpr Ease kAllBuiltIn[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                Ease::OutSine,   Ease::InOutSine, Ease::InExpo,     Ease::OutExpo,
                                Ease::InOutExpo, Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                Ease::OutBounce, Ease::InElastic, Ease::OutElastic};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllBuiltIn) {
        SCOPED_TRACE(engine::EaseName(ease));
        // The ends are compared exactly because some formulas only come close: 2^(10t - 10) gives
        // about 0.001 at 0, so an exponential curve needs its ends handled separately.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped, so an overshooting step never extrapolates the curve.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, MidValuesFollowTheirCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves are checked in both halves where these mirror each other: 2 * 0.25^2 =
    // 0.125 for InOutQuad, and 1 - 0.125 = 0.875 at 0.75. InExpo at 0.5 is 2^-5 = 0.03125.
    // OutBounce is on its first arc at 0.2, 7.5625 * t^2, and on its second at 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(engine::kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(engine::kPi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 0.125f * 2.70158f - 0.25f * 1.70158f},
        {Ease::OutBack, 0.5f, 1.0f + (-0.125f * 2.70158f + 0.25f * 1.70158f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
        // A small tolerance is needed because the sine, power and decimal constants are not exact
        // in float.
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticCurvesOvershootAndTakeTheirParameters) {
    // With the default overshoot, InBack at 0.3 is 2.70158 * 0.027 - 1.70158 * 0.09, about -0.08;
    // OutBack at 0.7 mirrors it at about 1.08.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    float highest = 0;
    // Samples the curve in steps of 0.01 and leaves out both ends, which are exactly 0 and 1 and
    // could not show an overshoot.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InElastic, 0.9f), 0.0f);

    // No overshoot turns the back curves into plain cubics.
    EaseParams flat;
    // With overshoot s the curve is (s + 1) * t^3 - s * t^2, so s = 0 leaves t^3.
    flat.overshoot = 0.0f;
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, flat), EvaluateEase(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, flat), EvaluateEase(Ease::InCubic, 0.5f), 1e-6f);
    // A larger overshoot swings further.
    EaseParams strong;
    strong.overshoot = 4.0f;
    // At 0.7 an overshoot of 4 gives 1 - (5 * 0.027 - 4 * 0.09) = 1.225, against about 1.08 by
    // default.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, strong), EvaluateEase(Ease::OutBack, 0.7f));
}

class EaseOnTweenTest : public tween_test::TweenFixture {};

TEST_F(EaseOnTweenTest, TweenAppliesItsEaseAndCustomCurve) {
    float quad = 0, custom = 0, fresh = 0;
    FloatTween(quad, 1.0f, 1.0f)->SetEase(Ease::InQuad);
    FloatTween(custom, 1.0f, 1.0f)->SetEase([](float t) { return t * t * t; });
    // A new tween takes the manager's default ease.
    Manager().SetDefaultEase(Ease::InCubic);
    // No ease is set on this tween, so 0.125 at half time must come from the default InCubic; a
    // linear tween would stand at 0.5.
    engine::Tween::To<float>([&fresh] { return fresh; }, [&fresh](float v) { fresh = v; }, 1.0f, 1.0f);
    Frames(2);  // 0.5 s
    EXPECT_FLOAT_EQ(quad, 0.25f);
    EXPECT_FLOAT_EQ(custom, 0.125f);
    EXPECT_FLOAT_EQ(fresh, 0.125f);
}

TEST_F(EaseOnTweenTest, OvershootParameterReachesTheTween) {
    float plain = 0, flat = 0;
    FloatTween(plain, 1.0f, 1.0f)->SetEase(Ease::OutBack);
    FloatTween(flat, 1.0f, 1.0f)->SetEase(Ease::OutBack, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(flat, 0.875f);  // OutCubic at 0.5
    // The plain tween keeps the default overshoot and is already past its target at half time, at
    // about 1.088.
    EXPECT_GT(plain, flat);
}

}  // namespace
