/*
 * Presents one tutorial step and passes the player's answer back to TutorialMgr. ShowDelay waits
 * briefly and calls DoShow, which finds the target, cuts the hole around it, picks the arrow and
 * places the text. The click handlers then compare the step held here with the runner's current
 * one before they press the target or advance. The target's button is stored together with the
 * step it was found for, and both must match before it is pressed. LateUpdate keeps the hole and
 * the button over it aligned while the popup is up.
 */
#include "home/tutorial/PopupTutorialMask.h"

#include "app/CallFuncDelay.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "data/tables/DBTutorial.h"
#include "engine/core/Transform.h"
#include "home/tutorial/TutorialMgr.h"

PopupTutorialMask* PopupTutorialMask::getInstance() {
    return SingletonPopup<PopupTutorialMask>::getInstance(kTemplatePath, kObjectName);
}

PopupTutorialMask* PopupTutorialMask::GetIfExists() {
    return instance.Get();
}

void PopupTutorialMask::ShowDelay(std::shared_ptr<DBTutorialAction> action, bool canSkip, bool isNewScene) {
    if (textHolder) textHolder->SetActive(false);
    // Each call takes a new number and the delayed callback runs only if its number is still the
    // latest. With two calls inside 0.1 s, the callback holding 1 finds 2 and returns, so only the
    // second step is shown.
    const int request = ++m_ShowRequest;
    // The popup can be removed during the delay, for example when the tutorial closes, so the
    // callback holds a handle it can test instead of a bare this.
    engine::Handle<PopupTutorialMask> self(this);
    CallFuncDelay::CallFunc(kShowDelay, true, [self, request, action, canSkip, isNewScene] {
        if (!self || self->m_ShowRequest != request) return;
        self->DoShow(action, canSkip, isNewScene);
    });
}

void PopupTutorialMask::DoShow(std::shared_ptr<DBTutorialAction> action, bool canSkip, bool isNewScene) {
    // Stored before the null check, so a null action also clears the previous step and
    // IsCurrentStep turns false.
    _action = action;
    if (!action) return;
    SimpleLog::Log("Tutorial show mask ", action->target_name);
    engine::GameObject* target =
        action->target_name.empty() ? nullptr : engine::GameObject::Find(action->target_name);
    if (btnSkip) btnSkip->SetActive(canSkip);

    if (action->action == TutorialMgr::ACTION_CLICK) {
        // Only a "click" step needs its target; a "speak" step goes on to the arrow and text
        // without one.
        if (!target) {
            SimpleLog::Log("Null tutorial target ", action->target_name);
            // TargetNull may close the tutorial and remove this popup, so nothing here may touch
            // members after it; hence the immediate return.
            TutorialMgr::TargetNull(isNewScene);
            return;
        }
        button_reference = target->GetComponent<engine::Button>();
        // Set together with button_reference, so ClickButtonAction can tell that the button
        // belongs to the step being clicked and not to an earlier one.
        s_ReferenceStep = action;
        Show(target);
    } else if (action->action != TutorialMgr::ACTION_SPEAK) {
        return;
    }
    // A missing position becomes an empty string, which makes the wanted name just "anim_"; "left"
    // would select "anim_left".
    ShowArrowPosition(action->data && action->data->position ? *action->data->position : std::string());
    ShowText(action.get());
}

void PopupTutorialMask::Show(engine::GameObject* obj) {
    if (!obj) return;
    auto* rect = obj->GetComponent<engine::RectTransform>();
    std::shared_ptr<engine::Sprite> sprite;
    if (auto* image = obj->GetComponent<engine::Image>()) sprite = image->GetSprite();
    if (engine::GameObject* highlight = MyUtils::FindChildByName(obj->GetTransform(), "hight_light")) {
        if (auto* image = highlight->GetComponent<engine::Image>()) sprite = image->GetSprite();
    }
    Show(rect, sprite);
}

void PopupTutorialMask::Show(engine::RectTransform* rect, std::shared_ptr<engine::Sprite> /*sprite*/) {
    if (unmask) {
        // Fitted at once as well as on every late update, so the hole and the button over it are
        // already in place when the popup is made visible below.
        unmask->SetFitTarget(rect);
        unmask->SetFitOnLateUpdate(true);
        unmask->Fit();
        if (btnMask)
            MyUtils::FitTo(btnMask->GetGameObject()->GetComponent<engine::RectTransform>(),
                           unmask->GetGameObject()->GetComponent<engine::RectTransform>());
    }
    engine::Handle<PopupTutorialMask> self(this);
    // A second delay on top of ShowDelay's: a "click" step is switched on about 0.1 + 0.1 = 0.2 s
    // after the runner asked for it.
    CallFuncDelay::CallFunc(kShowDelay, true, [self] {
        if (!self) return;
        self->GetGameObject()->SetActive(true);
        if (self->mask) self->mask->SetActive(true);
    });
}

