#pragma once
// The start-up sequence of the boot scene: connection check, remote configuration and analytics, the
// local database, the maintenance and version gates, the configuration tables, the partner-hub sign-in,
// the player's data, the game state, and then the first tutorial run or Home (after offering to resume
// an unfinished run). A progress bar fills in four phases meanwhile. Every step runs on the main thread.
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DevScreens.h"
#include "app/MyScene.h"
#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class SceneSplash : public MyScene {
public:
    static constexpr std::array<float, 4> LOADING_PHARASE_PERCENT = {20, 50, 20, 10};
    static constexpr float PHRASE_TIME = 5;

    int loading_phrase = 0;
    float loading_time_start = 0;
    float loadingProgress = 0;
    engine::Handle<engine::Slider> m_PrgBar;
    float firebase_start_time = 0;
    bool dbOk = false;
    bool firebaseOk = false;
    engine::Handle<AppVersionLabel> m_LbAppVersion;
    engine::Handle<engine::Text> txtTip;
    bool show_ads_open = false;

    // The play scene behind the loading screen, as the road opens it while nothing else is installed.
    static void OpenStoryModeScene();

    // What other parts of the game own, installed at start-up; each fallback lets the road reach Home on
    // its own (the story-mode fallback opens the play scene directly).
    struct Hooks {
        template <typename Signature>
        using Point = engine::ConnectionPoint<Signature>;
        Point<void()> hideHeader{"SceneSplash.hideHeader", [] {}};
        Point<void()> clearMissionData{"SceneSplash.clearMissionData", [] {}};
        Point<void()> loadHeroData{"SceneSplash.loadHeroData", [] {}};
        // Opens the story-mode run scene (the tutorial run, or a resumed run).
        Point<void()> openStoryMode{"SceneSplash.openStoryMode", &OpenStoryModeScene};
        // Takes the server's unfinished run as the current run record.
        Point<void(const nlohmann::ordered_json& run)> setSavedRun{"SceneSplash.setSavedRun",
                                                                  [](const nlohmann::ordered_json&) {}};
        Point<bool()> isExpiredEvent{"SceneSplash.isExpiredEvent", [] { return false; }};
        // The event refund popup; declared by that popup once it is built.
        Point<void()> showRefundEvent{"SceneSplash.showRefundEvent", [] {}, engine::Declaration::ByInstaller};
        Point<void()> loadRankEndless{"SceneSplash.loadRankEndless", [] {}};
        Point<void(bool showAdsOpen)> handShowAdsOpen{"SceneSplash.handShowAdsOpen", [](bool) {}};
    };
    static Hooks& GetHooks();

    // The unfinished run the server reported, while one is marked for resuming.
    static inline nlohmann::ordered_json s_SavedRun;
    static inline bool IS_PLAY_SAVED_MISSION = false;
    // The road has started the update-task queue (the frame loop drives it from then on).
    static inline bool s_QueueStarted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    engine::Task<void> DoFlowStart();
    engine::Task<void> OnFirebaseComplete();
    void CheckLanguage();
    void CheckFirstOpen();
    void SetSegment();
    void ReportDatabaseRecovery();
    void OnDBInitOk();
    void InitApp();
    void CheckVersionUpdate(std::function<void()> nextAction);
    void UpdateGameConfig();
    void OnUpdateGameConfigFinish(bool ok);
    void Login(bool nextPhrase);
    void DoLoginQuillonHubFlow();
    // The hub sign-in popup, then the player's data.
    void ShowHubLogin();
    static void LogLoginSuccess();
    void LoadGears();
    void AskRetryLoadGears(int error_code);
    void DoOpenNextScene();
    void GoToHomeScene();
    void CheckContinuePlayOldMission();
    void OnCheckContinuePlayOldMissionComplete();
    void DoGoToHome();
    void NextPhrase();
    void UpdateUIStart();

    bool CheckRequireOnlineFirstOpen() { return true; }
    bool CheckRequireOnlineLogin() { return true; }
    void CheckInternet();
    void AskActiveInternet(int requireType);
    void RetryInternet();
    void ShowRandomTip(int count);
    void ChangeTip() {}
    void CheckLogin() { Login(true); }

    // The version gate's decision (exposed for tests): true when the build may go on.
    static bool IsBuildCurrent(int appVersionCode, int remoteVersion, bool isAndroid, int deviceCode,
                               int remoteDeviceCode);
    // The language chosen from the device's code; empty when none is.
    static std::string ChooseLanguage(const std::string& deviceCode, const std::vector<std::string>& enabled);
    // Whether a run record from the server can be resumed.
    static bool IsResumableRun(const nlohmann::ordered_json& run);
    // Whether it is a resumable run of the tutorial (its run-save text names world 0).
    static bool IsTutorialRun(const nlohmann::ordered_json& run);
    // Resets the process-wide state of the road (tests, and a restart).
    static void ResetForTests();

private:
    float Elapsed() const;
    void SetBar(float value);
    void RequestMyRun();
    void ResumeOrStartTutorial();
    void OnMyRun(bool ok, int code, const nlohmann::ordered_json* run);
    void AskResume(const nlohmann::ordered_json& logData);
};
