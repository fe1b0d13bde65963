/*
 * Exercises a player rename from the balance check to the stored name, with canned server replies
 * in place of a network. The fixture's helper starts a rename and pumps the loop until the
 * callback reports. The tests then compare that answer with the player row, the game data, the
 * requests sent and the task queue. The cases of the table share one environment, so their order
 * matters.
 */
#include "RulesTestEnv.h"

#include "rules/RulesForwards.h"

namespace {

using NameResp = OfflineLogic::ChangeNameResponse;

class RenameTest : public RulesTestEnv {
protected:
    // A missing answer and a refusal both leave ok false; called tells them apart.
    struct Answer {
        bool called = false;
        bool ok = false;
        int code = -1;
        std::shared_ptr<NameResp> record;
    };

    Answer Rename(const std::string& name) {
        Answer answer;
        RulesForwards::ChangeName(name, [&answer](bool ok, int code, std::shared_ptr<NameResp> r) {
            answer = {true, ok, code, r};
        });
        PumpUntil([&answer] { return answer.called; });
        return answer;
    }
};

TEST_F(RenameTest, BalanceIsCheckedFirstAndOnlyLaterRenamesCost) {
    struct Case {
        const char* name;
        const char* price;  // "name_change_ruby"
        int renamesBefore;
        int ruby;
        int serverCode;  // 0: the server accepts the name
        bool ok;
        int code;
        int rubyNeed;
        int rubyAfter;
        bool asksServer;
    };
    // At price 10 with 9 ruby the shortfall is 10 - 9 = 1, refused with code 26 before any
    // request. With 20 ruby the name reaches the server, whose 27 is passed on and nothing is
    // charged.
    std::vector<Case> cases = {
        // The refusals come first: the player-data task of accepted renames merges into one row.
        {"second rename, short", "10", 1, 9, 0, false, 26, 1, 9, false},
        {"name taken", "10", 1, 20, 27, false, 27, 0, 20, true},
        {"first rename is free", "10", 0, 0, 0, true, 0, 0, 0, true},
        {"second rename costs", "10", 1, 15, 0, true, 0, 0, 5, true},
        {"second rename, exactly the price", "10", 1, 10, 0, true, 0, 0, 0, true},
        {"price not set: free", "-1", 3, 0, 0, true, 0, 0, 0, true},
    };
    auto config = std::make_shared<DBGameConfig>();
    config->id = 900;
    config->name = "name_change_ruby";
    bool anyAccepted = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->value = c.price;
        DBHelper::AddNewItem(config);
        DBHelper::GetPlayer()->username = "Ann";
        m_Game->name_change_count = c.renamesBefore;
        m_Game->ruby = c.ruby;
        // Requests pile up over the cases, so the growth of the count shows whether this case
        // asked.
        size_t sentBefore = RequestsTo("check_name");
        if (c.serverCode == 0)
            m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"name":"Bea"}})");
        else
            ReplyRefused(c.serverCode);
        ReplyGold(0);  // the game-data push of an accepted rename
        Answer a = Rename("Bea");
        ASSERT_TRUE(a.called);
        ASSERT_TRUE(a.record);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.record->ruby_need, c.rubyNeed);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
        EXPECT_EQ(RequestsTo("check_name") > sentBefore, c.asksServer);
        EXPECT_EQ(DBHelper::GetPlayer()->username, c.ok ? "Bea" : "Ann");
        EXPECT_EQ(m_Game->name_change_count, c.renamesBefore + (c.ok ? 1 : 0));
        anyAccepted = anyAccepted || c.ok;
        EXPECT_EQ(TasksNamed(TaskConstant::TASK_UPDATE_PLAYER_DATA), anyAccepted ? 1u : 0u);
        if (c.ok) {
            ASSERT_TRUE(a.record->data);
            EXPECT_EQ(a.record->data->player->username, "Bea");
            // Pointer comparison: the record refers to the live game data itself.
            EXPECT_EQ(a.record->data->game_data, m_Game);
        }
        PumpFor(0.05);
        // A rename refused on balance uses neither reply, and both would still be queued when the
        // next case runs.
        m_Net.replies.clear();
    }
    for (const auto& t : AllTasks()) {
        if (t->name_code == TaskConstant::TASK_UPDATE_PLAYER_DATA) {
            EXPECT_EQ(t->data, R"({"username":"Bea"})");
        }
    }
}

// The missing token is reported as code 4 with a null record, so callers must check the record
// before reading it.
TEST_F(RenameTest, WithoutTokenNothingIsAsked) {
    APIHelper::ClearPlayerToken();
    m_Game->ruby = 50;
    Answer a = Rename("Bea");
    ASSERT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.code, 4);
    EXPECT_FALSE(a.record);
    EXPECT_TRUE(m_Net.requests.empty());
    EXPECT_EQ(DBHelper::GetPlayer()->username, "Ann");
}

}  // namespace
