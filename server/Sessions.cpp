#include "server/Sessions.h"

#include <chrono>

#include "engine/platform/Hash.h"

namespace server {

namespace {

std::string NowMillisText() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

Sessions::Sessions(Database& db) : m_Db(db) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS sessions ("
        " token_digest TEXT PRIMARY KEY, player_uid TEXT NOT NULL, sign_key TEXT NOT NULL,"
        " sign_layout TEXT NOT NULL, created TEXT)");
}

Session Sessions::Open(const std::string& playerUid) {
    Session session;
    session.playerUid = playerUid;
    session.sessionToken = RandomHex(24);
    session.signing = NewSigningTemplate();
    std::string issued = NowMillisText();
    session.playerToken = FormatPlayerToken({playerUid, issued, session.sessionToken});
    Statement insert = m_Db.Prepare(
        "INSERT INTO sessions (token_digest, player_uid, sign_key, sign_layout, created) VALUES (?, ?, ?, ?, "
        "?)");
    insert.Bind(1, engine::Sha256Hex(session.sessionToken)).Bind(2, playerUid).Bind(3, session.signing.key);
    insert.Bind(4, session.signing.layout).Bind(5, issued).Run();
    return session;
}

std::optional<Session> Sessions::Resolve(const std::string& playerToken) {
    std::optional<PlayerToken> token = ParsePlayerToken(playerToken);
    if (!token) return std::nullopt;
    Statement query =
        m_Db.Prepare("SELECT player_uid, sign_key, sign_layout FROM sessions WHERE token_digest = ?");
    query.Bind(1, engine::Sha256Hex(token->session));
    if (!query.Step() || query.Text(0) != token->playerUid) return std::nullopt;
    Session session;
    session.playerUid = token->playerUid;
    session.sessionToken = token->session;
    session.playerToken = playerToken;
    session.signing = {query.Text(1), query.Text(2)};
    return session;
}

}  // namespace server
