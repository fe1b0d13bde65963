#pragma once
// The per-network controller interface and its one implementation for the mediation SDK, handed out by
// AdNetworkMgr for network code 4. The SDK raises its events on its own threads; the handlers only set
// flags there and move every callback to the main thread (game code and the engine are main-thread
// only), where each pending show is answered once. Nothing in the game calls these yet.
#include <atomic>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ads/MyAdType.h"

class IAdController {
public:
    using Callback = std::function<void(bool)>;
    virtual ~IAdController() = default;
    virtual void InitRewardAds(const MyAdType& adType) = 0;
    virtual bool CanShowRewardedVideo(const MyAdType& adType) = 0;
    virtual bool ShowRewardedVideo(const MyAdType& adType, Callback onFinish) = 0;
    virtual bool ReloadRewardedVideo(const MyAdType& adType) = 0;
    virtual void InitInterstitial(const MyAdType& adType) = 0;
    virtual bool CanShowInterstitial(const MyAdType& adType) = 0;
    virtual bool ReloadInterstitial(const MyAdType& adType) = 0;
    virtual bool ShowInterstitial(const MyAdType& adType, Callback onFinish) = 0;
};

class IronSrcController : public engine::Component, public IAdController {
public:
    static IronSrcController* getInstance();
    static void InitSDK();

    void InitRewardAds(const MyAdType&) override {}
    bool CanShowRewardedVideo(const MyAdType& adType) override;
    bool ShowRewardedVideo(const MyAdType& adType, Callback onFinish) override;
    bool ReloadRewardedVideo(const MyAdType&) override { return true; }
    void InitInterstitial(const MyAdType& adType) override;
    bool CanShowInterstitial(const MyAdType& adType) override;
    bool ReloadInterstitial(const MyAdType& adType) override;
    bool ShowInterstitial(const MyAdType& adType, Callback onFinish) override;

    void Awake() override;
    void Start() override;

private:
    static void Answer(Callback& pending, bool result);
    static inline engine::Handle<IronSrcController> instance;
    Callback m_OnVideoFinish;
    Callback m_OnInterstitialFinish;
    std::atomic<bool> isReward{false};
};

class AdNetworkMgr {
public:
    static IAdController* GetAdController(int adType);
};
