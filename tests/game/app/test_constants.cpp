// Build constants, the build configuration and the tuning values of GameConfigManager.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ActionUtils.h"
#include "app/Constants.h"
#include "app/GameConfigManager.h"
#include "app/GameConstants.h"
#include "app/GamePlayerPrefs.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameConfig.h"
#include "game/data/DataTestEnv.h"

// Pins values that other code and stored data depend on; a deliberate change to one of them, such
// as the version code at a new build, has to be made here too.
TEST(ConstantsTest, FixedValues) {
    EXPECT_EQ(Constants::APP_VERSION_CODE, 39);
    EXPECT_EQ(Constants::MAX_WORLD, 8);
    EXPECT_FALSE(Constants::USE_ASSET_BUNDLE);
    EXPECT_FLOAT_EQ(CommonConfig::GRAVITY_SCALE, 3.5f);
    EXPECT_EQ(GameConstants::HeroConstant::HERO_ELEMENT_RAINBOW, 1000);
    EXPECT_STREQ(GameTag::ZOMBIE_BULLET, "ZombieBullet");
    EXPECT_EQ(std::string(Constants::kDefaultPassPhrase).size(), 18u);
}

class BuildConfigTest : public DataTestEnv {
protected:
    void TearDown() override {
        // The configuration is held statically, so the one read from this test's directory must
        // not remain for later tests.
        GameConstants::BuildConfigs::ResetForTests();
        DataTestEnv::TearDown();
    }
};

TEST_F(BuildConfigTest, PassPhraseComesFromTheBuildConfigurationWithTheDefault) {
    GameConstants::BuildConfigs::ResetForTests();
    EXPECT_EQ(GameConstants::BuildConfigs::NullableInstance(), nullptr);  // no asset: none, retried later
    EXPECT_EQ(Constants::PASS_PHRASE(), Constants::kDefaultPassPhrase);

    // The asset appears only after a lookup has already failed. The success below therefore shows
    // that a missing configuration is not remembered as missing.
    std::filesystem::create_directories(m_Dir / "assets" / "BuildConfig");
    std::ofstream(m_Dir / "assets" / "BuildConfig" / "BuildConfigs.json")
        << R"({"m_ChainType":1,"m_MediationAppKeyAndroid":"key-a","pass_phrase":"another-phrase-018"})";
    auto config = GameConstants::BuildConfigs::NullableInstance();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->m_ChainType, GameConstants::ChainType::Chain1);
    EXPECT_EQ(Constants::MEDIATION_APP_KEY(), "key-a");
    EXPECT_EQ(Constants::PASS_PHRASE(), "another-phrase-018");
    EXPECT_EQ(LogText().find("another-phrase-018"), std::string::npos);  // never logged
    // Text that is valid JSON but an array instead of an object gives null, not a configuration
    // full of defaults.
    EXPECT_EQ(GameConstants::BuildConfigs::FromJsonText("[1,2]"), nullptr);
}

class GameConfigManagerTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        // Some of the tuning values are static members and would otherwise carry over from one
        // test to the next.
        GameConfigManager::ResetForTests();
    }
    void TearDown() override {
        GameConfigManager::ResetForTests();
        DataTestEnv::TearDown();
    }
    // Stores one configuration row as the server would deliver it, with the value as text. It has
    // no effect on the manager until LoadInitValues runs.
    void Set(const std::string& name, const std::string& value) {
        auto row = std::make_shared<DBGameConfig>();
        row->id = ++m_NextId;
        row->name = name;
        row->value = value;
        DBHelper::AddNewItem(row);
    }
    int m_NextId = 0;
};

TEST_F(GameConfigManagerTest, DefaultsStayWithoutRows) {
    GameConfigManager& m = GameConfigManager::getInstance();
    m.LoadInitValues();
    EXPECT_FLOAT_EQ(m.CF_DEFAULT_CAM_WIDTH, 39.5f);
    EXPECT_FLOAT_EQ(GameConfigManager::CF_LUCKY_STAT_MIN, 0.5f);
    EXPECT_EQ(GameConfigManager::CF_WORLD_UNLOCK_ENDLESS, 8);
    EXPECT_TRUE(m.CF_MERGE_TUT_TO_MAIN);
    EXPECT_FALSE(m.ENABLE_UI_HITTED_EFFECT);  // the remote default passed is 0
    EXPECT_FALSE(m.CF_TEST_ANIM_ENEMY);
}

