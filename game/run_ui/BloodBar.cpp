/*
 * Draws a value from 0 to 1 as a main bar that jumps at once and a second bar that can slide after
 * it. SetValue moves the main bar, then either snaps the second one through SetSub or leaves it to
 * the ITrail routine. ITrail reads m_Value afresh on each pass, so a running trail follows later
 * changes.
 */
#include "run_ui/BloodBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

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
    // A zero width would leave the bar invisible after Show, so full scale stands in.
    if (m_FirstScale.x == 0) m_FirstScale = {1, 1, 1};
}

void BloodBar::Show() {
    // Drops the delayed Hide that SetValue queues at zero, which would otherwise switch the bar
    // off again.
    CancelInvoke("Hide");
    GetTransform()->SetLocalScale(m_FirstScale);
    GetGameObject()->SetActive(true);
}

void BloodBar::Hide() {
    GetGameObject()->SetActive(false);
}

void BloodBar::SetSub(float value) {
    m_SubValue = value;
    SetFill(m_SubFill.Get(), value);
    if (m_ImgSubProgress) m_ImgSubProgress->SetFillAmount(value);
}

void BloodBar::SetValue(float value, bool subFX) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    SetFill(m_Fill.Get(), m_Value);
    if (m_ImgMainProgress) m_ImgMainProgress->SetFillAmount(m_Value);
    if (m_Value <= 0 && m_HideWhenEmpty) Invoke("Hide", 0.1f);
    // With m_IsDecrease set, a drop from 0.8 to 0.5 slides, while a rise to 0.9 snaps.
    const bool trails = (m_Value < m_SubValue && m_IsDecrease) || (m_Value > m_SubValue && !m_IsDecrease);
    if (!subFX) {
        StopAllCoroutines();
        SetSub(m_Value);
    } else if (m_Value <= 0 || !trails || !GetGameObject()->activeInHierarchy()) {
        SetSub(m_Value);
    } else if (m_Trail.IsRunning()) {
        m_TrailGapChanged = true;  // the running trail closes the new gap in its own time
    } else {
        m_Trail = StartCoroutine(ITrail());
    }
}

engine::Routine BloodBar::ITrail() {
    float step = -1;
    for (;;) {
        const float target = m_Value;
        const bool down = m_SubValue > target && m_IsDecrease;
        const bool up = m_SubValue < target && !m_IsDecrease;
        if (!down && !up) co_return;
        // The gap closes in about 0.2 s, counted from the latest change of value.
        if (step < 0 || m_TrailGapChanged) {
            m_TrailGapChanged = false;
            // The step is fixed per gap, giving a steady speed: a gap of 0.5 at 0.02 s per frame
            // gives 0.05, so ten steps. The max and min below keep the last step from passing the
            // target.
            step = std::fabs(engine::Time::unscaledDeltaTime() * (m_SubValue - target) / 0.2f);
        }
        SetSub(down ? std::max(target, m_SubValue - step) : std::min(target, m_SubValue + step));
        co_await engine::WaitForSecondsRealtime(std::max(engine::Time::unscaledDeltaTime(), 0.001f));
        if (m_Value <= 0 && m_HideWhenEmpty) Hide();
    }
}

void BloodBar::SetColor(int team) {
    const engine::Color color = team == 0 ? m_TeamAColor : m_TeamBColor;
    if (m_Fill) m_Fill->SetColor(color);
    if (m_ImgMainProgress) m_ImgMainProgress->SetColor(color);
}
