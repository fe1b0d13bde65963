/*
 * Runs gift code redemptions against scripted server replies and checks the callback, the ruby
 * balance and the stored code row. The cases form one sequence: balance and rows carry over from
 * case to case, so their order matters.
 */
#include "RulesTestEnv.h"

#include "data/tables/DBPlayerGiftCode.h"
#include "rules/RulesForwards.h"

namespace {

using GiftResp = OfflineLogic::RedeemGiftCodeResponse;

class GiftCodeTest : public RulesTestEnv {};

TEST_F(GiftCodeTest, ServerDecidesAndTheDeviceRedeemsOnce) {
    struct Case {
        const char* name;
        const char* code;
        const char* serverBody;
        bool ok;
        int error;
        int rubyAfter;
        bool redeemedAfter;
    };
    const char* granted = R"({"success":1,"error_code":0,"data":{"rewards":{"ruby":5}}})";
    // Ruby runs 10, 10, 15, 15. The last case gets the same granting reply as the one before it,
    // yet must end in 1401, because the row for WELCOME is already marked as received.
    std::vector<Case> cases = {
        {"server refuses", "BAD", R"({"success":0,"error_code":1400})", false, 1400, 10, false},
        {"accepted without rewards", "EMPTY", R"({"success":1,"error_code":0,"data":{}})", false, 0, 10,
         false},
        {"accepted", "WELCOME", granted, true, 0, 15, true},
        {"already redeemed here", "WELCOME", granted, false, 1401, 15, true},
    };
    m_Game->ruby = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replies left unused by the previous case would otherwise answer this one. The redeem
        // reply goes in first, since it is requested before the push.
        m_Net.replies.clear();
        m_Net.Reply(200, c.serverBody);
        ReplyGold(0);  // the push of a granted reward
        bool called = false;
        bool ok = false;
        int error = -1;
        std::shared_ptr<GiftResp> record;
        RulesForwards::RedeemGiftCode(c.code, [&](bool o, int e, std::shared_ptr<GiftResp> r) {
            called = true;
            ok = o;
            error = e;
            record = r;
        });
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        ASSERT_TRUE(record);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(record->error_code, c.error);
        EXPECT_EQ(record->success, c.ok ? 1 : 0);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
        EXPECT_EQ(DBHelper::GetPlayerGiftCode(c.code)->is_receive, c.redeemedAfter);
        if (c.ok) {
            ASSERT_TRUE(record->data);
            EXPECT_EQ(record->data->ruby, 5);
        }
        // Gives the push that follows a reward time to use its reply before the next case clears
        // the list.
        PumpFor(0.05);
    }
    // Four attempts leave one task, so refusals, the empty grant and the repeated code queue
    // nothing.
    size_t giftTasks = 0;
    for (const auto& t : AllTasks())
        if (t->name_code == TaskConstant::TASK_UPDATE_PLAYER_GIFT_CODE) ++giftTasks;
    EXPECT_EQ(giftTasks, 1u);
}

}  // namespace
