#pragma once
// A pooled floating label over a character ("DODGE", "HEAD SHOT", "JACK POT"): it pops up, shrinks a
// little, holds for its life time, then fades while it rises and goes back to its pool. Nothing shows
// while the damage-text setting is off.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
class Canvas;
class TextMesh;
class Transform;
}  // namespace engine

class TextEffect : public engine::Component {
public:
    static constexpr int kSortingOrder = 121;
    static constexpr float kPopSeconds = 0.15f;      // up to 1.5 x, then back to 1 x, each this long
    static constexpr float kPopScale = 1.5f;
    static constexpr float kSettleScale = 0.6f, kSettleSeconds = 0.75f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRise = 2.5f, kRiseMinSeconds = 0.4f, kRiseMaxSeconds = 0.6f;
    static constexpr float kReturnDelay = 3;
    static constexpr const char* kParentName = "TextFXParent";

    engine::Handle<engine::TextMesh> m_LbDam;  // template, else the first label under the object
    engine::Handle<engine::Canvas> m_Canvas;   // may be absent
    engine::Color m_ColorText{1, 1, 1, 1};
    // Set on the template; this code does not read them.
    engine::Color m_ColorDam{1, 1, 1, 1}, m_ColorCrit{1, 1, 1, 1}, m_ColorSkill{1, 1, 1, 1};
    engine::Color m_ColorBuff = engine::Color::Green();
    float m_Scale = 1;
    static inline engine::Handle<engine::GameObject> m_TextParent;

    // The run's floating text from the pooled template; nullptr while damage texts are off (or without
    // the template).
    static TextEffect* Spawn(const std::string& text, engine::Vec3 pos, engine::Color textColor, float scale,
                             float timeLive);
    // The same from the given template, whatever the setting.
    static TextEffect* Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, const std::string& text,
                             engine::Vec3 pos, engine::Color textColor, float scale, float timeLive);
    // The shared parent of every floating text, made again when it was destroyed.
    static engine::Transform* GetTextFXParent();

    void ResetData();
    void Show(const std::string& text, engine::Color textColor, float scale, float timeLive);
    // Back to the pool in 3 s.
    void Hide();

    void Awake() override;

private:
    void KillTweens();
};
