/*
 * Exercises the sign-in flow and the small rules around it: refusal texts, form checks, the
 * version gate, language choice and resumable runs. A flow test queues server replies, and Login
 * then starts LoginManager::LoginToServer and pumps until its task ends. When the server reports a
 * linked account, control passes through LoginManager::LinkChoice, and the answer decides whether
 * a second request follows. Replies are used in order, so both have to be queued before Login is
 * called. Token, game data and queued update tasks are shared state that the flow tests set up
 * first. The rule tests call static functions on tables of cases.
 */
#include <gtest/gtest.h>

#include "NetTestEnv.h"
#include "app/MyUtils.h"
#include "app/SceneSplash.h"
#include "app/StartupCheck.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/platform/Platform.h"
#include "net/LoginManager.h"
#include "net/LoginPopups.h"
#include "net/NFTGameConfig.h"
#include "net/NFTPopups.h"
#include "net/NFTsAPIHelper.h"
#include "rules/UpdateTaskMgr.h"

using UI::Home::LinkFBInfo;
using UI::Home::LinkFBResult;

namespace {

// The first part of the token is the same p1 as the player's uid, which is how the tests recognise
// the account that signed in.
const char* kLoginOk =
    R"({"success":1,"data":{"token":"p1|dev|sess-1","player":{"uid":"p1","username":"Ann"}}})";
// Error code 3 is not a final refusal: it starts the link conflict, and the data describes the
// account on the server.
const char* kLinked =
    R"({"success":0,"error_code":3,"msg":"linked","data":{"slevel":7,"sexp":30,"sruby":90}})";

class LoginTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Net.Install();
        m_Asked = 0;
        // Answers in place of the popup: it counts the question, keeps the info shown and returns
        // a finished task. m_Choice is read when the question comes, so a test can set it at any
        // time before Login.
        LoginManager::LinkChoice() = [this](LinkFBInfo info) {
            ++m_Asked;
            m_Info = info;
            return engine::Task<LinkFBResult>::FromResult(m_Choice);
        };
    }
    // The lambda from SetUp holds a pointer to this fixture, which is gone after the test. Putting
    // the real popup back keeps later code from calling into a destroyed object.
    void TearDown() override {
        LoginManager::LinkChoice() = [](LinkFBInfo info) { return UI::Home::PopupLinkFB::ShowAsync(info); };
        NetTestEnv::TearDown();
    }

    // The request is passed by reference, because the link step writes its update_type there and
    // tests read it afterwards. Pumping to the end before returning also means the caller's object
    // outlives the task.
    LoginFirebaseResult Login(LoginRequest& data) {
        engine::Task<LoginFirebaseResult> task = LoginManager::LoginToServer(data);
        EXPECT_TRUE(PumpUntil([&] { return task.IsDone(); }));
        return task.GetResult();
    }

    // Makes the device look like one already played on by p0. Token and game data name the same
    // player, so the saved level belongs to the current account.
    static void SetLocalLevel(int level) {
        APIHelper::SetPlayerToken("p0|dev|old");
        auto data = std::make_shared<DBGameData>();
        data->uid = "g1";
        data->playerUid = "p0";
        data->level = level;
        DBHelper::SaveGameData(data);
    }

    // Counts the rows of all accounts, unlike GetPendingTask, which is asked for one account.
    static size_t QueuedTasks() { return DBService::getInstance().GetList<DBUpdateTask>().size(); }

    int m_Asked = 0;
    LinkFBInfo m_Info;
    LinkFBResult m_Choice = LinkFBResult::None;
};

}  // namespace

