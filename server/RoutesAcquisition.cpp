// The user-acquisition endpoints: "/user-acquisition" (install record) and "/iap" (purchase record). They
// answer `status` 1 on acceptance, else `status` 0 with `error_code` and `msg`.
#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "server/Acquisition.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Signing.h"

namespace server {

namespace {

void SendUa(httplib::Response& res, bool accepted, int code, const std::string& msg) {
    nlohmann::json reply = {{"status", accepted ? 1 : 0}, {"error_code", code}, {"msg", msg}};
    res.set_content(reply.dump(), "application/json");
}

using UaHandler =
    std::function<void(ServerContext&, const std::string&, const nlohmann::json&, httplib::Response&)>;

// The game id and token must match the configured ones when those are set.
bool UaCallerValid(const ServerContext& ctx, const httplib::Request& req) {
    const ServerOptions& opts = ctx.options;
    if (!opts.uaGameId.empty() && req.get_param_value("game_id") != opts.uaGameId) return false;
    return opts.uaToken.empty() || SecretEquals(req.get_param_value("token"), opts.uaToken);
}

httplib::Server::Handler UaRoute(ServerContext& ctx, UaHandler handler) {
    return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = engine::json::ParseWithin(req.body);
        std::lock_guard<std::mutex> guard(ctx.lock);
        if (!UaCallerValid(ctx, req))
            return SendUa(res, false, Code::kAuthenticationError, "Unknown game or token.");
        if (body.is_discarded() || !body.is_object()) {
            return SendUa(res, false, Code::kClientDataInvalid, "The body must be a JSON object.");
        }
        try {
            handler(ctx, req.get_param_value("game_id"), body, res);
        } catch (const std::exception& e) {
            engine::LogError("gameserver: {} failed: {}", req.path, e.what());
            SendUa(res, false, Code::kServerError, "The server could not record it.");
        }
    };
}

void Install(ServerContext& ctx, const std::string& gameId, const nlohmann::json& body,
             httplib::Response& res) {
    std::string message;
    bool accepted = ctx.acquisition->RecordInstall(gameId, body, &message);
    SendUa(res, accepted, accepted ? 0 : Code::kClientDataInvalid, message);
}

void Purchase(ServerContext& ctx, const std::string& gameId, const nlohmann::json& body,
              httplib::Response& res) {
    PurchaseOutcome outcome = ctx.acquisition->RecordPurchase(gameId, body);
    SendUa(res, outcome.accepted, outcome.accepted ? 0 : Code::kClientDataInvalid, outcome.message);
}

}  // namespace

void RegisterAcquisitionRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/user-acquisition", UaRoute(ctx, Install));
    http.Post("/iap", UaRoute(ctx, Purchase));
}

}  // namespace server
