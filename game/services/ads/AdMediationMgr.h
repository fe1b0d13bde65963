#pragma once
// The advert mediation layer. AdMediationMgr is the front the advert rules call; it shows nothing and
// answers every show at once with failure. IronSrcMediation wraps the mediation SDK (set up by InitAds,
// which the game does not call): every SDK event that reaches game code is moved to the main thread
// through MainThreadExecutor, and every show is answered exactly once - a show that is replaced by a
// newer one of its kind before it finished is answered false first.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/analytics/LogData.h"

namespace ExternalModules::AdMediation {

class AdMediationMgr {
public:
    static constexpr int IRS_MEDIATION = 1;
    static int GetMediationType() { return IRS_MEDIATION; }
    static void InitAds();
    static void LoadConfigs() {}
    static bool ShowMdRewardVideo(const std::string& place, const std::function<void(bool)>& callback,
                                  const LogData* logData);
    static bool ShowMdInterstitial(const std::string& place, const std::function<void(bool)>& callback);
    static void CheckReloadRewardVideo() {}
    static void CheckReloadInterstitial() {}
};

}  // namespace ExternalModules::AdMediation

class IronSrcMediation : public engine::Component {
public:
    using Callback = std::function<void(bool)>;

    static IronSrcMediation& getInstance();

    void LoadAds();
    bool ShowVideo(const std::string& location, Callback onFinish);
    bool ShowInterstitial(const std::string& location, Callback callback);
    bool IsLoadedInterstitial();
    bool IsReadyVideo();
    void RequestInterstitial();
    bool CheckReloadInterstitial();
    void LoadBanner();
    void DestroyBanner();
    bool IsInit() const { return isInit; }

    // SDK event handlers (SDK threads).
    void OnRewardedVideoOpened() { _isAdsRewarded = false; }
    void OnRewardedVideoRewarded() { _isAdsRewarded = true; }
    void OnRewardedVideoClosed();
    void OnRewardedVideoShowFailed(const std::string& description);
    void OnInterstitialClosed();
    void OnInterstitialShowFailed(const std::string& description);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void AnswerVideo(uint64_t serial, bool result);
    void AnswerInterstitial(uint64_t serial, bool result);
    static inline engine::Handle<IronSrcMediation> instance;
    Callback m_OnVideoFinish;
    Callback m_OnInterstitialFinish;
    std::atomic<uint64_t> m_VideoSerial{0};
    std::atomic<uint64_t> m_InterstitialSerial{0};
    bool isInit = false;
    std::atomic<bool> _isAdsRewarded{false};
};
