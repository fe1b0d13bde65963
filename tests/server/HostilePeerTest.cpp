// What a hostile or broken peer can do to the stand-in: deep or huge bodies, replayed signatures, stale
// times, claims on other players, out-of-range balances, password guessing, slow sockets, and a damaged
// database file. Each case sends what a peer would send, over real HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "server/Accounts.h"

namespace servertest {
namespace {

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class HostilePeerTest : public ServerTest {
protected:
    json PushGold(const ClientSession& s, int64_t change, httplib::Headers* reuse = nullptr) {
        std::string body = json{{"level", 1}, {"gold_change", change}}.dump();
        httplib::Headers headers = reuse && !reuse->empty() ? *reuse : SignedHeaders(s, body);
        if (!reuse || reuse->empty()) headers.emplace("hash", Md5(body + kPassPhrase));
        if (reuse) *reuse = headers;
        return Body(PostJson("/v2/game_data/update_game_data" + Query(s.token), body, headers));
    }
    int64_t Gold(const ClientSession& s) { return LoadPlayer(s)["data"]["game_data"].value("gold", -1); }

    // Runs SQL on the server's database beside the running server, as damage or old data would.
    void RunSql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    int Connect() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_Server->Port()));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        return fd;
    }
};

TEST_F(HostilePeerTest, DeeplyNestedBodiesAreRefusedAndTheServerLives) {
    ClientSession s = NewPlayer();
    const std::string deep = Nested(200000);  // 400 KB
    struct Case {
        const char* path;
        bool signedCall;
    };
    const Case cases[] = {{"/v2/player/create_player", false}, {"/login/login_quillon?player_id=x", false},
                          {"/iap", false},                      {"/user-acquisition", false},
                          {"/auth/login", false},               {"/v2/player/run_stat2", true},
                          {"/v2/game_data/update_game_data", true}};
    for (const Case& c : cases) {
        std::string path = c.signedCall ? c.path + Query(s.token) : std::string(c.path);
        httplib::Headers headers = c.signedCall ? SignedHeaders(s, deep) : httplib::Headers{};
        if (c.signedCall) headers.emplace("hash", Md5(deep + kPassPhrase));
        auto result = PostJson(path, deep, headers);
        ASSERT_TRUE(result) << c.path << ": no answer";
        json reply = json::parse(result->body, nullptr, false);
        bool refused = reply.value("success", 1) == 0 || reply.value("status", 1) == 0 || result->status == 400;
        EXPECT_TRUE(refused) << c.path << " " << result->status << " " << result->body;
    }
    EXPECT_EQ(LoadPlayer(s)["success"], 1);
}

TEST_F(HostilePeerTest, ADeepEndlessRecordNeverBreaksTheTopList) {
    ClientSession a = NewPlayer("a@example.com");
    ClientSession b = NewPlayer("b@example.com");
    json row = {{"time_frame", "w1"}, {"score", 10}, {"floor", 1}, {"room", 1}};
    ASSERT_EQ(HashedPost(a, "/v2/endless/record_endless", row.dump())["success"], 1);
    std::string deep = R"({"time_frame":"w1","score":99,"x":)" + Nested(5000) + "}";
    EXPECT_EQ(HashedPost(b, "/v2/endless/record_endless", deep)["error_code"], 13);
    // A row stored before the limit existed is left out instead of failing everyone's list.
    RunSql("INSERT INTO player_rows VALUES ('" + b.player["uid"].get<std::string>() +
           "', 'endless', 'w1', '{\"score\":99,\"x\":" + Nested(5000) + "}')");
    json top = Get("/v2/endless/get_top" + Query(a.token));
    ASSERT_EQ(top["success"], 1) << top.dump();
    ASSERT_EQ(top["data"]["top"].size(), 1u);
    EXPECT_EQ(top["data"]["top"][0]["score"], 10);
}

TEST_F(HostilePeerTest, OversizedAndCompressedBodiesAreRefusedUnread) {
    auto big = PostJson("/auth/login", std::string(2 << 20, ' '));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    httplib::Headers gzip = {{"Content-Encoding", "gzip"}};
    auto compressed = PostJson("/auth/login", std::string("\x1f\x8b\x08\x00", 4), gzip);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->status, 415);
    EXPECT_EQ(Get("/api/info")["success"], 1);
}

