/*
 * Declares the parts of a tab bar, joined by integer ids and one callback per button. A holder
 * lists its buttons, takes over their ClickTab at Start and reacts to the id that comes in. The
 * ids must be set on buttons and pages alike before the holder starts, since its first selection
 * compares them.
 */
#pragma once
// Tab bars. A TabHolder pairs tab buttons with the pages they show; a ButtonTabHolder only tells its
// owner which tab was chosen. A ButtonTab is one button of either bar.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class TabView : public engine::Component {
public:
    int tabId = 0;
};

class ButtonTab : public engine::Component {
    ENGINE_METHODS(ButtonTab, engine::Component, {"OnClick", &ButtonTab::OnClick})
public:
    int tabId = 0;
    // A single slot that a holder overwrites, so code that needs to hear of clicks should use the
    // holder's own callback in a ButtonTabHolder.
    std::function<void(int)> ClickTab;
    engine::Handle<engine::GameObject> img_selected;
    engine::Handle<engine::GameObject> img_non_selected;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Image> icon;
    engine::Color color_selected = engine::Color::White();
    // Both colours start as white, so the title looks the same in both states until one is
    // changed.
    engine::Color color_not_select = engine::Color::White();

    void Start() override;
    void OnDestroy() override;

    void OnClick();
    void SetValue(const std::string& text, int id);
    void SetSelected(bool selected);
    void SetDisable(bool disable);
    void SetIcon(const std::string& name, const std::string& path);

private:
    // Stays at -1 when the object has no Button, which tells OnDestroy to skip the removal.
    int m_ListenerId = -1;
};

class TabHolder : public engine::Component {
    ENGINE_METHODS(TabHolder, engine::Component, {"EnableAllTab", &TabHolder::EnableAllTab},
                   {"UpdateUI", &TabHolder::UpdateUI})
public:
    std::vector<engine::Handle<ButtonTab>> listButtonTabs;
    std::vector<engine::Handle<TabView>> listTabs;
    // Follows each click, but Start sets it back to 0, so a value given earlier does not choose
    // the first page.
    int selectedTab = 0;

    void Start() override;

    void OnClickTab(int id);
    void UpdateUI();
    void DisableTab(int id);
    void EnableAllTab();
};

class ButtonTabHolder : public engine::Component {
    ENGINE_METHODS(ButtonTabHolder, engine::Component, {"AddClick", &ButtonTabHolder::AddClick})
public:
    std::vector<engine::Handle<ButtonTab>> listButtonTabs;
    // The tab chosen at the start, not the current one: clicks do not update it.
    int selectedTab = 0;
    bool clickOnStart = true;
    std::function<void(int)> OnTabSelected;
    // When false, a click only reports the id, and the owner decides whether to call SetTab.
    bool changeTabOnClick = true;

    void Start() override { AddClick(); }

    void AddClick();
    void OnClickTab(int id);
    void SetTab(int id);
    void HideOtherTab(int tabShow);
};
