/*
 * Keeps scheduled notifications in memory and writes each change as a JSON line to a log in the
 * data folder. LocalNotificationMgr chooses the texts, ids and delays and hands them to
 * LocalNotificationService, which owns the channels and the schedule. The schedule is keyed by id,
 * so sending again under the same id replaces the earlier entry. OneSignalManager is the push
 * side: it passes the push id to an installable connection point and writes tags and the user id
 * to the same log once it is initialised.
 */
#include "services/device/Notifications.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "engine/core/Paths.h"

namespace {

// Both maps are ordered by key, so Channels and All return their lists sorted by id and not by the
// order of registration.
struct ServiceState {
    std::map<std::string, NotificationChannel> channels;
    std::map<int, ScheduledNotification> scheduled;
    int nextAssignedId = 1;
};

ServiceState& Service() {
    static ServiceState state;
    return state;
}

struct Identity {
    std::string appIdentifier = "com.local.sidescroller";
    std::string productName = "Side Scroller";
};

Identity& App() {
    static Identity identity;
    return identity;
}

// Starts from a fixed seed, so every run draws the same sequence until SeedRandom is called. The
// boss event texts are what draws from it.
std::mt19937& Rng() {
    static std::mt19937 rng(20261226u);
    return rng;
}


// One JSON line of the notification log in the data folder.
void AppendLogLine(const nlohmann::ordered_json& line) {
    // Without a data folder there is nowhere to write, and the line is dropped without an error,
    // as it also is when the file cannot be opened.
    if (engine::DataPath().empty()) return;
    std::ofstream out(engine::JoinPath(engine::DataPath(), "notifications.jsonl"), std::ios::app);
    // The indent of -1 keeps the object on one line, which the one-object-per-line format needs.
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default
    // handler would throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void Record(const char* action, const ScheduledNotification& s) {
    SimpleLog::Log("Notification ", action, " #", s.id, " at ", s.notification.fireTime.ToIso8601(), ": ",
                   s.notification.title, " - ", s.notification.text);
    // The ordered type writes the keys in the order they are set here; the plain json type would
    // sort them.
    nlohmann::ordered_json line;
    line["action"] = action;
    line["id"] = s.id;
    line["title"] = s.notification.title;
    line["text"] = s.notification.text;
    line["fire_time"] = s.notification.fireTime.ToIso8601();
    line["channel"] = s.channel;
    line["layout"] = s.customLayout;
    AppendLogLine(line);
}

}  // namespace

// --- local service -------------------------------------------------------------------------------------

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Service().channels[channel.id] = channel;
}

std::vector<NotificationChannel> LocalNotificationService::Channels() {
    std::vector<NotificationChannel> list;
    for (const auto& [id, c] : Service().channels) list.push_back(c);
    return list;
}

int LocalNotificationService::CheckScheduledNotificationStatus(int id) {
    return Service().scheduled.count(id) ? 1 : 0;
}

// An entry already under this id is overwritten without a cancel line. UpdateScheduledNotification
// stores in the same way, even when the id is new; the two differ in the action they log.
void LocalNotificationService::SendNotificationWithExplicitID(const LocalNotification& n,
                                                              const std::string& channel, int id,
                                                              int customLayout) {
    ScheduledNotification s{id, n, channel, customLayout};
    Service().scheduled[id] = s;
    Record("scheduled", s);
}

void LocalNotificationService::UpdateScheduledNotification(int id, const LocalNotification& n,
                                                           const std::string& channel, int customLayout) {
    ScheduledNotification s{id, n, channel, customLayout};
    Service().scheduled[id] = s;
    Record("updated", s);
}

int LocalNotificationService::SendNotification(const LocalNotification& n, const std::string& channel,
                                               int customLayout) {
    // The first call takes id 1 and leaves 2 for the next. Cancelling does not give a number back.
    int id = Service().nextAssignedId++;
    SendNotificationWithExplicitID(n, channel, id, customLayout);
    return id;
}