// A lost reply becomes -1, while a refusal keeps the server's own code. The token is stored and a
// reload asked for only on success.
TEST_F(LoginTest, ServerLoginOutcomes) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool success;
        int code;
        bool reload;
    };
    const Case cases[] = {
        {"success", 200, kLoginOk, true, 0, true},
        {"no reply", 0, "", false, -1, false},
        {"force update", 200, R"({"success":0,"error_code":14,"msg":"update"})", false, 14, false},
        {"other refusal", 200, R"({"success":0,"error_code":8,"msg":"no player"})", false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The success case leaves a token behind, which would break the check for an empty token
        // in the cases after it.
        APIHelper::ClearPlayerToken();
        m_Net.Reply(c.status, c.body);
        LoginRequest data;
        LoginFirebaseResult r = Login(data);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.error_code, c.code);
        EXPECT_EQ(r.need_reload, c.reload);
        EXPECT_EQ(APIHelper::GetPlayerToken(), c.success ? "p1|dev|sess-1" : "");
    }
}

// A queued task is player data the server has not seen yet. Signing in must save the new player
// without emptying the queue, or that change would be lost.
TEST_F(LoginTest, SuccessfulLoginKeepsUnsentUpdateTasks) {
    UpdateTaskMgr::CreateTask("task_update_player_data", "override", R"({"username":"Ann"})");
    ASSERT_EQ(QueuedTasks(), 1u);
    m_Net.Reply(200, kLoginOk);
    LoginRequest data;
    ASSERT_TRUE(Login(data).success);
    EXPECT_EQ(QueuedTasks(), 1u);
    ASSERT_NE(DBHelper::GetPlayer(), nullptr);
    EXPECT_EQ(DBHelper::GetPlayer()->uid, "p1");
}

// Two accounts on one device: each queued row goes out only under the token of the account that queued
// it, also a row written before rows were marked; taking the server's account drops the device's rows.
TEST_F(LoginTest, TwoAccountsOnOneDeviceNeverMixTheirQueuedRows) {
    // Looks up the current account at each call, so the same helper gives different rows once the
    // token has changed.
    auto pendingNames = [] {
        std::vector<std::string> names;
        for (const auto& row : UpdateTaskMgr::GetPendingTask(0, UpdateTaskMgr::CurrentAccount()))
            names.push_back(row->data);
        return names;
    };
    APIHelper::SetPlayerToken("pa|dev|sess-a");
    UpdateTaskMgr::CreateTask("task_update_player_data", "override", "a-marked");
    // Inserted directly and not through CreateTask, so the row carries no account mark, like one
    // stored before marks existed. It has to count as belonging to the account in use at that
    // time, pa.
    auto legacy = std::make_shared<DBUpdateTask>();
    legacy->name_code = "task_update_player_data";
    legacy->type = "add";
    legacy->data = "a-unmarked";
    DBService::getInstance().InsertNew(legacy);
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"a-marked", "a-unmarked"}));

    m_Net.Reply(200, kLoginOk);  // account p1 signs in on the same device
    LoginRequest data;
    ASSERT_TRUE(Login(data).success);
    // Both rows of pa are still stored, but the next check finds none of them pending for p1.
    // Keeping and sending are separate: a change of account hides rows and does not delete them.
    EXPECT_EQ(QueuedTasks(), 2u);
    EXPECT_TRUE(pendingNames().empty());
    UpdateTaskMgr::CreateTask("task_update_player_data", "override", "p1-row");
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"p1-row"}));

    // The session part differs from the first token, sess-a2 against sess-a, yet the rows are
    // found again. Ownership therefore does not depend on the session.
    APIHelper::SetPlayerToken("pa|dev|sess-a2");  // account a back
    EXPECT_EQ(pendingNames(), (std::vector<std::string>{"a-marked", "a-unmarked"}));

    // Level 5 makes the conflict ask, and the answer is to take the server's account. By now three
    // rows are queued, two of pa and one of p1, and all of them must go.
    SetLocalLevel(5);
    m_Choice = LinkFBResult::SyncServer;
    m_Net.Reply(200, kLinked);
    m_Net.Reply(200, kLoginOk);
    LoginRequest sync;
    ASSERT_TRUE(Login(sync).success);
    EXPECT_EQ(QueuedTasks(), 0u);
}

