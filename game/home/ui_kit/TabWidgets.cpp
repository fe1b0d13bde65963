/*
 * Carries a click on a tab button to the holder that owns the bar. The button passes its tabId to
 * the ClickTab callback, which the holder installs at its start. TabHolder then switches pages and
 * button looks itself, while ButtonTabHolder marks the buttons and tells its owner. Matching goes
 * by tabId throughout, not by position in a list.
 */
#include "home/ui_kit/TabWidgets.h"

#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

// --- ButtonTab ---------------------------------------------------------------------------------------

void ButtonTab::Start() {
    // The listener captures a raw this, so it must not outlive the component; the id is kept for
    // OnDestroy to remove it.
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_ListenerId = button->onClick.AddListener([this] { OnClick(); });
}

void ButtonTab::OnDestroy() {
    if (m_ListenerId < 0) return;
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(m_ListenerId);
}

void ButtonTab::OnClick() {
    if (ClickTab) ClickTab(tabId);
}

void ButtonTab::SetValue(const std::string& text, int id) {
    if (txtTitle) txtTitle->SetText(text);
    tabId = id;
}

void ButtonTab::SetSelected(bool selected) {
    if (img_selected) img_selected->SetActive(selected);
    if (img_non_selected) img_non_selected->SetActive(!selected);
    if (txtTitle) txtTitle->SetColor(selected ? color_selected : color_not_select);
}

void ButtonTab::SetDisable(bool disable) {
    if (disable) GetGameObject()->SetActive(false);
}

void ButtonTab::SetIcon(const std::string& name, const std::string& path) {
    if (icon) icon->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImage(name, path)));
}

// --- TabHolder ---------------------------------------------------------------------------------------

void TabHolder::Start() {
    // Assignment replaces any earlier callback, so a button answers to one holder at a time. The
    // callback captures the holder, which must therefore live as long as the buttons can be
    // clicked.
    for (auto& button : listButtonTabs)
        if (button) button->ClickTab = [this](int id) { OnClickTab(id); };
    selectedTab = 0;
    UpdateUI();
}

void TabHolder::OnClickTab(int id) {
    selectedTab = id;
    UpdateUI();
}

// Pages that share the selected id are shown together, and an id without a page hides them all.
void TabHolder::UpdateUI() {
    for (auto& tab : listTabs)
        if (tab) tab->GetGameObject()->SetActive(tab->tabId == selectedTab);
    for (auto& button : listButtonTabs)
        if (button) button->SetSelected(button->tabId == selectedTab);
}

void TabHolder::DisableTab(int id) {
    // Hides the button only. If that tab is selected, its page stays visible and selectedTab does
    // not change.
    for (auto& button : listButtonTabs)
        if (button && button->tabId == id) button->GetGameObject()->SetActive(false);
}

void TabHolder::EnableAllTab() {
    for (auto& button : listButtonTabs)
        if (button) button->GetGameObject()->SetActive(true);
}

// --- ButtonTabHolder ---------------------------------------------------------------------------------

void ButtonTabHolder::AddClick() {
    for (auto& button : listButtonTabs)
        if (button) button->ClickTab = [this](int id) { OnClickTab(id); };
    if (!clickOnStart) return;
    // Clears the marks first, because OnClickTab leaves them alone when changeTabOnClick is off.
    for (auto& button : listButtonTabs)
        if (button) button->SetSelected(false);
    // Acts as a real click, so OnTabSelected must be set before this point if the owner wants to
    // hear of the first tab.
    OnClickTab(selectedTab);
}

void ButtonTabHolder::OnClickTab(int id) {
    // Marks the buttons before the owner is told, so the owner's callback can still call SetTab to
    // mark another one.
    if (changeTabOnClick) SetTab(id);
    if (OnTabSelected) OnTabSelected(id);
}

void ButtonTabHolder::SetTab(int id) {
    // Changes only the look. selectedTab keeps its value, so running AddClick again goes back to
    // the starting tab.
    for (auto& button : listButtonTabs)
        if (button) button->SetSelected(button->tabId == id);
}

void ButtonTabHolder::HideOtherTab(int tabShow) {
    for (auto& button : listButtonTabs)
        if (button && button->tabId != tabShow) button->GetGameObject()->SetActive(false);
}
