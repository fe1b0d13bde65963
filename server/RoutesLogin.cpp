// Logins and player creation. A hub login is proven by the hub's access token; the server then finds the
// player linked to that hub account, links the device's player, or creates a new player with the starting
// record. Every login opens a session and hands its signing template out in the "s" reply header.
#include <httplib.h>

#include "server/Accounts.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"

namespace server {

namespace {

enum class LinkPolicy {
    AskOnConflict,  // another account's player on the device: refuse with the link choice (code 3)
    TakeLinked,     // the hub account's own player wins
};

struct LoginRequest {
    HubUser user;
    std::string deviceUid;  // the player the device holds, empty when none
    // The request carries a live player token of `deviceUid`: only then may an unlinked player be linked
    // to the hub account, since a bare player id proves nothing.
    bool deviceProven = false;
    int updateType = 0;
    LinkPolicy policy = LinkPolicy::AskOnConflict;
    bool createWithoutDevicePlayer = true;
    NewPlayerInfo info;
};

struct LoginDecision {
    std::string playerUid;
    int refusal = 0;
};

NewPlayerInfo InfoFrom(const nlohmann::json& body, const HubUser& user, const httplib::Request& req) {
    NewPlayerInfo info;
    info.username = TextMember(body, "username").empty() ? user.fullName : TextMember(body, "username");
    info.email = TextMember(body, "email").empty() ? user.email : TextMember(body, "email");
    info.authId = "quillon:" + std::to_string(user.id);
    info.avatar = TextMember(body, "avatar_url");
    info.countryCode = TextMember(body, "country_code");
    info.configSetName = TextMember(body, "config_set_name");
    info.osType = TextMember(body, "os_type");
    info.clientVersion = static_cast<int>(IntParam(req, "version_code"));
    return info;
}

std::string CreateFor(ServerContext& ctx, const LoginRequest& login, const std::string& uid) {
    NewPlayerInfo info = login.info;
    info.uid = uid;
    return ctx.players->Create(info, login.user.id)["uid"];
}

LoginDecision Decide(ServerContext& ctx, const LoginRequest& login) {
    std::optional<std::string> linked = ctx.players->PlayerOfHubAccount(login.user.id);
    if (linked) {
        bool sameOrChosen = login.deviceUid.empty() || login.deviceUid == *linked || login.updateType == 1 ||
                            login.updateType == 2 || login.policy == LinkPolicy::TakeLinked;
        return sameOrChosen ? LoginDecision{*linked, 0} : LoginDecision{"", Code::kAlreadyLinked};
    }
    // A sync asks for the account's server player, and there is none.
    if (login.updateType == 2) return {"", Code::kNoPlayer};
    if (login.deviceUid.empty()) {
        if (!login.createWithoutDevicePlayer) return {"", Code::kNoPlayer};
        return {CreateFor(ctx, login, ""), 0};
    }
    if (!ctx.players->Exists(login.deviceUid)) return {CreateFor(ctx, login, login.deviceUid), 0};
    if (!ctx.players->HubAccountOf(login.deviceUid) && login.deviceProven) {
        ctx.players->LinkHubAccount(login.deviceUid, login.user.id);
        return {login.deviceUid, 0};
    }
    // The device's player belongs to another hub account, or the login cannot show it owns that player:
    // this account gets a player of its own.
    return {CreateFor(ctx, login, ""), 0};
}

// The server player's level, EXP and ruby, which the client shows when it offers the choice of player.
nlohmann::json ServerStats(const nlohmann::json& gameData) {
    return {{"slevel", IntMember(gameData, "level")},
            {"sexp", IntMember(gameData, "exp")},
            {"sruby", IntMember(gameData, "ruby")}};
}

nlohmann::json LinkInfo(ServerContext& ctx, int64_t accountId) {
    std::optional<std::string> linked = ctx.players->PlayerOfHubAccount(accountId);
    return ServerStats(linked ? ctx.players->GameData(*linked) : nlohmann::json::object());
}

// The reply carries both login records' members (device and hub login, social login); each client record
// reads its own and ignores the rest.
void SendLogin(ServerContext& ctx, const LoginRequest& login, const std::string& uid,
               httplib::Response& res) {
    Session session = ctx.sessions->Open(uid);
    nlohmann::json gameData = ctx.players->GameData(uid);
    nlohmann::json data = {{"device_id", login.deviceUid},
                           {"player_id", uid},
                           {"player_uid", uid},
                           {"token", session.playerToken},
                           {"player", ctx.players->Player(uid).value_or(nlohmann::json::object())},
                           {"game_data", gameData},
                           {"need_reload", false},
                           {"is_new_user", false},
                           {"update_type", login.updateType}};
    data.update(ServerStats(gameData));
    res.set_header("s", session.signing.HeaderValue());
    SendRecord(res, data);
}

void SendAlreadyLinked(ServerContext& ctx, const LoginRequest& login, httplib::Response& res) {
    nlohmann::json reply = {{"success", 0},
                            {"error_code", Code::kAlreadyLinked},
                            {"msg", "This account already has a player."},
                            {"data", LinkInfo(ctx, login.user.id)}};
    res.set_content(reply.dump(), "application/json; charset=utf-8");
}

// The hub user the body proves; refuses (and answers false) when it proves none.
bool HubUserOf(const Call& call, httplib::Response& res, HubUser* user) {
    std::string accessToken = TextMember(call.body, "access_token");
    if (accessToken.empty()) {
        // Identity-service tokens cannot be verified by this stand-in.
        SendRefusal(
            res,
            TextMember(call.body, "ftoken").empty() ? Code::kHubAuthenticationError : Code::kFbTokenInvalid,
            "The sign-in could not be verified.");
        return false;
    }
    std::optional<HubUser> found = call.context.accounts->UserForAccessToken(accessToken);
    if (!found) {
        SendRefusal(res, Code::kHubAuthenticationError, "The hub access token is not valid.");
        return false;
    }
    *user = *found;
    return true;
}

std::string PlayerOfTokenParam(ServerContext& ctx, const httplib::Request& req) {
    std::optional<Session> session = ctx.sessions->Resolve(req.get_param_value("token"));
    return session ? session->playerUid : std::string();
}

void RunLogin(const Call& call, LoginRequest login, httplib::Response& res) {
    login.updateType = static_cast<int>(IntMember(call.body, "update_type"));
    login.info = InfoFrom(call.body, login.user, call.request);
    LoginDecision decision = Decide(call.context, login);
    if (decision.refusal == Code::kAlreadyLinked) return SendAlreadyLinked(call.context, login, res);
    if (decision.refusal != 0) return SendRefusal(res, decision.refusal, "No player for this account.");
    SendLogin(call.context, login, decision.playerUid, res);
}

// "/login/login_quillon": the social login form carries `player_id`, the direct hub login a `token`.
void LoginQuillon(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    LoginRequest login;
    if (!HubUserOf(call, res, &login.user)) return;
    const std::string tokenPlayer = PlayerOfTokenParam(call.context, call.request);
    if (call.request.has_param("player_id")) {
        login.deviceUid = call.request.get_param_value("player_id");
        login.createWithoutDevicePlayer = false;
    } else {
        login.deviceUid = tokenPlayer;
        login.policy = LinkPolicy::TakeLinked;
    }
    login.deviceProven = !login.deviceUid.empty() && login.deviceUid == tokenPlayer;
    RunLogin(call, login, res);
}

void LoginFirst(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    LoginRequest login;
    if (!HubUserOf(call, res, &login.user)) return;
    login.deviceUid = PlayerOfTokenParam(call.context, call.request);
    login.deviceProven = !login.deviceUid.empty();
    login.policy = LinkPolicy::TakeLinked;
    RunLogin(call, login, res);
}

void LoginDevice(const Call& call, httplib::Response& res) {
    Session session = call.context.sessions->Open(call.PlayerUid());
    nlohmann::json data = {
        {"need_reload", false},
        {"token", session.playerToken},
        {"player", call.context.players->Player(call.PlayerUid()).value_or(nlohmann::json::object())},
        {"game_data", call.context.players->GameData(call.PlayerUid())}};
    res.set_header("s", session.signing.HeaderValue());
    SendRecord(res, data);
}

NewPlayerInfo InfoFromCreate(const nlohmann::json& body) {
    NewPlayerInfo info;
    info.uid = TextMember(body, "uid");
    info.username = TextMember(body, "name");
    info.email = TextMember(body, "email");
    info.authId = TextMember(body, "auth_id");
    info.avatar = TextMember(body, "avatar");
    info.countryCode = TextMember(body, "country_code");
    info.configSetName = TextMember(body, "config_set_name");
    info.osType = TextMember(body, "os_type");
    info.clientVersion = static_cast<int>(IntMember(body, "client_version"));
    return info;
}

// A uid that is already taken is never handed out again (knowing a uid proves nothing), so a repeated
// creation gets a player of its own.
void CreatePlayer(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    NewPlayerInfo info = InfoFromCreate(call.body);
    std::string deviceUid = info.uid;
    if (!info.uid.empty() && call.context.players->Exists(info.uid)) info.uid.clear();
    std::string uid = call.context.players->Create(info, std::nullopt)["uid"];
    Session session = call.context.sessions->Open(uid);
    nlohmann::json data = {{"device_id", deviceUid},
                           {"player_uid", uid},
                           {"token", session.playerToken},
                           {"player", call.context.players->Player(uid).value_or(nlohmann::json::object())},
                           {"is_new_user", true}};
    res.set_header("s", session.signing.HeaderValue());
    SendRecord(res, data);
}

}  // namespace

void RegisterLoginRoutes(httplib::Server& http, ServerContext& ctx) {
    PostOpen(http, ctx, "/login/login_quillon", LoginQuillon);
    // The older social-login path of the path table takes the same request.
    PostOpen(http, ctx, "/login/login_firebase", LoginQuillon);
    PostOpen(http, ctx, "/login/login_firebase_first", LoginFirst);
    GetWithPlayer(http, ctx, "/login/login_device", LoginDevice);
    PostOpen(http, ctx, "/v2/player/create_player", CreatePlayer);
}

}  // namespace server
