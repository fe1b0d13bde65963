// User segments: the default segment by purchases, adverts and level (with and without the formula,
// and the formula's fallback), the override, the offline window and the monetization level.
#include "ServicesTestEnv.h"
#include "app/GamePlayerPrefs.h"
#include "data/tables/DBGameData.h"
#include "engine/platform/Files.h"

namespace {

// Tests how a player record, the filter JSON and the stored offline flag combine into a segment
// name and its configuration. Most tests install a filter through UseFilter, build an in-memory
// record with Player and compare the answer, so no database is opened. The login check reads a
// field of the fixture, which lets a test log the player out by changing that field. Time-based
// cases move the fixture's clock and read the preferences back.
class SegmentTest : public ServicesTestEnv {
protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        // Installed after the base set-up, which resets the segment statics. The field is read at
        // each call, so later changes to it take effect at once.
        UserSegmentUtils::SetLoggedInCheck([this] { return m_LoggedIn; });
    }
    // The filter the getters read, as a remote override of the defaults.
    void UseFilter(const std::string& json) {
        RemoteDefaults defaults = MyFirebase::LoadDefaultData();
        defaults[MyFirebase::USER_SEGMENT_FILTER()] = json;
        MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
        // The reset follows the new defaults, so segment state from an earlier filter does not
        // carry over; the login check is then installed again, as in SetUp.
        UserSegmentUtils::ResetForTests();
        UserSegmentUtils::SetLoggedInCheck([this] { return m_LoggedIn; });
    }
    static DBGameData Player(int purchases, int ads, int level, int rubySpent = 0) {
        DBGameData d;
        d.level = level;
        d.data = std::make_shared<DBUserProperty>();
        d.data->purchase_count = purchases;
        d.data->ad_watched = ads;
        d.data->ruby_spent = rubySpent;
        return d;
    }
    bool m_LoggedIn = true;
};

TEST_F(SegmentTest, DefaultSegmentWithoutFormula) {
    UseFilter(R"({"purchase_count": 1, "ad_watched": 2, "level": 6})");
    struct Case {
        int purchases, ads, level;
        const char* segment;
    };
    // The order of the rules shows here: one purchase gives "iap" whatever the rest, two adverts
    // give "reward" whatever the level. With one advert the level decides: 6 reaches the limit and
    // gives "inter", 5 falls back to "reward".
    const Case cases[] = {
        {1, 0, 1, "iap"}, {0, 2, 3, "reward"}, {0, 1, 6, "inter"}, {0, 1, 5, "reward"}, {0, 9, 20, "reward"},
    };
    for (const Case& c : cases) {
        DBGameData d = Player(c.purchases, c.ads, c.level);
        EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&d), c.segment) << c.purchases << c.ads << c.level;
    }
    m_LoggedIn = false;
    DBGameData payer = Player(5, 0, 30);
    // Logged out, even five purchases do not give "iap".
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "reward");
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(nullptr), "reward");
    DBGameData noRecord;
    // Logged in again, so that the record without properties decides the next answer and not the
    // login state.
    m_LoggedIn = true;
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&noRecord), "reward");
}

TEST_F(SegmentTest, FormulaAndItsFallback) {
    struct Case {
        const char* formula;
        int ads, level;
        const char* segment;
    };
    // The player is "inter" while the adverts watched are below the expected number. At level 8
    // the fallback gives floor(2.5 * 1.5) = 3, so 2 adverts are below it and 3 are not. At level 6
    // it gives floor(0.75) = 0, which even 0 adverts reach.
    const Case cases[] = {
        // a formula the parser cannot read falls back to floor((level - 5.5) * 1.5)
        {"level *", 2, 8, "inter"},                                  // expects 3
        {"level *", 3, 8, "reward"},   {"level *", 0, 6, "reward"},  // expects 0
        {"level - 2", 3, 6, "inter"},                                // expects 4
        {"level - 2", 4, 6, "reward"},
    };
    for (const Case& c : cases) {
        // The formula is pasted into the JSON unescaped, so a new case must not contain quotes or
        // backslashes.
        UseFilter(std::string(R"({"ad_watch_func": ")") + c.formula + "\"}");
        DBGameData d = Player(0, c.ads, c.level);
        EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&d), c.segment)
            << c.formula << " " << c.ads << " " << c.level;
    }
    EXPECT_NE(LogText().find("Segment: ad watch expect 3"), std::string::npos);
}

