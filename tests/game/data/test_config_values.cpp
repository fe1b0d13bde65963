// Configuration values read from DBGameConfig with call-site defaults.
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/DBHelper.h"
#include "data/tables/DBConfigVersion.h"
#include "data/tables/DBGameConfig.h"

class ConfigValuesTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
    }
    // Each call takes a fresh id, so setting a name again does not reuse the earlier row's id. The
    // tests that set one name repeatedly expect the latest value to be read.
    void Set(const std::string& name, const std::string& value) {
        auto row = std::make_shared<DBGameConfig>();
        row->id = ++m_NextId;
        row->name = name;
        row->value = value;
        DBHelper::AddNewItem(row);
    }
    int m_NextId = 0;
};

TEST_F(ConfigValuesTest, IntegerValues) {
    struct Case {
        const char* text;
        bool found;
        int value;
    };
    // Surrounding spaces and a leading sign are accepted, but the whole text must be an integer:
    // "12abc" gives the default 99, not 12. The last text is too large for a 32-bit int and also
    // gives the default.
    const Case cases[] = {
        {"12", true, 12},     {" 12 ", true, 12}, {"-3", true, -3},   {"+4", true, 4},
        {"12abc", false, 99}, {"", false, 99},    {"1.5", false, 99}, {"99999999999", false, 99},
    };
    for (const Case& c : cases) {
        Set("n", c.text);
        auto [found, value] = DBHelper::GetGameConfigInt("n", 99);
        EXPECT_EQ(found, c.found) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        // The short form returns the same value without telling whether it was found.
        EXPECT_EQ(DBHelper::GetConfigInt("n", 99), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(DBHelper::GetGameConfigInt("missing", 7), (std::pair<bool, int>{false, 7}));
}

// Floats are invariant-culture text; "," is not a thousands separator, so "1,5" is unreadable.
TEST_F(ConfigValuesTest, FloatValues) {
    struct Case {
        const char* text;
        bool found;
        float value;
    };
    // Exponents are read, so "1.5e1" is 15. The default -1 differs from every readable value in
    // the list, so a fallback cannot pass for a parsed number.
    const Case cases[] = {
        {"0.05", true, 0.05f}, {"1.5e1", true, 15.0f},    {"-2", true, -2.0f},   {" 3.25 ", true, 3.25f},
        {"1,5", false, -1.0f}, {"1,000.5", false, -1.0f}, {"abc", false, -1.0f}, {"", false, -1.0f},
    };
    for (const Case& c : cases) {
        Set("f", c.text);
        auto [found, value] = DBHelper::GetGameConfigFloat("f", -1.0f);
        EXPECT_EQ(found, c.found) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST_F(ConfigValuesTest, TextValuesAndDurations) {
    Set("empty", "");
    EXPECT_EQ(DBHelper::GetConfigString("empty", "def"), "");  // stored empty text, not the default
    EXPECT_EQ(DBHelper::GetConfigString("missing", "def"), "def");
    EXPECT_EQ(DBHelper::GetGameConfigString("missing", "def"), (std::pair<bool, std::string>{false, "def"}));
    // The row exists, but empty text is no integer, so the caller's default is used.
    EXPECT_EQ(DBHelper::GetConfigInt("empty", 5), 5);

    // Durations come back in minutes: 3d is 3 * 24 * 60 = 4320 and 12h is 12 * 60 = 720. The
    // default is duration text too, so "30m" gives 30.
    Set("comeback_time", "3d");
    Set("offer_fuse_cooldown", "12h");
    EXPECT_EQ(DBHelper::GetConfigMinutes("comeback_time", "7d"), 4320);
    EXPECT_EQ(DBHelper::GetConfigMinutes("offer_fuse_cooldown", "5m"), 720);
    EXPECT_EQ(DBHelper::GetConfigMinutes("missing_duration", "30m"), 30);
}

TEST_F(ConfigValuesTest, BattlePassPricesAreReadOnce) {
    // Without a row the built-in prices apply. A pass index past the end takes the last price, so
    // 5 gives 400.
    EXPECT_EQ(DBHelper::GetBPPassPrice(), (std::vector<int>{100, 200, 400}));
    EXPECT_EQ(DBHelper::GetPriceBPByPass(5), 400);
    // The reads above already cached the built-in prices; without this reset the row set next
    // would go unnoticed.
    DBHelper::ResetForTests();
    // An unreadable entry becomes 0 and keeps its place, so 300 stays at index 2 and index 1 costs
    // 0.
    Set("bp_pass_price", "100,x,300");
    EXPECT_EQ(DBHelper::GetBPPassPrice(), (std::vector<int>{100, 0, 300}));
    EXPECT_EQ(DBHelper::GetPriceBPByPass(1), 0);
    EXPECT_EQ(DBHelper::GetPriceBPByPass(7), 300);
    Set("bp_pass_price", "1,2");
    EXPECT_EQ(DBHelper::GetPriceBPByPass(0), 100);  // kept until restart
}

TEST_F(ConfigValuesTest, DerivedValues) {
    // The number is part of the row name: 3 reads "skin_cost_3". With no such row the cost is -1.
    EXPECT_EQ(DBHelper::SkinCost(3), -1);
    Set("skin_cost_3", "250");
    Set("skin_shard_2", "40");
    EXPECT_EQ(DBHelper::SkinCost(3), 250);
    EXPECT_EQ(DBHelper::SkinShardRequire(2), 40);
    EXPECT_FALSE(DBHelper::EnableEndlessReward());
    Set("cf_endless_reward_enable", "1");
    EXPECT_TRUE(DBHelper::EnableEndlessReward());
}

TEST_F(ConfigValuesTest, VersionsAndConfigSetName) {
    // With no version row the name is the text "null", not an empty string.
    EXPECT_EQ(DBHelper::GetConfigSetName(), "null");
    EXPECT_EQ(DBHelper::GetVersionInt("hero", 0), 0);
    auto v = std::make_shared<DBConfigVersion>("hero", 12);
    v->id = 1;
    v->config_set_name = "update_39";
    DBHelper::DB().AddNewItem(v);
    EXPECT_EQ(DBHelper::GetVersionInt("hero", 0), 12);
    EXPECT_EQ(DBHelper::GetConfigSetName(), "update_39");
}

TEST_F(ConfigValuesTest, UnreadableTableAnswersDefaults) {
    // The read now fails in SQL instead of finding no row, and the helpers still answer with the
    // caller's default rather than throw.
    DBHelper::DB().GetConnection().Execute("DROP TABLE DBGameConfig");
    EXPECT_EQ(DBHelper::GetConfigInt("stamina_max", 45), 45);
    EXPECT_EQ(DBHelper::GetConfigString("start_chest", "SilverChest"), "SilverChest");
}
