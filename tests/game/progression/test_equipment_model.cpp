// The equipment record: the main-stat formula, copies and bounds, the two list orders, stat texts and the
// stat-bar maxima.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameConfigManager.h"
#include "data/tables/DBGameLanguage.h"
#include "game/data/queries/QueryFixture.h"
#include "progression/EquipmentModel.h"
#include "progression/ItemUtils.h"
#include "rules/RulesQueries.h"
#include "weapons/WeaponModel.h"

namespace {

EquipmentModel Item(const std::string& uid, EquipmentType type, int rarity,
                    const std::string& code = "Ring") {
    return EquipmentModel(uid, type, 1, rarity, code, 1);
}

// The operator defaults to a flat addition. Percent stats must name theirs, since it changes how
// the value is printed.
EquipmentStat Stat(ItemStatType type, float value, ItemStatOperator op = ItemStatOperator::add) {
    EquipmentStat stat;
    stat.m_StatType = type;
    stat.m_Operator = op;
    stat.value = value;
    return stat;
}

TEST(EquipmentFormulaTest, MainStatByTypeLevelAndRarity) {
    struct Case {
        EquipmentType type;
        float base;
        int level, rarity;
        float expected;
    };
    // The expected values pin the rounding as well as the growth, as each is a whole number. A
    // weapon at level 1 and rarity 0 equals its base of 50, while armor and gear already start
    // above theirs: 100 gives 191 and 10 gives 20.
    const Case cases[] = {
        {EquipmentType::armor, 100, 1, 0, 191},   {EquipmentType::armor, 100, 10, 3, 948},
        {EquipmentType::armor, 100, 70, 6, 5224}, {EquipmentType::armor, 100, 2, 0, 202},
        {EquipmentType::weapon, 50, 1, 0, 50},    {EquipmentType::weapon, 50, 20, 2, 319},
        {EquipmentType::weapon, 50, 70, 6, 1592}, {EquipmentType::gear, 10, 1, 0, 20},
        {EquipmentType::gear, 10, 30, 3, 128},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EquipmentStat::CalcStatValue(static_cast<int>(c.type), c.base, c.level, c.rarity),
                        c.expected)
            << static_cast<int>(c.type) << " base " << c.base << " L" << c.level << " r" << c.rarity;
    // Another type keeps the base, with its fraction at 10 or less.
    EXPECT_FLOAT_EQ(EquipmentStat::CalcStatValue(3, 7.5f, 40, 5), 7.5f);
    // Above 10 the fraction is dropped, so 12.75 becomes 12. Level 40 and rarity 5 have no effect
    // on such a type.
    EXPECT_FLOAT_EQ(EquipmentStat::CalcStatValue(3, 12.75f, 40, 5), 12);
}

TEST(EquipmentModelTest, NewModelCloneAndNormalize) {
    EquipmentModel fresh;
    EXPECT_EQ(fresh.m_Level, 0);
    EXPECT_EQ(fresh.m_Rarity, 0);
    EXPECT_EQ(fresh.m_Type, EquipmentType::armor);
    EXPECT_FLOAT_EQ(fresh.m_LuckyStat, 1);
    // A new model owns both lists from the start, empty but not null, so stats can be added
    // without creating a list first.
    ASSERT_TRUE(fresh.m_Stats && fresh.m_ListPerks);
    EXPECT_TRUE(fresh.m_Stats->empty());

    struct Case {
        float lucky;
        float clamped;
    };
    const float min = GameConfigManager::CF_LUCKY_STAT_MIN;
    const float max = GameConfigManager::CF_LUCKY_STAT_MAX;
    // One value lies below the range, one above it and one inside. The last must come through
    // unchanged.
    for (const Case& c : {Case{0.2f, min}, Case{1.7f, max}, Case{0.75f, 0.75f}}) {
        // The rarity of -2 checks a second repair in Clone, which raises a negative rarity to 0.
        EquipmentModel item = Item("u", EquipmentType::gear, -2);
        item.m_LuckyStat = c.lucky;
        item.m_Stats->push_back(Stat(ItemStatType::hp, 5));
        auto copy = item.Clone();
        EXPECT_FLOAT_EQ(copy->m_LuckyStat, c.clamped);
        EXPECT_EQ(copy->m_Rarity, 0);
        EXPECT_FLOAT_EQ(item.m_LuckyStat, c.lucky);  // the source is left as it was
        // Only the record is copied, not what its lists hold: a stat pushed through the copy also
        // appears in the source. Code that needs separate stats must give the copy a list of its
        // own.
        EXPECT_EQ(copy->m_Stats, item.m_Stats);      // the lists are shared
        EXPECT_EQ(copy->m_ListPerks, item.m_ListPerks);
    }
}

TEST(EquipmentModelTest, SlotOrderSortValuesAndStatLookup) {
    // The slot order puts weapon first, then armor, then gear. It is not the number used for
    // sorting by slot: gear has slot order 3 but a sort value of 2.
    EXPECT_EQ(Item("w", EquipmentType::weapon, 0).GetSlotOrder(), 1);
    EXPECT_EQ(Item("a", EquipmentType::armor, 0).GetSlotOrder(), 2);
    EXPECT_EQ(Item("g", EquipmentType::gear, 0).GetSlotOrder(), 3);
    EquipmentModel gear = Item("g", EquipmentType::gear, 4);
    EXPECT_EQ(gear.GetSortValue(EquipmentSortType::ESlot), 2);
    EXPECT_EQ(gear.GetSortValue(EquipmentSortType::ERarity), 4);
    // An unknown sort type gives 0 for any item, so a list sorted by it treats its items as equal.
    EXPECT_EQ(gear.GetSortValue(static_cast<EquipmentSortType>(9)), 0);

    // With no stats both lookups come back empty, so callers have to test the result before they
    // read a value.
    EXPECT_FALSE(gear.FindStat(ItemStatType::hp));
    EXPECT_FALSE(gear.MainStatValue());
    gear.m_Stats->push_back(Stat(ItemStatType::hp, 20));
    gear.m_Stats->push_back(Stat(ItemStatType::dodge, 0.1f));
    // The second dodge entry is a duplicate on purpose. FindStat returns the first match, 0.1, and
    // neither adds the two nor takes the larger.
    gear.m_Stats->push_back(Stat(ItemStatType::dodge, 0.3f));
    ASSERT_TRUE(gear.FindStat(ItemStatType::dodge));
    EXPECT_FLOAT_EQ(gear.FindStat(ItemStatType::dodge)->value, 0.1f);
    EXPECT_FLOAT_EQ(*gear.MainStatValue(), 20);
    // A missing list is handled like an empty one.
    gear.m_Stats.reset();
    EXPECT_FALSE(gear.FindStat(ItemStatType::hp));

    WeaponModel gun;
    gun.m_NameCode = "Shotgun";
    gun.m_Rarity = ItemRarity::Epic;
    gun.m_Level = 12;
    auto fromGun = EquipmentModel::FromWeapon(gun);
    EXPECT_EQ(fromGun->m_NameCode, "Shotgun");
    // The weapon's rarity enum becomes a plain number, Epic being 3. The uid stays empty, so the
    // result cannot be matched to an owned item by uid.
    EXPECT_EQ(fromGun->m_Rarity, 3);
    EXPECT_EQ(fromGun->m_Level, 12);
    EXPECT_TRUE(fromGun->m_Uid.empty());
}

TEST(EquipmentModelTest, TypeTextIgnoresCaseAndFallsBackToArmor) {
    EXPECT_EQ(EquipmentModel::TypeFromText("WEAPON"), EquipmentType::weapon);
    EXPECT_EQ(EquipmentModel::TypeFromText("Gear"), EquipmentType::gear);
    // Unknown text gives a valid type and no error, so a misspelt type in the data turns into
    // armor silently.
    EXPECT_EQ(EquipmentModel::TypeFromText("shield"), EquipmentType::armor);
}

TEST(EquipmentModelTest, InventoryOrder) {
    std::vector<EquipmentModel> items{Item("g1", EquipmentType::gear, 1),
                                      Item("w1", EquipmentType::weapon, 0),
                                      Item("a1", EquipmentType::armor, 2), Item("g2", EquipmentType::gear, 5),
                                      Item("a2", EquipmentType::armor, 4)};
    auto sorted = [&](EquipmentSortType type) {
        std::vector<EquipmentModel> list = items;
        // A negative CompareTo means that the left item comes first. The stable sort keeps items
        // that compare equal in their incoming order, which makes the expected lists exact.
        std::stable_sort(list.begin(), list.end(),
                         [type](const auto& a, const auto& b) { return a.CompareTo(type, b) < 0; });
        std::vector<std::string> uids;
        for (const auto& item : list) uids.push_back(item.m_Uid);
        return uids;
    };
    // By slot the order is armor, weapon, gear, with the higher rarity first inside a slot: a2 at
    // 4 precedes a1 at 2.
    EXPECT_EQ(sorted(EquipmentSortType::ESlot), (std::vector<std::string>{"a2", "a1", "w1", "g2", "g1"}));
    EXPECT_EQ(sorted(EquipmentSortType::ERarity), (std::vector<std::string>{"g2", "a2", "a1", "g1", "w1"}));
    EXPECT_EQ(items[0].CompareTo(static_cast<EquipmentSortType>(7), items[3]), 0);
    // Sorting by rarity has no second key: gear and armor of rarity 1 compare as equal, and their
    // order is left to the sort.
    EXPECT_EQ(items[0].CompareTo(EquipmentSortType::ERarity, Item("x", EquipmentType::armor, 1)), 0);
}

TEST(EquipmentModelTest, FuseOrderByCopiesThenRarityThenName) {
    // Counts are keyed by the lower-cased fuse key.
    std::map<std::string, int> counts{{"ring_1", 3}, {"boots_2", 1}, {"axe_2", 1}};
    // Ring has three copies and leads despite the lowest rarity. Axe and boots tie on one copy and
    // on rarity 2, so the name decides. Cape has no entry in the counts and is taken as zero,
    // which puts it last although its rarity of 4 is the highest.
    std::vector<EquipmentModel> items{
        Item("1", EquipmentType::gear, 2, "boots"), Item("2", EquipmentType::gear, 1, "Ring"),
        Item("3", EquipmentType::gear, 2, "axe"), Item("4", EquipmentType::gear, 4, "cape")};
    std::sort(items.begin(), items.end(),
              [&](const auto& a, const auto& b) { return a.CompareTo(b, counts) < 0; });
    std::vector<std::string> uids;
    for (const auto& item : items) uids.push_back(item.m_Uid);
    EXPECT_EQ(uids, (std::vector<std::string>{"2", "3", "1", "4"}));
    // FuseKey keeps the capitals of the code, so it would miss the entries of a count map with
    // lower-case keys. LowerFuseKey is the one to look up with.
    EXPECT_EQ(items[0].FuseKey(), "Ring_1");
    EXPECT_EQ(items[0].LowerFuseKey(), "ring_1");
}

TEST(EquipmentModelTest, RandomLuckyStatStaysWithinTheBounds) {
    // A fixed seed makes the 500 draws repeat from run to run, so the spread checked at the end
    // does not fail by chance.
    RulesQueries::SeedRandom(3);
    float low = 2;
    float high = 0;
    for (int i = 0; i < 500; ++i) {
        float lucky = EquipmentModel::RandomLuckyStat();
        ASSERT_GE(lucky, GameConfigManager::CF_LUCKY_STAT_MIN);
        ASSERT_LE(lucky, GameConfigManager::CF_LUCKY_STAT_MAX);
        low = std::min(low, lucky);
        high = std::max(high, lucky);
    }
    // Staying in bounds is not enough, since a constant would do that too. The draws must also
    // reach below 0.6 and above 0.9.
    EXPECT_LT(low, 0.6f);
    EXPECT_GT(high, 0.9f);
}

TEST(ItemUtilsTest, MaxStatsByTypeClassAndKey) {
    EXPECT_EQ(ItemUtils::GetMaxStats().size(), 40u);
    // Comparing addresses shows that both calls return the same table, so a reference to it can be
    // kept between calls.
    EXPECT_EQ(&ItemUtils::GetMaxStats(), &ItemUtils::GetMaxStats());  // parsed once
    struct Case {
        const char* type;
        int heroClass;
        const char* key;
        float max;
    };
    // Type and key ignore case, and the hero class selects the row: max_bullet is 150 for class 0
    // but 5 for class 2. An unknown class, key or type gives 0, so a stat bar that divides by the
    // maximum has to check for it.
    const Case cases[] = {
        {"Gear", 0, "Max_Bullet", 150}, {"gear", 2, "max_bullet", 5}, {"gear", 3, "hp", 8820},
        {"weapon", 0, "reload", 5},     {"WEAPON", 1, "reload", 3},   {"weapon", 3, "range", 30},
        {"gear", 1, "attack", 1500},    {"gear", 4, "hp", 0},         {"gear", 0, "dps", 0},
        {"boots", 0, "hp", 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ItemUtils::GetMaxStat(c.type, c.heroClass, c.key), c.max)
            << c.type << " " << c.heroClass << " " << c.key;
}

class StatTextTest : public QueryTest {};

TEST_F(StatTextTest, NamesComeFromTheLanguageTableWithFallbacks) {
    // The texts are optional so that a row with no texts at all can be told from one that merely
    // lacks a language.
    auto language = [](int id, const std::string& code,
                       std::optional<std::map<std::string, std::string>> texts) {
        auto row = std::make_shared<DBGameLanguage>();
        row->id = id;
        row->name_code = code;
        row->languages = std::move(texts);
        return row;
    };
    Seed<DBGameLanguage>({language(1, "hp", std::map<std::string, std::string>{{"en", "Health"}}),
                          language(2, "dodge", std::map<std::string, std::string>{{"fr", "Esquive"}}),
                          language(3, "gold_drop", std::nullopt)});
    struct Case {
        EquipmentStat stat;
        const char* name;
        const char* text;
    };
    // A row without English text gives an empty name, and the stat text then starts with the
    // separating space. Only a stat with no row falls back to its code, as crit_chance does.
    // Percent values are multiplied by 100 and drop needless zeros: 0.05 prints as 5 and 0.125 as
    // 12.5.
    const Case cases[] = {
        {Stat(ItemStatType::hp, 250), "Health", "Health +250"},
        {Stat(ItemStatType::dodge, 0.05f, ItemStatOperator::percent), "", " +5%"},
        {Stat(ItemStatType::gold_drop, 0.125f, ItemStatOperator::percent), "", " +12.5%"},
        {Stat(ItemStatType::crit_chance, 1.5f), "crit_chance", "crit_chance +1.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stat.GetStatName(), c.name);
        EXPECT_EQ(c.stat.GetStatString(), c.text);
    }
}

}  // namespace
