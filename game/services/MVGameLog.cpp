/*
 * Turns game events, user properties and purchases into calls on the analytics backend, Adjust and
 * a local log. A typical event passes through StartSend, which logs it, copies its data and starts
 * a worker; SendAction then updates the trail of recent names, sends the trail as a user property,
 * and sends the event itself. The process-wide FacadeState holds the trail, the count of running
 * workers, the observer sink and the hooks installed by other parts of the game. The named methods
 * near the end mostly just build the data for one event.
 */
#include "services/MVGameLog.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "app/Constants.h"
#include "app/SimpleLog.h"
#include "engine/core/BackgroundWork.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "engine/platform/DateTime.h"
#include "services/analytics/AnalyticsBackend.h"
#include "services/analytics/ConversionLogCheck.h"
#include "services/remote_config/MyFirebase.h"
#include "services/segments/UserSegmentUtils.h"
#include "services/ua/MyAdjust.h"
#include "services/ua/PurchaseItemData.h"
#include "services/ua/TessaryGameUA.h"

namespace {

// Older names than this are never read (MAX_LAST_EVENT comes from remote configuration and stays small).
constexpr size_t kTrailKeep = 64;

// Each mutex guards the fields directly below it. The two hooks and the ready flag at the end have
// no lock, so install them before other threads can use them.
struct FacadeState {
    std::mutex trailMutex;
    std::deque<std::string> lastEvents;

    std::mutex workMutex;
    std::condition_variable workDone;
    int inFlight = 0;

    std::mutex sinkMutex;
    MVGameLog::Sink sink;

    std::function<RunLogContext()> runContext;
    std::function<void(const std::string&)> purchaseRewardUpdater;
    bool socialSdkReady = false;
};

// Never destroyed: worker threads may still be sending while statics wind down.
FacadeState& State() {
    static auto* state = new FacadeState();
    return *state;
}

void AppendLastEvent(const std::string& name) {
    FacadeState& s = State();
    std::lock_guard lock(s.trailMutex);
    s.lastEvents.push_back(name);
    while (s.lastEvents.size() > kTrailKeep) s.lastEvents.pop_front();
}

// Returns a copy, oldest first, so the caller can work on it without the lock. A negative count
// gives an empty list, and a count above the number stored gives all of them.
std::vector<std::string> NewestEvents(int count) {
    FacadeState& s = State();
    std::lock_guard lock(s.trailMutex);
    size_t n = std::min<size_t>(count < 0 ? 0 : size_t(count), s.lastEvents.size());
    return {s.lastEvents.end() - std::ptrdiff_t(n), s.lastEvents.end()};
}

// Throws on a null value: the typed send then drops the whole event.
std::vector<AnalyticsParameter> ToParameters(const LogData& data) {
    std::vector<AnalyticsParameter> params;
    params.reserve(data.Size());
    // The visitor narrows the value types to the three the backend parameter takes here: both
    // integer widths become int64, float becomes double, text stays text.
    for (const auto& [key, value] : data.Entries()) {
        struct Visitor {
            AnalyticsParameter& p;
            void operator()(std::monostate) const {
                throw std::invalid_argument("parameter without a value");
            }
            void operator()(int32_t v) const { p.value = int64_t(v); }
            void operator()(int64_t v) const { p.value = v; }
            void operator()(float v) const { p.value = double(v); }
            void operator()(double v) const { p.value = v; }
            void operator()(const std::string& v) const { p.value = v; }
        };
        // The empty string is a placeholder that the visitor overwrites through its reference, so
        // the move into the list has to come after the visit.
        AnalyticsParameter p{key, std::string()};
        std::visit(Visitor{p}, value);
        params.push_back(std::move(p));
    }
    return params;
}

LogParams ToText(const LogData& data) {
    LogParams text;
    for (const auto& [key, value] : data.Entries()) text.Set(key, LogData::ToText(value));
    return text;
}

// Null data gives an empty map. Should a key occur twice, emplace keeps the first value.
std::map<std::string, std::string> ToMap(const LogData* data) {
    std::map<std::string, std::string> map;
    if (data)
        for (const auto& [key, value] : data->Entries()) map.emplace(key, LogData::ToText(value));
    return map;
}

// These events are still sent; they just do not push other names out of the trail.
bool IsNeverTrailed(const std::string& name) {
    return name == MVGameLogCode::log_time || name == MVGameLogCode::show_ad_network ||
           name == MVGameLogCode::asset_change;
}

}  // namespace

// --- worker threads and sinks --------------------------------------------------------------------------

