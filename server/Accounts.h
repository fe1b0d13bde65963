#pragma once
// The partner hub's accounts: registration by e-mail, password and full name, and login, which hands out
// an access token that the game server's login accepts.
#include <cstdint>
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

struct RegisterResult {
    RegisterOutcome outcome = RegisterOutcome::Invalid;
    std::string message;
};

class Accounts {
public:
    explicit Accounts(Database& db);

    RegisterResult Register(const std::string& email, const std::string& password,
                            const std::string& fullName);
    std::optional<HubLogin> Login(const std::string& email, const std::string& password);
    // The account an unexpired access token belongs to.
    std::optional<HubUser> UserForAccessToken(const std::string& accessToken);

    static constexpr int kAccessTokenSeconds = 7 * 24 * 3600;

private:
    std::optional<HubUser> FindUser(const std::string& email, std::string* salt, int* iterations,
                                    std::string* key);

    Database& m_Db;
};

// The rules the registration form applies, checked again here: the first failing rule's message, or empty.
std::string ValidateRegistration(const std::string& email, const std::string& password,
                                 const std::string& fullName);

}  // namespace server
