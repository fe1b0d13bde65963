#pragma once
// The screen of a tutorial step: a full-screen dark layer with a hole cut around the object the step
// points at, a button over the hole that presses the object's own button, pointing arrows, a message box,
// a continue button and a skip button. Built from "Prefabs/UI/Tutorial/PopupTutorialMask" on the first
// step, hidden by a "wait" step and destroyed when the tutorial closes.
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class DBTutorialAction;

class PopupTutorialMask : public SingletonPopup<PopupTutorialMask> {
    ENGINE_METHODS(PopupTutorialMask, engine::Component, {"Next", &PopupTutorialMask::Next},
                   {"Skip", &PopupTutorialMask::Skip},
                   {"ClickButtonAction", &PopupTutorialMask::ClickButtonAction},
                   {"ClickContinue", &PopupTutorialMask::ClickContinue},
                   {"ClickNextSpeak", &PopupTutorialMask::ClickNextSpeak})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Tutorial/PopupTutorialMask";
    static constexpr const char* kObjectName = "PopupTutorialMask";
    static constexpr float kShowDelay = 0.1f;  // real seconds

    engine::Handle<engine::Unmask> unmask;
    engine::Handle<engine::Image> imgageMask;
    engine::Handle<engine::GameObject> btnSkip;
    engine::Handle<engine::GameObject> mask;
    int showSkipDelay = 5;
    engine::Handle<engine::Button> btnMask;
    std::vector<engine::Handle<engine::GameObject>> arrowList;
    engine::Handle<engine::GameObject> textHolder;
    engine::Handle<engine::Text> txtTutorialText;
    engine::Handle<engine::Button> btnContinue;
    std::shared_ptr<DBTutorialAction> _action;

    // The button of the latest "click" target. Weak: a target destroyed by a scene load reads as gone.
    static inline engine::Handle<engine::Button> button_reference;

    static PopupTutorialMask* getInstance();
    // The live popup, without building one.
    static PopupTutorialMask* GetIfExists();

    // The runner's entry: hides the message box and shows the step 0.1 s (real time) later. A newer call
    // replaces a pending one.
    void ShowDelay(std::shared_ptr<DBTutorialAction> action, bool canSkip, bool isNewScene);
    void DoShow(std::shared_ptr<DBTutorialAction> action, bool canSkip, bool isNewScene);
    void Show(engine::RectTransform* rect, std::shared_ptr<engine::Sprite> sprite);
    void Show(engine::GameObject* obj);
    using SingletonPopup<PopupTutorialMask>::Show;
    void ShowArrowPosition(const std::string& position);
    void ShowText(const DBTutorialAction* action);

    void Next();
    void Skip();
    // Presses the current "click" step's target and moves on; nothing when the target is gone or belongs
    // to an earlier step.
    void ClickButtonAction();
    // On a "speak" step the continue button moves on; on a "click" step it presses the target.
    void ClickContinue();
    void ClickNextSpeak();

    void Awake() override;
    void LateUpdate() override;

private:
    // The message box (with the continue button) sits at the bottom of the screen, or at the top, under the
    // header, when the hole is in the lower half, so it never covers what the step points at.
    void PlaceTextAwayFromHole();
    static constexpr float kTopMargin = 110;  // canvas units kept free above the box for the header
    engine::Vec2 m_TextHolderPos, m_ContinuePos;
    // True when the step on this popup is the one the runner is showing (not one being replaced).
    bool IsCurrentStep() const;
    int m_ShowRequest = 0;
    // The step whose target `button_reference` holds.
    static inline std::weak_ptr<DBTutorialAction> s_ReferenceStep;
};
