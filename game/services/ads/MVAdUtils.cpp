/*
 * Decides when an advert may run, drives rewarded and interstitial shows through AdMediationMgr
 * and keeps counters per placement. Shows are coroutines: an attempt turns the mediation callback
 * into an awaited CompletionSource, and ShowAds and ShowInterstitial retry failures before their
 * callback gets the final result. The flows share values stored in GamePlayerPrefs: shows write
 * the last close time and the finish flag, from which CheckInterPace and CheckApplicationResume
 * judge whether the next interstitial may start. Popups and toasts go through AdUiHooks.
 */
#include "services/ads/MVAdUtils.h"

#include <memory>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBMediation.h"
#include "services/MVGameLog.h"
#include "services/ads/AdMediationMgr.h"
#include "services/ads/CompletionSource.h"
#include "services/device/GameTime.h"
#include "services/remote_config/MyFirebase.h"

using ExternalModules::AdMediation::AdMediationMgr;
using GP = GamePlayerPrefs;

namespace {

struct AdState {
    std::string osDescription = "Linux";
    // The fixed seed makes the chance rolls repeat from run to run until SeedRandom is called.
    std::mt19937 rng{20261226u};
};

AdState& State() {
    static AdState state;
    return state;
}

AdUiHooks& Hooks() {
    // Built on first use, because kHooksListed already needs it during static initialisation.
    static AdUiHooks hooks;
    return hooks;
}
// Listed from start-up, so the boot check sees them before the first advert.
[[maybe_unused]] const bool kHooksListed = (Hooks(), true);

// A finished interstitial counts in the game data and the analytics user property.
void TrackInterAds() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !gameData->data) return;
    gameData->data->inter_watched += 1;
    MVGameLog::SetFirebaseUserProperty(UserProperty::INTER_WATCHED, std::to_string(gameData->data->inter_watched));
}

void ShowLoading(const std::string& text) { Hooks().showLoading(text); }
void HideLoading() { Hooks().hideLoading(); }

int InternetFlag() {
    return MyUtils::CheckInternet() ? 1 : 0;
}

// Calls the callback at most once, however many answers arrive.
MVAdUtils::Callback Once(MVAdUtils::Callback callback) {
    // The flag is shared because std::function copies its closure: with a plain bool, each copy of
    // the callback could answer once.
    auto answered = std::make_shared<bool>(false);
    return [callback = std::move(callback), answered](bool result) {
        // The flag is set before the callback runs, so an answer given from inside the callback is
        // ignored too.
        if (*answered) return;
        *answered = true;
        if (callback) callback(result);
    };
}

}  // namespace

double MVAdUtils::Now() {
    return MyUtils::GetCurrentTimeInSeconds();
}

AdUiHooks& MVAdUtils::UiHooks() {
    return Hooks();
}

void AdUiHooks::LogUi(const std::string& text) { engine::LogInfo("advert screen: {}", text); }

void MVAdUtils::SetOperatingSystemDescription(const std::string& text) {
    State().osDescription = text;
}

void MVAdUtils::ResetForTests() {
    engine::ConnectionPointBase::UninstallAll("AdUiHooks.");
    State().osDescription = "Linux";
    MediationUtils::endRoomCount = 0;
    // Seeding with the starting value makes each test see the same rolls. Values stored in
    // GamePlayerPrefs are not reset here.
    MediationUtils::SeedRandom(20261226u);
}

// --- rewarded ------------------------------------------------------------------------------------------

void MVAdUtils::ShowAds(const std::string& place, Callback callback, const LogData* data) {
    LogData map = data ? *data : LogData();
    RunRewarded(place, Once(std::move(callback)), std::move(map));
}

// source is a local, but the lambda holds a copy that shares its state, so the returned task can
// still be completed after this function has ended.
engine::Task<bool> MVAdUtils::ShowAdsAsync(const std::string& place, const LogData* data) {
    CompletionSource<bool> source;
    ShowAds(
        place, [source](bool result) { source.SetResult(result); }, data);
    return source.GetTask();
}