TEST_F(HostilePeerTest, IdleAndSlowSocketsDoNotStopService) {
    std::vector<int> sockets;
    for (int i = 0; i < 100; ++i) sockets.push_back(Connect());  // connected, never a byte
    for (int i = 0; i < 16; ++i) {
        int fd = Connect();
        const char* start = "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{";
        EXPECT_GT(send(fd, start, strlen(start), 0), 0);  // a body that never finishes
        sockets.push_back(fd);
    }
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("/api/info")["success"], 1);
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("answered beside 116 idle or slow sockets in %lld ms\n", static_cast<long long>(waited.count()));
    for (int fd : sockets) close(fd);
}

class SlowPeerTest : public HostilePeerTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions opts = HostilePeerTest::Options();
        opts.requestSeconds = 4;
        return opts;
    }
};

// 129 peers each trickle a request at one byte every 3 s, past the per-read time-out's reach: a normal
// request is still answered at once, and the trickling ones are dropped at the whole-request deadline.
TEST_F(SlowPeerTest, TricklingRequestsDoNotStopServiceAndAreDroppedAtTheDeadline) {
    std::vector<int> sockets;
    for (int i = 0; i < 129; ++i) sockets.push_back(Connect());
    const std::string request = "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{}";
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (size_t at = 0; !stop && at < request.size(); ++at) {
            for (int fd : sockets) send(fd, &request[at], 1, MSG_NOSIGNAL);
            for (int i = 0; i < 30 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // every slow socket holds a worker
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("/api/info")["success"], 1);
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("answered beside 129 trickling sockets in %lld ms\n", static_cast<long long>(waited.count()));
    EXPECT_LT(waited.count(), 2000);
    // Past the deadline the server has closed them: a read sees the end of the stream.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    int closed = 0;
    for (int fd : sockets) {
        char byte = 0;
        timeval wait{0, 200000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        closed += recv(fd, &byte, 1, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(closed, 129);
    stop = true;
    trickle.join();
    for (int fd : sockets) close(fd);
}

TEST_F(HostilePeerTest, ASignedRequestIsAppliedOnce) {
    ClientSession s = NewPlayer();
    int64_t before = Gold(s);
    httplib::Headers sent;
    json first = PushGold(s, 500, &sent);
    ASSERT_EQ(first["success"], 1) << first.dump();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PushGold(s, 500, &sent), first) << "replay " << i;
    EXPECT_EQ(Gold(s), before + 500);
    // A fresh request of the same content is a new one.
    EXPECT_EQ(PushGold(s, 500)["success"], 1);
    EXPECT_EQ(Gold(s), before + 1000);
}

TEST_F(HostilePeerTest, StaleOrFutureTimesAreRefused) {
    ClientSession s = NewPlayer();
    const std::string body = R"({"run_id":0,"world_id":1,"status":0})";
    int64_t now = std::stoll(NowMillis());
    for (int64_t offset : {int64_t{-3600000}, int64_t{3600000}}) {
        std::string t = std::to_string(now + offset);
        httplib::Headers headers = {{"t", t},
                                    {"h", Sha256(t + s.Filled() + Sha256(body))},
                                    {"h2", Sha256(t + Sha256(s.Filled()))}};
        json reply = Body(PostJson("/v2/player/run_stat2" + Query(s.token), body, headers));
        EXPECT_EQ(reply["error_code"], 1) << "offset " << offset;
    }
}

class ExpiredSessionTest : public ServerTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions opts = ServerTest::Options();
        opts.sessionSeconds = -1;  // every session has already expired
        return opts;
    }
};

TEST_F(ExpiredSessionTest, AnExpiredSessionIsRefused) {
    ClientSession s = NewPlayer();
    EXPECT_EQ(LoadPlayer(s)["error_code"], 4);
}

TEST_F(HostilePeerTest, AHubLoginLinksOnlyAPlayerItCanShowItOwns) {
    auto created = PostJson("/v2/player/create_player", json{{"uid", "victim"}, {"name", "V"}}.dump());
    std::string victimToken = Body(created)["data"]["token"];
    std::string access = HubAccessToken("thief@example.com");
    ClientSession thief = SessionOf(GameLogin(access, "victim"));
    EXPECT_NE(thief.player["uid"], "victim");

    // The owner's own login carries the victim's token and links it.
    std::string ownerAccess = HubAccessToken("owner@example.com");
    json body = {{"access_token", ownerAccess}, {"update_type", 0}};
    std::string query = "?" + httplib::detail::params_to_query_str(
                                  {{"player_id", "victim"}, {"token", victimToken}, {"provider_id", "AND_Home"}});
    ClientSession owner = SessionOf(PostJson("/login/login_quillon" + query, body.dump()));
    EXPECT_EQ(owner.player["uid"], "victim");
}

TEST_F(HostilePeerTest, BalancesAreCheckedForTypeAndRange) {
    ClientSession s = NewPlayer();
    int64_t gold = Gold(s);
    const int64_t huge = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* what;
        json body;
        int code;
    };
    const Case cases[] = {
        {"below the balance", {{"gold_change", -(gold + 1)}}, 7},
        {"past the limit", {{"gold_change", huge}}, 13},
        {"wrapping unsigned", {{"gold_change", static_cast<uint64_t>(huge) + 5}}, 13},
        {"fractional", {{"gold_change", 1.5}}, 13},
        {"ruby as text", {{"ruby", "77"}, {"gold_change", 0}}, 13},
        {"negative ruby", {{"ruby", -1}, {"gold_change", 0}}, 13},
        {"gold change as text", {{"gold_change", "100"}}, 13},
    };
    for (const Case& c : cases) {
        json reply = HashedPost(s, "/v2/game_data/update_game_data", c.body.dump());
        EXPECT_EQ(reply["success"], 0) << c.what;
        EXPECT_EQ(reply["error_code"], c.code) << c.what;
    }
    EXPECT_EQ(Gold(s), gold);
    EXPECT_EQ(HashedPost(s, "/v2/game_data/update_game_data", json{{"gold_change", -gold}}.dump())["data"]["gold"], 0);
}

