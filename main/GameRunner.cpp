#include "GameRunner.h"

#include "GameConnections.h"
#include "GameComponents.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Constants.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "rules/RulesQueries.h"
#include "services/ads/MVAdUtils.h"
#include "services/device/Notifications.h"
#include "app/SceneSplash.h"
#include "app/StartupCheck.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/audio/Audio.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/LogBatch.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SharedRandom.h"
#include "engine/platform/DateTime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/net/HttpClient.h"
#include "services/ads/LocalAdSdk.h"
#include "services/store/LocalStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MainDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "weapons/GunSideObjects.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "net/APIService.h"
#include "net/LoginPopups.h"
#include "net/NFTPopups.h"
#include "rules/UpdateTaskMgr.h"

namespace {

// Long enough to gather many frames' lines, short enough that a log followed while the game runs lags
// it by no more than a blink.
constexpr std::chrono::milliseconds kLogBatchWait{100};

std::atomic<bool> g_StopRequested{false};

extern "C" void OnStopSignal(int) { g_StopRequested.store(true); }

// Our handlers, not SDL's: SDL turns SIGINT into a quit event that only a window's event pump sees, so a
// headless run never stopped.
void InstallStopSignals() {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// A window needs a display; without one SDL would draw into an invisible offscreen window.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose the video driver
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The database built next to the executable, when the build made one; else the built-in default.
void UsePackagedDatabase() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::filesystem::path shipped = exe.parent_path() / DBService::DB_FILE_NAME;
    if (std::filesystem::exists(shipped, error)) DBService::SetPackagedDatabasePath(shipped.string());
}

// The server address and the scripted answer of the hub login, from the switches.
void SetUpSignIn(const GameOptions& options) {
    if (!options.serverUrl.empty()) APIService::getInstance().SetDevServer(options.serverUrl);
    if (!options.loginEmail.empty()) {
        NFTPopupLogin::ScriptedAnswer answer;
        answer.email = options.loginEmail;
        answer.password = options.loginPassword;
        NFTPopupLogin::s_Scripted = answer;
        // A returning account on a fresh device takes the server's data.
        UI::Home::PopupLinkFB::s_ScriptedChoice = UI::Home::LinkFBResult::SyncServer;
    }
}

// The local platform layers answer as the switches say: the store's purchase outcome, and adverts that
// play to the end.
void SetUpLocalPlatform(const GameOptions& options) {
    LocalStore::Outcome outcome = LocalStore::Outcome::Success;
    if (LocalStore::ParseOutcome(options.storeOutcome, outcome)) LocalStore::SetOutcome(outcome);
    if (options.advertsComplete) LocalAdSdk::SetInventory(true, true, true);
    Constants::TEST_MODE = options.testMode;
}

std::string DefaultDataDir() {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/runandgun";
}

void SetUpFolders(const GameOptions& options) {
    engine::SetAssetsPath(options.assetsDir.empty() ? GAME_ASSETS_DIR : options.assetsDir);
    engine::SetDataPath(options.dataDir);
    engine::PreferenceStore::Instance().Open(engine::JoinPath(engine::DataPath(), "prefs.json"));
}

engine::RenderMode ChooseRenderMode(const GameOptions& options) {
    if (!options.headless) return engine::RenderMode::Window;
    // A headless run only draws when a screenshot is asked for; the software surface costs time.
    return options.screenshotFile.empty() ? engine::RenderMode::Null : engine::RenderMode::Offscreen;
}

// Everything one run of the game owns, released in reverse order.
class GameSession {
public:
    GameSession(const GameOptions& options, AfterFrameHook afterFrame)
        : m_Options(options), m_AfterFrame(std::move(afterFrame)) {}

