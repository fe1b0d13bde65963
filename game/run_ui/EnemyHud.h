#pragma once
// World-space pieces shown on and around enemies: the health bar, the screen-edge marker of an
// off-screen enemy and the timed series of explosions at a death.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class CharacterBase;

// A health bar: the main fill shows the value at once, the trailing fill follows it.
class BloodBar : public engine::Component {
public:
    ENGINE_METHODS(BloodBar, engine::Component, {"Hide", &BloodBar::Hide})

    static constexpr float kTrailTime = 0.4f, kHideWhenEmptyDelay = 0.1f;

    engine::Handle<engine::SpriteRenderer> m_Fill;
    engine::Handle<engine::SpriteRenderer> m_SubFill;
    bool m_HideWhenEmpty = true;
    engine::Color m_ColorTeamA{0.2f, 0.85f, 0.3f, 1};
    engine::Color m_ColorTeamB{0.9f, 0.15f, 0.15f, 1};

    void Show();
    void Hide();
    void SetValue(float value, bool subFX);
    void SetColor(int team);
    float Value() const { return m_Value; }

    void Awake() override;

private:
    void SetFillScale(const engine::Handle<engine::SpriteRenderer>& fill, float value);
    engine::Vec3 m_FirstScale{1, 1, 1};
    float m_Value = 1;
};

// The marker at the edge of the view that points at an enemy out of sight.
class EnemyPos : public engine::Component {
public:
    static constexpr float kEdgeInset = 1;

    engine::Handle<CharacterBase> m_Enemy;
    engine::Handle<engine::GameObject> m_Arrow;

    void SetEnemy(CharacterBase* zombie);
    void ResetData();

    void LateUpdate() override;
};

// A series of explosions played one after another at a death.
class FXBoomSeri : public engine::Component {
public:
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_Booms;
    float m_DeltaTime = 0.12f;
    std::string m_AnimName = "boom";

    void DoBoom();

private:
    engine::Routine IBoom();
};
