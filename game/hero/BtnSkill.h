#pragma once
// The on-screen control buttons of a run.
//
// HeroControlBtn drives a button's press effect and its tutorial hint. BtnSkill is a hero skill's
// button: its picture, its charges (current over maximum) and its cooldown ring with a seconds label.
// It is pressed like a small stick, so a skill that needs a direction can be aimed before release.
// Charges come back one at a time: while fewer than the maximum are left the cooldown runs, and each
// completed cooldown returns one. IconSkill is a clickable skill picture for the skill lists of other
// screens.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "hero/HeroSkill.h"

namespace engine {
class Image;
class Text;
class OnScreenStick;
namespace anim {
class SkeletonGraphic;
}
}  // namespace engine

class ButtonFXController;
class CountDownProgress;

class HeroControlBtn : public engine::Component {
public:
    engine::Handle<ButtonFXController> m_BtnFX;
    engine::Handle<engine::anim::SkeletonGraphic> m_BtnTut;
    std::string m_AnimTutName;

    void Awake() override;

    void ShowTut();
    void HideTut();
};

class BtnSkill : public HeroControlBtn {
public:
    int m_Order = 0;
    std::shared_ptr<HeroSkill> m_SkillData;
    int m_CurCharge = 0;
    int m_CountUseSkill = -1;
    bool IS_ONE_TIME = false;
    float m_HeroEnergy = 0;
    engine::Handle<CountDownProgress> m_Progress;
    engine::Handle<engine::Image> m_ProgressNormal;
    engine::Handle<engine::Image> m_ProgressHighlight;
    engine::Handle<engine::Image> m_ImgSkill;
    engine::Handle<engine::OnScreenStick> m_Joystick;
    std::function<void()> OnActiveSkill;
    std::function<void()> OnPrepareSkill;
    bool CAN_ACTIVE = true;
    bool IS_ENABLE = false;
    engine::Handle<engine::Text> m_LbCountTime;
    engine::Handle<engine::Text> m_LbCountTimeNormal;
    engine::Handle<engine::Text> m_LbCountTimeSmall;
    engine::Handle<engine::Image> m_ImgCountTimeSmallBG;
    engine::Handle<engine::Text> m_LbCharge;
    engine::Handle<engine::Image> m_ImgCharge;
    engine::Handle<engine::Image> m_ImgLowEnergy;
    engine::Handle<engine::Image> m_ImgShadow;

    void Start() override;
    void OnDestroy() override;

    void SetSkillData(const HeroSkill& skill);
    void UpdateUI();
    void Setup();
    void UpdateChargeState();
    void UpdateTimeCount(float time);
    void StartCoolDown(float percentStart);
    void SetCanActive(bool can);
    // The control layer switches its buttons on and off as the hero gains and loses control.
    void SetEnable(bool enable);
    bool CanActive() const;
    void DoPrepareSkill();
    void DoActiveSkill();
    void ShowJoystick(bool show);
    void ResetControl();

    void OnTouchStart();
    void OnTouchEnd();

    // The seconds label: whole seconds from 1 s up, one decimal below.
    static std::string FormatSeconds(float time);

private:
    int MaxCharge() const { return m_SkillData ? m_SkillData->m_Charge : 0; }
    void UpdateJoystickVisible();
    void ShowStickVisuals(bool show);
    void OnCountDownFinish();

    bool m_Started = false;
    int m_TouchStartId = -1;
    int m_TouchEndId = -1;
};

class IconSkill : public engine::Component {
    ENGINE_METHODS(IconSkill, engine::Component, {"OnClick", &IconSkill::OnClick})
public:
    engine::Handle<engine::Image> imageIcon;
    std::function<void(const HeroSkill&)> OnClickSkill;
    std::shared_ptr<HeroSkill> _HeroSkill;

    void SetSkill(const HeroSkill& skill);
    void OnClick();
};

