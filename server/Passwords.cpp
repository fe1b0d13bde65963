/*
 * Derives a key from a password and a random salt, and verifies by repeating that derivation with
 * the stored salt and count.
 */
#include "server/Passwords.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/platform/Hash.h"
#include "server/Signing.h"

namespace server {

namespace {

// The salt goes in as its hex text, not decoded; decoding it would invalidate the stored keys.
std::string Derive(std::string_view password, const std::string& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof(out), out) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return engine::ToHex(std::string_view(reinterpret_cast<const char*>(out), sizeof(out)));
}

}  // namespace

PasswordHash HashPassword(std::string_view password, int iterations) {
    PasswordHash hash;
    hash.salt = RandomHex(16);
    hash.iterations = iterations;
    hash.key = Derive(password, hash.salt, iterations);
    return hash;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
    // A default-constructed record matches no password.
    if (stored.iterations <= 0 || stored.salt.empty()) return false;
    // Uses the stored count, so changing HashPassword's default leaves older hashes verifiable.
    return SecretEquals(Derive(password, stored.salt, stored.iterations), stored.key);
}

}  // namespace server
