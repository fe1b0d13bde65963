#pragma once
// The one door through which the game asks for an advert: rewarded videos with their retries and
// interstitials with their pacing rules, the analytics of every request and the preference keys that
// remember when an advert was last closed, watched or interrupted. Every request calls its callback
// exactly once, on the main thread. The shows themselves go to the mediation layer.
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Task.h"
#include "services/analytics/LogData.h"
#include "services/segments/UserSegmentUtils.h"

class DBMediation;

// The screens the advert rules drive (the loading popup, the no-internet toast, the inter-reward popup),
// installed at start-up; until then each is written to the log and the inter-reward offer is off.
struct AdUiHooks {
    template <typename Signature>
    using Point = engine::ConnectionPoint<Signature>;
    Point<void(const std::string& text)> showLoading{"AdUiHooks.showLoading", &LogUi};
    Point<void(const std::string& text, float hideAfterSeconds)> showLoadingWithDelay{
        "AdUiHooks.showLoadingWithDelay", [](const std::string& text, float) { LogUi(text); }};
    Point<void()> hideLoading{"AdUiHooks.hideLoading", [] {}};
    Point<void(const std::string& nameCode)> showNoInternetToast{"AdUiHooks.showNoInternetToast", &LogUi};
    Point<bool()> canShowInterReward{"AdUiHooks.canShowInterReward", [] { return false; }};
    Point<void(const std::string& location, std::function<void(bool)> onFinish)> showInterReward{
        "AdUiHooks.showInterReward", [](const std::string&, std::function<void(bool)> onFinish) {
            if (onFinish) onFinish(true);
        }};

    static void LogUi(const std::string& text);
};

class MVAdUtils {
public:
    using Callback = std::function<void(bool)>;

    static constexpr const char* PREF_END_GAME_WIN_COUNT = "endGameWinCount";

    static void ShowAds(const std::string& place, Callback callback, const LogData* data);
    static engine::Task<bool> ShowAdsAsync(const std::string& place, const LogData* data);
    static void ShowInterstitial(const std::string& place, Callback onFinish);
    static void ShowInterstitialOpenGame(const std::string& place, Callback onFinish);
    static engine::Task<bool> ShowInterstitialAsync(const std::string& place);

    static bool CheckInterPace();
    static bool ShouldDisableAds();
    static int GetAndroidSDKVersion();
    static bool CheckShowAdEndGameWin();
    static bool CheckShowAdInterstitial(UserSegmentInterType kind, const std::string& counterKey);

    static void LogIntersCloseTime();
    static void LogIntersFinish(int value);
    static void LogWatchRewardTime();
    static void LogPauseTime();
    static void CheckApplicationResume();
    static bool CheckIntersAd();

    static AdUiHooks& UiHooks();
    static void SetOperatingSystemDescription(const std::string& text);  // "... API-27 ..." on a phone
    static void ResetForTests();

private:
    static engine::Task<void> RunRewarded(std::string place, Callback callback, LogData data);
    static engine::Task<bool> RewardedAttempt(const std::string& place, LogData& data);
    static engine::Task<void> TryShowInterstitial(std::string place, Callback callback);
    static engine::Task<void> ShowInterstitialResume();
    static void StartInterstitial(const std::string& place, Callback onFinish);
    static double Now();
};

class MediationUtils {
public:
    static constexpr const char* InterstitialRoomEnd = "InterstitialRoomEnd";
    static constexpr const char* RewardHiddenTreasure = "RewardHiddenTreasure";
    static constexpr const char* StartChest = "RewardMenuChest";
    static constexpr const char* KEY_MEDIATION = "MEDIATION_";
    static constexpr const char* KEY_MEDIATION_FRAME = "_FRAME";
    static constexpr const char* KEY_MEDIATION_COUNT = "_COUNT";
    static constexpr const char* KEY_MEDIATION_DONE = "_DONE";
    static inline int endRoomCount = 0;

    // A placement without a row is logged and reads as used up (count 0, never done, never shown).
    static std::shared_ptr<DBMediation> GetMediation(const std::string& placement);
    static int GetMediationCount(const std::string& placement);
    static void IncreaseCount(const std::string& placement);
    static bool GetMediationDone(const DBMediation& row);
    static void SetMediationDone(const DBMediation& row);
    static void SetMediationDone(const std::string& placement);
    static bool CheckShowAdBox(const std::string& placement);
    static bool CheckShowAdEndRoom(int roomIndex);
    static void SeedRandom(uint32_t seed);
};
