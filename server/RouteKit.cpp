/*
 * Wraps each route's handler in the same sequence: parse the body, take the server lock, run the
 * checks the route asks for, then run the handler in a transaction. The registration functions
 * differ only in HTTP method and check level. A failed check writes its own refusal and ends the
 * request before the handler, and an exception under the lock becomes a server-error reply. The
 * remaining functions build the JSON replies and read members and parameters leniently, with a
 * fallback.
 */
#include "server/RouteKit.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "server/Database.h"
#include "server/Numbers.h"
#include "server/Players.h"
#include "server/Signing.h"

namespace server {

namespace {

// Each level after None includes the one before it: Signed adds the signature, time and repeat
// checks to the token, and Hashed adds the update hash.
enum class Checks { None, Token, Signed, Hashed };

nlohmann::json Head(int success, int code, const std::string& msg) {
    return {{"success", success}, {"error_code", code}, {"msg", msg}};
}

// Fills `session` only on success; on failure the refusal is already in `res`.
bool Authenticate(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, Session* session) {
    std::string token = req.get_param_value("token");
    if (token.empty()) {
        SendRefusal(res, Code::kTokenInvalid, "The player token is missing.");
        return false;
    }
    std::optional<Session> found = ctx.sessions->Resolve(token);
    if (!found) {
        SendRefusal(res, Code::kTokenInvalid, "The player token is not valid.");
        return false;
    }
    // A token can still resolve when its player has no row, and handlers rely on the player being
    // there.
    if (!ctx.players->Exists(found->playerUid)) {
        SendRefusal(res, Code::kPlayerNotFound, "No player for this token.");
        return false;
    }
    *session = *found;
    return true;
}

// Checks the body's raw bytes, not the parsed JSON, because writing the JSON out again could
// change spacing or member order and so the signature.
bool SignaturesValid(const Session& session, const httplib::Request& req, httplib::Response& res) {
    if (SignaturesMatch(session.signing, session.sessionToken, req.get_header_value("t"), req.body,
                        req.get_header_value("h"), req.get_header_value("h2"))) {
        return true;
    }
    SendRefusal(res, Code::kAuthenticationError, "The request signature is not valid.");
    return false;
}

// A signature stays valid for ever, so "t" must be recent: an old request cannot be sent again later.
bool TimeFresh(const ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    int64_t t = 0;
    const std::string text = req.get_header_value("t");
    // The whole header must be one number: an empty value or "123x" is refused. With a window of
    // 300 seconds, a time up to 300000 ms before or after the server's clock passes.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), t);
    int64_t windowMillis = int64_t{ctx.options.signatureWindowSeconds} * 1000;
    if (error == std::errc() && end == text.data() + text.size() && t >= NowMillis() - windowMillis &&
        t <= NowMillis() + windowMillis) {
        return true;
    }
    SendRefusal(res, Code::kAuthenticationError, "The request time is too far from the server's clock.");
    return false;
}

bool HashValid(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (UpdateHashMatches(req.body, ctx.options.passPhrase, req.get_header_value("hash"))) return true;
    SendRefusal(res, Code::kMd5CheckFailed, "The update hash does not match.");
    return false;
}

// The body as JSON, or discarded when it is not JSON or nests too deeply to handle safely.
nlohmann::json ParseBody(const httplib::Request& req) {
    // A null value is not a discarded one, so requests other than POST pass the JSON check in
    // PassChecks.
    if (req.method != "POST") return nullptr;
    return engine::json::ParseWithin(req.body);
}

bool IsSigned(Checks checks) {
    return checks == Checks::Signed || checks == Checks::Hashed;
}

// Returns true only if the handler should run; otherwise `res` already holds the answer. The order
// matters: the signature needs the session that Authenticate fills in, and the earlier reply is
// looked up only after the signature has been verified, so it goes only to a correctly signed
// request.
bool PassChecks(Checks checks, ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                Session* session, const nlohmann::json& body) {
    if (checks != Checks::None && !Authenticate(ctx, req, res, session)) return false;
    if (IsSigned(checks) && (!SignaturesValid(*session, req, res) || !TimeFresh(ctx, req, res))) return false;
    if (IsSigned(checks)) {
        // A repeat of a request already applied gets the first answer and changes nothing.
        std::optional<std::string> earlier =
            ctx.sessions->EarlierReply(*session, req.get_header_value("t"), req.get_header_value("h"));
        if (earlier) {
            res.set_content(*earlier, "application/json; charset=utf-8");
            return false;
        }
    }
    if (checks == Checks::Hashed && !HashValid(ctx, req, res)) return false;
    // Checked last, so a caller with a bad token or signature hears about that and not about its
    // JSON.
    if (!body.is_discarded()) return true;
    SendRefusal(res, Code::kClientDataInvalid, "The request body is not valid JSON.");
    return false;
}

// The handler is copied into the route but `ctx` is captured by reference, so it must outlive the
// HTTP server.
httplib::Server::Handler Wrap(ServerContext& ctx, Checks checks, Handler handler) {
    return [&ctx, checks, handler](const httplib::Request& req, httplib::Response& res) {
        // Parsed before the lock: a large body costs its own worker only. Handlers read it by reference;
        // nothing copies a whole body.
        const nlohmann::json body = ParseBody(req);
        // Held until the reply is built, so wrapped handlers sharing this context run one at a
        // time. A slow handler holds up all the others.
        std::lock_guard<std::mutex> guard(ctx.lock);
        try {
            Session session;
            if (!PassChecks(checks, ctx, req, res, &session, body)) return;
            // One request, one transaction: a handler that fails half-way leaves nothing behind.
            Transaction tx(*ctx.db);
            handler(Call{req, session, body, ctx}, res);
            // Kept for twice the window because `t` may lie ahead of the clock: with 300 seconds,
            // a request stamped 300 seconds ahead stays acceptable for 600. A refusal the handler
            // sends without throwing is remembered and committed too.
            if (IsSigned(checks)) {
                ctx.sessions->RememberReply(session, req.get_header_value("t"), req.get_header_value("h"),
                                            res.body, 2 * int64_t{ctx.options.signatureWindowSeconds});
            }
            tx.Commit();
        } catch (const std::exception& e) {
            engine::LogError("gameserver: {} failed: {}", req.path, e.what());
            // Replaces whatever body the handler had already set.
            SendRefusal(res, Code::kServerError, "The server could not complete the request.");
        }
    };
}

}  // namespace

void SendRecord(httplib::Response& res, const nlohmann::json& data) {
    nlohmann::json reply = Head(1, 0, "");
    reply["data"] = data;
    res.set_content(reply.dump(), "application/json; charset=utf-8");
}

void SendSuccess(httplib::Response& res) {
    res.set_content(Head(1, 0, "").dump(), "application/json; charset=utf-8");
}

void SendRefusal(httplib::Response& res, int code, const std::string& msg) {
    // Refusals travel as HTTP 200 so that the client reads the code and its message.
    res.status = 200;
    res.set_content(Head(0, code, msg).dump(), "application/json; charset=utf-8");
}

// Checks the token but no signature, so handlers registered here should only read.
void GetWithPlayer(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler) {
    http.Get(path, Wrap(ctx, Checks::Token, std::move(handler)));
}

void GetOpen(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler) {
    http.Get(path, Wrap(ctx, Checks::None, std::move(handler)));
}

void PostWithPlayer(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler) {
    http.Post(path, Wrap(ctx, Checks::Signed, std::move(handler)));
}

void PostHashed(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler) {
    http.Post(path, Wrap(ctx, Checks::Hashed, std::move(handler)));
}

void PostOpen(httplib::Server& http, ServerContext& ctx, const std::string& path, Handler handler) {
    http.Post(path, Wrap(ctx, Checks::None, std::move(handler)));
}

// Gives empty text for a missing member and for one of another type, so callers cannot tell these
// from a stored empty string.
std::string TextMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t IntMember(const nlohmann::json& object, const char* name, int64_t fallback) {
    // Accepts any JSON value, such as the null body of a GET.
    if (!object.is_object()) return fallback;
    auto it = object.find(name);
    return it == object.end() ? fallback : IntOrFallback(*it, fallback);
}

int64_t IntParam(const httplib::Request& req, const char* name, int64_t fallback) {
    std::string text = req.get_param_value(name);
    int64_t value = fallback;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing "12abc" sets `value` to 12 but stops early, so the end check is what makes it return
    // the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace server
