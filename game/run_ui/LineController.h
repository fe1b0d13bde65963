#pragma once
// A line drawn between two point objects, following them every frame.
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
    engine::Handle<engine::GameObject> m_PointStart;
    engine::Handle<engine::GameObject> m_PointEnd;
    engine::Handle<engine::LineRenderer> m_Line;

    // Start colour "#" + hex, end colour the same with alpha 0, both at opacity 0.5.
    void SetColor(const std::string& hex);
    // The line renderer on or off.
    void ShowLine();
    void HideLine();
    // The start and end colours keep their hues with their alpha times `opacityRate`.
    void SetOpacity(float opacityRate);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Color m_BaseStart{1, 1, 1, 1}, m_BaseEnd{1, 1, 1, 1};
};
