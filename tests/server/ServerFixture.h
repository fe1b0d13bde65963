/*
 * Runs the game server inside the test process and drives it over HTTP, with digests worked out
 * here to compare against the server's. SetUp builds a private folder, a configuration database,
 * the server and then the client, and TearDown undoes them in reverse. A test gets a ClientSession
 * by registering at the hub, logging in there and passing the access token to the game login,
 * whose reply carries the player token and the signing template. The signed calls fill that
 * template with a piece of the token and hash it with the time and the body. The fixture keeps the
 * last timestamp used, so the requests of one test share a rising clock.
 */
#pragma once
// Starts the stand-in server in-process on a free loopback port with a fresh database, and talks to it
// over real HTTP the way the game client does. Digests are computed here with OpenSSL directly, not with
// the server's own helpers, so that a wrong formula on either side shows.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/GameServer.h"

namespace servertest {

using nlohmann::json;

// Hashes the text in one call and returns lowercase hex. The buffer has OpenSSL's largest digest
// size, while `size` receives the real length, so SHA-256 gives 64 characters and MD5 gives 32.
inline std::string Digest(const EVP_MD* md, const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), out, &size, md, nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half of the byte first: 0xAF gives kHex[10], then kHex[15], which is "af".
        hex += kHex[out[i] >> 4];
        hex += kHex[out[i] & 15];
    }
    return hex;
}
inline std::string Sha256(const std::string& text) {
    return Digest(EVP_sha256(), text);
}
inline std::string Md5(const std::string& text) {
    return Digest(EVP_md5(), text);
}

// HashedPost appends this to the body before taking the MD5.
inline const std::string kPassPhrase = "rqm-sign-phrase-18";

// What the client holds after a login: its player token and the signing template of the "s" header.
struct ClientSession {
    // Fields separated by '|'; SessionToken picks the third one out.
    std::string token;
    // The placeholder text that Filled looks for in `layout`.
    std::string key;
    std::string layout;
    json player;

    // Returns the text between the second and third '|': "a|b|c|d" has its bars at 1, 3 and 5, so
    // substr(4, 1) gives "c". With no third bar the length becomes huge and substr cuts it at the
    // end of the token.
    std::string SessionToken() const {
        size_t first = token.find('|');
        size_t second = token.find('|', first + 1);
        return token.substr(second + 1, token.find('|', second + 1) - second - 1);
    }
    // Puts the session token in place of each occurrence of the key: key "K", layout "aKbK" and
    // session token "XY" give "aXYbXY".
    std::string Filled() const {
        std::string filled = layout;
        for (size_t at = 0; (at = filled.find(key, at)) != std::string::npos;) {
            filled.replace(at, key.size(), SessionToken());
            // Steps past the inserted text, so a session token that itself contains the key is not
            // replaced again.
            at += SessionToken().size();
        }
        return filled;
    }
};

