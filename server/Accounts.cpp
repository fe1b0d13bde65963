/*
 * Registers hub accounts, checks their passwords and turns a good login into an access token that
 * can later be traced back to its account. Login brackets the password check with BeginAttempt and
 * EndAttempt, which keep failure counts per account and per source in two in-memory maps. Those
 * maps and the database are touched under the shared lock, while hashing runs between two short
 * locked sections. Whatever was read in the first section may therefore have changed by the
 * second.
 */
#include "server/Accounts.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Hash.h"
#include "server/Passwords.h"
#include "server/Sessions.h"
#include "server/Signing.h"

namespace server {

namespace {

int64_t NowSeconds() {
    return NowMillis() / 1000;
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool IsUserNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '@' || c == '_';
}

}  // namespace

// Rules run in the order name, user name, password, and the first failure decides the message.
// Sizes count bytes, so a UTF-8 name with accented letters reaches the limit of 20 with fewer
// visible characters.
std::string ValidateRegistration(const std::string& email, const std::string& password,
                                 const std::string& fullName) {
    if (fullName.size() < 2 || fullName.size() > 20) return "Name needs 2 to 20 characters.";
    if (email.size() < 3 || email.size() > 32) return "User name needs 3 to 32 characters.";
    for (char c : email) {
        if (!IsUserNameChar(c)) return "User name: use only letters, numbers and . _ - @";
    }
    if (password.size() < 4) return "Password needs 4+ characters.";
    return {};
}

// NOCASE on the unique email column makes "Ann" and "ann" the same account, both for the
// constraint and for lookups by email.
Accounts::Accounts(Database& db, std::mutex& storeLock) : m_Db(db), m_Lock(storeLock) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS hub_accounts ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " full_name TEXT NOT NULL, wallet_address TEXT NOT NULL DEFAULT '',"
        " pw_salt TEXT NOT NULL, pw_iterations INTEGER NOT NULL, pw_key TEXT NOT NULL, created INTEGER)");
    // Access tokens are kept as their SHA-256 digest, so the table alone does not let anyone sign in.
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS hub_tokens ("
        " token_digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES hub_accounts(id),"
        " expires_at INTEGER NOT NULL)");
}

