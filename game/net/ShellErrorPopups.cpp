/*
 * Forwards each popup request of the error handling to the popup or scene code of the shell and
 * keeps no popup state of its own. The callbacks are moved along, so the popup side receives them
 * rather than a copy. SetMessageTitle is the exception to plain forwarding: it edits the message
 * popup that already exists, so it has an effect only after one was created.
 */
#include "net/ShellErrorPopups.h"

#include "app/LanguageUtils.h"
#include "app/PopupMessage.h"
#include "app/PopupUpdate.h"
#include "app/SceneConfig.h"
#include "engine/platform/Platform.h"
#include "net/NFTGameConfig.h"

void ShellErrorPopups::ShowMessage(const std::string& text, const std::string& title,
                                   const std::string& label, std::function<void()> onClick) {
    PopupMessage::Show(text, title, label, std::move(onClick));
}

void ShellErrorPopups::ShowMessageWith2Btns(const std::string& text, const std::string& lbLeft,
                                            std::function<void()> onClickLeft, const std::string& lbRight,
                                            std::function<void()> onClickRight) {
    PopupMessage::Show2Btns(text, lbLeft, std::move(onClickLeft), lbRight, std::move(onClickRight), false);
}

// Without an existing popup the title is dropped, not kept for the next one. The stored title and
// its shown flag are updated even when the popup has no title text object, and an empty title
// hides that object instead of leaving a blank line.
void ShellErrorPopups::SetMessageTitle(const std::string& title) {
    PopupMessage* popup = PopupMessage::GetIfExists();
    if (!popup) return;
    popup->m_LbTitle = title;
    popup->m_TitleShown = !title.empty();
    if (popup->m_TxtTitle) {
        popup->m_TxtTitle->SetText(title);
        popup->m_TxtTitle->GetGameObject()->SetActive(popup->m_TitleShown);
    }
}

void ShellErrorPopups::ShowUpdate(const std::string& text, const std::string& title, const std::string& label,
                                  std::function<void()> onClick) {
    PopupUpdate::Show(text, title, label, std::move(onClick));
}

void ShellErrorPopups::ShowBuyMore() {
    if (NFTPopupBuyMore* popup = NFTPopupBuyMore::getInstance()) popup->Show();
}

void ShellErrorPopups::HideHeaderAndGoToSplash() {
    s_HideHeader();
    SceneConfig::GoToSplash();
}

void ShellErrorPopups::OpenUpdatePage() {
    engine::OpenUrl(NFTGameConfig::CF_URL_UPDATE_CLIENT);
}

std::string ShellErrorPopups::LocalizeShort(const std::string& key) {
    return LanguageUtils::GetLocalizeShort(key);
}
