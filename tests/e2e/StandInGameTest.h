/*
 * Runs the real game and the server in one process, joined by HTTP on the loopback address. SetUp
 * creates the player through the server, edits the stored row while no server is running, restarts
 * the server on the same port and then wires the engine. Tests move time forward only through
 * Step, StepUntil and ClickAt, so game time advances by fixed frames and not by the wall clock.
 * Much of the state is process-wide (singletons, scripted popup answers, the main render device),
 * so TearDown has to undo what SetUpGame installs before the next test.
 */
#pragma once
// A player's game booted headless or in a window against the in-process stand-in server: a new account
// signed in through the hub, its tutorial marked done, the shipped scenes and database, frames stepped by
// hand, and clicks at screen points. Tests of whole screens derive from it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Time.h"
#include "rules/UpdateTaskMgr.h"
#include "data/DBHelper.h"
#include "GameConnections.h"
#include "app/AppComponents.h"
#include "app/BootComponents.h"
#include "app/MyUtils.h"
#include "app/SceneSplash.h"
#include "app/StartupCheck.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "data/tables/DBGameData.h"
#include "e2e/StandInClient.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/HomeComponents.h"
#include "home/HomeLinks.h"
#include "home/SceneHome.h"
#include "home/UIHeader.h"
#include "home/SceneWorld.h"
#include "home/WorldWidgets.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/LoginPopups.h"
#include "net/NFTPopups.h"
#include "net/NetComponents.h"
#include "rules/UpdateTaskMgr.h"
#include "server/GameServer.h"