TEST_F(SegmentTest, OverrideTestBuildAndOfflineSuffix) {
    UseFilter(
        R"({"configs": {"default": {"revive_type": 2, "inters": {"end_room": 3}}, "vip": {"revive_type": 4}}})");
    DBGameData d = Player(0, 5, 3);
    EXPECT_EQ(UserSegmentUtils::GetUserSegment(&d), "reward");
    // No record gives an empty name here, whereas GetDefaultUserSegment answers "reward" for null.
    EXPECT_EQ(UserSegmentUtils::GetUserSegment(nullptr), "");
    GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_IN_SEGMENT_OFFLINE, 1);
    EXPECT_EQ(UserSegmentUtils::GetUserSegment(&d), "reward_offline");

    // Starts from the current table and not from LoadDefaultData, which would lose the filter
    // installed above.
    RemoteDefaults defaults = MyFirebase::LocalRemoteConfig::s_Defaults;
    defaults[MyFirebase::OVERRIDE_SEGMENT()] = std::string("whale");
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    EXPECT_EQ(UserSegmentUtils::GetUserSegment(&d), "whale");  // offline players included
    ASSERT_TRUE(UserSegmentUtils::GetSegmentConfig("whale"));
    EXPECT_EQ(UserSegmentUtils::GetSegmentConfig("whale")->revive_type, 2);  // falls back to "default"
    EXPECT_EQ(UserSegmentUtils::GetSegmentConfig("vip")->revive_type, 4);
    // The fallback works on whole configurations: "vip" has its own entry, so its missing end_room
    // is 0, while the unknown "x" takes the full default entry and gets 3.
    EXPECT_EQ(UserSegmentUtils::GetSegmentConfig("vip")->GetValue(UserSegmentInterType::end_room), 0);
    EXPECT_EQ(UserSegmentUtils::GetSegmentConfig("x")->GetValue(UserSegmentInterType::end_room), 3);
    // The filter does not mention this field, so 60 is the value used when the JSON leaves it out.
    EXPECT_EQ(UserSegmentUtils::GetSegmentConfig("x")->time_inter_pause, 60);

    Constants::TEST_MODE = true;
    // Test mode outranks both the override, still set to "whale", and the offline flag.
    EXPECT_EQ(UserSegmentUtils::GetUserSegment(&d), "test");
    Constants::TEST_MODE = false;
}

TEST_F(SegmentTest, NoConfigurationGivesZeroAndReviveTypeOne) {
    // An empty object is a valid filter without configurations, so the lookups answer with
    // fallbacks; text that is not JSON throws instead, as the next test shows.
    UseFilter(R"({})");
    EXPECT_FALSE(UserSegmentUtils::GetSegmentConfig("reward"));
    EXPECT_EQ(UserSegmentUtils::GetAdSegmentInterValue(UserSegmentInterType::end_game), 0);
    EXPECT_EQ(UserSegmentUtils::GetReviveType(), 1);
}

TEST_F(SegmentTest, BrokenFilterFailsTheQueryAndTheFacadeSwallowsIt) {
    UseFilter("not a filter");
    DBGameData d = Player(0, 0, 1);
    EXPECT_THROW(UserSegmentUtils::GetDefaultUserSegment(&d), std::invalid_argument);
    MVGameLog::CheckUserSegment(d);  // logged, no throw
    EXPECT_NE(LogText().find("CheckUserSegment"), std::string::npos);
}

TEST_F(SegmentTest, OfflineWindow) {
    UseFilter(R"({"offline_start": 48, "offline_end": 72})");
    using GP = GamePlayerPrefs;
    UserSegmentUtils::CheckEnterSegmentOffline();  // first open
    // The fallback -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(GP::GetInt(GP::PREF_IN_SEGMENT_OFFLINE, -1), 0);
    struct Step {
        double hoursLater;
        int flag;
        bool windowMoves;
    };
    // The steps are cumulative and depend on their order. After the first step the window start
    // lies at hour 10; the next ones reach 49, 79 and 121 hours after it, against limits of 48 and
    // 48 + 72 = 120.
    const Step steps[] = {
        {10, 0, true},   // regular open: the window start moves
        {49, 1, false},  // long absence: offline, the start stays
        {30, 1, false},  // 79 h after the window start: still inside 48 + 72
        {42, 0, true},   // 121 h: cleared, the window restarts
    };
    for (const Step& s : steps) {
        Advance(s.hoursLater * 3600);
        // Can be dereferenced because the first open above already stored a date.
        engine::DateTime before = *GP::GetDate(GP::PREF_LAST_OPEN_GAME);
        UserSegmentUtils::CheckEnterSegmentOffline();
        EXPECT_EQ(GP::GetInt(GP::PREF_IN_SEGMENT_OFFLINE, -1), s.flag) << s.hoursLater;
        engine::DateTime after = *GP::GetDate(GP::PREF_LAST_OPEN_GAME);
        // The clock has advanced in every step, so the stored date equals the present one just
        // when this check rewrote it.
        EXPECT_EQ(after == m_Now, s.windowMoves) << s.hoursLater;
        if (!s.windowMoves) {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(SegmentTest, MonetizationLevels) {
    struct Case {
        int purchases, ads, rubySpent, level;
    };
    // Rows sit on both sides of each limit: 15 adverts or 500 rubies spent give level 2, 14 and
    // 499 give 1, and 2 adverts give 0. One purchase gives 3 by itself.
    const Case cases[] = {{1, 0, 0, 3},    {0, 15, 0, 2}, {0, 14, 500, 2},
                          {0, 14, 499, 1}, {0, 3, 0, 1},  {0, 2, 0, 0}};
    for (const Case& c : cases) {
        DBGameData d = Player(c.purchases, c.ads, 1, c.rubySpent);
        EXPECT_EQ(MonetizationManager::GetMonetizationUserSegment(&d), c.level)
            << c.ads << " " << c.rubySpent;
    }
    EXPECT_EQ(MonetizationManager::GetMonetizationUserSegment(nullptr), 0);
}

TEST_F(SegmentTest, BuiltInFilterResourceIsReadable) {
    // No UseFilter here, so this parses the filter that ships in the defaults table.
    UserSegmentFilter filter = MyFirebase::GetUserSegmentFilter();
    EXPECT_EQ(filter.purchase_count, 1);
    EXPECT_EQ(filter.offline_start, 48);
    EXPECT_TRUE(filter.configs.count("default"));
}

}  // namespace
