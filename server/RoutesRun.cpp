// Run start, room update, run end and cancel, and the unfinished run a player may resume.
#include <httplib.h>

#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Runs.h"

namespace server {

namespace {

void RunStat(const Call& call, httplib::Response& res) {
    RunReport report = call.context.runs->Report(call.PlayerUid(), call.body);
    if (!report.ok) return SendRefusal(res, report.errorCode, report.message);
    SendRecord(res, report.record);
}

void MyRun(const Call& call, httplib::Response& res) {
    SendRecord(res, call.context.runs->MyRun(call.PlayerUid()));
}

}  // namespace

void RegisterRunRoutes(httplib::Server& http, ServerContext& ctx) {
    PostWithPlayer(http, ctx, "/v2/player/run_stat2", RunStat);
    GetWithPlayer(http, ctx, "/v2/player/my_run", MyRun);
}

}  // namespace server
