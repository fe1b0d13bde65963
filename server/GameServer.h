#pragma once
// The stand-in game server and partner hub on loopback: its settings, the stores behind it and the HTTP
// listener. Tests start it in-process on a free port; the gameserver executable is a thin main around it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class Database;
class ConfigDb;
class Accounts;
class Sessions;
class Players;
class Runs;
class Acquisition;
class Mailbox;
class StoreReceipts;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0 picks a free port
    std::string dbPath = "gameserver.db";
    std::string configDbPath;  // the shipped configuration database; empty for none
    // Shared with the client build; a setting, never logged.
    std::string passPhrase = "rqm-sign-phrase-18";
    // The key the local store signs its receipts with; shared with the client build, never logged.
    std::string storeReceiptKey = "rqm-store-receipt-key-3";
    // The user-acquisition game id and token the server expects; empty accepts any.
    std::string uaGameId;
    std::string uaToken;
    // Limits that keep one hostile or broken peer from stopping service for everyone.
    size_t maxBodyBytes = 1 << 20;       // larger request bodies are refused (413) unread
    int workerThreads = 256;             // idle or slow sockets each hold one worker
    int readTimeoutSeconds = 5;          // a peer that sends nothing this long is dropped
    // A request whose head and body have not all arrived this long after its first byte is dropped,
    // however steadily its bytes trickle in.
    int requestSeconds = 10;
    int keepAliveSeconds = 2;            // an idle kept-alive connection is closed after this
    // Signed requests: "t" (milliseconds) must lie this close to the server's clock, and a repeated
    // (session, t, h) is answered from the first reply without being applied again.
    int signatureWindowSeconds = 900;
    int64_t sessionSeconds = 30LL * 24 * 3600;  // a session's player token expires after this
    // Heroes every new account owns besides the first: a start-up setting for test accounts, never
    // reachable by a request.
    std::vector<std::string> startingHeroes;
    // Worlds 1 to this number open for every new account, past the tutorial (a start-up setting for test
    // accounts that play a later world; 0 starts accounts at the tutorial).
    int unlockWorlds = 0;
    // Runs: room k counts as cleared no sooner than k - 1 times this after the start; longer run-save texts are
    // refused; ended and cancelled runs are removed this long after their last report.
    int minRoomSeconds = 3;
    size_t maxRunSaveBytes = 64 * 1024;
    int64_t keepFinishedRunSeconds = 7 * 24 * 3600;
};

// Everything a route handler reaches. Handlers run one at a time under `lock`, so the one SQLite
// connection is never used by two threads at once; work that needs no store (parsing a body, hashing a
// password) runs before the lock is taken.
struct ServerContext {
    ServerOptions options;
    std::unique_ptr<Database> db;
    std::unique_ptr<ConfigDb> config;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<Sessions> sessions;
    std::unique_ptr<Players> players;
    std::unique_ptr<Runs> runs;
    std::unique_ptr<Acquisition> acquisition;
    std::unique_ptr<Mailbox> mailbox;
    std::unique_ptr<StoreReceipts> receipts;
    std::mutex lock;

    explicit ServerContext(ServerOptions opts);
    ~ServerContext();
};

class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the stores, binds and starts listening on a thread of its own. False (logged) on failure.
    bool Start();
    int Port() const { return m_Port; }
    void Stop();
    void Wait();  // blocks until the listener ends

private:
    ServerOptions m_Options;
    std::unique_ptr<ServerContext> m_Context;
    std::unique_ptr<httplib::Server> m_Http;
    std::thread m_Thread;
    int m_Port = 0;
};

}  // namespace server
