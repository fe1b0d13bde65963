#pragma once
// A filled image that counts a cool-down or a reload. Counting up, the fill grows from empty to full;
// counting down (INCREASE off) it shrinks from a start level to empty. When the count completes the
// bar is usable again (CAN_USE) and OnCountDownFinish runs once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class CountDownProgress : public engine::Component {
public:
    engine::Handle<engine::Image> m_ProgressBar;
    float m_TimeCount = 2;
    float currentTimeCount = 0;
    bool COUNTING = false;
    bool CAN_USE = true;
    bool TINT_COLOR = false;
    engine::Color colorStart = engine::Color::White();
    engine::Color colorEnd = engine::Color::White();
    std::function<void()> OnCountDownFinish;
    // Remaining seconds, every frame while counting.
    std::function<void(float)> OnCounting;
    bool INCREASE = true;

    void Start() override;
    void Update() override;

    // Ignored while counting.
    void StartCountDown(float totalTime, float percentStart);
    void SetProgress(float prg);
    void UpdateProgress();
};
