// The reward bundle: adding, multiplying, counting, building from reward lines and listing display lines.
#include <gtest/gtest.h>

#include "data/OfferData.h"
#include "data/ItemRewardData.h"

namespace {

// The name can be missing or empty. Both forms are needed, as the grouping of display lines treats
// them alike.
std::shared_ptr<EquipmentItem> Item(std::optional<std::string> name, int rarity) {
    auto item = std::make_shared<EquipmentItem>();
    item->e_name_code = std::move(name);
    item->rarity = rarity;
    return item;
}

// The type is stored as a plain int, hence the cast.
ItemRewardData Line(RewardType type, int count) {
    ItemRewardData line;
    line.type = static_cast<int>(type);
    line.count = count;
    return line;
}

}  // namespace

TEST(OfferDataTest, AddingABundleToItselfDoublesIt) {
    OfferData o;
    o.gold = 5;
    o.bp_token = 3;
    o.shards["Hank"] = 3;
    o.equipments = {Item("A", 1), Item(std::nullopt, 2)};
    // Source and target are the same object, so the equipment list grows while it is also the
    // source. Reading up to a moving end would never finish; the two items must become exactly
    // four.
    o.AddOffer(&o);
    EXPECT_EQ(o.gold, 10);
    EXPECT_EQ(o.shards["Hank"], 6);
    EXPECT_EQ(o.equipments.size(), 4u);
    EXPECT_EQ(o.bp_token, 3);                     // not added
    EXPECT_EQ(o.equipments[2], o.equipments[0]);  // the same item objects
    o.AddOffer(nullptr);
    EXPECT_EQ(o.gold, 10);
}

// A factor of 1 or less changes nothing, so 0 and -2 don't empty the bundle. With 3, gold goes
// from 10 to 30, the boost from 0.5 to 1.5, and the one item appears three times. Spin stays 2
// under Multiple and becomes 6 under MultipleAll.
TEST(OfferDataTest, MultipleScalesSomeAmountsAndRepeatsEquipment) {
    struct Case {
        int x;
        int gold, spin, eventItem;
        size_t items;
        float boost;
        int spinAll, eventItemAll;  // MultipleAll scales the event currencies too
    };
    const Case cases[] = {{3, 30, 2, 1, 3, 1.5f, 6, 3},
                          {1, 10, 2, 1, 1, 0.5f, 2, 1},
                          {0, 10, 2, 1, 1, 0.5f, 2, 1},
                          {-2, 10, 2, 1, 1, 0.5f, 2, 1}};
    for (bool all : {false, true}) {
        for (const Case& c : cases) {
            // Both methods change the bundle itself, so each case needs a new one.
            OfferData o;
            o.gold = 10;
            o.spin = 2;
            o.event_item = 1;
            o.bp_boost["b"] = 0.5f;
            o.equipments = {Item("A", 0)};
            if (all)
                o.MultipleAll(c.x);
            else
                o.Multiple(c.x);
            SCOPED_TRACE(testing::Message() << (all ? "MultipleAll " : "Multiple ") << c.x);
            EXPECT_EQ(o.gold, c.gold);
            EXPECT_EQ(o.spin, all ? c.spinAll : c.spin);
            EXPECT_EQ(o.event_item, all ? c.eventItemAll : c.eventItem);
            EXPECT_EQ(o.equipments.size(), c.items);
            EXPECT_FLOAT_EQ(o.bp_boost["b"], c.boost);
        }
    }
}

TEST(OfferDataTest, CountItems) {
    struct Case {
        const char* name;
        std::function<void(OfferData&)> fill;
        int count;
    };
    // A shard entry counts once for being in the map and once more when its amount is above zero.
    // The last case fills five amounts and adds two items yet gives 6, so the result is not simply
    // one for each thing put in.
    const Case cases[] = {
        {"empty", [](OfferData&) {}, 0},
        {"zero shard entry", [](OfferData& o) { o.shards["Hank"] = 0; }, 1},
        {"positive shard counts twice", [](OfferData& o) { o.shards["Hank"] = 2; }, 2},
        {"bp_token not counted", [](OfferData& o) { o.bp_token = 5; }, 0},
        {"amounts and maps",
         [](OfferData& o) {
             o.gold = 1;
             o.spin = 1;
             o.material["m"] = 1;
             o.element[1] = 0;
             o.bp_boost["b"] = 0.1f;
             o.equipments = {Item("A", 0), Item("B", 0)};
         },
         6},
    };
    for (const Case& c : cases) {
        OfferData o;
        c.fill(o);
        EXPECT_EQ(o.CountItems(), c.count) << c.name;
    }
}

