// Server time and configuration versions; neither needs a player.
#include <httplib.h>

#include <chrono>

#include "server/ConfigDb.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Sessions.h"

namespace server {

namespace {

std::string ConfigSetOf(const httplib::Request& req) {
    std::string name = req.get_param_value("config_set_name");
    return name.empty() ? "main" : name;
}

void ServerTime(const Call&, httplib::Response& res) {
    SendRecord(res, {{"timestamp", std::to_string(NowMillis())}});
}

void RequestVersion(const Call& call, httplib::Response& res) {
    SendRecord(res, call.context.config->Versions(ConfigSetOf(call.request)));
}

// The versions of the shipped tables. Table contents are not sent: the client's tables come from the same
// shipped file, so a table list of its own would only repeat them.
void UpdateVersion(const Call& call, httplib::Response& res) {
    SendRecord(res, {{"versions", call.context.config->Versions(ConfigSetOf(call.request))}});
}

}  // namespace

void RegisterInfoRoutes(httplib::Server& http, ServerContext& ctx) {
    GetOpen(http, ctx, "/api/info", ServerTime);
    GetOpen(http, ctx, "/api/request_version", RequestVersion);
    GetOpen(http, ctx, "/api/update_version", UpdateVersion);
}

}  // namespace server
