/*
 * Compares the screen's safe area and size with the last applied ones on each update and refits
 * the anchors on a difference; enabling refits unconditionally.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine {

void SafeArea::OnEnable() {
    Apply();
}

void SafeArea::Update() {
    if (UiScreen::SafeArea() != m_Applied || !(UiScreen::Size() == m_AppliedScreen)) Apply();
}

void SafeArea::Apply() {
    Rect area = UiScreen::SafeArea();
    Size2i screen = UiScreen::Size();
    // Stored before the size check, so an empty screen is not retried until something changes.
    m_Applied = area;
    m_AppliedScreen = screen;
    if (screen.w <= 0 || screen.h <= 0) return;
    RectTransform* rt = RectTransform::Ensure(GetGameObject());
    Vec2 min = rt->m_AnchorMin, max = rt->m_AnchorMax;
    // An axis left out keeps its anchors, though its offsets are still cleared below.
    if (m_ConformX) {
        min.x = Clamp01(area.x / screen.w);
        max.x = Clamp01((area.x + area.w) / screen.w);
    }
    if (m_ConformY) {
        min.y = Clamp01(area.y / screen.h);
        max.y = Clamp01((area.y + area.h) / screen.h);
    }
    rt->m_AnchoredPosition = {};
    rt->m_SizeDelta = {};
    rt->SetAnchors(min, max);
}

}  // namespace engine
