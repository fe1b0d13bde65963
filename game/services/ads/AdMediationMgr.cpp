/*
 * Passes shows to LocalAdSdk and brings their outcome back to the game. Every show raises the
 * serial of its kind; an SDK handler notes that serial, queues work through MainThreadExecutor,
 * and AnswerVideo or AnswerInterstitial drops a result whose serial is no longer current. LoadAds
 * has to run first, because it subscribes the handlers that carry the events here. Of the fields,
 * the SDK threads touch only the serials and the reward flag, which is why those are atomic and
 * the callbacks are not.
 */
#include "services/ads/AdMediationMgr.h"

#include "app/CallFuncDelay.h"
#include "app/Constants.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ads/LocalAdSdk.h"
#include "services/ads/MainThreadExecutor.h"
#include "services/remote_config/MyFirebase.h"

namespace ExternalModules::AdMediation {

void AdMediationMgr::InitAds() {
    MainThreadExecutor::Initialize();
    IronSrcMediation::getInstance().LoadAds();
}

// The callback runs before this returns, so the caller must be ready for it during the call.
// RewardedAttempt copes because its CompletionSource can be completed before anyone awaits it.
bool AdMediationMgr::ShowMdRewardVideo(const std::string&, const std::function<void(bool)>& callback,
                                       const LogData*) {
    if (callback) callback(false);
    return false;
}

bool AdMediationMgr::ShowMdInterstitial(const std::string&, const std::function<void(bool)>& callback) {
    if (callback) callback(false);
    return false;
}

}  // namespace ExternalModules::AdMediation

namespace {

std::string AppKey() {
    return MyFirebase::GetRemoteConfigString(MyFirebase::IRONSOURCE_KEY, Constants::MEDIATION_APP_KEY());
}

}  // namespace

IronSrcMediation& IronSrcMediation::getInstance() {
    if (IronSrcMediation* existing = singleton_detail::Adopt<IronSrcMediation>(instance, false))
        return *existing;
    engine::GameObject* host = engine::GameObject::Create("IronSrcMediation");
    return *host->AddComponent<IronSrcMediation>();
}

void IronSrcMediation::Awake() {
    // A second component destroys its own host and returns, so it never takes over instance from
    // the first.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void IronSrcMediation::LoadAds() {
    if (isInit) return;
    // Set before any work, so a repeated call neither initialises the units again nor replaces the
    // subscriptions.
    isInit = true;
    std::string key = AppKey();
    LocalAdSdk::Init(key, LocalAdSdk::Unit::RewardedVideo);
    LocalAdSdk::SetClientSideCallbacks(true);
    LocalAdSdk::RewardedEvents rewarded;
    rewarded.opened = [this] { OnRewardedVideoOpened(); };
    rewarded.rewarded = [this] { OnRewardedVideoRewarded(); };
    rewarded.closed = [this] { OnRewardedVideoClosed(); };
    rewarded.showFailed = [this](const std::string& d) { OnRewardedVideoShowFailed(d); };
    rewarded.availabilityChanged = [](bool) {};
    rewarded.started = rewarded.ended = rewarded.clicked = [] {};
    LocalAdSdk::Subscribe(std::move(rewarded));

    LocalAdSdk::Init(key, LocalAdSdk::Unit::Interstitial);
    LocalAdSdk::InterstitialEvents inter;
    inter.closed = [this] { OnInterstitialClosed(); };
    inter.showFailed = [this](const std::string& d) { OnInterstitialShowFailed(d); };
    inter.ready = inter.showSucceeded = inter.clicked = inter.opened = [] {};
    inter.loadFailed = [](const std::string&, int) {};
    LocalAdSdk::Subscribe(std::move(inter));

    LocalAdSdk::Init(key, LocalAdSdk::Unit::Banner);
    LocalAdSdk::BannerEvents banner;
    banner.loaded = banner.clicked = banner.screenPresented = banner.screenDismissed =
        banner.leftApplication = [] {};
    banner.loadFailed = [](const std::string&) {};
    LocalAdSdk::Subscribe(std::move(banner));

    RequestInterstitial();
}

bool IronSrcMediation::ShowVideo(const std::string& location, Callback onFinish) {
    try {
        // A show still waiting for its answer is answered now: its events can no longer reach it.
        if (m_OnVideoFinish) AnswerVideo(m_VideoSerial.load(), false);
        // Raised before the new callback is stored: a close event still queued from show 4 then
        // fails the comparison with 5 and cannot answer the new show.
        ++m_VideoSerial;
        m_OnVideoFinish = std::move(onFinish);
        if (!LocalAdSdk::IsRewardedVideoAvailable()) {
            m_OnVideoFinish = nullptr;  // the result answers; the callback is never called
            return false;
        }
        // Serial and callback must be in place by now, because LocalAdSdk raises the events, and
        // the handlers read the serial, before this call returns.
        LocalAdSdk::ShowRewardedVideo(location);
        return true;
    } catch (const std::exception& e) {
        SimpleLog::LogError("IronSrcMediation: ShowVideo failed: ", e.what());
        m_OnVideoFinish = nullptr;
        return false;
    }
}

