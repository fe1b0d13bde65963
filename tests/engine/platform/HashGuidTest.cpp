/*
 * Checks the hash functions against known digests and the GUID generator for its text format, its
 * variety and its repeatable order under a seed.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/Guid.h"
#include "engine/platform/Hash.h"

namespace {

using namespace engine;

TEST(Hash, KnownDigests) {
    struct Case {
        // Held as std::string so that a zero byte counts as data; a C string would turn the last
        // row into the hash of "a".
        std::string data;
        const char* md5;
        const char* sha256;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b",
         "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Md5Hex(c.data), c.md5) << c.data;
        EXPECT_EQ(Sha256Hex(c.data), c.sha256) << c.data;
    }
}

TEST(Hash, HmacSha256MatchesTheStandardTestVector) {
    // RFC 4231, test case 2.
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_NE(HmacSha256Hex("key1", "data"), HmacSha256Hex("key2", "data"));
}

// In the 8-4-4-4-12 layout, character 14 is the version digit and character 19 holds the variant,
// one of 8, 9, a or b. Several values are drawn because one could match by chance.
TEST(Guid, FormatAndVersion) {
    for (int i = 0; i < 50; ++i) {
        std::string guid = NewGuid();
        ASSERT_TRUE(IsGuidText(guid)) << guid;
        EXPECT_EQ(guid[14], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
    }
    // Right length but no dashes; the next text has the right layout but capital letters.
    EXPECT_FALSE(IsGuidText("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(IsGuidText("ABCDEF01-2345-4789-8bcd-ef0123456789"));
}

// Seeding again with the same number restarts the sequence, while within it no value repeats.
TEST(Guid, SeededSourceRepeatsAndValuesDiffer) {
    SeedGuidRandom(1234);
    std::vector<std::string> first;
    for (int i = 0; i < 20; ++i) first.push_back(NewGuid());
    SeedGuidRandom(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(NewGuid(), first[i]);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());
}

}  // namespace
