// The player's own data: load, field updates, names, account level-up, feedback, gift codes and the
// endless leaderboard.
#include <httplib.h>

#include "server/ConfigDb.h"
#include "server/Leaderboard.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Sessions.h"
#include "server/Signing.h"

namespace server {

namespace {

void LoadPlayerData(const Call& call, httplib::Response& res) {
    SendRecord(res, call.context.players->Gears(call.PlayerUid()));
}

// One path serves the plain update and its hashed form; a "hash" header, when sent, must match.
void UpdatePlayerData(const Call& call, httplib::Response& res) {
    std::string hash = call.request.get_header_value("hash");
    if (!hash.empty() && !UpdateHashMatches(call.request.body, call.context.options.passPhrase, hash)) {
        return SendRefusal(res, Code::kMd5CheckFailed, "The update hash does not match.");
    }
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    nlohmann::json player = call.context.players->UpdatePlayerFields(call.PlayerUid(), call.body);
    int64_t gold = IntMember(call.context.players->GameData(call.PlayerUid()), "gold");
    SendRecord(res, {{"player", player}, {"gold", gold}});
}

void CheckName(const Call& call, httplib::Response& res) {
    std::string name = call.request.get_param_value("name");
    if (name.empty()) return SendRefusal(res, Code::kClientDataInvalid, "The name is empty.");
    if (call.context.players->NameTaken(name, call.PlayerUid())) {
        return SendRefusal(res, Code::kUsernameExist, "This name is taken.");
    }
    SendRecord(res, {{"name", name}});
}

void ChangeName(const Call& call, httplib::Response& res) {
    std::string name = call.request.get_param_value("name");
    if (name.empty()) return SendRefusal(res, Code::kClientDataInvalid, "The name is empty.");
    Players& players = *call.context.players;
    if (players.NameTaken(name, call.PlayerUid()))
        return SendRefusal(res, Code::kUsernameExist, "This name is taken.");
    nlohmann::json player = players.UpdatePlayerFields(call.PlayerUid(), {{"username", name}});
    nlohmann::json gameData = players.GameData(call.PlayerUid());
    gameData["name_change_count"] = IntMember(gameData, "name_change_count") + 1;
    players.SaveGameData(call.PlayerUid(), gameData);
    SendRecord(res, {{"player", player}, {"game_data", gameData}});
}

// Levels up while the account's EXP covers the current level's requirement.
void LevelUp(const Call& call, httplib::Response& res) {
    Players& players = *call.context.players;
    nlohmann::json gameData = players.GameData(call.PlayerUid());
    int64_t level = std::max<int64_t>(1, IntMember(gameData, "level", 1));
    int64_t exp = IntMember(gameData, "exp");
    for (const auto& row : call.context.config->PlayerLevels()) {
        int64_t need = IntMember(row, "xp");
        if (IntMember(row, "level") != level || need <= 0 || exp < need) continue;
        exp -= need;
        ++level;
    }
    gameData["level"] = level;
    gameData["exp"] = exp;
    players.SaveGameData(call.PlayerUid(), gameData);
    SendRecord(res, {{"new_level", level}, {"current_exp", exp}, {"rewards", nlohmann::json::array()}});
}

void AddFeedback(const Call& call, httplib::Response& res) {
    if (!call.body.is_object() || TextMember(call.body, "content").empty()) {
        return SendRefusal(res, Code::kClientDataInvalid, "The feedback is empty.");
    }
    call.context.players->UpsertRows(call.PlayerUid(), "feedback", call.body);
    SendSuccess(res);
}

// The stand-in has no gift codes of its own to hand out.
void GetGiftCode(const Call&, httplib::Response& res) {
    SendRefusal(res, Code::kGiftCodeInvalid, "This gift code is not valid.");
}

void EndlessTop(const Call& call, httplib::Response& res) {
    SendRecord(res, Leaderboard(*call.context.db).Top(call.PlayerUid()));
}

// The league season of the shipped "endless" cycle row: always running, the minutes left in the current
// cycle, one rank reward per entry of the row's reward list, and a jackpot that grows with the players
// ranked in the caller's time frame.
void EndlessInfo(const Call& call, httplib::Response& res) {
    nlohmann::json cycle;
    for (const auto& row : call.context.config->LeagueCycles())
        if (TextMember(row, "name_code") == "endless") cycle = row;
    SendRecord(res, LeagueInfo(cycle, NowTimePoint(),
                               Leaderboard(*call.context.db).Top(call.PlayerUid(), 0)["ranked"].get<int>()));
}

void EndlessRank(const Call& call, httplib::Response& res) {
    SendRecord(res, {{"rank", Leaderboard(*call.context.db).Rank(call.PlayerUid())}});
}

}  // namespace

void RegisterPlayerRoutes(httplib::Server& http, ServerContext& ctx) {
    GetWithPlayer(http, ctx, "/v2/player/load_player_data", LoadPlayerData);
    PostWithPlayer(http, ctx, "/v2/player/update_player_data", UpdatePlayerData);
    GetWithPlayer(http, ctx, "/v2/player/check_name", CheckName);
    GetWithPlayer(http, ctx, "/player/change_name", ChangeName);
    PostWithPlayer(http, ctx, "/v2/player/levelup", LevelUp);
    PostWithPlayer(http, ctx, "/v2/feedback/add_feedback", AddFeedback);
    GetWithPlayer(http, ctx, "/v2/giftcode/get_gift_code", GetGiftCode);
    GetWithPlayer(http, ctx, "/v2/endless/get_top", EndlessTop);
    GetWithPlayer(http, ctx, "/v2/endless/get_info", EndlessInfo);
    GetWithPlayer(http, ctx, "/v2/endless/get_rank", EndlessRank);
}

}  // namespace server
