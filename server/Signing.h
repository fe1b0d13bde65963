#pragma once
// Request signing as the game client does it, checked here: the player token's form, the signing template
// handed out at login (the "s" reply header), the "h"/"h2" signatures of posts and the "hash" of updates.
#include <optional>
#include <string>
#include <string_view>

namespace server {

// A player token: fields separated by "|", the player id first, the issue time second and the session
// token third. Further fields are tolerated and ignored.
struct PlayerToken {
    std::string playerUid;
    std::string issued;
    std::string session;
};

std::optional<PlayerToken> ParsePlayerToken(std::string_view text);
std::string FormatPlayerToken(const PlayerToken& token);

// The template (key part, layout part); the filled template is the layout with every key replaced by the
// session token. Neither part may hold "|", which separates them in the header.
struct SigningTemplate {
    std::string key;
    std::string layout;
    std::string HeaderValue() const { return key + "|" + layout; }
};

SigningTemplate NewSigningTemplate();
std::string FillTemplate(const SigningTemplate& tpl, std::string_view sessionToken);

// The values the client computes; t is the decimal text of its "t" header.
std::string ExpectedH(std::string_view t, std::string_view filled, std::string_view body);
std::string ExpectedH2(std::string_view t, std::string_view filled);
bool SignaturesMatch(const SigningTemplate& tpl, std::string_view sessionToken, std::string_view t,
                     std::string_view body, std::string_view h, std::string_view h2);

std::string ExpectedUpdateHash(std::string_view body, std::string_view passPhrase);
bool UpdateHashMatches(std::string_view body, std::string_view passPhrase, std::string_view hash);

// Random bytes from OpenSSL as lower-case hex (2 * bytes characters).
std::string RandomHex(size_t bytes);
// Compares without leaking the position of the first difference through timing.
bool SecretEquals(std::string_view a, std::string_view b);

}  // namespace server
