// The stand-in's request handling: one server in this process, and every input one request to it over
// loopback. The first byte picks the route, the second how the request is signed (not at all, signed,
// signed and hashed, or with damaged signatures); the rest is the body (or the query of a GET). Signed
// requests use a real session, so the input reaches the handlers behind the checks.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "server/GameServer.h"
#include "server/Sessions.h"
#include "server/Signing.h"

namespace {

// Route numbers run through this table first and then through kGets, so adding, removing or moving
// an entry changes which route a stored input reaches.
const char* const kPosts[] = {
    "/v2/player/create_player",        "/login/login_quillon",          "/login/login_firebase_first",
    "/auth/register",                  "/auth/login",                   "/iap",
    "/user-acquisition",               "/v2/player/run_stat2",          "/v2/player/update_player_data",
    "/v2/player/levelup",              "/v2/mail/claim_reward",         "/v2/equipment/scrap_item",
    "/v2/equipment/fuse_item",         "/v2/hero/unlock",               "/achievement/claim",
    "/v2/upgrade/upgrade_talent",      "/v2/game_data/update_game_data", "/v2/endless/record_endless",
    "/v2/equipment/add_equipment_item", "/v2/equipment/upgrade_item",   "/v2/hero/update_hero",
    "/v2/hero/upgrade_hero",           "/v2/hero/evolve_hero",          "/v2/hero/update_player_equipment",
    "/v2/purchase/update_purchase",    "/v2/stamina/update_stamina",    "/v2/upgrade/add_player_upgrade",
    "/v2/room/update_room",
};
// The login token and player id are added to each of these paths later, so the entries hold no
// query of their own.
const char* const kGets[] = {"/v2/player/load_player_data", "/v2/player/my_run", "/v2/endless/get_top",
                             "/v2/endless/get_rank",        "/v2/mail/get_mail", "/v2/player/check_name",
                             "/api/info",                   "/login/login_device"};

// What all inputs share: the running server, the client connected to it, and the token, template
// and session from which signatures are computed. The client is declared after the server, so it
// is destroyed first.
struct Peer {
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string token;
    server::SigningTemplate signing;
    std::string sessionToken;
    std::string passPhrase;
};

// Starts the server and creates its player on the first call, then returns the same peer for the
// life of the process. A failed start or an unanswered create_player traps, since no input could
// be tried without them.
Peer& TheServer() {
    static Peer peer = [] {
        Peer p;
        auto dir = std::filesystem::temp_directory_path() / ("fuzz-server-" + std::to_string(::getpid()));
        // Clearing the folder gives an empty database even when an earlier process had the same
        // id.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        server::ServerOptions options;
        // Port 0 asks the system for a free port, so several fuzzers can run at once; the client
        // below takes the real number from Port().
        options.port = 0;
        options.dbPath = (dir / "server.db").string();
        p.passPhrase = options.passPhrase;
        p.server = std::make_unique<server::GameServer>(options);
        if (!p.server->Start()) __builtin_trap();
        p.client = std::make_unique<httplib::Client>("127.0.0.1", p.server->Port());
        p.client->set_read_timeout(10);
        // Sent without signature headers, because the token and the "s" header that signing needs
        // arrive only with this reply.
        auto created = p.client->Post("/v2/player/create_player", R"({"uid":"fuzz-player","name":"Fuzz"})",
                                      "application/json");
        if (!created) __builtin_trap();
        nlohmann::json reply = nlohmann::json::parse(created->body);
        p.token = reply["data"]["token"];
        std::string s = created->get_header_value("s");
        // The header is cut at its first bar: "ab|cd" gives the parts "ab" and "cd".
        p.signing = {s.substr(0, s.find('|')), s.substr(s.find('|') + 1)};
        p.sessionToken = server::ParsePlayerToken(p.token)->session;
        return p;
    }();
    return peer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    // Starting the server here keeps its start-up cost out of the first input.
    TheServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes pick the route and the signing; an input of exactly two is still sent, with an
    // empty body.
    if (size < 2) return 0;
    Peer& peer = TheServer();
    const size_t routes = std::size(kPosts) + std::size(kGets);
    // With 28 posts and 8 gets there are 36 routes: a first byte of 40 gives 4, "/auth/login", and
    // 30 gives 30 - 28 = 2 in kGets, "/v2/endless/get_top".
    const size_t route = data[0] % routes;
    const int signing = data[1] % 4;
    std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string query = "?" + httplib::detail::params_to_query_str({{"token", peer.token}, {"player_id", "fuzz-player"}});
    httplib::Headers headers;
    if (signing > 0) {
        // The time is taken anew for each request and goes both into the t header and into the
        // signatures, so the three headers must be built from this one value.
        std::string t = std::to_string(server::NowMillis());
        std::string filled = server::FillTemplate(peer.signing, peer.sessionToken);
        headers = {{"t", t}, {"h", server::ExpectedH(t, filled, body)}, {"h2", server::ExpectedH2(t, filled)}};
        if (signing == 2) headers.emplace("hash", server::ExpectedUpdateHash(body, peer.passPhrase));
        // Replaces the valid headers built above with pieces of the input. A second byte of 7
        // lands here, as 7 % 4 is 3.
        if (signing == 3) headers = {{"t", body.substr(0, 20)}, {"h", body}, {"h2", ""}, {"hash", body}};
    }
    if (route < std::size(kPosts)) {
        peer.client->Post((kPosts[route] + query).c_str(), headers, body, "application/json");
    } else {
        // Encoding keeps the input inside the single value q, so its bytes cannot change the path
        // or the other parameters.
        std::string path = kGets[route - std::size(kPosts)] + query + "&q=" + engine::UrlEncode(body);
        peer.client->Get(path.c_str(), headers);
    }
    return 0;
}
