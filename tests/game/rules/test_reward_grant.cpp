/*
 * Checks how a reward bundle is turned into changes of the player's state and into the payload
 * that describes the grant. Each test fills an OfferData, passes it to OfflineLogic::GetReward and
 * compares the local balances and maps with the returned payload, since the two differ on purpose
 * for gold, unknown heroes and converted skin shards. The last test covers the item cache that
 * supplies names and levels for equipment given without them.
 */
#include "RulesTestEnv.h"

#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"

namespace {

class RewardGrantTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        // SkinA needs 10 shards and is worth 100 buttons, so a surplus shard converts to 100 / 10
        // = 10 buttons. This setup adds no such pair for SkinNoConfig.
        Config("skin_cost_1", "100");
        Config("skin_shard_1", "10");
        AddSkin(1, "SkinA", 1);
        AddSkin(2, "SkinNoConfig", 4);
        // The tables get one equipment row and one hero, so a random pick can be compared with a
        // fixed name.
        auto eq = std::make_shared<DBEquipment>();
        eq->id = 1;
        eq->name_code = "Sword";
        DBHelper::AddNewItem(eq);
        auto hero = std::make_shared<DBHeroConfig>();
        hero->id = 1;
        hero->hero_name_code = "Mia";
        DBHelper::AddNewItem(hero);
    }
    void AddSkin(int id, const std::string& code, int rarity) {
        auto skin = std::make_shared<DBSkin>();
        skin->id = id;
        skin->name_code = code;
        skin->rarity = rarity;
        DBHelper::AddNewItem(skin);
    }
};

