#include "run_ui/LineController.h"

#include <array>

#include "app/MyUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

void LineController::SetColor(const std::string& hex) {
    if (!m_Line) return;
    engine::Color start = MyUtils::ParseColor("#" + hex);
    start.a = 0.5f;
    engine::Color end = start;
    end.a = 0;
    m_Line->SetColors(start, end);
    m_BaseStart = start;
    m_BaseEnd = end;
}

void LineController::Awake() {
    if (auto* line = m_Line.Get()) {
        m_BaseStart = line->GetStartColor();
        m_BaseEnd = line->GetEndColor();
    }
}

void LineController::ShowLine() {
    if (auto* line = m_Line.Get()) line->SetEnabled(true);
}

void LineController::HideLine() {
    if (auto* line = m_Line.Get()) line->SetEnabled(false);
}

void LineController::SetOpacity(float opacityRate) {
    auto* line = m_Line.Get();
    if (!line) return;
    engine::Color start = m_BaseStart, end = m_BaseEnd;
    start.a *= opacityRate;
    end.a *= opacityRate;
    line->SetColors(start, end);
}

void LineController::LateUpdate() {
    if (!m_Line || !m_PointStart || !m_PointEnd) return;
    const std::array<engine::Vec3, 2> points{m_PointStart->GetTransform()->GetPosition(),
                                             m_PointEnd->GetTransform()->GetPosition()};
    m_Line->SetPositionCount(2);
    m_Line->SetPositions(points);
}
