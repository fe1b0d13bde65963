// Reward strings, box items, box draws (weight, chance, whole, nested) and enemy drops, with a scripted
// random source so every draw is known.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "data/tables/EnemyTables.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/GachaTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "economy/GachaManager.h"
#include "game/data/DataTestEnv.h"
#include "rules/UserData.h"

namespace {

std::shared_ptr<DBEquipment> Equipment(int id, const std::string& code, const std::string& type,
                                       int special = 0) {
    auto row = std::make_shared<DBEquipment>();
    row->id = id;
    row->name_code = code;
    row->type = type;
    row->special = special;
    return row;
}

// For heroes the special mark sits in the nested data object, not on the row as it does for
// equipment, so that object must exist.
std::shared_ptr<DBHeroConfig> Hero(int id, const std::string& code, int special = 0) {
    auto row = std::make_shared<DBHeroConfig>();
    row->id = id;
    row->heroId = id;
    row->hero_name_code = code;
    row->data = std::make_shared<DBHeroData>();
    row->data->special = special;
    return row;
}

// The place field is a comma-separated list, so one skin can belong to several places.
std::shared_ptr<DBSkin> Skin(int id, const std::string& code, const std::string& place) {
    auto row = std::make_shared<DBSkin>();
    row->id = id;
    row->name_code = code;
    row->place = place;
    return row;
}

// The weights and chances of a box decide how it is opened. With both at 0 in all rows, every row
// is given. Weights above 0 make it a draw for one row, and chances above 0 make each row a draw
// of its own. Within a weighted or chance box, a row left at 0 is not given.
struct BoxRow {
    std::string boxId;
    std::string item;
    int min = 1;
    int max = 1;
    int weight = 0;
    int chance = 0;
    std::string tag = "";
};

// Lets a case state only the fields that differ from an empty bundle.
OfferData Expect(const std::function<void(OfferData&)>& fill) {
    OfferData offer;
    fill(offer);
    return offer;
}

// An empty code stands for an entry whose rarity is known while no particular item has been
// chosen.
std::shared_ptr<EquipmentItem> Entry(const std::string& code, int rarity) {
    auto item = std::make_shared<EquipmentItem>();
    item->e_name_code = code;
    item->level = 1;
    item->rarity = rarity;
    return item;
}

// Bundles are compared by their text, so a failure prints both sides in readable form, and a null
// bundle can be compared without being followed.
std::string Text(const OfferData* offer) {
    return offer ? offer->ToString() : "null";
}

class GachaTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        // The source stays in GachaManager and refers to this fixture, which is why TearDown
        // removes it before anything else.
        GachaManager::SetRandomSource([this](int low, int high) {
            m_Ranges.emplace_back(low, high);
            // With no script left, the draw answers its lower bound, so a test scripts only the
            // draws it cares about. The range is recorded in both cases, and a scripted value is
            // passed on without being checked against it.
            if (m_Draws.empty()) return low;
            int value = m_Draws.front();
            m_Draws.pop_front();
            return value;
        });
        // The order of these rows fixes what an index means: draw 0 is Sword among all equipment
        // and Hank among the heroes. Adding or moving a row changes the expected results of the
        // draw tests.
        Save(RowList<DBEquipment>{Equipment(1, "Sword", "weapon"), Equipment(2, "Vest", "armor"),
                                  Equipment(3, "Ring", "gear"), Equipment(4, "Crown", "gear", 1),
                                  Equipment(5, "Relic", "gear", 2)});
        Save(RowList<DBHeroConfig>{Hero(1, "Hank"), Hero(2, "Mia"), Hero(3, "Zed", 1)});
        Save(RowList<DBSkin>{Skin(1, "SkinA", "Summon,Shop"), Skin(2, "SkinB", "Shop")});
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "gd-1";
        // Level 5 is high enough for the first drop; a test of the lower levels changes it through
        // m_Game.
        m_Game->level = 5;
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
    }

    void TearDown() override {
        GachaManager::SetRandomSource({});
        DataTestEnv::TearDown();
    }

    template <class T>
    void Save(const RowList<T>& rows) {
        DBHelper::SaveConfigs<T>(&rows);
    }

    void Boxes(const std::vector<BoxRow>& rows) {
        RowList<DBGachaBox> list;
        for (const BoxRow& r : rows) {
            auto row = std::make_shared<DBGachaBox>();
            // The counter runs on over several calls, so boxes added later in a test do not reuse
            // an id.
            row->id = ++m_BoxRowId;
            row->boxId = r.boxId;
            row->item = r.item;
            row->min = r.min;
            row->max = r.max;
            row->weight = r.weight;
            row->chance = r.chance;
            row->tag = r.tag;
            list.push_back(row);
        }
        Save(list);
    }

    // Replaces whatever is left of the previous script instead of adding to it.
    void Draws(std::initializer_list<int> values) { m_Draws.assign(values.begin(), values.end()); }

    std::deque<int> m_Draws;
    std::vector<std::pair<int, int>> m_Ranges;
    std::shared_ptr<DBGameData> m_Game;
    int m_BoxRowId = 0;
};

