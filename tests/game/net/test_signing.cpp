// Request signatures "h" and "h2" and the update "hash", checked against digests computed here directly
// with OpenSSL, not through the game's hash helpers.
#include <openssl/evp.h>

#include <cctype>

#include "NetTestEnv.h"
#include "app/Constants.h"

namespace {

// Computes reference digests straight from OpenSSL and compares them with what APIService returns
// or puts into its headers. Both signatures combine the request time with the layout text in which
// the session token has replaced the key; h also takes in the digest of the body. The tests set
// the player token, m_K and m_L by hand, or let a login reply header set the last two, and do so
// before the signature is made, since signing reads this shared state.
std::string Digest(const EVP_MD* md, const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), out, &len, md, nullptr);
    static const char* hex = "0123456789abcdef";
    std::string s;
    // A byte gives two lowercase digits, high half first: 0xba gives b, then a. So the 16 bytes of
    // MD5 become 32 characters and the 32 of SHA-256 become 64.
    for (unsigned int i = 0; i < len; ++i) {
        s += hex[out[i] >> 4];
        s += hex[out[i] & 15];
    }
    return s;
}
std::string Sha(const std::string& t) {
    return Digest(EVP_sha256(), t);
}
std::string Md5(const std::string& t) {
    return Digest(EVP_md5(), t);
}

class SigningTest : public NetTestEnv {};

TEST_F(SigningTest, KnownDigestConstantsMatchOpenSsl) {
    // Guards the reference helpers themselves with published test vectors.
    EXPECT_EQ(Sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(SigningTest, SignaturesFillTheTemplateWithTheSessionToken) {
    struct Case {
        const char* name;
        std::string key, layout, token, filled;
    };
    // The key is replaced wherever it stands, as KEY:x:KEY shows, and a layout without the key is
    // used as it is. A token with two fields has no session, so a-KEY-b becomes a--b.
    const Case cases[] = {
        {"key once", "KEY", "pre-KEY-post", "pid|dev|sess42", "pre-sess42-post"},
        {"key twice", "KEY", "KEY:x:KEY", "pid|dev|sess42", "sess42:x:sess42"},
        {"no key in layout", "KEY", "plain-layout", "pid|dev|sess42", "plain-layout"},
        {"two-field token", "KEY", "a-KEY-b", "pid|dev", "a--b"},
    };
    const std::string t = "1700000000123";
    const std::string body = R"({"a":1})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APIHelper::ResetForTests();
        APIHelper::SetPlayerToken(c.token);
        APIService::m_K = c.key;
        APIService::m_L = c.layout;
        // h covers the body through its digest, h2 does not; both begin with the time. The inner
        // digests are joined as hex text, not as raw bytes.
        EXPECT_EQ(APIService::CalcAPI_H(t, body), Sha(t + c.filled + Sha(body)));
        EXPECT_EQ(APIService::CalcAPI_H2(t), Sha(t + Sha(c.filled)));
    }
}

TEST_F(SigningTest, PostsBeforeAnyLoginCarryEmptySignaturesAndStillGoOut) {
    m_Net.Install();
    m_Net.Reply(200, R"({"success":1})");
    Answer<DataServices::API::Response::BaseResponse> answer;
    // No token was set, so there is no session to sign with; the request must still be sent and
    // its answer accepted.
    APIService::getInstance().SendBasePost<DataServices::API::Response::BaseResponse>(
        "http://game.test/x", "{}", answer.Callback());
    ASSERT_TRUE(answer.Wait());
    ASSERT_EQ(m_Net.requests.size(), 1u);
    EXPECT_EQ(HeaderOf(m_Net.Last(), "h"), "");
    EXPECT_EQ(HeaderOf(m_Net.Last(), "h2"), "");
    EXPECT_TRUE(answer.ok);
}

TEST_F(SigningTest, PostHeadersUseOneTimeForBothSignatures) {
    m_Net.Install();
    m_Net.Reply(200, R"({"success":1})");
    APIHelper::SetPlayerToken("pid|dev|sess");
    APIService::m_K = "K";
    APIService::m_L = "<K>";
    Answer<DataServices::API::Response::BaseResponse> answer;
    const std::string body = R"({"x":"y"})";
    APIService::getInstance().SendBasePost<DataServices::API::Response::BaseResponse>(
        "http://game.test/x", body, answer.Callback());
    ASSERT_TRUE(answer.Wait());
    const auto& r = m_Net.Last();
    // The time is taken from the sent header and used for both digests, so a signature made from a
    // second clock reading would not match.
    std::string t = HeaderOf(r, "t");
    ASSERT_FALSE(t.empty());
    for (char ch : t) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << t;
    EXPECT_EQ(HeaderOf(r, "h"), Sha(t + "<sess>" + Sha(body)));
    EXPECT_EQ(HeaderOf(r, "h2"), Sha(t + Sha("<sess>")));
}

TEST_F(SigningTest, HashedUpdateHashesBodyWithPassPhrase) {
    m_Net.Install();
    m_Net.Reply(200, R"({"success":1})");
    m_Net.Reply(200, R"({"success":1})");
    APIService& api = APIService::getInstance();
    Answer<DataServices::API::Response::UpdateGameDataResponse> a1, a2;
    api.V2_UpdateHero("tok", R"({"uid":"h1","level":2})", a1.Callback());
    api.V2_UpdateHero("tok", R"({"uid":"h1","level":3})", a2.Callback());
    ASSERT_TRUE(a1.Wait());
    ASSERT_TRUE(a2.Wait());
    std::string h1 = HeaderOf(m_Net.requests[0], "hash");
    std::string h2 = HeaderOf(m_Net.requests[1], "hash");
    EXPECT_EQ(h1, Md5(std::string(R"({"uid":"h1","level":2})") + Constants::PASS_PHRASE()));
    EXPECT_EQ(h1.size(), 32u);
    EXPECT_NE(h1, h2);
    // The check above takes the phrase from Constants itself and would pass with another value;
    // this line pins it.
    EXPECT_EQ(Constants::PASS_PHRASE(), "rqm-sign-phrase-18");
}

TEST_F(SigningTest, SocialLoginReplyHeaderSetsTheTemplateForTheSession) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string key, layout;
    };
    // The header is split at the bar: the first part goes to m_K, the second to m_L, and
    // K2|L2|junk drops the rest. Without a bar, or without the header, both keep their values.
    const Case cases[] = {
        {"key and layout", {{"s", "KK|ab-KK-cd"}}, "KK", "ab-KK-cd"},
        {"extra parts ignored", {{"s", "K2|L2|junk"}}, "K2", "L2"},
        {"no bar keeps previous", {{"s", "novalue"}}, "old", "old-layout"},
        {"no header keeps previous", {}, "old", "old-layout"},
    };
    m_Net.Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are static, so they are set back for each case; otherwise the last two cases would
        // find K2 and L2 here.
        APIService::m_K = "old";
        APIService::m_L = "old-layout";
        m_Net.Reply(200, R"({"success":1,"data":{"token":"a|b|c"}})", c.headers);
        Answer<DataServices::API::Response::FBLoginResponse> answer;
        APIService::getInstance().LoginWithFirebase("pid", LoginRequest{}, answer.Callback());
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(APIService::m_K, c.key);
        EXPECT_EQ(APIService::m_L, c.layout);
    }
}

}  // namespace
