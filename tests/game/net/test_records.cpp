// Reply records: null members skipped, unknown members ignored, constructed defaults kept; the reward
// payload's display list, conversions and import.
#include "NetTestEnv.h"

using namespace DataServices::API::Response;

namespace {

// Feeds JSON text to ParseRecord and checks which members of the reply records change, then how
// reward payloads turn into display lines and convert between forms. Parsing starts from a
// constructed record and overwrites what the text supplies, so the defaults set at construction
// matter to callers. Reward containers sit behind pointers that BaseRewardData fills itself, while
// config tables start as null. Two helpers build equipment items and reduce display lines to pairs
// of type and count.
class RecordsTest : public NetTestEnv {};

TEST_F(RecordsTest, NullSkippedUnknownIgnoredMissingKept) {
    auto reply = net_json::ParseRecord<BaseRewardResponse>(
        R"({"success":1,"msg":null,"unknown_member":{"deep":[1,2]},"data":{"shards":null,"gold":7,
            "stamina_type":null,"equipments":null,"game_data":{"gold":3,"level":null,"not_a_column":1},
            "also_unknown":true}})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->success, 1);
    EXPECT_FALSE(reply->msg.has_value());
    ASSERT_TRUE(reply->data);
    const BaseRewardData& d = *reply->data;
    ASSERT_TRUE(d.shards);
    EXPECT_TRUE(d.shards->empty());
    ASSERT_TRUE(d.equipments);
    EXPECT_TRUE(d.equipments->empty());
    // 1 is the constructed value: the null in the reply must not reset it to 0. The same rule
    // leaves shards and equipments as empty containers rather than null pointers.
    EXPECT_EQ(d.stamina_type, 1);
    EXPECT_EQ(d.gold, 7);
    EXPECT_EQ(d.asset_source, "");
    ASSERT_TRUE(d.tokens);  // missing from the reply: keeps its constructed empty map
    ASSERT_TRUE(d.game_data);
    EXPECT_EQ(d.game_data->gold, 3);
}

TEST_F(RecordsTest, UnchangedConfigTablesStayNone) {
    auto reply = net_json::ParseRecord<UpdateVersionResponse>(
        R"({"success":1,"data":{"versions":[{"id":1,"name":"hero","version":4,"config_set_name":"main"}],
            "heros":null,"game_configs":[{"id":1,"name":"k","value":"v"}]}})");
    ASSERT_TRUE(reply && reply->data);
    // A null table and a missing one both end as a null pointer, unlike the reward containers, so
    // a caller must test the pointer before it reads a table.
    EXPECT_FALSE(reply->data->heros);
    EXPECT_FALSE(reply->data->weapons);
    ASSERT_TRUE(reply->data->versions);
    EXPECT_EQ(reply->data->versions->at(0)->version, 4);
    ASSERT_TRUE(reply->data->game_configs);
    EXPECT_EQ(reply->data->game_configs->at(0)->value, "v");
}

TEST_F(RecordsTest, RoundTripKeepsMembers) {
    LevelUpPlayerResponse reply;
    reply.success = 1;
    reply.data = std::make_shared<LevelUpPlayerData>();
    reply.data->new_level = 4;
    ItemRewardData line;
    line.type = 0;
    line.count = 50;
    // No list is created here: LevelUpPlayerData makes its own, and without that this line would
    // dereference null.
    reply.data->rewards->push_back(line);
    auto back = net_json::ParseRecord<LevelUpPlayerResponse>(engine::json::Dump(net_json::ToJson(reply)));
    ASSERT_TRUE(back && back->data);
    EXPECT_EQ(back->data->new_level, 4);
    ASSERT_EQ(back->data->rewards->size(), 1u);
    EXPECT_EQ(back->data->rewards->at(0).count, 50);
}

TEST_F(RecordsTest, ServerTimeDbData) {
    RequestServerTime t;
    EXPECT_FALSE(t.GetDbData().has_value());
    t.SetDbData(std::string(R"({"timestamp":"1700000000000"})"));
    ASSERT_TRUE(t.data);
    EXPECT_EQ(t.data->timestamp, "1700000000000");
    EXPECT_EQ(t.GetDbData().value_or(""), R"({"timestamp":"1700000000000"})");
    // Absent text leaves the payload in place instead of clearing it.
    t.SetDbData(std::nullopt);
    EXPECT_TRUE(t.data);
    t.SetDbData(std::string("not json"));  // logged, payload kept
    EXPECT_EQ(t.data->timestamp, "1700000000000");
}

std::shared_ptr<DBPlayerEquipmentItem> Item(const std::string& code, int rarity) {
    auto item = std::make_shared<DBPlayerEquipmentItem>();
    item->e_name_code = code;
    item->rarity = rarity;
    item->level = 1;
    return item;
}

std::vector<std::pair<int, int>> TypesAndCounts(const std::vector<ItemRewardData>& lines) {
    std::vector<std::pair<int, int>> out;
    for (const auto& l : lines) out.emplace_back(l.type, l.count);
    return out;
}