// The reward event may come after the close event, so the flag is read only when the wait is over.
// With the fallback of 0.3 s, a reward raised 0.1 s after the close still gives true.
void IronSrcMediation::OnRewardedVideoClosed() {
    uint64_t serial = m_VideoSerial.load();
    engine::Handle<IronSrcMediation> self(this);
    MainThreadExecutor::ExecuteInUpdate(
        [self, serial] {
            float wait = MyFirebase::GetRemoteConfigFloat(MyFirebase::IRS_RV_WAIT, 0.3f);
            CallFuncDelay::CallFunc(wait, true, [self, serial] {
                // The component can be destroyed during the wait, so the handle is resolved again
                // here.
                if (IronSrcMediation* m = self.Get()) m->AnswerVideo(serial, m->_isAdsRewarded.load());
            });
        },
        [self] { return self.Get() != nullptr; });
}

void IronSrcMediation::OnRewardedVideoShowFailed(const std::string& description) {
    uint64_t serial = m_VideoSerial.load();
    SimpleLog::LogWarning("IronSrcMediation: rewarded show failed: ", description);
    engine::Handle<IronSrcMediation> self(this);
    // The work uses self.Get() without a test of its own and relies on the condition passed after
    // it.
    MainThreadExecutor::ExecuteInUpdate([self, serial] { self.Get()->AnswerVideo(serial, false); },
                                        [self] { return self.Get() != nullptr; });
}

void IronSrcMediation::AnswerVideo(uint64_t serial, bool result) {
    if (serial != m_VideoSerial.load() || !m_OnVideoFinish) return;
    // The callback is taken out of the field before it runs, so it can start the next show and
    // store a new callback without that one being wiped. The explicit nullptr is needed because a
    // moved-from std::function has an unspecified value.
    Callback callback = std::move(m_OnVideoFinish);
    m_OnVideoFinish = nullptr;
    callback(result);
}

bool IronSrcMediation::IsReadyVideo() {
    return LocalAdSdk::IsRewardedVideoAvailable();
}

void IronSrcMediation::RequestInterstitial() {
    try {
        LocalAdSdk::LoadInterstitial();
    } catch (const std::exception& e) {
        SimpleLog::LogError("IronSrcMediation: ", e.what());
    }
}

// Not a pure query: it requests a load when none is ready, then asks again. LocalAdSdk settles a
// load before returning, so the second question can already yield true.
bool IronSrcMediation::IsLoadedInterstitial() {
    if (!LocalAdSdk::IsInterstitialReady()) RequestInterstitial();
    return LocalAdSdk::IsInterstitialReady();
}

// When nothing is ready the callback gets false and the return value is false too, unlike
// ShowVideo, where the return value alone reports it. The older pending show is answered before
// the increment, while its serial still matches.
bool IronSrcMediation::ShowInterstitial(const std::string& location, Callback callback) {
    if (m_OnInterstitialFinish) AnswerInterstitial(m_InterstitialSerial.load(), false);
    uint64_t serial = ++m_InterstitialSerial;
    m_OnInterstitialFinish = std::move(callback);
    if (IsLoadedInterstitial()) {
        LocalAdSdk::ShowInterstitial(location);
        return true;
    }
    AnswerInterstitial(serial, false);
    return false;
}

// Closing counts as success at once, as there is no reward to wait for. The next interstitial is
// requested after the answer.
void IronSrcMediation::OnInterstitialClosed() {
    uint64_t serial = m_InterstitialSerial.load();
    engine::Handle<IronSrcMediation> self(this);
    MainThreadExecutor::ExecuteInUpdate(
        [self, serial] {
            self.Get()->AnswerInterstitial(serial, true);
            self.Get()->RequestInterstitial();
        },
        [self] { return self.Get() != nullptr; });
}

void IronSrcMediation::OnInterstitialShowFailed(const std::string& description) {
    uint64_t serial = m_InterstitialSerial.load();
    SimpleLog::LogWarning("IronSrcMediation: interstitial show failed: ", description);
    engine::Handle<IronSrcMediation> self(this);
    MainThreadExecutor::ExecuteInUpdate([self, serial] { self.Get()->AnswerInterstitial(serial, false); },
                                        [self] { return self.Get() != nullptr; });
}

void IronSrcMediation::AnswerInterstitial(uint64_t serial, bool result) {
    if (serial != m_InterstitialSerial.load() || !m_OnInterstitialFinish) return;
    Callback callback = std::move(m_OnInterstitialFinish);
    m_OnInterstitialFinish = nullptr;
    callback(result);
}

// The result is true even when the load fails or throws, so it says nothing about readiness.
bool IronSrcMediation::CheckReloadInterstitial() {
    try {
        IsLoadedInterstitial();
    } catch (const std::exception& e) {
        SimpleLog::LogError("IronSrcMediation: ", e.what());
    }
    return true;
}

void IronSrcMediation::LoadBanner() {
    LocalAdSdk::LoadBanner(728, 50, true);
}
void IronSrcMediation::DestroyBanner() {
    LocalAdSdk::DestroyBanner();
}
void IronSrcMediation::OnApplicationPause(bool paused) {
    LocalAdSdk::OnApplicationPause(paused);
}
