#include "home/HomeScreens.h"

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/RewardShower.h"
#include "home/ui_kit/SharedPopups.h"
#include "run/GameDataManager.h"
#include "run_ui/PerkModel.h"

namespace HomeScreens {

namespace {
// The reward presenter, awaited; the hub goes on when the player has closed it.
engine::Task<void> PresentReward(HomeLinks::Reward reward, HomeLinks::Done done) {
    co_await RewardShower(std::move(reward), true).ShowReward();
    if (done) done();
}

CountType CountTypeOf(const std::string& kind) {
    if (kind == "Gold") return CountType::Gold;
    if (kind == "Ruby") return CountType::Ruby;
    if (kind == "EXP") return CountType::EXP;
    if (kind == "Stamina") return CountType::Stamina;
    return CountType::None;
}

}  // namespace

void ShowPerkCells(engine::GameObject* panel, const std::vector<std::shared_ptr<PerkModel>>& perks) {
    if (!panel) return;
    MyUtils::RemoveAllChildrenObject(panel->GetTransform());
    for (const auto& perk : perks) {
        if (!perk) continue;
        engine::GameObject* cell = engine::GameObject::Create("Perk_" + perk->m_NameCode, panel->GetTransform());
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({96, 96});
        cell->AddComponent<engine::Image>()->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImgPerk(perk->m_NameCode)));
        engine::GameObject* label = engine::GameObject::Create("Name", cell->GetTransform());
        auto* rect = label->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        rect->SetSizeDelta({40, 28});
        rect->SetAnchoredPosition({0, -16});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText(perk->m_Name.empty() ? perk->m_NameCode : perk->m_Name);
        text->SetFontSize(16);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
}


void ShowReward(HomeLinks::Reward reward, HomeLinks::Done done) { PresentReward(std::move(reward), std::move(done)); }

void ConfirmRuby(engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)> done) {
    if (PopupConfirmRuby* popup = PopupConfirmRuby::getInstance())
        popup->Show(icon, data, std::move(done));
    else if (done)
        done(false);
}

void EnsureCountFx() { CountFXManager::getInstance(); }

void SetCountTarget(const std::string& kind, engine::GameObject* target) {
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (CountFXManager* manager = CountFXManager::getInstance(); manager && rect)
        manager->SetTargetTransform(rect, CountTypeOf(kind));
}

void OpenSceneBehindLoading(const std::string& scene) { SceneConfig::LoadScene(scene, true); }

void OpenStoryMode(bool fromTut) {
    engine::LogInfo("Scene StoryMode: Open");
    GameDataManager::getInstance()->isFromTut = fromTut;
    SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE);
    auto gameData = DBHelper::GetGameData();
    GamePlayerPrefs::IncreasePlayCountLevel(gameData ? gameData->level : 1);
}

}  // namespace HomeScreens
