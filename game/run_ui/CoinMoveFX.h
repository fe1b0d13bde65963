#pragma once
// One flying reward icon: it pops up at the start point, flies on a curve to the counter it feeds and,
// on arrival, plays the coin-collect sound and parks itself a second later. Real time, so icons fly
// while the game is paused.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class CoinMoveFX : public engine::Component {
public:
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kDelayJitter = 0.015f;
    static constexpr float kParkDelay = 1.0f;

    engine::Handle<engine::RectTransform> m_RectTransform;  // empty: the rect of this object
    engine::Vec3 m_OriginScale{1, 1, 1};
    int m_Value = 0;  // what this icon carries to its counter

    void Awake() override;
    void OnDestroy() override;

    void DoStartMove(float startX, float startY, float targetX, float targetY, float delay, int value);
    bool IsFlying() const { return m_Flying; }

private:
    engine::RectTransform* Rect();
    void Arrive();
    bool m_Flying = false;
};
