// The repository core: cache and database kept together.
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameConfig.h"
#include "data/tables/DBMail.h"
#include "hero/HeroModelQueries.h"

namespace {

// The name acts as the key in these tests, not the id: GetItemById<DBGameConfig>("a") finds this
// row, and two rows with one name collide even when their ids differ.
std::shared_ptr<DBGameConfig> Config(int id, const std::string& name, const std::string& value = "") {
    auto c = std::make_shared<DBGameConfig>();
    c->id = id;
    c->name = name;
    c->value = value;
    return c;
}

std::shared_ptr<DBPlayerHero> Hero(const std::string& uid) {
    auto h = std::make_shared<DBPlayerHero>();
    h->uid = uid;
    return h;
}

}  // namespace

class RepositoryTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
    }
};

TEST_F(RepositoryTest, ListReadLoadsOnceThenServesTheCache) {
    DBHelper::DB().AddNewItem(Config(1, "a"));
    EXPECT_EQ(DBHelper::GetList<DBGameConfig>().size(), 1u);
    // DB() writes to the database alone, so the next read still answering 1 shows that the list
    // came from memory. ClearCache sends the read back to the database, which holds 2 rows.
    DBHelper::DB().AddNewItem(Config(2, "b"));  // written behind the repository's back
    EXPECT_EQ(DBHelper::GetList<DBGameConfig>().size(), 1u);
    DBHelper::ClearCache();
    EXPECT_EQ(DBHelper::GetList<DBGameConfig>().size(), 2u);
}

// The mended fault: a write into a class never read must not hide the rows already in the database.
TEST_F(RepositoryTest, WriteBeforeFirstReadDoesNotHideDatabaseRows) {
    DBHelper::DB().AddNewItem(Config(1, "a"));
    DBHelper::DB().AddNewItem(Config(2, "b"));
    auto added = Config(3, "c");
    // This is the first repository call for the class while two rows sit in the database only. The
    // cache has to take them in along with the new row, or the read below would give 1 instead of
    // 3.
    DBHelper::AddNewItem(added);
    auto rows = DBHelper::GetList<DBGameConfig>();
    ASSERT_EQ(rows.size(), 3u);
    // Compares pointers: the cache must keep the very object that was passed in, placed after the
    // loaded rows.
    EXPECT_EQ(rows[2], added);
    EXPECT_EQ(DBHelper::GetItemById<DBGameConfig>("a")->id, 1);
}

TEST_F(RepositoryTest, EmptyTableIsLoadedOnceAndStaysEmptyUntilWritten) {
    EXPECT_TRUE(DBHelper::GetList<DBGameConfig>().empty());
    // An empty result still counts as loaded; otherwise every read of an empty table would go back
    // to the database.
    EXPECT_TRUE(DBHelper::Cache().IsLoaded<DBGameConfig>());
    DBHelper::AddNewItem(Config(1, "a"));
    EXPECT_EQ(DBHelper::GetList<DBGameConfig>().size(), 1u);
}

TEST_F(RepositoryTest, ListErrorAnswersAnEmptyListAndLogs) {
    // With the table gone both the read and the insert fail. A caller of GetList can't tell this
    // from an empty table by the result; the log line is what tells them apart.
    DBHelper::DB().GetConnection().Execute("DROP TABLE DBMail");
    EXPECT_TRUE(DBHelper::GetList<DBMail>().empty());
    EXPECT_NE(LogText().find("List error:"), std::string::npos);
    EXPECT_THROW(DBHelper::AddNewItem(std::make_shared<DBMail>()), DBError);  // writes let errors pass
}

TEST_F(RepositoryTest, DuplicateKeysInTheDatabaseKeepTheLaterRow) {
    DBHelper::DB().AddNewItem(Config(1, "same", "first"));
    DBHelper::DB().AddNewItem(Config(2, "same", "second"));
    auto rows = DBHelper::GetList<DBGameConfig>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->value, "second");
    EXPECT_EQ(DBHelper::GetConfigString("same", "x"), "second");
}