// Takes place and data by reference, which works because RunRewarded keeps both in its coroutine
// frame while it awaits this. A caller that did not await it would leave them dangling.
engine::Task<bool> MVAdUtils::RewardedAttempt(const std::string& place, LogData& data) {
    CompletionSource<bool> source;
    AdMediationMgr::ShowMdRewardVideo(
        place, [source](bool watched) { source.SetResult(watched); }, &data);
    // Awaited tasks are named: g++ 12 mishandles temporaries awaited across a suspension.
    engine::Task<bool> answer = source.GetTask();
    bool watched = co_await answer;
    HideLoading();
    // A rewarded video also moves the interstitial close time, so the pace in CheckInterPace
    // counts from it as well.
    LogIntersCloseTime();
    LogIntersFinish(1);
    MVGameLog::LogAdEvent(watched ? MVGameLogCode::ad_got_reward : MVGameLogCode::ad_skip, place, &data);
    co_return watched;
}

// The parameters are taken by value so that they live in the coroutine frame; the caller's
// variables are gone once the first suspension returns control.
engine::Task<void> MVAdUtils::RunRewarded(std::string place, Callback callback, LogData data) {
    ShowLoading("Loading");
    data.Set("mediation", 1);
    MVGameLog::LogAdEvent(MVGameLogCode::ad_button_click, place, &data);
    LogIntersCloseTime();
    LogIntersFinish(0);
    engine::Task<bool> first = RewardedAttempt(place, data);
    if (co_await first) {
        callback(true);
        co_return;
    }
    // Without a connection the retries are skipped, and the player sees a toast instead of
    // waiting.
    if (!MyUtils::CheckInternet()) {
        Hooks().showNoInternetToast("no_internet");
        LogIntersFinish(1);
        callback(false);
        co_return;
    }
    // The retries: the loading popup stays hidden while they run.
    int retries = MyFirebase::GetRemoteConfigInt(MyFirebase::RETRY_AD_TIME, 1);
    int delay = MyFirebase::GetRemoteConfigInt(MyFirebase::RETRY_AD_DELAY, 2);
    data.Set("mediation", 1);
    for (int i = 1; i <= retries; ++i) {
        MVGameLog::LogAdRetry(i);
        engine::Task<void> pause = engine::Delay(delay, true);
        co_await pause;
        engine::Task<bool> attempt = RewardedAttempt(place, data);
        if (co_await attempt) {
            callback(true);
            co_return;
        }
    }
    HideLoading();
    data.Set("internet", InternetFlag());
    MVGameLog::LogAdEvent(MVGameLogCode::ad_fail, place, &data);
    callback(false);
    LogIntersFinish(1);
}

// --- interstitials -------------------------------------------------------------------------------------

bool MVAdUtils::CheckInterPace() {
    // The checks run from the cheapest rule on, and each can refuse. A pace of 0 or less ends them
    // early with true, skipping the close gap and both start delays, but not the room and reward
    // rules. With a pace of 60, a close 45 s ago refuses and one 60 s ago goes on.
    double now = Now();
    int minRoom = DBHelper::GetConfigInt("inter_min_room", 3);
    if (GP::GetInt(GP::PREF_INTER_MIN_ROOM, 0) < minRoom) return false;
    int rewardHide = DBHelper::GetConfigInt("reward_hide_inter", 0);
    // With reward_hide_inter at 30, a reward watched 20 s ago blocks the interstitial; 0 turns the
    // rule off.
    if (rewardHide >= 1 && now - GP::GetDouble(GP::PREF_WATCH_REWARD_TIME, 0) < rewardHide) return false;
    int pace = DBHelper::GetConfigInt("inter_pace", 60);
    if (pace <= 0) return true;
    double sinceClose = now - GP::GetDouble(GP::PREF_INTERS_LAST_CLOSE_TIME, 0);
    SimpleLog::Log("Inter pace: ", sinceClose, " s since the last close, pace ", pace);
    if (sinceClose < pace) return false;
    engine::DateTime utcNow = engine::DateTime::UtcNow();
    double sinceStart = (utcNow - GameTime::start_game_time()).TotalMinutes();
    double sinceFirstOpen = (utcNow - GameTime::GetInitTime()).TotalMinutes();
    SimpleLog::Log("Inter pace: ", sinceStart, " min since start, ", sinceFirstOpen, " min since first open");
    if (sinceStart < DBHelper::GetConfigInt("inter_delay_start", 2)) return false;
    return sinceFirstOpen >= DBHelper::GetConfigInt("inter_delay_first_open", 3);
}

