#pragma once
// The one analytics facade: named events with their parameter dictionaries, and user properties. An
// ordinary event (BaseLog) leaves the caller at once: its send runs on a short-lived worker thread that
// also keeps the trail of the newest event names and forwards the event to the attribution layer; the
// conversion count runs on the calling thread. The send path swallows its errors: a failed send never
// reaches game logic. Callers are on the main thread unless a line says otherwise.
//
// The backend is local (AnalyticsBackend: JSON lines in the data folder). Tests may also install a sink
// that receives every event and user property in text form (properties as the event "user_property"
// with the parameters "key" and "value").
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "services/analytics/LogData.h"
#include "data/LogParams.h"
#include "services/analytics/MVGameLogCode.h"

class DBGameData;
class DBPlayer;
struct OfferData;
struct PurchaseItemData;

// What the room events read of a room of the run.
struct RoomLogInfo {
    int worldId = 0;
    int roomNumber = 0;
    std::string levelBucket;  // the bucket's name: it is sent as text
    std::string fileName;
    float edmgi = 1;
    float ehpi = 1;
};

// What the events read of the hero in play and of its outfit.
struct HeroLogInfo {
    std::string nameCode;
    int level = 0;
    int evolve = 0;
    int element = 0;
    float hpStart = 0, hpChange = 0, hpEnd = 0, dmgReceive = 0;
    bool hasOutfit = false;  // the hero set is added only with a weapon and every equipment slot known
    std::string weapon, armor, gear1, gear2;
};

// The run state the mission dictionary reads; the run layer installs the provider.
struct RunLogContext {
    bool eventMode = false;
    int eventDifficulty = 0;
    std::vector<std::string> activePerkTrackIds;  // tracking ids of the run's active perks (may hold "")
};

struct MerchantLogItem {
    std::string merchantType, merchantId, priceUnit;
    int rarity = 0, amount = 0, price = 0;
};

class MVGameLog {
public:
    using Sink = std::function<void(const std::string& eventName, const LogParams& params)>;

    static inline std::atomic<int> MAX_LAST_EVENT{5};
    static constexpr int MAX_PROPERTY_LENGTH = 36;

    // --- core road ---
    static void BaseLog(const std::string& name, const LogData* data, bool sendToAppsflyer = false,
                        bool sendToAdjust = true);
    static void LogEvent(const std::string& name, const LogData* data);
    static void LogEvent(const std::string& name, const LogData& data) { LogEvent(name, &data); }
    static void BaseLog2(const std::string& name, const LogData* data, bool sendToAppsflyer,
                         bool sendToAdjust);
    static void LogRawEvent(const std::string& name, const LogData* data);
    static void FirebaseLogEvent(const std::string& name, const LogData* data);
    // The all-text forms: every entry becomes a text parameter. A null map sends none.
    static void FirebaseLogEvent(const std::string& eventName, const LogParams* params);
    static void DoLogFirebase(const std::string& eventName, const LogParams& params);

    // --- user properties ---
    static void SetFirebaseUserProperty(const std::string& key, const std::string& value);
    static bool IsUserPropertyEnabled(const std::string& key) { return UserProperty::IsEnabled(key); }
    // Either argument may be null: the current rows are then read from the repository.
    static void SetFirebaseUserProperty(std::shared_ptr<DBPlayer> player,
                                        std::shared_ptr<DBGameData> gameData);
    static void CheckUserSegment(DBGameData& gameData);
    static LogParams GetUserData(const DBPlayer* player, const DBGameData* gameData);
    static LogData CloneData(const LogData* data);

    // --- purchases and partners ---
    static void LogPurchaseEvent(const std::string& name, const LogData* data,
                                 const PurchaseItemData* purchase);
    static void LogFacebook(const std::string& name, const LogData* data);

    // --- mission data and zones ---
    static LogData GetMissionData(const RoomLogInfo& room);
    static std::vector<std::string> GetListPerksId();
    static void SetPropertyLastPerks();
    static void SetZoneStatus(const RoomLogInfo& room, int zoneNumber, bool isLastZone, bool isFinish);
    static std::string ZoneStatusText(const RoomLogInfo& room, int zoneNumber, bool isLastZone,
                                      bool isFinish);

    static void LogTime(const std::string& name, float seconds);
    static void LogScreen(const std::string&, const std::string&) {}
    static void LogTutorialStep(const std::string&, int) {}

