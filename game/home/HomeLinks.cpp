#include "home/HomeLinks.h"

#include "app/GamePlayerPrefs.h"
#include "app/SceneConfig.h"
#include "app/Toast.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "run/GameDataManager.h"
#include "run_ui/PerkModel.h"
#include "content/GameUtils.h"
#include "app/MyUtils.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/ui_kit/CountFX.h"
#include "home/ui_kit/InternetHelper.h"
#include "home/ui_kit/RewardShower.h"
#include "engine/core/Task.h"
#include "services/remote_config/MyFirebase.h"

namespace {
void OpenSceneBehindLoading(const std::string& scene) { SceneConfig::LoadScene(scene, true); }

void NotBuiltYet(const char* what) { engine::LogInfo("{}: not available in this build", what); }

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

// One icon and name per perk, laid out by the panel's own layout group.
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

HomeLinks MakeDefaults() {
    HomeLinks links;
    links.weeklyGiftCheckAndShow = [](bool) { return false; };
    links.comebackGiftCheck = [] { return false; };
    links.endlessRewardCheck = [] { return false; };
    links.homeNoticeTrigger = [](const std::string&) { return false; };
    links.startChestCheck = [] { return false; };
    links.triggerOffer = [](engine::GameObject*) { return false; };
    links.updateOfferList = [] {};
    links.checkNewVersionMessage = [] {};
    links.openShop = [] { OpenSceneBehindLoading(SceneConfig::SCENE_SHOP); };
    links.openMailbox = [] { NotBuiltYet("mailbox"); };
    links.loadMail = [](HomeLinks::Done done) {
        if (done) done();
    };
    links.shouldNoticeMail = [] { return false; };
    links.openBattlePass = [] { NotBuiltYet("battle pass"); };
    links.updateBattlePassButton = [](engine::GameObject*) {};
    links.updateJackpotLabel = [](engine::GameObject*) {};
    links.openEventScene = [](const std::string&) { OpenSceneBehindLoading(SceneConfig::SCENE_EVENT); };
    links.openLeaderboard = [] { OpenSceneBehindLoading(SceneConfig::SCENE_LEADER_BOARD); };
    links.openTowerInfo = [] { NotBuiltYet("endless tower information"); };
    links.seasonEventCheckAlert = [](std::function<void(bool, const engine::DateTime&)> done) {
        GameDataManager::getInstance()->LoadServerTime(std::move(done));
    };
    links.showSeasonEventPopup = [] {
        NotBuiltYet("season event popup");
        if (Toast* toast = Toast::getInstance()) toast->ShowComingShoon();
    };
    links.seasonIsOn = [] { return false; };
    links.seasonText = [](const std::string&, const std::string& fallback) { return fallback; };
    links.seasonApplyTextures = [] {};
    links.seasonMigrateData = [] {};
    links.seasonTesterIsOn = [] {
        auto gameData = DBHelper::GetGameData();
        return gameData && gameData->data && gameData->data->bl_tester > 0;
    };
    links.showPerks = ShowPerkCells;
    links.showGachaBox = [](engine::GameObject*, const std::string& box) {
        engine::LogInfo("gacha box {}: no chest widget in this build", box);
    };
    links.pushReInit = [] {};
    links.pushSetExternalUserId = [](const std::string&) {};
    links.pushResendId = [] {};
    links.pushIsInitialised = [] { return false; };
    links.triggerTutorial = [](const std::string&) { return false; };
    links.triggerSceneToHome = [](const std::string&, int) { return false; };
    links.isTutorialOpened = [](const std::string&) { return false; };
    links.openUserProfile = [] { NotBuiltYet("profile popup"); };
    links.openSettings = [](bool) { NotBuiltYet("settings popup"); };
    links.openGiftCode = [] { NotBuiltYet("gift-code popup"); };
    links.showReward = [](HomeLinks::Reward reward, HomeLinks::Done done) { PresentReward(std::move(reward), std::move(done)); };
    links.confirmRuby = [](engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)> done) {
        if (PopupConfirmRuby* popup = PopupConfirmRuby::getInstance())
            popup->Show(icon, data, std::move(done));
        else if (done)
            done(false);
    };
    links.canPlayWithNoInternet = [](const std::string& key) { return InternetHelper::CanPlayWithNoInternet(key); };
    links.openUrl = [](const std::string& url) { return engine::OpenUrl(url); };
    links.storePrice = [](const std::string&) { return std::string("-"); };
    links.storeBuy = [](const std::string& iapId, std::function<void(bool, const PurchaseItemData&)> done) {
        engine::LogWarning("store: no payment service for {}", iapId);
        PurchaseItemData none;
        none.iap_id = iapId;
        if (done) done(false, none);
    };
    links.ensureCountFx = [] { CountFXManager::getInstance(); };
    links.setCountTarget = [](const std::string& kind, engine::GameObject* target) {
        auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (CountFXManager* manager = CountFXManager::getInstance(); manager && rect)
            manager->SetTargetTransform(rect, CountTypeOf(kind));
    };
    links.openStoryMode = [](bool fromTut) {
        engine::LogInfo("Scene StoryMode: Open");
        GameDataManager::getInstance()->isFromTut = fromTut;
        SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE);
        auto gameData = DBHelper::GetGameData();
        GamePlayerPrefs::IncreasePlayCountLevel(gameData ? gameData->level : 1);
    };
    return links;
}
}  // namespace

HomeLinks& HomeLinks::Get() {
    static HomeLinks links = MakeDefaults();
    return links;
}

void HomeLinks::Reset() { Get() = MakeDefaults(); }
