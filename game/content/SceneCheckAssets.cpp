/*
 * Runs the scene that checks and downloads asset bundles, shows the progress and then carries on
 * with a stored next step. DownloadAsset records what to fetch and what follows, then opens the
 * scene; Start hooks this component to the bundle manager, whose reports drive the rest.
 * Successful preparation starts the download, and completion leads to DoActionNext after a short
 * delay. Failures pass through RetryDownload, which either repeats the check or returns to the
 * splash scene. Sizes are kept in megabytes, converted from the manager's byte counts.
 */
#include "content/SceneCheckAssets.h"

#include <algorithm>
#include <cstdio>

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "app/SoundConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

namespace {
std::string Text(const char* key, const char* fallback) {
    return LanguageUtils::GetLocalizeString(key, fallback);
}
}  // namespace

void SceneCheckAssets::DownloadAsset(bool isAdditionalAssets, std::function<void()> actionNext) {
    // Both values are set before the scene opens, because CheckToDownloadAssets and DoActionNext
    // read them there.
    IS_ADDITIONAL_ASSETS = isAdditionalAssets;
    ActionNext = std::move(actionNext);
    SceneConfig::LoadScene(SceneConfig::SCENE_CHECK_ASSETS, false);
}

// With label "Load", 12.5 of 50 gives "Load: 12.50/50.00(MB) (25.00 %)". A total of zero prints
// 0.00 % instead of dividing by it.
std::string SceneCheckAssets::FormatProgress(const std::string& label, double downloadedMb, double totalMb) {
    char text[128];
    std::snprintf(text, sizeof text, ": %.2f/%.2f(MB) (%.2f %%)", downloadedMb, totalMb,
                  totalMb > 0 ? downloadedMb / totalMb * 100.0 : 0.0);
    return label + text;
}

void SceneCheckAssets::Start() {
    MVGameLog::LogEvent(MVGameLogCode::start_check_bundle, LogData{});
    CheckToDownloadAssets();
}

void SceneCheckAssets::OnDestroy() {
    // Asks just for a manager that already exists; without one there are no handlers to take off.
    AssetBundleManager* manager = AssetBundleManager::GetIfExists();
    if (!manager) return;
    manager->m_OnPrepareFail = nullptr;
    manager->m_OnPrepareSuccess = nullptr;
    manager->m_OnDownloadFail = nullptr;
    manager->m_OnDownloadStart = nullptr;
    manager->m_OnDownloadComplete = nullptr;
    manager->m_OnProgress = nullptr;
}

void SceneCheckAssets::SetTip(const std::string& text) {
    if (txtTip) txtTip->SetText(text);
}

void SceneCheckAssets::ShowBar(bool shown) {
    if (m_PrgBar) m_PrgBar->GetGameObject()->SetActive(shown);
}

void SceneCheckAssets::InstallCallbacks(AssetBundleManager* manager) {
    // Each handler holds a handle instead of a bare this, so a report that comes after the
    // component is destroyed does nothing.
    engine::Handle<SceneCheckAssets> self(this);
    manager->m_OnPrepareFail = [self](const BundleRequest* r) {
        if (self) self->OnPrepareFail(r);
    };
    manager->m_OnPrepareSuccess = [self] {
        if (self) self->OnPrepareSuccess();
    };
    manager->m_OnDownloadFail = [self](const BundleRequest* r) {
        if (self) self->OnDownloadFail(r);
    };
    manager->m_OnDownloadStart = [self] {
        if (self) self->OnDownloadStart();
    };
    manager->m_OnDownloadComplete = [self] {
        if (self) self->OnDownloadComplete();
    };
    manager->m_OnProgress = [self](float progress) {
        if (self) self->OnDownloadProgress(progress);
    };
}

