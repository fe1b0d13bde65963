#pragma once
// Message digests as lower-case hexadecimal text (OpenSSL EVP underneath).
#include <string>
#include <string_view>

namespace engine {

std::string Md5Hex(std::string_view data);
std::string Sha256Hex(std::string_view data);
std::string HmacSha256Hex(std::string_view key, std::string_view data);
// Lower-case hex of arbitrary bytes.
std::string ToHex(std::string_view bytes);

}  // namespace engine
