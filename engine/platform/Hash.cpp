/*
 * Computes MD5, SHA-256 and HMAC-SHA-256 through OpenSSL and turns the raw bytes into text with
 * ToHex. A failed OpenSSL call is logged and answered with an empty string, which a successful
 * digest never gives.
 */
#include "engine/platform/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Digest(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1) {
        LogError("hash: digest failed");
        return {};
    }
    return ToHex(std::string_view(reinterpret_cast<const char*>(out), size));
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Reading each byte as unsigned keeps the table index between 0 and 15 where char is signed:
    // 0xAF splits into 10 and 15 and gives "af".
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0f];
    }
    return text;
}

std::string Md5Hex(std::string_view data) {
    return Digest(EVP_md5(), data);
}
std::string Sha256Hex(std::string_view data) {
    return Digest(EVP_sha256(), data);
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), bytes, data.size(), out, &size)) {
        LogError("hash: HMAC failed");
        return {};
    }
    return ToHex(std::string_view(reinterpret_cast<const char*>(out), size));
}

}  // namespace engine
