/*
 * Tells how large the screen is and which part is usable, from two file-wide settings with
 * fallbacks, and flips points between y-down screen and y-up UI coordinates.
 */
#include "engine/ui/UiScreen.h"

#include "engine/render/MainDevice.h"
#include "engine/ui/LayoutVersion.h"

namespace engine {
namespace {

Size2i g_Override{0, 0};
Rect g_SafeArea{};

}  // namespace

Size2i UiScreen::Size() {
    // Both sides must be positive: 800x0 counts as no override.
    if (g_Override.w > 0 && g_Override.h > 0) return g_Override;
    if (RenderDevice* device = MainRenderDevice()) {
        Size2i size = device->Size();
        if (size.w > 0 && size.h > 0) return size;
    }
    return kFallbackSize;
}

void UiScreen::SetSizeOverride(Size2i size) {
    g_Override = size;
    UiLayoutVersion::Bump();
}

Rect UiScreen::SafeArea() {
    if (g_SafeArea.w > 0 && g_SafeArea.h > 0) return g_SafeArea;
    Size2i size = Size();
    return {0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
}

void UiScreen::SetSafeArea(Rect area) {
    g_SafeArea = area;
}

Vec2 UiScreen::ScreenToUi(Vec2 screen) {
    // On a screen 640 high, y 100 becomes 540, and UiToScreen turns 540 back into 100.
    return {screen.x, static_cast<float>(Size().h) - screen.y};
}

Vec2 UiScreen::UiToScreen(Vec2 ui) {
    return {ui.x, static_cast<float>(Size().h) - ui.y};
}

}  // namespace engine