// Entry point of the first check and of each repeated one, so it resets the tip and the bar as
// well.
void SceneCheckAssets::CheckToDownloadAssets() {
    msgCheckRes = Text("check_resource", "Checking resources");
    SetTip(msgCheckRes);
    ShowBar(false);
    if (m_PrgBar) m_PrgBar->SetValue(0);
    AssetBundleManager* manager = AssetBundleManager::getInstance();
    // Handlers go on before the download call, so a report made during that call is not lost.
    InstallCallbacks(manager);
    if (IS_ADDITIONAL_ASSETS) {
        manager->DownloadAdditionalAssets();
    } else {
        manager->DownloadCommonAssets();
    }
}

void SceneCheckAssets::OnPrepareSuccess() {
    AssetBundleManager* manager = AssetBundleManager::getInstance();
    // The total has to be known before progress arrives, since OnDownloadProgress divides by it.
    m_TotalDownloadSize = static_cast<float>(MyUtils::ConvertBytesToMb(manager->m_TotalDownloadBytes));
    manager->StartDownloadAssets(0);
}

std::string SceneCheckAssets::FailMessage(bool offline) const {
    return offline ? Text("ask_internet", "Please turn on your internet connection and retry!")
                   : Text("download_resource_fail",
                          "Download resources fail. Please turn on your internet connection or retry later!");
}

void SceneCheckAssets::OnPrepareFail(const BundleRequest* request) {
    AssetBundleManager* manager = AssetBundleManager::getInstance();
    if (manager->m_HasCache) {
        manager->StartDownloadAssets(0);  // everything is cached: go on as if prepared
        return;
    }
    ReportFailure(request);
    const std::string message = FailMessage(false);
    SetTip(message);
    // Counts 0 and 1 retry by themselves after a second; from 2 on the player is asked. Invoke
    // takes the method by name, so renaming RetryDownload means changing this string too.
    if (m_CountRetry < 2) {
        Invoke("RetryDownload", 1.0f);
        return;
    }
    ShowLastRetryPopup(message);
}

// Reads the total again when the download starts. This also serves the cached route in
// OnPrepareFail, which skips OnPrepareSuccess.
void SceneCheckAssets::OnDownloadStart() {
    m_TotalDownloadSize = static_cast<float>(
        MyUtils::ConvertBytesToMb(AssetBundleManager::getInstance()->m_TotalDownloadBytes));
}

void SceneCheckAssets::OnDownloadProgress(float /*progress*/) {
    // Without a positive total there is no ratio to show, so the bar stays at zero and the tip is
    // left alone.
    if (!(m_TotalDownloadSize > 0)) {
        if (m_PrgBar) m_PrgBar->SetValue(0);
        return;
    }
    // Works from the manager's byte count and not the reported fraction, so text and bar agree:
    // 12.5 of 50 MB sets the bar to 0.25.
    const double downloaded =
        MyUtils::ConvertBytesToMb(AssetBundleManager::getInstance()->m_CurDownloadedBytes);
    ShowBar(true);
    SetTip(
        FormatProgress(Text("download_resource", "Downloading resources"), downloaded, m_TotalDownloadSize));
    if (m_PrgBar) m_PrgBar->SetValue(static_cast<float>(downloaded / m_TotalDownloadSize));
}

void SceneCheckAssets::ReportFailure(const BundleRequest* request) {
    AssetBundleManager* manager = AssetBundleManager::getInstance();
    const char* code = manager->m_IsDownloadAdditional ? MVGameLogCode::error_check_bundle_2
                                                       : MVGameLogCode::error_check_bundle;
    LogData data{{"time_download", manager->m_TotalTimeDownload},
                 {"downloaded_percent", (m_PrgBar ? m_PrgBar->GetValue() : 0.0f) * 100.0f},
                 {"total_size", m_TotalDownloadSize},
                 {"is_offline", static_cast<int32_t>(request && request->isNetworkError ? 1 : 0)},
                 {"url", request ? request->url : std::string()}};
    MVGameLog::LogEvent(code, data);
}

// Unlike a failed preparation, a failed download asks the player at once and has no automatic
// retry.
void SceneCheckAssets::OnDownloadFail(const BundleRequest* request) {
    ReportFailure(request);
    const std::string message = FailMessage(request && request->isNetworkError);
    SetTip(message);
    engine::Handle<SceneCheckAssets> self(this);
    PopupMessage::Show(message, Text("check_resource", "Checking resources"),
                       MyUtils::ToUpper(Text("retry", "Retry")), [self] {
                           if (self) self->RetryDownload();
                       });
}