void PopupTutorialMask::ShowArrowPosition(const std::string& position) {
    const std::string wanted = "anim_" + position;
    // Visits the whole list and not just the match, so the arrow of the previous step is switched
    // off in the same pass. Names must match exactly, including case.
    for (const auto& arrow : arrowList)
        if (arrow) arrow->SetActive(arrow->GetName() == wanted);
}

// Remembers where the template puts the box and the continue button. PlaceTextAwayFromHole
// computes from these values and not from the current positions, so repeated calls don't add up
// their offsets.
void PopupTutorialMask::Awake() {
    SingletonPopup<PopupTutorialMask>::Awake();
    if (textHolder) m_TextHolderPos = textHolder->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
    if (btnContinue) m_ContinuePos = btnContinue->GetGameObject()->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
}

void PopupTutorialMask::PlaceTextAwayFromHole() {
    auto* holder = textHolder ? textHolder->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!holder || !canvas) return;
    // Stays false when there is no fit target, which leaves the box at its template position.
    bool holeBelowMiddle = false;
    if (unmask && unmask->GetFitTarget()) {
        const engine::Rect hole = unmask->GetGameObject()->GetComponent<engine::RectTransform>()->GetScreenRect();
        const engine::Rect screen = canvas->GetScreenRect();
        // Compares the centres of the two rectangles; a larger screen y counts as lower, while the
        // anchored positions below grow upward.
        holeBelowMiddle = hole.y + hole.h / 2 > screen.y + screen.h / 2;
    }
    float offset = 0;
    // Moves the box up until its top edge is kTopMargin below the canvas top. With a canvas 1920
    // high and a box 300 high at y 100, the offset is 1920 - 110 - (100 + 300) = 1410: the box
    // then spans 1510 to 1810, leaving 110 free.
    if (holeBelowMiddle)
        offset = canvas->GetSize().y - kTopMargin - (m_TextHolderPos.y + holder->GetSize().y);
    holder->SetAnchoredPosition({m_TextHolderPos.x, m_TextHolderPos.y + offset});
    // The button gets the same offset as the box, so the distance between them stays as in the
    // template.
    if (btnContinue)
        btnContinue->GetGameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {m_ContinuePos.x, m_ContinuePos.y + offset});
}

void PopupTutorialMask::ShowText(const DBTutorialAction* action) {
    // A step without data returns here, and the box stays hidden as ShowDelay left it.
    if (!action || !action->data) return;
    PlaceTextAwayFromHole();
    const bool showText = action->data->show_text > 0;
    if (textHolder) textHolder->SetActive(showText);
    if (showText && txtTutorialText) txtTutorialText->SetText(TutorialMgr::GetMessage(action));
    // Depends on btn_con alone, so a step can have a continue button without a text, or a text
    // without the button.
    if (btnContinue) btnContinue->GetGameObject()->SetActive(action->data->btn_con > 0);
}

bool PopupTutorialMask::IsCurrentStep() const {
    // Compares pointers, not contents. The first test matters when the runner is idle: both sides
    // would be null and would otherwise count as equal.
    return _action && _action == TutorialMgr::GetCurrentAction();
}

void PopupTutorialMask::Next() {
    TutorialMgr::NextAction();
}

void PopupTutorialMask::Skip() {
    // Ends the whole tutorial, not just this step: the runner records it as done and removes this
    // popup.
    TutorialMgr::Skip();
}

void PopupTutorialMask::ClickButtonAction() {
    SimpleLog::Log("Tutorial mask click button action");
    if (!IsCurrentStep() || _action->action != TutorialMgr::ACTION_CLICK) return;
    // An expired step locks to null, and _action is known to be non-null here, so a stale
    // reference fails the comparison.
    if (s_ReferenceStep.lock() != _action || !button_reference) return;
    button_reference->InvokeClickEvent();
    if (mask) mask->SetActive(false);
    TutorialMgr::NextAction();
}

void PopupTutorialMask::ClickContinue() {
    SimpleLog::Log("Click Continue");
    if (IsCurrentStep() && _action->action == TutorialMgr::ACTION_SPEAK) {
        TutorialMgr::NextAction();
        return;
    }
    // Steps other than "speak" end up here; ClickButtonAction makes its own checks and ignores
    // whatever is not the current "click" step.
    ClickButtonAction();
}

void PopupTutorialMask::ClickNextSpeak() {
    if (IsCurrentStep() && _action->action == TutorialMgr::ACTION_SPEAK) TutorialMgr::NextAction();
}

void PopupTutorialMask::LateUpdate() {
    if (!unmask || !btnMask) return;
    // The hole is fitted first because the button copies the hole's rectangle; in the other order
    // the button would trail a moving target by one frame.
    if (unmask->GetFitTarget()) unmask->Fit();
    MyUtils::FitTo(btnMask->GetGameObject()->GetComponent<engine::RectTransform>(),
                   unmask->GetGameObject()->GetComponent<engine::RectTransform>());
}
