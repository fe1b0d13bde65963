#pragma once
// An aiming or laser line between two point objects, following them every frame. Its colour fades from
// the start to nothing at the end; an opacity rate dims both ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class LineController : public engine::Component {
public:
    static constexpr float kDefaultOpacity = 0.5f;

    engine::Handle<engine::GameObject> m_PointStart;
    engine::Handle<engine::GameObject> m_PointEnd;
    engine::Handle<engine::LineRenderer> m_Line;
    // Draw along the two points, scaled by half the length, instead of between them.
    bool m_CastByLength = false;
    float m_Length = 20;
    engine::Color m_StartColor{0, 1, 0, 1}, m_EndColor{0, 1, 0, 0};  // at full opacity
    std::string m_ColorHexCode = "00FF00";  // six hexadecimal digits, without "#"

    // Start colour "#" + hex, end colour the same with alpha 0, then opacity 0.5.
    void SetColor(const std::string& cString);
    // Both ends keep their hues with their alpha times `opacityRate`.
    void SetOpacity(float opacityRate);
    void ShowLine();
    void HideLine();
    void UpdateLine();

    void Start() override;
    void Update() override { UpdateLine(); }
};