struct StringCase {
    const char* text;
    std::function<void(OfferData&)> expected;
};

// Draws answer their lower bound here, so a random pick is the first of its pool.
const StringCase kRewardStrings[] = {
    {"Ruby:100;KeyWood:1",
     [](OfferData& o) {
         // The item name "KeyWood" is stored under "wood": the prefix goes and the rest is
         // lower-cased.
         o.ruby = 100;
         o.keys["wood"] = 1;
     }},
    {"Gold:abc", [](OfferData&) {}},
    {"Ruby:1;Ruby:2;Stamina:4",
     [](OfferData& o) {
         // Items of one kind add up within a string: 1 + 2 = 3.
         o.ruby = 3;
         o.stamina = 4;
     }},
    {"KeyGold:2;EKey3:1",
     [](OfferData& o) {
         // "KeyGold" loses its prefix, while "EKey3" keeps its whole name in lower case.
         o.keys = {{"gold", 2}, {"ekey3", 1}};
     }},
    {"Revive:1;HealthKit:2;Medal:3",
     [](OfferData& o) {
         o.revive = 1;
         o.healthKit = 2;
         o.medal = 3;
     }},
    {"Element:7;Element1000:2",
     [](OfferData& o) {
         // A number attached to the name picks the element, and the plain name stands for element
         // 0.
         o.element = {{0, 7}, {1000, 2}};
     }},
    {"Material:5", [](OfferData& o) { o.material["Sword"] = 5; }},
    {"ComponentArmor:2", [](OfferData& o) { o.material["Vest"] = 2; }},
    {"Shard:4:", [](OfferData& o) { o.shards["Hank"] = 4; }},
    {"Shard:4:Mia", [](OfferData& o) { o.shards["Mia"] = 4; }},
    {"Weapon:3:2",
     [](OfferData& o) {
         // The fields are rarity, then count: "Weapon:3:2" gives two separate entries of rarity 3.
         // Their code stays empty because the kind alone names no item.
         o.equipments = {Entry("", 3), Entry("", 3)};
     }},
    {"Equipment:1:1", [](OfferData& o) { o.equipments = {Entry("", 1)}; }},
    {"Sword:2:1", [](OfferData& o) { o.equipments = {Entry("Sword", 2)}; }},
    {"bp_boost/atk:5", [](OfferData& o) { o.bp_boost["atk"] = 0.05f; }},
    // Names kept for boxes, missing fields and unknown names give nothing; the rest of the string stays.
    {"Spin:5;Skin:1;EventItem:3;ComponentRainbow:2;Shard_Hank:3", [](OfferData&) {}},
    {"Diamond:5;Gold:5", [](OfferData& o) { o.gold = 5; }},
    {"Shard:5;Sword:1;bp_boost:5;Gold:1", [](OfferData& o) { o.gold = 1; }},
    {"", [](OfferData&) {}},
};

TEST_F(GachaTest, RewardStringsGiveTheirBundles) {
    for (const StringCase& c : kRewardStrings) {
        auto bundle = GachaManager::GetListBPOffer(c.text);
        // A whole string gives a bundle even when it is empty or none of its items count. A single
        // unrecognised item passed to GetBPOffer gives null instead.
        ASSERT_TRUE(bundle) << c.text;
        OfferData expected = Expect(c.expected);
        EXPECT_EQ(Text(bundle.get()), Text(&expected)) << c.text;
    }
}

TEST_F(GachaTest, UnrecognisedRewardItemsAreLoggedAndGiveNoBundle) {
    for (const char* item : {"Diamond:5", "Spin:1", "Shard:5", "Sword:1", "bp_boost:5", ":3"})
        EXPECT_EQ(GachaManager::GetBPOffer(item), nullptr) << item;
    EXPECT_NE(LogText().find("Reward item \"Diamond:5\" skipped"), std::string::npos);
}