TEST_F(GameConfigManagerTest, ClampsAndTruncation) {
    struct Case {
        const char* key;
        const char* value;
        // A function and not a value, because the field has to be read after the load. Returning
        // double lets one table cover float, integer and boolean settings.
        std::function<double()> read;
        double expected;
    };
    GameConfigManager& m = GameConfigManager::getInstance();
    // Limits differ by key: a lucky minimum under 0.5 becomes 0.5, while the endless world is
    // capped at 8 but may go down to -3. A camera width of 28 gives 32, yet 30 stays 30, so that
    // rule is a replacement and not a plain lower limit of 32. Whole-number settings are cut
    // toward zero: 2.7 gives 2 and -1.5 gives -1.
    const Case cases[] = {
        {"cf_lucky_stat_min", "0.5", [] { return GameConfigManager::CF_LUCKY_STAT_MIN; }, 0.5},
        {"cf_lucky_stat_min", "0.51", [] { return GameConfigManager::CF_LUCKY_STAT_MIN; }, 0.51},
        {"cf_lucky_stat_min", "0.3", [] { return GameConfigManager::CF_LUCKY_STAT_MIN; }, 0.5},
        {"cf_lucky_stat_max", "0.4", [] { return GameConfigManager::CF_LUCKY_STAT_MAX; }, 1.0},
        {"cf_world_unlock_endless", "12", [] { return GameConfigManager::CF_WORLD_UNLOCK_ENDLESS; }, 8},
        {"cf_world_unlock_endless", "-3", [] { return GameConfigManager::CF_WORLD_UNLOCK_ENDLESS; }, -3},
        {"cf_default_cam_width", "28", [&] { return m.CF_DEFAULT_CAM_WIDTH; }, 32},
        {"cf_default_cam_width", "30", [&] { return m.CF_DEFAULT_CAM_WIDTH; }, 30},
        {"scale_bullet_speed_enemy", "0.7", [&] { return m.CF_SCALE_BULLET_SPEED_ENEMY; }, 1},
        {"cf_save_me_story_max", "2.7", [&] { return m.CF_SAVE_ME_STORYMODE_MAX; }, 2},
        {"cf_save_me_strike_max", "-1.5", [&] { return m.CF_SAVE_ME_STRIKE_MAX; }, -1},
        {"cf_test_anim_enemy", "1", [&] { return m.CF_TEST_ANIM_ENEMY ? 1 : 0; }, 1},
        {"cf_test_anim_enemy", "-1", [&] { return m.CF_TEST_ANIM_ENEMY ? 1 : 0; }, 0},
        {"cf_knockback_force", "1,5", [&] { return m.CF_KNOCKBACK_FORCE; }, 600},  // unreadable: kept
    };
    for (const Case& c : cases) {
        // Restores the defaults, so a value from the previous case cannot pass for this one. The
        // readers use the reference m taken before the loop, so they depend on the reset keeping
        // the same object.
        GameConfigManager::ResetForTests();
        Set(c.key, c.value);
        GameConfigManager::getInstance().LoadInitValues();
        // A tolerance is needed because a float such as 0.51 widens to a slightly different
        // double.
        EXPECT_NEAR(c.read(), c.expected, 1e-6) << c.key << "=" << c.value;
    }
}

TEST_F(GameConfigManagerTest, MissingRowKeepsTheEarlierCallsValue) {
    Set("cf_time_next_wave", "20");
    GameConfigManager& m = GameConfigManager::getInstance();
    m.LoadInitValues();
    EXPECT_EQ(m.CF_TIME_NEXT_WAVE, 20);
    // Saving an empty list leaves the second load without a row for the key. It must then keep the
    // 20 it has instead of going back to the default.
    RowList<DBGameConfig> none;
    DBHelper::SaveConfigs(&none);
    m.LoadInitValues();
    EXPECT_EQ(m.CF_TIME_NEXT_WAVE, 20);
}