int MVAdUtils::GetAndroidSDKVersion() {
    // Reads the two digits after "API-": "API-27" gives 27, while "API-9" is too short and gives
    // 0. Zero means unknown, which ShouldDisableAds treats as not blocked.
    const std::string& text = State().osDescription;
    size_t at = text.find("API-");
    if (at == std::string::npos || at + 6 > text.size()) return 0;
    std::string digits = text.substr(at + 4, 2);
    // The cast is needed because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1])))
        return 0;
    return std::stoi(digits);
}

bool MVAdUtils::ShouldDisableAds() {
    if (MyFirebase::GetRemoteConfigInt(MyFirebase::DISABLE_INTER_SDK27, 0) <= 0) return false;
    int sdk = GetAndroidSDKVersion();
    return sdk == 26 || sdk == 27;
}

void MVAdUtils::ShowInterstitial(const std::string& place, Callback onFinish) {
    onFinish = Once(std::move(onFinish));
    if (!CheckInterPace() || ShouldDisableAds()) {
        onFinish(false);
        return;
    }
    StartInterstitial(place, std::move(onFinish));
}

// Leaves out the early pace check only; ShowInterstitialAsync still applies it to each attempt.
void MVAdUtils::ShowInterstitialOpenGame(const std::string& place, Callback onFinish) {
    onFinish = Once(std::move(onFinish));
    if (ShouldDisableAds()) {
        onFinish(false);
        return;
    }
    StartInterstitial(place, std::move(onFinish));
}

void MVAdUtils::StartInterstitial(const std::string& place, Callback onFinish) {
    MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_show, place, nullptr);
    TryShowInterstitial(place, [onFinish](bool result) {
        // After a shown interstitial the reward offer may take over, and onFinish is then handed
        // to it instead of being called here.
        if (result && Hooks().canShowInterReward()) {
            Hooks().showInterReward("quit_game", onFinish);
            return;
        }
        onFinish(result);
    });
}

engine::Task<void> MVAdUtils::TryShowInterstitial(std::string place, Callback callback) {
    int retries = MyFirebase::GetRemoteConfigInt(MyFirebase::RETRY_AD_TIME, 1);
    int delay = MyFirebase::GetRemoteConfigInt(MyFirebase::RETRY_AD_DELAY, 2);
    Hooks().showLoadingWithDelay("Loading", 2);
    LogIntersFinish(0);
    bool shown = false;
    // n = 0 is the first try, so a retry setting of 1 allows two attempts. Losing the connection
    // ends the loop early.
    for (int n = 0; n <= retries; ++n) {
        if (n > 0) MVGameLog::LogAdRetry(n);
        engine::Task<bool> attempt = ShowInterstitialAsync(place);
        shown = co_await attempt;
        if (shown || !MyUtils::CheckInternet()) break;
        engine::Task<void> pause = engine::Delay(delay, true);
        co_await pause;
    }
    HideLoading();
    if (shown) {
        LogData data{{"mediation", 1}};
        MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_success, place, &data);
        TrackInterAds();
    } else {
        LogData data{{"internet", InternetFlag()}, {"mediation", 1}};
        MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_fail, place, &data);
    }
    // The finish flag is still 0 while the callback runs, so a resume check made then returns
    // early. The close time is written last, so the pace counts from the end of the whole flow.
    callback(shown);
    LogIntersFinish(1);
    LogIntersCloseTime();
}

engine::Task<bool> MVAdUtils::ShowInterstitialAsync(const std::string& place) {
    // Checked on every attempt, so each route to an interstitial obeys the pace, including the
    // open-game and resume ones.
    if (!CheckInterPace() || ShouldDisableAds()) co_return false;
    LogIntersCloseTime();
    CompletionSource<bool> source;
    AdMediationMgr::ShowMdInterstitial(place, [source](bool shown) {
        // SetResult is true for the first answer only, so a late duplicate cannot move the close
        // time.
        if (source.SetResult(shown)) LogIntersCloseTime();
    });
    engine::Task<bool> answer = source.GetTask();
    bool shown = co_await answer;
    co_return shown;
}

