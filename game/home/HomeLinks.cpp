#include "home/HomeLinks.h"

#include "app/GamePlayerPrefs.h"
#include "app/PopupMessage.h"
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
#include "services/remote_config/MyFirebase.h"

namespace {
void OpenSceneBehindLoading(const std::string& scene) { SceneConfig::LoadScene(scene, true); }

void NotBuiltYet(const char* what) { engine::LogInfo("{}: not available in this build", what); }

// Without the shared ruby confirmation, the shared two-button message asks the same question.
void ConfirmRubyWithMessage(engine::GameObject*, const ConfirmItemData& data, std::function<void(bool)> done) {
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    PopupMessage::Show2Btns("Spend " + std::to_string(data.ruby) + " ruby?", "Ruby", "Cancel",
                            [answer] { (*answer)(false); }, "OK", [answer] { (*answer)(true); }, false);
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
    links.showReward = [](HomeLinks::Reward, HomeLinks::Done done) {
        if (done) done();
    };
    links.confirmRuby = ConfirmRubyWithMessage;
    links.canPlayWithNoInternet = [](const std::string& key) {
        return MyFirebase::GetRemoteConfigInt(key, 1) == 0 || engine::IsInternetReachable();
    };
    links.checkInternet = [](int requireType, HomeLinks::Done proceed) {
        if (requireType <= 0 || engine::IsInternetReachable()) {
            if (proceed) proceed();
        } else if (Toast* toast = Toast::getInstance()) {
            toast->ShowNoInternet("require_internet");
        }
    };
    links.openUrl = [](const std::string& url) {
        if (url.rfind("mailto:", 0) != 0) return engine::OpenUrl(url);
        for (unsigned char c : url)
            if (c <= ' ' || c == 0x7F) return false;
        engine::LogInfo("open mail link: {}", url.substr(0, url.find('?')));
        return true;
    };
    links.storePrice = [](const std::string&) { return std::string("-"); };
    links.storeBuy = [](const std::string& iapId, std::function<void(bool, const PurchaseItemData&)> done) {
        engine::LogWarning("store: no payment service for {}", iapId);
        PurchaseItemData none;
        none.iap_id = iapId;
        if (done) done(false, none);
    };
    links.ensureCountFx = [] {};
    links.setCountTarget = [](const std::string&, engine::GameObject*) {};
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
