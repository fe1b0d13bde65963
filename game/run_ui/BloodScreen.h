#pragma once
// The red full-screen overlay of the hero's health: it flashes on every hit and rests at a tint that
// grows as health runs low (0.75 below 10 % of the reference health, 0.5 below 15 %, else clear).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class BloodScreen : public engine::Component {
    ENGINE_METHODS(BloodScreen, engine::Component, {"ResetOpacity", &BloodScreen::ResetOpacity})
public:
    static constexpr float kFlashAlpha = 0.75f;
    static constexpr float kFlashHalf = 0.35f;
    static constexpr float kResetDelay = 0.7f;

    engine::Handle<engine::Image> m_ImgBloodScreen;
    float m_HPBase = 1;
    float m_HP = 1;
    float m_BaseOpacity = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetupHP(float hpBase);
    void SetupHPState();
    void UpdateHP(float curHP);
    void DoHitted(float curHP);
    void DoDie();
    void ResetOpacity();

    // The resting alpha for a health share: 0.75 under 10 %, 0.5 under 15 %, else 0.
    static float OpacityFor(float hp, float hpBase);

private:
    void Flash();
    void StopFlash();
    void SetAlpha(float alpha);
};
