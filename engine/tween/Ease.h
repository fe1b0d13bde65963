#pragma once
// Easing curves: map a tween's linear progress 0..1 to the progress that is applied to the value.
// Every curve answers exactly 0 at 0 and 1 at 1; back and elastic curves overshoot in between.
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InElastic,
    OutElastic,
    Custom,  // the curve is a caller-given function
};

using EaseFunction = std::function<float(float)>;

// Shape parameters of the back and elastic curves.
struct EaseParams {
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultAmplitude = 1.0f;
    static constexpr float kDefaultPeriod = 0.3f;

    float overshoot = kDefaultOvershoot;  // back curves: how far they swing past the ends
    float amplitude = kDefaultAmplitude;  // elastic curves: height of the swings (below 1 counts as 1)
    float period = kDefaultPeriod;        // elastic curves: length of one swing, in progress units
};

// Eased progress of `ease` at linear progress t (clamped to 0..1). Ease::Custom has no built-in curve
// and answers t; a tween with a custom curve calls its own function instead.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

// Text name of an ease ("OutQuad"), for logs.
const char* EaseName(Ease ease);

}  // namespace engine
