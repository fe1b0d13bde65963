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
    m_HasBaseAlphas = false;
}

void LineController::ShowLine() {
    if (m_Line) m_Line->SetEnabled(true);
}

void LineController::HideLine() {
    if (m_Line) m_Line->SetEnabled(false);
}

void LineController::KeepBaseAlphas() {
    if (m_HasBaseAlphas) return;
    m_BaseStartAlpha = m_Line->GetStartColor().a;
    m_BaseEndAlpha = m_Line->GetEndColor().a;
    m_HasBaseAlphas = true;
}

void LineController::SetOpacity(float opacityRate) {
    if (!m_Line) return;
    KeepBaseAlphas();
    engine::Color start = m_Line->GetStartColor(), end = m_Line->GetEndColor();
    start.a = m_BaseStartAlpha * opacityRate;
    end.a = m_BaseEndAlpha * opacityRate;
    m_Line->SetColors(start, end);
}

void LineController::LateUpdate() {
    if (!m_Line || !m_PointStart || !m_PointEnd) return;
    const std::array<engine::Vec3, 2> points{m_PointStart->GetTransform()->GetPosition(),
                                             m_PointEnd->GetTransform()->GetPosition()};
    m_Line->SetPositionCount(2);
    m_Line->SetPositions(points);
}