void MVGameLog::RunOnWorker(std::function<void()> action) {
    // A deterministic run sends its events in the frame that logged them, in the order logged.
    if (engine::BackgroundWork::RunsInline()) {
        try {
            action();
        } catch (...) {
            SimpleLog::LogError("MVGameLog: remove failed");
        }
        return;
    }
    FacadeState& s = State();
    {
        std::lock_guard lock(s.workMutex);
        // Counted before the thread exists, so a Flush called right after this method already
        // waits for the action.
        ++s.inFlight;
    }
    // An exception that left the thread function would end the process, hence the catch-all. It
    // also makes sure the count below is lowered when the action throws.
    std::thread([action = std::move(action)] {
        try {
            action();
        } catch (...) {
            SimpleLog::LogError("MVGameLog: remove failed");
        }
        FacadeState& st = State();
        // The count changes under the lock that Flush waits with, so a waiter cannot miss the
        // wake-up.
        std::lock_guard lock(st.workMutex);
        --st.inFlight;
        st.workDone.notify_all();
    }).detach();
}

// Blocks until no worker is running. An action must not call it: its own count drops after it
// returns, so it would wait for itself forever.
void MVGameLog::Flush() {
    FacadeState& s = State();
    std::unique_lock lock(s.workMutex);
    s.workDone.wait(lock, [&] { return s.inFlight == 0; });
}

void MVGameLog::Notify(const std::string& name, const LogParams& params) {
    FacadeState& s = State();
    // The sink runs with the lock held, which keeps calls from several workers from overlapping.
    // It must therefore not call SetSink, nor log anything that would reach Notify on the same
    // thread.
    std::lock_guard lock(s.sinkMutex);
    if (s.sink) s.sink(name, params);
}

void MVGameLog::SetSink(Sink sink) {
    // Waits for a sink call in progress, so once this returns the previous sink is not called any
    // more.
    std::lock_guard lock(State().sinkMutex);
    State().sink = std::move(sink);
}

void MVGameLog::ResetForTests() {
    // Comes first, as a worker still running could otherwise add its name to the trail after it
    // was cleared. The sink is not reset here.
    Flush();
    FacadeState& s = State();
    {
        std::lock_guard lock(s.trailMutex);
        s.lastEvents.clear();
    }
    MAX_LAST_EVENT = 5;
    s.runContext = nullptr;
    s.purchaseRewardUpdater = nullptr;
    s.socialSdkReady = false;
}

void MVGameLog::SetRunContextProvider(std::function<RunLogContext()> provider) {
    State().runContext = std::move(provider);
}
engine::ConnectionPoint<std::string()>& MVGameLog::ProviderIdSource() {
    // Built on first use, with a default that returns an empty text until another provider is
    // connected.
    static engine::ConnectionPoint<std::string()> point{"MVGameLog.ProviderIdSource", [] { return std::string(); }};
    return point;
}

namespace {
// Touching the connection point here creates it during static initialisation instead of at the
// first user property update.
[[maybe_unused]] const bool kProviderIdListed = (MVGameLog::ProviderIdSource(), true);
}  // namespace
void MVGameLog::SetPurchaseRewardUpdater(std::function<void(const std::string&)> updater) {
    State().purchaseRewardUpdater = std::move(updater);
}
void MVGameLog::SetSocialSdkReady(bool ready) {
    State().socialSdkReady = ready;
}

// --- the road of one event -----------------------------------------------------------------------------

void MVGameLog::BaseLog(const std::string& name, const LogData* data, bool, bool sendToAdjust) {
    // The third argument is ignored. This route also feeds the conversion check, which is the one
    // difference from BaseLog2.
    StartSend(name, data, sendToAdjust, true);
}

void MVGameLog::BaseLog2(const std::string& name, const LogData* data, bool, bool sendToAdjust) {
    // Same road without the conversion check, for events that must not count towards conversions.
    StartSend(name, data, sendToAdjust, false);
}

void MVGameLog::LogEvent(const std::string& name, const LogData* data) {
    BaseLog(name, data, false, true);
}

// Runs on the caller's thread up to the hand-over; a standard exception from any step here is
// logged as a warning and never reaches the game code.
void MVGameLog::StartSend(const std::string& name, const LogData* data, bool sendToAdjust,
                          bool countConversion) {
    try {
        SimpleLog::LogEvent(name, ToMap(data));
        // The worker may run after the caller has returned, and callers such as BuyStamina pass
        // the address of a local, so the data has to be copied now.
        LogData copy = data ? *data : LogData();
        // Remembers whether there was data at all, so SendAction can pass on null instead of an
        // empty set.
        bool hasData = data != nullptr;
        RunOnWorker([name, copy = std::move(copy), hasData, sendToAdjust] {
            SendAction(name, copy, hasData, sendToAdjust);
        });
        // Uses the caller's own data on the caller's thread, after the event has been handed over.
        // If starting the worker throws, the event is not counted.
        if (countConversion) ConversionLogCheck::CheckEvent(name, data);
    } catch (const std::exception& e) {
        SimpleLog::LogWarning("MVGameLog: event ", name, " dropped: ", e.what());
    }
}

