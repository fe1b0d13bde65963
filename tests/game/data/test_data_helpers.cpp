// Keyed reads over configuration rows, record defaults and the small data helpers.
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "app/GamePlayerPrefs.h"
#include "data/DataUtils.h"
#include "data/OfferData.h"
#include "data/tables/DBGameLanguage.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EnemyTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/WeaponTables.h"
#include "data/tables/WorldTables.h"

class DataHelpersTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
    }
};

TEST_F(DataHelpersTest, HeroesComeWithTheirSkills) {
    DBService& db = DBHelper::DB();
    // Row id and heroId differ on purpose (70 and 7, 80 and 8), so a lookup on the wrong column
    // would show.
    for (int heroId : {7, 8}) {
        auto hero = std::make_shared<DBHeroConfig>();
        hero->id = heroId * 10;
        hero->heroId = heroId;
        db.AddNewItem(hero);
    }
    for (int id : {1, 2, 3}) {
        auto skill = std::make_shared<DBHeroSkill>();
        skill->id = id;
        // Skills refer to heroId, not to the hero's row id: skills 1 and 2 go to hero 7, skill 3
        // to hero 8.
        skill->hero_ref_id = id == 3 ? 8 : 7;
        db.AddNewItem(skill);
    }
    auto heroes = db.GetHeros();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0]->HeroSkills.size(), 2u);
    EXPECT_EQ(heroes[1]->HeroSkills.size(), 1u);
    // Searches by heroId, so 8 finds the row whose id is 80.
    EXPECT_EQ(db.GetHeroById(8)->id, 80);
    EXPECT_EQ(DBHelper::GetListHeroConfigs().at(0)->HeroSkills.size(), 2u);
}

TEST_F(DataHelpersTest, BossClassFindsTheEnemyByNameCode) {
    auto boss = std::make_shared<DBEnemy>();
    boss->id = 1;
    boss->name_code = "Destroyer";
    boss->enemy_class = "BossController";
    DBHelper::DB().AddNewItem(boss);
    // Despite its name this lookup compares name_code, while GetEnemyConfigByClass compares
    // enemy_class. The two fields hold different texts here, so mixing them up would find nothing.
    ASSERT_TRUE(DBHelper::DB().GetEnemyConfigByBossClass("Destroyer"));
    EXPECT_EQ(DBHelper::DB().GetEnemyConfigByClass("BossController")->id, 1);
    EXPECT_EQ(DBHelper::DB().GetEnemyConfigByBossClass("destroyer"), nullptr);  // case matters
}

TEST_F(DataHelpersTest, MissionAndAdvertRewardQueries) {
    DBService& db = DBHelper::DB();
    // Gives act 1 the missions 101 and 102 and act 2 the mission 103, each numbered like its row
    // id.
    for (int id : {1, 2, 3}) {
        auto mission = std::make_shared<DBMissionConfig>();
        mission->id = id;
        mission->missionId = 100 + id;
        mission->act_ref_id = id == 3 ? 2 : 1;
        mission->number = id;
        db.AddNewItem(mission);
    }
    EXPECT_EQ(db.GetListMissionForActId(1).size(), 2u);
    EXPECT_EQ(db.GetMissionConfigById(103)->act_ref_id, 2);
    EXPECT_EQ(db.GetMissionConfigByActAndNum(1, 2)->missionId, 102);
    // Number 2 exists, but in act 1; act and number must both match.
    EXPECT_EQ(db.GetMissionConfigByActAndNum(2, 2), nullptr);
    RowList<DBMissionConfig> none;
    db.SaveMissionConfigs(&none);  // an empty list leaves the table as it was
    EXPECT_EQ(db.GetList<DBMissionConfig>().size(), 3u);

    auto reward = std::make_shared<DBWatchAdReward>();
    reward->id = 1;
    reward->location = "home_ruby";
    db.AddNewItem(reward);
    EXPECT_EQ(db.GetWatchAdReward("home_ruby")->id, 1);
    EXPECT_EQ(db.GetWatchAdReward("shop"), nullptr);
    EXPECT_EQ(db.GetListWatchAdReward().size(), 1u);
}

TEST_F(DataHelpersTest, RecordDefaultsStandForAbsentKeys) {
    // Parsing an object without the key leaves the record's own default of 0.5 in place.
    WeaponSkillData absent;
    absent.ParseData(*ParseJsonText("{}"));
    EXPECT_FLOAT_EQ(absent.sub_dam_ratio, 0.5f);
    // A key that is present wins even when its value is zero, so zero must not be treated as
    // absent.
    WeaponSkillData zero;
    zero.ParseData(*ParseJsonText(R"({"sub_dam_ratio":0.0})"));
    EXPECT_FLOAT_EQ(zero.sub_dam_ratio, 0.0f);
}

TEST_F(DataHelpersTest, TalentDescriptionLanguages) {
    // The description row is found by the upgrade's name plus "_desc", so StartPerk reads
    // StartPerk_desc. This row has an empty "vi" entry, and the one below has no "en" entry at
    // all, to reach both ends of the fallback.
    auto text = std::make_shared<DBGameLanguage>();
    text->id = 1;
    text->name_code = "StartPerk_desc";
    text->languages = std::map<std::string, std::string>{{"en", "Begin with a perk"}, {"vi", ""}};
    DBHelper::AddNewItem(text);
    auto bare = std::make_shared<DBGameLanguage>();
    bare->id = 2;
    bare->name_code = "Bare_desc";
    bare->languages = std::map<std::string, std::string>{{"fr", "x"}};
    DBHelper::AddNewItem(bare);

    DBPlayerUpgrade upgrade;
    upgrade.upgrade_name = "StartPerk";
    EXPECT_EQ(*upgrade.GetDesc("vi"), "Begin with a perk");  // empty entry falls back to "en"
    // GetDesc without an argument uses the saved language, so it has to be stored first.
    GamePlayerPrefs::SaveLocalize("en");
    EXPECT_EQ(*upgrade.GetDesc(), "Begin with a perk");
    upgrade.upgrade_name = "Bare";
    // The row exists but offers no usable text, so the result is empty; a missing row, checked
    // next, gives a name instead.
    EXPECT_FALSE(upgrade.GetDesc("vi"));  // neither the language nor "en"
    upgrade.upgrade_name = "NoRow";
    EXPECT_EQ(*upgrade.GetDesc("en"), "NoRow");  // the short localised name
}

TEST(DataUtilsTest, KeysAndPreferenceNames) {
    std::map<std::string, float> stats{{"atk", 1.0f}, {"hp", 2.0f}};
    // Keys come out in the map's own sorted order.
    EXPECT_EQ(DataUtils::GetKeys(stats), (std::vector<std::string>{"atk", "hp"}));
    // Values are stored under these exact names; with a changed name, a value saved earlier would
    // no longer be found.
    EXPECT_STREQ(DataUtils::PREF_PLAYER_ID, "dataservice_player_id");
    EXPECT_STREQ(DataUtils::PREF_DEVICE_ID, "dataservice_device_id");
    EXPECT_STREQ(DataUtils::PREF_TOKEN, "dataservice_token");
}
