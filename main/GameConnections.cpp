#include "GameConnections.h"

#include "DataConnections.h"

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/tables/DBGameData.h"
#include "app/StartupCheck.h"
#include "app/SceneSplash.h"
#include "content/AssetBundleManager.h"
#include "content/GamePrefabManager.h"
#include "content/SceneCheckAssets.h"
#include "enemies/ZombieController.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "home/AccountPopups.h"
#include "home/PopupSettings.h"
#include "home/PopupUserProfile.h"
#include "home/ui_kit/ServicePopups.h"
#include "home/HomeLinks.h"
#include "home/HomeScreens.h"
#include "home/UIHeader.h"
#include "run/DevRunTools.h"
#include "home/SceneHome.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/tutorial/TutorialTrigger.h"
#include "home/ui_kit/InternetHelper.h"
#include "home/ui_kit/SharedPopups.h"
#include "app/PopupLoading.h"
#include "app/Toast.h"
#include "liveops/BLSeason.h"
#include "liveops/BattlePassUtils.h"
#include "rules/UserData.h"
#include "liveops/EventUtils.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassPurchase.h"
#include "liveops/BattlePassScreens.h"
#include "liveops/SceneEvent.h"
#include "liveops/SceneLeaderboard.h"
#include "liveops/SeasonEventScreens.h"
#include "net/LoginPopups.h"
#include "net/ShellErrorPopups.h"
#include "run/RunModel.h"
#include "services/ads/MVAdUtils.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "data/OfferData.h"
#include "data/tables/NoticeTables.h"
#include "economy/AdBoostManager.h"
#include "economy/EconomyEvents.h"
#include "economy/HomeGifts.h"
#include "economy/MailUtils.h"
#include "economy/MerchantManager.h"
#include "economy/MoneyPanel.h"
#include "economy/OfferMgr.h"
#include "economy/PopupAdBoost.h"
#include "economy/PopupBlackMarket.h"
#include "economy/PopupHiddenTreasure.h"
#include "economy/PopupMailbox.h"
#include "economy/PopupShop.h"
#include "economy/PurchaseRewardUtils.h"
#include "economy/ShopHelper.h"
#include "economy/TreasureUtils.h"
#include "engine/ui/RectTransform.h"
#include "services/store/LocalStore.h"
#include "data/tables/RewardTables.h"
#include "data/tables/ShopTables.h"
#include "engine/core/FramePacer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/CameraProperty.h"
#include "level/EnemyZoneController.h"
#include "level/ItemSupport.h"
#include "home/PopupPlayerLevelUp.h"
#include "home/tutorial/TutorialComponents.h"
#include "net/APIHelper.h"
#include "net/NFTGameConfig.h"
#include "perks/PopupPerk.h"
#include "progression/HeroUtils.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PopupSettingInGame.h"
#include "services/MVGameLog.h"
#include "services/device/Notifications.h"
#include "services/remote_config/MyFirebase.h"
#include "services/segments/UserSegmentUtils.h"
#include "services/ua/MyAdjust.h"