void MVGameLog::SendAction(const std::string& name, const LogData& data, bool hasData, bool sendToAdjust) {
    // The name is added before the trail is built, so the last-event property sent ahead of an
    // event normally ends with that event's own name. When workers overlap, names are stored in
    // the order the workers get here.
    if (!IsNeverTrailed(name)) AppendLastEvent(name);
    std::string trail = BuildTrail();
    SetFirebaseUserProperty(UserProperty::LAST_EVENT, trail);
    FirebaseLogEvent(name, hasData ? &data : nullptr);
    SimpleLog::Log("last event: ", trail);
    // Still reached when the analytics send dropped the event, because FirebaseLogEvent swallows
    // standard exceptions.
    if (sendToAdjust) MyAdjust::LogEvent(name, hasData ? &data : nullptr);
}

std::string MVGameLog::BuildTrail() {
    return BuildTrail(NewestEvents(MAX_LAST_EVENT));
}

std::string MVGameLog::BuildTrail(const std::vector<std::string>& names) {
    std::string trail;
    // Goes from the newest name to the oldest and puts each in front, so the text reads oldest to
    // newest while it is the oldest names that are lost when space runs out. For a, bb, ccc it
    // grows from "ccc" to "bb|ccc" to "a|bb|ccc".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const std::string& name = *it;
        // An empty name ends the trail; names older than it are left out too.
        if (name.empty()) break;
        // The extra 1 stands for the separator, and the result stays shorter than the limit. If
        // the limit were 8, "bb|ccc" (6) plus "a" would come to 8 and the "a" would be dropped.
        if (trail.size() + name.size() + 1 >= size_t(MAX_PROPERTY_LENGTH)) break;
        trail = trail.empty() ? name : name + "|" + trail;
    }
    return trail;
}

void MVGameLog::LogRawEvent(const std::string& name, const LogData* data) {
    // Sends on the calling thread and skips the trail, Adjust, the local event log and the
    // conversion check.
    FirebaseLogEvent(name, data);
}

void MVGameLog::FirebaseLogEvent(const std::string& name, const LogData* data) {
    try {
        // All parameters are converted before anything is sent, so one missing value stops the
        // whole event rather than sending part of it.
        std::vector<AnalyticsParameter> params =
            data ? ToParameters(*data) : std::vector<AnalyticsParameter>{};
        AnalyticsBackend::LogEvent(name, params);
        // The sink hears of an event after the backend call has returned, so an event that threw
        // on the way is not reported to it.
        Notify(name, data ? ToText(*data) : LogParams());
    } catch (const std::exception&) {
        // A broken dictionary drops this event only; nothing reaches the caller.
    }
}

void MVGameLog::FirebaseLogEvent(const std::string& eventName, const LogParams* params) {
    try {
        std::vector<AnalyticsParameter> typed;
        // The values are already text here, so none of them can be missing as in the typed
        // version.
        if (params)
            for (const auto& [key, value] : params->Entries()) typed.push_back({key, value});
        AnalyticsBackend::LogEvent(eventName, typed);
        Notify(eventName, params ? *params : LogParams());
    } catch (const std::exception&) {
    }
}

void MVGameLog::DoLogFirebase(const std::string& eventName, const LogParams& params) {
    // Both arguments are captured by copy, so the address passed on points into the worker's own
    // data for the whole call.
    RunOnWorker([eventName, params] { FirebaseLogEvent(eventName, &params); });
}

// --- user properties -----------------------------------------------------------------------------------

void MVGameLog::SetFirebaseUserProperty(const std::string& key, const std::string& value) {
    try {
        // A property that is switched off is neither logged, sent nor reported to the sink.
        if (!UserProperty::IsEnabled(key)) return;
        SimpleLog::Log("TRACKING: Set user property ", key, " = ", value);
        AnalyticsBackend::SetUserProperty(key, value);
        LogParams params;
        params.Set("key", key);
        params.Set("value", value);
        Notify("user_property", params);
    } catch (const std::exception&) {
    }
}

