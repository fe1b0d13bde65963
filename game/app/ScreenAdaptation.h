#pragma once
// Fitting the UI to the device: the canvas scaler's match chosen from the aspect ratio, and a panel
// fitted once into the safe area. The game is played in landscape.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MyCanvasScaler : public engine::Component {
public:
    enum class MatchType { Width = 0, Middle = 1, Height = 2 };
    static constexpr engine::Vec2 DESIGN_SIZE{1136, 640};
    // Screens with height / width at or above this (16:9 or squarer) use the medium choice.
    static constexpr float kMediumRatio = 0.5625f;

    MatchType m_MT_Square = MatchType::Width;  // kept for templates; not consulted
    MatchType m_MT_Medium = MatchType::Width;
    MatchType m_MT_Long = MatchType::Height;
    MatchType m_MatchType = MatchType::Width;
    float ratio = 0;

    void Awake() override { UpdateScaler(); }
    // Applies the choice for the current screen size to the canvas scaler beside it.
    void UpdateScaler();
    static float MatchValue(MatchType type);
};

class MySafeAreaDetector : public engine::Component {
public:
    engine::Rect lastSafeArea{};
    bool m_AppliedSafeArea = false;

    // Applied once, on the first frame after the panel starts.
    void Update() override;
};
