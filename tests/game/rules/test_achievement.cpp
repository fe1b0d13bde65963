/*
 * Checks how claiming an achievement orders its requests and its answer. An accepted claim is
 * followed by a reload, and the caller hears back only once that second request has gone out; a
 * refusal or a lost connection is answered after the claim alone. Replies are queued beforehand on
 * the fake transport.
 */
#include "RulesTestEnv.h"

#include "data/tables/BattlePassTables.h"
#include "rules/RulesForwards.h"

namespace {

using AchResp = OfflineLogic::AchievementResponse;

class AchievementTest : public RulesTestEnv {};

TEST_F(AchievementTest, AcceptedClaimReloadsBeforeAnsweringAndRefusalPassesThrough) {
    struct Case {
        const char* name;
        int claimStatus;  // 0: no connection
        const char* claimBody;
        bool hasRecord;
        int success;
        int code;
        size_t requests;  // the claim, plus the reload when accepted
    };
    std::vector<Case> cases = {
        {"accepted", 200, R"({"success":1,"error_code":0,"data":{}})", true, 1, 0, 2},
        {"refused", 200, R"({"success":0,"error_code":1101})", true, 0, 1101, 1},
        {"no connection", 0, "", false, 0, 0, 1},
    };
    DBAchievement achievement;
    achievement.achieveId = "kill_100";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Net.requests.clear();
        // A case that makes one request leaves its second reply unused, and the next case would
        // receive it as its own.
        m_Net.replies.clear();
        m_Net.Reply(c.claimStatus, c.claimBody);
        // The reload is refused on purpose: the caller must still get the claim's success.
        ReplyRefused(2);  // the reload, if one is made
        int calls = 0;
        std::shared_ptr<AchResp> got;
        size_t requestsWhenAnswered = 0;
        RulesForwards::ReceiveAchievement(achievement, [&](std::shared_ptr<AchResp> r) {
            ++calls;
            got = r;
            requestsWhenAnswered = m_Net.requests.size();
        });
        ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
        // Extra time for a second callback or a late request to show up.
        PumpFor(0.05);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(requestsWhenAnswered, c.requests);
        EXPECT_EQ(m_Net.requests.size(), c.requests);
        EXPECT_NE(m_Net.requests.at(0).url.find("/achievement/claim"), std::string::npos);
        EXPECT_NE(m_Net.requests.at(0).body.find("kill_100"), std::string::npos);
        ASSERT_EQ(got != nullptr, c.hasRecord);
        if (got) {
            EXPECT_EQ(got->success, c.success);
            EXPECT_EQ(got->error_code, c.code);
        }
    }
}

}  // namespace