void MVGameLog::SetFirebaseUserProperty(std::shared_ptr<DBPlayer> player,
                                        std::shared_ptr<DBGameData> gameData) {
    try {
        // Either argument may be null and is then taken from the current data. If one is still
        // missing, nothing is sent.
        if (!player) player = DBHelper::GetPlayer();
        if (!gameData) gameData = DBHelper::GetGameData();
        if (!player || !gameData) return;
        // The extended user data may be absent; the counters taken from it are then sent as 0.
        const DBUserProperty* up = gameData->data.get();
        LogParams map;
        map.Set(UserProperty::PROVIDER_ID, ProviderIdSource()());
        map.Set(UserProperty::PLAYER_ID, player->uid);
        map.Set(UserProperty::CONFIG_SET_NAME, DBHelper::GetConfigSetName());
        map.Set(UserProperty::EXP, std::to_string(gameData->exp));
        map.Set(UserProperty::GOLD, std::to_string(gameData->gold));
        map.Set(UserProperty::RUBY, std::to_string(gameData->ruby));
        map.Set(UserProperty::RUBY_SPENT, std::to_string(up ? up->ruby_spent : 0));
        map.Set(UserProperty::GOLD_SPENT, std::to_string(up ? up->gold_spent : 0));
        map.Set(UserProperty::ITEM_COLLECTED, std::to_string(up ? up->item_collected : 0));
        map.Set(UserProperty::LEVEL, std::to_string(gameData->level));
        map.Set(UserProperty::VERSION_CODE, std::to_string(Constants::APP_VERSION_CODE));
        int eventItem = up && up->season_event_data ? up->season_event_data->event_item : 0;
        map.Set(UserProperty::EVENT_ITEM_CURRENT, std::to_string(eventItem));
        // Sends the segment as its own property and stores it in the game data, so this call
        // changes the object passed in.
        CheckUserSegment(*gameData);
        // Each entry goes through the single-property version and its enabled check. The user id
        // below has no such check.
        for (const auto& [key, value] : map.Entries()) SetFirebaseUserProperty(key, value);
        AnalyticsBackend::SetUserId(player->uid);
    } catch (const std::exception&) {
    }
}

// Has its own error handling, so a failure to work out the segment does not stop the other
// properties in the caller's map from being sent.
void MVGameLog::CheckUserSegment(DBGameData& gameData) {
    try {
        std::string segment = UserSegmentUtils::GetUserSegment(&gameData);
        SetFirebaseUserProperty(UserProperty::USER_SEGMENT, segment);
        // Reached after the property has been sent; game data without extended user data gets no
        // stored segment.
        if (gameData.data) gameData.data->user_segment = segment;
    } catch (const std::exception& e) {
        SimpleLog::LogWarning("CheckUserSegment: ", e.what());
    }
}

// Fills as much as it can: nothing without a player, just the account fields without game data,
// and no spending or login counters without extended user data. An empty uid or os_type is left
// out, but the username is set even when empty.
LogParams MVGameLog::GetUserData(const DBPlayer* player, const DBGameData* gameData) {
    LogParams data;
    if (!player) return data;
    if (!player->uid.empty()) data.Set("player_id", player->uid);
    data.Set("config_set_name", DBHelper::GetConfigSetName());
    if (!player->os_type.empty()) data.Set("os_type", player->os_type);
    data.Set("username", player->username);
    data.Set("version_code", std::to_string(Constants::APP_VERSION_CODE));
    if (!gameData) return data;
    data.Set("exp", std::to_string(gameData->exp));
    data.Set("gold", std::to_string(gameData->gold));
    data.Set("ruby", std::to_string(gameData->ruby));
    data.Set("level", std::to_string(gameData->level));
    if (const DBUserProperty* up = gameData->data.get()) {
        data.Set("ad_watched", std::to_string(up->ad_watched));
        data.Set("ruby_spent", std::to_string(up->ruby_spent));
        data.Set("gold_spent", std::to_string(up->gold_spent));
        data.Set("login_day_count", std::to_string(up->login_day_count));
    }
    return data;
}

// Null gives an empty set, so the caller can add keys to the result without a check.
LogData MVGameLog::CloneData(const LogData* data) {
    LogData copy;
    if (data)
        for (const auto& [key, value] : data->Entries()) copy.Add(key, value);
    return copy;
}

// --- purchases -----------------------------------------------------------------------------------------

void MVGameLog::LogPurchaseEvent(const std::string& name, const LogData* data,
                                 const PurchaseItemData* purchase) {
    // Nothing is reported without purchase details. With them, the reward hook and the last sender
    // run even when Adjust is disabled.
    if (!purchase) return;
    if (MyAdjust::IsEnabled()) {
        LogData adjust;
        adjust.Set("iap_id", purchase->iap_id);
        // Purchases reach Adjust under one common event name, so the name the caller gave travels
        // as a parameter.
        adjust.Set("org_event", name);
        if (data)
            for (const auto& [key, value] : data->Entries()) adjust.Add(key, value);
        MyAdjust::LogPurchaseEvent(MVGameLogCode::in_app_purchase, &adjust, purchase);
    }
    if (State().purchaseRewardUpdater) State().purchaseRewardUpdater(purchase->iap_id);
    TessaryGameUA::getInstance().SendPurchase(*purchase);
}

void MVGameLog::LogFacebook(const std::string& name, const LogData* data) {
    // Needs both the remote switch above 0, which is off by default, and the ready flag set
    // through SetSocialSdkReady.
    if (MyFirebase::GetRemoteConfigInt(MyFirebase::LOG_FACEBOOK, 0) <= 0 || !State().socialSdkReady) return;
    // The extra key goes into a copy, so the caller's data stays as it was. The event leaves
    // through the Firebase route under a shared name, with the original name as a parameter.
    LogData copy = CloneData(data);
    copy.Set("social_app_event", name);
    FirebaseLogEvent("social_app_event", &copy);
}

