#pragma once
// A fill bar with a trailing damage bar: world-space sprites scaled by the share left, or interface
// images filled by it; the colour tells the side. Health of the hero, enemies and bosses, and the run's
// experience bar.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

class BloodBar : public engine::Component {
public:
    ENGINE_METHODS(BloodBar, engine::Component, {"Hide", &BloodBar::Hide})

    engine::Handle<engine::SpriteRenderer> m_Fill;
    engine::Handle<engine::SpriteRenderer> m_SubFill;
    engine::Handle<engine::Image> m_ImgMainProgress;
    engine::Handle<engine::Image> m_ImgSubProgress;
    // The trailing bar animates only downward (true) or only upward (false).
    bool m_IsDecrease = true;
    engine::Color m_TeamAColor{0.2f, 0.85f, 0.25f, 1};
    engine::Color m_TeamBColor{0.9f, 0.2f, 0.2f, 1};
    bool m_HideWhenEmpty = false;
    float m_Value = 1;

    void Awake() override;
    void Show();
    void Hide();
    // value is clamped into 0..1; with subFX the trailing bar closes the gap in about 0.2 s, otherwise it
    // snaps to the value.
    void SetValue(float value, bool subFX);
    float GetSubValue() const { return m_SubValue; }
    void SetColor(int team);

private:
    engine::Routine ITrail();
    void SetSub(float value);
    engine::Vec3 m_FirstScale{1, 1, 1};
    float m_SubValue = 1;
    // One trail at a time: hits that come while it runs only move its target, so many quick hits
    // neither speed the trailing bar up nor pile up routines.
    engine::Coroutine m_Trail;
    bool m_TrailGapChanged = false;
};
