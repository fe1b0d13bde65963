/*
 * Keeps lifetime and per-run counters in the player's user-property record and mirrors them to
 * analytics. Most trackers fetch the record through one helper, change a field and send the new
 * value, and they do nothing when there is no game data. The changes stay in the cached record, so
 * a caller that wants them kept must save after tracking. The asset trackers work differently:
 * they change nothing and send one event built from the current balances.
 */
#include "rules/GameTracking.h"

#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"
#include "rules/OfflineSupport.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/MVGameLogCode.h"

namespace {

// Turns missing game data into a null record, so each tracker needs a single test before it
// touches a counter.
DBUserProperty* Props(DBGameData* gameData) {
    return gameData ? &offline::Props(*gameData) : nullptr;
}

void Property(const std::string& key, int value) {
    MVGameLog::SetFirebaseUserProperty(key, std::to_string(value));
}

// Takes the parameters by value because it adds its own entries to them. Those entries are written
// last, so a caller's entry named "gold" or "type" is replaced. Gold, ruby and level are read at
// the moment of the call: whether the event shows the balance before or after a change depends on
// where the caller places it. Without game data all three go out as "0".
void AssetEvent(const DBGameData* gameData, const std::string& type, const std::string& location,
                const std::string& valueType, GameTracking::Params params) {
    params["type"] = type;
    params["location"] = location;
    params["value_type"] = valueType;
    params["gold"] = std::to_string(gameData ? gameData->gold : 0);
    params["ruby"] = std::to_string(gameData ? gameData->ruby : 0);
    params["level"] = std::to_string(gameData ? gameData->level : 0);
    LogData data;
    for (const auto& [key, value] : params) data.Set(key, value);
    MVGameLog::FirebaseLogEvent(MVGameLogCode::asset_change, &data);
}

}  // namespace

void GameTracking::TrackInterAds(DBGameData* gameData, const std::string&, const Params*) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    // The increment comes first, so the property carries the count including this ad: a stored 4
    // is sent as "5".
    Property("inter_watched", ++p->inter_watched);
}

void GameTracking::TrackRewardAds(DBGameData* gameData, const std::string&, const Params*) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    Property("ad_watched", ++p->ad_watched);
    MVAdUtils::LogWatchRewardTime();
}

void GameTracking::TrackSession(DBGameData* gameData) {
    if (DBUserProperty* p = Props(gameData)) Property("session_count", ++p->session_count);
}

void GameTracking::TrackGameOver(DBGameData* gameData) {
    if (DBUserProperty* p = Props(gameData)) Property("game_over_count", ++p->game_over_count);
}

void GameTracking::TrackItemCollected(DBGameData* gameData, int count) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    p->item_collected += count;
    Property("item_collected", p->item_collected);
}

void GameTracking::TrackPurchase(DBGameData* gameData, int count, const std::string& location,
                                 const std::string& iapId, const std::string& storePrice,
                                 float realUsdPrice) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    // Both totals change before the test below, which relies on the new count.
    p->purchase_count += count;
    p->usd_spent += realUsdPrice;
    // The event goes out when the total lands exactly on 1, so a player whose count is already 1
    // or more does not send it again.
    if (p->purchase_count == 1) {
        LogData data{
            {"iap", iapId}, {"location", location}, {"priceUsd", realUsdPrice}, {"price", storePrice}};
        MVGameLog::LogEvent("first_iap", &data);
    }
    Property("purchase_count", p->purchase_count);
}

void GameTracking::TrackWorldStart(DBGameData* gameData, int world) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    // The map may be absent from the record, so it is created before the first count is added.
    if (!p->world_start) p->world_start = std::map<std::string, int>{};
    (*p->world_start)[std::to_string(world)] += 1;
    std::string joined;
    for (const auto& row : DBHelper::GetList<DBWorldConfig>()) {
        // Worlds of other types are counted above but left out of the text. Each story row writes
        // a number, 0 if never started, so positions stay aligned with the config rows: starts of
        // 4 for world 1 and 1 for world 3 give "4,0,1" with three story rows.
        if (!row || row->type != "story") continue;
        auto it = p->world_start->find(std::to_string(row->index));
        if (!joined.empty()) joined += ",";
        joined += std::to_string(it == p->world_start->end() ? 0 : it->second);
    }
    MVGameLog::SetFirebaseUserProperty("world_start", joined);
}

void GameTracking::TrackCurrentMission(DBGameData* gameData, int world, int roomNumber,
                                       const std::string& roomFile) {
    DBUserProperty* p = Props(gameData);
    if (!p) return;
    p->current_world = world;
    p->current_room = roomNumber;
    std::string room = UserData::RoomText(world, roomNumber);
    MVGameLog::SetFirebaseUserProperty("current_room", room);
    MVGameLog::SetFirebaseUserProperty("current_room_id", roomFile);
    if (world == 1) {
        // Keeps what follows the first underscore: "1_5" would give "5". Without an underscore,
        // find returns npos, adding 1 wraps to 0, and the whole text is sent.
        LogData data{{"world", world}, {"room", room.substr(room.find('_') + 1)}, {"room_id", roomFile}};
        MVGameLog::LogEvent("stage_" + std::to_string(roomNumber) + "_start", &data);
    }
}

void GameTracking::TrackCurrentResume(DBGameData* gameData, int count) {
    // The assignment's value is the argument, so the stored and the sent number are the same. The
    // count replaces the old one and is not added to it.
    if (DBUserProperty* p = Props(gameData)) Property("current_resume", p->current_resume = count);
}

void GameTracking::TrackCoreLevel(DBGameData* gameData, int level) {
    if (DBUserProperty* p = Props(gameData))
        Property("current_run_core_level", p->current_run_core_level = level);
}

void GameTracking::TrackRevive(DBGameData* gameData, int revive_count) {
    if (DBUserProperty* p = Props(gameData))
        Property("current_run_revived", p->current_run_revived = revive_count);
}

void GameTracking::TrackingRunTime(DBGameData*, float time) {
    // Nothing is stored here. std::to_string writes six decimals, so 12.5 is sent as "12.500000".
    MVGameLog::SetFirebaseUserProperty("current_run_time", std::to_string(time));
}

void GameTracking::ClearCurrentMission() {
    // Changes the analytics property alone; the level stored in the record stays as it was.
    MVGameLog::SetFirebaseUserProperty("current_run_core_level", "-1");
}

void GameTracking::TrackAssetIncrease(const DBGameData* gameData, const std::string& type,
                                      const std::string& location, Params customData) {
    AssetEvent(gameData, type, location, TYPE_INCREASE, std::move(customData));
}

void GameTracking::TrackAssetDecrease(const DBGameData* gameData, const std::string& type,
                                      const std::string& location, Params customData) {
    AssetEvent(gameData, type, location, TYPE_DECREASE, std::move(customData));
}
