/*
 * Computes the offsets behind shake and punch tweens, and builds two tweens that have no target
 * object. A shake's random path is drawn once, up front; ShakeOffset then only interpolates along
 * it. Offsets therefore depend on progress alone, and loops or rewinds repeat the same motion.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace tween_detail {
namespace {

// 24 random bits as a float in [0, 1): the same on every standard library, unlike the distributions.
float Uniform01(std::mt19937& rng) {
    // Dropping 8 bits leaves what a float holds exactly, so rounding can never produce 1.
    return static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
}

float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * Uniform01(rng);
}

}  // namespace

std::vector<Vec3> ShakeWaypoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                                 std::uint32_t seed) {
    std::mt19937 rng(seed);
    // Vibrato 10 over 0.5 s gives 5 swings: six points, zero at both ends, with fades 1, 0.8, 0.6
    // and 0.4 between.
    const int swings =
        std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(0.0f, duration))));
    randomness = Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> points;
    points.reserve(swings + 1);
    points.push_back(Vec3{});
    float angle = Uniform(rng, 0.0f, 360.0f);
    for (int i = 1; i < swings; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / swings : 1.0f;
        const float radians = angle * kDeg2Rad;
        // Draws only when z is used, so adding z strength also changes the later angles for the
        // same seed.
        const float z = strength.z != 0.0f ? Uniform(rng, -1.0f, 1.0f) * strength.z : 0.0f;
        points.push_back(Vec3(std::cos(radians) * strength.x, std::sin(radians) * strength.y, z) * fade);
        angle += 180.0f + Uniform(rng, -randomness, randomness);
    }
    points.push_back(Vec3{});
    return points;
}

Vec3 ShakeOffset(const std::vector<Vec3>& waypoints, float p) {
    if (waypoints.size() < 2) return Vec3{};
    const int segments = static_cast<int>(waypoints.size()) - 1;
    const float scaled = Clamp01(p) * segments;
    // At p = 1 the clamp keeps index + 1 in range: with six points, index 4 and fraction 1 give
    // the last point.
    const int index = std::min(segments - 1, static_cast<int>(scaled));
    return Vec3::Lerp(waypoints[index], waypoints[index + 1], scaled - index);
}

float PunchFactor(float p, int vibrato, float elasticity) {
    p = Clamp01(p);
    // Each vibrato is a half wave: with 4, p = 0.125 gives 0.875 and p = 0.375 gives -0.625 times
    // elasticity.
    float swing = std::sin(p * std::max(1, vibrato) * kPi);
    if (swing < 0.0f) swing *= Clamp01(elasticity);
    return swing * (1.0f - p);
}

}  // namespace tween_detail

namespace DOVirtual {

FloatTweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return Tween::To<float>([from] { return from; }, std::move(onValue), to, duration);
}

TweenPtr DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto sequence = Sequence::Create();
    sequence->AppendInterval(std::max(0.0f, delay));
    // Killing the sequence before its end drops the call, unless the kill asks for completion.
    sequence->OnComplete(std::move(fn));
    sequence->SetUpdate(ignoreTimeScale);
    return sequence;
}

}  // namespace DOVirtual
}  // namespace engine
