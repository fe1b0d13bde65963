#pragma once
// The local stand-in of the advert mediation SDK. It has no advert inventory unless a test gives it
// some: no rewarded video is ever available and no interstitial ever loads, so every show fails. Like
// the real SDK it raises its events on its own threads; whoever subscribes must move them to the main
// thread. Subscriptions and inventory are set on the main thread before shows start.
#include <atomic>
#include <functional>
#include <string>

class LocalAdSdk {
public:
    enum class Unit { RewardedVideo, Interstitial, Banner };

    struct RewardedEvents {
        std::function<void()> opened, closed, started, ended, rewarded, clicked;
        std::function<void(bool)> availabilityChanged;
        std::function<void(const std::string&)> showFailed;
    };
    struct InterstitialEvents {
        std::function<void()> ready, showSucceeded, clicked, opened, closed;
        std::function<void(const std::string&, int)> loadFailed;
        std::function<void(const std::string&)> showFailed;
    };
    struct BannerEvents {
        std::function<void()> loaded, clicked, screenPresented, screenDismissed, leftApplication;
        std::function<void(const std::string&)> loadFailed;
    };

    static void Init(const std::string& appKey, Unit unit);
    static int InitCount();
    static void SetClientSideCallbacks(bool on);
    static void Subscribe(RewardedEvents events);
    static void Subscribe(InterstitialEvents events);
    static void Subscribe(BannerEvents events);

    static bool IsRewardedVideoAvailable();
    // With inventory: opened, (rewarded,) closed on an SDK thread; without: show failed on an SDK thread.
    static void ShowRewardedVideo(const std::string& placement);
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placement);
    static void LoadBanner(int width, int height, bool bottom);
    static void DestroyBanner();
    static bool HasBanner();
    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    // --- tests: inventory and SDK threads ---
    static void SetInventory(bool rewardedAvailable, bool interstitialLoads, bool grantReward);
    // Runs `event` on a new SDK thread and waits for it to finish (the handler only queues work).
    static void RaiseOnSdkThread(const std::function<void()>& event);
    static const RewardedEvents& Rewarded();
    static const InterstitialEvents& Interstitial();
    static void ResetForTests();
};
