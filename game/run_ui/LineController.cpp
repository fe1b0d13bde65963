/*
 * Stretches a two-point line renderer between two point objects and colours it from a hex code.
 * Start switches both points on and applies the stored colour; after that the positions are
 * rewritten on each update, while the colours change only through SetColor and SetOpacity.
 */
#include "run_ui/LineController.h"

#include <array>

#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

void LineController::Start() {
    if (auto* start = m_PointStart.Get()) start->SetActive(true);
    if (auto* end = m_PointEnd.Get()) end->SetActive(true);
    SetColor(m_ColorHexCode);
}

void LineController::SetColor(const std::string& cString) {
    m_ColorHexCode = cString;
    m_StartColor = GameUtils::GetColorFromHex("#" + cString);
    m_EndColor = m_StartColor;
    m_EndColor.a = 0;
    SetOpacity(kDefaultOpacity);
}

// Scales copies of the stored colours, so calls do not build up: a rate of 0.5 given twice halves
// the stored alpha once.
void LineController::SetOpacity(float opacityRate) {
    auto* line = m_Line.Get();
    if (!line) return;
    engine::Color start = m_StartColor, end = m_EndColor;
    start.a *= opacityRate;
    end.a *= opacityRate;
    line->SetColors(start, end);
}

void LineController::ShowLine() {
    if (auto* line = m_Line.Get()) line->SetEnabled(true);
}

void LineController::HideLine() {
    if (auto* line = m_Line.Get()) line->SetEnabled(false);
}

void LineController::UpdateLine() {
    if (!m_Line || !m_PointStart || !m_PointEnd) return;
    // World positions. With the ends 4 apart and m_Length 20, a line cast by length reaches 4 * 10
    // = 40 from the start.
    const engine::Vec3 start = m_PointStart->GetTransform()->GetPosition();
    const engine::Vec3 end = m_PointEnd->GetTransform()->GetPosition();
    // The distance between the ends scaled by half the length, not a fixed length.
    const engine::Vec3 last = m_CastByLength ? start + (end - start) * (m_Length * 0.5f) : end;
    const std::array<engine::Vec3, 2> points{start, last};
    m_Line->SetPositionCount(2);
    m_Line->SetPositions(points);
}