// A linked account is settled by the local level or by the player. Level 1 takes the server's data
// unasked, while level 5 or no local data leads to the question. Taking the server's side sends
// update type 2 and needs a reload; overriding it sends type 1 and does not, as the device keeps
// its data. Closing the question ends without success but with code 0, and no second request is
// sent.
TEST_F(LoginTest, LinkConflictFollowsTheChoice) {
    struct Case {
        const char* name;
        int localLevel;  // -1: no local game data
        LinkFBResult choice;
        bool asked;
        bool success;
        int code;
        bool reload;
        int updateType;  // of the second request; -1 when none is sent
    };
    const Case cases[] = {
        {"low level syncs without asking", 1, LinkFBResult::None, false, true, 0, true, 2},
        {"no local data asks; closed", -1, LinkFBResult::None, true, false, 0, false, -1},
        {"high level asks; sync", 5, LinkFBResult::SyncServer, true, true, 0, true, 2},
        {"high level asks; override", 5, LinkFBResult::OverrideServer, true, true, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and token from the case before would otherwise remain, and the case without local
        // data would not be one.
        DBHelper::ClearAllPlayerData();
        if (c.localLevel >= 0) SetLocalLevel(c.localLevel);
        m_Asked = 0;
        m_Choice = c.choice;
        m_Net.requests.clear();
        m_Net.Reply(200, kLinked);
        // The second reply is queued only when a second request is due. One left over would answer
        // the first request of the next case.
        if (c.updateType >= 0) m_Net.Reply(200, kLoginOk);
        LoginRequest data;
        LoginFirebaseResult r = Login(data);
        EXPECT_EQ(m_Asked > 0, c.asked);
        if (c.asked) {
            // The 7 comes from slevel in kLinked, so the question shows the server's level and not
            // the local 5.
            EXPECT_EQ(m_Info.slevel, 7);
        }
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.error_code, c.code);
        EXPECT_EQ(r.need_reload, c.reload);
        ASSERT_EQ(m_Net.requests.size(), c.updateType >= 0 ? 2u : 1u);
        if (c.updateType >= 0) {
            EXPECT_EQ(data.update_type, c.updateType);
        }
    }
}

// The first reply is good and the second is lost. The result must report the lost one as -1 and
// not the earlier code 3.
TEST_F(LoginTest, SecondLinkRequestWithoutReplyIsMinusOne) {
    SetLocalLevel(5);
    m_Choice = LinkFBResult::OverrideServer;
    m_Net.Reply(200, kLinked);
    m_Net.Reply(0);
    LoginRequest data;
    LoginFirebaseResult r = Login(data);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error_code, -1);
}

// Without these services both sign-ins must still finish, since a task that never completes would
// leave the caller waiting. They give an empty result and send nothing to the server.
TEST_F(LoginTest, AbsentSocialAndGamesServiceSignInsEndWithNoRecord) {
    auto fb = LoginManager::DoLoginFacebook();
    auto games = LoginManager::DoLoginPlayServices();
    ASSERT_TRUE(PumpUntil([&] { return fb.IsDone() && games.IsDone(); }));
    EXPECT_FALSE(fb.GetResult().has_value());
    EXPECT_FALSE(games.GetResult().has_value());
    EXPECT_TRUE(m_Net.requests.empty());
}

// The choice goes from no record, to the no-connection code, to the hub's message, and last to a
// text built from the error number. That is why 503 without a message gives "error 503".
TEST(LoginRefusal, NoConnectionIsNotAWrongPassword) {
    EXPECT_EQ(NFTPopupLogin::RefusalText(nullptr), NFTPopupLogin::kNoReply);
    Quillon::API::QuillonLoginResponse offline;
    offline.error_code = NFTsAPIHelper::kNoConnectionStatus;
    EXPECT_EQ(NFTPopupLogin::RefusalText(&offline), NFTPopupLogin::kNoConnection);
    Quillon::API::QuillonLoginResponse refused;
    refused.error_code = 401;
    refused.msg = "Invalid username or password.";
    EXPECT_EQ(NFTPopupLogin::RefusalText(&refused), "Invalid username or password.");
    Quillon::API::QuillonLoginResponse silent;
    silent.error_code = 503;
    EXPECT_EQ(NFTPopupLogin::RefusalText(&silent), "The sign-in was refused (error 503). Please try again.");
}

