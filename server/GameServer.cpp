#include "server/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "server/Accounts.h"
#include "server/Acquisition.h"
#include "server/ConfigDb.h"
#include "server/Database.h"
#include "server/Mailbox.h"
#include "server/Players.h"
#include "server/RequestDeadline.h"
#include "server/Routes.h"
#include "server/Runs.h"
#include "server/Sessions.h"

namespace server {

ServerContext::ServerContext(ServerOptions opts) : options(std::move(opts)) {
    db = std::make_unique<Database>(options.dbPath);
    config = std::make_unique<ConfigDb>(options.configDbPath);
    accounts = std::make_unique<Accounts>(*db, lock);
    sessions = std::make_unique<Sessions>(*db, options.sessionSeconds);
    players = std::make_unique<Players>(*db, *config);
    players->SetStartingHeroes(options.startingHeroes);
    players->SetUnlockWorlds(options.unlockWorlds);
    runs = std::make_unique<Runs>(
        *db, *config, *players, RunSettings{options.minRoomSeconds, options.maxRunSaveBytes, options.keepFinishedRunSeconds});
    acquisition = std::make_unique<Acquisition>(*db);
    mailbox = std::make_unique<Mailbox>(*db);
    receipts = std::make_unique<StoreReceipts>(*db, options.storeReceiptKey);
}

ServerContext::~ServerContext() = default;

namespace {

// What keeps one peer from taking the server down: bounded bodies never inflated, time-outs on slow or
// idle sockets and a deadline on each whole request, enough workers that a few of them do not stop
// service, and no Nagle delay on replies.
void ApplyLimits(httplib::Server& http, const ServerOptions& options, const int& port) {
    http.set_payload_max_length(options.maxBodyBytes);
    const int workers = std::max(options.workerThreads, 1);
    const std::chrono::milliseconds deadline(int64_t{std::max(options.requestSeconds, 1)} * 1000);
    // Made when listening starts, once the port is known.
    http.new_task_queue = [workers, deadline, &port] {
        return new DeadlineTaskQueue(static_cast<size_t>(workers), port, deadline);
    };
    http.set_logger([](const httplib::Request&, const httplib::Response&) { DeadlineTaskQueue::ReplySent(); });
    http.set_read_timeout(options.readTimeoutSeconds, 0);
    http.set_write_timeout(options.readTimeoutSeconds, 0);
    http.set_keep_alive_timeout(options.keepAliveSeconds);
    http.set_tcp_nodelay(true);
    // Compressed request bodies would be inflated past the body limit, so none is accepted.
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        std::string encoding = req.get_header_value("Content-Encoding");
        if (encoding.empty() || encoding == "identity") return httplib::Server::HandlerResponse::Unhandled;
        res.status = 415;
        res.set_content(R"({"message":"Compressed request bodies are not accepted.","code":415})",
                        "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
}

}  // namespace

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
    ApplyLimits(*m_Http, m_Options, m_Port);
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
    // A Stop that came before the listener ran would be lost and Wait would never return.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_Http->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameServer::Stop() {
    if (m_Http) m_Http->stop();
}

void GameServer::Wait() {
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace server
