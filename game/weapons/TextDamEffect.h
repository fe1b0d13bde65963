#pragma once
// A floating number over a character that lost or gained health (or a short message such as
// "Stunned!"): taken from its pool near the character, it holds for a moment in a size and colour chosen
// by the kind of hit, then fades while drifting up and sideways, and goes back to its pool. The
// animation is stepped by the component itself, so a number costs no allocation once the pool is warm.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class TextDamEffect : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;

    static constexpr int kSortingOrder = 121;
    static constexpr float kRadiusOffset = 1.2f;
    static constexpr float kMaxOffsetY = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kReturnSeconds = 3;

    engine::Handle<engine::TextMesh> m_LbDam;
    engine::Color m_ColorText{1, 1, 1, 1};
    engine::Color m_ColorDam{1, 1, 1, 1};
    engine::Color m_ColorCrit{1, 0.85f, 0.1f, 1};
    engine::Color m_ColorSkill{0.3f, 0.8f, 1, 1};
    engine::Color m_ColorBuff{0, 1, 0, 1};
    float m_Scale = 1;
    float m_TimeLiveReduce = 0;
    static inline engine::Handle<engine::GameObject> m_TextDamParent;

    // The play scene's number template; they show nothing while the damage-number setting is off.
    static TextDamEffect* Spawn(float x, float y, float z, int dam, bool isCrit, bool isSkill, float deltaHitTime);
    static TextDamEffect* Spawn(float x, float y, float z, int dam, bool isCrit, bool isSkill);
    static TextDamEffect* Spawn(float x, float y, float z, const std::string& msg, bool isCrit, bool isSkill);
    // The same at a position.
    static TextDamEffect* Spawn(engine::Vec3 position, int dam, bool isCrit, bool isSkill, float deltaHitTime = 1) {
        return Spawn(position.x, position.y, position.z, dam, isCrit, isSkill, deltaHitTime);
    }
    static TextDamEffect* Spawn(engine::Vec3 position, const std::string& msg, bool isCrit, bool isSkill) {
        return Spawn(position.x, position.y, position.z, msg, isCrit, isSkill);
    }
    // A given template, whatever the setting.
    static TextDamEffect* Spawn(const TemplatePtr& prefab, float x, float y, float z, int dam, bool isCrit,
                                bool isSkill, float deltaHitTime);
    static TextDamEffect* Spawn(const TemplatePtr& prefab, float x, float y, float z, const std::string& msg,
                                bool isCrit, bool isSkill, float deltaHitTime);

    // A random point within 1.2 of the spawn point, never below it and at most 0.3 above.
    static engine::Vec3 RandomOffset();
    static engine::GameObject* GetTextDamParent();

    void ResetData();
    void Show(int dam, bool isCrit, bool isSkill, float deltaHitTime);
    void Show(const std::string& msg, bool isCrit, bool isSkill, float deltaHitTime);
    void Hide();
    void ApplyShowTween(bool isCrit, bool isSkill, float deltaHitTime);

    void Awake() override;
    void Update() override;

    // The animation's moments, for checks.
    float HoldTime() const { return m_HoldTime; }
    bool IsAnimating() const { return m_Phase != Phase::Idle; }

private:
    enum class Phase { Idle, Hold, Drift, WaitReturn };
    static TextDamEffect* TakeFrom(const TemplatePtr& prefab, float x, float y, float z);
    static bool SettingOn();
    void SetLabelColor(engine::Color color);

    Phase m_Phase = Phase::Idle;
    float m_Clock = 0;
    float m_HoldTime = 0;
    float m_MoveSeconds = 0;
    float m_ReturnAt = 0;
    bool m_Fading = false;
    engine::Vec3 m_MoveFrom, m_Drift;
    engine::Color m_FadeFrom, m_FadeTo;
};
