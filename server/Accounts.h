#pragma once
// The partner hub's accounts: registration by e-mail, password and full name, and login, which hands out
// an access token that the game server's login accepts.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/Database.h"

namespace server {

struct HubUser {
    int64_t id = 0;
    std::string email;
    std::string fullName;
    std::string walletAddress;
};

struct HubLogin {
    std::string accessToken;
    int expiresIn = 0;  // seconds
    HubUser user;
};

enum class RegisterOutcome { Created, Invalid, EmailTaken };

// A login's result: the login, or none; `retryAfterSeconds` > 0 when the account is in its back-off after
// failed attempts and the password was not even checked.
struct LoginOutcome {
    std::optional<HubLogin> login;
    int retryAfterSeconds = 0;
};

struct RegisterResult {
    RegisterOutcome outcome = RegisterOutcome::Invalid;
    std::string message;
};

// Register and Login take `storeLock` themselves, only around their database steps: the slow password
// hashing runs outside it, so sign-ins do not stall everyone else. Call them without holding it.
// UserForAccessToken is a plain store read: call it with the lock held, as the game routes do.
class Accounts {
public:
    Accounts(Database& db, std::mutex& storeLock);

    RegisterResult Register(const std::string& email, const std::string& password,
                            const std::string& fullName);
    // `source` is the peer's address. Failures slow down both the account and the source; a source that has
    // not been failing is let through to the password check even while the account waits, so guessers
    // elsewhere never lock the owner out.
    LoginOutcome Login(const std::string& email, const std::string& password, const std::string& source = "");
    // The account an unexpired access token belongs to.
    std::optional<HubUser> UserForAccessToken(const std::string& accessToken);

    static constexpr int kAccessTokenSeconds = 7 * 24 * 3600;
    // Failed attempts an account may have before each further one waits; the wait doubles per failure.
    static constexpr int kFreeFailures = 5;
    // Failed attempts one source may have, over all accounts, before its every attempt waits: more than one
    // account's, so a source that slowed one account down still signs in to another.
    static constexpr int kSourceFreeFailures = 4 * kFreeFailures;
    static constexpr int kMaxBackoffSeconds = 300;

private:
    struct Attempts {
        int failures = 0;
        int64_t blockedUntil = 0;  // seconds
        int checking = 0;          // password checks of this account (or from this source) running
    };

    std::optional<HubUser> FindUser(const std::string& email, std::string* salt, int* iterations,
                                    std::string* key);
    // Under the lock: the wait left for this account from this source, or 0 after marking a check as running.
    int BeginAttempt(const std::string& account, const std::string& source);
    void EndAttempt(const std::string& account, const std::string& source, bool accountExists, bool succeeded);
    static void CountFailure(Attempts& attempts, int freeFailures);

    Database& m_Db;
    std::mutex& m_Lock;
    std::map<std::string, Attempts> m_Attempts;        // by lower-case user name
    std::map<std::string, Attempts> m_SourceAttempts;  // by peer address
};

// The rules the registration form applies, checked again here: the first failing rule's message, or empty.
std::string ValidateRegistration(const std::string& email, const std::string& password,
                                 const std::string& fullName);

}  // namespace server