namespace {

// What the store sells: every shop item and stamina pack with a product id, at its configured price.
std::vector<LocalStore::Product> StoreCatalogue() {
    std::vector<LocalStore::Product> products;
    auto add = [&](const std::string& id, double price) {
        if (id.empty()) return;
        for (const auto& known : products)
            if (known.id == id) return;
        products.push_back({id, price, "USD"});
    };
    for (const auto& item : DBHelper::GetListShopItems())
        if (item && item->data) add(item->data->iap_id, item->data->price);
    for (const auto& pack : DBHelper::GetList<DBStaminaConfig>())
        if (pack && pack->price_unit == "usd") add(pack->iap_id, pack->price);
    return products;
}

// A store purchase for the screens that sell outside the shop (the stamina packs): the store's answer,
// then the server's check of the receipt; `done` runs once.
engine::Task<void> StoreBuy(std::string iapId, std::function<void(bool, const PurchaseItemData&)> done) {
    ShopHelper::StorePurchase bought = co_await ShopHelper::BuyInStore(iapId);
    if (done) done(bought.ok, bought.purchase);
}
GameCameraController* PlayCamera() {
    InGameManager* manager = InGameManager::getInstance();
    return manager ? manager->m_Cam.Get() : nullptr;
}

// The zones of a room drive the play camera and the wave label of the play scene.
void InstallZoneLinks() {
    ZoneCameraLink::CurrentProps() = []() -> std::shared_ptr<CameraProperty> {
        GameCameraController* cam = PlayCamera();
        return cam ? cam->m_CamProps.Clone() : nullptr;
    };
    ZoneCameraLink::FollowTarget() = [] {
        GameCameraController* cam = PlayCamera();
        return cam ? cam->m_TargetFollow : engine::Handle<engine::GameObject>();
    };
    ZoneCameraLink::SetCameraProperties() = [](const CameraProperty& props, bool immediate) {
        if (GameCameraController* cam = PlayCamera()) cam->SetCameraProperties(props, immediate);
    };
    ZoneCameraLink::StartFollow() = [](engine::Handle<engine::GameObject> target) {
        if (GameCameraController* cam = PlayCamera()) cam->StartFollow(target.Get());
    };
    ZoneCameraLink::SetCanMoveBack() = [](bool canMoveBack) {
        if (GameCameraController* cam = PlayCamera()) cam->SetCanMoveBack(canMoveBack);
    };
    ZoneCameraLink::ShowWall() = [](bool show) {
        if (GameCameraController* cam = PlayCamera()) cam->ShowWall(show);
    };
    ZoneCameraLink::StopLock() = [] {
        if (GameCameraController* cam = PlayCamera()) cam->StopLock();
    };
    ZoneCameraLink::SetupCameraProps() = [] {
        if (GameCameraController* cam = PlayCamera()) cam->SetupCameraProps();
    };
    ZoneRunLink::UpdateWaveInfo() = [](const std::string& waveInfo) {
        if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->UpdateWaveInfo(waveInfo);
    };
}

void InstallShellConnections() {
    GameConfigManager::ApplyFrameRate() = [](int fps) { engine::FramePacer::Instance().SetTargetFrameRate(fps); };
    Utils::StartupCheck::RequestAdvertisingId() = [](std::function<void(std::string)> answer) {
        MyAdjust::RequestAdvertisingId([answer = std::move(answer)](const std::string& id) { answer(id); });
    };
}

// The data layer's ports: remote configuration, hero power and short localisation here, the rest in the
// data connections the test environments share.
void InstallDataLayerConnections() {
    DataEvents::RemoteConfigInt() = [](const std::string& key, int fallback) {
        return MyFirebase::GetRemoteConfigInt(key, fallback);
    };
    DataEvents::RemoteConfigString() = [](const std::string& key, const std::string& fallback) {
        return MyFirebase::GetRemoteConfigString(key, fallback);
    };
    DataEvents::HeroTotalPower() = [] { return HeroUtils::TotalPower(); };
    OfferData::LocalizeShort() = [](const std::string& nameCode) { return LanguageUtils::GetLocalizeShort(nameCode); };
    InstallDataConnections();
}

void InstallServerConnections() {
    APIHelper::ShowAccountLevelUp() = &PopupPlayerLevelUp::OpenForNewLevel;
    // The facade's answers reach the shell's caches, the top bar and the run state's server clock.
    APIHelper::Hooks& facade = APIHelper::GetHooks();
    facade.onPlayerDataLoaded = [](const DataServices::API::Response::GearsData& data) {
        ApplicationManager::TakePlayerData(data);
        UIHeader::TakeStaminaTime(data);
    };
    facade.refreshHeader = &UIHeader::RefreshShown;
    facade.onServerTime = [](const engine::DateTime& serverTime) {
        GameDataManager::getInstance()->m_ServerTime = serverTime;
    };
    facade.onEndlessTop = [](auto reply) { ApplicationManager::getInstance()->m_LeaderBoardData->m_EndlessTopData = reply; };
    facade.onEndlessInfo = [](auto reply) { ApplicationManager::getInstance()->m_LeaderBoardData->m_EndlessInfoData = reply; };
    facade.onEndlessRank = [](auto reply) { ApplicationManager::getInstance()->m_LeaderBoardData->m_EndlessRankData = reply; };
    // A guest's "play now" and a lost session hand over to the run scene and the top bar.
    Scenes::SceneLogin::s_OpenStoryMode = [] {
        GameDataManager* run = GameDataManager::getInstance();
        run->LoadHeroData();
        run->m_CurWorld = 0;
        HomeScreens::OpenStoryMode(false);
    };
    ShellErrorPopups::s_HideHeader = &UIHeader::ForceHide;
}

// The boot scene hands the run state, the top bar and the home scene what they own.
void InstallStartupConnections() {
    SceneSplash::Hooks& splash = SceneSplash::GetHooks();
    splash.hideHeader = &UIHeader::ForceHide;
    splash.clearMissionData = [] { GameDataManager::getInstance()->ClearMissionData(); };
    splash.loadHeroData = [] {
        GameDataManager* run = GameDataManager::getInstance();
        run->LoadHeroData();
        run->SetToday();
    };
    splash.openStoryMode = [] { HomeScreens::OpenStoryMode(false); };
    // The server's unfinished run, confirmed at boot, is the run the play scene rebuilds.
    splash.setSavedRun = [](const nlohmann::ordered_json& saved) {
        auto record = std::make_shared<RunModel>();
        record->ParseData(saved, engine::json::NullMode::Skip);
        record->Normalize();
        GameDataManager* run = GameDataManager::getInstance();
        run->m_CurRunModel = std::move(record);
        run->IS_PLAY_SAVED_MISSION = true;
    };
    // A saved event run whose event is gone or closed is refunded instead of resumed.
    splash.isExpiredEvent = [] {
        const auto& record = GameDataManager::getInstance()->m_CurRunModel;
        if (!record) return false;
        const auto parsed = engine::json::ParseOrdered(record->client_data);
        if (!parsed || !parsed->is_object()) return false;
        const nlohmann::ordered_json& save = *parsed;
        const auto mode = save.find("game_mode");
        const auto event = save.find("event_name_code");
        if (mode == save.end() || !mode->is_number_integer() || mode->get<int>() != static_cast<int>(GameMode::Event))
            return false;
        return EventUtils::IsExpiredEvent(event != save.end() && event->is_string() ? event->get<std::string>() : "");
    };
    splash.loadRankEndless = &LeagueUtils::LoadRankEndless;
    splash.handShowAdsOpen = [](bool showAdsOpen) { SceneHome::s_ShowAdsOpen = showAdsOpen; };
    // The asset check reads the run state's mode and the owned heroes' bundles.
    SceneCheckAssets::s_IsStoryMode = [] {
        return GameDataManager::getInstance()->m_GameMode == GameMode::StoryMode;
    };
    AssetBundleManager::s_OwnedHeroNameCodes = [] {
        std::vector<std::string> names;
        for (const auto& hero : DBHelper::GetListPlayerHeros())
            if (hero) names.push_back(hero->hero_name_code);
        return names;
    };
}

// The advert rules show the shell's loading popup and toast and the kit's inter-reward popup.
void InstallAdvertConnections() {
    AdUiHooks& ads = MVAdUtils::UiHooks();
    ads.showLoading = [](const std::string& text) { PopupLoading::Show(text); };
    ads.showLoadingWithDelay = [](const std::string& text, float seconds) { PopupLoading::ShowWithDelay(text, seconds); };
    ads.hideLoading = [] { PopupLoading::Hide(); };
    ads.showNoInternetToast = [](const std::string& code) {
        if (Toast* toast = Toast::getInstance()) toast->ShowNoInternet(code);
    };
    ads.canShowInterReward = [] { return PopupInterRewards::CanShow(); };
    ads.showInterReward = [](const std::string& location, std::function<void(bool)> onFinish) {
        if (PopupInterRewards* popup = PopupInterRewards::getInstance()) {
            popup->ShowReward(location, std::move(onFinish));
        } else if (onFinish) {
            onFinish(true);
        }
    };
}

// The hub's links to the screens, popups and services of this build. The links whose screen is still to
// be built are declared by that screen and installed here when it lands.
void InstallHomeLinks() {
    HomeLinks& links = HomeLinks::Get();
    links.openShop = [] { HomeScreens::OpenSceneBehindLoading(SceneConfig::SCENE_SHOP); };
    links.openStoryMode = &HomeScreens::OpenStoryMode;
    links.showPerks = &HomeScreens::ShowPerkCells;
    links.showReward = &HomeScreens::ShowReward;
    links.confirmRuby = &HomeScreens::ConfirmRuby;
    links.ensureCountFx = &HomeScreens::EnsureCountFx;
    links.setCountTarget = &HomeScreens::SetCountTarget;
    links.canPlayWithNoInternet = [](const std::string& key) { return InternetHelper::CanPlayWithNoInternet(key); };
    links.openUrl = [](const std::string& url) { return engine::OpenUrl(url); };
    links.pushReInit = [] { OneSignalManager::getInstance().ReInit(); };
    links.pushSetExternalUserId = [](const std::string& uid) { OneSignalManager::getInstance().SetExternalUserId(uid); };
    links.pushResendId = [] { OneSignalManager::getInstance().ReSendIdToServer(); };
    links.pushIsInitialised = [] { return OneSignalManager::is_initialized; };
    links.triggerTutorial = [](const std::string& trigger) { return TutorialTrigger::Trigger(trigger); };
    links.triggerSceneToHome = [](const std::string& from, int level) {
        return TutorialTrigger::TriggerSceneToHome(from, level);
    };
    links.isTutorialOpened = [](const std::string& name) { return TutorialMgr::IsTutorialOpened(name); };
    links.openUserProfile = [] {
        if (PopupUserProfile* popup = PopupUserProfile::getInstance()) popup->Show();
    };
    links.openSettings = [](bool inGame) {
        if (PopupSettings* popup = PopupSettings::getInstance()) popup->ShowSettings(inGame);
    };
    links.openGiftCode = [] {
        if (PopupGiftCode* popup = PopupGiftCode::getInstance()) popup->Show();
    };
}

// The live operations' screens behind the hub's buttons: the battle pass and its home button, the task
// toast, the event dungeons, the leaderboard, the season event and its re-skin.
void InstallLiveOpsLinks() {
    HomeLinks& links = HomeLinks::Get();
    links.openBattlePass = [] {
        if (PopupBattlePass* popup = PopupBattlePass::getInstance()) popup->Show();
    };
    links.updateBattlePassButton = [](engine::GameObject* button) {
        if (!button) return;
        auto* widget = button->GetComponent<ButtonBattlePass>();
        if (!widget) widget = button->AddComponent<ButtonBattlePass>();
        widget->UpdateNoti();
    };
    links.updateJackpotLabel = [](engine::GameObject* label) {
        if (!label) return;
        auto* jackpot = label->GetComponent<LabelJackpot>();
        if (!jackpot) jackpot = label->AddComponent<LabelJackpot>();
        jackpot->UpdateUI();
    };
    links.endlessRewardCheck = [] {
        if (!PopupRewardEndless::CheckShowReward()) return false;
        if (PopupRewardEndless* popup = PopupRewardEndless::getInstance()) popup->Show();
        return true;
    };
    links.openTowerInfo = [] {
        if (PopupTowerInfo* popup = PopupTowerInfo::getInstance()) popup->Show();
    };
    links.openEventScene = &SceneEvent::Open;
    links.openLeaderboard = &SceneLeaderboard::Open;
    links.seasonEventCheckAlert = &PopupEventController::CheckAlert;
    // Built once per home visit; later taps show the same popup with the page it was left on.
    links.showSeasonEventPopup = [] {
        if (PopupEventController* popup = PopupEventController::getInstance()) {
            if (!popup->_built) popup->Build();
            if (popup->_built) popup->Show();
        }
    };
    links.seasonIsOn = &BLSeason::IsOn;
    links.seasonText = &BLSeason::Text;
    links.seasonMigrateData = &BLSeason::MigrateData;
    links.seasonTesterIsOn = &BLTester::IsOn;
    // These screens exist now, so the boot check covers their links.
    for (engine::ConnectionPointBase* point :
         std::initializer_list<engine::ConnectionPointBase*>{
             &links.openBattlePass, &links.updateBattlePassButton, &links.updateJackpotLabel,
             &links.endlessRewardCheck, &links.openTowerInfo,
             &links.seasonEventCheckAlert, &links.showSeasonEventPopup, &links.seasonIsOn, &links.seasonText,
             &links.seasonMigrateData, &links.seasonTesterIsOn, &SceneSplash::GetHooks().showRefundEvent})
        point->Declare();
    LanguageUtils::SetSeasonTextProvider([](const std::string& key) { return BLSeason::Localize(key); });
    AchievementUtils::SetToastPresenter([](const std::vector<std::string>& ids) {
        if (PopupAchievementComplete* toast = PopupAchievementComplete::getInstance()) toast->Show(ids);
    });
    SceneSplash::GetHooks().showRefundEvent = [] {
        if (PopupRefundEvent* popup = PopupRefundEvent::getInstance()) popup->Show();
    };
}

// The shop, the mailbox and the store: the header's gold and ruby buttons and the buy-more popups open
// the shop popup (which hands over to the marketplace), the mail button the mailbox, and real-money
// purchases go through the local store, whose receipt the game server checks once.
void InstallShopConnections() {
    HomeLinks& links = HomeLinks::Get();
    links.openShop = [] { PopupShop::CheckShowPopup(true, false, false); };
    links.openMailbox = [] {
        if (PopupMailbox* mailbox = PopupMailbox::getInstance()) mailbox->Show();
    };
    links.loadMail = [](HomeLinks::Done done) { MailUtils::LoadMail(std::move(done)); };
    links.shouldNoticeMail = &MailUtils::ShouldNoticeMail;
    links.storePrice = [](const std::string& iapId) {
        if (!LocalStore::IsStarted()) LocalStore::Init(nullptr);
        return LocalStore::GetLocalizedPrice(iapId);
    };
    links.storeBuy = [](const std::string& iapId, std::function<void(bool, const PurchaseItemData&)> done) {
        StoreBuy(iapId, std::move(done));
    };
    LocalStore::SetCatalogueProvider(&StoreCatalogue);
    // The home chain's steps of the gifts, notices and offers (each answers no in this game), the offer
    // strip's list and the new-version message.
    links.weeklyGiftCheckAndShow = &PopupWeeklyGift::CheckAndShow;
    links.comebackGiftCheck = &ComebackUtils::CheckShowComebackGift;
    links.homeNoticeTrigger = &PopupHomeNotice::Trigger;
    links.startChestCheck = &PopupStartChest::CheckShowReward;
    links.updateOfferList = &OfferMgr::UpdateOfferList;
    links.checkNewVersionMessage = &OfferMgr::CheckNewVersionMessage;
}

// The in-run shop and the treasure read the run's perks and the hero's price reduction.
void InstallRunConnections() {
    GamePrefabManager::s_IsPvP = &GameDataManager::IsPvP;
    // A room's enemy templates are readied when it loads, before its fight.
    ZombieController::InstallTemplateLoader();
    // A jack-pot shot drops the gambler's box where the enemy stands.
    ZombieController::s_DropItemOnGambit = [](ZombieController& enemy) {
        if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->DropItemOnGambit(&enemy);
    };
    // A boss that has finished appearing waits for the room's meet-boss tutorial, if there is one. The
    // callbacks are set only when no other tutorial runs, and dropped when none starts, so they can never
    // reach another tutorial.
    ZombieController::s_ShowMeetBossTutorial = [](const std::string& boss, std::function<void()> onStart,
                                                  std::function<void()> onFinish) {
        if (TutorialMgr::IsRunning()) return false;
        GameDataManager* run = GameDataManager::getInstance();
        std::shared_ptr<RoomModel> room = run ? run->CurrentRoom() : nullptr;
        TutorialMgr::SetupCallback(std::move(onStart), std::move(onFinish));
        if (TutorialTrigger::TriggerMeetBoss(boss, room.get())) return true;
        TutorialMgr::ClearCallbacks();
        return false;
    };
    EconomyEvents::SelectablePerks() = [] { return GameDataManager::GetAllPerkCanSelect(); };
    EconomyEvents::LevelUpPerks() = [] { return GameDataManager::getInstance()->m_ListPerksForLevelUp; };
    EconomyEvents::HeroShopPriceReduce() = [] {
        InGameManager* manager = InGameManager::getInstance();
        HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
        return hero && hero->m_HeroDataCurrent ? hero->m_HeroDataCurrent->m_Stat_ShopPriceReduce : 0.0f;
    };
    // The analytics of a room read the run's mode and the tracking ids of its active perks.
    MVGameLog::SetRunContextProvider([] {
        GameDataManager* run = GameDataManager::getInstance();
        RunLogContext context;
        context.eventMode = run->m_GameMode == GameMode::Event;
        context.eventDifficulty = static_cast<int>(run->m_EventDifficult);
        for (const auto& perk : run->GetListActivePerks())
            if (perk) context.activePerkTrackIds.push_back(perk->m_TrackId);
        return context;
    });
    // A resumed run opens the in-run settings over the paused play scene once it is loaded.
    SceneConfig::s_ShowContinueSettings = [] {
        if (PopupSettingInGame* popup = PopupSettingInGame::getInstance()) popup->ShowSettings(true);
    };
    // The play scene's in-run level up opens the level-up perk offer; one that cannot open leaves the run
    // running.
    // A merchant's stall (or the play scene) opens the black market; one that cannot open lets the stall go.
    SceneStoryMode::s_ShowBlackMarket = [](const std::string& merchantId, std::function<void()> onHide) {
        PopupBlackMarket* popup = PopupBlackMarket::getInstance();
        if (popup) {
            popup->Show(merchantId, nullptr, std::move(onHide), nullptr);
        } else if (onHide) {
            onHide();
        }
    };
    // An advert chest with a boost opens the boost wheel; one without lets the chest go.
    ItemChestAdController::s_ShowAdBoost = [](int world, std::shared_ptr<DBAdBoost> boost, std::function<void()> onHide) {
        PopupAdBoost* popup = boost ? PopupAdBoost::getInstance() : nullptr;
        if (!popup) {
            if (onHide) onHide();
            return;
        }
        popup->Show(world, std::move(boost), std::move(onHide));
    };
    // A hidden chest opens the treasure of the current room.
    ItemHiddenChest::s_ShowTreasure = [](const TreasureResult& result, std::function<void()> onHide, float x, float y) {
        PopupHiddenTreasure* popup = PopupHiddenTreasure::getInstance();
        if (!popup) {
            if (onHide) onHide();
            return;
        }
        popup->Show(GameDataManager::getInstance()->CurrentRoom(), result, std::move(onHide), x, y);
    };
    // The developers' gold and skin-button panel shows the new balances in the header and the money panels.
    TestGameManager::s_RefreshMoneyViews = [](bool moneyPanels) {
        if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
        if (!moneyPanels) return;
        for (MoneyPanel* panel : engine::FindObjectsOfType<MoneyPanel>()) panel->UpdateUI();
    };
    // The run manager answers the current room's offers through the shop's rules.
    GameDataManager::s_CanShowTreasure = &TreasureUtils::CanShowTreasure;
    GameDataManager::s_CanShowMerchant = &MerchantManager::CanShowMerchant;
    GameDataManager::s_CanShowAdBoost = &AdBoostManager::CanShowAdBoost;
    SceneStoryMode::s_ShowPopupPerkLevelUp = [](std::function<void()> onHide) {
        PopupPerkLevelUp* popup = PopupPerkLevelUp::getInstance();
        if (popup) popup->Show(nullptr, std::move(onHide), nullptr);
        if (!popup || !popup->IsShowing()) InGameManager::IS_SHOWING_POPUP_PERK = false;
    };
}

// The screens' own installers: the tutorial follows scene changes, bought packs are granted, and the
// hub reaches its screens.
void InstallScreenConnections() {
    InstallTutorialHooks();
    PurchaseRewardUtils::Install();
    InstallHomeLinks();
    InstallLiveOpsLinks();
    InstallShopConnections();
}

void InstallServiceConnections() {
    // Event windows follow the server's clock held by the run state, and testers see every event open.
    EventUtils::SetServerClock([] { return GameDataManager::getInstance()->m_ServerTime; });
    EventUtils::SetTesterCheck([] { return BLTester::IsOn(); });
    // The player token lives with the server client now, not in a preference.
    UserSegmentUtils::SetLoggedInCheck([] { return APIHelper::IsLoggedIn(); });
    MVGameLog::ProviderIdSource() = [] { return NFTGameConfig::ProviderName(); };
    OneSignalManager::PlayerDataUpdater() = [](const std::map<std::string, std::string>& data,
                                               std::function<void(bool)> done) {
        APIHelper::UpdatePlayerData(data, [done = std::move(done)](bool ok, int, auto) {
            if (done) done(ok);
        });
    };
}

}  // namespace

void InstallGameConnections() {
    InstallZoneLinks();
    InstallShellConnections();
    InstallDataLayerConnections();
    InstallServerConnections();
    InstallStartupConnections();
    InstallAdvertConnections();
    InstallServiceConnections();
    InstallRunConnections();
    InstallScreenConnections();
}
