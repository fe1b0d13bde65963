// The headless boot of the shipped scenes against the stand-in server, in-process: the stand-in goes
// down just as the boot asks for the player's data, the boot then waits on its retry popup, and once the
// stand-in is back the retry carries the boot on to Home. A player signed in on one boot is signed in at
// the next without the sign-in popup, and the signed requests of that boot are taken.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameConnections.h"
#include "app/AppComponents.h"
#include "app/BootComponents.h"
#include "app/PopupMessage.h"
#include "app/SceneSplash.h"
#include "app/StartupCheck.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "e2e/StandInClient.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MainDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/EngineRuntime.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/LoginPopups.h"
#include "net/NFTPopups.h"
#include "net/NetComponents.h"
#include "rules/UpdateTaskMgr.h"
#include "server/GameServer.h"

namespace {

using nlohmann::json;

constexpr const char* kEmail = "restart.player@test.example";
constexpr const char* kPassword = "secret-pass-2";
constexpr float kFrame = 1.0f / 60.0f;

class BootServerRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = std::filesystem::temp_directory_path() / ("rqm_boot_restart_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "data");
        engine::SetLogFile((m_Dir / "game.log").string());
        ASSERT_TRUE(StartServer(0));
        CreateAccountWithFinishedTutorial();
        SetUpGame();
    }

