// gameserver: the stand-in game server and partner hub on 127.0.0.1.
//   gameserver --port P --db FILE [--config-db FILE] [--pass-phrase TEXT] [--ua-game-id ID] [--ua-token T]
//              [--starting-heroes NAME,NAME...] [--unlock-worlds N] [--min-room-seconds S] [--seed N]
// The store's receipt key comes from GAMESERVER_STORE_RECEIPT_KEY when set (default: the client's).
// --port 0 picks a free port. The first stdout line is "listening on 127.0.0.1:<port>". A port already in
// use, or a database that cannot be opened, is one line on standard error and exit 2.
// The pass phrase may also come from the environment variable GAMESERVER_PASS_PHRASE.
// --starting-heroes gives every account created from then on those heroes besides the first (test
// accounts that play another hero). --unlock-worlds N starts every account created from then on past the
// tutorial with worlds 1 to N open (1 to 8). --min-room-seconds sets how long each room of a run after the first
// takes at least before it counts as cleared (default 3; a scripted player faster than real time uses 0).
// --seed fixes what the server draws (room pay, box amounts, talents), so a scripted run repeats exactly.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "server/Draws.h"
#include "server/GameServer.h"

namespace {

server::GameServer* g_Server = nullptr;

void OnSignal(int) {
    if (g_Server) g_Server->Stop();
}

std::string DefaultConfigDb(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    std::filesystem::path candidate = exe.parent_path() / "rqm_database.db";
    return std::filesystem::exists(candidate, error) ? candidate.string() : std::string();
}

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

bool ParseArgs(int argc, char** argv, server::ServerOptions& opts) {
    if (const char* phrase = std::getenv("GAMESERVER_PASS_PHRASE"); phrase && *phrase)
        opts.passPhrase = phrase;
    if (const char* key = std::getenv("GAMESERVER_STORE_RECEIPT_KEY"); key && *key) opts.storeReceiptKey = key;
    opts.configDbPath = DefaultConfigDb(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (!hasValue) return false;
        std::string value = argv[++i];
        if (arg == "--port") {
            opts.port = std::atoi(value.c_str());
        } else if (arg == "--db") {
            opts.dbPath = value;
        } else if (arg == "--config-db") {
            opts.configDbPath = value;
        } else if (arg == "--pass-phrase") {
            opts.passPhrase = value;
        } else if (arg == "--ua-game-id") {
            opts.uaGameId = value;
        } else if (arg == "--ua-token") {
            opts.uaToken = value;
        } else if (arg == "--starting-heroes") {
            opts.startingHeroes = SplitNames(value);
        } else if (arg == "--unlock-worlds") {
            char* end = nullptr;
            long worlds = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || worlds < 1 || worlds > 8) return false;
            opts.unlockWorlds = static_cast<int>(worlds);
        } else if (arg == "--min-room-seconds") {
            opts.minRoomSeconds = std::atoi(value.c_str());
        } else if (arg == "--clock-start") {
            auto start = engine::DateTime::Parse(value);
            if (!start) return false;
            engine::DateTime::StartClockAt(*start);
        } else if (arg == "--seed") {
            server::SeedDraws(std::strtoull(value.c_str(), nullptr, 10));
        } else {
            return false;
        }
    }
    return opts.port >= 0 && opts.port <= 65535 && opts.minRoomSeconds >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions opts;
    if (!ParseArgs(argc, argv, opts)) {
        std::fprintf(stderr,
                     "usage: gameserver --port P --db FILE [--config-db FILE] [--pass-phrase TEXT]"
                     " [--ua-game-id ID] [--ua-token TOKEN] [--starting-heroes NAME,NAME...]"
                     " [--unlock-worlds N] [--min-room-seconds S] [--seed N] [--clock-start ISO-TIME]\n");
        return 2;
    }
    engine::SetLogToStderr(true);
    server::GameServer gameServer(opts);
    if (!gameServer.Start()) return 2;
    // The handlers stand before the first line, so whoever waits for it can stop the server at once.
    g_Server = &gameServer;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("listening on %s:%d\n", opts.host.c_str(), gameServer.Port());
    std::fflush(stdout);
    gameServer.Wait();
    g_Server = nullptr;
    return 0;
}
