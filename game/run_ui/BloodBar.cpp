#include "run_ui/BloodBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
void SetFill(engine::SpriteRenderer* fill, float value) {
    if (!fill) return;
    engine::Transform* t = fill->GetTransform();
    engine::Vec3 scale = t->GetLocalScale();
    t->SetLocalScale({value, scale.y, scale.z});
}
}  // namespace

void BloodBar::Awake() {
    m_FirstScale = GetTransform()->GetLocalScale();
}

void BloodBar::Show() {
    CancelInvoke("Hide");
    GetTransform()->SetLocalScale(m_FirstScale);
    GetGameObject()->SetActive(true);
}

void BloodBar::Hide() {
    GetGameObject()->SetActive(false);
}

void BloodBar::SetValue(float value, bool subFX) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    SetFill(m_Fill.Get(), m_Value);
    if (subFX) SetFill(m_SubFill.Get(), m_Value);
    if (m_Value <= 0 && m_HideWhenEmpty) Invoke("Hide", 0.1f);
}

void BloodBar::SetColor(int team) {
    if (m_Fill) m_Fill->SetColor(team == 0 ? m_TeamAColor : m_TeamBColor);
}
