#pragma once
// Route registration, one function per area of the API.
#include "server/GameServer.h"

namespace httplib {
class Server;
}

namespace server {

void RegisterRoutes(httplib::Server& http, ServerContext& ctx);

void RegisterHubRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterLoginRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterInfoRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterPlayerRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterRunRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterUpdateRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterItemRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterAcquisitionRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterShopRoutes(httplib::Server& http, ServerContext& ctx);

}  // namespace server