// The hub record has a name and an e-mail but no auth_id or avatar. Fields it lacks must keep
// their stored values, both in the database and in the update queued for the server.
TEST_F(LoginTest, HubIdentityNeverWipesIdentityFields) {
    APIHelper::SetPlayerToken("p1|dev|sess-1");
    auto player = std::make_shared<DBPlayer>();
    player->uid = "p1";
    player->auth_id = "auth-7";
    player->avatar = "https://img.test/a.png";
    DBHelper::SavePlayer(player);
    LoginRequest record;
    record.username = "Ann Lee";
    record.email = "ann@test.example";
    NFTPopupLogin::AdoptHubIdentity(record);
    auto saved = DBHelper::GetPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->auth_id, "auth-7");
    EXPECT_EQ(saved->avatar, "https://img.test/a.png");
    EXPECT_EQ(saved->username, "Ann Lee");
    EXPECT_EQ(saved->email, "ann@test.example");
    auto tasks = DBService::getInstance().GetList<DBUpdateTask>();
    ASSERT_EQ(tasks.size(), 1u);
    // Looks for the member with an empty value, because sending that would clear the field on the
    // server. Leaving the member out or sending the old value both pass.
    EXPECT_EQ(tasks[0]->data.find(R"("auth_id":"")"), std::string::npos) << tasks[0]->data;
    EXPECT_EQ(tasks[0]->data.find(R"("avatar":"")"), std::string::npos) << tasks[0]->data;
    EXPECT_NE(tasks[0]->data.find("ann@test.example"), std::string::npos);
}

// Checks run in the order name, user name length, allowed characters, password length, matching
// passwords, and the first failure is reported. The pairs 20/21 and 32/33 sit on both sides of the
// upper limits. "an n" is long enough at four characters and fails for its space. The last case
// breaks several rules at once and must report the name.
TEST(RegisterValidation, RulesInOrder) {
    const std::string n20(20, 'a'), n21(21, 'a'), u32(32, 'b'), u33(33, 'b');
    struct Case {
        std::string name, user, pass, confirm;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"Al", "ann", "abcd", "abcd", std::nullopt},
        {n20, u32, "abcd", "abcd", std::nullopt},
        {"A", "ann", "abcd", "abcd", "Name needs 2 to 20 characters."},
        {n21, "ann", "abcd", "abcd", "Name needs 2 to 20 characters."},
        {"Al", "an", "abcd", "abcd", "User name needs 3 to 32 characters."},
        {"Al", u33, "abcd", "abcd", "User name needs 3 to 32 characters."},
        {"Al", "an n", "abcd", "abcd", "User name: use only letters, numbers and . _ - @"},
        {"Al", "a.n_n-@x", "abcd", "abcd", std::nullopt},
        {"Al", "ann", "abc", "abc", "Password needs 4+ characters."},
        {"Al", "ann", "abcd", "abce", "The passwords do not match."},
        {"A", "a b", "x", "y", "Name needs 2 to 20 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.user + "/" + c.pass);
        EXPECT_EQ(BLPopupRegister::Validate(c.name, c.user, c.pass, c.confirm), c.message);
    }
}

// The link is the wallet prefix, "/dapp/" and the address without its scheme, so the http and
// https forms give the same result.
TEST(PartnerConfig, DeepLinkDropsEitherScheme) {
    std::string https = NFTGameConfig::CreateDeeplinkDApp("https://market.test/chest?id=3");
    EXPECT_EQ(https, NFTGameConfig::CreateDeeplinkDApp("http://market.test/chest?id=3"));
    EXPECT_EQ(https, NFTGameConfig::WALLET_DEEPLINK + "/dapp/market.test/chest?id=3");
    EXPECT_EQ(ProviderIDName(ProviderID::AND_Home), "AND_Home");
    EXPECT_EQ(ProviderIDName(ProviderID::IOS_Home), "IOS_Home");
}