TEST_F(RewardGrantTest, SkinShardsUnlockConvertOrWait) {
    struct Case {
        const char* name;
        int stored;
        bool unlocked;
        int reward;
        int shardsAfter;
        bool unlockedAfter;
        int result;
        int buttons;
    };
    // First case: 8 + 5 = 13 shards, 10 pay for the unlock and the surplus 3 become 30 buttons. An
    // unlocked skin converts all 5 into 50. In the last case 8 + 1 = 9 falls short and stays
    // stored.
    for (const Case& c : {Case{"locked, reaches need", 8, false, 5, 0, true, 10, 30},
                          Case{"already unlocked", 0, true, 5, 0, true, 0, 50},
                          Case{"locked, short", 8, false, 1, 9, false, 9, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one database and the first two end unlocked, so the lock, shards and
        // buttons are all set again here.
        DBHelper::SetSkinShard("SkinA", c.stored);
        DBHelper::SetUserProperty("skin_SkinA_ul", c.unlocked ? "1" : "0");
        DBHelper::SetSkinButton(0);
        OfferData offer;
        offer.skins["SkinA"] = c.reward;
        auto payload = OfflineLogic::GetReward(&offer, *m_Game, "test");
        EXPECT_EQ(DBHelper::GetSkinShard("SkinA"), c.shardsAfter);
        EXPECT_EQ(DBHelper::IsSkinUnlocked("SkinA"), c.unlockedAfter);
        EXPECT_EQ((*payload->skins_result)["SkinA"], c.result);
        EXPECT_EQ(DBHelper::GetSkinButton(), c.buttons);
        EXPECT_EQ(payload->skin_button_converted, c.buttons);
    }
}

TEST_F(RewardGrantTest, SkinWithoutConfigurationNeverUnlocksNorGrantsButtons) {
    OfferData offer;
    offer.skins["SkinNoConfig"] = 3;
    offer.skins["UnknownSkin"] = 2;
    auto payload = OfflineLogic::GetReward(&offer, *m_Game, "test");
    EXPECT_FALSE(DBHelper::IsSkinUnlocked("SkinNoConfig"));
    EXPECT_FALSE(DBHelper::IsSkinUnlocked("UnknownSkin"));
    EXPECT_EQ(DBHelper::GetSkinButton(), 0);
    // Shards of a known skin are still stored when no cost is configured for it.
    EXPECT_EQ(DBHelper::GetSkinShard("SkinNoConfig"), 3);
    EXPECT_EQ(payload->skin_button_converted, 0);
}

TEST_F(RewardGrantTest, MapsAreAddedAndZeroEntriesIgnored) {
    // The stored key is the bundle's number with a prefix, so 3 adds to element_3: 1 + 5 = 6. The
    // zero amount for 2 must not even create an entry.
    m_Game->data->element = std::map<std::string, int>{{"element_3", 1}};
    OfferData offer;
    offer.element = {{3, 5}, {2, 0}};
    offer.material = {{"Sword", 2}};
    offer.keys = {{"gold", 1}};
    offer.medal = 4;
    offer.bp_boost = {{"energy_add", 0.5f}};
    offer.revive = 2;
    OfflineLogic::GetReward(&offer, *m_Game, "test");
    const auto& p = *m_Game->data;
    EXPECT_EQ(p.element->at("element_3"), 6);
    EXPECT_EQ(p.element->count("element_2"), 0u);
    EXPECT_EQ(p.material->at("Sword"), 2);
    EXPECT_EQ(p.keys->at("gold"), 1);
    EXPECT_EQ(p.medal, 4);
    EXPECT_FLOAT_EQ(p.bp_boost->at("energy_add"), 0.5f);
    EXPECT_EQ(m_Game->revive, 2);
}

TEST_F(RewardGrantTest, GoldTravelsWithThePushWhileRubyExpAndStaminaAreCredited) {
    m_Game->gold = 10;
    m_Game->ruby = 1;
    m_Game->stamina->value = 3;
    OfferData offer;
    offer.gold = 100;
    offer.ruby = 5;
    offer.exp = 40;
    offer.stamina = 2;
    auto payload = OfflineLogic::GetReward(&offer, *m_Game, "test");
    // Gold stays at 10 here because the payload carries the 100; crediting it locally as well
    // would risk counting it twice.
    EXPECT_EQ(m_Game->gold, 10);
    EXPECT_EQ(m_Game->ruby, 6);
    EXPECT_EQ(m_Game->exp, 40);
    EXPECT_EQ(m_Game->stamina->value, 5);
    EXPECT_EQ(payload->gold, 100);
    EXPECT_EQ(payload->ruby, 5);
    EXPECT_EQ(payload->asset_source, "test");
}

TEST_F(RewardGrantTest, ShardsForRandomAndUnknownHeroes) {
    OfferData offer;
    offer.shards = {{"random", 4}, {"Nobody", 2}};
    auto payload = OfflineLogic::GetReward(&offer, *m_Game, "test");
    EXPECT_EQ(payload->shards->at("Mia"), 4);
    // The payload keeps the unknown hero's shards, but they appear neither in shard_inc nor in the
    // stored count.
    EXPECT_EQ(payload->shards->at("Nobody"), 2);
    EXPECT_EQ(payload->shard_inc->count("Nobody"), 0u);
    EXPECT_EQ(DBHelper::GetHeroShard("Mia"), 4);
    EXPECT_EQ(DBHelper::GetHeroShard("Nobody"), 0);
}

TEST_F(RewardGrantTest, EquipmentRowsUseNamedCachedOrRandomCodes) {
    // The cache is a singleton, filled directly here. A level sits beside its item under the same
    // key plus "_level", as text.
    RandomItemCache::getInstance().randomCacheId = {{"k1", "Shield"}, {"k1_level", "7"}};
    OfferData offer;
    // This item shares key k1 with the cached one, which shows that an explicit name and level win
    // over the cache.
    auto named = std::make_shared<EquipmentItem>();
    named->e_name_code = "Axe";
    named->level = 3;
    named->key = "k1";
    auto cached = std::make_shared<EquipmentItem>();
    cached->key = "k1";
    auto random = std::make_shared<EquipmentItem>();
    offer.equipments = {named, cached, random};
    auto payload = OfflineLogic::GetReward(&offer, *m_Game, "test");
    ASSERT_EQ(payload->equipments->size(), 3u);
    EXPECT_EQ((*payload->equipments)[0]->e_name_code, "Axe");
    EXPECT_EQ((*payload->equipments)[0]->level, 3);
    EXPECT_EQ((*payload->equipments)[1]->e_name_code, "Shield");
    EXPECT_EQ((*payload->equipments)[1]->level, 7);
    EXPECT_EQ((*payload->equipments)[2]->e_name_code, "Sword");
    EXPECT_EQ((*payload->equipments)[2]->level, 1);  // a level-1 player
    EXPECT_EQ((*payload->equipments)[2]->playerUid, "player-1");
    EXPECT_TRUE(engine::IsGuidText((*payload->equipments)[2]->uid));
    EXPECT_EQ(m_Game->data->item_collected, 3);
}

TEST_F(RewardGrantTest, MissingBundleGrantsNothing) {
    auto payload = OfflineLogic::GetReward(nullptr, *m_Game, "test");
    EXPECT_EQ(payload->asset_source, "test");
    EXPECT_EQ(payload->game_data, m_Game);
    EXPECT_TRUE(payload->equipments->empty());
}

TEST_F(RewardGrantTest, RandomItemCacheFileAndUnknownKeys) {
    {
        // The scope closes the stream, so the file is complete on disk before the cache reads it.
        // The numeric entry is logged and dropped, leaving two.
        std::ofstream out(RandomItemCache::FilePath());
        out << R"({"kA":"Bow","kA_level":"4","bad":5})";
    }
    RandomItemCache::ResetForTests();
    RandomItemCache& cache = RandomItemCache::getInstance();
    EXPECT_EQ(cache.randomCacheId.size(), 2u);
    EXPECT_NE(LogText().find("\"bad\""), std::string::npos);
    EquipmentItem item;
    item.key = "kA";
    EXPECT_EQ(cache.GetItemId(item), "Bow");
    EXPECT_EQ(cache.GetItemLevel(item), 4);
    // A key the cache does not hold is rolled once, kept and saved: preview and grant agree.
    EquipmentItem fresh;
    fresh.key = "kB";
    std::string first = cache.GetItemId(fresh);
    EXPECT_EQ(first, "Sword");
    EXPECT_EQ(cache.GetItemId(fresh), first);
    // Dropping the instance forces a reload, which proves that the rolled name was written to the
    // file.
    RandomItemCache::ResetForTests();
    EXPECT_EQ(RandomItemCache::getInstance().randomCacheId.at("kB"), "Sword");
    std::filesystem::remove(RandomItemCache::FilePath());
    RandomItemCache::ResetForTests();
    EXPECT_TRUE(RandomItemCache::getInstance().randomCacheId.empty());
    // A level of 0 means the expression decides: 10 / 2 + 1 = 6, while 10 - 20 = -10 is raised to
    // 1. A given level of 5 is kept, whatever the expression says.
    EXPECT_EQ(RandomItemCache::RandomLevel(0, "max_level/2+1", 10), 6);
    EXPECT_EQ(RandomItemCache::RandomLevel(0, "max_level-20", 10), 1);
    EXPECT_EQ(RandomItemCache::RandomLevel(5, "max_level", 10), 5);
}

}  // namespace
