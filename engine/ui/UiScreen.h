#pragma once
// The screen the UI lays itself out on: the main render device's size unless a size is forced (tests,
// tools), and the safe area, the part of the screen not covered by notches and rounded corners.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class UiScreen {
public:
    static constexpr Size2i kFallbackSize{1136, 640};

    // The forced size, else the main device's size, else kFallbackSize.
    static Size2i Size();
    // {0, 0} goes back to the device's size.
    static void SetSizeOverride(Size2i size);

    // Pixels with the origin at the bottom-left corner of the screen, as the layout counts them. An empty
    // rectangle (the default) means the whole screen.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // Screen pixels (top-left origin, y down) to UI world units (bottom-left origin, y up) and back.
    static Vec2 ScreenToUi(Vec2 screen);
    static Vec2 UiToScreen(Vec2 ui);
};

}  // namespace engine