TEST_F(HostilePeerTest, ItemsNeedALevelAndRarityInRange) {
    ClientSession s = NewPlayer();
    const json starter = LoadPlayer(s)["data"]["equipment_items"];
    struct Case {
        const char* what;
        json row;
    };
    const Case refused[] = {
        {"level -1000", {{"uid", "e1"}, {"level", -1000}, {"rarity", 1}, {"e_name_code", "W1"}}},
        {"level past the rarity's limit", {{"uid", "e1"}, {"level", 21}, {"rarity", 1}, {"e_name_code", "W1"}}},
        {"rarity 7", {{"uid", "e1"}, {"level", 1}, {"rarity", 7}, {"e_name_code", "W1"}}},
        {"no level", {{"uid", "e1"}, {"rarity", 1}, {"e_name_code", "W1"}}},
        {"level as text", {{"uid", "e1"}, {"level", "3"}, {"rarity", 1}, {"e_name_code", "W1"}}},
    };
    for (const Case& c : refused) {
        json reply = HashedPost(s, "/v2/equipment/add_equipment_item", json::array({c.row}).dump());
        EXPECT_EQ(reply["error_code"], 13) << c.what;
    }
    EXPECT_EQ(LoadPlayer(s)["data"]["equipment_items"], starter);
    // An item stored before the check cannot earn gold by its upgrade price.
    RunSql("INSERT INTO player_rows VALUES ('" + s.player["uid"].get<std::string>() +
           "', 'equipment_item', 'old', '{\"uid\":\"old\",\"level\":-1000,\"rarity\":1,\"e_name_code\":\"W1\"}')");
    int64_t gold = Gold(s);
    EXPECT_EQ(HashedPost(s, "/v2/equipment/upgrade_item", R"({"item_uid":"old"})")["error_code"], 13);
    EXPECT_EQ(Gold(s), gold);
}

