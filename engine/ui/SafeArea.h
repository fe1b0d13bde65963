#pragma once
// Fits its rectangle to the screen's safe area (UiScreen::SafeArea): the anchors become the safe area
// divided by the screen size, with no offsets, so the panel's contents avoid notches and rounded corners.
// It refits whenever the safe area or the screen size changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class SafeArea : public Component {
public:
    void OnEnable() override;
    void Update() override;
    // Applies the current safe area now.
    void Apply();
    Rect GetAppliedArea() const { return m_Applied; }

    bool m_ConformX = true;
    bool m_ConformY = true;

private:
    Rect m_Applied{};
    Size2i m_AppliedScreen{};
};

}  // namespace engine
