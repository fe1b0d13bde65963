/*
 * Opens login sessions, finds them again from the token text a client sends back, and keeps the
 * replies to signed requests in the same database. Open writes a row under the SHA-256 of the
 * session token, and Resolve hashes the token it is given to find that row. Replies are keyed by
 * the same digest plus the request's "t" and "h", so a repeat can be answered with what was said
 * first. The constructor creates both tables, which the other methods rely on.
 */
#include "server/Sessions.h"

#include <chrono>

#include "engine/platform/DateTime.h"
#include "engine/platform/Hash.h"

namespace server {

int64_t NowMillis() {
    return engine::DateTime::UtcNow().ToUnixMilliseconds();
}

std::chrono::system_clock::time_point NowTimePoint() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(NowMillis()));
}

namespace {

std::string NowMillisText() {
    return std::to_string(NowMillis());
}

}  // namespace

Sessions::Sessions(Database& db, int64_t lifetimeSeconds) : m_Db(db), m_LifetimeSeconds(lifetimeSeconds) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS sessions ("
        " token_digest TEXT PRIMARY KEY, player_uid TEXT NOT NULL, sign_key TEXT NOT NULL,"
        " sign_layout TEXT NOT NULL, created TEXT)");
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS signed_replies ("
        " token_digest TEXT NOT NULL, t TEXT NOT NULL, h TEXT NOT NULL, reply TEXT NOT NULL,"
        " received INTEGER NOT NULL, PRIMARY KEY (token_digest, t, h))");
    // Serves the delete by age in RememberReply, which filters on received alone; the primary key
    // starts with token_digest and cannot help there.
    m_Db.Execute("CREATE INDEX IF NOT EXISTS signed_replies_received ON signed_replies (received)");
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
    // Only the digest is written, so the returned Session is the one place the caller can get the
    // token itself.
    insert.Bind(1, engine::Sha256Hex(session.sessionToken)).Bind(2, playerUid).Bind(3, session.signing.key);
    insert.Bind(4, session.signing.layout).Bind(5, issued).Run();
    return session;
}

std::optional<Session> Sessions::Resolve(const std::string& playerToken) {
    std::optional<PlayerToken> token = ParsePlayerToken(playerToken);
    if (!token) return std::nullopt;
    // created is a TEXT column holding milliseconds, hence the cast before arithmetic.
    Statement query = m_Db.Prepare(
        "SELECT player_uid, sign_key, sign_layout, CAST(created AS INTEGER) FROM sessions WHERE token_digest = ?");
    query.Bind(1, engine::Sha256Hex(token->session));
    // The digest finds the row, but the player id in the token must also equal the stored one, so
    // a changed id does not resolve.
    if (!query.Step() || query.Text(0) != token->playerUid) return std::nullopt;
    // Age counts from the stored creation time, and use does not extend it. With a lifetime of 60
    // and created 1000000, the session resolves up to 1060000 and not from 1060001.
    if (query.Int(3) + m_LifetimeSeconds * 1000 < NowMillis()) return std::nullopt;
    Session session;
    session.playerUid = token->playerUid;
    session.sessionToken = token->session;
    session.playerToken = playerToken;
    session.signing = {query.Text(1), query.Text(2)};
    return session;
}

std::optional<std::string> Sessions::EarlierReply(const Session& session, const std::string& t,
                                                  const std::string& h) {
    Statement query =
        m_Db.Prepare("SELECT reply FROM signed_replies WHERE token_digest = ? AND t = ? AND h = ?");
    query.Bind(1, engine::Sha256Hex(session.sessionToken)).Bind(2, t).Bind(3, h);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void Sessions::RememberReply(const Session& session, const std::string& t, const std::string& h,
                             const std::string& reply, int64_t keepSeconds) {
    int64_t now = NowMillis();
    // Sweeps the old replies of every session, not just this one.
    m_Db.Prepare("DELETE FROM signed_replies WHERE received < ?").Bind(1, now - keepSeconds * 1000).Run();
    // A second reply under the same digest, "t" and "h" replaces the first instead of failing on
    // the primary key.
    Statement insert = m_Db.Prepare(
        "INSERT OR REPLACE INTO signed_replies (token_digest, t, h, reply, received) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, engine::Sha256Hex(session.sessionToken)).Bind(2, t).Bind(3, h).Bind(4, reply);
    insert.Bind(5, now).Run();
}

}  // namespace server
