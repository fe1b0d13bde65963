/*
 * Checks that the RulesForwards calls hand their result to the callback before they return. Into
 * turns a Reported into such a callback, so a test can run an action and read the outcome on the
 * next line, without pumping. The ruby balance in m_Game is shared by the cases and is therefore
 * set again before each run.
 */
#include "RulesTestEnv.h"

#include "rules/RulesForwards.h"

namespace {

using Resp = DataServices::API::Response::BaseResponse;

class ForwardsTest : public RulesTestEnv {};

struct Reported {
    bool called = false;
    bool ok = false;
    // Starts at -1, a value no case expects, so an untouched code can't pass for the success code
    // 0.
    int code = -1;
    bool hasRecord = false;
};

template <class T>
OfflineLogic::ReplyCallback<T> Into(Reported& out) {
    // Holds out by reference, so the Reported must outlive the callback. Of the record only its
    // presence is kept.
    return [&out](bool ok, int code, std::shared_ptr<T> record) {
        out = {true, ok, code, record != nullptr};
    };
}

TEST_F(ForwardsTest, CallbacksReportTheLocalAnswerAtOnce) {
    using Pop = OfflineLogic::BuyGoldPopupResponse;
    using Rev = OfflineLogic::UsingReviveResponse;
    struct Case {
        const char* name;
        std::function<void(Reported&)> run;
        bool ok;
        int code;
        int64_t rubyAfter;
    };
    // Each run starts with 5 ruby: a price of 2 leaves 3, a reward of 4 gives 9, and the refused
    // prices 8 and 6 leave 5.
    std::vector<Case> cases = {
        {"buy gold, ruby short", [](Reported& r) { RulesForwards::BuyGoldRubyPopup(8, 100, Into<Pop>(r)); },
         false, 26, 5},
        {"buy gold, paid", [](Reported& r) { RulesForwards::BuyGoldRubyPopup(2, 100, Into<Pop>(r)); }, true,
         0, 3},
        {"revive for ruby, short", [](Reported& r) { RulesForwards::UsingReviveRuby(6, 1, Into<Rev>(r)); },
         false, 1900, 5},
        {"advert ruby",
         [](Reported& r) { RulesForwards::WatchAdsRuby(4, Into<OfflineLogic::WatchAdsRubyResponse>(r)); },
         true, 0, 9},
        {"gain stamina",
         [](Reported& r) { RulesForwards::GainStamina(1, Into<OfflineLogic::GainStaminaResponse>(r)); }, true,
         0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Game->ruby = 5;
        Reported got;
        c.run(got);
        EXPECT_TRUE(got.called);
        EXPECT_EQ(got.ok, c.ok);
        EXPECT_EQ(got.code, c.code);
        EXPECT_TRUE(got.hasRecord);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
    }
}

TEST_F(ForwardsTest, AnySuccessAboveZeroIsOkAndNoCallbackIsSkipped) {
    struct Case {
        int success;
        bool ok;
    };
    for (const Case& c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.success);
        auto answer = std::make_shared<Resp>();
        answer->success = c.success;
        Reported got;
        // Report is called directly, because only a hand-made answer can carry a success of 2.
        RulesForwards::Report<Resp>(answer, Into<Resp>(got));
        EXPECT_EQ(got.ok, c.ok);
    }
    m_Game->ruby = 5;
    RulesForwards::WatchAdsRuby(4, nullptr);  // the action still runs without anyone to tell
    EXPECT_EQ(m_Game->ruby, 9);
}

}  // namespace