TEST_F(HostilePeerTest, APurchaseOrderIsRecordedOnce) {
    ClientSession s = NewPlayer();
    const std::string report = R"({"order_id":"ord-1","rewards":{"gold":100},"delay":0})";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HashedPost(s, "/v2/purchase/update_purchase", report)["success"], 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM player_rows WHERE kind = 'purchase_reward'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(HostilePeerTest, FailedSignInsBackOff) {
    HubRegister("guessed@example.com", "right-one", "Guessed");
    auto login = [&](const std::string& password) {
        return PostJson("/auth/login", json{{"email", "guessed@example.com"}, {"password", password}}.dump());
    };
    for (int i = 0; i < server::Accounts::kFreeFailures; ++i) EXPECT_EQ(login("wrong")->status, 401) << i;
    auto blocked = login("right-one");
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->status, 429);
    EXPECT_FALSE(blocked->get_header_value("Retry-After").empty());
    // Another account is not slowed by it.
    EXPECT_FALSE(HubAccessToken("other@example.com").empty());
}

// One source guessing across many names is slowed down as a whole, whatever name it tries next.
TEST_F(HostilePeerTest, ASourceGuessingManyNamesBacksOff) {
    HubRegister("sprayed@example.com", "right-one", "Sprayed");
    for (int i = 0; i < server::Accounts::kSourceFreeFailures; ++i) {
        auto reply = PostJson("/auth/login", json{{"email", "nobody" + std::to_string(i) + "@example.com"},
                                                  {"password", "wrong"}}.dump());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401) << i;
    }
    auto blocked = PostJson("/auth/login", json{{"email", "sprayed@example.com"}, {"password", "right-one"}}.dump());
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->status, 429);
}

// Two guessers, each from its own address, keep failing on an account: each is slowed down, but the owner
// signing in from an address that has not been failing gets through at once.
TEST_F(HostilePeerTest, GuessersElsewhereNeverLockTheOwnerOut) {
    HubRegister("owner@example.com", "right-one", "Owner");
    auto loginFrom = [&](const char* source, const std::string& password) {
        httplib::Client client("127.0.0.1", m_Server->Port());
        client.set_interface(source);
        return client.Post("/auth/login", json{{"email", "owner@example.com"}, {"password", password}}.dump(),
                           "application/json");
    };
    for (int i = 0; i < server::Accounts::kFreeFailures + 2; ++i) {
        for (const char* guesser : {"127.0.0.2", "127.0.0.3"}) {
            auto reply = loginFrom(guesser, "wrong");
            ASSERT_TRUE(reply);
            EXPECT_TRUE(reply->status == 401 || reply->status == 429) << reply->status;
        }
    }
    auto guesser = loginFrom("127.0.0.2", "right-one");
    ASSERT_TRUE(guesser);
    EXPECT_EQ(guesser->status, 429) << "a failing source is not slowed down";
    auto owner = loginFrom("127.0.0.4", "right-one");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->status, 200) << owner->body;
}

// A database file that is empty or damaged is refused with one line instead of being taken as new.
TEST(DamagedServerDatabase, RefusesToStart) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gameserver-damaged-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto good = [&](const std::filesystem::path& path) {
        server::ServerOptions opts;
        opts.port = 0;
        opts.dbPath = path.string();
        server::GameServer made(opts);
        ASSERT_TRUE(made.Start());
    };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"empty", [](const auto& p) { std::ofstream(p, std::ios::trunc); }},
        {"text", [](const auto& p) { std::ofstream(p, std::ios::trunc) << "not a database at all\n"; }},
        {"header overwritten",
         [](const auto& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.write("garbage garbage!", 16);
         }},
        {"truncated", [](const auto& p) { std::filesystem::resize_file(p, 1500); }},
    };
    for (const Case& c : cases) {
        std::filesystem::path path = dir / (std::string(c.what) + ".db");
        good(path);
        std::filesystem::remove(path.string() + "-wal");
        std::filesystem::remove(path.string() + "-shm");
        c.damage(path);
        server::ServerOptions opts;
        opts.port = 0;
        opts.dbPath = path.string();
        server::GameServer damaged(opts);
        EXPECT_FALSE(damaged.Start()) << c.what;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace servertest
