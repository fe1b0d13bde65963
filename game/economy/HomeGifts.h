#pragma once
// The popups the home screen's popup chain may offer: the weekly gift (a seven-day check-in calendar whose
// day an advert can double), the comeback gift for a player who was away, the start chest opened by an
// advert, and home notices filtered by level, platform and user segment. The chain's entry checks all
// answer no; each popup works when opened through its own entry point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/OfferData.h"
#include "engine/platform/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "net/BaseResponse.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class DBDailyGift;
class DBGameData;
class DBHomeNotice;
class DBPlayer;
class GachaBoxItem;
struct DailyGiftData;

// --- comeback -------------------------------------------------------------------------------------------------

class ComebackUtils {
public:
    static constexpr const char* kLastPlayPref = "pref_last_play_time";
    static constexpr const char* kTimeConfig = "comeback_time";
    static constexpr const char* kDefaultTime = "7d";
    static constexpr const char* kRewardConfig = "comeback_reward";
    static constexpr const char* kDefaultReward = "Ruby:100;KeyWood:1";

    // Whether the player was away at least the comeback time since the last call; the first call answers
    // no. Every call moves the last-play date to now.
    static bool CheckComeback();
    // The home chain's comeback step: always no.
    static bool CheckShowComebackGift() { return false; }
    // The comeback reward text as one bundle (each ";" item added in).
    static std::shared_ptr<OfferData> RewardOffer(const std::string& rewardText);
};

class PopupComebackGift : public SingletonPopup<PopupComebackGift> {
    ENGINE_METHODS(PopupComebackGift, engine::Component, {"ClickReceive", &PopupComebackGift::ClickReceive},
                   {"ClosePopup", &PopupComebackGift::ClosePopup})
public:
    static constexpr const char* kPath = "Prefabs/UI/Home/PopupComebackGift";
    static constexpr const char* kName = "PopupComebackGift";

    engine::Handle<engine::GameObject> rewardHolder;
    std::shared_ptr<OfferData> offerData;

    static PopupComebackGift* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show() override;
    void ClickReceive();
    void ClosePopup();

private:
    engine::Task<void> Receive();
};

// --- the start chest -------------------------------------------------------------------------------------------

class PopupStartChest : public SingletonPopup<PopupStartChest> {
    ENGINE_METHODS(PopupStartChest, engine::Component, {"ClickWatchAd", &PopupStartChest::ClickWatchAd},
                   {"ClosePopup", &PopupStartChest::ClosePopup})
public:
    static constexpr const char* kPath = "Prefabs/UI/Mediation/PopupStartChest";
    static constexpr const char* kName = "PopupStartChest";
    static constexpr const char* kBoxConfig = "start_chest";
    static constexpr const char* kDefaultBox = "SilverChest";
    static constexpr const char* kAdPlace = "start_chest";

    engine::Handle<GachaBoxItem> itemGachaBox;
    std::string gachaBox;

    static PopupStartChest* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // The home chain's start-chest step: always no.
    static bool CheckShowReward() { return false; }
    void Show() override;
    void ClickWatchAd();
    void ClosePopup();

private:
    engine::Task<void> Open();
};

// --- home notices ----------------------------------------------------------------------------------------------

class PopupHomeNotice : public SingletonPopup<PopupHomeNotice> {
    ENGINE_METHODS(PopupHomeNotice, engine::Component, {"ClickAction", &PopupHomeNotice::ClickAction},
                   {"ClickHidePopup", &PopupHomeNotice::ClickHidePopup})
public:
    static constexpr const char* kPath = "Prefabs/UI/Home/PopupHomeNotice";
    static constexpr const char* kName = "PopupHomeNotice";
    static constexpr const char* kClickPref = "pref_home_notice_click_";

    engine::Handle<engine::Text> title, desc, txtBtnAction, txtNote;
    engine::Handle<engine::GameObject> imgIcon, bg;
    std::shared_ptr<DBHomeNotice> currentNotice;

    static PopupHomeNotice* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // The home chain's notice step: always no, whatever the trigger.
    static bool Trigger(const std::string&) { return false; }
    static bool CanShowNotice(const DBHomeNotice& notice, const DBGameData* gameData, const DBPlayer* player);
    // The notices that pass, in table order.
    static std::vector<std::shared_ptr<DBHomeNotice>> getListActiveNotice();
    // The notice rows: the shipped list "Data/home_notices" (read once; a broken file or row is logged
    // and skipped), or what a test put there.
    static std::vector<std::shared_ptr<DBHomeNotice>>& Notices();
    static constexpr const char* kNoticesResource = "Data/home_notices";
    using SingletonPopup::Show;
    void Show(std::shared_ptr<DBHomeNotice> notice);
    void ClickAction();
    void ClickHidePopup();
};

// --- the weekly gift -------------------------------------------------------------------------------------------

class WeeklyGiftItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> check_received, icon_lock, hightlight_today;
    engine::Handle<engine::Text> txtDayIndex;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> bg_current, bg_prev, bg_next, itemGold, itemRuby;
    engine::Handle<engine::Text> txtRuby, txtGold, txtExtra;
    engine::DateTime nextDay;
    int dayIndex = 0;

    void SetUp(const DBDailyGift& row, int index, int todayIndex, bool claimed, engine::DateTime next, bool unused);
    void LoadIcon(int index, bool missed);
    void ShowCheckReceive(bool show);
    void ShowLock(bool show);
};

class PopupWeeklyGift : public SingletonPopup<PopupWeeklyGift> {
    ENGINE_METHODS(PopupWeeklyGift, engine::Component, {"ClickReceive", &PopupWeeklyGift::ClickReceiveOnce},
                   {"ClickWatchAdX2", &PopupWeeklyGift::ClickWatchAdX2},
                   {"ClickHidePopup", &PopupWeeklyGift::ClickHidePopup})
public:
    static constexpr const char* kPath = "Prefabs/UI/DailyGift/PopupWeeklyGift";
    static constexpr const char* kName = "PopupWeeklyGift";
    static constexpr const char* WEEKLY_GIFT_TYPE = "week";
    static constexpr const char* kDoubleKey = "daily_gift_x2";

    engine::Handle<engine::GameObject> weeklyGiftHolder;
    engine::Handle<engine::GameObject> prefab_WeeklyGiftItem;
    engine::Handle<engine::Image> btnReceive;
    engine::Handle<engine::GameObject> btnWatchAd;
    engine::Handle<engine::Text> receiveText;
    int dayIndex = -1;
    std::vector<engine::Handle<WeeklyGiftItem>> listGiftItems;

    static PopupWeeklyGift* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    // The home chain's weekly step: hides the popup and answers no.
    static bool CheckAndShow(bool isForceShow);
    static bool CanShowWeeklyGift() { return false; }
    void ShowDetail() { CheckAndShow(false); }
    void UpdateItem(int dayIndex, engine::DateTime nextDay);
    static bool HasCheck(const DailyGiftData& playerDailyGift, int dayIndex);
    static void SetCheck(DailyGiftData& playerDailyGift, int dayIndex);
    static void ResetWeeklyGift(std::shared_ptr<DailyGiftData> playerDailyGift);
    void RandomItem() {}
    void SetImgReceive(bool isActive);
    void ClickReceive(bool x2);
    void ClickReceiveOnce() { ClickReceive(false); }
    void ClickWatchAdX2();
    void ClickHidePopup();

private:
    engine::Task<void> Present(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward,
                               std::shared_ptr<DBDailyGift> row);
    std::shared_ptr<DBDailyGift> TodayRow() const;
};
