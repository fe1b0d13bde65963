#pragma once
// Ready-made tweens over any target type that has the usual accessors (a transform, a sprite, an image,
// a text, a canvas group). Each tween gets the target's address as its target key, so
// TweenManager::KillTarget(&target) stops it. The tween keeps a plain pointer to the target; a target that
// belongs to an object (a transform, a component) stops its tweens when that object is destroyed, any
// other target is killed by its caller or given a liveness test (SetTargetAlive).
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

template <typename T>
concept HasPosition = requires(T& t, Vec3 v) {
    { t.GetPosition() } -> std::convertible_to<Vec3>;
    t.SetPosition(v);
};
template <typename T>
concept HasLocalPosition = requires(T& t, Vec3 v) {
    { t.GetLocalPosition() } -> std::convertible_to<Vec3>;
    t.SetLocalPosition(v);
};
template <typename T>
concept HasLocalScale = requires(T& t, Vec3 v) {
    { t.GetLocalScale() } -> std::convertible_to<Vec3>;
    t.SetLocalScale(v);
};
template <typename T>
concept HasRotationZ = requires(T& t, float a) {
    { t.GetRotationZ() } -> std::convertible_to<float>;
    t.SetRotationZ(a);
};
template <typename T>
concept HasColor = requires(T& t, Color c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <typename T>
concept HasAlpha = requires(T& t, float a) {
    { t.GetAlpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

using Vec3TweenPtr = std::shared_ptr<ValueTween<Vec3>>;
using FloatTweenPtr = std::shared_ptr<ValueTween<float>>;
using ColorTweenPtr = std::shared_ptr<ValueTween<Color>>;

namespace tween_detail {

template <typename V, typename Tween>
std::shared_ptr<Tween> Targeted(std::shared_ptr<Tween> tween, const V* target) {
    tween->SetTarget(target);
    if constexpr (requires { target->GetGameObject(); }) {
        if (GameObject* owner = target->GetGameObject()) tween->SetTargetOwner(owner);
    }
    return tween;
}

// Offsets of a shake, one per waypoint, ending at zero; drawn from a generator seeded with `seed`.
std::vector<Vec3> ShakeWaypoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                                 std::uint32_t seed);
// Offset along the waypoints at progress p (0..1).
Vec3 ShakeOffset(const std::vector<Vec3>& waypoints, float p);
// A decaying swing towards the punch and back past the start (by `elasticity`), 0 at both ends.
float PunchFactor(float p, int vibrato, float elasticity);

// The two positions a move can drive, so each move is written once for both.
struct WorldPosition {
    template <typename T>
    static Vec3 Get(T& t) {
        return Vec3(t.GetPosition());
    }
    template <typename T>
    static void Set(T& t, Vec3 v) {
        t.SetPosition(v);
    }
};
struct LocalPosition {
    template <typename T>
    static Vec3 Get(T& t) {
        return Vec3(t.GetLocalPosition());
    }
    template <typename T>
    static void Set(T& t, Vec3 v) {
        t.SetLocalPosition(v);
    }
};

template <typename Position, typename T>
Vec3TweenPtr Move(T& target, Vec3 to, float duration) {
    T* t = &target;
    return Targeted(Tween::To<Vec3>([t] { return Position::Get(*t); }, [t](Vec3 v) { Position::Set(*t, v); },
                                    to, duration),
                    t);
}

// One axis of the position; the other axes keep whatever they are at each update.
template <typename Position, typename T>
FloatTweenPtr MoveAxis(T& target, float Vec3::*axis, float to, float duration) {
    T* t = &target;
    auto set = [t, axis](float v) {
        Vec3 p = Position::Get(*t);
        p.*axis = v;
        Position::Set(*t, p);
    };
    return Targeted(Tween::To<float>([t, axis] { return Position::Get(*t).*axis; }, set, to, duration), t);
}

template <typename Position, typename T>
Vec3TweenPtr BlendableMoveBy(T& target, Vec3 by, float duration) {
    T* t = &target;
    auto applied = std::make_shared<Vec3>();
    auto set = [t, applied](Vec3 v) {
        Position::Set(*t, Position::Get(*t) + (v - *applied));
        *applied = v;
    };
    return Targeted(Tween::To<Vec3>([] { return Vec3{}; }, set, by, duration), t);
}

}  // namespace tween_detail

// --- Position ---
template <HasPosition T>
Vec3TweenPtr DOMove(T& target, Vec3 to, float duration) {
    return tween_detail::Move<tween_detail::WorldPosition>(target, to, duration);
}

template <HasPosition T>
FloatTweenPtr DOMoveX(T& target, float x, float duration) {
    return tween_detail::MoveAxis<tween_detail::WorldPosition>(target, &Vec3::x, x, duration);
}

template <HasPosition T>
FloatTweenPtr DOMoveY(T& target, float y, float duration) {
    return tween_detail::MoveAxis<tween_detail::WorldPosition>(target, &Vec3::y, y, duration);
}

template <HasLocalPosition T>
Vec3TweenPtr DOLocalMove(T& target, Vec3 to, float duration) {
    return tween_detail::Move<tween_detail::LocalPosition>(target, to, duration);
}

template <HasLocalPosition T>
FloatTweenPtr DOLocalMoveX(T& target, float x, float duration) {
    return tween_detail::MoveAxis<tween_detail::LocalPosition>(target, &Vec3::x, x, duration);
}

template <HasLocalPosition T>
FloatTweenPtr DOLocalMoveY(T& target, float y, float duration) {
    return tween_detail::MoveAxis<tween_detail::LocalPosition>(target, &Vec3::y, y, duration);
}

// Moves by `by` in addition to whatever else moves the target meanwhile: every update adds only the
// change since the previous one.
template <HasPosition T>
Vec3TweenPtr DOBlendableMoveBy(T& target, Vec3 by, float duration) {
    return tween_detail::BlendableMoveBy<tween_detail::WorldPosition>(target, by, duration);
}

template <HasLocalPosition T>
Vec3TweenPtr DOBlendableLocalMoveBy(T& target, Vec3 by, float duration) {
    return tween_detail::BlendableMoveBy<tween_detail::LocalPosition>(target, by, duration);
}

// Shakes the position around where it was when the shake started, and ends there. `strength` is the
// largest offset per axis; `randomness` (0..180 degrees) how far each swing turns from the opposite
// of the previous one; `fadeOut` makes the swings shrink to nothing. The same seed shakes the same way.
template <HasPosition T>
Vec3TweenPtr DOShakePosition(T& target, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true, std::uint32_t seed = 0) {
    T* t = &target;
    auto waypoints = std::make_shared<std::vector<Vec3>>(
        tween_detail::ShakeWaypoints(duration, strength, vibrato, randomness, fadeOut, seed));
    auto tween = Tween::To<Vec3>([t] { return Vec3(t->GetPosition()); }, [t](Vec3 v) { t->SetPosition(v); },
                                 Vec3{}, duration);
    tween->SetOffsetCurve([waypoints](float p) { return tween_detail::ShakeOffset(*waypoints, p); });
    tween->SetEase(Ease::Linear);
    return tween_detail::Targeted(tween, t);
}

// A shake in the x/y plane.
template <HasPosition T>
Vec3TweenPtr DOShakePosition(T& target, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true, std::uint32_t seed = 0) {
    return DOShakePosition(target, duration, Vec3(strength, strength, 0.0f), vibrato, randomness, fadeOut,
                           seed);
}

// --- Scale and rotation ---
template <HasLocalScale T>
Vec3TweenPtr DOScale(T& target, Vec3 to, float duration) {
    T* t = &target;
    return tween_detail::Targeted(Tween::To<Vec3>([t] { return Vec3(t->GetLocalScale()); },
                                                  [t](Vec3 v) { t->SetLocalScale(v); }, to, duration),
                                  t);
}

template <HasLocalScale T>
Vec3TweenPtr DOScale(T& target, float to, float duration) {
    return DOScale(target, Vec3(to, to, to), duration);
}

// Swings the scale towards scale + `punch` and back, `vibrato` times, ending at the start scale;
// `elasticity` (0..1) is how far each swing goes back past the start.
template <HasLocalScale T>
Vec3TweenPtr DOPunchScale(T& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
    T* t = &target;
    auto tween = Tween::To<Vec3>([t] { return Vec3(t->GetLocalScale()); },
                                 [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration);
    tween->SetOffsetCurve([punch, vibrato, elasticity](float p) {
        return punch * tween_detail::PunchFactor(p, vibrato, elasticity);
    });
    tween->SetEase(Ease::Linear);
    return tween_detail::Targeted(tween, t);
}

// Rotation about z, in the target's own unit.
template <HasRotationZ T>
FloatTweenPtr DORotateZ(T& target, float to, float duration) {
    T* t = &target;
    return tween_detail::Targeted(Tween::To<float>([t] { return float(t->GetRotationZ()); },
                                                   [t](float v) { t->SetRotationZ(v); }, to, duration),
                                  t);
}

// --- Colour and alpha ---
template <typename T>
requires HasAlpha<T> || HasColor<T> FloatTweenPtr DOFade(T& target, float alpha, float duration) {
    T* t = &target;
    if constexpr (HasAlpha<T>) {
        return tween_detail::Targeted(Tween::To<float>([t] { return float(t->GetAlpha()); },
                                                       [t](float a) { t->SetAlpha(a); }, alpha, duration),
                                      t);
    } else {
        auto set = [t](float a) {
            Color c = t->GetColor();
            c.a = a;
            t->SetColor(c);
        };
        return tween_detail::Targeted(
            Tween::To<float>([t] { return Color(t->GetColor()).a; }, set, alpha, duration), t);
    }
}

template <HasColor T>
ColorTweenPtr DOColor(T& target, Color to, float duration) {
    T* t = &target;
    return tween_detail::Targeted(Tween::To<Color>([t] { return Color(t->GetColor()); },
                                                   [t](Color c) { t->SetColor(c); }, to, duration),
                                  t);
}

// --- Tweens of nothing in particular ---
namespace DOVirtual {

// Calls `onValue` with a value going from `from` to `to`.
FloatTweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `fn` once after `delay` seconds; by default on real time, so a paused game does not hold it.
TweenPtr DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

}  // namespace DOVirtual

}  // namespace engine
