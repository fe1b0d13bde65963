#pragma once
// Salted password hashes (PBKDF2-HMAC-SHA256). Only the salt, the iteration count and the derived key are
// stored; the password itself never is.
#include <string>
#include <string_view>

namespace server {

struct PasswordHash {
    std::string salt;  // hex
    int iterations = 0;
    std::string key;  // hex
};

PasswordHash HashPassword(std::string_view password, int iterations = 60000);
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

}  // namespace server
