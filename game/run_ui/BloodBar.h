#pragma once
// A world-space health bar: the fill's horizontal scale is the share of health left, a trailing bar
// follows it, and the colour tells the side.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class BloodBar : public engine::Component {
public:
    ENGINE_METHODS(BloodBar, engine::Component, {"Hide", &BloodBar::Hide})

    engine::Handle<engine::SpriteRenderer> m_Fill;
    engine::Handle<engine::SpriteRenderer> m_SubFill;
    engine::Color m_TeamAColor{0.2f, 0.85f, 0.25f, 1};
    engine::Color m_TeamBColor{0.9f, 0.2f, 0.2f, 1};
    bool m_HideWhenEmpty = false;
    float m_Value = 1;

    void Awake() override;
    void Show();
    void Hide();
    // value is clamped into 0..1; with subFX the trailing bar follows at once.
    void SetValue(float value, bool subFX);
    void SetColor(int team);

private:
    engine::Vec3 m_FirstScale{1, 1, 1};
};
