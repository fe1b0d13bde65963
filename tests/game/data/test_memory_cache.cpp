// The per-class, insertion-ordered memory cache.
#include <gtest/gtest.h>

#include "data/MemoryCache.h"
#include "data/tables/DBGameConfig.h"
#include "data/tables/DBPlayerStamina.h"

namespace {

// The name is the key under which the cache files the row; the id just tells rows apart in the
// checks.
std::shared_ptr<DBGameConfig> Config(int id, const std::string& name) {
    auto c = std::make_shared<DBGameConfig>();
    c->id = id;
    c->name = name;
    return c;
}

// Null and an empty list both come out as an empty vector. Where that difference matters, a test
// must check the pointer itself.
std::vector<int> Ids(const std::unique_ptr<RowList<DBGameConfig>>& rows) {
    std::vector<int> ids;
    if (rows)
        for (const auto& r : *rows) ids.push_back(r->id);
    return ids;
}

}  // namespace

// Reading a missing table must not make it look loaded, so NeedReloadCache is asked again after
// the read. Otherwise a first lookup would hide the rows still in the database.
TEST(MemoryCacheTest, EmptyOrUnknownTableAnswersNullAndNeedsReload) {
    MemoryCache cache;
    EXPECT_TRUE(cache.NeedReloadCache<DBGameConfig>());
    EXPECT_EQ(cache.GetListItems<DBGameConfig>(), nullptr);  // null, not an empty list
    EXPECT_TRUE(cache.NeedReloadCache<DBGameConfig>());
    EXPECT_EQ(cache.GetItem<DBGameConfig>(""), nullptr);
    EXPECT_FALSE(cache.IsLoaded<DBGameConfig>());
}

TEST(MemoryCacheTest, SameKeyReplacesInPlaceAndOrderIsInsertionOrder) {
    MemoryCache cache;
    cache.SaveItem(Config(1, "a"));
    cache.SaveItem(Config(2, "b"));
    cache.SaveItem(Config(3, "a"));  // same name: takes the first one's place
    EXPECT_EQ(Ids(cache.GetListItems<DBGameConfig>()), (std::vector<int>{3, 2}));
    // The freed place is not used again: the row added next goes to the end, giving 2, 4.
    cache.DeleteId<DBGameConfig>("a");
    cache.SaveItem(Config(4, "c"));
    EXPECT_EQ(Ids(cache.GetListItems<DBGameConfig>()), (std::vector<int>{2, 4}));
    EXPECT_EQ(cache.GetItem<DBGameConfig>("c")->id, 4);
}

TEST(MemoryCacheTest, RowsWithoutKeyAreNotStored) {
    MemoryCache cache;
    // Four entries go in; the one with an empty name and the null pointer are passed over without
    // stopping the rest.
    RowList<DBGameConfig> rows{Config(1, "a"), Config(2, ""), nullptr, Config(3, "b")};
    cache.AddItems(&rows);
    EXPECT_EQ(Ids(cache.GetListItems<DBGameConfig>()), (std::vector<int>{1, 3}));
}