void LocalNotificationService::CancelNotification(int id) {
    auto it = Service().scheduled.find(id);
    if (it == Service().scheduled.end()) return;
    // Must come before the erase, because the record is read from the entry that is about to go.
    // An unknown id returned earlier, so it leaves no line in the log.
    Record("cancelled", it->second);
    Service().scheduled.erase(it);
}

// Returns a copy, so changing it does not alter the schedule.
std::optional<ScheduledNotification> LocalNotificationService::Find(int id) {
    auto it = Service().scheduled.find(id);
    if (it == Service().scheduled.end()) return std::nullopt;
    return it->second;
}

std::vector<ScheduledNotification> LocalNotificationService::All() {
    std::vector<ScheduledNotification> list;
    for (const auto& [id, s] : Service().scheduled) list.push_back(s);
    return list;
}

// Also drops the channels and sets the id counter back to 1. The manager registers its channel in
// its constructor, so an existing manager has none registered until RegisterChannel runs again.
// The app identity and the random generator keep their state.
void LocalNotificationService::ResetForTests() {
    Service() = ServiceState{};
}

// --- local notification manager ------------------------------------------------------------------------

LocalNotificationMgr::LocalNotificationMgr() {
    RegisterChannel();
}

LocalNotificationMgr& LocalNotificationMgr::getInstance() {
    static LocalNotificationMgr mgr;
    return mgr;
}

// Call this before getInstance first creates the manager, or run RegisterChannel again. The
// constructor registers the channel under the identity of that moment, while later sends read the
// new identifier at once.
void LocalNotificationMgr::SetAppIdentity(const std::string& appIdentifier, const std::string& productName) {
    App() = {appIdentifier, productName};
}

void LocalNotificationMgr::SeedRandom(uint32_t seed) {
    Rng().seed(seed);
}

std::string LocalNotificationMgr::GetNotificationChannelIDDefault() {
    return App().appIdentifier;
}

void LocalNotificationMgr::RegisterChannel() {
    LocalNotificationService::RegisterChannel(
        {App().appIdentifier, App().productName, "Notification Channel " + App().productName, 3});
}

// The fire time is the local clock plus the delay, so 0 minutes means now.
LocalNotification LocalNotificationMgr::CreateNotification(const std::string& title, const std::string& msg,
                                                           int minuteNext) {
    return {title, msg, engine::DateTime::Now().Add(engine::TimeSpan::FromMinutes(minuteNext))};
}

void LocalNotificationMgr::SendNotification(int noti_id, const std::string& title, const std::string& msg,
                                            int delayMinutes, int customLayout) {
    SimpleLog::Log("SendNotification ", noti_id, " in ", delayMinutes, " min");
    LocalNotification n = CreateNotification(title, msg, delayMinutes);
    std::string channel = GetNotificationChannelIDDefault();
    // The check decides whether the log says "updated" or "scheduled"; the stored result is the
    // same.
    if (LocalNotificationService::CheckScheduledNotificationStatus(noti_id) != 0)
        LocalNotificationService::UpdateScheduledNotification(noti_id, n, channel, customLayout);
    else
        LocalNotificationService::SendNotificationWithExplicitID(n, channel, noti_id, customLayout);
}

// The daily messages use their NotiType number as id, so a second call replaces them. The welcome
// message takes a newly assigned id, so a second call adds another one.
void LocalNotificationMgr::SendFirstSessionNotifications() {
    LocalNotificationMgr& mgr = getInstance();
    mgr.SendNoti_WelcomeMsg();
    for (NotiType day :
         {NotiType::Day2, NotiType::Day3, NotiType::Day4, NotiType::Day5, NotiType::Day6, NotiType::Day7})
        mgr.SendNoti_DailyReward(day);
}

