/*
 * Implements the screens and presenters that start-up can install into HomeLinks: rewards, ruby
 * confirmation, perk cells, flying-icon targets and scene opening. The functions keep no state of
 * their own; they work through the popup, effect and game-data singletons. Where a callback is
 * passed, it is the only way the caller learns the outcome.
 */
#include "home/HomeScreens.h"

#include <algorithm>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/RewardShower.h"
#include "home/ui_kit/SharedPopups.h"
#include "run/GameDataManager.h"
#include "run_ui/PerkModel.h"

namespace HomeScreens {

namespace {
constexpr float kPerkCellSize = 96;
constexpr float kPerkCellMinSize = 48;

// The reward presenter, awaited; the hub goes on when the player has closed it.
engine::Task<void> PresentReward(HomeLinks::Reward reward, HomeLinks::Done done) {
    // Both parameters are taken by value, so they live in the coroutine's frame and outlast the
    // caller while this waits.
    co_await RewardShower(std::move(reward), true).ShowReward();
    if (done) done();
}

CountType CountTypeOf(const std::string& kind) {
    if (kind == "Gold") return CountType::Gold;
    if (kind == "Ruby") return CountType::Ruby;
    if (kind == "EXP") return CountType::EXP;
    if (kind == "Stamina") return CountType::Stamina;
    // An unknown kind is not an error here; the match is exact, so "gold" also gives None.
    return CountType::None;
}

}  // namespace

void ShowPerkCells(engine::GameObject* panel, const std::vector<std::shared_ptr<PerkModel>>& perks) {
    if (!panel) return;
    // Old cells go first, so filling the same panel again replaces the row. An empty list
    // therefore just clears it.
    MyUtils::RemoveAllChildrenObject(panel->GetTransform());
    std::vector<std::shared_ptr<PerkModel>> shown;
    for (const auto& perk : perks)
        if (perk) shown.push_back(perk);
    // Cells shrink so the whole row stays inside its panel, and a name never reaches its neighbour.
    const auto* row = panel->GetComponent<engine::HorizontalLayoutGroup>();
    const float spacing = row ? row->m_Spacing : 0.0f;
    const auto* area = panel->GetComponent<engine::RectTransform>();
    const float width = area ? area->GetSize().x : 0.0f;
    const int count = static_cast<int>(shown.size());
    float cell = kPerkCellSize;
    // The gaps are taken off the width and the rest is shared out. With width 600 and spacing 12,
    // 3 perks give (600 - 24) / 3 = 192, capped at 96; 8 perks give (600 - 84) / 8 = 64.5, kept as
    // it is. A width of 0 or less skips this and keeps 96.
    if (count > 0 && width > 0)
        cell = std::clamp((width - spacing * static_cast<float>(count - 1)) / static_cast<float>(count),
                          kPerkCellMinSize, kPerkCellSize);
    for (const auto& perk : shown) {
        engine::GameObject* item = engine::GameObject::Create("Perk_" + perk->m_NameCode, panel->GetTransform());
        item->AddComponent<engine::RectTransform>()->SetSizeDelta({cell, cell});
        item->AddComponent<engine::Image>()->SetSprite(
            std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImgPerk(perk->m_NameCode)));
        engine::GameObject* label = engine::GameObject::Create("Name", item->GetTransform());
        auto* rect = label->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        // The anchors stretch the label across the cell, so this width is added to the cell's.
        // With spacing 12 and a cell of 96 the label is 106 wide while cells repeat every 108,
        // which leaves 2 between names. The max keeps a spacing below 2 from making the label
        // narrower than its cell.
        rect->SetSizeDelta({std::max(0.0f, spacing - 2), 28});
        rect->SetAnchoredPosition({0, -16});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText(perk->m_Name.empty() ? perk->m_NameCode : perk->m_Name);
        text->SetFontSize(16);
        text->m_BestFit = true;
        text->m_MinSize = 14;
        text->m_MaxSize = 16;
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
}


void ShowReward(HomeLinks::Reward reward, HomeLinks::Done done) { PresentReward(std::move(reward), std::move(done)); }

// The callback is moved only when a popup exists; without one it is still intact and answers
// false.
void ConfirmRuby(engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)> done) {
    if (PopupConfirmRuby* popup = PopupConfirmRuby::getInstance())
        popup->Show(icon, data, std::move(done));
    else if (done)
        done(false);
}

void EnsureCountFx() { CountFXManager::getInstance(); }

// A target that is null or has no RectTransform leaves the effect's current targets unchanged.
void SetCountTarget(const std::string& kind, engine::GameObject* target) {
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (CountFXManager* manager = CountFXManager::getInstance(); manager && rect)
        manager->SetTargetTransform(rect, CountTypeOf(kind));
}

void OpenSceneBehindLoading(const std::string& scene) { SceneConfig::LoadScene(scene, true); }

void OpenStoryMode(bool fromTut) {
    engine::LogInfo("Scene StoryMode: Open");
    // Set before the scene load is requested, so the flag already holds this call's value when
    // loading starts.
    GameDataManager::getInstance()->isFromTut = fromTut;
    SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE);
    auto gameData = DBHelper::GetGameData();
    // Without game data the play is counted for level 1.
    GamePlayerPrefs::IncreasePlayCountLevel(gameData ? gameData->level : 1);
}

}  // namespace HomeScreens