TEST_F(GachaTest, ParserReportsWhatTheSeedMustNotHold) {
    // The parser asks this function whether a name is equipment, so here "Sword" is the one
    // equipment name it knows.
    auto isEquipment = [](const std::string& code) { return code == "Sword"; };
    // Parsing and reporting are separate results: "Ruby:ten" and "Ruby:1:2" still give an item and
    // report a problem as well, while "Shard:5" gives no item at all.
    struct Case {
        const char* text;
        bool parses;
        const char* problem;
    } cases[] = {
        {"Ruby:10", true, ""},
        {"Ruby:ten", true, "is not a number"},
        {"Ruby:1:2", true, "Ruby:count"},
        {"Shard:5", false, "Shard:count:hero"},
        {"Sword:2", false, "Sword:rarity:count"},
        {"bp_boost:5", false, "names no stat"},
        {"bp_boost/hp: 2.5", true, ""},
        {"Spin:1", false, "is no reward item"},
    };
    for (const Case& c : cases) {
        std::string problem;
        auto item = GachaManager::ParseRewardItem(c.text, isEquipment, &problem);
        EXPECT_EQ(item.has_value(), c.parses) << c.text;
        // No expected problem means the text must be empty; otherwise the given words need only
        // occur somewhere in it.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.text;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
    // The problem argument may be left out. Text after the second slash does not belong to the
    // stat, and the percent stays 2.5 at this stage, whereas a finished bundle holds a fraction: 5
    // becomes 0.05.
    auto boost = GachaManager::ParseRewardItem("bp_boost/hp/x:2.5", isEquipment);
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->stat, "hp");
    EXPECT_FLOAT_EQ(boost->percent, 2.5f);
}

struct BoxItemCase {
    const char* name;
    const char* tag;
    int count;
    std::function<void(OfferData&)> expected;
};

TEST_F(GachaTest, BoxItemNamesResolve) {
    // The tag narrows the choice: a hero for Shard, a number for Element, a code for Equipment and
    // Skin. Bad tags are treated differently by kind. "abc" and "-1" fall back to element 0 and an
    // unknown skin to SkinA, but an unknown equipment code gives nothing.
    const BoxItemCase cases[] = {
        {"Spin", "", 2, [](OfferData& o) { o.spin = 2; }},
        {"EventItem", "", 3, [](OfferData& o) { o.event_item = 3; }},
        {"ComponentRainbow", "", 4, [](OfferData& o) { o.material["ComponentRainbow"] = 4; }},
        {"Shard_Mia_x", "", 2, [](OfferData& o) { o.shards["Mia"] = 2; }},
        {"Shard", "Zed", 2, [](OfferData& o) { o.shards["Zed"] = 2; }},
        {"bp_boost/crit/x", "", 5, [](OfferData& o) { o.bp_boost["crit"] = 0.05f; }},
        {"Element", "2", 3, [](OfferData& o) { o.element[2] = 3; }},
        {"Element", "abc", 3, [](OfferData& o) { o.element[0] = 3; }},
        {"Element", "-1", 3, [](OfferData& o) { o.element[0] = 3; }},
        {"Equipment", "RANDOM", 2,
         [](OfferData& o) {
             // The tag "RANDOM" leaves the code empty, while an empty tag picks an item at once,
             // here Sword.
             o.equipments = {Entry("", 4), Entry("", 4)};
         }},
        {"Equipment", "Vest", 1, [](OfferData& o) { o.equipments = {Entry("Vest", 4)}; }},
        {"Equipment", "Nope", 1, [](OfferData&) {}},
        {"Equipment", "", 1, [](OfferData& o) { o.equipments = {Entry("Sword", 4)}; }},
        {"Armor", "", 1, [](OfferData& o) { o.equipments = {Entry("Vest", 4)}; }},
        {"Ring", "", 2,
         [](OfferData& o) {
             // A count of 2 gives two entries, not one entry with an amount.
             o.equipments = {Entry("Ring", 4), Entry("Ring", 4)};
         }},
        {"Skin", "SkinB", 2, [](OfferData& o) { o.skins["SkinB"] = 2; }},
        {"Skin", "Nope", 2, [](OfferData& o) { o.skins["SkinA"] = 2; }},
        {"", "", 2, [](OfferData&) {}},
    };
    for (const BoxItemCase& c : cases) {
        // The 4 is the rarity, which the expected equipment entries repeat.
        auto bundle = GachaManager::GetByBoxItemByName(c.name, c.tag, c.count, 4, false, false);
        OfferData expected = Expect(c.expected);
        EXPECT_EQ(Text(bundle.get()), Text(&expected)) << c.name << "/" << c.tag;
    }
    // A name that is no known item answers null, unlike the empty name above, which gives an empty
    // bundle.
    EXPECT_EQ(GachaManager::GetByBoxItemByName("SomeBox", "", 1, 0, false, false), nullptr);
}

