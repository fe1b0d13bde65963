#include "server/Routes.h"

#include <httplib.h>

#include "server/RouteKit.h"

namespace server {

void RegisterRoutes(httplib::Server& http, ServerContext& ctx) {
    RegisterHubRoutes(http, ctx);
    RegisterLoginRoutes(http, ctx);
    RegisterInfoRoutes(http, ctx);
    RegisterPlayerRoutes(http, ctx);
    RegisterRunRoutes(http, ctx);
    RegisterUpdateRoutes(http, ctx);
    RegisterItemRoutes(http, ctx);
    RegisterAcquisitionRoutes(http, ctx);
    RegisterShopRoutes(http, ctx);
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) {
            res.set_content(R"({"message":"Not found.","code":404})", "application/json");
        }
    });
}

}  // namespace server