inline std::string NowMillis() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A configuration database like the shipped one, with a few rows the server reads.
inline void WriteConfigDb(const std::string& path) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; SetUp carries on after the call.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The tables refer to each other by text: an achievement's gachabox must equal a boxId in
    // DBGachaBox. Adjacent literals join into one string, so each continued piece needs its own
    // leading space or comma, and the JSON quotes are escaped for C++ only. "index" is quoted
    // because it is an SQL keyword.
    const char* sql =
        "CREATE TABLE DBConfigVersion (id INTEGER PRIMARY KEY, name TEXT, version INTEGER, config_set_name "
        "TEXT);"
        "INSERT INTO DBConfigVersion VALUES (1, 'hero', 12, 'main'), (2, 'weapon', 3, ''), (3, 'perk', 7, "
        "'other');"
        "CREATE TABLE DBGameConfig (id INTEGER PRIMARY KEY, version INTEGER, name TEXT, value TEXT);"
        "INSERT INTO DBGameConfig VALUES (1, 1, 'cf_init_gold', '500'), (2, 1, 'cf_init_ruby', '50'),"
        " (3, 1, 'stamina_max', '45'), (4, 1, 'stamina_mission', '5'), (5, 1, 'achievement_gold', '70');"
        "CREATE TABLE DBWorldConfig (id INTEGER PRIMARY KEY, name_code TEXT, type TEXT, version INTEGER,"
        " \"index\" INTEGER);"
        "INSERT INTO DBWorldConfig VALUES (1, 'world_0', 'story', 1, 0), (2, 'world_1', 'story', 1, 1),"
        " (3, 'world_2', 'story', 1, 2), (4, 'world_endless', 'endless', 1, 1000);"
        // World 1's achievements pay from a box of fixed gold and ruby (and a health kit, which is in-run
        // only); "w1_kit" from a box of health kits alone, so it pays the configured gold.
        "CREATE TABLE DBAchievement (id INTEGER PRIMARY KEY, version INTEGER, achieveId TEXT, type TEXT,"
        " gachabox TEXT, variable TEXT, comparison TEXT, value INTEGER, rtype INTEGER);"
        "INSERT INTO DBAchievement VALUES (1, 1, 'w1_room2', 'World1', 'Drop_W1', 'World1.Levels', '>=', 2, 0),"
        " (2, 1, 'w1_room3', 'World1', 'Drop_W1', 'World1.Levels', '>=', 3, 0),"
        " (3, 1, 'w1_kit', 'World1', 'Drop_Kit', 'World1.Levels', '>=', 1, 0),"
        " (4, 1, 'w1_odd', 'World1', 'Drop_W1', 'World1.Levels', '~', 1, 0);"
        "CREATE TABLE DBGachaBox (id INTEGER PRIMARY KEY, version INTEGER, boxId TEXT, item TEXT, icon TEXT,"
        " tag TEXT, rarity INTEGER, min INTEGER, max INTEGER, random_each INTEGER, chance INTEGER,"
        " weight INTEGER, db_data TEXT);"
        "INSERT INTO DBGachaBox VALUES (1, 1, 'Drop_W1', 'Gold', '', '', 0, 25, 25, 0, 3000, 0, '{}'),"
        " (2, 1, 'Drop_W1', 'HealthKit', '', '', 0, 1, 1, 0, 800, 0, '{}'),"
        " (3, 1, 'Drop_W1', 'Ruby', '', '', 0, 2, 2, 0, 300, 0, '{}'),"
        " (4, 1, 'Drop_Kit', 'HealthKit', '', '', 0, 1, 1, 0, 800, 0, '{}');"
        "CREATE TABLE DBPlayerLevel (id INTEGER PRIMARY KEY, version INTEGER, level INTEGER, xp INTEGER,"
        " reward TEXT, reward_amount INTEGER);"
        "INSERT INTO DBPlayerLevel VALUES (1, 1, 1, 500, 'Gold', 500), (2, 1, 2, 510, 'Stamina', 10);"
        "CREATE TABLE DBUpgrade (id INTEGER PRIMARY KEY, version INTEGER, upgrade_name TEXT, level INTEGER,"
        " db_stat TEXT);"
        "INSERT INTO DBUpgrade VALUES (1, 1, 'atk', 1, ''), (2, 1, 'atk', 2, ''), (3, 1, 'hp', 1, '');"
        "CREATE TABLE DBUpgradePrice (id INTEGER PRIMARY KEY, version INTEGER, number INTEGER, price INTEGER,"
        " unlock_level INTEGER, force TEXT, exclude TEXT);"
        "INSERT INTO DBUpgradePrice VALUES (1, 1, 1, 100, 1, 'atk', ''), (2, 1, 2, 10000, 1, '', ''),"
        " (3, 1, 3, 50, 5, '', '');"
        // Rooms pay fixed figures (minimum and maximum alike): world 1's 10, 20 and 30 gold, 5 in-run and
        // 2 account EXP each; world 2's 100 gold and 3 EXP; the tutorial's two rooms nothing.
        "CREATE TABLE DBRoom (id INTEGER PRIMARY KEY, version INTEGER, worldId INTEGER, room_number INTEGER,"
        " ehpi REAL, edmgi REAL, level_bucket TEXT, db_data TEXT);"
        "INSERT INTO DBRoom VALUES"
        " (1, 1, 0, 1, 0, 0, 'TUT1', '{\"core_xp_min\":40,\"core_xp_max\":40}'),"
        " (2, 1, 0, 2, 0, 0, 'TUT2', '{\"core_xp_min\":40,\"core_xp_max\":40}'),"
        " (3, 1, 1, 1, 0.1, 0.1, 'Start', '{\"gold_min\":10,\"gold_max\":10,\"core_xp_min\":5,"
        "\"core_xp_max\":5,\"player_xp_min\":2,\"player_xp_max\":2}'),"
        " (4, 1, 1, 2, 0.2, 0.2, 'A', '{\"gold_min\":20,\"gold_max\":20,\"core_xp_min\":5,"
        "\"core_xp_max\":5,\"player_xp_min\":2,\"player_xp_max\":2}'),"
        " (5, 1, 1, 3, 0.3, 0.3, 'ABoss', '{\"gold_min\":30,\"gold_max\":30,\"core_xp_min\":5,"
        "\"core_xp_max\":5,\"player_xp_min\":2,\"player_xp_max\":2}'),"
        " (6, 1, 2, 1, 0.5, 0.5, 'Start', '{\"gold_min\":100,\"gold_max\":100,\"player_xp_min\":3,"
        "\"player_xp_max\":3}'),"
        " (7, 1, 2, 2, 0.5, 0.5, 'A', '{\"gold_min\":100,\"gold_max\":100,\"player_xp_min\":3,"
        "\"player_xp_max\":3}'),"
        " (8, 1, 2, 3, 0.5, 0.5, 'ABoss', '{\"gold_min\":100,\"gold_max\":100,\"player_xp_min\":3,"
        "\"player_xp_max\":3}');";
    char* error = nullptr;
    // One call runs the statements in order and stops at the first that fails. EXPECT is used so
    // that the message is still freed and the database closed; sqlite3_free accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// GoogleTest makes a new fixture object for each test, so no account, database row or timestamp