    void TearDown() override {
        APIService::SendTransport() = nullptr;
        engine::BackgroundWork::SetInline(false);
        engine::SceneManager::Instance().RemoveSceneLoadedCallback(m_SceneCallback);
        engine::Engine::Instance().Reset();
        engine::SetMainRenderDevice(nullptr);
        NFTPopupLogin::s_Scripted.reset();
        UI::Home::PopupLinkFB::s_ScriptedChoice.reset();
        SceneSplash::ResetForTests();
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        DBHelper::ResetForTests();
        DBService::getInstance().Close();
        m_Server.reset();
        engine::SetLogFile("");
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    bool StartServer(int port) {
        server::ServerOptions opts;
        opts.port = port;
        opts.dbPath = (m_Dir / "server.db").string();
        opts.configDbPath = std::string(GAME_BUILD_DIR) + "/rqm_database.db";
        m_Server = std::make_unique<server::GameServer>(opts);
        if (!m_Server->Start()) return false;
        m_Port = m_Server->Port();
        return true;
    }

    // The hub account and its server player exist already, with the first tutorial done, so a fresh
    // device that signs in with it is headed for Home.
    void CreateAccountWithFinishedTutorial() {
        std::string base = "http://127.0.0.1:" + std::to_string(m_Port);
        json body = {{"access_token", standin::HubAccessToken(base, kEmail, kPassword)},
                     {"update_type", 0},
                     {"config_set_name", "main"},
                     {"os_type", "android"}};
        json game = standin::PostJson(
            base + "/login/login_quillon?player_id=seed-device&provider_id=AND_Home&version_code=39", body);
        ASSERT_TRUE(game.is_object() && game.value("success", 0) == 1) << game.dump();
        int port = m_Port;
        m_Server.reset();
        MarkTutorialDone();
        ASSERT_TRUE(StartServer(port));
    }

    void MarkTutorialDone() {
        ASSERT_TRUE(standin::MarkTutorialDone((m_Dir / "server.db").string(), "seed-device"));
    }

    // What the game executable sets up for a headless run (a fresh data folder, the shipped content and
    // database, the scripted hub login, background work on the calling thread), with the real HTTP client
    // behind a recording transport. Work on threads would let the simulated minute of a wait run out in
    // a fraction of a wall second, before a slow machine has finished it.
    void SetUpGame() {
        engine::BackgroundWork::SetInline(true);
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::SetDataPath((m_Dir / "data").string());
        engine::PreferenceStore::Instance().Open((m_Dir / "data" / "prefs.json").string());
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        SceneSplash::ResetForTests();
        m_Device = engine::CreateRenderDevice(engine::RenderMode::Null, 1280, 720, "boot");
        engine::InstallEngineRuntime(m_Device.get());
        RegisterAppComponents();
        RegisterNetComponents();
        RegisterBootComponents();
        InstallGameConnections();
        DBService::SetPackagedDatabasePath(std::string(GAME_BUILD_DIR) + "/rqm_database.db");
        APIService::getInstance().SetDevServer("http://127.0.0.1:" + std::to_string(m_Port));
        NFTPopupLogin::s_Scripted = NFTPopupLogin::ScriptedAnswer{kEmail, kPassword};
        UI::Home::PopupLinkFB::s_ScriptedChoice = UI::Home::LinkFBResult::SyncServer;
        APIService::SendTransport() = [this](engine::HttpRequest request,
                                             std::function<void(const engine::HttpResponse&)> done) {
            bool isLoad = request.url.find("/load_player_data") != std::string::npos;
            if (isLoad) ++m_Loads;
            m_Paths.push_back(APIService::UrlPath(request.url));
            // The stand-in goes down under the boot's first player-data request.
            if (isLoad && m_Loads == 1 && m_StopAtFirstLoad) StopServer();
            engine::HttpClient::Send(std::move(request), std::move(done));
        };
        engine::Engine& world = engine::Engine::Instance();
        world.AddPhaseHandler(engine::Phase::AfterDelayedCalls, [](float, float) {
            DBHelper::Tick();
            if (SceneSplash::s_QueueStarted) UpdateTaskMgr::getInstance().Update();
        });
        m_SceneCallback = engine::SceneManager::Instance().AddSceneLoadedCallback(
            [this](const engine::Scene& scene) { m_Scenes.push_back(scene.name); });
    }

    void StopServer() {
        m_StoppedPort = m_Port;
        m_Server->Stop();
        m_Server.reset();
    }

    // The retry popup of the failed player-data load, when it is up.
    static PopupMessage* RetryPopup() {
        PopupMessage* popup = PopupMessage::GetIfExists();
        if (!popup || !popup->GetGameObject()->activeInHierarchy() || popup->IsHiding()) return nullptr;
        return popup->m_LbMiddle == "RETRY" && popup->m_OnClickMiddle ? popup : nullptr;
    }

    bool Reached(const std::string& scene) const {
        return std::find(m_Scenes.begin(), m_Scenes.end(), scene) != m_Scenes.end();
    }

    // Steps frames as the headless runner does, waiting out each frame while a request is in flight.
    template <class Pred>
    bool StepUntil(Pred done, double simulatedSeconds) {
        for (int i = 0; i < static_cast<int>(simulatedSeconds / kFrame) && !done(); ++i) {
            if (engine::HttpClient::PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
            engine::Engine::Instance().Frame(kFrame);
        }
        return done();
    }

    std::filesystem::path m_Dir;
    std::unique_ptr<server::GameServer> m_Server;
    std::unique_ptr<engine::RenderDevice> m_Device;
    int m_Port = 0;
    int m_StoppedPort = 0;
    int m_Loads = 0;
    int m_SceneCallback = 0;
    bool m_StopAtFirstLoad = true;
    std::vector<std::string> m_Scenes;
    std::vector<std::string> m_Paths;  // of every request sent
};

TEST_F(BootServerRestartTest, RetryAfterTheServerIsBackReachesHome) {
    auto first = engine::SceneManager::Instance().LoadSceneAsync("SplashScreen");
    ASSERT_TRUE(first && !first->failed);

    ASSERT_TRUE(StepUntil([] { return RetryPopup() != nullptr; }, 60))
        << "no retry popup after the failed load";
    EXPECT_EQ(m_Loads, 1);
    EXPECT_FALSE(m_Server);
    // While the stand-in is away the popup holds the boot; nothing moves on by itself.
    EXPECT_FALSE(StepUntil([this] { return Reached("Home") || m_Loads > 1; }, 5));
    ASSERT_TRUE(RetryPopup());

    ASSERT_TRUE(StartServer(m_StoppedPort));
    RetryPopup()->OnClickMiddle();
    ASSERT_TRUE(StepUntil([this] { return Reached("Home"); }, 60)) << "the boot did not reach Home";
    EXPECT_EQ(m_Loads, 2);
    EXPECT_FALSE(Reached("StoryMode"));
    ASSERT_TRUE(DBHelper::GetGameData());
}

TEST_F(BootServerRestartTest, APlayerSignedInOnceIsSignedInAtTheNextBootAndItsSignedRequestsAreTaken) {
    m_StopAtFirstLoad = false;
    auto first = engine::SceneManager::Instance().LoadSceneAsync("SplashScreen");
    ASSERT_TRUE(first && !first->failed);
    ASSERT_TRUE(StepUntil([this] { return Reached("Home"); }, 60)) << "the first boot did not reach Home";
    const std::string firstToken = APIHelper::GetPlayerToken();
    ASSERT_FALSE(firstToken.empty());

    // The next boot is a new process: what is in memory (the token, the session's signing template) is
    // gone; the data folder with its credential file stays. No sign-in is scripted for it.
    APIService::ResetForTests();
    APIService::getInstance().SetDevServer("http://127.0.0.1:" + std::to_string(m_Port));
    APIService::SendTransport() = [this](engine::HttpRequest request,
                                         std::function<void(const engine::HttpResponse&)> done) {
        m_Paths.push_back(APIService::UrlPath(request.url));
        engine::HttpClient::Send(std::move(request), std::move(done));
    };
    APIHelper::PLAYER_TOKEN.clear();
    SceneSplash::ResetForTests();
    NFTPopupLogin::s_Scripted.reset();
    m_Scenes.clear();
    m_Paths.clear();
    auto second = engine::SceneManager::Instance().LoadSceneAsync("SplashScreen");
    ASSERT_TRUE(second && !second->failed);
    ASSERT_TRUE(StepUntil([this] { return Reached("Home"); }, 60)) << "the second boot did not reach Home";
    auto sent = [this](const std::string& path) {
        return std::find(m_Paths.begin(), m_Paths.end(), path) != m_Paths.end();
    };
    EXPECT_TRUE(sent("/login/login_device"));
    EXPECT_FALSE(sent("/login/login_quillon"));
    EXPECT_FALSE(engine::FindObjectOfType<NFTPopupLogin>(false)) << "the sign-in popup is shown";
    // The device login opened a session of its own: a signed request of this boot is taken.
    EXPECT_NE(APIHelper::GetPlayerToken(), firstToken);
    std::optional<bool> taken;
    APIService::getInstance().UpdatePlayerData(APIHelper::GetPlayerToken(), {{"avatar", "a1"}},
                                               [&taken](bool ok, int, auto) { taken = ok; });
    ASSERT_TRUE(StepUntil([&taken] { return taken.has_value(); }, 10));
    EXPECT_TRUE(*taken) << "a signed request after the resumed sign-in was refused";
}

}  // namespace