TEST(OfferDataTest, FromListItemReward) {
    // Null and an empty list both give null, so callers have to check the result before using it.
    EXPECT_EQ(OfferData::FromListItemReward(nullptr), nullptr);
    std::vector<ItemRewardData> none;
    EXPECT_EQ(OfferData::FromListItemReward(&none), nullptr);

    // The two gold lines add up to 150. The bp_token and chest lines leave no trace in the bundle,
    // and they don't stop the lines after them.
    std::vector<ItemRewardData> lines{Line(RewardType::gold, 100), Line(RewardType::gold, 50),
                                      Line(RewardType::bp_token, 9), Line(RewardType::chest, 1)};
    ItemRewardData element = Line(RewardType::element, 3);
    // For elements the itemId becomes the map key and the count the amount.
    element.itemId = 4;
    lines.push_back(element);
    ItemRewardData equip = Line(RewardType::equipment, 1);
    equip.e_name_code = "Rifle";
    equip.rarity = 3;
    lines.push_back(equip);
    ItemRewardData brokenKey = Line(RewardType::key, 1);  // no tokenName: logged and skipped
    lines.push_back(brokenKey);
    // A boost takes its amount from value, so a count of 0 does not drop it.
    ItemRewardData boost = Line(RewardType::bp_boost, 0);
    boost.e_name_code = "xp";
    boost.value = 0.25f;
    lines.push_back(boost);

    auto o = OfferData::FromListItemReward(&lines);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->gold, 150);
    EXPECT_EQ(o->bp_token, 0);
    EXPECT_EQ(o->element.at(4), 3);
    ASSERT_EQ(o->equipments.size(), 1u);
    EXPECT_EQ(o->equipments[0]->rarity, 3);
    EXPECT_TRUE(o->keys.empty());
    EXPECT_FLOAT_EQ(o->bp_boost.at("xp"), 0.25f);

    // Null means there were no lines at all. Lines that add nothing still give a bundle, so a
    // non-null result may be empty.
    std::vector<ItemRewardData> chestOnly{Line(RewardType::chest, 1)};
    auto empty = OfferData::FromListItemReward(&chestOnly);
    ASSERT_TRUE(empty);  // an empty bundle, not null
    EXPECT_EQ(empty->CountItems(), 0);
}

TEST(OfferDataTest, DisplayLinesGroupUnnamedEquipmentByRarity) {
    OfferData o;
    // Missing and empty names fall into the same unnamed group. The three of rarity 2 make one
    // line with count 3, and the one of rarity 3 makes another. Named items are not grouped even
    // when equal, so the two guns take a line each: four lines for six items.
    o.equipments = {Item(std::nullopt, 2), Item("", 2),    Item(std::nullopt, 3),
                    Item(std::nullopt, 2), Item("Gun", 1), Item("Gun", 1)};
    auto lines = o.GetListItems();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].count, 3);
    EXPECT_EQ(lines[0].rarity, 2);
    EXPECT_EQ(lines[1].count, 1);
    EXPECT_EQ(lines[1].rarity, 3);
    EXPECT_EQ(lines[2].count, 1);
    EXPECT_EQ(lines[3].count, 1);
    EXPECT_EQ(*lines[3].e_name_code, "Gun");
}

TEST(OfferDataTest, DisplayLinesOrderAndNames) {
    OfferData o;
    o.gold = 10;
    o.spin = 1;
    o.element[4] = 2;
    o.shards["Hank"] = 5;
    o.bp_token = 2;
    o.keys["key_gold"] = 1;
    // The hook is shared state. The "T:" prefix shows which texts passed through it; the plain one
    // is put back once the lines are built.
    OfferData::LocalizeShort() = [](const std::string& code) { return "T:" + code; };
    auto lines = OfferData::GetListItemRewardData(&o);
    OfferData::LocalizeShort() = [](const std::string& code) { return code; };

    std::vector<int> types;
    for (const auto& l : lines) types.push_back(l.type);
    // The order is fixed by the method and not by the order of setting: the shard was set fourth
    // and comes first. The numbers are the line types, so a reordering shows up here.
    EXPECT_EQ(types, (std::vector<int>{3, 7, 0, 26, 20, 21}));
    EXPECT_EQ(*lines[0].display_name_code, "shard_Hank");
    EXPECT_EQ(*lines[0].display_name, "T:shard_Hank");
    EXPECT_EQ(lines[1].itemId, 4);
    EXPECT_EQ(*lines[1].display_name_code, "element_4");
    EXPECT_EQ(*lines[3].display_name, "Spin");  // no name code, keeps its own name
    EXPECT_FALSE(lines[4].display_name_code);
    EXPECT_EQ(*lines[5].tokenName, "key_gold");
    EXPECT_TRUE(OfferData::GetListItemRewardData(nullptr).empty());
}

TEST(OfferDataTest, CloneSharesMapsButNotBpTokenOrSpin) {
    OfferData o;
    o.gold = 3;
    o.spin = 4;
    o.bp_token = 5;
    o.equipments = {Item("A", 0)};
    // The copy holds the same item objects, so changing an item through one bundle shows in the
    // other. Spin and bp_token start again at 0 and have to be carried over by the caller where
    // they matter.
    auto copy = o.Clone();
    EXPECT_EQ(copy->gold, 3);
    EXPECT_EQ(copy->spin, 0);
    EXPECT_EQ(copy->bp_token, 0);
    EXPECT_EQ(copy->equipments[0], o.equipments[0]);
}