// --- mission data ----------------------------------------------------------------------------------------

std::vector<std::string> MVGameLog::GetListPerksId() {
    std::vector<std::string> ids;
    // Without a provider, as before a run has installed one, there are simply no perks.
    if (!State().runContext) return ids;
    for (const std::string& id : State().runContext().activePerkTrackIds)
        if (!id.empty()) ids.push_back(id);
    // Sorting makes the same set of perks give the same text, whatever order they were picked in.
    // Duplicates are kept.
    std::sort(ids.begin(), ids.end());
    return ids;
}

namespace {

// Takes from up to but not including to, cut at the end of the list: a, b, c with 1 and 5 gives
// "b,c". A range that starts past the end gives an empty text.
std::string JoinRange(const std::vector<std::string>& ids, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < ids.size(); ++i) text += (i == from ? "" : ",") + ids[i];
    return text;
}

}  // namespace

LogData MVGameLog::GetMissionData(const RoomLogInfo& room) {
    LogData data;
    data.Set("world", room.worldId);
    data.Set("room", room.roomNumber);
    data.Set("room_type", room.levelBucket);
    // The file name is sent twice, here and again under "map".
    data.Set("room_id", room.fileName);
    data.Set("edmgi", room.edmgi);
    data.Set("ehpi", room.ehpi);
    data.Set("map", room.fileName);
    RunLogContext run = State().runContext ? State().runContext() : RunLogContext{};
    // Outside event mode the key is left out rather than sent as a zero.
    if (run.eventMode) data.Set("room_diff", run.eventDifficulty);
    std::vector<std::string> ids = GetListPerksId();
    // The perks are split over up to three parameters, and a group that would be empty is not
    // sent. With 70 perks, perk1 and perk2 hold 30 each and perk3 the remaining 10; perk3 takes
    // all that is left, however many.
    if (ids.size() > 0) data.Set("perk1", JoinRange(ids, 0, 30));
    if (ids.size() > 30) data.Set("perk2", JoinRange(ids, 30, 60));
    if (ids.size() > 60) data.Set("perk3", JoinRange(ids, 60, ids.size()));
    return data;
}

void MVGameLog::SetPropertyLastPerks() {
    std::vector<std::string> ids = GetListPerksId();
    // The whole list goes into one property, unlike the split in GetMissionData. With no perks an
    // empty text is sent, which replaces the list from before.
    SetFirebaseUserProperty(UserProperty::LAST_PERKS, JoinRange(ids, 0, ids.size()));
}

// World 2, room 7, zone 3 gives "2_7_3_s" at the start of a zone and "2_7_3_l_f" at the finish of
// the last one.
std::string MVGameLog::ZoneStatusText(const RoomLogInfo& room, int zoneNumber, bool isLastZone,
                                      bool isFinish) {
    std::string text = std::to_string(room.worldId) + "_" + std::to_string(room.roomNumber) + "_" +
                       std::to_string(zoneNumber) + "_";
    if (isLastZone) text += "l_";
    text += isFinish ? "f" : "s";
    return text;
}

void MVGameLog::SetZoneStatus(const RoomLogInfo& room, int zoneNumber, bool isLastZone, bool isFinish) {
    std::string status = ZoneStatusText(room, zoneNumber, isLastZone, isFinish);
    SetFirebaseUserProperty(UserProperty::ZONE_STATUS, status);
    SimpleLog::Log("zone_status ", status);
}

// Writes to the local log and nowhere else; no analytics event is sent.
void MVGameLog::LogTime(const std::string& name, float seconds) {
    SimpleLog::Log(name, " ", seconds);
}

// --- named events ----------------------------------------------------------------------------------------

void MVGameLog::LogUnlockhero(const HeroLogInfo& hero) {
    Log(MVGameLogCode::unlock_hero, {{"hero_namecode", hero.nameCode}});
}

// The level sent is whatever the hero info holds at the call, so the caller decides whether it is
// the one before or after the upgrade. The amounts are passed through unchanged.
void MVGameLog::LogLevelUpHero(const HeroLogInfo& hero, int gold, int element, int rainBow, int medal) {
    Log(MVGameLogCode::level_up_hero, {{"hero_namecode", hero.nameCode},
                                       {"hero_level", hero.level},
                                       {"gold", gold},
                                       {"element_type", hero.element},
                                       {"element", element},
                                       {"rain_bow", rainBow},
                                       {"medal", medal}});
}

void MVGameLog::LogEvolveHero(const HeroLogInfo& hero, int shard) {
    Log(MVGameLogCode::evolve_hero,
        {{"hero_namecode", hero.nameCode}, {"hero_evolve", hero.evolve}, {"hero_shard", shard}});
}

void MVGameLog::LogAutoEquip(const HeroLogInfo& hero) {
    Log(MVGameLogCode::auto_equip, {{"hero_namecode", hero.nameCode}});
}

