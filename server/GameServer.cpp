#include "server/GameServer.h"

#include <httplib.h>

#include "engine/core/Log.h"
#include "server/Accounts.h"
#include "server/Acquisition.h"
#include "server/ConfigDb.h"
#include "server/Database.h"
#include "server/Players.h"
#include "server/Routes.h"
#include "server/Runs.h"
#include "server/Sessions.h"

namespace server {

ServerContext::ServerContext(ServerOptions opts) : options(std::move(opts)) {
    db = std::make_unique<Database>(options.dbPath);
    config = std::make_unique<ConfigDb>(options.configDbPath);
    accounts = std::make_unique<Accounts>(*db);
    sessions = std::make_unique<Sessions>(*db);
    players = std::make_unique<Players>(*db, *config);
    runs = std::make_unique<Runs>(*db);
    acquisition = std::make_unique<Acquisition>(*db);
}

ServerContext::~ServerContext() = default;

GameServer::GameServer(ServerOptions options) : m_Options(std::move(options)) {}

GameServer::~GameServer() {
    Stop();
    Wait();
}

bool GameServer::Start() {
    try {
        m_Context = std::make_unique<ServerContext>(m_Options);
    } catch (const std::exception& e) {
        engine::LogError("gameserver: cannot open the database {}: {}", m_Options.dbPath, e.what());
        return false;
    }
    m_Http = std::make_unique<httplib::Server>();
    // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which lets a second stand-in
    // share a port already in use and splits the sign-ins between two databases.
    m_Http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof(yes));
    });
    RegisterRoutes(*m_Http, *m_Context);
    if (m_Options.port == 0) {
        m_Port = m_Http->bind_to_any_port(m_Options.host.c_str());
    } else {
        m_Port = m_Http->bind_to_port(m_Options.host.c_str(), m_Options.port) ? m_Options.port : -1;
    }
    if (m_Port <= 0) {
        engine::LogError("gameserver: cannot listen on {}:{} (is the port in use?)", m_Options.host,
                         m_Options.port);
        return false;
    }
    m_Thread = std::thread([this] { m_Http->listen_after_bind(); });
    return true;
}

void GameServer::Stop() {
    if (m_Http) m_Http->stop();
}

void GameServer::Wait() {
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace server
