/*
 * Drives the queue of server updates: TaskCreator stores rows, and UpdateTaskMgr sends them in
 * order, one request at a time, recording status and retries in each row. Advance moves a test
 * clock instead of waiting for real time. Replies are lined up before the clock moves, in the
 * order the requests will use them. A pending row at the front holds back those behind it until it
 * completes or is marked failed.
 */
#include "RulesTestEnv.h"

namespace {

using namespace TaskConstant;

class UpdateQueueTest : public RulesTestEnv {
protected:
    // Reads the rows afresh on each call, so it shows the state after the latest run. -99 means
    // that no row has this id.
    int Status(int id) {
        for (const auto& t : AllTasks())
            if (t->id && *t->id == id) return t->status;
        return -99;
    }
    int Retries(int id) {
        for (const auto& t : AllTasks())
            if (t->id && *t->id == id) return t->retry_count;
        return -99;
    }
};

// Sending the same override twice changes nothing, so the second "A" is dropped. Each increment
// row is a change of its own, and merging two equal ones would lose one. Five calls therefore
// leave four rows.
TEST_F(UpdateQueueTest, OverrideRowsMergeOnlyWhenIdenticalAndIncrementRowsNever) {
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    TaskCreator::AddTaskUpdatePlayerData({{"username", "B"}});
    auto row = std::make_shared<DBPlayerStamina>();
    row->uid = "s1";
    TaskCreator::AddTaskUpdateStamina(*row);
    TaskCreator::AddTaskUpdateStamina(*row);
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0]->data, R"({"username":"A"})");
    EXPECT_EQ(tasks[1]->data, R"({"username":"B"})");
    EXPECT_EQ(tasks[2]->type, TYPE_INCREMENT);
    EXPECT_EQ(tasks[3]->name_code, TASK_UPDATE_STAMINA);
}

// Checks fall at 5 s and 7 s, and each sends one row. The clock stops at 4.9, 5.1, 6.6 and 7.2 s,
// on both sides of each check.
TEST_F(UpdateQueueTest, FirstCheckAfterFiveSecondsThenEveryInterval) {
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    TaskCreator::AddTaskUpdatePlayerData({{"username", "B"}});
    ReplyGold(0);
    ReplyGold(0);
    Advance(4.9);
    EXPECT_EQ(m_Net.requests.size(), 0u);
    Advance(0.2);  // 5.1 s
    ASSERT_EQ(m_Net.requests.size(), 1u);
    EXPECT_NE(m_Net.Last().url.find("/v2/player/update_player_data"), std::string::npos);
    EXPECT_EQ(m_Net.Last().body, R"({"username":"A"})");
    Advance(1.5);  // 6.6 s: the next tick (7 s) has not come
    EXPECT_EQ(m_Net.requests.size(), 1u);
    Advance(0.6);
    ASSERT_EQ(m_Net.requests.size(), 2u);
    EXPECT_EQ(m_Net.Last().body, R"({"username":"B"})");
    auto tasks = AllTasks();
    EXPECT_EQ(tasks[0]->status, TASK_STATUS_COMPLETE);
    EXPECT_EQ(tasks[1]->status, TASK_STATUS_COMPLETE);
}

TEST_F(UpdateQueueTest, FailingRowIsRetriedToTheLimitThenKeptAsFailedAndStopsBlocking) {
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    TaskCreator::AddTaskUpdatePlayerData({{"username", "B"}});
    int first = *AllTasks()[0]->id;
    int second = *AllTasks()[1]->id;
    for (int i = 0; i < 6; ++i) ReplyRefused(2);
    ReplyGold(0);
    // Checks at 5, 7 and so on up to 19 s make eight, one more than the seven requests expected,
    // so a completed row that was sent again would show up in the count.
    Advance(5.0 + 2.0 * 7);
    // Six runs of the first row (retry counts 0..5), then the second row goes out.
    ASSERT_EQ(m_Net.requests.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m_Net.requests[i].body, R"({"username":"A"})");
    EXPECT_EQ(m_Net.requests[6].body, R"({"username":"B"})");
    EXPECT_EQ(Status(first), TASK_STATUS_FAILED);
    EXPECT_EQ(Retries(first), 6);
    EXPECT_EQ(Status(second), TASK_STATUS_COMPLETE);
    EXPECT_NE(LogText().find("kept as failed"), std::string::npos);
}

