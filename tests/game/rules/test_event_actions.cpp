// Event start and recharge, event achievement claims, and the box and reward-string grants.
#include "RulesTestEnv.h"

#include "data/tables/BattlePassTables.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/EventTables.h"
#include "data/tables/GachaTables.h"
#include "economy/GachaManager.h"
#include "liveops/AchievementUtils.h"
#include "liveops/EventUtils.h"
#include "net/ErrorCode.h"
#include "rules/TaskConstant.h"

namespace {

// Sets up an event that costs 5 stamina and allows 2 starts a day, and a player with 12 stamina.
// That pays for exactly two starts, 12 to 7 to 2.
class EventActionsTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        m_Event.name_code = "Crypt";
        m_Event.stamina = 5;
        m_Event.daily_cap = 2;
        m_Event.recharge_price = 30;
        m_Event.max_recharge = 1;
        // Stamina of type 1 is charged at a start; type 2, used in a later test, is infinite and
        // is not.
        m_Game->stamina->type = 1;
        m_Game->stamina->value = 12;
        auto sword = std::make_shared<DBEquipment>();
        sword->id = 1;
        sword->name_code = "Sword";
        sword->type = "weapon";
        RowList<DBEquipment> equipment{sword};
        DBHelper::SaveConfigs<DBEquipment>(&equipment);
    }

    void TearDown() override {
        // The random source is set through a static call, so one left in place would outlast this
        // fixture and affect later tests.
        GachaManager::SetRandomSource({});
        RulesTestEnv::TearDown();
    }

    // Runs one start and pumps until its callback has answered. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value; after a timeout the result is null.
    std::shared_ptr<OfflineLogic::BaseResponse> Start() {
        std::shared_ptr<OfflineLogic::BaseResponse> answer;
        OfflineLogic::StartEvent(m_Event, 0, [&](auto r) { answer = r; });
        EXPECT_TRUE(PumpUntil([&] { return answer != nullptr; }));
        return answer;
    }

    // Equal min and max fix the amount a box gives, so no test depends on a random roll. The
    // existing rows are read and saved again together with the new one, so several calls can build
    // up one box.
    void Box(const std::string& boxId, const std::string& item, int count) {
        auto row = std::make_shared<DBGachaBox>();
        row->id = ++m_BoxRowId;
        row->boxId = boxId;
        row->item = item;
        row->min = count;
        row->max = count;
        RowList<DBGachaBox> rows = DBHelper::GetList<DBGachaBox>();
        rows.push_back(row);
        DBHelper::SaveConfigs<DBGachaBox>(&rows);
    }

    DBEvent m_Event;
    int m_BoxRowId = 0;
};

TEST_F(EventActionsTest, StartTakesStaminaAndAnAttemptUntilTheDailyCap) {
    ReplyGold(0);
    auto first = Start();
    EXPECT_EQ(first->success, 1);
    EXPECT_EQ(m_Game->stamina->value, 7);
    EXPECT_EQ(EventUtils::GetAttemp(m_Event), 1);
    EXPECT_EQ(BodyOf(m_Net.Last())["asset_source"], "play_endless_mode");

    ReplyGold(0);
    EXPECT_EQ(Start()->success, 1);
    size_t sent = m_Net.requests.size();
    // After two starts the 2 stamina left would not pay for a third either, so the expected code
    // also shows that the daily cap is reported ahead of short stamina.
    auto refused = Start();
    EXPECT_EQ(refused->success, 0);
    EXPECT_EQ(refused->error_code, ErrorCode::EVENT_NO_ATTEMPT_LEFT);
    EXPECT_EQ(m_Net.requests.size(), sent);
    EXPECT_EQ(m_Game->stamina->value, 2);
}

// With 4 stamina against a cost of 5 the start is refused, and no attempt is counted. The same 4
// is enough once the type is 2, and it stays at 4.
TEST_F(EventActionsTest, StartRefusesShortStaminaButNotInfiniteStamina) {
    m_Game->stamina->value = 4;
    auto refused = Start();
    EXPECT_EQ(refused->error_code, ErrorCode::STAMINA_NOT_ENOUGH);
    EXPECT_EQ(m_Game->stamina->value, 4);
    EXPECT_EQ(EventUtils::GetAttemp(m_Event), 0);

    m_Game->stamina->type = 2;
    ReplyGold(0);
    EXPECT_EQ(Start()->success, 1);
    EXPECT_EQ(m_Game->stamina->value, 4);
}

TEST_F(EventActionsTest, FailedStartPushUndoesTheChargeAndTheAttempt) {
    // Begins at one used attempt, so that undoing the start must lead back to 1; a plain reset to
    // 0 would fail.
    EventUtils::SetAttemp(m_Event, 1);
    ReplyRefused(2);
    auto answer = Start();
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 2);
    EXPECT_EQ(m_Game->stamina->value, 12);
    EXPECT_EQ(EventUtils::GetAttemp(m_Event), 1);
}