    bool Start() {
        m_Device = engine::CreateRenderDevice(ChooseRenderMode(m_Options), m_Options.width, m_Options.height,
                                              "Run and Gun");
        // Headless, nobody sees the frames: their drawing is skipped, and a screenshot draws the one frame
        // it writes.
        if (m_Options.headless) m_Device->SetDrawsWorld(false);
        engine::InstallEngineRuntime(m_Device.get());
        // A headless run is deterministic: server replies and disk reads arrive in the frame after the one
        // that asked, however long they took.
        engine::BackgroundWork::SetInline(m_Options.headless);
        // A frame's log lines wait a moment for those of the next frames: a fast run made a write per frame.
        engine::SetLogBatchWait(kLogBatchWait);
        // The save coalescing and the update-task queue wait on the engine's real time, which a headless
        // run advances frame by frame.
        DBHelper::SetRealTimeClock([] { return engine::Time::RealTimeExact(); });
        UpdateTaskMgr::getInstance().SetClock([] { return engine::Time::RealTimeExact(); });
        RegisterGameComponents();
        InstallGameConnections();
        UsePackagedDatabase();
        SetUpSignIn(m_Options);
        SetUpLocalPlatform(m_Options);
        // Headless, nobody listens, and a mixer running on its own clock would decide which channel is
        // still busy: the game stays silent there.
        if (!m_Options.headless) engine::AudioDevice::Instance().Open();
        if (!m_Options.inputScript.empty()) {
            m_Script = engine::InputScript::Load(m_Options.inputScript);
            if (!m_Script) return false;
        }
        engine::Engine& world = engine::Engine::Instance();
        if (!m_Options.headless) world.SetClock(std::make_unique<engine::SystemClock>());
        // A player at a desktop gets the links of the game opened in the browser; headless runs log them.
        if (!m_Options.headless) engine::SetOpenUrlHandler(engine::DesktopUrlHandler());
        AddLoopHandlers(world);
        m_SceneCallback = engine::SceneManager::Instance().AddSceneLoadedCallback(
            [this](const engine::Scene& scene) { OnSceneStarted(scene.name); });
        m_FirstLoad = engine::SceneManager::Instance().LoadSceneAsync(m_Options.startScene);
        return m_FirstLoad && !m_FirstLoad->failed;
    }

