#pragma once
// A second tutorial mask: a highlight animation over the target, a button over it that presses the
// target's own button, a message for taps outside it and a skip button that appears after a delay.
// Built from "Prefabs/UI/Tutorial/PopupTutorialMask2"; it talks to the same runner as the first mask.
#include <string>

#include "app/Singleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class PopupTutorialMask2 : public SingletonPopup<PopupTutorialMask2> {
    ENGINE_METHODS(PopupTutorialMask2, engine::Component,
                   {"ShowSkipButton", &PopupTutorialMask2::ShowSkipButton},
                   {"OnClickOutSide", &PopupTutorialMask2::OnClickOutSide},
                   {"OnButtonMaskClick", &PopupTutorialMask2::OnButtonMaskClick},
                   {"Skip", &PopupTutorialMask2::Skip}, {"NextAction", &PopupTutorialMask2::NextAction})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Tutorial/PopupTutorialMask2";
    static constexpr const char* kObjectName = "PopupTutorialMask2";
    static constexpr float kShowDelay = 0.2f;  // game seconds

    engine::Handle<engine::GameObject> btnSkip;
    engine::Handle<engine::Image> backGroundImage;
    engine::Handle<engine::RectTransform> btnMaskTransform;
    engine::Handle<engine::Button> btnMask;
    engine::Handle<engine::Button> button_reference;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimHighlight;
    std::string m_ClickOutSideMsg;
    engine::Color background_normal_color{0, 0, 0, 0.7f};
    engine::Color background_skip_color{0, 0, 0, 0.85f};

    static PopupTutorialMask2* getInstance();

    void ShowDelay(const std::string& targetname, bool canSkip, bool isNewScene, const std::string& msg);
    void Show(engine::RectTransform* rect);
    void Show(engine::GameObject* obj, const std::string& outSideMsg);
    using SingletonPopup<PopupTutorialMask2>::Show;
    void ShowSkipButton();

    void OnClickOutSide();
    void OnButtonMaskClick();
    void Skip();
    void NextAction();

    void LateUpdate() override;

private:
    engine::Routine DoShowDelay(std::string targetname, bool canSkip, bool isNewScene, std::string msg);
    void PlayHighlight();
    engine::Handle<engine::RectTransform> m_Target;
};