void MVGameLog::LogAdEvent(const std::string& name, const std::string& buttonName,
                           const LogData* customData) {
    LogData data;
    data.Set("button_name", buttonName);
    // The button name goes in first, followed by the caller's own entries; null custom data adds
    // none.
    if (customData)
        for (const auto& [key, value] : customData->Entries()) data.Set(key, value);
    SimpleLog::Log("Ad event ", name, "->", buttonName);
    Log(name, std::move(data));
}

// Shared by the four rewarded-ad events below, which differ in nothing but the event name. A null
// offer is reported as 0 gold and 0 ruby.
void MVGameLog::LogWithOffer(const char* event, const std::string& location, const OfferData* offer) {
    Log(event, {{"ad_location", location},
                {"gold_receive", offer ? offer->gold : 0},
                {"ruby_receive", offer ? offer->ruby : 0}});
}

void MVGameLog::LogWatchAdReward(const std::string& l, const OfferData* o) {
    LogWithOffer(MVGameLogCode::watch_ad_reward, l, o);
}
void MVGameLog::LogAskWatchAdReward(const std::string& l, const OfferData* o) {
    LogWithOffer(MVGameLogCode::ask_watch_reward, l, o);
}
void MVGameLog::LogAskWatchAdOk(const std::string& l, const OfferData* o) {
    LogWithOffer(MVGameLogCode::ask_watch_reward_ok, l, o);
}
void MVGameLog::LogAskWatchAdCancel(const std::string& l, const OfferData* o) {
    LogWithOffer(MVGameLogCode::ask_watch_reward_cancel, l, o);
}

void MVGameLog::LogAdRetry(int time) {
    Log(MVGameLogCode::retry_ad, {{"retry_time", time}});
}
void MVGameLog::ShowAdNetwork(const std::string& network) {
    Log(MVGameLogCode::show_ad_network, {{"network", network}});
}
void MVGameLog::LogClaimBPTask(const std::string& action) {
    Log(MVGameLogCode::battle_pass_claim_task, {{"action", action}});
}
void MVGameLog::LogClaimBPReward(int rewardId) {
    Log(MVGameLogCode::battle_pass_claim_reward, {{"rewardId", rewardId}});
}
void MVGameLog::LogPurchaseBP() {
    Log(MVGameLogCode::battle_pass_purchase, {});
}
void MVGameLog::LogOpenPopupPurchaseBP() {
    Log(MVGameLogCode::battle_pass_open_popup_purchase, {});
}
void MVGameLog::LogByPassBP(int index, int price, int nextToken) {
    Log(MVGameLogCode::bp_bypass, {{"index", index}, {"price", price}, {"next_token", nextToken}});
}
void MVGameLog::LogChestOpen(const std::string& chestType, const std::string& action) {
    // The action itself is the event name here, and the chest type is its one parameter.
    Log(action, {{"chest_type", chestType}});
}
void MVGameLog::ViewEmail(int id) {
    Log(MVGameLogCode::view_email, {{"email_id", id}});
}
void MVGameLog::ClickEmail(int id) {
    Log(MVGameLogCode::click_email, {{"email_id", id}});
}
void MVGameLog::LogErrorCode(int code) {
    Log(MVGameLogCode::show_error, {{"error_code", code}});
}
void MVGameLog::LogClickHomeStart() {
    // Goes straight to BaseLog with no data, so the backend gets an event without parameters.
    BaseLog(MVGameLogCode::button_play_click, nullptr, false, true);
}
void MVGameLog::LogAcceptTerm() {
    Log(MVGameLogCode::accept_term, {});
}
void MVGameLog::LogAcceptTermFail() {
    Log(MVGameLogCode::accept_term_fail, {});
}
void MVGameLog::LogTermRetry() {
    Log(MVGameLogCode::retry_term, {});
}
void MVGameLog::ShowBonusWeapon() {
    Log(MVGameLogCode::weapon_reward_show, {});
}
void MVGameLog::BonusWeaponOk() {
    Log(MVGameLogCode::weapon_reward_ok, {});
}
void MVGameLog::BonusWeaponCancel() {
    Log(MVGameLogCode::weapon_reward_cancel, {});
}
void MVGameLog::ShowStaminaPopup(const std::string& location) {
    Log(MVGameLogCode::stamina_show, {{"location", location}});
}

void MVGameLog::BuyStamina(const std::string& type, const PurchaseItemData* purchase) {
    LogData data{{"type", type}};
    if (type == "usd") {
        // Adjust is switched off for this send because the next line reports the same purchase
        // there with its details; leaving it on would send Adjust two events for one purchase.
        BaseLog(MVGameLogCode::stamina_buy, &data, false, false);
        LogPurchaseEvent(MVGameLogCode::stamina_buy, &data, purchase);
        return;
    }
    // Any other type involves no store purchase to report, so the plain event goes to Adjust as
    // well and the purchase argument is not used.
    BaseLog(MVGameLogCode::stamina_buy, &data, false, true);
}