// Lines come out in a fixed order by kind, not in the order the members were set. Unnamed
// equipment is grouped by rarity: the three items of rarity 2 make one line with count 3, the one
// of rarity 3 a line of its own. The two swords stay apart with count 1 although they are equal.
// The shard entry with 0 gives no line.
TEST_F(RecordsTest, DisplayListOrderAndGrouping) {
    BaseRewardData d;
    d.ruby = 5;
    d.gold = 100;
    *d.equipments = {Item("", 2), Item("sword", 2), Item("", 2), Item("", 3), Item("", 2), Item("sword", 2)};
    (*d.shards)["Hank"] = 3;
    (*d.shards)["Zero"] = 0;
    (*d.material)["iron"] = 2;
    d.medal = 1;
    (*d.element)[4] = 6;
    (*d.bp_boost)["xp"] = 0.5f;
    (*d.keys)["gold_key"] = 1;
    d.bp_token = 9;
    auto lines = BaseRewardData::GetListItemRewardData(&d, RewardResultType::Original);
    using T = RewardType;
    auto n = [](T t) { return static_cast<int>(t); };
    // bp_boost has count 0 because its amount, 0.5, is carried in value. The index checks below
    // rely on this order, with element at 7 and bp_boost at 11.
    std::vector<std::pair<int, int>> expected{
        {n(T::shard), 3},     {n(T::equipment), 3}, {n(T::equipment), 1}, {n(T::equipment), 1},
        {n(T::equipment), 1}, {n(T::material), 2},  {n(T::medal), 1},     {n(T::element), 6},
        {n(T::gold), 100},    {n(T::ruby), 5},      {n(T::bp_token), 9},  {n(T::bp_boost), 0},
        {n(T::key), 1}};
    EXPECT_EQ(TypesAndCounts(lines), expected);
    EXPECT_EQ(lines[0].display_name_code.value_or(""), "shard_Hank");
    EXPECT_EQ(lines[0].display_name.value_or(""), "shard_Hank");  // no localisation installed: the code
    EXPECT_EQ(lines[1].rarity, 2);
    EXPECT_EQ(lines[2].e_name_code.value_or(""), "sword");
    // The map key 4 becomes the item id, while the mapped 6 is the count.
    EXPECT_EQ(lines[7].itemId, 4);
    EXPECT_FALSE(lines[10].display_name_code.has_value());
    EXPECT_FLOAT_EQ(lines[11].value, 0.5f);
    EXPECT_EQ(lines[12].tokenName.value_or(""), "gold_key");
}

TEST_F(RecordsTest, SkinsOriginalAndConverted) {
    BaseRewardData d;
    (*d.skins)["hank_red"] = 1;
    d.skin_button = 2;
    d.skin_button_converted = 3;
    auto n = [](RewardType t) { return static_cast<int>(t); };
    EXPECT_EQ(TypesAndCounts(BaseRewardData::GetListItemRewardData(&d, RewardResultType::Original)),
              (std::vector<std::pair<int, int>>{{n(RewardType::skin), 1}, {n(RewardType::skin_button), 2}}));
    // Converted drops the skin line and adds the two button amounts, 2 + 3 = 5, into one line;
    // Original leaves the converted amount out.
    EXPECT_EQ(TypesAndCounts(BaseRewardData::GetListItemRewardData(&d, RewardResultType::Converted)),
              (std::vector<std::pair<int, int>>{{n(RewardType::skin_button), 5}}));
    EXPECT_TRUE(BaseRewardData::GetListItemRewardData(nullptr, RewardResultType::Original).empty());
    BaseRewardData empty;
    EXPECT_TRUE(BaseRewardData::GetListItemRewardData(&empty, RewardResultType::Original).empty());
}

TEST_F(RecordsTest, ImportFromSharesMapsAndKeepsHealthKit) {
    BaseRewardData from;
    from.gold = 10;
    from.healthKit = 4;
    (*from.keys)["k"] = 1;
    BaseRewardData to;
    to.healthKit = 1;
    to.ImportFrom(from);
    EXPECT_EQ(to.gold, 10);
    // healthKit is left out of the import, so the 1 stays although the source has 4.
    EXPECT_EQ(to.healthKit, 1);
    EXPECT_EQ(to.keys, from.keys);  // the same map, not a copy
}

TEST_F(RecordsTest, ConversionsFromOffersAndLists) {
    // A null or empty source still gives a record, here with gold 0, not a null pointer.
    EXPECT_EQ(BaseRewardData::FromListItemReward(nullptr)->gold, 0);
    std::vector<ItemRewardData> none;
    EXPECT_EQ(BaseRewardData::FromListItemReward(&none)->gold, 0);
    EXPECT_EQ(BaseRewardData::FromV2(nullptr)->gold, 0);

    OfferData offer;
    offer.gold = 30;
    offer.healthKit = 2;
    offer.bp_token = 5;
    offer.shards["Hank"] = 2;
    auto eq = std::make_shared<EquipmentItem>();
    eq->e_name_code = "axe";
    eq->level = 3;
    eq->rarity = 1;
    offer.equipments.push_back(eq);
    auto d = BaseRewardData::FromOfferData(&offer);
    EXPECT_EQ(d->gold, 30);
    // healthKit 2 and bp_token 5 were set in the offer but are not carried over; gold, shards and
    // equipment are.
    EXPECT_EQ(d->healthKit, 0);
    EXPECT_EQ(d->bp_token, 0);
    EXPECT_EQ(d->shards->at("Hank"), 2);
    ASSERT_EQ(d->equipments->size(), 1u);
    EXPECT_EQ(d->equipments->at(0)->e_name_code, "axe");
    EXPECT_EQ(d->equipments->at(0)->level, 3);
    EXPECT_EQ(d->equipments->at(0)->rarity, 1);

    auto v2 = BaseRewardDataV2::FromBaseRewardData(*d);
    auto back = BaseRewardData::FromV2(v2.get());
    EXPECT_EQ(back->gold, 30);
    EXPECT_EQ(back->shards->at("Hank"), 2);
}

}  // namespace
