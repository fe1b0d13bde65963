/*
 * Drives the battle pass claims and the premium purchase through OfflineLogic, then reads back the
 * player data, the stored claim flags, the queued tasks and the requests m_Net recorded. The
 * fixture sets up one season with an offer pack, and a test adds the task or reward rows it needs
 * on top. The claim and purchase calls return their answer directly, while the push to the server
 * is awaited by pumping. So local state is checked straight after a call, and network state after
 * PumpUntil or PumpFor. Replies are queued before the action whose push will use them.
 */
#include "RulesTestEnv.h"

#include "data/tables/DBPlayerShopItem.h"
#include "data/tables/EquipmentTables.h"
#include "game/liveops/BattlePassRows.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassUtils.h"

namespace {

using bptest::Utc;
using Resp = DataServices::API::Response::BaseRewardResponse;

class BattlePassActionsTest : public RulesTestEnv {
protected:
    // The base SetUp has to run first: P() reads through m_Game, which belongs to RulesTestEnv.
    void SetUp() override {
        RulesTestEnv::SetUp();
        auto pack = std::make_shared<OfferData>();
        // This pack is what the premium purchase grants: its 50 gold comes back as the pushed
        // gold_change and its hp boost as bp_boost.
        pack->gold = 50;
        pack->bp_boost = {{"hp", 0.1f}};
        // The start date also yields the purchase key: 1 May 2024 becomes "bp_2024_5_1", with
        // month and day unpadded. Changing the date breaks the tests that write or expect that
        // key.
        m_Season = bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1), 1, pack);
        auto sword = std::make_shared<DBEquipment>();
        // Reward texts such as "Sword:2:1" name equipment by name_code, so this row must exist for
        // them to resolve.
        sword->id = 1;
        sword->name_code = "Sword";
        DBHelper::AddNewItem(sword);
        P().bp_season = 1;
    }

    DBUserProperty& P() { return *m_Game->data; }

    // Uses one string as both the achievement id and the task's action, which is how a claim gets
    // from the task to its reward text. Returns a copy of the added row.
    DBBattlePassTask Task(const std::string& action, const std::string& gachabox) {
        bptest::AddAchievement({.id = action, .gachabox = gachabox});
        return *bptest::AddTask(1, "daily", action);
    }

    // Noon on 10 May lies inside the season of 1 May to 1 June. As a member it is constructed
    // before SetUp runs, so the time is already fixed when the season is added.
    bptest::FixedClock m_Clock{Utc(2024, 5, 10, 12)};
    std::shared_ptr<DBBattlePassSeason> m_Season;
};

// --- tasks -----------------------------------------------------------------------------------------

TEST_F(BattlePassActionsTest, TaskClaimGrantsItsTokensOnce) {
    struct Case {
        const char* action;
        const char* gachabox;
        int tokens;
    };
    // Tokens add up on the same player across the cases: 15 after "win3", and still 15 after
    // "plain".
    int total = 0;
    // "Token" without a count is worth 0 tokens, yet the claim still succeeds and completes the
    // achievement.
    for (const Case& c : {Case{"win3", "Token:15", 15}, Case{"plain", "Token", 0}}) {
        SCOPED_TRACE(c.action);
        DBBattlePassTask task = Task(c.action, c.gachabox);
        // Taken before the claim so that the wait below is for this case's own push; in the second
        // case the list already holds the first one's request.
        size_t before = m_Net.requests.size();
        ReplyGold(0);
        auto answer = OfflineLogic::ClaimBPTask(task);
        total += c.tokens;
        EXPECT_EQ(answer->success, 1);
        ASSERT_TRUE(answer->data);
        EXPECT_EQ(answer->data->bp_token, c.tokens);
        EXPECT_EQ(P().bp_token, total);
        EXPECT_TRUE(AchievementUtils::GetAchievementComplete(c.action));
        ASSERT_TRUE(PumpUntil([&] { return m_Net.requests.size() > before; }));
        EXPECT_EQ(BodyOf(m_Net.Last())["asset_source"], "bp_task");
        EXPECT_EQ(BodyOf(m_Net.Last())["gold_change"], 0);

        // The repeat must be refused with 905, leave the total alone and send nothing. The short
        // pump gives a late push time to show up before the requests are counted again.
        size_t requests = m_Net.requests.size();
        auto again = OfflineLogic::ClaimBPTask(task);
        EXPECT_EQ(again->success, 0);
        EXPECT_EQ(again->error_code, 905);
        EXPECT_EQ(P().bp_token, total);
        PumpFor(0.02);
        EXPECT_EQ(m_Net.requests.size(), requests);
    }
}