void LocalNotificationMgr::SendNoti_WelcomeMsg() {
    LocalNotification n = CreateNotification("Thank you for playing the game!",
                                             "Check the mailbox for some gifts to start your journey!", 0);
    // The NotiType goes in as the layout here, not as the id.
    LocalNotificationService::SendNotification(n, GetNotificationChannelIDDefault(), int(NotiType::Welcome));
}

void LocalNotificationMgr::SendNoti_DailyReward(NotiType type) {
    struct Row {
        NotiType type;
        const char* title;
        const char* text;
        int minutes;
    };
    static const Row rows[] = {
        {NotiType::Day2, "Open the game to claim your daily rewards!",
         "Your daily rewards are available! get in and pick it up!", 1440},
        {NotiType::Day3, "Oops! You have an unclaimed daily reward!", "Let's find out what it is!", 2880},
        {NotiType::Day4, "Uh-oh, your daily rewards will expire soon!", "Come and get it before it expires.",
         4320},
        {NotiType::Day5, "Hey gunner! Check your daily rewards at once!",
         "Quickly now! your presence is required!", 5760},
        {NotiType::Day6, "From: Daily Rewards Inc.", "Dear friend, you have an unclaimed rewards!", 7200},
        {NotiType::Day7, "Rewards accumulated.", "Come check them out now!", 8640},
    };
    // The fallback for a type that is not in the table: the Day2 texts with no delay, under the
    // type's own id. The delays in the table are whole days of 1440 minutes, from 1 day for Day2
    // to 6 days (8640) for Day7.
    Row chosen{type, rows[0].title, rows[0].text, 0};
    for (const Row& r : rows)
        if (r.type == type) chosen = r;
    SendNotification(int(type), chosen.title, chosen.text, chosen.minutes, int(type));
}

// Every type other than GoldenChest gets the silver text, but still under its own id and layout.
void LocalNotificationMgr::SendNoti_Chest(NotiType type, int minutesNext) {
    if (type == NotiType::GoldenChest)
        SendNotification(int(type), "Bling Bling! A new Gold Chest is unlockable!",
                         "Epic equipments are waiting for you to claim!", minutesNext, int(type));
    else
        SendNotification(int(type), "You have an unclaimed Silver Chest available!",
                         "Come open it for a chance to get awesome equipments!", minutesNext, int(type));
}

void LocalNotificationMgr::SendNoti_SummonGate(int minutesNext) {
    SendNotification(int(NotiType::SummonGate), "New heroes have arrived!",
                     "Summon them with a free gate now!", minutesNext, int(NotiType::SummonGate));
}

void LocalNotificationMgr::SendNoti_Event(NotiType type, NotiType dayType) {
    int day = int(dayType);
    // Days are counted from number 1001, so a day numbered 1003 within the range gives (1003 -
    // 1001) * 1440 = 2880 minutes, or two days. A type outside Day2 to Day8 gives 0, meaning now.
    // Renumbering the enumeration would shift these delays.
    int minutes = day >= int(NotiType::Day2) && day <= int(NotiType::Day8) ? (day - 1001) * 1440 : 0;
    // minutes is an int, so this picks the overload below and does not call itself.
    SendNoti_Event(type, minutes);
}