void SceneCheckAssets::OnDownloadComplete() {
    AssetBundleManager* manager = AssetBundleManager::getInstance();
    // The finish event is logged just for runs that were not served from the cache.
    if (!manager->m_HasCache) {
        const char* code = manager->m_IsDownloadAdditional ? MVGameLogCode::finish_check_bundle_2
                                                           : MVGameLogCode::finish_check_bundle;
        MVGameLog::LogEvent(code, LogData{{"time_download", manager->m_TotalTimeDownload}});
    }
    ShowCheckDone();
    // Sounds are rechecked before the next step is scheduled, so they come ahead of whatever
    // ActionNext opens.
    SoundConfig::getInstance()->CheckReloadSounds();
    Invoke("DoActionNext", 0.5f);
}

void SceneCheckAssets::ShowCheckDone() {
    ShowBar(true);
    if (m_PrgBar) m_PrgBar->SetValue(1);
    // With a 50 MB total the text ends at "50.00/50.00(MB) (100.00 %)", whatever the last progress
    // report said.
    if (m_TotalDownloadSize > 0) {
        SetTip(FormatProgress(Text("download_resource", "Downloading resources"), m_TotalDownloadSize,
                              m_TotalDownloadSize));
    } else {
        SetTip(msgCheckRes + ": 100%");  // nothing had to be fetched
    }
}

void SceneCheckAssets::RetryDownload() {
    // Counted before the test below, so the call that raises the count from 2 to 3 is the one that
    // gives up on common assets.
    ++m_CountRetry;
    MVGameLog::LogEvent(MVGameLogCode::retry_check_bundle,
                        LogData{{"time_download", AssetBundleManager::getInstance()->m_TotalTimeDownload},
                                {"retry_count", static_cast<int32_t>(m_CountRetry)}});
    ShowBar(false);
    // Common assets restart the check at counts 1 and 2 and go to the splash scene from 3 on.
    // Additional assets can be retried without limit.
    if (m_CountRetry < 3 || IS_ADDITIONAL_ASSETS) {
        Invoke("CheckToDownloadAssets", 1.0f);
    } else {
        Invoke("GoToSplash", 1.2f);
    }
}

void SceneCheckAssets::GoToSplash() {
    SceneConfig::LoadScene(SceneConfig::SCENE_SPLASH, true);
}

void SceneCheckAssets::DoActionNext() {
    if (ActionNext) {
        ActionNext();
        return;
    }
    // Opened without a next step (directly, or after a restart lost it): the normal next step is Home,
    // rather than sitting on a finished check.
    engine::LogWarning("SceneCheckAssets: no next step was set; going to Home");
    SceneConfig::LoadScene(SceneConfig::SCENE_HOME, true);
}

// Reached once the automatic retries are used up. Common assets are required, so the popup offers
// just a retry; additional assets let the player go on without them.
void SceneCheckAssets::ShowLastRetryPopup(const std::string& message) {
    const std::string title = Text("notice_download_fail", "Download resources fail!");
    const std::string retry = MyUtils::ToUpper(Text("retry", "Retry"));
    engine::Handle<SceneCheckAssets> self(this);
    auto onRetry = [self] {
        if (self) self->RetryDownload();
    };
    if (!IS_ADDITIONAL_ASSETS) {
        PopupMessage::Show(message, title, retry, onRetry);
        return;
    }
    // Outside story mode no popup appears: the next step runs although the additional assets did
    // not arrive.
    if (!s_IsStoryMode()) {
        DoActionNext();
        return;
    }
    // In story mode the player chooses between going Home and another retry. The Home action
    // captures nothing, so it works even if this component is gone.
    PopupMessage::Show2Btns(
        message, title, MyUtils::ToUpper(Text("later", "Later")),
        [] { SceneConfig::LoadScene(SceneConfig::SCENE_HOME, true); }, retry, onRetry, false);
}