// The completion flag alone must not count as a claim: with it already set, the first claim still
// pays 5 tokens and the second is refused. Removing the "Login_rc" property is enough to make the
// task claimable again, for a total of 10.
TEST_F(BattlePassActionsTest, LoginTaskFlaggedByTheScreenFirstStillGrantsOnce) {
    DBBattlePassTask login = Task("Login", "Token:5");
    AchievementUtils::SetAchievementComplete("Login");
    EXPECT_EQ(OfflineLogic::ClaimBPTask(login)->success, 1);
    EXPECT_EQ(P().bp_token, 5);
    EXPECT_EQ(OfflineLogic::ClaimBPTask(login)->success, 0);
    EXPECT_EQ(P().bp_token, 5);
    // A new day reopens the task: the home scene's login check removes its flag.
    DBHelper::ClearUserProperty("Login_rc");
    AchievementUtils::SetAchievementComplete("Login");
    EXPECT_EQ(OfflineLogic::ClaimBPTask(login)->success, 1);
    EXPECT_EQ(P().bp_token, 10);
}

// --- track rewards ---------------------------------------------------------------------------------

TEST_F(BattlePassActionsTest, TrackRewardIsRefusedUnlessItMayBeClaimed) {
    // One refused claim: the row asks for 10 tokens, so 9 is one short. In the other cases the
    // tokens suffice, which leaves the named condition as the reason for the refusal.
    struct Case {
        const char* name;
        BPRewardType type;
        int tokens;
        const char* purchase;
        bool claimedBefore;
        const char* premiumBox;
        int code;
    };
    // A starting amount that exposes a wrong grant: a paid "Ruby:5" would turn 3 into 8.
    m_Game->ruby = 3;
    // Claim flags are stored under the reward id, so a fresh id per case keeps an earlier case's
    // flag from deciding a later one.
    int rewardId = 0;
    for (const Case& c :
         {Case{"tokens short", BPRewardType::Normal, 9, "bp_2024_5_1", false, "Ruby:5", 906},
          Case{"premium not bought", BPRewardType::Premium, 10, "", false, "Ruby:5", 906},
          Case{"premium track empty", BPRewardType::Premium, 10, "bp_2024_5_1", false, "", 906},
          Case{"free claimed before", BPRewardType::Normal, 10, "", true, "Ruby:5", 905},
          Case{"premium claimed before", BPRewardType::Premium, 10, "bp_2024_5_1", true, "Ruby:5", 905}}) {
        SCOPED_TRACE(c.name);
        auto row = bptest::AddReward(1, ++rewardId, 10, "Ruby:5", c.premiumBox);
        P().bp_token = c.tokens;
        P().bp_purchase = c.purchase;
        // Code 905 stands for a reward already claimed, 906 for one that may not be claimed. The
        // flag is set directly, so no grant or push happens here.
        if (c.claimedBefore) BattlePassUtils::SetClaim(*row, c.type, 1);
        auto answer = OfflineLogic::ClaimBPReward(*row, c.type, "unused");
        EXPECT_EQ(answer->success, 0);
        EXPECT_EQ(answer->error_code, c.code);
        EXPECT_FALSE(answer->data);
        // A refusal neither sets the flag nor clears one that was there.
        EXPECT_EQ(BattlePassUtils::IsClaim(*row, c.type), c.claimedBefore);
        EXPECT_EQ(m_Game->ruby, 3);
    }
    // Pushes can go out after the call has returned, so time must pass before an empty request
    // list proves anything.
    PumpFor(0.02);
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(BattlePassActionsTest, TrackRewardGrantsAndSetsTheFlagOfItsTrack) {
    auto row = bptest::AddReward(1, 4, 10, "Ruby:5", "Ruby:7");
    // Exactly the 10 tokens the row asks for, so the limit itself counts as reached.
    P().bp_token = 10;
    P().bp_purchase = "bp_2024_5_1";
    ReplyGold(0);
    auto free = OfflineLogic::ClaimBPReward(*row, BPRewardType::Normal, "");
    EXPECT_EQ(free->success, 1);
    ASSERT_TRUE(free->data);
    EXPECT_EQ(free->data->ruby, 5);
    EXPECT_EQ(free->data->asset_source, "battle_pass");
    // The flag's key is built from reward id and track: "bpr_4_0" for the free track of row 4,
    // "bpr_4_1" for its premium track. Claiming one therefore leaves the other open.
    EXPECT_EQ(DBHelper::GetUserProperty("bpr_4_0", ""), "1");
    ASSERT_TRUE(PumpUntil([&] { return !m_Net.requests.empty(); }));
    EXPECT_EQ(BodyOf(m_Net.Last())["asset_source"], "battle_pass");

    ReplyGold(0);
    auto premium = OfflineLogic::ClaimBPReward(*row, BPRewardType::Premium, "");
    EXPECT_EQ(premium->success, 1);
    EXPECT_EQ(premium->data->ruby, 7);
    EXPECT_EQ(DBHelper::GetUserProperty("bpr_4_1", ""), "1");
    // Both tracks of the season's one reward row are now claimed, so nothing may be left pending.
    EXPECT_FALSE(BattlePassUtils::HasPendingReward(1));
}

TEST_F(BattlePassActionsTest, GrantedEquipmentRowsAreWrittenAndQueued) {
    // The row asks for 0 tokens, so the claim needs no further setup. "Sword:2:1" gives one Sword
    // of rarity 2.
    auto row = bptest::AddReward(1, 5, 0, "Sword:2:1", "");
    ReplyGold(0);
    auto answer = OfflineLogic::ClaimBPReward(*row, BPRewardType::Normal, "");
    ASSERT_EQ(answer->success, 1);
    ASSERT_TRUE(answer->data->equipments);
    ASSERT_EQ(answer->data->equipments->size(), 1u);
    const auto& granted = answer->data->equipments->front();
    EXPECT_EQ(granted->e_name_code, "Sword");
    EXPECT_EQ(granted->rarity, 2);
    // Looking the item up by the uid from the answer proves that the stored row is the granted
    // one, not just another Sword.
    ASSERT_TRUE(DBHelper::GetDBPlayerEquipmentFromDB(granted->uid));
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM), 1u);
}

