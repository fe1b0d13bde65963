/*
 * Simulates an advert SDK from a few inventory flags held in one static state. Loads and shows
 * read the flags, choose success or failure and raise the matching events. Each event runs on a
 * fresh thread that is joined before the next step, so events arrive in a fixed order and are over
 * when the call returns.
 */
#include "services/ads/LocalAdSdk.h"

#include <thread>

#include "app/SimpleLog.h"

namespace {

struct SdkState {
    std::atomic<int> initCount{0};
    bool clientSide = false;
    LocalAdSdk::RewardedEvents rewarded;
    LocalAdSdk::InterstitialEvents interstitial;
    LocalAdSdk::BannerEvents banner;
    bool rewardedAvailable = false;
    bool interstitialLoads = false;
    bool grantReward = false;
    bool interstitialReady = false;
    bool banner_shown = false;
    bool paused = false;
};

SdkState& S() {
    static SdkState state;
    return state;
}

// Empty handlers are skipped, because calling an empty std::function on the new thread would throw
// there and end the program.
void Raise(const std::function<void()>& f) {
    if (f) LocalAdSdk::RaiseOnSdkThread(f);
}

}  // namespace

void LocalAdSdk::Init(const std::string& appKey, Unit) {
    // Counts calls, not units or keys: IronSrcMediation::LoadAds adds 3,
    // IronSrcController::InitSDK adds 2.
    ++S().initCount;
    SimpleLog::Log("Ad SDK: init ", appKey.empty() ? "without an app key" : "with the app key");
}

int LocalAdSdk::InitCount() {
    return S().initCount;
}
void LocalAdSdk::SetClientSideCallbacks(bool on) {
    S().clientSide = on;
}
// Replaces the whole set, so there is one subscriber per kind and the last one wins.
void LocalAdSdk::Subscribe(RewardedEvents events) {
    S().rewarded = std::move(events);
}
void LocalAdSdk::Subscribe(InterstitialEvents events) {
    S().interstitial = std::move(events);
}
void LocalAdSdk::Subscribe(BannerEvents events) {
    S().banner = std::move(events);
}
bool LocalAdSdk::IsRewardedVideoAvailable() {
    return S().rewardedAvailable;
}

void LocalAdSdk::ShowRewardedVideo(const std::string&) {
    const RewardedEvents& e = S().rewarded;
    if (!S().rewardedAvailable) {
        if (e.showFailed) RaiseOnSdkThread([&e] { e.showFailed("no fill"); });
        return;
    }
    // The order matters to IronSrcMediation, which clears its reward flag on opened and sets it on
    // rewarded. The availability flag is not used up by a show.
    Raise(e.opened);
    if (S().grantReward) Raise(e.rewarded);
    Raise(e.closed);
}

void LocalAdSdk::LoadInterstitial() {
    // A load overwrites the earlier state: if interstitialLoads has been turned off, an
    // interstitial that was ready is lost.
    S().interstitialReady = S().interstitialLoads;
    const InterstitialEvents& e = S().interstitial;
    if (S().interstitialReady)
        Raise(e.ready);
    else if (e.loadFailed)
        RaiseOnSdkThread([&e] { e.loadFailed("no fill", 509); });
}

bool LocalAdSdk::IsInterstitialReady() {
    return S().interstitialReady;
}

void LocalAdSdk::ShowInterstitial(const std::string&) {
    const InterstitialEvents& e = S().interstitial;
    if (!S().interstitialReady) {
        if (e.showFailed) RaiseOnSdkThread([&e] { e.showFailed("not ready"); });
        return;
    }
    // Cleared before the events, so that a load requested by a handler is not undone afterwards.
    // Each show needs a new load.
    S().interstitialReady = false;
    Raise(e.opened);
    Raise(e.showSucceeded);
    Raise(e.closed);
}

void LocalAdSdk::LoadBanner(int, int, bool) {
    S().banner_shown = true;
    Raise(S().banner.loaded);
}
void LocalAdSdk::DestroyBanner() {
    S().banner_shown = false;
}
bool LocalAdSdk::HasBanner() {
    return S().banner_shown;
}
void LocalAdSdk::OnApplicationPause(bool paused) {
    S().paused = paused;
}
bool LocalAdSdk::IsPaused() {
    return S().paused;
}

void LocalAdSdk::SetInventory(bool rewardedAvailable, bool interstitialLoads, bool grantReward) {
    S().rewardedAvailable = rewardedAvailable;
    S().interstitialLoads = interstitialLoads;
    S().grantReward = grantReward;
}

void LocalAdSdk::RaiseOnSdkThread(const std::function<void()>& event) {
    // The join is what lets callers capture locals by reference. A handler must not wait for the
    // calling thread, which is blocked here, nor let an exception escape, which would end the
    // program.
    std::thread sdkThread(event);
    sdkThread.join();
}

const LocalAdSdk::RewardedEvents& LocalAdSdk::Rewarded() {
    return S().rewarded;
}
const LocalAdSdk::InterstitialEvents& LocalAdSdk::Interstitial() {
    return S().interstitial;
}

void LocalAdSdk::ResetForTests() {
    S().initCount = 0;
    S().clientSide = false;
    S().rewarded = {};
    S().interstitial = {};
    S().banner = {};
    S().rewardedAvailable = S().interstitialLoads = S().grantReward = false;
    S().interstitialReady = S().banner_shown = S().paused = false;
}
