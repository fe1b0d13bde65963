/*
 * Fills the data layer's connection points with small functions that forward to preferences,
 * tuning values, user data and analytics. Nothing is read at installation: each function fetches
 * its value when the data layer calls it, so later changes are seen. Assigning a point replaces
 * the function it held before. The calls must be in place before data code that uses these points
 * runs.
 */
#include "DataConnections.h"

#include <utility>

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/DataEvents.h"
#include "data/LogParams.h"
#include "data/tables/DBGameData.h"
#include "hero/HeroModelQueries.h"
#include "liveops/BattlePassUtils.h"
#include "progression/EquipmentModel.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"

void InstallDataConnections() {
    DataEvents::LanguageCode() = [] { return GamePlayerPrefs::GetLocalize(); };
    DataEvents::ChosenHeroId() = [] { return GamePlayerPrefs::GetCurHeroID(); };
    DataEvents::SaveChosenHeroId() = [](const std::string& id) { GamePlayerPrefs::SaveCurHeroID(id); };
    DataEvents::MaxWorldAvailable() = [] { return GameUtils::GetMaxWorldAvail(); };
    DataEvents::LuckyStatRange() = [] {
        // The pair is ordered minimum first, then maximum.
        return std::pair<float, float>{GameConfigManager::CF_LUCKY_STAT_MIN, GameConfigManager::CF_LUCKY_STAT_MAX};
    };
    DataEvents::RandomLuckyStat() = [] { return EquipmentModel::RandomLuckyStat(); };
    DataEvents::EndlessUnlockWorld() = [] { return GameConfigManager::CF_WORLD_UNLOCK_ENDLESS; };
    DataEvents::BestWorld() = [] { return UserData::GetBestWorld(); };
    DataEvents::ResetBattlePassDailyTasks() = [](int season) { BattlePassUtils::ResetBPDailyTask(season); };
    // The owned heroes' model cache follows the repository's owned-hero writes.
    DBHelper::InstallModelMappers();
    // The repository's analytics: the user segment after a save, the currency events and properties.
    DataEvents::GameDataSaved() = [](DBGameData& data) { MVGameLog::CheckUserSegment(data); };
    DataEvents::UserPropertyChanged() = [](const std::string& key, const std::string& value) {
        MVGameLog::SetFirebaseUserProperty(key, value);
    };
    DataEvents::AssetChanged() = [](const DBGameData& data, const std::string& currency, const LogParams& params,
                                    bool viaWorker, bool logParams) {
        // The flag governs only this log line; the properties and the event below go out either
        // way.
        if (logParams) SimpleLog::LogObject({params.Entries().begin(), params.Entries().end()});
        // Only gold and ruby refresh a user property, and with the balance rather than the change:
        // a data.gold of 250 is sent as "250".
        if (currency == "gold") MVGameLog::SetFirebaseUserProperty("gold", std::to_string(data.gold));
        if (currency == "ruby") MVGameLog::SetFirebaseUserProperty("ruby", std::to_string(data.ruby));
        // Both branches send the same event with the same parameters; the flag only picks the path
        // it takes.
        if (viaWorker)
            MVGameLog::DoLogFirebase("asset_change", params);
        else
            MVGameLog::FirebaseLogEvent("asset_change", &params);
    };
}
