#include "GameConnections.h"

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "data/DataEvents.h"
#include "data/OfferData.h"
#include "data/tables/NoticeTables.h"
#include "economy/EconomyEvents.h"
#include "engine/core/FramePacer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "net/APIHelper.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/remote_config/MyFirebase.h"
#include "services/segments/UserSegmentUtils.h"

void InstallGameConnections() {
    GameConfigManager::ApplyFrameRate() = [](int fps) { engine::FramePacer::Instance().SetTargetFrameRate(fps); };
    DataEvents::RemoteConfigInt() = [](const std::string& key, int fallback) {
        return MyFirebase::GetRemoteConfigInt(key, fallback);
    };
    DataEvents::RemoteConfigString() = [](const std::string& key, const std::string& fallback) {
        return MyFirebase::GetRemoteConfigString(key, fallback);
    };
    OfferData::LocalizeShort() = [](const std::string& nameCode) { return LanguageUtils::GetLocalizeShort(nameCode); };
    DBHomeNotice::LanguageSource() = [] { return GamePlayerPrefs::GetLocalize(); };
    // The player token lives with the server client now, not in a preference.
    UserSegmentUtils::SetLoggedInCheck([] { return APIHelper::IsLoggedIn(); });
    // The in-run shop and the treasure read the run's perks and the hero's price reduction.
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
}
