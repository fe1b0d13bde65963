/*
 * Checks the platform calls by what they return and by what reaches a handler or log file: the
 * language choice, the clipboard without a window, the reachability flag and the opening of
 * addresses. The settings behind these calls are shared by the whole process. A test that changes
 * one therefore sets it back before it ends, so the tests do not depend on their order.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

using namespace engine;

TEST(Platform, SystemLanguageFromLang) {
    struct Case {
        const char* lang;
        const char* language;
    };
    // Only the part before the first separator counts, in lower case: "FR_fr" gives "fr" and
    // "pt-BR" gives "pt". The locales "C" and "POSIX", an empty value and a code that is not
    // letters, such as "1x", all give "en".
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"FR_fr", "fr"},   {"vi", "vi"}, {"pt-BR", "pt"}, {"C", "en"},
        {"POSIX", "en"},       {"C.UTF-8", "en"}, {"", "en"},   {"1x_YY", "en"},
    };
    const char* saved = std::getenv("LANG");
    // The text is copied before the loop because setenv may overwrite what getenv pointed to.
    // Afterwards the pointer only tells whether LANG was set at all.
    std::string savedText = saved ? saved : "";
    for (const Case& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(SystemLanguage(), c.language) << c.lang;
    }
    ::unsetenv("LANG");
    EXPECT_EQ(SystemLanguage(), "en");
    // LANG is unset here, so "ja" can only come from the override, which is shortened in the same
    // way as LANG.
    SetSystemLanguageOverride("ja_JP");
    EXPECT_EQ(SystemLanguage(), "ja");
    SetSystemLanguageOverride("");
    if (saved) ::setenv("LANG", savedText.c_str(), 1);
}

TEST(Platform, ClipboardWithoutWindowIsInMemory) {
    SetClipboardText("GIFT-CODE-123");
    EXPECT_EQ(GetClipboardText(), "GIFT-CODE-123");
    SetClipboardText("");
    EXPECT_EQ(GetClipboardText(), "");
}

TEST(Platform, ReachabilityIsASettableFlag) {
    EXPECT_TRUE(IsInternetReachable());
    SetInternetReachable(false);
    EXPECT_FALSE(IsInternetReachable());
    SetInternetReachable(true);
    EXPECT_TRUE(IsInternetReachable());
}

TEST(Platform, OpenUrlAcceptsOnlyWebAndMailAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/market", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/$(reboot)`id`;ls", true},  // never reaches a shell, so it is harmless
        {"mailto:support@example.org", true},
        {"MAILTO:support@example.org?subject=Hello", true},
        {"mailto:", false},
        {"mailto:a@b.c\n-oProxyCommand=x", false},
        {"mailto:a b@c.d", false},
        {"sms:123", false},
        {"", false},
    };
    std::vector<std::string> handled;
    // The handler receives the accepted addresses, so no browser or mail program starts. It holds
    // references to locals and must be removed before the test returns.
    SetOpenUrlHandler([&](const std::string& url) { handled.push_back(url); });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
    }
    SetOpenUrlHandler(nullptr);
    // Comparing whole lists also shows that refused addresses never reach the handler and accepted
    // ones arrive unchanged, for example with "HTTPS" still in capitals.
    EXPECT_EQ(handled, expected);
}

TEST(Platform, DesktopOpenerTakesTheAddressAsOneArgument) {
    const std::string url = "https://example.org/a;rm -rf ~&$(id)";
    // The address stays one element in spite of its space and semicolon, so no part of it becomes
    // an argument of its own.
    EXPECT_EQ(DesktopOpenerArgv(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST(Platform, OpenUrlLogsTheAddressWithoutItsQuery) {
    TempFolder folder;
    std::string logPath = folder.File("log.txt");
    SetLogFile(logPath);
    EXPECT_TRUE(OpenUrl("https://example.org/wallet?token=secret123"));
    EXPECT_TRUE(OpenUrl("https://example.org/plain"));
    SetLogFile("");
    std::string log = ReadTextFile(logPath).value_or("");
    EXPECT_NE(log.find("open url: https://example.org/wallet?..."), std::string::npos) << log;
    // The newline in the searched text shows that nothing is appended to an address without a
    // query.
    EXPECT_NE(log.find("open url: https://example.org/plain\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret123"), std::string::npos) << log;
}

}  // namespace
