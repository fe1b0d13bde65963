/*
 * Turns a tween's linear progress into eased progress with pure functions that share no state.
 * EvaluateEase clamps the input once and then picks a formula, leaving the longer curves to
 * file-local helpers. Formulas that only come near 0 or 1 at the ends get explicit end values, so
 * a finished tween lands exactly on its target. EaseParams reaches only the back and elastic
 * curves.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas joined where each reaches 1, which is the moment of impact. n1 is d1 squared, so
// the first piece gives exactly 1 at t = 1 / 2.75. The added constants are the low points of the
// rebounds: at t = 2 / 2.75 the second piece gives 0.25 + 0.75 = 1. Changing one constant alone
// opens a jump between pieces.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Shift of the sine so that the swing starts at the rest position for the given amplitude.
float ElasticPhase(float amplitude, float period) {
    // asin is undefined above 1, so small amplitudes take the quarter period that amplitude 1
    // would give: 0.075 for a period of 0.3.
    if (amplitude <= 1.0f) return period / 4.0f;
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float OutElastic(float t, const EaseParams& p) {
    // The decay never reaches zero: with the default shape the formula gives about 1.0005 at t =
    // 1, so both ends are returned directly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float amplitude = p.amplitude < 1.0f ? 1.0f : p.amplitude;
    // A zero or negative period would divide by zero or flip the swing, so it falls back to the
    // default.
    const float period = p.period > 0.0f ? p.period : EaseParams::kDefaultPeriod;
    const float s = ElasticPhase(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InElastic(float t, const EaseParams& p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float amplitude = p.amplitude < 1.0f ? 1.0f : p.amplitude;
    const float period = p.period > 0.0f ? p.period : EaseParams::kDefaultPeriod;
    const float s = ElasticPhase(amplitude, period);
    const float u = t - 1.0f;
    // The phase makes the sine -1 / amplitude at u = 0, so the growing swing arrives at 1 for
    // every amplitude.
    return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period));
}

// Two back curves at half size, meeting at 0.5: u is 1 at the end of the first half and -1 at the
// start of the second, and c2 cancels out at both.
float InOutBack(float t, float overshoot) {
    const float c2 = overshoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
}

float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Both halves give 0.5 at the middle. Without the checks above, the ends would be off by about
    // 0.0005.
    if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f;
    return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& params) {
    // Clamping here lets the cases below test only for the end they would miss.
    t = Clamp01(t);
    const float s = params.overshoot;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine:
            // The float value of half pi is rounded, so the cosine is not exactly 0 at t = 1; the
            // end is pinned instead.
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return t >= 1.0f ? 1.0f : std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return t >= 1.0f ? 1.0f : -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InBack:
            // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
            // OutBack mirrors this and gives about 1.088 there.
            return t >= 1.0f ? 1.0f : t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            if (t >= 1.0f) return 1.0f;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack:
            return t >= 1.0f ? 1.0f : InOutBack(t, s);
        case Ease::OutBounce:
            return t >= 1.0f ? 1.0f : OutBounce(t);
        case Ease::InElastic:
            return InElastic(t, params);
        case Ease::OutElastic:
            return OutElastic(t, params);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

// Returns string literals, so the caller never frees them. A new Ease value needs a case here and
// in EvaluateEase, or it logs as "Unknown" and plays as linear.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::Custom:
            return "Custom";
    }
    return "Unknown";
}

}  // namespace engine
