/*
 * Smooths frame times while collecting, sorts the resulting rate into four bands and shows it with
 * counts of slow frames. Update feeds Sample, which updates the average, the colour and the
 * counters before RefreshLabels writes them out. StartCollectData has to come first, because
 * Sample returns at once while COLLECTING is false. Outside test mode the labels are not written,
 * yet the counting goes on.
 */
#include "app/MyMiniProfiler.h"

#include <cmath>
#include <fmt/format.h>

#include "app/Constants.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

MyMiniProfiler* MyMiniProfiler::getInstance() {
    if (instance) return instance.Get();
    auto source = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("MyMiniProfiler: template {} missing; using a meter without labels", kTemplatePath);
        object = engine::GameObject::Create("MyMiniProfiler");
        object->AddComponent<MyMiniProfiler>();
    }
    // Awake may already have registered the new component during creation; only if it has not is
    // the component fetched here.
    if (!instance) instance = object->GetComponent<MyMiniProfiler>();
    return instance.Get();
}

void MyMiniProfiler::Awake() {
    if (!singleton_detail::Register<MyMiniProfiler>(instance, this)) return;
    GetGameObject()->SetName("MyMiniProfiler");
}

// Each upper bound belongs to the slower band: 30 fps is Warning, 31 is Medium and 51 is Good. The
// tests run from slowest to fastest, so their order matters.
MyMiniProfiler::FPSStatus MyMiniProfiler::StatusOf(float fps) {
    // The slack absorbs the rounding of 1 / (1 / n), so a frame of exactly n fps counts as n.
    constexpr float kSlack = 1e-3f;
    if (fps <= 20 + kSlack) return FPSStatus::Bad;
    if (fps <= 30 + kSlack) return FPSStatus::Warning;
    if (fps <= 50 + kSlack) return FPSStatus::Medium;
    return FPSStatus::Good;
}

void MyMiniProfiler::StartCollectData() {
    COLLECTING = true;
    m_CountLowFPS = 0;
    m_CountWarningFPS = 0;
    // Zero marks the average as unset, so the first sample is taken whole instead of being
    // blended.
    m_SmoothFrameTime = 0;
    RefreshLabels();
    Show();
}

void MyMiniProfiler::Show() {
    if (m_PanelInfo) m_PanelInfo->SetActive(Constants::TEST_MODE);
}

void MyMiniProfiler::Hide() {
    if (m_PanelInfo) m_PanelInfo->SetActive(false);
}

void MyMiniProfiler::Update() {
    Sample(engine::Time::unscaledDeltaTime());
}

void MyMiniProfiler::Sample(float frameTime) {
    // Frames of a paused game and frames without length are skipped, which also keeps the division
    // below away from zero.
    if (!COLLECTING || engine::Time::timeScale() == 0 || frameTime <= 0) return;
    // A short running average keeps one slow frame from flashing the meter red.
    m_SmoothFrameTime =
        m_SmoothFrameTime > 0 ? m_SmoothFrameTime + (frameTime - m_SmoothFrameTime) * 0.1f : frameTime;
    // After a steady 1/60 s, one frame of 0.1 s moves the average a tenth of the way, to 0.025 s,
    // so the meter drops to 40 fps (Medium) rather than to 10 (Bad).
    m_CurFPS = 1.0f / m_SmoothFrameTime;
    switch (StatusOf(m_CurFPS)) {
        case FPSStatus::Bad:
            m_ColorFPS = colorBad;
            ++m_CountLowFPS;
            break;
        case FPSStatus::Warning:
            m_ColorFPS = colorWarning;
            ++m_CountWarningFPS;
            break;
        case FPSStatus::Medium:
            m_ColorFPS = colorMedium;
            break;
        case FPSStatus::Good:
            m_ColorFPS = colorGood;
            break;
    }
    RefreshLabels();
}

void MyMiniProfiler::RefreshLabels() {
    if (!Constants::TEST_MODE) {
        Hide();
        return;
    }
    if (m_LbFPS) {
        m_LbFPS->SetText(fmt::format("{}/{}", static_cast<int>(std::lround(m_CurFPS)), targetFrameRate));
        m_LbFPS->SetColor(m_ColorFPS);
    }
    if (m_LbLow) m_LbLow->SetText(fmt::format("Low: {}", m_CountLowFPS));
    if (m_LbWarning) m_LbWarning->SetText(fmt::format("Warning: {}", m_CountWarningFPS));
}
