/*
 * Connects the IAdController interface to LocalAdSdk for one network. Start subscribes the
 * handlers, so no event reaches the controller before it has run. A show stores its callback in
 * the field for its kind, the SDK events queue main-thread work, and Answer takes the callback out
 * and calls it. There is one field per kind and no serial, so a result goes to whichever callback
 * is stored when the queued work runs.
 */
#include "services/ads/IronSrcController.h"

#include "app/CallFuncDelay.h"
#include "app/Constants.h"
#include "app/SimpleLog.h"
#include "engine/core/GameObject.h"
#include "services/ads/LocalAdSdk.h"
#include "services/ads/MainThreadExecutor.h"
#include "services/remote_config/MyFirebase.h"

IronSrcController* IronSrcController::getInstance() {
    if (instance) return instance.Get();
    engine::GameObject* host = engine::GameObject::Create("IronSrc");
    return host->AddComponent<IronSrcController>();
}

void IronSrcController::InitSDK() {
    std::string key =
        MyFirebase::GetRemoteConfigString(MyFirebase::IRONSOURCE_KEY, Constants::MEDIATION_APP_KEY());
    LocalAdSdk::Init(key, LocalAdSdk::Unit::RewardedVideo);
    LocalAdSdk::Init(key, LocalAdSdk::Unit::Interstitial);
}

void IronSrcController::Awake() {
    // A duplicate removes its own host and leaves the registered instance as it is.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void IronSrcController::Start() {
    LocalAdSdk::RewardedEvents rewarded;
    rewarded.opened = rewarded.started = rewarded.ended = [] {};
    rewarded.availabilityChanged = [](bool) {};
    // Runs on an SDK thread and only sets the atomic flag; the closed handler's delayed work reads
    // it.
    rewarded.rewarded = [this] { isReward = true; };
    rewarded.closed = [this] {
        MainThreadExecutor::ExecuteInUpdate([this] {
            // isReward is read after the wait, not when the video closes, so a reward event that
            // arrives in between still counts.
            CallFuncDelay::CallFunc(MyFirebase::GetRemoteConfigFloat(MyFirebase::IRS_RV_WAIT, 0.3f), true,
                                    [this] { Answer(m_OnVideoFinish, isReward.load()); });
        });
    };
    rewarded.showFailed = [this](const std::string& description) {
        isReward = false;
        // description is captured by value because the reference belongs to the SDK call, which
        // may be over when the queued work runs.
        MainThreadExecutor::ExecuteInUpdate([this, description] {
            SimpleLog::LogWarning("IronSrc: rewarded show failed: ", description);
            Answer(m_OnVideoFinish, false);
        });
    };
    LocalAdSdk::Subscribe(std::move(rewarded));

    LocalAdSdk::InterstitialEvents inter;
    inter.ready = inter.showSucceeded = inter.clicked = inter.opened = [] {};
    inter.closed = [this] {
        MainThreadExecutor::ExecuteInUpdate([this] { Answer(m_OnInterstitialFinish, true); });
    };
    inter.showFailed = [this](const std::string&) {
        MainThreadExecutor::ExecuteInUpdate([this] { Answer(m_OnInterstitialFinish, false); });
    };
    inter.loadFailed = [](const std::string& description, int code) {
        SimpleLog::LogWarning("IronSrc: interstitial load failed: ", description, " ", code);
    };
    LocalAdSdk::Subscribe(std::move(inter));
}

void IronSrcController::Answer(Callback& pending, bool result) {
    if (!pending) return;
    // Emptying the field before the call lets the callback start another show and store its own
    // callback there. A second event for the same show finds the field empty and does nothing.
    Callback callback = std::move(pending);
    pending = nullptr;
    callback(result);
}

bool IronSrcController::CanShowRewardedVideo(const MyAdType&) {
    return LocalAdSdk::IsRewardedVideoAvailable();
}

bool IronSrcController::ShowRewardedVideo(const MyAdType&, Callback onFinish) {
    m_OnVideoFinish = std::move(onFinish);
    // The flag must be cleared before the show, since the opened handler does not do it and
    // LocalAdSdk raises the reward event before ShowRewardedVideo returns.
    isReward = false;
    if (!LocalAdSdk::IsRewardedVideoAvailable()) return false;
    LocalAdSdk::ShowRewardedVideo("DefaultRewardedVideo");
    return true;
}

void IronSrcController::InitInterstitial(const MyAdType&) {
    LocalAdSdk::LoadInterstitial();
}
bool IronSrcController::CanShowInterstitial(const MyAdType&) {
    return LocalAdSdk::IsInterstitialReady();
}

bool IronSrcController::ReloadInterstitial(const MyAdType&) {
    LocalAdSdk::LoadInterstitial();
    return true;
}

// The return value only says that the show was requested. If no interstitial is ready, this still
// returns true and the callback later gets false through showFailed.
bool IronSrcController::ShowInterstitial(const MyAdType&, Callback onFinish) {
    m_OnInterstitialFinish = std::move(onFinish);
    LocalAdSdk::ShowInterstitial("DefaultInterstitial");
    return true;
}

// Any other network code gives nullptr, so callers must test the result.
IAdController* AdNetworkMgr::GetAdController(int adType) {
    return adType == MyAdType::ADTYPE_IRONSRC ? IronSrcController::getInstance() : nullptr;
}
