#pragma once
// The test-build frame-rate meter the play scene starts with a mission: it classifies each frame's
// smoothed rate and counts the low and warning frames. Outside test builds its panel stays hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class MyMiniProfiler : public engine::Component {
public:
    enum class FPSStatus { Good = 0, Medium = 1, Warning = 2, Bad = 3 };
    static constexpr const char* kTemplatePath = "Prefabs/Utils/MyMiniProfiler";
    static inline int targetFrameRate = 60;

    engine::Color colorGood{0, 1, 0, 1}, colorMedium{1, 1, 1, 1}, colorWarning{1, 0.92f, 0.016f, 1},
        colorBad{1, 0, 0, 1};
    bool COLLECTING = false;
    float m_CurFPS = 0;
    int m_CountLowFPS = 0;
    int m_CountWarningFPS = 0;
    engine::Color m_ColorFPS{0, 1, 0, 1};
    engine::Handle<engine::Text> m_LbFPS, m_LbLow, m_LbWarning;
    engine::Handle<engine::GameObject> m_PanelInfo;

    static MyMiniProfiler* getInstance();
    static FPSStatus StatusOf(float fps);

    void StartCollectData();
    void EndCollectData() { COLLECTING = false; }
    void Show();
    void Hide();
    // Classifies one frame of the given length (seconds) while collecting.
    void Sample(float frameTime);
    void RefreshLabels();

    void Awake() override;
    void Update() override;

private:
    float m_SmoothFrameTime = 0;
    static inline engine::Handle<MyMiniProfiler> instance;
};