    // A headless run is deterministic: every server reply is in before the next frame is stepped, so the
    // frame that handles it does not depend on how fast the server answered (or how busy the machine is).
    // The wait is bounded; a request that hangs is left to its own timeout.
    static void WaitForPendingReplies() {
        constexpr auto kLongestWait = std::chrono::seconds(10);
        const auto start = std::chrono::steady_clock::now();
        while (engine::HttpClient::PendingCount() > 0 && std::chrono::steady_clock::now() - start < kLongestWait)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    int Run() {
        engine::Engine& world = engine::Engine::Instance();
        while (!m_ExitCode) {
            if (m_Options.headless) {
                WaitForPendingReplies();
                world.Frame(m_Options.frameTime);
            } else {
                world.Frame();
                engine::FramePacer::Instance().WaitForNextFrame();
            }
            CheckTimeLimit();
            if (!m_ExitCode && m_AfterFrame) m_ExitCode = m_AfterFrame();
            if (!m_ExitCode && g_StopRequested.load()) StopOnSignal();
            if (m_FirstLoad && m_FirstLoad->failed) {
                engine::LogError("the first scene {} could not be loaded", m_Options.startScene);
                m_ExitCode = kExitBadStart;
            }
        }
        // Components get their last word while every object still exists.
        world.ApplicationQuit();
        // Game data saved in the last second waits for its delayed write: a game that ends (its window
        // closed, its time up, a script done) writes it now instead of losing it.
        if (DBHelper::IsSavePending()) DBHelper::InvokeSaveGameData();
        return *m_ExitCode;
    }

    // Writes the last frame when a screenshot was asked for; false when it could not be written.
    bool WriteScreenshot() {
        if (m_Options.screenshotFile.empty() || !m_Device) return true;
        if (engine::CaptureFrameToPng(*m_Device, m_Options.screenshotFile)) return true;
        engine::LogError("screenshot not written: {}", m_Options.screenshotFile);
        return false;
    }

    ~GameSession() {
        engine::SceneManager::Instance().RemoveSceneLoadedCallback(m_SceneCallback);
        engine::Engine::Instance().Reset();
        engine::AudioDevice::Instance().Close();
        engine::SetMainRenderDevice(nullptr);
        engine::BackgroundWork::SetInline(false);
        engine::SetLogBatchWait(std::chrono::milliseconds(0));
    }

private:
    void AddLoopHandlers(engine::Engine& world) {
        world.AddPhaseHandler(
            engine::Phase::Input, [this](float, float) { ReadInput(); }, -1000);
        // The coalesced save and, once the boot has started it, the update-task queue.
        world.AddPhaseHandler(engine::Phase::AfterDelayedCalls, [](float, float) {
            DBHelper::Tick();
            if (SceneSplash::s_QueueStarted) UpdateTaskMgr::getInstance().Update();
        });
        engine::InstallFrameBoundaries(*m_Device);
    }

    void ReadInput() {
        engine::Input& input = engine::Input::Instance();
        input.BeginFrame();
        if (!m_Options.headless && input.PumpSdlEvents()) m_ExitCode = 0;
        if (m_Script) m_Script->Step(static_cast<long>(engine::Time::frameCount()), input);
    }

    // The game data is written as on a scene change, so a stopped run loses nothing.
    void StopOnSignal() {
        engine::LogInfo("stop signal received; saving and exiting");
        DBHelper::PersitGameData();
        m_ExitCode = kExitOk;
    }

    void OnSceneStarted(const std::string& name) {
        engine::LogInfo("scene: {}", name);
        SceneConfig::ApplyFrameRateFor(name);
        if (name == "Home" || name == "StoryMode") ReportUnconnectedPoints();
        if (!m_Options.exitOnScene.empty() && name == m_Options.exitOnScene) m_ExitCode = 0;
    }

    // By the time a player reaches Home or a run, every declared connection point must have been
    // installed; the boot tests read this line.
    static void ReportUnconnectedPoints() {
        std::vector<std::string> missing = engine::ConnectionPointBase::NotInstalled();
        if (missing.empty()) return;
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        engine::LogError("connection points left unconnected: {}", names);
    }

    void CheckTimeLimit() {
        if (m_ExitCode || m_Options.maxSeconds <= 0) return;
        if (engine::Time::realtimeSinceStartup() < m_Options.maxSeconds) return;
        if (m_Options.exitOnScene.empty()) {
            m_ExitCode = 0;
        } else {
            engine::LogError("time limit of {} s reached before scene {} started", m_Options.maxSeconds,
                             m_Options.exitOnScene);
            m_ExitCode = 3;
        }
    }

    const GameOptions& m_Options;
    AfterFrameHook m_AfterFrame;
    std::unique_ptr<engine::RenderDevice> m_Device;
    std::optional<engine::InputScript> m_Script;
    std::shared_ptr<engine::AsyncOperation> m_FirstLoad;
    std::optional<int> m_ExitCode;
    int m_SceneCallback = 0;
};

}  // namespace

void RequestGameStop() { g_StopRequested.store(true); }

void SeedRandomSources(uint32_t seed) {
    engine::SeedSharedRandom(seed);
    GameUtils::SeedRandom(seed);
    RulesQueries::SeedRandom(seed);
    MediationUtils::SeedRandom(seed);
    LocalNotificationMgr::SeedRandom(seed);
    CartoucheController::SeedSpinRandom(seed);
}

int RunGame(const GameOptions& given, AfterFrameHook afterFrame) {
    GameOptions options = given;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (auto problem = CheckGamePaths(options)) {
        std::fprintf(stderr, "game: %s\n", problem->c_str());
        return kExitBadStart;
    }
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr, "game: no display to open a window on; run with --headless, or set DISPLAY\n");
        return kExitBadStart;
    }
    g_StopRequested.store(false);
    InstallStopSignals();
    if (options.headless) {
        // No window and no sound card: SDL's dummy drivers keep SDL quiet and the run reproducible.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options.logFile.empty()) engine::SetLogFile(options.logFile);
    SetUpFolders(options);
    if (options.seed) SeedRandomSources(*options.seed);
    if (!options.clockStart.empty()) engine::DateTime::StartClockAt(*engine::DateTime::Parse(options.clockStart));
    int code = kExitBadStart;
    {
        GameSession session(options, std::move(afterFrame));
        if (session.Start()) {
            code = session.Run();
            if (!session.WriteScreenshot() && code == kExitOk) code = kExitScreenshotFailed;
        } else {
            engine::LogError("the game could not start in scene {}", options.startScene);
        }
    }
    engine::SetLogFile("");
    return code;
}
