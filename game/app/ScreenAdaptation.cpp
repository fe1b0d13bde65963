/*
 * Fits the UI to the screen: one component turns height / width into a match value for the canvas
 * scaler beside it, the other turns the safe area into anchors, retrying each frame until the
 * screen has a size.
 */
#include "app/ScreenAdaptation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

float MyCanvasScaler::MatchValue(MatchType type) {
    switch (type) {
        case MatchType::Height:
            return 1.0f;
        case MatchType::Middle:
            return 0.5f;
        case MatchType::Width:
            break;
    }
    return 0.0f;
}

void MyCanvasScaler::UpdateScaler() {
    const engine::Size2i screen = engine::UiScreen::Size();
    if (screen.w <= 0) return;
    // 1280x720 gives 0.5625, just enough for the medium choice; 2400x1080 gives 0.45 and takes the
    // long one.
    ratio = static_cast<float>(screen.h) / static_cast<float>(screen.w);
    m_MatchType = ratio >= kMediumRatio ? m_MT_Medium : m_MT_Long;
    engine::CanvasScaler* scaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->SetReferenceResolution(DESIGN_SIZE);
    scaler->SetMatchWidthOrHeight(MatchValue(m_MatchType));
}

void MySafeAreaDetector::Update() {
    if (m_AppliedSafeArea) return;
    const engine::Size2i screen = engine::UiScreen::Size();
    if (screen.w <= 0 || screen.h <= 0) return;
    engine::RectTransform* rect = engine::RectTransform::Ensure(GetGameObject());
    const engine::Rect area = engine::UiScreen::SafeArea();
    const engine::Vec2 size{static_cast<float>(screen.w), static_cast<float>(screen.h)};
    // Anchors are fractions of the screen: x 100 and w 2200 on 2400 pixels run from about 0.042 to
    // 0.958.
    rect->SetAnchors({area.x / size.x, area.y / size.y},
                     {(area.x + area.w) / size.x, (area.y + area.h) / size.y});
    lastSafeArea = area;
    m_AppliedSafeArea = true;
}