bool MVAdUtils::CheckShowAdEndGameWin() {
    int count = GP::GetInt(PREF_END_GAME_WIN_COUNT, 0) + 1;
    GP::SetInt(PREF_END_GAME_WIN_COUNT, count);
    int every = UserSegmentUtils::GetAdSegmentInterValue(UserSegmentInterType::end_game);
    // With a value of 3 the wins 3, 6 and 9 pass; a value of 0 or less turns the placement off.
    return every > 0 && count % every == 0;
}

bool MVAdUtils::CheckShowAdInterstitial(UserSegmentInterType kind, const std::string& key) {
    int count = GP::GetInt(key, 0) + 1;
    GP::SetInt(key, count);
    // The first call never passes, so a value of 1 shows from the second call on, unlike
    // CheckShowAdEndGameWin, which passes the first win.
    if (count <= 1) return false;
    int every = UserSegmentUtils::GetAdSegmentInterValue(kind);
    return every > 0 && count % every == 0;
}

void MVAdUtils::LogIntersCloseTime() {
    GP::SetDouble(GP::PREF_INTERS_LAST_CLOSE_TIME, Now());
}
void MVAdUtils::LogIntersFinish(int value) {
    GP::SetInt(GP::PREF_CHECK_INTERS_FINISH, value);
}
void MVAdUtils::LogWatchRewardTime() {
    // Starts the period in which reward_hide_inter makes CheckInterPace refuse.
    GP::SetDouble(GP::PREF_WATCH_REWARD_TIME, Now());
}
void MVAdUtils::LogPauseTime() {
    GP::SetDouble(GP::PREF_TIME_PAUSE_GAME, Now());
}
bool MVAdUtils::CheckIntersAd() {
    // 0 means a show is under way. A flag that was never stored counts as 1, finished.
    return GP::GetInt(GP::PREF_CHECK_INTERS_FINISH, 1) == 0;
}

void MVAdUtils::CheckApplicationResume() {
    double now = Now();
    double paused = GP::GetDouble(GP::PREF_TIME_PAUSE_GAME, 0);
    double closed = GP::GetDouble(GP::PREF_INTERS_LAST_CLOSE_TIME, 0);
    int finished = GP::GetInt(GP::PREF_CHECK_INTERS_FINISH, 1);
    SimpleLog::Log("Resume: now ", now, ", paused ", paused, ", closed ", closed, ", finished ", finished);
    if (finished == 0) return;
    auto config = UserSegmentUtils::GetUserSegmentCongfig();
    if (!config || config->GetValue(UserSegmentInterType::pause_game) <= 0) return;
    // Both times must have been stored, and both gaps must be set to at least 1. With
    // time_inter_close 60 and time_inter_pause 30, a close 90 s ago and a pause 40 s ago lead to a
    // show; a pause 20 s ago does not.
    bool closeGap =
        now - closed >= config->time_inter_close && paused > 0 && closed > 0 && config->time_inter_close >= 1;
    if (!closeGap) return;
    if (config->time_inter_pause >= 1 && now - paused >= config->time_inter_pause) ShowInterstitialResume();
}

// Makes a single attempt, with no popup, retry or callback.
engine::Task<void> MVAdUtils::ShowInterstitialResume() {
    if (ShouldDisableAds()) co_return;
    const std::string place = "resume_game";
    MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_show, place, nullptr);
    engine::Task<bool> attempt = ShowInterstitialAsync(place);
    bool shown = co_await attempt;
    if (shown) {
        LogData data{{"mediation", 1}};
        MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_success, place, &data);
    } else {
        LogData data{{"internet", InternetFlag()}, {"mediation", 1}};
        MVGameLog::LogAdEvent(MVGameLogCode::ad_interstitial_fail, place, &data);
    }
}

// --- placement counters --------------------------------------------------------------------------------

