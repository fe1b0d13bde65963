#pragma once
// Running counters of the player kept in the game data's user-property record, each mirrored to an
// analytics user property or event. Counters change in the cached game data only; the caller saves.
#include <map>
#include <string>

#include "data/tables/DBGameData.h"
#include "services/analytics/LogData.h"

class GameTracking {
public:
    static constexpr const char* TYPE_INCREASE = "increase";
    static constexpr const char* TYPE_DECREASE = "decrease";

    // Where the asset events come from; each entry goes out as a text parameter.
    using Params = std::map<std::string, std::string>;

    static void TrackInterAds(DBGameData* gameData, const std::string& action,
                              const Params* customData = nullptr);
    static void TrackRewardAds(DBGameData* gameData, const std::string& action,
                               const Params* customData = nullptr);
    static void TrackSession(DBGameData* gameData);
    static void TrackGameOver(DBGameData* gameData);
    static void TrackItemCollected(DBGameData* gameData, int count);
    // The purchase's product id and store price, for the first-purchase event.
    static void TrackPurchase(DBGameData* gameData, int count, const std::string& location,
                              const std::string& iapId, const std::string& storePrice, float realUsdPrice);
    static void TrackWorldStart(DBGameData* gameData, int world);
    static void TrackCurrentMission(DBGameData* gameData, int world, int roomNumber,
                                    const std::string& roomFile);
    static void TrackCurrentResume(DBGameData* gameData, int count);
    static void TrackCoreLevel(DBGameData* gameData, int level);
    static void TrackRevive(DBGameData* gameData, int revive_count);
    static void TrackingRunTime(DBGameData* gameData, float time);
    static void ClearCurrentMission();
    static void TrackAssetIncrease(const DBGameData* gameData, const std::string& type,
                                   const std::string& location, Params customData = {});
    static void TrackAssetDecrease(const DBGameData* gameData, const std::string& type,
                                   const std::string& location, Params customData = {});
};