TEST_F(GachaTest, RandomPoolsLeaveOutSpecialItemsTheyMust) {
    // Crown (special 1) only once owned; Relic (special 2) never.
    EXPECT_EQ(GachaManager::GetListCanRandom(DBHelper::GetListEquipment()).size(), 3u);
    // Owning the item is what lets Crown into the pool, which grows from 3 to 4; Relic stays out.
    auto owned = std::make_shared<DBPlayerEquipmentItem>();
    owned->uid = "item-1";
    owned->e_name_code = "Crown";
    DBHelper::AddNewItem(owned);
    auto pool = GachaManager::GetListCanRandom(DBHelper::GetListEquipment());
    ASSERT_EQ(pool.size(), 4u);
    EXPECT_EQ(pool.back()->name_code, "Crown");

    // The last config of the pool can be drawn as a material too.
    Draws({3});
    auto material = GachaManager::RandomMaterial(1);
    EXPECT_EQ(material->material.count("Crown"), 1u);
    // The upper bound is exclusive and equals the pool size. A bound of 3 would make the last
    // entry, Crown, impossible to draw.
    EXPECT_EQ(m_Ranges.back(), std::make_pair(0, 4));

    // Zed (special) is not in the hero pool until owned.
    GachaManager::RandomShard(1, false);
    EXPECT_EQ(m_Ranges.back(), std::make_pair(0, 2));
}

TEST_F(GachaTest, RandomEachSplitsTheCount) {
    // One draw is made for each piece: 1, 0, 1 give Mia, Hank, Mia, and equal results are merged
    // into one count.
    Draws({1, 0, 1});
    auto shards = GachaManager::RandomShard(3, true);
    EXPECT_EQ(shards->shards, (OfferData::CountMap{{"Hank", 1}, {"Mia", 2}}));
    Draws({3, 3});
    auto elements = GachaManager::RandomElement(2, true);
    EXPECT_EQ(elements->element, (std::map<int, int>{{3, 2}}));
    // Elements are drawn from 0 to 3, so 3 is the highest.
    EXPECT_EQ(m_Ranges.back(), std::make_pair(0, 4));
}

TEST_F(GachaTest, WeightedBoxPicksByDrawInOneToTotal) {
    // The total is 0 + 30 + 70 = 100. Draws 1 to 30 fall to Ruby and 31 to 100 to Stamina. Gold
    // has weight 0, and since draws start at 1 it cannot be hit even by the lowest one.
    Boxes({{"W", "Gold", 1, 1, 0}, {"W", "Ruby", 1, 1, 30}, {"W", "Stamina", 1, 1, 70}});
    struct Case {
        int draw;
        const char* expected;
    } cases[] = {{1, "ruby"}, {30, "ruby"}, {31, "stamina"}, {100, "stamina"}};
    for (const Case& c : cases) {
        Draws({c.draw});
        // Cleared for each case so that the first recorded range is the box draw of this opening.
        m_Ranges.clear();
        auto bundle = GachaManager::OpenGachaBox("W");
        EXPECT_EQ(m_Ranges.front(), std::make_pair(1, 101));
        EXPECT_EQ(bundle->gold, 0) << c.draw;
        EXPECT_EQ(bundle->ruby, std::string(c.expected) == "ruby" ? 1 : 0) << c.draw;
        EXPECT_EQ(bundle->stamina, std::string(c.expected) == "stamina" ? 1 : 0) << c.draw;
    }
}

