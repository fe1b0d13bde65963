#pragma once
// Watch-ad rewards: the bonus due at a named place for the gold and ruby just earned (a share of them, per
// the place's row), the popup that offers it for one rewarded advert, and the grant and presentation of
// the bonus, reported to the caller as true (granted and shown) or false.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "data/OfferData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class WatchAdRewardUtils {
public:
    static constexpr const char* WATCH_AD_REWARD_SHOP_LOCATION = "shop";
    static constexpr const char* WATCH_AD_REWARD_DAILY_MISSION = "daily_mission";
    static constexpr const char* WATCH_AD_REWARD_ASSIGNMENT = "assignment";
    static constexpr const char* WATCH_AD_REWARD_CAMPAIGN = "campaign";
    static constexpr const char* WATCH_AD_REWARD_CHALLENGE = "challenge";
    static constexpr const char* WATCH_AD_REWARD_SURVIVAL = "survival";
    static constexpr const char* WATCH_AD_REWARD_STRIKE = "strike";
    static constexpr const char* WATCH_AD_REWARD_ARENA = "arena";
    // The cycle counter of a place, read by the cycle test.
    static constexpr const char* kCycleCountPrefix = "watch_ads_count_";
    static constexpr const char* kGrantReason = "watch_ad_reward";

    // The caller's finish callback of the offer in progress.
    static inline std::function<void(bool)> FinishWatchReward;

    // The bonus due at the place, or none (no or disabled row, cap reached, level too low, cycle, zero).
    static std::shared_ptr<OfferData> CheckReward(const std::string& location, int gold, int ruby);
    // Offers the bonus in the popup; `onFinish(true)` once granted and shown, else `onFinish(false)`.
    static void AskWatchAdReward(const std::string& location, std::shared_ptr<OfferData> offer,
                                 std::function<void(bool)> onFinish);
    // The grant after a watched advert, its presentation and the place's count.
    static void CheckGetAdReward(const std::string& location, std::shared_ptr<OfferData> offer);
    static void OnShowFinish();
    static void IncreaseWatchCount(const std::string& location);
    // Rewards granted at the place so far.
    static int WatchCount(const std::string& location);
};

class PopupWatchAdReward : public SingletonPopup<PopupWatchAdReward> {
    ENGINE_METHODS(PopupWatchAdReward, engine::Component, {"ClickAd", &PopupWatchAdReward::ClickAd},
                   {"ClickHide", &PopupWatchAdReward::ClickHide}, {"ClickOutside", &PopupWatchAdReward::ClickOutside})
public:
    static constexpr const char* kPath = "Prefabs/UI/WatchAdReward/PopupWatchAdReward";
    static constexpr const char* kName = "PopupWatchAdReward";
    static constexpr const char* kAdPlace = "watch_ad_reward";
    static constexpr const char* kCloseWaitKey = "ad_close_wait";
    static constexpr float kDefaultCloseWait = 1.5f;

    engine::Handle<engine::GameObject> listRewardHolder;
    engine::Handle<engine::GameObject> buttonX;
    std::function<void(bool)> WatchRewardNextAction;
    std::string location;
    bool enableClose = false;

    static PopupWatchAdReward* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(const std::string& location, std::shared_ptr<OfferData> rewards, std::function<void(bool)> next);
    void ClickAd();
    void ClickHide();
    void ClickOutside();
    void Hide() override { RemovePopup(); }

private:
    engine::Routine DoEnableClose();
};
