// What every call is checked for: the player token, the "h"/"h2" signatures of posts and the "hash" of
// hashed updates. A refusal is HTTP 200 with success 0 and the error code.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Sends calls that are right except for one thing and checks the error code each gets: 4 for the
// token, 1 for the signatures, 30 for the hash. A new player's session supplies valid values, and
// each table row spoils one of them. Valid rows are included too, so a server that refused
// everything would not pass. The last fixture runs the hash check again with a configured pass
// phrase.
class ChecksTest : public ServerTest {};

TEST_F(ChecksTest, CallsThatNeedAPlayerRefuseBadTokens) {
    ClientSession s = NewPlayer();
    // The player id is the part of the token before the first bar; the rows below put it together
    // with wrong remaining parts.
    std::string playerId = s.token.substr(0, s.token.find('|'));
    struct Case {
        const char* what;
        std::string query;
    };
    const Case cases[] = {
        {"missing", "?provider_id=AND_Home"},
        {"empty", Query("")},
        {"unknown", Query(playerId + "|1|00000000000000000000")},
        {"malformed, two fields", Query(playerId + "|" + s.SessionToken())},
        {"malformed, no bars", Query(s.SessionToken())},
        {"another player's id", Query("someone-else|1|" + s.SessionToken())},
    };
    for (const Case& c : cases) {
        for (const char* path : {"/v2/player/load_player_data", "/v2/player/my_run"}) {
            json body = Get(path + c.query);
            EXPECT_EQ(body["success"], 0) << c.what << " " << path;
            EXPECT_EQ(body["error_code"], 4) << c.what << " " << path;
        }
        std::string runStart = R"({"run_id":0,"world_id":1,"status":0})";
        // The post is signed correctly for its body, so the bad token is the only reason left for
        // a refusal, and the code is 4 and not the signature's 1.
        json body = Body(PostJson("/v2/player/run_stat2" + c.query, runStart, SignedHeaders(s, runStart)));
        EXPECT_EQ(body["error_code"], 4) << c.what << " run stat";
    }
    // The player's real token still works after all the refused calls.
    EXPECT_EQ(LoadPlayer(s)["success"], 1);
}

TEST_F(ChecksTest, PostsNeedBothSignatures) {
    ClientSession s = NewPlayer();
    const std::string body = R"({"run_id":0,"world_id":1,"status":0})";
    httplib::Headers good = SignedHeaders(s, body);
    // Copies the valid headers and swaps one. The erase is needed because httplib's headers may
    // hold a name more than once: emplace alone would leave the good value beside the bad one.
    auto with = [&](const char* name, const std::string& value) {
        httplib::Headers headers = good;
        headers.erase(name);
        headers.emplace(name, value);
        return headers;
    };
    std::string t = good.find("t")->second;
    ClientSession otherTemplate = s;
    // One extra character in the layout changes the signatures while the token stays the same.
    otherTemplate.layout = "x" + s.layout;
    struct Case {
        const char* what;
        httplib::Headers headers;
        int code;
    };
    // Each bad digest is built from the right parts with one changed: a space added to the body
    // for h, a digit added to the time for h2. The rows that alter t keep the old digests, which
    // shows that the time is covered by the signatures.
    const Case cases[] = {
        {"valid", good, 0},
        {"empty h", with("h", ""), 1},
        {"empty h2", with("h2", ""), 1},
        {"h of another body", with("h", Sha256(t + s.Filled() + Sha256(body + " "))), 1},
        {"h2 of another time", with("h2", Sha256(t + "1" + Sha256(s.Filled()))), 1},
        {"t changed after signing", with("t", t + "0"), 1},
        {"t not a number", with("t", "abc"), 1},
        {"signed with another template", SignedHeaders(otherTemplate, body), 1},
        {"upper-case digests",
         with("h",
              [&] {
                  std::string h = good.find("h")->second;
                  // The cast to unsigned char is required, as toupper is undefined for negative
                  // values other than EOF. The digest stands for the same bytes in capitals and is
                  // still refused, so the comparison is case-sensitive.
                  for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                  return h;
              }()),
         1},
    };
    for (const Case& c : cases) {
        json reply = Body(PostJson("/v2/player/run_stat2" + Query(s.token), body, c.headers));
        EXPECT_EQ(reply["error_code"], c.code) << c.what;
        EXPECT_EQ(reply["success"], c.code == 0 ? 1 : 0) << c.what;
    }
}

TEST_F(ChecksTest, HashedUpdatesNeedTheHashOfBodyAndPassPhrase) {
    ClientSession s = NewPlayer();
    const std::string body = R"({"ruby":90,"gold_change":0,"asset_source":"shop"})";
    struct Case {
        const char* what;
        std::string hash;
        int code;
    };
    const Case cases[] = {
        {"missing", "", 30},
        {"other phrase", Md5(body + "another-phrase"), 30},
        {"body changed by one character",
         Md5(R"({"ruby":91,"gold_change":0,"asset_source":"shop"})" + kPassPhrase), 30},
        {"phrase first", Md5(kPassPhrase + body), 30},
        {"valid", Md5(body + kPassPhrase), 0},
    };
    for (const Case& c : cases) {
        // Both signatures are valid in every row, so the hash alone decides the result.
        httplib::Headers headers = SignedHeaders(s, body);
        // An empty string in the table means that the header is not sent at all.
        if (!c.hash.empty()) headers.emplace("hash", c.hash);
        json reply = Body(PostJson("/v2/game_data/update_game_data" + Query(s.token), body, headers));
        EXPECT_EQ(reply["error_code"], c.code) << c.what;
    }
    // Only the accepted update changed the player.
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["ruby"], 90);
}

class PassPhraseSettingTest : public ServerTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions opts = ServerTest::Options();
        opts.passPhrase = "site-specific-phrase";
        return opts;
    }
};

TEST_F(PassPhraseSettingTest, TheConfiguredPhraseReplacesTheDefault) {
    ClientSession s = NewPlayer();
    const std::string body = R"({"ruby":5,"gold_change":0})";
    // HashedPost's hash does not use the configured phrase, so it is refused with 30 here. The
    // accepted call below therefore builds its headers by hand, with the phrase after the body.
    EXPECT_EQ(HashedPost(s, "/v2/game_data/update_game_data", body)["error_code"], 30);
    httplib::Headers headers = SignedHeaders(s, body);
    headers.emplace("hash", Md5(body + "site-specific-phrase"));
    EXPECT_EQ(Body(PostJson("/v2/game_data/update_game_data" + Query(s.token), body, headers))["success"], 1);
}

}  // namespace
}  // namespace servertest