namespace {

std::string Key(const std::string& placement, const char* part) {
    // These keys locate the stored counts and done marks, so changing a part detaches the values
    // already saved.
    return std::string(MediationUtils::KEY_MEDIATION) + placement + part;
}

}  // namespace

void MediationUtils::SeedRandom(uint32_t seed) {
    State().rng.seed(seed);
}

// Returns nullptr both for an unknown placement and for a failed read, so callers must test it. If
// placements repeat, the first row wins.
std::shared_ptr<DBMediation> MediationUtils::GetMediation(const std::string& placement) {
    try {
        for (const auto& row : DBHelper::GetList<DBMediation>())
            if (row && row->placement == placement) return row;
    } catch (const std::exception& e) {
        SimpleLog::LogError("Mediation: cannot read the placements: ", e.what());
        return nullptr;
    }
    SimpleLog::LogWarning("Mediation: no row for the placement ", placement);
    return nullptr;
}

int MediationUtils::GetMediationCount(const std::string& placement) {
    auto row = GetMediation(placement);
    if (!row) return 0;
    // The count belongs to one time frame. When the current frame differs from the stored one,
    // this call stores the new frame and resets the count, so reading also writes.
    std::string frame = GameTime::GetTimeFrameNowString(row->pace);
    if (GP::GetString(Key(placement, KEY_MEDIATION_FRAME), "") == frame)
        return GP::GetInt(Key(placement, KEY_MEDIATION_COUNT), 0);
    GP::SetString(Key(placement, KEY_MEDIATION_FRAME), frame);
    GP::SetInt(Key(placement, KEY_MEDIATION_COUNT), 0);
    return 0;
}

void MediationUtils::IncreaseCount(const std::string& placement) {
    // Does not look at the frame; GetMediationCount must have run in the current frame, or the
    // increase lands on the old count.
    GP::SetInt(Key(placement, KEY_MEDIATION_COUNT), GP::GetInt(Key(placement, KEY_MEDIATION_COUNT), 0) + 1);
}

bool MediationUtils::GetMediationDone(const DBMediation& row) {
    return GP::GetString(Key(row.placement, KEY_MEDIATION_DONE), "") ==
           GameTime::GetTimeFrameNowString(row.pace);
}

void MediationUtils::SetMediationDone(const DBMediation& row) {
    // Stores the frame's name rather than a flag, so the mark lapses by itself when the next frame
    // begins.
    GP::SetString(Key(row.placement, KEY_MEDIATION_DONE), GameTime::GetTimeFrameNowString(row.pace));
}

void MediationUtils::SetMediationDone(const std::string& placement) {
    if (auto row = GetMediation(placement)) SetMediationDone(*row);
}

bool MediationUtils::CheckShowAdBox(const std::string& placement) {
    auto row = GetMediation(placement);
    if (!row) return false;
    // The roll is drawn before the done test, so a finished placement still advances the
    // generator. A roll equal to chance passes: with 2500, rolls 0 to 2500 get through.
    int roll = std::uniform_int_distribution<int>(0, 9999)(State().rng);
    if (row->chance < roll || GetMediationDone(*row)) return false;
    return GetMediationCount(placement) < row->cap;
}

bool MediationUtils::CheckShowAdEndRoom(int roomIndex) {
    auto config = UserSegmentUtils::GetUserSegmentCongfig();
    int every = config ? config->GetValue(UserSegmentInterType::end_room) : 0;
    if (every <= 0) return false;
    // The count rises even if a later test refuses. With both values at 3, the third counted call
    // passes in room 6 but not in room 7, and the next chance is the sixth call.
    endRoomCount += 1;
    if (endRoomCount <= 1 || endRoomCount % every != 0) return false;
    int roomEvery = UserSegmentUtils::GetAdSegmentInterValue(UserSegmentInterType::end_room);
    SimpleLog::Log("End room ad: count ", endRoomCount, ", room ", roomIndex, ", every ", roomEvery);
    if (roomIndex <= 1 || roomEvery <= 0 || roomIndex % roomEvery != 0) return false;
    auto row = GetMediation(InterstitialRoomEnd);
    return row && GetMediationCount(InterstitialRoomEnd) < row->cap;
}