void LocalNotificationMgr::SendNoti_Event(NotiType type, int minutesNext) {
    std::string title, text;
    switch (type) {
        case NotiType::EventMetal:
            title = "Metal dungeons are available!";
            text = "Kill the monsters for a chance to obtain great prizes!";
            break;
        case NotiType::EventToxic:
            title = "Toxic dungeons are available!";
            text = "These poisonous monsters are everywhere!";
            break;
        case NotiType::EventWinter:
            title = "Winter dungeons are available!";
            text = "It's nothing like Winterfell, be careful!";
            break;
        case NotiType::EventThermal:
            title = "Thermal dungeons are available!";
            text = "Inferno never felt so real this time!";
            break;
        // The braces limit the scope of pick; without them the jump to the default label would
        // cross its initialisation, which C++ forbids.
        case NotiType::EventBoss: {
            static const std::pair<const char*, const char*> pairs[] = {
                {"Weekend Boss Run is available!", "Lots of coins are waiting for you!"},
                {"The bosses are still coming!",
                 "Slay them now for a chance to obtain a great amount of coins!"},
                {"There are only some bosses left!", "Today they will meet their demise!"},
            };
            // The bounds 0 and 2 are both included and match the three rows above; a new row needs
            // a higher upper bound.
            const auto& pick = pairs[std::uniform_int_distribution<int>(0, 2)(Rng())];
            title = pick.first;
            text = pick.second;
            break;
        }
        // Other types keep both texts empty, and the notification is still scheduled below.
        default:
            break;
    }
    SendNotification(int(type), title, text, minutesNext, int(type));
}

// --- push ----------------------------------------------------------------------------------------------

OneSignalManager& OneSignalManager::getInstance() {
    static OneSignalManager mgr;
    return mgr;
}

// The built-in handler neither sends anything nor calls the callback, so a caller would wait for
// an answer in vain. SendIdToServer therefore asks IsInstalled first.
engine::ConnectionPoint<void(const std::map<std::string, std::string>&, std::function<void(bool)>)>&
OneSignalManager::PlayerDataUpdater() {
    static engine::ConnectionPoint<void(const std::map<std::string, std::string>&, std::function<void(bool)>)> point{
        "OneSignalManager.PlayerDataUpdater",
        [](const std::map<std::string, std::string>&, std::function<void(bool)>) {}};
    return point;
}

namespace {
// Exists for its side effect: initialising it calls PlayerDataUpdater, so the connection point is
// created along with this file's globals and not at the first push id.
[[maybe_unused]] const bool kUpdaterListed = (OneSignalManager::PlayerDataUpdater(), true);
}  // namespace

void OneSignalManager::SendIdToServer(const std::string& push_id) {
    if (!PlayerDataUpdater().IsInstalled()) {
        SimpleLog::LogWarning("OneSignalManager: no server connection to send the push id");
        return;
    }
    // The id is marked as saved once the server reports success. After a failure, or with no
    // handler installed, the mark stays unset and ReSendIdToServer can try again.
    PlayerDataUpdater()({{"one_signal_key", push_id}}, [](bool success) {
        if (success) GamePlayerPrefs::SetSaveOneSignalId(true);
    });
}

void OneSignalManager::SendTag(const std::string& key, const std::string& value) {
    // Tags sent before initialisation are dropped, not queued, so the caller has to send them
    // again afterwards. SetExternalUserId behaves the same way.
    if (!is_initialized) return;
    SimpleLog::Log("Push tag ", key, " = ", value);
    nlohmann::ordered_json line;
    line["action"] = "tag";
    line["key"] = key;
    line["value"] = value;
    AppendLogLine(line);
}

void OneSignalManager::SetExternalUserId(const std::string& uid) {
    if (!is_initialized) return;
    nlohmann::ordered_json line;
    line["action"] = "external_user_id";
    line["uid"] = uid;
    AppendLogLine(line);
}

// Can be called repeatedly: it stops when the id is already marked as saved, and does nothing
// while no id is stored.
void OneSignalManager::ReSendIdToServer() {
    if (GamePlayerPrefs::IsSaveOneSignalId()) return;
    std::string id = GamePlayerPrefs::GetOneSignalId();
    if (!id.empty()) SendIdToServer(id);
}

// Only logs the change; it neither stores the user id nor passes it to SendIdToServer.
void OneSignalManager::OneSignal_subscriptionObserver(const std::string& userId, const std::string&,
                                                      bool subscribed) {
    // The push token is a credential of the device: it is not written out.
    SimpleLog::Log("Push subscription: user ", userId, ", subscribed ", subscribed ? "yes" : "no");
}
