// The partner hub: "/auth/register" and "/auth/login". The hub answers with HTTP status codes and, on a
// refusal, a JSON object with "message" and "code"; it knows nothing of the game server's reply records.
#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "server/Accounts.h"
#include "server/RouteKit.h"
#include "server/Routes.h"

namespace server {

namespace {

void HubRefusal(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json{{"message", message}, {"code", status}}.dump(), "application/json");
}

nlohmann::json UserRecord(const HubUser& user) {
    return {{"id", user.id},
            {"email", user.email},
            {"fullName", user.fullName},
            {"walletAddress", user.walletAddress}};
}

using HubHandler =
    std::function<void(ServerContext&, const httplib::Request&, const nlohmann::json&, httplib::Response&)>;

httplib::Server::Handler HubRoute(ServerContext& ctx, HubHandler handler) {
    // The accounts take the store lock themselves, around their database steps only.
    return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        const nlohmann::json body = engine::json::ParseWithin(req.body);
        if (body.is_discarded() || !body.is_object()) {
            HubRefusal(res, 400, "The request body must be a JSON object.");
            return;
        }
        try {
            handler(ctx, req, body, res);
        } catch (const std::exception& e) {
            engine::LogError("gameserver: hub {} failed: {}", req.path, e.what());
            HubRefusal(res, 500, "The hub could not complete the request.");
        }
    };
}

void Register(ServerContext& ctx, const httplib::Request&, const nlohmann::json& body, httplib::Response& res) {
    RegisterResult result = ctx.accounts->Register(TextMember(body, "email"), TextMember(body, "password"),
                                                   TextMember(body, "fullName"));
    if (result.outcome == RegisterOutcome::Invalid) return HubRefusal(res, 400, result.message);
    if (result.outcome == RegisterOutcome::EmailTaken) return HubRefusal(res, 409, result.message);
    res.set_content(nlohmann::json{{"message", result.message}}.dump(), "application/json");
}

void Login(ServerContext& ctx, const httplib::Request& req, const nlohmann::json& body, httplib::Response& res) {
    LoginOutcome outcome =
        ctx.accounts->Login(TextMember(body, "email"), TextMember(body, "password"), req.remote_addr);
    if (outcome.retryAfterSeconds > 0) {
        res.set_header("Retry-After", std::to_string(outcome.retryAfterSeconds));
        return HubRefusal(res, 429, "Too many failed sign-ins. Try again later.");
    }
    if (!outcome.login) return HubRefusal(res, 401, "Invalid username or password.");
    const HubLogin* login = &*outcome.login;
    nlohmann::json reply = {{"accessToken", login->accessToken},
                            {"tokenType", "Bearer"},
                            {"expiresIn", login->expiresIn},
                            {"user", UserRecord(login->user)}};
    res.set_content(reply.dump(), "application/json");
}

}  // namespace

void RegisterHubRoutes(httplib::Server& http, ServerContext& ctx) {
    http.Post("/auth/register", HubRoute(ctx, Register));
    http.Post("/auth/login", HubRoute(ctx, Login));
}

}  // namespace server