// carries over from one test to the next.
class ServerTest : public ::testing::Test {
protected:
    // The order matters: Options reads m_Dir, the server opens files inside it, and the client
    // needs the port of a started server.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests that run in parallel processes out of each
        // other's folders.
        m_Dir = std::filesystem::temp_directory_path() /
                ("gameserver-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // A leftover folder of the same name would bring old accounts into the new server.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        WriteConfigDb((m_Dir / "config.db").string());
        // A virtual call, made here and not in a constructor so that a derived fixture's override
        // is the one that runs.
        server::ServerOptions opts = Options();
        m_Server = std::make_unique<server::GameServer>(opts);
        // On failure no client is made and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(m_Server->Start());
        // Port 0 was asked for, so the real number has to be read from the running server.
        m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Server->Port());
        // In seconds, as is the next one; a server that hangs makes the request fail instead of
        // blocking the run.
        m_Client->set_connection_timeout(5);
        m_Client->set_read_timeout(10);
    }

    // The client goes first, then the server, and the folder last because the server's database
    // lies in it.
    void TearDown() override {
        m_Client.reset();
        m_Server.reset();
        std::error_code ignored;
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // Override to change settings for a suite, starting from this result so that the paths stay
    // inside m_Dir.
    virtual server::ServerOptions Options() {
        server::ServerOptions opts;
        opts.port = 0;
        opts.dbPath = (m_Dir / "server.db").string();
        opts.configDbPath = (m_Dir / "config.db").string();
        opts.minRoomSeconds = 0;  // requests here come faster than anyone plays
        return opts;
    }

    // The reply body as JSON; a failed transport or a non-200 status fails the test.
    static json Body(const httplib::Result& result) {
        EXPECT_TRUE(result) << "no reply";
        // EXPECT does not return, so a missing reply must leave here before it is dereferenced;
        // the caller gets JSON null.
        if (!result) return json();
        EXPECT_EQ(result->status, 200) << result->body;
        // With exceptions off, bad JSON comes back as a discarded value, which the next check
        // reports with the raw text.
        json body = json::parse(result->body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << result->body;
        return body;
    }

    // Returns the raw result without checking it, so a test can also examine refusals.
    httplib::Result PostJson(const std::string& path, const std::string& body,
                             httplib::Headers headers = {}) {
        return m_Client->Post(path.c_str(), headers, body, "application/json; charset=utf-8");
    }

    // The helper percent-encodes the values, which the '|' in a token needs.
    static std::string Query(const std::string& token) {
        return "?" + httplib::detail::params_to_query_str({{"token", token}, {"provider_id", "AND_Home"}});
    }

    // Does not check the status: the body of a refused registration is returned for the test to
    // read.
    json HubRegister(const std::string& email, const std::string& password, const std::string& name) {
        json body = {{"email", email}, {"password", password}, {"fullName", name}};
        auto result = PostJson("/auth/register", body.dump());
        return result ? json::parse(result->body, nullptr, false) : json();
    }

    std::string HubAccessToken(const std::string& email, const std::string& password = "secret1") {
        // The outcome is ignored, so an address that is already registered still goes on to the
        // login.
        HubRegister(email, password, "Player One");
        auto result = PostJson("/auth/login", json{{"email", email}, {"password", password}}.dump());
        if (!result || result->status != 200) return {};
        return json::parse(result->body).value("accessToken", "");
    }

    // The social-login form of "/login/login_quillon", as the hub login popup sends it.
    httplib::Result GameLogin(const std::string& accessToken, const std::string& playerId,
                              int updateType = 0) {
        // The nullptr entries are sent as JSON null. The email is the same for all callers;
        // accounts differ by the access token, devices by the player id in the query.
        json body = {{"ftoken", nullptr},           {"update_type", updateType},  {"username", "Player One"},
                     {"avatar_url", nullptr},       {"email", "one@example.com"}, {"f_user_id", nullptr},
                     {"access_token", accessToken}, {"config_set_name", "main"},  {"os_type", "android"},
                     {"country_code", ""}};
        std::string query =
            "?" + httplib::detail::params_to_query_str(
                      {{"player_id", playerId}, {"provider_id", "AND_Home"}, {"version_code", "39"}});
        return PostJson("/login/login_quillon" + query, body.dump());
    }

    // Splits the "s" header at its first bar: "K|aKbK|c" gives key "K" and layout "aKbK|c".
    // Without a bar or a "data" member the test fails or the session comes back with its fields
    // empty.
    ClientSession SessionOf(const httplib::Result& result) {
        ClientSession session;
        json body = Body(result);
        EXPECT_EQ(body.value("success", 0), 1) << body.dump();
        std::string s = result ? result->get_header_value("s") : "";
        size_t bar = s.find('|');
        EXPECT_NE(bar, std::string::npos) << "no signing template in \"s\"";
        if (bar == std::string::npos || !body.contains("data")) return session;
        session.key = s.substr(0, bar);
        session.layout = s.substr(bar + 1);
        session.token = body["data"].value("token", "");
        session.player = body["data"]["player"];
        return session;
    }

    // A fresh hub account logged in to the game on a new device.
    ClientSession NewPlayer(const std::string& email = "one@example.com") {
        // The address names both the account and the device, so a test with two players passes two
        // different addresses.
        return SessionOf(GameLogin(HubAccessToken(email), "device-" + email));
    }

    httplib::Headers SignedHeaders(const ClientSession& s, const std::string& body) {
        // Like the game's client, never two requests in one millisecond: the server would answer the
        // second of two equal requests as a repeat of the first.
        m_LastMillis = std::max(std::stoll(NowMillis()), m_LastMillis + 1);
        // With 1000 used last, a clock still at 1000 gives 1001, and a clock at 1005 gives 1005.
        // The same text goes into the header and both digests.
        std::string t = std::to_string(m_LastMillis);
        std::string filled = s.Filled();
        // "h" covers the time, the filled template and the body's digest; "h2" leaves the body
        // out.
        return {{"t", t},
                {"h", Sha256(t + filled + Sha256(body))},
                {"h2", Sha256(t + Sha256(filled))},
                {"_mv_platform", "android"},
                {"_mv_version", "39"}};
    }

    json SignedPost(const ClientSession& s, const std::string& path, const std::string& body) {
        // The same string is signed and sent; serialising the JSON twice could break the match.
        return Body(PostJson(path + Query(s.token), body, SignedHeaders(s, body)));
    }

    json HashedPost(const ClientSession& s, const std::string& path, const std::string& body) {
        httplib::Headers headers = SignedHeaders(s, body);
        // Unlike the signature, this depends on the body and the phrase only, not on the session
        // or the time.
        headers.emplace("hash", Md5(body + kPassPhrase));
        return Body(PostJson(path + Query(s.token), body, headers));
    }

    // Carries no signature headers; LoadPlayer identifies the player by the token in the query
    // alone.
    json Get(const std::string& pathAndQuery) { return Body(m_Client->Get(pathAndQuery.c_str())); }

    json LoadPlayer(const ClientSession& s) { return Get("/v2/player/load_player_data" + Query(s.token)); }

    std::filesystem::path m_Dir;
    // Shared by all sessions of a test, so two players never send the same time either.
    long long m_LastMillis = 0;
    // Declared before the client, so it is destroyed after it even without TearDown.
    std::unique_ptr<server::GameServer> m_Server;
    std::unique_ptr<httplib::Client> m_Client;
};

}  // namespace servertest