RegisterResult Accounts::Register(const std::string& email, const std::string& password,
                                  const std::string& fullName) {
    std::string problem = ValidateRegistration(email, password, fullName);
    if (!problem.empty()) return {RegisterOutcome::Invalid, problem};
    const RegisterResult taken{RegisterOutcome::EmailTaken, "An account with this user name already exists."};
    {
        // This early look spares the slow hash for a name already taken. The block ends before the
        // hashing so that the guard lets go of the lock.
        std::lock_guard<std::mutex> guard(m_Lock);
        if (FindUser(email, nullptr, nullptr, nullptr)) return taken;
    }
    PasswordHash hash = HashPassword(password);
    std::lock_guard<std::mutex> guard(m_Lock);
    // Another sign-up of the same name may have finished while this one hashed.
    if (FindUser(email, nullptr, nullptr, nullptr)) return taken;
    Transaction tx(m_Db);
    Statement insert = m_Db.Prepare(
        "INSERT INTO hub_accounts (email, full_name, pw_salt, pw_iterations, pw_key, created)"
        " VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(1, email).Bind(2, fullName).Bind(3, hash.salt).Bind(4, hash.iterations).Bind(5, hash.key);
    insert.Bind(6, NowSeconds()).Run();
    tx.Commit();
    return {RegisterOutcome::Created, "Account created."};
}

// The source's own wait is tested first. A blocked time later than now gives at least 1, so 0 can
// only mean that the check may go ahead. Only after a 0 were the two counters raised, and only
// then must the caller run EndAttempt.
int Accounts::BeginAttempt(const std::string& account, const std::string& source) {
    const int64_t now = NowSeconds();
    Attempts& from = m_SourceAttempts[source];
    if (from.blockedUntil > now) return static_cast<int>(from.blockedUntil - now);
    Attempts& attempts = m_Attempts[account];
    // A source without failures may always check its password: the account's wait stops only the
    // sources that earned it, so a guesser elsewhere cannot keep the owner out.
    if (from.failures > 0) {
        if (attempts.blockedUntil > now) return static_cast<int>(attempts.blockedUntil - now);
        // Guesses at one account run one at a time, so parallel guessers gain nothing.
        if (attempts.checking > 0) return 1;
    }
    ++attempts.checking;
    ++from.checking;
    return 0;
}

// The wait is 1 second at the last free failure and doubles from there. With 5 free failures, the
// 5th gives 1, the 6th 2, the 13th 256, and the 14th would give 512 but is cut to 300. Limiting
// the doublings to 16 keeps the shift in range however high the count climbs.
void Accounts::CountFailure(Attempts& attempts, int freeFailures) {
    ++attempts.failures;
    if (attempts.failures >= freeFailures) {
        int doublings = std::min(attempts.failures - freeFailures, 16);
        attempts.blockedUntil = NowSeconds() + std::min<int64_t>(int64_t{1} << doublings, kMaxBackoffSeconds);
    }
}

void Accounts::EndAttempt(const std::string& account, const std::string& source, bool accountExists,
                          bool succeeded) {
    Attempts& attempts = m_Attempts[account];
    Attempts& from = m_SourceAttempts[source];
    // The floor of 0 is needed when two checks overlap: if the first succeeds it erases the entry,
    // the second then gets a fresh one with checking at 0, and subtracting would leave -1.
    attempts.checking = std::max(0, attempts.checking - 1);
    from.checking = std::max(0, from.checking - 1);
    if (succeeded) {
        // Erasing ends the life of both references taken above, so nothing may use them before the
        // return.
        m_Attempts.erase(account);
        m_SourceAttempts.erase(source);
        return;
    }
    // Guessed names count against the source only, so made-up names cannot grow the account table.
    if (accountExists)
        CountFailure(attempts, kFreeFailures);
    else if (attempts.checking == 0 && attempts.failures == 0)
        m_Attempts.erase(account);
    CountFailure(from, kSourceFreeFailures);
}

// Call with the lock held. Null output pointers are skipped, so Register can ask merely whether
// the name exists; with no match the outputs stay untouched.
std::optional<HubUser> Accounts::FindUser(const std::string& email, std::string* salt, int* iterations,
                                          std::string* key) {
    Statement query = m_Db.Prepare(
        "SELECT id, email, full_name, wallet_address, pw_salt, pw_iterations, pw_key FROM hub_accounts"
        " WHERE email = ?");
    query.Bind(1, email);
    if (!query.Step()) return std::nullopt;
    if (salt) *salt = query.Text(4);
    if (iterations) *iterations = static_cast<int>(query.Int(5));
    if (key) *key = query.Text(6);
    return HubUser{query.Int(0), query.Text(1), query.Text(2), query.Text(3)};
}

LoginOutcome Accounts::Login(const std::string& email, const std::string& password, const std::string& source) {
    std::string account = email;
    // The map key must ignore case as the email column does, or each spelling of one name would
    // get its own failure count.
    for (char& c : account) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PasswordHash stored;
    std::optional<HubUser> user;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (int wait = BeginAttempt(account, source); wait > 0) return {std::nullopt, wait};
        try {
            user = FindUser(email, &stored.salt, &stored.iterations, &stored.key);
        } catch (...) {
            // Lowers the running counters again before the error travels on; otherwise the account
            // would look busy for good and sources with failures would be told to wait each time.
            // The failure counts against the source alone.
            EndAttempt(account, source, false, false);
            throw;
        }
    }
    bool valid = user && VerifyPassword(password, stored);
    std::lock_guard<std::mutex> guard(m_Lock);
    EndAttempt(account, source, user.has_value(), valid);
    // No login and a wait of 0 tells the caller that the attempt was refused for its name or
    // password, not held back by the back-off.
    if (!valid) return {};
    HubLogin login{RandomHex(32), kAccessTokenSeconds, *user};
    Transaction tx(m_Db);
    // Each successful login clears out expired tokens, so they do not pile up. A token at exactly
    // its expiry second is kept, matching the >= in UserForAccessToken.
    m_Db.Prepare("DELETE FROM hub_tokens WHERE expires_at < ?").Bind(1, NowSeconds()).Run();
    Statement insert =
        m_Db.Prepare("INSERT INTO hub_tokens (token_digest, account_id, expires_at) VALUES (?, ?, ?)");
    // Only the digest is stored; the plain token exists in the returned login and cannot be read
    // back later.
    insert.Bind(1, engine::Sha256Hex(login.accessToken)).Bind(2, user->id);
    insert.Bind(3, NowSeconds() + kAccessTokenSeconds).Run();
    tx.Commit();
    return {login, 0};
}

// Hashes the given token and looks for the digest. Expired rows can linger until the next login,
// so the query tests the time itself.
std::optional<HubUser> Accounts::UserForAccessToken(const std::string& accessToken) {
    if (accessToken.empty()) return std::nullopt;
    Statement query = m_Db.Prepare(
        "SELECT a.id, a.email, a.full_name, a.wallet_address FROM hub_tokens t"
        " JOIN hub_accounts a ON a.id = t.account_id WHERE t.token_digest = ? AND t.expires_at >= ?");
    query.Bind(1, engine::Sha256Hex(accessToken)).Bind(2, NowSeconds());
    if (!query.Step()) return std::nullopt;
    return HubUser{query.Int(0), query.Text(1), query.Text(2), query.Text(3)};
}

}  // namespace server
