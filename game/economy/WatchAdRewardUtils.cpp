/*
 * Works out an advert bonus for a place, offers it in a popup, and grants it once the advert has
 * been watched. CheckReward computes the offer and AskWatchAdReward shows it; the popup's answer
 * leads to CheckGetAdReward, then PresentGrant, then OnShowFinish. The caller's callback is held
 * in one static slot, so a new ask replaces the callback of the previous one. Counts per place
 * live in the player prefs and limit later offers.
 */
#include "economy/WatchAdRewardUtils.h"

#include <cmath>

#include "app/GamePlayerPrefs.h"
#include "app/PopupLoading.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/RewardTables.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "home/ui_kit/RewardShower.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "services/MVGameLog.h"
#include "services/ads/AdMediationMgr.h"
#include "services/ads/MVAdUtils.h"
#include "services/remote_config/MyFirebase.h"

using ExternalModules::DataServices::Error::ErrorMgr;

namespace {

// The reward is taken by value so that the coroutine owns it while the presentation is suspended.
// Success is reported after the showing has ended, not at the grant.
engine::Task<void> PresentGrant(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward) {
    co_await RewardShower(std::move(reward), true).ShowReward();
    WatchAdRewardUtils::OnShowFinish();
}

}  // namespace

int WatchAdRewardUtils::WatchCount(const std::string& location) {
    return GamePlayerPrefs::GetInt(std::string(GamePlayerPrefs::PREF_WATCH_ADS_COUNT) + location, 0);
}

void WatchAdRewardUtils::IncreaseWatchCount(const std::string& location) {
    GamePlayerPrefs::SetInt(std::string(GamePlayerPrefs::PREF_WATCH_ADS_COUNT) + location, WatchCount(location) + 1);
}

// The cheap refusals come first: the row, then the cap, then the player's level. The count is read
// under the row's location but raised under the caller's, so both must be the same string for the
// cap to hold.
std::shared_ptr<OfferData> WatchAdRewardUtils::CheckReward(const std::string& location, int gold, int ruby) {
    auto row = DBHelper::GetWatchAdReward(location);
    if (!row || !row->enable || !row->data) return nullptr;
    const WatchRewardData& data = *row->data;
    if (WatchCount(row->location) >= data.max_time) return nullptr;
    auto gameData = DBHelper::GetGameData();
    if (!gameData || gameData->level < row->level) return nullptr;
    auto offer = std::make_shared<OfferData>();
    if (gold >= data.min_require) {
        // Rounds up, then lifts to the minimum: with gold_percent 0.25, 101 gold gives 25.25, so
        // 26, and a min_gold of 50 makes it 50. Below min_require neither the share nor the
        // minimum applies.
        offer->gold = static_cast<int>(std::ceil(data.gold_percent * static_cast<float>(gold)));
        if (offer->gold < data.min_gold) offer->gold = data.min_gold;
    }
    // With a cycle of 3, counters 0, 3 and 6 pass while 1, 2, 4 and 5 give no offer. A counter not
    // yet stored reads 0 and passes; a cycle of 0 or less turns the test off and avoids a modulo
    // by zero.
    if (data.cycle > 0 && GamePlayerPrefs::GetInt(kCycleCountPrefix + row->location, 0) % data.cycle != 0)
        return nullptr;
    offer->ruby = static_cast<int>(std::ceil(data.ruby_percent * static_cast<float>(ruby)));
    if (offer->gold > 0 || offer->ruby > 0 || !offer->shards.empty()) return offer;
    return nullptr;
}

void WatchAdRewardUtils::AskWatchAdReward(const std::string& location, std::shared_ptr<OfferData> offer,
                                          std::function<void(bool)> onFinish) {
    // Stored before the popup opens because the success path reads the callback from here, not
    // from the popup's lambda.
    FinishWatchReward = onFinish;
    const std::string cycleKey = kCycleCountPrefix + location;
    GamePlayerPrefs::SetInt(cycleKey, GamePlayerPrefs::GetInt(cycleKey, 0));
    MVGameLog::LogAskWatchAdReward(location, offer.get());
    PopupWatchAdReward* popup = PopupWatchAdReward::getInstance();
    if (!popup) {
        if (onFinish) onFinish(false);
        return;
    }
    // The lambda copies the location, offer and callback, since it runs after this call has
    // returned.
    popup->Show(location, offer, [location, offer, onFinish](bool ok) {
        if (ok) {
            MVGameLog::LogAskWatchAdOk(location, offer.get());
            CheckGetAdReward(location, offer);
        } else {
            MVGameLog::LogAskWatchAdCancel(location, offer.get());
            if (onFinish) onFinish(false);
        }
    });
}

// A reply counts as a grant if it exists, has a positive success value and carries data; otherwise
// the caller hears false before the error is shown. The count is raised before the presentation
// starts, so it does not depend on the showing being completed.
void WatchAdRewardUtils::CheckGetAdReward(const std::string& location, std::shared_ptr<OfferData> offer) {
    PopupLoading::Show("Loading...");
    auto reply = OfflineLogic::WatchAdReward(location, offer.get());
    PopupLoading::Hide();
    if (!reply || reply->success <= 0 || !reply->data) {
        if (FinishWatchReward) FinishWatchReward(false);
        ErrorMgr::ShowError(reply.get());
        return;
    }
    MVGameLog::LogWatchAdReward(location, offer.get());
    IncreaseWatchCount(location);
    PresentGrant(reply->data);
}

void WatchAdRewardUtils::OnShowFinish() {
    if (FinishWatchReward) FinishWatchReward(true);
}

// --- the popup ----------------------------------------------------------------------------------------------

void PopupWatchAdReward::Show(const std::string& where, std::shared_ptr<OfferData> rewards,
                              std::function<void(bool)> next) {
    // Closing is locked again at every showing, until DoEnableClose has waited out its delay.
    enableClose = false;
    if (buttonX) buttonX->SetActive(false);
    ExternalModules::AdMediation::AdMediationMgr::CheckReloadRewardVideo();
    WatchRewardNextAction = std::move(next);
    location = where;
    SingletonPopup::Show();
    if (listRewardHolder) OfferMgr::Show(rewards.get(), listRewardHolder->GetTransform(), false, nullptr);
    StartCoroutine(DoEnableClose());
}

engine::Routine PopupWatchAdReward::DoEnableClose() {
    co_await engine::WaitForSecondsRealtime(MyFirebase::GetRemoteConfigFloat(kCloseWaitKey, kDefaultCloseWait));
    if (buttonX) buttonX->SetActive(true);
    enableClose = true;
}

void PopupWatchAdReward::ClickAd() {
    LogData data{{"location", location}};
    // The advert may outlive the popup, so the callback holds a handle and does nothing if the
    // popup is gone.
    engine::Handle<PopupWatchAdReward> self(this);
    MVAdUtils::ShowAds(kAdPlace, [self](bool ok) {
        if (!self) return;
        // Copied out before Hide, because removing the popup may take the member with it.
        auto next = self->WatchRewardNextAction;
        self->Hide();
        if (next) next(ok);
    }, &data);
}

void PopupWatchAdReward::ClickHide() {
    auto next = WatchRewardNextAction;
    if (next) next(false);
    RemovePopup();
}

void PopupWatchAdReward::ClickOutside() {
    if (enableClose) RemovePopup();
}