TEST_F(GameConfigManagerTest, FrameRatePreferenceAndHeroListUnlock) {
    int applied = 0;
    // The hook records the rate in a local variable by reference, so it is replaced by an empty
    // one before the test ends.
    GameConfigManager::ApplyFrameRate() = [&](int fps) { applied = fps; };
    GameConfigManager::SetupFPS();
    EXPECT_EQ(applied, 60);
    GameConfigManager::SetTargetFPS(30);
    // Cleared so that the 30 below can only come from SetupFPS reading the stored preference, not
    // from SetTargetFPS.
    applied = 0;
    GameConfigManager::SetupFPS();
    EXPECT_EQ(applied, 30);
    GameConfigManager::ApplyFrameRate() = [](int) {};

    // Without a game data row the list is locked. The row added next must carry the saved player
    // id to be found as the current player's, and its level 3 is enough to unlock.
    EXPECT_FALSE(GameConfigManager::IsUnlockHeroList());
    DBHelper::SavePlayerId("p");
    auto row = std::make_shared<DBGameData>();
    row->uid = "r";
    row->playerUid = "p";
    row->level = 3;
    DBHelper::AddNewItem(row);
    EXPECT_TRUE(GameConfigManager::IsUnlockHeroList());
}

class ActionUtilsTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        DBHelper::SavePlayerId("p");
        m_Row = std::make_shared<DBGameData>();
        m_Row->uid = "r";
        m_Row->playerUid = "p";
        DBHelper::AddNewItem(m_Row);
        // Tutorials are on, so the unlock rules apply; turning them off opens targets early, as
        // the end of the test shows.
        GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 1);
    }
    std::shared_ptr<DBGameData> m_Row;
};

TEST_F(ActionUtilsTest, GoToTargetsFollowTheirUnlockRules) {
    // Answers every remote setting with "locked", whatever default the caller passes, so no target
    // is open through its remote setting. The hook is put back to returning the default further
    // down.
    DataEvents::RemoteConfigString() = [](const std::string&, const std::string&) { return "locked"; };
    struct Case {
        const char* target;
        int level;
        bool open;
    };
    // The pairs sit on both sides of each threshold: event opens at 4, upgrade at 2 and
    // battle_pass at 5. Level alone does not open load_out or mail, and an unknown target stays
    // closed.
    const Case cases[] = {{"event", 3, false},      {"event", 4, true},      {"upgrade", 1, false},
                          {"upgrade", 2, true},     {"load_out", 10, false}, {"battle_pass", 4, false},
                          {"battle_pass", 5, true}, {"mail", 99, false},     {"unknown", 99, false}};
    for (const Case& c : cases) {
        // The level is changed on the row object itself and not saved again, so the test depends
        // on the data layer handing out this same object.
        m_Row->level = c.level;
        EXPECT_EQ(ActionUtils::CanGoTo(c.target), c.open) << c.target << " at " << c.level;
    }
    m_Row->level = 4;
    GamePlayerPrefs::IncreasePlayCountLevel(4);
    EXPECT_TRUE(ActionUtils::CanGoTo("battle_pass"));  // a run opened at the showing level
    // For load_out the first-drop flag decides and not the level: it was closed at level 10 and is
    // open at level 4 with the flag set.
    DBHelper::SetUserProperty("first_drop_finish", "1");
    EXPECT_TRUE(ActionUtils::CanGoTo("load_out"));
    // The flag goes back to 0 first, so that load_out can only be open below because the tutorials
    // are off.
    DBHelper::SetUserProperty("first_drop_finish", "0");
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);
    m_Row->level = 1;
    EXPECT_TRUE(ActionUtils::CanGoTo("upgrade"));  // tutorials off
    EXPECT_TRUE(ActionUtils::CanGoTo("load_out"));
    DataEvents::RemoteConfigString() = [](const std::string&, const std::string& def) { return def; };

    std::string opened;
    ActionUtils::Openers()["mail"] = [&] { opened = "mail"; };
    ActionUtils::DoGoTo("mail");
    // A target without an opener is ignored: there is no error, and the text keeps the value set
    // by the mail opener.
    ActionUtils::DoGoTo("nowhere");
    EXPECT_EQ(opened, "mail");
    // The opener holds a reference to a local string and the table is static, so it must be
    // emptied before the test returns.
    ActionUtils::Openers().clear();
}