void MVGameLog::LogLoadConfig(bool success) {
    LogEvent(success ? MVGameLogCode::load_config_success : MVGameLogCode::load_config_fail, nullptr);
}
void MVGameLog::ShowHomeNotice(int id) {
    Log(MVGameLogCode::show_home_notice, {{"notice_id", id}});
}
void MVGameLog::ClickHomeNotice(int id) {
    Log(MVGameLogCode::click_home_notice, {{"notice_id", id}});
}
void MVGameLog::ClickOffer(const std::string& nameCode) {
    Log(MVGameLogCode::click_offer, {{"offer_id", nameCode}});
}
void MVGameLog::ClickBtnShop() {
    Log(MVGameLogCode::click_shop, {});
}
void MVGameLog::LogPauseGame() {
    Log(MVGameLogCode::session_pause, {});
}
void MVGameLog::LogResumeGame() {
    Log(MVGameLogCode::session_resume, {});
}
void MVGameLog::LogLinkFbSuccess(const std::string& location) {
    Log(MVGameLogCode::link_fb_success, {{"location", location}});
}
void MVGameLog::LogClickLoginFB(const std::string& location) {
    Log(MVGameLogCode::click_login_facebook, {{"location", location}});
}

void MVGameLog::AddHeroSet(LogData& data, const HeroLogInfo& hero) {
    // Without an outfit nothing is added, not even the hero's name.
    if (!hero.hasOutfit) return;
    data.Set("hero", hero.nameCode);
    data.Set("weapon", hero.weapon);
    data.Set("armor", hero.armor);
    data.Set("gear1", hero.gear1);
    data.Set("gear2", hero.gear2);
}

void MVGameLog::LogRoomHp(const char* event, const RoomLogInfo& room, const HeroLogInfo& hero, bool withTime,
                          float time) {
    LogData data = GetMissionData(room);
    // When the time does not apply, as for a hero's death, the key is missing instead of reading
    // 0.
    if (withTime) data.Set("run_time", time);
    data.Set("hp_start", hero.hpStart);
    data.Set("hp_change", hero.hpChange);
    data.Set("hp_end", hero.hpEnd);
    data.Set("dmg_receive", hero.dmgReceive);
    Log(event, std::move(data));
    // Set on the calling thread, while the event may still be waiting on a worker, so do not rely
    // on which of the two arrives first.
    SetPropertyLastPerks();
}

void MVGameLog::LogRoomStart(const RoomLogInfo& room, const HeroLogInfo& hero) {
    LogData data = GetMissionData(room);
    // At the start of a room there is no change or damage to report yet, so this does not use
    // LogRoomHp.
    data.Set("hp_start", hero.hpStart);
    Log(MVGameLogCode::room_start, std::move(data));
    SetPropertyLastPerks();
}

void MVGameLog::LogRoomClear(const RoomLogInfo& room, const HeroLogInfo& hero, float time) {
    LogRoomHp(MVGameLogCode::room_clear, room, hero, true, time);
}
void MVGameLog::LogRoomEnd(const RoomLogInfo& room, const HeroLogInfo& hero, float time) {
    LogRoomHp(MVGameLogCode::room_end, room, hero, true, time);
}
void MVGameLog::LogHeroDie(const RoomLogInfo& room, const HeroLogInfo& hero) {
    LogRoomHp(MVGameLogCode::hero_die_, room, hero, false, 0);
}

void MVGameLog::LogRunStart(int world, const HeroLogInfo& hero) {
    // Sends the world number alone instead of the full mission data, as no room is passed in at
    // the start of a run.
    LogData data{{"world", world}};
    AddHeroSet(data, hero);
    Log(MVGameLogCode::run_start, std::move(data));
}

void MVGameLog::LogRunComplete(const RoomLogInfo& room, const HeroLogInfo& hero, bool isWin) {
    LogData data = GetMissionData(room);
    // Sent as 1 or 0, since the value types handled by ToParameters include no bool.
    data.Set("win", isWin ? 1 : 0);
    AddHeroSet(data, hero);
    Log(MVGameLogCode::run_complete, std::move(data));
}

void MVGameLog::LogRunQuit(const RoomLogInfo& room, const HeroLogInfo& hero) {
    // Same data as a completed run but without a win flag, so the event name is what tells the two
    // apart.
    LogData data = GetMissionData(room);
    AddHeroSet(data, hero);
    Log(MVGameLogCode::run_quit, std::move(data));
}

void MVGameLog::LogShowTreasure(const RoomLogInfo& room) {
    Log(MVGameLogCode::show_treasure, GetMissionData(room));
}
void MVGameLog::LogSpinTreasure(const RoomLogInfo& room) {
    Log(MVGameLogCode::treasure, GetMissionData(room));
}

