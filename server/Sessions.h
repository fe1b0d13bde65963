#pragma once
// Player sessions: each login opens one, with its own session token and signing template. Sessions are
// looked up by the digest of their token; the token itself is not stored.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/Signing.h"

namespace server {

struct Session {
    std::string playerUid;
    std::string sessionToken;
    std::string playerToken;  // the full "|"-separated text handed to the client
    SigningTemplate signing;
};

class Sessions {
public:
    // Sessions older than `lifetimeSeconds` no longer resolve.
    Sessions(Database& db, int64_t lifetimeSeconds);

    Session Open(const std::string& playerUid);
    // The session of a player token, when the token is well formed, known, unexpired and names its own
    // player.
    std::optional<Session> Resolve(const std::string& playerToken);

    // The reply first given to a signed request of this session with this "t" and "h", if any.
    std::optional<std::string> EarlierReply(const Session& session, const std::string& t,
                                            const std::string& h);
    // Keeps the reply of an applied signed request; replies older than `keepSeconds` are dropped, since
    // their "t" has left the freshness window and a repeat is refused anyway.
    void RememberReply(const Session& session, const std::string& t, const std::string& h,
                       const std::string& reply, int64_t keepSeconds);

private:
    Database& m_Db;
    int64_t m_LifetimeSeconds;
};

// Milliseconds since the epoch on the server's clock (the engine clock, which `--clock-start` can start
// at a given instant); every date the server compares or hands out is read from it.
int64_t NowMillis();
std::chrono::system_clock::time_point NowTimePoint();

}  // namespace server
