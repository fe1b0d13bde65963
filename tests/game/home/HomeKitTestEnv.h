/*
 * Builds on AppTest and gives tests helpers to prepare data, run frames and look at popup parts. A
 * test queues reply bodies in m_Replies before it triggers a request; the transport notes the URL
 * in m_Requests, takes the oldest body and posts the answer to the main thread executor. Services,
 * credentials and remote defaults are global, so SetUp points them at this fixture and TearDown
 * puts them back.
 */
#pragma once
// The shell's test world with the home components registered, the shipped UI templates and pictures
// the kit loads copied into the private assets folder, remote values settable per test, and a fake
// server transport for the account level-up and the feedback.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "game/app/AppTestEnv.h"
#include "home/HomeComponents.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/CredentialStore.h"
#include "services/remote_config/MyFirebase.h"

namespace hometest {

class HomeKitTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        for (const char* folder : {"Prefabs/UI/Common", "Prefabs/UI/Home", "Prefabs/UI/Equipment", "Prefabs/UI/Chest",
                                   "Prefabs/UI/Items", "Images", "Sprites/UI", "Anim/UI"})
            CopyShippedAssets(folder);
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        CredentialStore::Instance().SetFilePath((m_Dir / "data" / "credentials.json").string());
        APIService::getInstance().API_ENDPOINT = "http://game.test";
        RegisterHomeComponents();
        m_Remote = MyFirebase::LoadDefaultData();
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Remote);
        // Replies are used up in order, one per request. With the queue empty the request fails
        // with an error, which is how a test plays a lost connection.
        APIService::SendTransport() = [this](engine::HttpRequest request,
                                             std::function<void(const engine::HttpResponse&)> done) {
            m_Requests.push_back(request.url);
            engine::HttpResponse reply;
            if (!m_Replies.empty()) {
                reply.status = 200;
                reply.body = m_Replies.front();
                m_Replies.erase(m_Replies.begin());
            } else {
                reply.error = "no canned reply";
            }
            // Posting the answer lets the sender return before its callback runs, as with a real
            // network call.
            engine::MainThreadExecutor::Instance().Post([reply, done] { done(reply); });
        };
    }

    void TearDown() override {
        // Answers still waiting are delivered while the services and the fixture exist, before the
        // resets below.
        engine::MainThreadExecutor::Instance().RunPending();
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        CredentialStore::Instance().SetFilePath("");
        // SetDefaults was given the address of m_Remote, which dies with the fixture.
        MyFirebase::LocalRemoteConfig::SetDefaults(nullptr);
        AppTest::TearDown();
    }

    void SetRemote(const std::string& key, int value) {
        m_Remote[key] = value;
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Remote);
    }

    // A saved game data row of the current player with the given purse and account level.
    std::shared_ptr<DBGameData> GiveGameData(int ruby, int level = 1, int64_t exp = 0) {
        // The database opens on the first call only, so tests without game data skip it and later
        // calls just replace the row.
        if (!m_DbOpen) OpenDb();
        m_DbOpen = true;
        auto data = std::make_shared<DBGameData>();
        data->ruby = ruby;
        data->level = level;
        data->exp = exp;
        data->playerUid = DBHelper::GetPlayerId();
        DBHelper::ReplaceGameData(data);
        return DBHelper::GetGameData();
    }

    // One frame is 0.02 s, so Frames(50) is one second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Instance().Frame(0.02f);
    }

    // Looks at the part's own active flag, not its parents', so a part under a hidden parent still
    // counts as shown. An empty handle counts as hidden.
    template <typename T>
    static bool IsShown(const engine::Handle<T>& part) {
        if (!part) return false;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return part->activeSelf();
        } else {
            return part->GetGameObject()->activeSelf();
        }
    }

    bool m_DbOpen = false;
    RemoteDefaults m_Remote;
    std::vector<std::string> m_Requests;
    std::vector<std::string> m_Replies;
};

}  // namespace hometest
