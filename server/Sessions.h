#pragma once
// Player sessions: each login opens one, with its own session token and signing template. Sessions are
// looked up by the digest of their token; the token itself is not stored.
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
    explicit Sessions(Database& db);

    Session Open(const std::string& playerUid);
    // The session of a player token, when the token is well formed, known and names its own player.
    std::optional<Session> Resolve(const std::string& playerToken);

private:
    Database& m_Db;
};

}  // namespace server