namespace standin {


using nlohmann::json;

// Used twice and must match: SetUp registers the hub account with this pair, and the scripted
// login popup later answers with it.
constexpr const char* kEmail = "screen.player@test.example";
constexpr const char* kPassword = "secret-pass-3";
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class StandInGameTest : public ::testing::Test {
protected:
    // The scratch folder's name (the process id is added), one per test suite.
    virtual std::string DirName() const { return "rqm_home_screen"; }

    void SetUp() override {
        // The process id keeps parallel test processes apart. Tests within one process get the
        // same path, so whatever an earlier one left is removed first.
        m_Dir = std::filesystem::temp_directory_path() / (DirName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "data");
        engine::SetLogFile((m_Dir / "game.log").string());
        server::ServerOptions opts;
        // Port 0 lets the system pick a free port; the real number is read from Port() after
        // Start.
        opts.port = 0;
        opts.dbPath = (m_Dir / "server.db").string();
        opts.configDbPath = std::string(GAME_BUILD_DIR) + "/rqm_database.db";
        m_Server = std::make_unique<server::GameServer>(opts);
        ASSERT_TRUE(m_Server->Start());
        std::string base = "http://127.0.0.1:" + std::to_string(m_Server->Port());
        // A refused hub login gives an empty token and no failure here; the first reply that is
        // asserted is the game login's.
        json body = {{"access_token", standin::HubAccessToken(base, kEmail, kPassword)},
                     {"update_type", 0},
                     {"config_set_name", "main"},
                     {"os_type", "android"}};
        json game = standin::PostJson(
            base + "/login/login_quillon?player_id=screen-device&provider_id=AND_Home&version_code=39", body);
        // PostJson answers a null value on an HTTP failure and a discarded one on unparsable text.
        // is_object() rejects both, and must come first because value() throws on anything but an
        // object.
        ASSERT_TRUE(game.is_object() && game.value("success", 0) == 1) << game.dump();
        int port = m_Server->Port();
        // The login above had to come first, since the update needs an existing player row. The
        // server is destroyed before its database is edited, so it cannot hold or write back older
        // data.
        m_Server.reset();
        MarkTutorialDone();
        // The old port is asked for again because base, built from it, is still handed to the game
        // below.
        opts.port = port;
        m_Server = std::make_unique<server::GameServer>(opts);
        ASSERT_TRUE(m_Server->Start());
        SetUpGame(base);
    }

    void TearDown() override {
        engine::BackgroundWork::SetInline(false);
        engine::SceneManager::Instance().RemoveSceneLoadedCallback(m_SceneCallback);
        engine::Engine::Instance().Reset();
        // The global pointer is cleared before the device is destroyed, so it never points at a
        // dead object.
        engine::SetMainRenderDevice(nullptr);
        m_Device.reset();
        NFTPopupLogin::s_Scripted.reset();
        UI::Home::PopupLinkFB::s_ScriptedChoice.reset();
        HomeLinks::Reset();
        SceneSplash::ResetForTests();
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        DBHelper::ResetForTests();
        DBService::getInstance().Close();
        m_Server.reset();
        engine::SetLogFile("");
        // With an error code, remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // The id is the player_id sent at login. The namespace is spelled out because this member
    // hides the free function of the same name.
    void MarkTutorialDone() {
        ASSERT_TRUE(standin::MarkTutorialDone((m_Dir / "server.db").string(), "screen-device"));
    }

    // As in a headless run of the game: replies and disk work in the frame that asked, and the save and
    // task clocks on the frames' time, so a busy machine (a parallel test run) cannot let a simulated wait
    // run out before the work behind it is done.
    void SetUpGame(const std::string& base) {
        engine::BackgroundWork::SetInline(true);
        DBHelper::SetRealTimeClock([] { return engine::Time::RealTimeExact(); });
        UpdateTaskMgr::getInstance().SetClock([] { return engine::Time::RealTimeExact(); });
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::SetDataPath((m_Dir / "data").string());
        engine::PreferenceStore::Instance().Open((m_Dir / "data" / "prefs.json").string());
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        SceneSplash::ResetForTests();
        // Templates cached by an earlier test hold sprites of that test's device.
        engine::Resources::ClearCache();
        engine::Sprite::ClearCache();
        m_Device = engine::CreateRenderDevice(engine::RenderMode::Window, kWidth, kHeight, "home screen");
        engine::InstallEngineRuntime(m_Device.get());
        RegisterAppComponents();
        RegisterNetComponents();
        RegisterBootComponents();
        RegisterHomeComponents();
        InstallGameConnections();
        DBService::SetPackagedDatabasePath(std::string(GAME_BUILD_DIR) + "/rqm_database.db");
        APIService::getInstance().SetDevServer(base);
        NFTPopupLogin::s_Scripted = NFTPopupLogin::ScriptedAnswer{kEmail, kPassword};
        UI::Home::PopupLinkFB::s_ScriptedChoice = UI::Home::LinkFBResult::SyncServer;
        engine::Engine& world = engine::Engine::Instance();
        // Saving ticks on each frame, but the task manager is updated only once the splash scene
        // has started its queue.
        world.AddPhaseHandler(engine::Phase::AfterDelayedCalls, [](float, float) {
            DBHelper::Tick();
            if (SceneSplash::s_QueueStarted) UpdateTaskMgr::getInstance().Update();
        });
        // The orders -1000 and 1000 bracket the render phase: drawing handlers must be registered
        // between them to land inside the frame.
        world.AddPhaseHandler(
            engine::Phase::Render, [this](float, float) { m_Device->BeginFrame(engine::Color::Black()); }, -1000);
        world.AddPhaseHandler(engine::Phase::Render, [this](float, float) { m_Device->EndFrame(); }, 1000);
        m_SceneCallback = engine::SceneManager::Instance().AddSceneLoadedCallback(
            [this](const engine::Scene& scene) { m_Scenes.push_back(scene.name); });
    }

    // Looks through the history of loaded scenes, so it stays true after the game has moved on to
    // another scene.
    bool Reached(const std::string& scene) const {
        return std::find(m_Scenes.begin(), m_Scenes.end(), scene) != m_Scenes.end();
    }

    // Checks done before each step and again after the last, so a condition already true costs no
    // frame and one met by the final step counts. The limit is in game time: 60 seconds gives 3599
    // steps, as kFrame rounds slightly above 1/60 and the cast truncates.
    template <class Pred>
    bool StepUntil(Pred done, double simulatedSeconds) {
        for (int i = 0; i < static_cast<int>(simulatedSeconds / kFrame) && !done(); ++i) Step();
        return done();
    }
    void Step() {
        // Replies take real time while frames are simulated. Without this sleep, StepUntil could
        // use up its limit before the server had answered; with nothing pending, frames run at
        // full speed.
        if (engine::HttpClient::PendingCount() > 0) std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
        engine::Input::Instance().BeginFrame();
        engine::Engine::Instance().Frame(kFrame);
    }
    // Press and release go into two separate frames, each injected after the input's BeginFrame
    // and before the engine frame that should see it. Effects that take longer need further steps
    // from the caller.
    void ClickAt(engine::Vec2 screen) {
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectMouseDown(0, screen);
        engine::Engine::Instance().Frame(kFrame);
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectMouseUp(0, screen);
        engine::Engine::Instance().Frame(kFrame);
    }

    void BootToBuiltHome() {
        auto first = engine::SceneManager::Instance().LoadSceneAsync("SplashScreen");
        ASSERT_TRUE(first && !first->failed);
        ASSERT_TRUE(StepUntil([this] { return Reached("Home"); }, 60)) << "the boot did not reach Home";
        // The screen is built once the player's data has been reloaded: the world card shows.
        ASSERT_TRUE(StepUntil(
            [] {
                // The null checks come first because the scene and its card may not exist yet.
                // Waiting for no pending requests keeps the test from starting on a half-loaded
                // screen.
                auto* scene = SceneHome::GetInstance();
                return scene && scene->itemWorld && scene->itemWorld->GetGameObject()->activeSelf() &&
                       engine::HttpClient::PendingCount() == 0;
            },
            30));
        // Half a simulated second more, to let the screen settle.
        for (int i = 0; i < 30; ++i) Step();
    }
    // Writes a picture only when the named environment variable is set; its value is the output
    // path.
    void Capture(const char* envName) {
        if (const char* keep = std::getenv(envName)) m_Device->CaptureToPng(keep);
    }

    // A missing object or one without a RectTransform gives a default Rect and no failure, so a
    // test should check that the object exists.
    static engine::Rect ScreenRectOf(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        if (!object) return {};
        auto* rect = object->GetComponent<engine::RectTransform>();
        return rect ? rect->GetScreenRect() : engine::Rect{};
    }
    static bool Inside(const engine::Rect& inner, float x0, float y0, float x1, float y1) {
        // Edges count as inside: x 0 with width 1280 fits the range 0 to 1280.
        return inner.x >= x0 && inner.y >= y0 && inner.x + inner.w <= x1 && inner.y + inner.h <= y1;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons mean touching edges do not overlap: with a from 0 to 100 and b
        // starting at 100, 100 < 100 is false.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    std::filesystem::path m_Dir;
    std::unique_ptr<server::GameServer> m_Server;
    std::unique_ptr<engine::RenderDevice> m_Device;
    // Handle needed to remove the callback, which captures this fixture and must not outlive it.
    int m_SceneCallback = 0;
    // Scene names in load order, repeats included.
    std::vector<std::string> m_Scenes;
};

}  // namespace standin
