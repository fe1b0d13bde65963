// Hero queries and the two hero-model caches.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "app/GamePlayerPrefs.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"

// Every test built on this fixture starts with the three configs in the order Hank, Jenny, Mia.
// The checks on list positions rely on that order, so a new config row here also changes the
// expected sizes and indexes below.
class HeroQueryTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        Seed<DBHeroConfig>({HeroConfig(1, "Hank"), HeroConfig(2, "Jenny"), HeroConfig(3, "Mia")});
    }
};

// Jenny is the second config but the only owned hero, so she moves to index 0. The locked rest,
// Hank and Mia, keep their config order behind her.
TEST_F(HeroQueryTest, AllModelsListOwnedFirstThenLockedAndAreCachedObjects) {
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("u2", "Jenny", 2, 1));
    auto models = DBHelper::GetAllPlayersHeroModels();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0]->m_NameCode, "Jenny");
    EXPECT_TRUE(models[0]->m_IsUnlock);
    EXPECT_EQ(models[1]->m_NameCode, "Hank");
    EXPECT_FALSE(models[1]->m_IsUnlock);
    EXPECT_EQ(models[2]->m_NameCode, "Mia");
    auto again = DBHelper::GetAllPlayersHeroModels();
    // Comparing the shared pointers compares addresses. The second call must therefore hand back
    // the very same model objects, not equal copies.
    EXPECT_EQ(again[0], models[0]);
    EXPECT_EQ(again[1], models[1]);
}

TEST_F(HeroQueryTest, NoOwnedHeroGivesLockedModelsAndNoCurrentHero) {
    // A saved id with no owned hero behind it gives null, and the call also clears the saved id,
    // so GetCurrentHero writes to the preferences as well as reading them.
    GamePlayerPrefs::SaveCurHeroID("stale");
    EXPECT_EQ(DBHelper::GetCurrentHero(), nullptr);
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "");
    EXPECT_EQ(DBHelper::GetAllPlayersHeroModels().size(), 3u);
}

TEST_F(HeroQueryTest, StaleSelectedHeroFallsBackToFirstOwned) {
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("u1", "Hank", 1, 1));
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("u3", "Mia", 1, 1));
    // The id "removed" matches neither owned row. The first owned hero, u1, is taken instead and
    // its uid is written back as the new selection.
    GamePlayerPrefs::SaveCurHeroID("removed");
    auto hero = DBHelper::GetCurrentHero();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->m_PlayerHeroUId, "u1");
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "u1");
    // A valid selection must win over the fallback. u3 is the second owned row, so getting Mia
    // shows that the first row is not simply returned each time.
    GamePlayerPrefs::SaveCurHeroID("u3");
    EXPECT_EQ(DBHelper::GetCurrentHero()->m_NameCode, "Mia");
}

TEST_F(HeroQueryTest, OwnedRowLookupNormalisesOnlyById) {
    // Level 0 and evolve -2 both lie below the lowest normal value. The lookup by name code
    // returns the level as stored, while the lookup by id raises both fields to 1.
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("u1", "Hank", 0, -2));
    auto byCode = DBHelper::GetDBPlayerHeroByNameCode("Hank");
    ASSERT_TRUE(byCode);
    // This is checked before the lookup by id, so it holds even if both calls hand out the same
    // row object.
    EXPECT_EQ(byCode->level, 0);
    auto byId = DBHelper::GetDBPlayerHeroById("u1");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->level, 1);
    EXPECT_EQ(byId->evolve, 1);
    EXPECT_EQ(DBHelper::GetDBPlayerHeroById("none"), nullptr);
}

TEST_F(HeroQueryTest, SaveAndReplaceRefreshTheModelCache) {
    auto row = OwnedHero("u1", "Hank", 1, 1);
    DBHelper::SavePlayerHero(row);
    // The cache is keyed by the player hero's uid, not by name code. The assertion ends the test
    // if the entry is absent, before the entry is dereferenced further down.
    ASSERT_TRUE(DBHelper::HeroModelCache().count("u1"));
    row->level = 9;
    // Saving the same uid again must bring the cached model up to date. With the old model kept,
    // the level would still read 1 instead of 9.
    DBHelper::SavePlayerHero(row);
    EXPECT_EQ(DBHelper::HeroModelCache()["u1"]->m_Level, 9);
    // The new list replaces the stored rows, leaving one, but it only adds to the model cache,
    // which then holds both u1 and u2. The cache is therefore no measure of which heroes are
    // owned.
    DBHelper::ReplacePlayerHeros({OwnedHero("u2", "Mia", 2, 2)});
    EXPECT_EQ(DBHelper::HeroModelCache()["u2"]->m_NameCode, "Mia");
    EXPECT_TRUE(DBHelper::HeroModelCache().count("u1"));  // entries of removed heroes stay
    EXPECT_EQ(DBHelper::GetListPlayerHeros().size(), 1u);
}

TEST_F(HeroQueryTest, ReplaceWithEmptyListKeepsStoredRowsForTheNextRead) {
    DBHelper::SavePlayerHero(OwnedHero("u1", "Hank", 1, 1));
    // An empty list does not wipe the stored heroes: the next read still finds u1. Callers cannot
    // use this call to remove all heroes.
    DBHelper::ReplacePlayerHeros({});
    auto rows = DBHelper::GetListPlayerHeros();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->uid, "u1");
}