TEST_F(GachaTest, ListedRowsAreDrawnOverTheRealTotal) {
    // The weights sum to 1000, so the draw runs from 1 to 1000 and not to a fixed 100. 900 lies
    // above Gold's 300 and falls to Ruby.
    Boxes({{"W", "Gold", 1, 1, 300}, {"W", "Ruby", 1, 1, 700}});
    Draws({900});
    auto rows = GachaManager::GetRandomGachaBoxes("W");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->item, "Ruby");
    EXPECT_EQ(m_Ranges.back(), std::make_pair(1, 1001));
}

TEST_F(GachaTest, ChanceBoxKeepsRowsWhoseDrawFallsBelowTheirChance) {
    Boxes({{"C", "Gold", 5, 5, 0, 0},
           {"C", "Ruby", 2, 2, 0, 10000},
           {"C", "Component", 1, 1, 0, 100, "Material"}});
    // The fraction of the bonus is cut off: 100 + 50 = 150, so a draw of 149 keeps the material
    // row and 150 does not. Rounding up to 51 would let 150 through. The Gold row gets no bonus,
    // or its draw of 0 would keep it.
    GachaManager::DropData drop{0, 50.9f};
    struct Case {
        std::initializer_list<int> draws;
        int gold, ruby, materials;
    } cases[] = {
        {{0, 9999, 149}, 0, 2, 1},  // chance 0 never keeps; the bonus adds 50 to the material row
        {{0, 9999, 150}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        m_Draws.assign(c.draws.begin(), c.draws.end());
        // Follows the three row draws, which are all made before the kept rows are turned into
        // items. Ruby's fixed count of 2 uses no draw; otherwise it would take this value.
        m_Draws.push_back(0);  // the material pick
        auto bundle = GachaManager::OpenGachaBox("C", 1, 0, drop);
        EXPECT_EQ(bundle->gold, c.gold);
        EXPECT_EQ(bundle->ruby, c.ruby);
        EXPECT_EQ(static_cast<int>(bundle->material.size()), c.materials);
    }
}

TEST_F(GachaTest, ChanceBoxThatKeepsNothingOrMissingBoxGivesEmptyBundle) {
    Boxes({{"C", "Gold", 5, 5, 0, 10}});
    // 5000 is not below the chance of 10, so the only row is dropped. The result is still a
    // bundle, as it is for an unknown box, so only its item count shows that nothing was won.
    Draws({5000});
    auto none = GachaManager::OpenGachaBox("C");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->CountItems(), 0);
    auto missing = GachaManager::OpenGachaBox("NoSuchBox");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->CountItems(), 0);
}

TEST_F(GachaTest, WholeBoxRollsEveryCountWithExclusiveMax) {
    Boxes({{"All", "Gold", 10, 20}, {"All", "Ruby", 3, 3}});
    // One scripted draw is enough: Gold needs it for its range, where 19 is the most it can give,
    // and Ruby's equal ends mean exactly 3.
    Draws({17});
    auto bundle = GachaManager::OpenGachaBox("All");
    EXPECT_EQ(bundle->gold, 17);
    EXPECT_EQ(bundle->ruby, 3);
    EXPECT_EQ(m_Ranges.front(), std::make_pair(10, 20));

    auto listed = GachaManager::GetMaxRewardGachaBox("All");
    EXPECT_EQ(listed->ruby, 3);
}

TEST_F(GachaTest, NestedBoxIsOpenedOnceAndMultipliedByTheRowCount) {
    Boxes({{"Outer", "Inner", 3, 3}, {"Inner", "Gold", 1, 1, 50}, {"Inner", "Ruby", 1, 1, 50}});
    // A draw of 1 falls into Gold's share of 1 to 50. The inner box gives 1 gold, and the outer
    // row's count of 3 makes it 3.
    Draws({1});
    auto bundle = GachaManager::OpenGachaBox("Outer");
    EXPECT_EQ(bundle->gold, 3);
    EXPECT_EQ(bundle->ruby, 0);

    // Every kind of amount is multiplied, spins and event items included.
    Boxes({{"Twice", "Prizes", 2, 2}, {"Prizes", "Spin", 5, 5}, {"Prizes", "EventItem", 4, 4}});
    auto prizes = GachaManager::OpenGachaBox("Twice");
    // 5 spins times 2 give 10, and 4 event items times 2 give 8.
    EXPECT_EQ(prizes->spin, 10);
    EXPECT_EQ(prizes->event_item, 8);
}