// A build equal to or newer than the remote one is current: 39 against 38 passes and 39 against 40
// does not. On Android the device number counts too. With 1 against 99, build 39 is held back
// although the remote build is only 30, while build 37 is let through.
TEST(BootRules, VersionGate) {
    struct Case {
        int app, remote;
        bool android;
        int device, remoteDevice;
        bool current;
    };
    const Case cases[] = {
        {39, 39, false, 0, 0, true}, {39, 40, false, 0, 0, false}, {39, 38, false, 0, 0, true},
        {37, 30, true, 1, 99, true}, {39, 30, true, 1, 99, false}, {39, 30, true, 99, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.app << " " << c.remote << " " << c.android << " " << c.device);
        EXPECT_EQ(SceneSplash::IsBuildCurrent(c.app, c.remote, c.android, c.device, c.remoteDevice),
                  c.current);
    }
}

// An empty choice means that no language is picked. "vi" is turned into "vn" and needs "vn" to be
// enabled, whereas "vn" itself is returned even when it is not in the list. "de" gives nothing
// although it is enabled, so being enabled is not enough.
TEST(BootRules, LanguageChoice) {
    struct Case {
        std::string code;
        std::vector<std::string> enabled;
        std::string choice;
    };
    const Case cases[] = {
        {"vi", {"en", "vn"}, "vn"}, {"vi", {"en"}, ""},   {"vn", {"en"}, "vn"}, {"ru", {"ru"}, "ru"},
        {"ru", {"en"}, ""},         {"fr", {"fr"}, "fr"}, {"cn", {"cn"}, "cn"}, {"de", {"de"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SceneSplash::ChooseLanguage(c.code, c.enabled), c.choice);
    }
}

// The device language reaches the first-start choice through the game's own codes, so a Chinese or
// Vietnamese device picks its language like a Russian or French one.
TEST(BootRules, DeviceLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
        const char* choice;  // with every selectable language enabled
    };
    // The system's codes and the game's differ in places: zh becomes cn, he becomes iw and nb
    // becomes no. Locales without a code of their own, such as "eo" and "C", fall back to "en",
    // and for that code no choice is made even though "en" is in the list.
    const Case cases[] = {
        {"zh_CN.UTF-8", "cn", "cn"}, {"vi_VN", "vn", "vn"}, {"ru_RU.UTF-8", "ru", "ru"}, {"fr_CA", "fr", "fr"},
        {"he_IL", "iw", ""},         {"id_ID", "in", ""},   {"be_BY", "by", ""},        {"sr_RS", "sh", ""},
        {"nb_NO", "no", ""},         {"de_DE", "de", ""},   {"eo", "en", ""},           {"C", "en", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        engine::SetSystemLanguageOverride(c.locale);
        EXPECT_EQ(MyUtils::GetLanguageCode(), c.code);
        EXPECT_EQ(SceneSplash::ChooseLanguage(MyUtils::GetLanguageCode(), {"en", "vn", "ru", "fr", "cn"}), c.choice);
    }
    engine::SetSystemLanguageOverride("");
}

// A run can be resumed when client_data is a non-empty text and list_room has at least one entry.
// The text "{}" is enough, as its content is not judged here. Missing members, or an array in
// place of the object, must give false and not throw, since the test does not catch anything.
TEST(BootRules, ResumableRun) {
    using J = nlohmann::ordered_json;
    struct Case {
        const char* name;
        J run;
        bool resumable;
    };
    const Case cases[] = {
        {"full", J{{"client_data", "{}"}, {"list_room", J::array({J::object()})}}, true},
        {"empty client data", J{{"client_data", ""}, {"list_room", J::array({J::object()})}}, false},
        {"no rooms", J{{"client_data", "{}"}, {"list_room", J::array()}}, false},
        {"missing members", J::object(), false},
        {"not an object", J::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneSplash::IsResumableRun(c.run), c.resumable);
    }
}
