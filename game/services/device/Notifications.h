#pragma once
// Push and local notifications. The push service is never started here (its ready flag stays false),
// so everything gated on it is skipped; the push id, once known, is sent to the game server once.
// Local notifications go to LocalNotificationService, the local stand-in of the phone's notification
// service: notifications are kept by id (scheduling an id again replaces the pending one), can be
// cancelled, are appended to "notifications.jsonl" in the data folder and shown as a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"

enum class NotiType {
    Default = 1000,
    Welcome = 1001,
    Day2 = 1002,
    Day3 = 1003,
    Day4 = 1004,
    Day5 = 1005,
    Day6 = 1006,
    Day7 = 1007,
    Day8 = 1008,
    SummonGate = 1009,
    SilverChest = 1010,
    GoldenChest = 1011,
    EventMetal = 1012,
    EventToxic = 1013,
    EventWinter = 1014,
    EventThermal = 1015,
    EventBoss = 1016,
};

struct LocalNotification {
    std::string title;
    std::string text;
    engine::DateTime fireTime;  // local time
};

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    std::string channel;
    int customLayout = 0;
};

class LocalNotificationService {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    static std::vector<NotificationChannel> Channels();
    // 0 when the id is unknown, else 1 (scheduled).
    static int CheckScheduledNotificationStatus(int id);
    static void SendNotificationWithExplicitID(const LocalNotification& n, const std::string& channel, int id,
                                               int customLayout);
    static void UpdateScheduledNotification(int id, const LocalNotification& n, const std::string& channel,
                                            int customLayout);
    // The service assigns the id (from 1 up, below the game's fixed ids).
    static int SendNotification(const LocalNotification& n, const std::string& channel, int customLayout);
    static void CancelNotification(int id);
    static std::optional<ScheduledNotification> Find(int id);
    static std::vector<ScheduledNotification> All();
    static void ResetForTests();
};

class LocalNotificationMgr {
public:
    static LocalNotificationMgr& getInstance();
    static void SetAppIdentity(const std::string& appIdentifier, const std::string& productName);

    void RegisterChannel();
    void InitLocalNotification() { RegisterChannel(); }
    static std::string GetNotificationChannelIDDefault();
    static LocalNotification CreateNotification(const std::string& title, const std::string& msg,
                                                int minuteNext);
    void SendNotification(int noti_id, const std::string& title, const std::string& msg, int delayMinutes,
                          int customLayout);

    static void SendFirstSessionNotifications();
    void SendNoti_WelcomeMsg();
    void SendNoti_DailyReward(NotiType notiType);
    void SendNoti_Chest(NotiType notiType, int minutesNext);
    void SendNoti_SummonGate(int minutesNext);
    void SendNoti_Event(NotiType notiType, NotiType notiTypeDay);
    void SendNoti_Event(NotiType notiType, int minutesNext);

    static void SeedRandom(uint32_t seed);

private:
    LocalNotificationMgr();
};

class OneSignalManager {
public:
    static inline bool is_initialized = false;

    static OneSignalManager& getInstance();
    void Init() { is_initialized = false; }
    void ReInit() {}
    void SendIdToServer(const std::string& push_id);
    void ReSendIdToServer();
    void OneSignal_subscriptionObserver(const std::string& userId, const std::string& pushToken,
                                        bool subscribed);
    // Tags the push user (only while the service is ready); the stand-in records the tag in the data
    // folder's notification log.
    void SendTag(const std::string& key, const std::string& value);
    // Ties the push user to the signed-in player (recorded in the same log).
    void SetExternalUserId(const std::string& uid);
    void HandleNotificationReceived(const std::string&) {}
    void HandleNotificationOpened(const std::string&) {}

    // How the player-data update reaches the game server (the server layer installs it). Until then
    // the push id is not sent.
    static engine::ConnectionPoint<void(const std::map<std::string, std::string>&, std::function<void(bool)>)>&
    PlayerDataUpdater();
};