    // --- named events ---
    static void LogUnlockhero(const HeroLogInfo& hero);
    static void LogLevelUpHero(const HeroLogInfo& hero, int gold, int element, int rainBow, int medal);
    static void LogEvolveHero(const HeroLogInfo& hero, int shard);
    static void LogAutoEquip(const HeroLogInfo& hero);
    static void LogAdEvent(const std::string& name, const std::string& buttonName, const LogData* customData);
    static void LogWatchAdReward(const std::string& location, const OfferData* offer);
    static void LogAskWatchAdReward(const std::string& location, const OfferData* offer);
    static void LogAskWatchAdOk(const std::string& location, const OfferData* offer);
    static void LogAskWatchAdCancel(const std::string& location, const OfferData* offer);
    static void LogAdRetry(int time);
    static void ShowAdNetwork(const std::string& network);
    static void LogClaimBPTask(const std::string& taskAction);
    static void LogClaimBPReward(int rewardId);
    static void LogPurchaseBP();
    static void LogOpenPopupPurchaseBP();
    static void LogByPassBP(int index, int price, int nextToken);
    static void LogChestOpen(const std::string& chestType, const std::string& action);
    static void ViewEmail(int id);
    static void ClickEmail(int id);
    static void LogErrorCode(int code);
    static void LogClickHomeStart();
    static void LogAcceptTerm();
    static void LogAcceptTermFail();
    static void LogTermRetry();
    static void ShowBonusWeapon();
    static void BonusWeaponOk();
    static void BonusWeaponCancel();
    static void ShowStaminaPopup(const std::string& location);
    static void BuyStamina(const std::string& type, const PurchaseItemData* purchase);
    static void LogLoadConfig(bool success);
    static void ShowHomeNotice(int id);
    static void ClickHomeNotice(int id);
    static void ClickOffer(const std::string& nameCode);
    static void ClickBtnShop();
    static void LogPauseGame();
    static void LogResumeGame();
    static void LogLinkFbSuccess(const std::string& location);
    static void LogClickLoginFB(const std::string& location);
    static void LogRoomStart(const RoomLogInfo& room, const HeroLogInfo& hero);
    static void LogRoomClear(const RoomLogInfo& room, const HeroLogInfo& hero, float time);
    static void LogRoomEnd(const RoomLogInfo& room, const HeroLogInfo& hero, float time);
    static void LogHeroDie(const RoomLogInfo& room, const HeroLogInfo& hero);
    static void LogRunStart(int world, const HeroLogInfo& hero);
    static void LogRunComplete(const RoomLogInfo& room, const HeroLogInfo& hero, bool isWin);
    static void LogRunQuit(const RoomLogInfo& room, const HeroLogInfo& hero);
    static void LogShowTreasure(const RoomLogInfo& room);
    static void LogSpinTreasure(const RoomLogInfo& room);
    static void LogChangeBestRoom(int world, int room, int bestWorldRoom);
    static void LogOfferShow(const std::string& nameCode);
    static void LogOfferPurchase(const std::string& nameCode);
    static void LogMerchantBuy(const MerchantLogItem& item);
    static void LogShowShop();
    static void LogShopItemClick(const std::string& nameCode, float configuredPrice);
    static void LogShopBuyItem(const std::string& nameCode, float statusPrice, const std::string& priceUnit,
                               const std::string& box);
    static void LogShopPurchase(const std::string& nameCode);
    static void LogBuySkin(const std::string& nameCode, const std::string& itemCode,
                           const std::string& skinName, int rarity);
    static void LogUnlockSkin(const DBGameData* gameData);
    static void LogChooseSkin(const std::string& nameCode, const std::string& itemCode,
                              const std::string& skinName);
    static void LogPlaySkin(const std::string& heroSkin, const std::string& weaponSkin, int world, int room);
    static void LogTutorialStart(const std::string& name, float time);
    static void LogTutorialComplete(const std::string& name, float time);
    static void LogTutorialSkip(const std::string& name);

    // --- trail ---
    // The trail of the newest event names, newest last, shorter than MAX_PROPERTY_LENGTH.
    static std::string BuildTrail();
    static std::string BuildTrail(const std::vector<std::string>& newestOldestFirst);

    // --- hooks the other layers install ---
    static void SetRunContextProvider(std::function<RunLogContext()> provider);
    // The name of the partner edition's login provider, for the "provider_id" user property.
    static engine::ConnectionPoint<std::string()>& ProviderIdSource();
    static void SetPurchaseRewardUpdater(std::function<void(const std::string& iapId)> updater);
    static void SetSocialSdkReady(bool ready);

    // --- tests ---
    static void SetSink(Sink sink);
    // Waits for every send handed to a worker thread.
    static void Flush();
    static void ResetForTests();

private:
    static void StartSend(const std::string& name, const LogData* data, bool sendToAdjust,
                          bool countConversion);
    static void SendAction(const std::string& name, const LogData& data, bool hasData, bool sendToAdjust);
    static void RunOnWorker(std::function<void()> action);
    static void Notify(const std::string& name, const LogParams& params);
    static void Log(const std::string& event, LogData data) { BaseLog(event, &data, false, true); }
    static void LogWithOffer(const char* event, const std::string& location, const OfferData* offer);
    static void AddHeroSet(LogData& data, const HeroLogInfo& hero);
    static void LogRoomHp(const char* event, const RoomLogInfo& room, const HeroLogInfo& hero, bool withTime,
                          float time);
};
