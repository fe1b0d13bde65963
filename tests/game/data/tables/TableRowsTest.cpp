// Cache keys and look-ups of the configuration rows, and the small helpers rows offer their readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/AllTables.h"
#include "data/MemoryCache.h"
#include "data/DataEvents.h"
#include "data/tables/NoticeTables.h"

namespace {

// T has to be named at the call when fill is a lambda, because it cannot be deduced through
// std::function. The id is set before fill runs, so a fill that writes id would win.
template <typename T>
std::shared_ptr<T> Row(int id, const std::function<void(T&)>& fill) {
    auto row = std::make_shared<T>();
    row->id = id;
    fill(*row);
    return row;
}

// Two rows that share the code readers look them up by are both kept in the cache; the explicit look-up by
// that code answers the later one.
template <typename T>
void ExpectBothKeptAndLaterFound(const std::function<void(T&)>& fill, const std::string& lookupKey) {
    SCOPED_TRACE(T::Table().Name());
    auto first = Row<T>(1, fill);
    auto second = Row<T>(2, fill);
    // Both rows get the same fill, so only the id tells them apart. The size check below relies on
    // differing keys, since rows with one key end up as one cache entry.
    EXPECT_NE(first->getId(), second->getId());

    CacheTable<T> cache;
    RowList<T> rows{first, second};
    cache.AddItems(&rows);
    auto listed = cache.GetListItems();
    // A fatal assertion leaves only this helper, so the remaining tables of the calling test are
    // still tried.
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    // This compares pointers, so the look-up has to hand back the very row that was added, not an
    // equal copy.
    EXPECT_EQ(FindByLookupKey(*listed, lookupKey), second);
    // Neither row has the key with "?" added, which catches a look-up that matches by prefix or
    // falls back to some row.
    EXPECT_EQ(FindByLookupKey(*listed, lookupKey + "?"), nullptr);
}

TEST(TableCacheKeys, RowsSharingALookupCodeAreAllKept) {
    ExpectBothKeptAndLaterFound<DBHeroConfig>([](auto& r) { r.hero_name_code = "Hank"; }, "Hank");
    ExpectBothKeptAndLaterFound<DBWeaponConfig>([](auto& r) { r.name_code = "Default"; }, "Default");
    ExpectBothKeptAndLaterFound<DBPlayerLevel>([](auto& r) { r.level = 4; }, "4");
    ExpectBothKeptAndLaterFound<DBEnemyWeapon>([](auto& r) { r.name_code = "e_gun"; }, "e_gun");
    ExpectBothKeptAndLaterFound<DBWorldConfig>([](auto& r) { r.index = 1; }, "1");
    // Two columns are joined with an underscore: world 1, room 3 gives "1_3".
    ExpectBothKeptAndLaterFound<DBRoom>([](auto& r) { r.worldId = 1, r.room_number = 3; }, "1_3");
    // The perk's key is its code in lower case, so "Life_Steal" is found as "life_steal".
    ExpectBothKeptAndLaterFound<DBPerk>([](auto& r) { r.name_code = "Life_Steal"; }, "life_steal");
    ExpectBothKeptAndLaterFound<DBPerkChance>([](auto& r) { r.perk = "life_steal"; }, "life_steal");
    ExpectBothKeptAndLaterFound<DBEquipment>([](auto& r) { r.name_code = "armor_1"; }, "armor_1");
    // Only level is filled, so the "equipment" in front of it comes from no column set here.
    ExpectBothKeptAndLaterFound<DBEquipmentUpgrade>([](auto& r) { r.level = 2; }, "equipment_2");
    ExpectBothKeptAndLaterFound<DBUpgrade>([](auto& r) { r.upgrade_name = "hp", r.level = 2; }, "hp_2");
    ExpectBothKeptAndLaterFound<DBShopItem>([](auto& r) { r.name_code = "pack"; }, "pack");
    ExpectBothKeptAndLaterFound<DBBattlePassTask>([](auto& r) { r.action = "kill", r.season = 2; }, "kill_2");
    ExpectBothKeptAndLaterFound<DBDailyGift>([](auto& r) { r.type = "week", r.day = 3; }, "week_3");
    ExpectBothKeptAndLaterFound<DBAchievement>([](auto& r) { r.achieveId = "World1.1"; }, "World1.1");
    ExpectBothKeptAndLaterFound<DbPurchaseReward>([](auto& r) { r.iap_id = "default"; }, "default");
}

TEST(TableCacheKeys, RowsKeyedByTheirTableKeyStandForOneAnother) {
    CacheTable<DBEnemy> cache;
    auto first = Row<DBEnemy>(7, [](auto& r) { r.name_code = "beholder"; });
    // The codes differ so that the surviving row can be recognised; the shared id 7 is what makes
    // the second save replace the first.
    auto second = Row<DBEnemy>(7, [](auto& r) { r.name_code = "fly_3_0_3"; });
    cache.SaveItem(first);
    cache.SaveItem(second);
    auto listed = cache.GetListItems();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(cache.GetItem("7")->name_code, "fly_3_0_3");
}

TEST(TableHelpers, AdBoostAmountByWorld) {
    DBAdBoost boost;
    boost.e_worlds = std::vector<int>{5, 10, 15};
    struct Case {
        int world;
        int amount;
    };
    // Worlds count from 1, so world 1 reads the first entry, 5. A world outside the list, be it 0,
    // 9 or -1, gets the last entry, 15.
    for (Case c : {Case{1, 5}, Case{2, 10}, Case{3, 15}, Case{0, 15}, Case{9, 15}, Case{-1, 15}})
        EXPECT_EQ(boost.GetValue(c.world), c.amount) << "world " << c.world;

    // Without a list, or with an empty one, there is no last entry to fall back on and the answer
    // is 0.
    DBAdBoost empty;
    EXPECT_EQ(empty.GetValue(1), 0);
    empty.e_worlds = std::vector<int>{};
    EXPECT_EQ(empty.GetValue(1), 0);
}

TEST(TableHelpers, PerkWeightByWorld) {
    struct Case {
        const char* data;
        int world;
        int weight;
    };
    // The world's own entry counts only when positive; otherwise the "0" entry stands in. With
    // {"1":0,"0":5} world 1 gets 5, and with {"1":-2,"0":0} it gets 0 rather than -2.
    const Case cases[] = {
        {R"({"1":7,"0":5})", 1, 7},
        {R"({"1":7,"0":5})", 3, 5},
        {R"({"1":0,"0":5})", 1, 5},
        {R"({"1":-2,"0":0})", 1, 0},
        {R"({})", 1, 0},
    };
    for (const Case& c : cases) {
        DBPerkChance chance;
        // A fresh row holds no data record, so one is created before it can parse.
        chance.data.emplace().ParseData(*ParseJsonText(c.data));
        EXPECT_EQ(chance.WeightForWorld(c.world), c.weight) << c.data << " world " << c.world;
    }
    EXPECT_EQ(DBPerkChance{}.WeightForWorld(1), 0);
}

TEST(TableHelpers, EquipmentUpgradeStandInForALevelWithoutRow) {
    auto row = DBEquipmentUpgrade::GetDefault(3);
    EXPECT_EQ(row->level, 3);
    EXPECT_EQ(row->price, 3600);
    EXPECT_EQ(row->material, 150);
    EXPECT_EQ(row->id, 0);
}

TEST(TableHelpers, StarTablesAreReadWithinBounds) {
    DBHeroData data;
    data.star_base_hp = std::vector<int>{10, 11, 12, 13, 14, 15};
    EXPECT_EQ(DBHeroData::At(data.star_base_hp, 0), 10);
    EXPECT_EQ(DBHeroData::At(data.star_base_hp, 5), 15);
    // Stars count from 0, so six entries end at star 5. An index past either end and a list never
    // set both answer nullopt.
    EXPECT_EQ(DBHeroData::At(data.star_base_hp, 6), std::nullopt);
    EXPECT_EQ(DBHeroData::At(data.star_base_hp, -1), std::nullopt);
    EXPECT_EQ(DBHeroData::At(data.star_base_dmg, 0), std::nullopt);

    // The first list that is too short is reported, with its own minimum: 5 for evolve_shard, 6
    // for the star lists.
    EXPECT_EQ(data.FindShortList(), "evolve_shard has 0 entries, needs 5");
    data.evolve_shard = std::vector<int>{1, 2, 3, 4, 5};
    data.star_base_dmg = data.star_dmg_gain = data.star_base_hp;
    data.star_hp_gain = std::vector<int>{1, 2, 3, 4, 5};
    EXPECT_EQ(data.FindShortList(), "star_hp_gain has 5 entries, needs 6");
    data.star_hp_gain->push_back(6);
    EXPECT_EQ(data.FindShortList(), "");

    DBHeroData empty;
    // Normalize turns a list never set into an empty one, so that readers may dereference it.
    empty.Normalize();
    ASSERT_TRUE(empty.star_base_hp.has_value());
    EXPECT_TRUE(empty.star_base_hp->empty());
}

// A reader that changes a copy (a hero's stat computation) leaves the cached row's lists alone.
TEST(TableHelpers, ClonesOwnTheirRecords) {
    DBHeroConfig hero;
    hero.data = std::make_shared<DBHeroData>();
    hero.data->star_base_dmg = std::vector<int>{1, 2, 3, 4, 5, 6};
    // The record hangs on a shared pointer. A clone copying only that pointer would clear the
    // original's list too.
    auto copy = hero.Clone();
    copy->data->star_base_dmg->clear();
    EXPECT_EQ(hero.data->star_base_dmg->size(), 6u);

    DBEnemy enemy;
    enemy.data = std::make_shared<DBEnemyData>();
    // Normalize has to run first, as bullet is dereferenced below without a check.
    enemy.data->Normalize();
    auto enemyCopy = enemy.Clone();
    enemyCopy->data->bullet->speed = 9;
    EXPECT_EQ(enemy.data->bullet->speed, 0);
}

TEST(TableHelpers, CodeListsSplitAtCommas) {
    struct Case {
        const char* text;
        std::vector<std::string> codes;
    };
    // Empty pieces are dropped, so empty text gives no codes instead of one empty code.
    const Case cases[] = {
        {"beholder,fly_3_0_3", {"beholder", "fly_3_0_3"}},
        {"beholder", {"beholder"}},
        {"", {}},
        {"a,,b,", {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DBEnemyData::SplitCodes(c.text), c.codes) << c.text;

    DbPurchaseReward reward;
    reward.reward_list = "Ruby:10,Gold:500";
    EXPECT_EQ(reward.RewardTexts(), (std::vector<std::string>{"Ruby:10", "Gold:500"}));
}

TEST(TableHelpers, ListsIndexedByWorldOrDifficultyAnswerZeroOutsideThem) {
    DBTreasure treasure;
    treasure.worlds = std::vector<int>{0, 3, 6};
    // World 2 reads the third entry here, unlike the ad boost, where world 1 reads the first;
    // outside the list the answer is 0, not the last entry.
    EXPECT_EQ(treasure.CountForWorld(2), 6);
    EXPECT_EQ(treasure.CountForWorld(3), 0);
    EXPECT_EQ(treasure.CountForWorld(-1), 0);

    DBEVentData event;
    event.ehpi = std::vector<float>{0.5f, 1.0f};
    EXPECT_FLOAT_EQ(event.HpScaleAt(1), 1.0f);
    EXPECT_FLOAT_EQ(event.HpScaleAt(2), 0.0f);
    EXPECT_FLOAT_EQ(event.DmgScaleAt(0), 0.0f);
}

TEST(TableHelpers, HomeNoticeTextsFollowTheChosenLanguage) {
    DBHomeNotice notice;
    notice.title = OrderedMap<std::string>{{"vi", "Xin chao"}};
    DataEvents::LanguageCode() = nullptr;
    EXPECT_EQ(notice.getTitle(), std::nullopt);  // no choice means "en", which the map lacks
    DataEvents::LanguageCode() = [] { return std::string("vi"); };
    EXPECT_EQ(notice.getTitle(), "Xin chao");
    EXPECT_EQ(notice.getDesc(), std::nullopt);
    // The language callback outlives the test, so it is taken away again before other tests run.
    DataEvents::LanguageCode() = nullptr;
}

TEST(TableOrderedMap, KeepsWrittenOrderAndSkipsEntriesOfTheWrongType) {
    OrderedMap<float> stats;
    // The text "oops" is skipped because it is no number, while the whole number 2 is accepted as
    // a float.
    stats.ParseData(*ParseJsonText(R"({"b":1.5,"a":"oops","c":2})"));
    EXPECT_EQ(stats.Keys(), (std::vector<std::string>{"b", "c"}));
    // Setting a known key changes its value and keeps its place; a new key goes to the end.
    stats.Set("b", 3.0f);
    stats.Set("d", 4.0f);
    EXPECT_EQ(stats.Keys(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_FLOAT_EQ(stats.Get("b", 0), 3.0f);
    EXPECT_FLOAT_EQ(stats.Get("z", -1), -1.0f);
}

}  // namespace
