#pragma once
// What every route shares: the reply records, the checks a call must pass (player token, request
// signatures, update hash, JSON body) and wrappers that apply them before a handler runs.
#include <httplib.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/GameServer.h"
#include "server/Sessions.h"

namespace server {

// The refusal codes the server answers with (the game's error-code numbers).
namespace Code {
inline constexpr int kAuthenticationError = 1;
inline constexpr int kServerError = 2;
inline constexpr int kAlreadyLinked = 3;
inline constexpr int kTokenInvalid = 4;
inline constexpr int kPlayerNotFound = 5;
inline constexpr int kNoPlayer = 8;
inline constexpr int kClientDataInvalid = 13;
inline constexpr int kUsernameExist = 27;
inline constexpr int kMd5CheckFailed = 30;
inline constexpr int kHeroEvolveReachMax = 39;
inline constexpr int kFbTokenInvalid = 123;
inline constexpr int kHubAuthenticationError = 1220;
inline constexpr int kGiftCodeInvalid = 1400;
}  // namespace Code

// A call that passed its checks.
struct Call {
    const httplib::Request& request;
    Session session;             // empty player for calls without a token
    const nlohmann::json& body;  // the parsed body of posts; null for gets
    ServerContext& context;
    const std::string& PlayerUid() const { return session.playerUid; }
};

using Handler = std::function<void(const Call&, httplib::Response&)>;

void SendRecord(httplib::Response& res, const nlohmann::json& data);
void SendSuccess(httplib::Response& res);  // a plain success without data
void SendRefusal(httplib::Response& res, int code, const std::string& msg);

// GET with a player token.
void GetWithPlayer(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler);
// GET without one (server time, versions).
void GetOpen(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler);
// POST with a player token and valid "h"/"h2" signatures.
void PostWithPlayer(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler);
// POST with a player token, signatures and a "hash" header that matches the pass phrase.
void PostHashed(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler);
// POST without a token: logins and player creation establish the session the others are checked against.
void PostOpen(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler);

// Member readers that tolerate a missing member or one of the wrong type.
std::string TextMember(const nlohmann::json& object, const char* name);
int64_t IntMember(const nlohmann::json& object, const char* name, int64_t fallback = 0);
int64_t IntParam(const httplib::Request& req, const char* name, int64_t fallback = 0);

}  // namespace server
