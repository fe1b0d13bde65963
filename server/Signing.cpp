/*
 * Builds and checks the texts that tie a request to its session. A login gets a fresh random
 * template; for each signed request SignaturesMatch fills it with the session token, recomputes
 * both signatures and compares them with those received. Updates use a simpler hash over body and
 * pass phrase. Every comparison goes through SecretEquals, and all randomness comes from
 * RandomHex.
 */
#include "server/Signing.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/platform/Hash.h"

namespace server {

namespace {

// Keeps empty fields, so positions hold: "a||b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> SplitBar(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        parts.emplace_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<PlayerToken> ParsePlayerToken(std::string_view text) {
    std::vector<std::string> parts = SplitBar(text);
    // The issue time may be empty; only the player id and session token are required.
    if (parts.size() < 3 || parts[0].empty() || parts[2].empty()) return std::nullopt;
    return PlayerToken{parts[0], parts[1], parts[2]};
}

std::string FormatPlayerToken(const PlayerToken& token) {
    return token.playerUid + "|" + token.issued + "|" + token.session;
}

SigningTemplate NewSigningTemplate() {
    SigningTemplate tpl;
    // The layout's random parts are pure hex, so the braces make the key occur in it exactly once,
    // and no "|" can appear.
    tpl.key = "{" + RandomHex(6) + "}";
    tpl.layout = RandomHex(8) + tpl.key + RandomHex(8);
    return tpl;
}

std::string FillTemplate(const SigningTemplate& tpl, std::string_view sessionToken) {
    std::string filled = tpl.layout;
    // An empty key would match at every position and the loop below would never end.
    if (tpl.key.empty()) return filled;
    size_t at = 0;
    while ((at = filled.find(tpl.key, at)) != std::string::npos) {
        filled.replace(at, tpl.key.size(), sessionToken);
        // Steps past the inserted token, so its own text is not searched for the key.
        at += sessionToken.size();
    }
    return filled;
}

std::string ExpectedH(std::string_view t, std::string_view filled, std::string_view body) {
    return engine::Sha256Hex(std::string(t) + std::string(filled) + engine::Sha256Hex(body));
}

std::string ExpectedH2(std::string_view t, std::string_view filled) {
    return engine::Sha256Hex(std::string(t) + engine::Sha256Hex(filled));
}

bool SignaturesMatch(const SigningTemplate& tpl, std::string_view sessionToken, std::string_view t,
                     std::string_view body, std::string_view h, std::string_view h2) {
    if (!IsDecimal(t) || tpl.key.empty()) return false;
    std::string filled = FillTemplate(tpl, sessionToken);
    // Both signatures are computed before either result is used, so the time taken does not tell
    // which one failed.
    bool hOk = SecretEquals(ExpectedH(t, filled, body), h);
    bool h2Ok = SecretEquals(ExpectedH2(t, filled), h2);
    return hOk && h2Ok;
}

std::string ExpectedUpdateHash(std::string_view body, std::string_view passPhrase) {
    return engine::Md5Hex(std::string(body) + std::string(passPhrase));
}

bool UpdateHashMatches(std::string_view body, std::string_view passPhrase, std::string_view hash) {
    return SecretEquals(ExpectedUpdateHash(body, passPhrase), hash);
}

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    // Throwing here keeps the zero-filled buffer from ever going out as a token or key.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes available");
    }
    return engine::ToHex(raw);
}

bool SecretEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs equal lengths; a length difference returns early and is the one thing
    // timing can show.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