void MVGameLog::LogChangeBestRoom(int world, int room, int bestWorldRoom) {
    LogData data{{"room", room}, {"world", world}, {"best_room", bestWorldRoom}};
    // Passing the address of a local is fine, since StartSend copies the data before returning.
    LogEvent(MVGameLogCode::change_best_room, &data);
}

void MVGameLog::LogOfferShow(const std::string& n) {
    Log(MVGameLogCode::show_offer, {{"offer_id", n}});
}
void MVGameLog::LogOfferPurchase(const std::string& n) {
    Log(MVGameLogCode::purchase_offer, {{"offer_id", n}});
}

void MVGameLog::LogMerchantBuy(const MerchantLogItem& item) {
    Log(MVGameLogCode::merchant_buy, {{"merchant_type", item.merchantType},
                                      {"merchant_id", item.merchantId},
                                      {"price_unit", item.priceUnit},
                                      {"rarity", item.rarity},
                                      {"amount", item.amount},
                                      {"price", item.price}});
}

void MVGameLog::LogShowShop() {
    BaseLog(MVGameLogCode::scene_shop, nullptr, false, true);
}

void MVGameLog::LogShopItemClick(const std::string& nameCode, float configuredPrice) {
    Log(MVGameLogCode::shop_item_click, {{"item_id", nameCode}, {"item_price", configuredPrice}});
}

void MVGameLog::LogShopBuyItem(const std::string& nameCode, float statusPrice, const std::string& priceUnit,
                               const std::string& box) {
    Log(MVGameLogCode::shop_buy_item,
        {{"item_id", nameCode}, {"item_price", statusPrice}, {"price_unit", priceUnit}, {"box", box}});
}

void MVGameLog::LogShopPurchase(const std::string& n) {
    Log(MVGameLogCode::shop_purchase_item, {{"offer_id", n}});
}

void MVGameLog::LogBuySkin(const std::string& nameCode, const std::string& itemCode,
                           const std::string& skinName, int rarity) {
    // The price is looked up from the rarity, so it is the configured cost and not an amount
    // handed in by the caller.
    Log(MVGameLogCode::buy_skin, {{"name_code", nameCode},
                                  {"item_code", itemCode},
                                  {"skin_name", skinName},
                                  {"price", DBHelper::SkinCost(rarity)}});
}

void MVGameLog::LogUnlockSkin(const DBGameData* gameData) {
    try {
        // The argument may be null, in which case the current game data is used; if there is none
        // either, no event is sent.
        if (!gameData) gameData = DBHelper::GetGameData().get();
        if (!gameData) return;
        double minutes = 0;
        // Minutes since the stored init time, with fractions kept. Without extended user data it
        // stays 0.
        if (gameData->data) minutes = (engine::DateTime::UtcNow() - gameData->data->init_time).TotalMinutes();
        Log(MVGameLogCode::unlock_skin,
            {{"time_elapse", minutes},
             {"level", gameData->level},
             {"best_world", DBHelper::GetUserPropertyInt("best_world", 0)},
             {"best_world_room", DBHelper::GetUserPropertyInt("best_world_room", 0)}});
    } catch (const std::exception&) {
    }
}

void MVGameLog::LogChooseSkin(const std::string& nameCode, const std::string& itemCode,
                              const std::string& skinName) {
    Log(MVGameLogCode::choose_skin,
        {{"name_code", nameCode}, {"item_code", itemCode}, {"skin_name", skinName}});
}

void MVGameLog::LogPlaySkin(const std::string& heroSkin, const std::string& weaponSkin, int world, int room) {
    Log(MVGameLogCode::play_skin,
        {{"hero_skin", heroSkin}, {"weapon_skin", weaponSkin}, {"world", world}, {"room", room}});
}

void MVGameLog::LogTutorialStart(const std::string& name, float) {
    // The status property keeps the latest step as one text, such as "start_" followed by the
    // name; completing or skipping the tutorial overwrites it.
    SetFirebaseUserProperty(UserProperty::TUT_STATUS, "start_" + name);
    // The name is joined to the event code, so each tutorial has its own event, and it is repeated
    // as a parameter. The second argument of this method is ignored, as there is no duration at
    // the start.
    Log(std::string(MVGameLogCode::tutorial_start_) + name, {{"tutorial_name", name}});
}

void MVGameLog::LogTutorialComplete(const std::string& name, float time) {
    SetFirebaseUserProperty(UserProperty::TUT_STATUS, "complete_" + name);
    // Unlike the start and skip events, this one carries the time passed in by the caller.
    Log(std::string(MVGameLogCode::tutorial_complete_) + name,
        {{"tutorial_name", name}, {"tutorial_time", time}});
}

void MVGameLog::LogTutorialSkip(const std::string& name) {
    SetFirebaseUserProperty(UserProperty::TUT_STATUS, "skip_" + name);
    // Skipping reports no time, just the name.
    Log(std::string(MVGameLogCode::tutorial_skip_) + name, {{"tutorial_name", name}});
}
