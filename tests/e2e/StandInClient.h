#pragma once
// Test-side access to a stand-in server running in-process: raw requests through the engine's own HTTP
// client (the partner hub's account calls, a game login) and reads of what the stand-in stored, straight
// from its database file. Shared by the tests that drive the game against the stand-in.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

namespace standin {

inline nlohmann::json PostJson(const std::string& url, const nlohmann::json& body) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body.dump();
    request.timeoutSeconds = 5;
    engine::HttpResponse reply = engine::HttpClient::SendBlocking(request);
    return reply.IsSuccess() ? nlohmann::json::parse(reply.body, nullptr, false) : nlohmann::json();
}

// Registers the hub account (a second registration is refused and harmless) and answers its access token.
inline std::string HubAccessToken(const std::string& base, const std::string& email,
                                  const std::string& password) {
    PostJson(base + "/auth/register", {{"email", email}, {"password", password}, {"fullName", "Stand In"}});
    nlohmann::json login = PostJson(base + "/auth/login", {{"email", email}, {"password", password}});
    return login.is_object() ? login.value("accessToken", "") : "";
}

// The rows of one SQL query with one text parameter, each row's first column parsed as JSON.
inline std::vector<nlohmann::json> JsonColumn(const std::string& dbPath, const std::string& sql,
                                              const std::vector<std::string>& params) {
    std::vector<nlohmann::json> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(query, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(query, 0);
            rows.push_back(
                nlohmann::json::parse(text ? reinterpret_cast<const char*>(text) : "null", nullptr, false));
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

inline nlohmann::json GameDataOf(const std::string& dbPath, const std::string& playerUid) {
    auto rows = JsonColumn(dbPath, "SELECT game_data_json FROM players WHERE uid = ?", {playerUid});
    return rows.empty() ? nlohmann::json() : rows.front();
}

inline std::vector<nlohmann::json> RowsOf(const std::string& dbPath, const std::string& playerUid,
                                          const std::string& kind) {
    return JsonColumn(dbPath,
                      "SELECT row_json FROM player_rows WHERE player_uid = ? AND kind = ? ORDER BY rowid",
                      {playerUid, kind});
}

// Changes a stored player's game data in place; false when the player is not there or the row cannot be
// written.
inline bool UpdateGameData(const std::string& dbPath, const std::string& playerUid,
                           const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json data = GameDataOf(dbPath, playerUid);
    if (!data.is_object()) return false;
    change(data);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK;
    sqlite3_stmt* write = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "UPDATE players SET game_data_json = ? WHERE uid = ?", -1, &write, nullptr) ==
                   SQLITE_OK;
    if (ok) {
        std::string text = data.dump();
        sqlite3_bind_text(write, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, playerUid.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(write) == SQLITE_DONE;
    }
    sqlite3_finalize(write);
    sqlite3_close(db);
    return ok;
}

// Marks the first tutorial of a stored player as done, as a player who has played before; false when
// the player is not there or the row cannot be written.
inline bool MarkTutorialDone(const std::string& dbPath, const std::string& playerUid) {
    return UpdateGameData(dbPath, playerUid, [](nlohmann::json& data) {
        nlohmann::json& props = data["data"];
        if (!props.is_object()) props = nlohmann::json::object();
        if (!props["user_property"].is_object()) props["user_property"] = nlohmann::json::object();
        props["user_property"]["is_finish_tut"] = "1";
    });
}

}  // namespace standin
