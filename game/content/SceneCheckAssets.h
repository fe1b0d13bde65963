#pragma once
// The asset check scene: drives the foreground bundle download, shows what happens in a tip text and a
// progress bar, retries, reports to analytics and finally runs the action stored for it.
#include <functional>
#include <string>

#include "engine/core/ConnectionPoint.h"
#include "content/AssetBundleManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class SceneCheckAssets : public engine::Component {
    ENGINE_METHODS(SceneCheckAssets, engine::Component,
                   {"CheckToDownloadAssets", &SceneCheckAssets::CheckToDownloadAssets},
                   {"RetryDownload", &SceneCheckAssets::RetryDownload},
                   {"GoToSplash", &SceneCheckAssets::GoToSplash},
                   {"DoActionNext", &SceneCheckAssets::DoActionNext})
public:
    static inline std::function<void()> ActionNext;
    static inline bool IS_ADDITIONAL_ASSETS = false;
    // Whether the current run is in story mode; the run state installs it.
    static inline engine::ConnectionPoint<bool()> s_IsStoryMode{"SceneCheckAssets.s_IsStoryMode", [] { return false; }};

    engine::Handle<engine::Text> txtTip;
    engine::Handle<engine::Slider> m_PrgBar;
    engine::Handle<engine::GameObject> versionText;
    float m_TotalDownloadSize = 0;
    std::string msgCheckRes = "Checking resources";
    int m_CountRetry = 0;

    static void DownloadAsset(bool isAdditionalAssets, std::function<void()> actionNext);

    void Start() override;
    void OnDestroy() override;

    void CheckToDownloadAssets();
    void RetryDownload();
    void GoToSplash();
    void DoActionNext();

    // The tip text of a progress report: "<label>: 1.00/2.00(MB) (50.00 %)".
    static std::string FormatProgress(const std::string& label, double downloadedMb, double totalMb);

private:
    void InstallCallbacks(AssetBundleManager* manager);
    void OnPrepareFail(const BundleRequest* request);
    void OnPrepareSuccess();
    void OnDownloadStart();
    void OnDownloadProgress(float progress);
    void OnDownloadFail(const BundleRequest* request);
    void OnDownloadComplete();
    void ReportFailure(const BundleRequest* request);
    std::string FailMessage(bool offline) const;
    void ShowLastRetryPopup(const std::string& message);
    // The finished check: a full bar and the last progress text (or the check text at 100%).
    void ShowCheckDone();
    void SetTip(const std::string& text);
    void ShowBar(bool shown);
};
