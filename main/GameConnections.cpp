#include "GameConnections.h"

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/SceneConfig.h"
#include "app/StartupCheck.h"
#include "data/DataEvents.h"
#include "data/OfferData.h"
#include "data/tables/NoticeTables.h"
#include "economy/EconomyEvents.h"
#include "economy/PurchaseRewardUtils.h"
#include "engine/core/FramePacer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/CameraProperty.h"
#include "level/EnemyZoneController.h"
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

void InstallDataConnections() {
    DataEvents::RemoteConfigInt() = [](const std::string& key, int fallback) {
        return MyFirebase::GetRemoteConfigInt(key, fallback);
    };
    DataEvents::RemoteConfigString() = [](const std::string& key, const std::string& fallback) {
        return MyFirebase::GetRemoteConfigString(key, fallback);
    };
    DataEvents::HeroTotalPower() = [] { return HeroUtils::TotalPower(); };
    OfferData::LocalizeShort() = [](const std::string& nameCode) { return LanguageUtils::GetLocalizeShort(nameCode); };
    DBHomeNotice::LanguageSource() = [] { return GamePlayerPrefs::GetLocalize(); };
}

void InstallServerConnections() {
    APIHelper::ShowAccountLevelUp() = &PopupPlayerLevelUp::OpenForNewLevel;
}

// The in-run shop and the treasure read the run's perks and the hero's price reduction.
void InstallRunConnections() {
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
    SceneStoryMode::s_ShowPopupPerkLevelUp = [](std::function<void()> onHide) {
        PopupPerkLevelUp* popup = PopupPerkLevelUp::getInstance();
        if (popup) popup->Show(nullptr, std::move(onHide), nullptr);
        if (!popup || !popup->IsShowing()) InGameManager::IS_SHOWING_POPUP_PERK = false;
    };
}

// The screens' own installers: the tutorial follows scene changes, bought packs are granted, and the
// facade's replies reach the shell's caches.
void InstallScreenConnections() {
    InstallTutorialHooks();
    PurchaseRewardUtils::Install();
    ApplicationManager::InstallFacadeHooks();
}

void InstallServiceConnections() {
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
    InstallDataConnections();
    InstallServerConnections();
    InstallServiceConnections();
    InstallRunConnections();
    InstallScreenConnections();
}