TEST_F(RepositoryTest, ReplaceAndSaveConfigsKeepBothStoresAlike) {
    RowList<DBGameConfig> two{Config(1, "a"), Config(2, "b")};
    RowList<DBGameConfig> empty;
    DBHelper::SaveConfigs(&two);
    // A null list is accepted and changes nothing, so both stores still hold 2 rows.
    DBHelper::SaveConfigs<DBGameConfig>(nullptr);
    EXPECT_EQ(DBHelper::GetList<DBGameConfig>().size(), 2u);
    EXPECT_EQ(DBHelper::DB().GetList<DBGameConfig>().size(), 2u);
    // An empty list is a real replacement and clears both stores; it is not skipped as the null
    // list is.
    DBHelper::ReplaceItems(&empty);
    EXPECT_TRUE(DBHelper::GetList<DBGameConfig>().empty());
    EXPECT_TRUE(DBHelper::DB().GetList<DBGameConfig>().empty());
}

TEST_F(RepositoryTest, PlayerHeroWritesReachTheHeroModelHooks) {
    int written = 0;
    int replaced = 0;
    // Both lambdas refer to counters that end with this test, so no later hero write may reach
    // them.
    DataEvents::PlayerHeroWritten() = [&](const DBPlayerHero&) { ++written; };
    DataEvents::PlayerHeroesReplaced() = [&] { ++replaced; };
    DBHelper::AddNewItem(Hero("h1"));
    RowList<DBPlayerHero> more{Hero("h2"), Hero("h3")};
    DBHelper::AddNewItems(&more);
    EXPECT_EQ(written, 3);
    RowList<DBPlayerHero> empty;
    DBHelper::ReplaceItems(&empty);
    EXPECT_EQ(replaced, 0);  // an empty replace keeps the models
    RowList<DBPlayerHero> one{Hero("h9")};
    DBHelper::ReplaceItems(&one);
    EXPECT_EQ(replaced, 1);
    // The replacing row counts as a write too: 1 single, 2 from the list and 1 here.
    EXPECT_EQ(written, 4);
    DBHelper::InstallModelMappers();
}

TEST_F(RepositoryTest, PlayerHeroWritesRefreshTheHeroModelCache) {
    DBHelper::InstallModelMappers();
    DBHelper::AddNewItem(Hero("h1"));
    RowList<DBPlayerHero> more{Hero("h2"), Hero("h3")};
    DBHelper::AddNewItems(&more);
    EXPECT_EQ(DBHelper::HeroModelCache().size(), 3u);
    RowList<DBPlayerHero> empty;
    DBHelper::ReplaceItems(&empty);
    EXPECT_EQ(DBHelper::HeroModelCache().size(), 3u);  // an empty replace keeps the models
    RowList<DBPlayerHero> one{Hero("h9")};
    DBHelper::ReplaceItems(&one);
    // The models are cleared before h9 is written. In the opposite order the count would be 0, not
    // 1.
    EXPECT_EQ(DBHelper::HeroModelCache().size(), 1u);
    DBHelper::ClearCache();
    EXPECT_TRUE(DBHelper::HeroModelCache().empty());
}

TEST_F(RepositoryTest, DeletingEquipmentRemovesItFromBothStores) {
    for (const char* uid : {"e1", "e2"}) {
        auto item = std::make_shared<DBPlayerEquipmentItem>();
        item->uid = uid;
        DBHelper::AddNewItem(item);
    }
    DBHelper::DeletePlayerEquipmentId("e1");
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    EXPECT_EQ(DBHelper::DB().GetList<DBPlayerEquipmentItem>().size(), 1u);
    EXPECT_EQ(DBHelper::GetItemById<DBPlayerEquipmentItem>("e1"), nullptr);
}