// The value 2 matches neither track. The claim still answers success and stores "bpr_6_2", but
// pays neither the 5 nor the 7 ruby.
TEST_F(BattlePassActionsTest, UnknownRewardTypeGrantsNothingButIsFlagged) {
    auto row = bptest::AddReward(1, 6, 0, "Ruby:5", "Ruby:7");
    m_Game->ruby = 0;
    auto answer = OfflineLogic::ClaimBPReward(*row, static_cast<BPRewardType>(2), "");
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(m_Game->ruby, 0);
    EXPECT_EQ(DBHelper::GetUserProperty("bpr_6_2", ""), "1");
}

// Text that names no known reward gives code 13. The flag must stay unset, or the player would
// lose the reward without having received it.
TEST_F(BattlePassActionsTest, UnreadableRewardTextIsRefusedAndStaysClaimable) {
    auto row = bptest::AddReward(1, 8, 0, "NoSuchThing:1:1", "");
    auto answer = OfflineLogic::ClaimBPReward(*row, BPRewardType::Normal, "");
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 13);
    EXPECT_FALSE(BattlePassUtils::IsClaim(*row, BPRewardType::Normal));
    EXPECT_TRUE(BattlePassUtils::CanClaimNormal(row.get()));
}

// --- premium pass ----------------------------------------------------------------------------------

TEST_F(BattlePassActionsTest, PremiumPurchaseStoresTheSeasonKeyGrantsThePackAndQueuesTheRecord) {
    PurchaseItemData purchase{"vq_bp", "receipt-9", 4.99, "USD", "tx-1"};
    ReplyGold(150);
    auto answer = OfflineLogic::PurchaseBPPremium(purchase, *m_Season);
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(P().bp_purchase, "bp_2024_5_1");
    EXPECT_TRUE(BattlePassUtils::IsPurchasedBP());
    EXPECT_FLOAT_EQ(P().bp_boost->at("hp"), 0.1f);
    EXPECT_EQ(P().purchase_count, 1);
    // The recorded spend is not the bare price: after this one purchase at 4.99 it reads 5.61.
    EXPECT_FLOAT_EQ(P().usd_spent, 5.61f);
    EXPECT_EQ(answer->data->asset_source, "battle_pass_purchase");

    // Written at once, not after the delayed save.
    auto stored = DBService::getInstance().GetList<DBGameData>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->data->bp_purchase, "bp_2024_5_1");

    auto tasks = AllTasks();
    // The count is asserted first because tasks.at(0) below needs a queued record to read.
    ASSERT_EQ(TasksNamed(TaskConstant::TASK_ADD_SHOP_ITEM), 1u);
    auto record = nlohmann::json::parse(tasks.at(0)->data);
    EXPECT_EQ(record["iap_id"], "vq_bp");
    EXPECT_EQ(record["item_code"], "vq_bp");
    EXPECT_EQ(record["receipt"], "receipt-9");
    EXPECT_EQ(record["status"], "complete");
    EXPECT_EQ(record["playerUid"], "player-1");
    // The purchase record exists as a queued task, not as a local shop item row.
    EXPECT_TRUE(DBHelper::GetList<DBPlayerShopItem>().empty());

    ASSERT_TRUE(PumpUntil([&] { return !m_Net.requests.empty(); }));
    auto body = BodyOf(m_Net.Last());
    EXPECT_EQ(body["asset_source"], "battle_pass_purchase");
    EXPECT_EQ(body["gold_change"], 50);
    // A push that succeeded must leave no game data update behind; the extra pumping lets one that
    // is queued late appear.
    PumpFor(0.05);
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_UPDATE_GAME_DATA), 0u);
}

// A refused push must not undo the purchase. The season key stays, and the pack's 50 gold is kept
// as a pending change in the queued update.
TEST_F(BattlePassActionsTest, FailedPremiumPushLeavesAQueuedUpdate) {
    ReplyRefused(2);
    OfflineLogic::PurchaseBPPremium(PurchaseItemData{"vq_bp", "r", 4.99, "USD", "tx"}, *m_Season);
    ASSERT_TRUE(PumpUntil([&] { return TasksNamed(TaskConstant::TASK_UPDATE_GAME_DATA) == 1; }));
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 50);
    EXPECT_EQ(P().bp_purchase, "bp_2024_5_1");
}

}  // namespace