// Null and empty do not mean the same, and the methods differ. ReplaceItems empties the table for
// both, while SaveConfigs empties it for an empty list and leaves it alone for null.
TEST(MemoryCacheTest, ReplaceSaveConfigsAndDeleteIdsOnNullAndEmptyLists) {
    RowList<DBGameConfig> two{Config(1, "a"), Config(2, "b")};
    RowList<DBGameConfig> empty;
    struct Case {
        const char* name;
        std::function<void(MemoryCache&)> op;
        std::vector<int> expected;
    };
    // The unknown key "zzz" is ignored, and "a" is still deleted.
    const std::vector<std::string> keys{"a", "zzz"};
    const Case cases[] = {
        {"ReplaceItems null", [](MemoryCache& c) { c.ReplaceItems<DBGameConfig>(nullptr); }, {}},
        {"ReplaceItems empty", [&](MemoryCache& c) { c.ReplaceItems(&empty); }, {}},
        {"SaveConfigs null", [](MemoryCache& c) { c.SaveConfigs<DBGameConfig>(nullptr); }, {1, 2}},
        {"SaveConfigs empty", [&](MemoryCache& c) { c.SaveConfigs(&empty); }, {}},
        {"DeleteIds with unknown key", [&](MemoryCache& c) { c.DeleteIds<DBGameConfig>(&keys); }, {2}},
        {"DeleteIds null", [](MemoryCache& c) { c.DeleteIds<DBGameConfig>(nullptr); }, {1, 2}},
        {"AddItems null", [](MemoryCache& c) { c.AddItems<DBGameConfig>(nullptr); }, {1, 2}},
    };
    for (const Case& c : cases) {
        // Each case gets a new cache filled with rows 1 and 2, so an operation that empties the
        // table can't affect the next case.
        MemoryCache cache;
        cache.AddItems(&two);
        c.op(cache);
        EXPECT_EQ(Ids(cache.GetListItems<DBGameConfig>()), c.expected) << c.name;
    }
}

TEST(MemoryCacheTest, ListedRowsAreTheCachedObjects) {
    MemoryCache cache;
    cache.SaveItem(Config(1, "a"));
    // The list is a separate container, but its pointers are shared with the cache. Changing a row
    // through it changes what other callers see.
    auto list = cache.GetListItems<DBGameConfig>();
    (*list)[0]->value = "changed";
    EXPECT_EQ(cache.GetItem<DBGameConfig>("a")->value, "changed");
}

TEST(MemoryCacheTest, CompositeKeysMakeOneEntry) {
    MemoryCache cache;
    for (const char* uid : {"u1", "u2"}) {
        auto s = std::make_shared<DBPlayerStamina>();
        s->uid = uid;
        s->staminaId = 3;
        // The key joins staminaId and time_frame into "3_2026_1_1_0". The uid is not part of it,
        // so the row of u2 replaces that of u1.
        s->time_frame = "2026_1_1_0";
        cache.SaveItem(s);
    }
    auto rows = cache.GetListItems<DBPlayerStamina>();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]->uid, "u2");
    EXPECT_EQ((*rows)[0]->getId(), "3_2026_1_1_0");
}

// A row written before its class was ever loaded must not stand for the whole table: loading merges the
// database rows in and keeps the object callers already hold.
TEST(MemoryCacheTest, LoadMergesDatabaseRowsAroundEarlierWrites) {
    CacheTable<DBGameConfig> table;
    auto written = Config(2, "b");
    // Saving a row does not set the loaded flag, so the rest of the table is still read from the
    // database later.
    table.SaveItem(written);
    EXPECT_FALSE(table.IsLoaded());
    // The database has its own "b" with id 20. The cached object with id 2 wins, or a caller
    // holding it would be changing a row the cache no longer knows.
    table.MergeLoaded({Config(1, "a"), Config(20, "b"), Config(3, "c")});
    EXPECT_TRUE(table.IsLoaded());
    auto rows = table.GetListItems();
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]->name, "a");
    EXPECT_EQ((*rows)[1], written);  // the held object, at the database's position
    EXPECT_EQ((*rows)[2]->name, "c");

    CacheTable<DBGameConfig> onlyCached;
    onlyCached.SaveItem(Config(9, "z"));
    onlyCached.MergeLoaded({Config(1, "a")});
    EXPECT_EQ(onlyCached.Count(), 2u);  // a cached row the database lacks is kept, after the database rows
}

TEST(MemoryCacheTest, ClearCacheDropsTablesAndLoadedFlags) {
    MemoryCache cache;
    // The table is filled in place inside the cache, which is why the cache reports it as loaded
    // on the next line.
    cache.GetCacheTable<DBGameConfig>().MergeLoaded({Config(1, "a")});
    EXPECT_TRUE(cache.IsLoaded<DBGameConfig>());
    cache.ClearCache();
    EXPECT_FALSE(cache.IsLoaded<DBGameConfig>());
    EXPECT_TRUE(cache.NeedReloadCache<DBGameConfig>());
}