TEST_F(HeroQueryTest, ListHeroGivesOwnedThenConfigsNotOwned) {
    // Mia has the last config id, so finding her at index 0 can only come from ownership. Her
    // config is not listed a second time, which keeps the total at three.
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("u3", "Mia", 1, 1));
    auto heroes = DBHelper::GetListHero();
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0]->m_NameCode, "Mia");
    EXPECT_EQ(heroes[1]->m_NameCode, "Hank");
    EXPECT_EQ(heroes[2]->m_NameCode, "Jenny");
    EXPECT_EQ(DBHelper::GetListUnlockedHero().size(), 1u);
}

TEST_F(HeroQueryTest, ConfigLookupsByCodeIdAndRandom) {
    EXPECT_EQ(DBHelper::GetHeroConfigById(2)->hero_name_code, "Jenny");
    EXPECT_EQ(DBHelper::getHeroConfig(9), nullptr);
    // This lookup returns a model, whose m_HeroConfigId is the id of the config row. An unknown
    // name, like the unknown id 9 above, gives null.
    EXPECT_EQ(DBHelper::GetHeroByNameCode("Mia")->m_HeroConfigId, 3);
    EXPECT_EQ(DBHelper::GetHeroByNameCode("Nobody"), nullptr);
    // The draw is random, so only membership in the seeded names can be checked.
    std::string code = DBHelper::GetRandomHeroNameCode();
    EXPECT_TRUE(code == "Hank" || code == "Jenny" || code == "Mia");
}

// This uses the plain QueryTest fixture, so the three configs are not seeded. The config query
// then answers null, yet the name query still returns a usable code.
TEST_F(QueryTest, NoHeroConfigsGiveTheFallbackRandomName) {
    EXPECT_EQ(DBHelper::GetHeroConfigRandom(), nullptr);
    EXPECT_EQ(DBHelper::GetRandomHeroNameCode(), "Hank");
}

TEST_F(QueryTest, PromotionFiltersByCodeLevelAndAllHero) {
    auto promo = [](int id, const std::string& code, int level, int all) {
        auto row = std::make_shared<DBHeroPromo>();
        row->id = id;
        row->name_code = code;
        row->level = level;
        row->all_hero = all;
        return row;
    };
    Seed<DBHeroPromo>({promo(1, "A", 1, 0), promo(2, "A", 3, 1), promo(3, "A", 5, 0), promo(4, "B", 2, 1)});
    EXPECT_EQ(DBHelper::GetListHeroPromos("A").size(), 3u);
    // A single promotion needs an exact level match. Level 4 lies between the seeded levels 3 and
    // 5 and gives null, not the nearest lower row.
    EXPECT_EQ(DBHelper::GetHeroPromoAt("A", 3)->id, 2);
    EXPECT_EQ(DBHelper::GetHeroPromoAt("A", 4), nullptr);
    // The level limit is exclusive: for "A" and 5 the rows at levels 1 and 3 qualify and the one
    // at level 5 does not.
    auto within = DBHelper::GetHeroPromoWithinLevel("A", 5);
    ASSERT_EQ(within.size(), 2u);
    EXPECT_EQ(within[1]->level, 3);
    auto forAll = DBHelper::GetHeroPromoForAllWithinLevel("A", 5);
    ASSERT_EQ(forAll.size(), 1u);
    EXPECT_EQ(forAll[0]->id, 2);
    // The only "B" row has all_hero set but sits at level 2, equal to the limit, so the exclusive
    // bound drops it.
    EXPECT_TRUE(DBHelper::GetHeroPromoForAllWithinLevel("B", 2).empty());
}

TEST_F(QueryTest, SkinFiltersByTypeItemAndSummonPlace) {
    auto skin = [](int id, int type, const std::string& item, const std::string& place) {
        auto row = std::make_shared<DBSkin>();
        row->id = id;
        row->type = type;
        row->name_code = "skin" + std::to_string(id);
        row->item_code = item;
        row->place = place;
        return row;
    };
    Seed<DBSkin>(
        {skin(1, 0, "Hank", "Summon,Shop"), skin(2, 1, "Hank", "summon"), skin(3, 0, "Mia", "Shop")});
    EXPECT_EQ(DBHelper::GetAllSkin().size(), 3u);
    EXPECT_EQ(DBHelper::GetSkinByNameCode("skin3")->id, 3);
    // Two skins carry the item code "Hank", and the type column separates them: one answers the
    // hero query, and the row of type 1 answers the weapon query.
    ASSERT_EQ(DBHelper::GetListSkinForHeros("Hank").size(), 1u);
    EXPECT_EQ(DBHelper::GetListSkinForWeapon("Hank")[0]->id, 2);
    // Skin 1 qualifies because "Summon" is one entry of its comma-separated places. Skin 2, of
    // type 1 with lower-case "summon", and skin 3, with the shop alone, are left out.
    auto boxes = DBHelper::GetListSkinsForGachaBox();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->id, 1);
}

TEST_F(QueryTest, HeroUpgradeAndSkillsByLevelAndHero) {
    auto upgrade = std::make_shared<DBHeroUpgrade>();
    upgrade->id = 1;
    upgrade->level = 4;
    upgrade->price = 900;
    Seed<DBHeroUpgrade>({upgrade});
    EXPECT_EQ(DBHelper::GetHeroUpgradeAt(4)->price, 900);
    // Upgrades are matched by exact level, so level 5 has no answer although level 4 exists.
    EXPECT_EQ(DBHelper::GetHeroUpgradeAt(5), nullptr);
    // Both skills share a name code and differ in hero id, so the single result for 7 shows that
    // the hero id is the filter.
    Seed<DBHeroSkill>({Skill(1, 7, "Melt"), Skill(2, 8, "Melt")});
    EXPECT_EQ(DBHelper::getListSkills(7).size(), 1u);
}