TEST_F(GachaTest, NestingStopsBelowSixLevels) {
    std::vector<BoxRow> rows;
    // Each box gives one gold and the next box. B0 to B6 are opened, which makes 7 gold. B7 exists
    // as well, so it is the depth limit that ends the chain and not a missing box.
    for (int level = 0; level <= 7; ++level) {
        rows.push_back({"B" + std::to_string(level), "Gold"});
        rows.push_back({"B" + std::to_string(level), "B" + std::to_string(level + 1)});
    }
    Boxes(rows);
    auto bundle = GachaManager::OpenGachaBox("B0");
    EXPECT_EQ(bundle->gold, 7);  // the top box and six nested ones
    EXPECT_NE(LogText().find("Gache depth too high: 6"), std::string::npos);
}

class GachaDropTest : public GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        // The amounts tell which boxes were opened: the room gives 2, the enemy 1, and a wrongly
        // opened advert or merchant box would add 100.
        Boxes({{"FirstDrop", "Ruby", 50, 50},
               {"RoomBox", "Gold", 2, 2},
               {"EnemyBox", "Gold", 1, 1},
               {"RoomAdBoost", "Gold", 100, 100},
               {"RoomMerchant", "Gold", 100, 100}});
        m_Room = std::make_shared<DBRoom>();
        m_Room->worldId = 1;
        m_Room->room_number = 3;
        m_Room->gachabox = std::vector<std::string>{"RoomBox", "RoomAdBoost", "RoomMerchant"};
        m_Enemy = std::make_shared<DBEnemy>();
        m_Enemy->name_code = "beholder";
        m_Enemy->drop = "EnemyBox";
    }

    std::shared_ptr<DBRoom> m_Room;
    std::shared_ptr<DBEnemy> m_Enemy;
};

TEST_F(GachaDropTest, FirstDropHappensOnceThenOrdinaryDrops) {
    auto first = GachaManager::GetDropOffer(m_Room, m_Enemy, std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ruby, 50);
    EXPECT_EQ(first->gold, 0);
    // The finished flag is kept in the user data, and it turns the same call below into an
    // ordinary drop.
    EXPECT_EQ(UserData::GetDataInt(UserData::FIRST_DROP_FINISH, 0), 1);

    auto next = GachaManager::GetDropOffer(m_Room, m_Enemy, std::nullopt);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ruby, 0);
    EXPECT_EQ(next->gold, 3);  // room box and enemy box; advert-boost and merchant boxes are left out
}

TEST_F(GachaDropTest, BelowTheFirstDropLevelOnlyTheEnemyBoxIsRolled) {
    // At level 2 neither the first drop nor the room's box is rolled, so the single gold is the
    // enemy's.
    m_Game->level = 2;
    auto drop = GachaManager::GetDropOffer(m_Room, m_Enemy, std::nullopt);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->gold, 1);
    EXPECT_EQ(drop->ruby, 0);
}

TEST_F(GachaDropTest, RoomWithoutBoxesOrMissingRowsGiveNoDrop) {
    // Marks the first drop as done so that it cannot answer in place of the ordinary drop under
    // test.
    UserData::SetDataInt(UserData::FIRST_DROP_FINISH, 1);
    EXPECT_EQ(GachaManager::GetDropOffer(nullptr, m_Enemy, std::nullopt), nullptr);
    EXPECT_EQ(GachaManager::GetDropOffer(m_Room, nullptr, std::nullopt), nullptr);
    // An empty box list ends the drop altogether, even though the enemy still has a box of its
    // own.
    m_Room->gachabox = std::vector<std::string>{};
    EXPECT_EQ(GachaManager::GetDropOffer(m_Room, m_Enemy, std::nullopt), nullptr);
}

TEST_F(GachaDropTest, RubyRateAddsOneRubyWhenTheDrawIsWithinIt) {
    UserData::SetDataInt(UserData::FIRST_DROP_FINISH, 1);
    // A rate of 0.25 stands for 2500 in 10000. The limit itself counts as a hit, so 2500 gives the
    // ruby and 2501 does not; a chance box, by contrast, keeps a row only when the draw is below
    // its chance.
    GachaManager::DropData drop{0.25f, 0};
    Draws({2500});
    EXPECT_EQ(GachaManager::GetDropOffer(m_Room, m_Enemy, drop)->ruby, 1);
    Draws({2501});
    EXPECT_EQ(GachaManager::GetDropOffer(m_Room, m_Enemy, drop)->ruby, 0);
}

}  // namespace