TEST_F(UpdateQueueTest, RowWithoutRunnerIsMarkedFailedAndTheNextRowRuns) {
    for (const char* name : {TASK_UPDATE_CHEST, TASK_UPDATE_DAILY_GIFT}) {
        SCOPED_TRACE(name);
        UpdateTaskMgr::CreateTask(name, TYPE_INCREMENT, "{}");
    }
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    ReplyGold(0);
    // Leaves four checks for three rows. The single request at the end shows that the two rows
    // without a runner failed without sending anything.
    Advance(5.0 + 2.0 * 3);
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0]->status, TASK_STATUS_FAILED);
    EXPECT_EQ(tasks[1]->status, TASK_STATUS_FAILED);
    EXPECT_EQ(tasks[2]->status, TASK_STATUS_COMPLETE);
    EXPECT_EQ(m_Net.requests.size(), 1u);
}

TEST_F(UpdateQueueTest, CreatePlayerBlocksUntilMarkedCompleteAndNeverCountsRetries) {
    TaskCreator::AddTaskCreatePlayer();
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    // Eight refusals go past the six at which an ordinary row is marked failed, so a create-player
    // row that counted its retries would have given up and let the next row through.
    for (int i = 0; i < 8; ++i) ReplyRefused(2);
    Advance(5.0 + 2.0 * 7);
    EXPECT_EQ(RequestsTo("/v2/player/create_player"), 8u);
    EXPECT_EQ(RequestsTo("/v2/player/update_player_data"), 0u);
    EXPECT_EQ(AllTasks()[0]->retry_count, 0);
    EXPECT_EQ(AllTasks()[0]->status, TASK_STATUS_PENDING);
    UpdateTaskMgr::SetCreatePlayerFalse();
    ReplyGold(0);
    Advance(2.0);
    EXPECT_EQ(RequestsTo("/v2/player/update_player_data"), 1u);
}

TEST_F(UpdateQueueTest, NoTokenFailsTheRowAndNoNetworkSkipsTheTick) {
    // A row queued while no account is signed in belongs to none, so the run without a token takes it.
    APIHelper::ClearPlayerToken();
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    engine::SetInternetReachable(false);
    std::vector<bool> outcomes;
    UpdateTaskMgr::getInstance().ImmediatelyRunTask([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(AllTasks()[0]->retry_count, 0);
    engine::SetInternetReachable(true);
    APIHelper::ClearPlayerToken();
    // With the network back, the run fails for lack of a token and costs the row a retry. This
    // outcome arrives while Update is pumped, whereas the offline one is there as soon as the call
    // returns.
    UpdateTaskMgr::getInstance().ImmediatelyRunTask([&](bool ok) { outcomes.push_back(ok); });
    PumpUntil([&] {
        UpdateTaskMgr::getInstance().Update();
        return outcomes.size() == 2;
    });
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
    EXPECT_EQ(AllTasks()[0]->retry_count, 1);
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(UpdateQueueTest, TickDuringAnOpenPassChangesNothing) {
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    UpdateTaskMgr& mgr = UpdateTaskMgr::getInstance();
    mgr.CheckTask();
    EXPECT_TRUE(mgr.hasTaskRunning);
    // The first pass is still open, so this check must not start another. One reply is therefore
    // enough for the single request.
    mgr.CheckTask();
    ReplyGold(0);
    PumpUntil([&] {
        mgr.Update();
        return !mgr.hasTaskRunning;
    });
    EXPECT_EQ(m_Net.requests.size(), 1u);
}

TEST_F(UpdateQueueTest, QueuedRowsSurviveARestartAndAreSentOnce) {
    TaskCreator::AddTaskUpdatePlayerData({{"username", "A"}});
    auto stamina = std::make_shared<DBPlayerStamina>();
    stamina->uid = "s1";
    TaskCreator::AddTaskUpdateStamina(*stamina);
    // The game closes before the queue ran.
    UpdateTaskMgr::ResetForTests();
    // Manager and helper are reset before the database closes, so the rows found later have to
    // come from the reopened database and not from memory.
    DBHelper::ResetForTests();
    DBService::getInstance().Close();
    OpenDb();
    UpdateTaskMgr::getInstance().SetClock([this] { return m_Clock; });
    UpdateTaskMgr::getInstance().Update();
    ReplyGold(0);
    ReplyGold(0);
    // Seven checks for two rows leave spare ones, in which a completed row would be sent again if
    // its status had not been stored.
    Advance(5.0 + 2.0 * 6);
    EXPECT_EQ(RequestsTo("/v2/player/update_player_data"), 1u);
    EXPECT_EQ(RequestsTo("/v2/stamina/update_stamina"), 1u);
    EXPECT_EQ(m_Net.requests.size(), 2u);
    for (const auto& t : AllTasks()) EXPECT_EQ(t->status, TASK_STATUS_COMPLETE);
}

}  // namespace