// Traces one recharge at a price of 30: with 20 ruby 10 are missing, with 45 ruby 15 remain and
// the used attempts drop from 2 to 0. The second try meets the limit of 1, which is reported even
// though 15 ruby would not pay for it either.
TEST_F(EventActionsTest, RechargeChargesRubyAndGivesTheAttemptsBack) {
    EventUtils::SetAttemp(m_Event, 2);
    m_Game->ruby = 20;
    auto shortOfRuby = OfflineLogic::RechargeEvent(m_Event);
    EXPECT_EQ(shortOfRuby->error_code, ErrorCode::EVENT_NOT_ENOUGH_RUBY);
    EXPECT_EQ(shortOfRuby->ruby_need, 10);
    EXPECT_EQ(EventUtils::GetAttemp(m_Event), 2);

    m_Game->ruby = 45;
    EXPECT_EQ(OfflineLogic::RechargeEvent(m_Event)->success, 1);
    EXPECT_EQ(m_Game->ruby, 15);
    EXPECT_EQ(EventUtils::GetAttemp(m_Event), 0);
    EXPECT_EQ(EventUtils::GetRecharge(m_Event), 1);

    auto atLimit = OfflineLogic::RechargeEvent(m_Event);
    EXPECT_EQ(atLimit->error_code, ErrorCode::EVENT_NO_RECHARGE_LEFT);
    EXPECT_EQ(m_Game->ruby, 15);
}

std::shared_ptr<DBAchievement> EventAchievement(const std::string& id, const std::string& reward) {
    auto row = std::make_shared<DBAchievement>();
    row->achieveId = id;
    row->gachabox = reward;
    return row;
}

// One claim covers three rows: 1 ruby plus 10 makes 11, "Sword:2:1" adds one item, and "Nonsense"
// grants nothing. All three are marked complete, so the unreadable one does not hold up the
// others.
TEST_F(EventActionsTest, AchievementClaimGrantsStoresItemsAndAnswersThePush) {
    m_Game->ruby = 1;
    std::vector<std::shared_ptr<DBAchievement>> list{EventAchievement("World50.0.r3", "Ruby:10"),
                                                     EventAchievement("World50.0.r5", "Sword:2:1"),
                                                     EventAchievement("World50.1.r1", "Nonsense")};
    ReplyGold(0);
    m_Net.Reply(200, R"({"success":1,"error_code":0})");
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    OfflineLogic::GetEventAchievement(list, [&](auto r) { answer = r; });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->success, 1);
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(answer->data->asset_source, "event_achivement");
    EXPECT_EQ(m_Game->ruby, 11);
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    for (const auto& row : list) EXPECT_TRUE(AchievementUtils::GetAchievementComplete(row->achieveId));
}

// The answer passes on the push's error code, but the granted Sword is not taken back. It stays in
// the local rows, and its queued task still has to bring it to the server.
TEST_F(EventActionsTest, FailedAchievementPushIsReportedAndItsItemsStayQueued) {
    std::vector<std::shared_ptr<DBAchievement>> list{EventAchievement("World50.0.r5", "Sword:2:1")};
    ReplyRefused(2);
    std::shared_ptr<OfflineLogic::BaseRewardResponse> answer;
    OfflineLogic::GetEventAchievement(list, [&](auto r) { answer = r; });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 2);
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->name_code, TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM);
}

// Opening this box gives the contents of its three rows together, not one picked from them.
TEST_F(EventActionsTest, StartChestOpensItsBoxOnceAndStoresItsItems) {
    Box("StartChest", "Ruby", 5);
    Box("StartChest", "Sword", 1);
    Box("StartChest", "Gold", 40);
    auto answer = OfflineLogic::GetRewardGacha("StartChest", "start_chest");
    EXPECT_EQ(answer->success, 1);
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(answer->data->ruby, 5);
    EXPECT_EQ(answer->data->gold, 40);
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    // The push carries the box's gold as the gold change.
    ASSERT_FALSE(m_Net.requests.empty());
    // Read without pumping, so the request has to be made before GetRewardGacha returns.
    EXPECT_EQ(BodyOf(m_Net.requests.front())["gold_change"], 40);
}

// The text may name a box or be a reward item itself. "NoBoxNoItem" is neither, and still answers
// success with data that holds 0 ruby.
TEST_F(EventActionsTest, EndlessRewardIsABoxOrOneRewardItem) {
    Box("EndlessTop", "Ruby", 7);
    struct Case {
        const char* reward;
        int ruby;
    } cases[] = {{"EndlessTop", 7}, {"Ruby:3", 3}, {"NoBoxNoItem", 0}};
    for (const Case& c : cases) {
        auto answer = OfflineLogic::GetEndlessRewardString(c.reward, "endless_season_reward");
        EXPECT_EQ(answer->success, 1) << c.reward;
        ASSERT_TRUE(answer->data) << c.reward;
        // Compares the ruby in this answer, not the player's total, so the cases do not add up.
        EXPECT_EQ(answer->data->ruby, c.ruby) << c.reward;
        EXPECT_EQ(answer->data->asset_source, "endless_season_reward");
    }
}

}  // namespace
