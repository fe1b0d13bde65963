/*
 * Checks a named call slot that answers with the fallback given at construction until another
 * function is assigned to it, and the static list of names that still lack one. The tests look up
 * single names instead of comparing the whole list, since it is not tied to one point and may hold
 * others of the same process. Their points are locals, so each leaves the list when its test ends.
 */
#include "engine/core/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::ConnectionPoint;
using engine::ConnectionPointBase;

// Fetches the list anew on each call, so calls before and after an assignment can differ.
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

// A point whose installer is still to be built keeps its fallback off the list until it is declared.
TEST(ConnectionPointTest, APointDeclaredByItsInstallerIsListedOnlyOnceDeclared) {
    ConnectionPoint<int()> later("test.Later", [] { return 7; }, engine::Declaration::ByInstaller);
    EXPECT_EQ(later(), 7);
    EXPECT_FALSE(Listed("test.Later"));
    later.Declare();
    EXPECT_TRUE(Listed("test.Later"));
    later = [] { return 9; };
    EXPECT_FALSE(Listed("test.Later"));
    EXPECT_EQ(later(), 9);
}

TEST(ConnectionPointTest, UninstallAllRestoresTheFallbacksOfOnePrefix) {
    ConnectionPoint<int()> first("group.First", [] { return 1; });
    ConnectionPoint<int()> second("group.Second", [] { return 2; });
    ConnectionPoint<int()> other("other.Point", [] { return 3; });
    first = [] { return 10; };
    second = [] { return 20; };
    other = [] { return 30; };
    // The text is matched against the start of the name: "group." covers group.First and
    // group.Second, which answer 1 and 2 again, while other.Point keeps its 30.
    ConnectionPointBase::UninstallAll("group.");
    EXPECT_EQ(first(), 1);
    EXPECT_EQ(second(), 2);
    EXPECT_EQ(other(), 30);
    EXPECT_TRUE(Listed("group.First"));
    EXPECT_FALSE(Listed("other.Point"));
}

}  // namespace
