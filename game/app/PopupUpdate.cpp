/*
 * Fills the update popup's fields for a one-button or two-button layout and runs the stored action
 * on a click. The static show calls find or build the popup and pass their arguments on, moving
 * the actions instead of copying them. Unlike the message popup, a click does not lead to a hide
 * here.
 */
#include "app/PopupUpdate.h"

#include "app/MyUtils.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}
}  // namespace

void PopupUpdate::Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                       Action onClickMiddle) {
    if (PopupUpdate* popup = getInstance())
        popup->ShowWithMsg(msg, title, lbMiddle, std::move(onClickMiddle));
}

void PopupUpdate::Show2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                            const std::string& lbRight, Action onClickRight) {
    if (PopupUpdate* popup = getInstance())
        popup->ShowWith2Btns(msg, lbLeft, std::move(onClickLeft), lbRight, std::move(onClickRight));
}

void PopupUpdate::HidePopup() {
    // Does nothing when no popup is registered, so a hide never builds one.
    if (instance) instance->Hide();
}

void PopupUpdate::ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                              Action onClickMiddle) {
    m_LbMsg = msg;
    SetShown(m_BtnLeft, false);
    SetShown(m_BtnRight, false);
    m_LbMiddle = lbMiddle;
    SetShown(m_BtnMiddle, true);
    m_OnClickMiddle = std::move(onClickMiddle);
    m_TitleShown = !title.empty();
    // An empty title leaves the old text in place and only lowers m_TitleShown.
    if (m_TitleShown) m_LbTitle = MyUtils::ToUpper(title);
    SingletonPopup::Show();
}

void PopupUpdate::ShowWith2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                                const std::string& lbRight, Action onClickRight) {
    m_LbMsg = msg;
    SetShown(m_BtnLeft, true);
    m_LbLeft = lbLeft;
    m_OnClickLeft = std::move(onClickLeft);
    SetShown(m_BtnRight, true);
    m_LbRight = lbRight;
    m_OnClickRight = std::move(onClickRight);
    SetShown(m_BtnMiddle, false);
    m_OnClickMiddle = nullptr;
    SingletonPopup::Show();
}

void PopupUpdate::OnClickMiddle() {
    // Runs a copy, because the action may show this popup again and so replace the stored function
    // while it is still executing. An empty action is skipped.
    if (Action run = m_OnClickMiddle) run();
}
void PopupUpdate::OnClickLeft() {
    if (Action run = m_OnClickLeft) run();
}
void PopupUpdate::OnClickRight() {
    if (Action run = m_OnClickRight) run();
}
