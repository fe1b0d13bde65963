#include "engine/core/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::ConnectionPoint;
using engine::ConnectionPointBase;

bool Listed(const std::string& name) {
    auto names = ConnectionPointBase::NotInstalled();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ConnectionPointTest, AnswersItsFallbackUntilInstalledAndIsListedMeanwhile) {
    ConnectionPoint<int(int)> twice("test.Twice", [](int x) { return x; });
    EXPECT_EQ(twice(4), 4);
    EXPECT_FALSE(twice.IsInstalled());
    EXPECT_TRUE(Listed("test.Twice"));

    twice = [](int x) { return 2 * x; };
    EXPECT_EQ(twice(4), 8);
    EXPECT_TRUE(twice.IsInstalled());
    EXPECT_FALSE(Listed("test.Twice"));

    twice = nullptr;  // back to the fallback
    EXPECT_EQ(twice(4), 4);
    EXPECT_TRUE(Listed("test.Twice"));
}

TEST(ConnectionPointTest, APointLeavesTheListWithItsLifetime) {
    {
        ConnectionPoint<void()> scoped("test.Scoped", [] {});
        EXPECT_TRUE(Listed("test.Scoped"));
    }
    EXPECT_FALSE(Listed("test.Scoped"));
}

}  // namespace
