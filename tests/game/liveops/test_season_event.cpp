// The season event's rules on a record of its own: event and spin days, check-in cells and milestones,
// the spin price ladder and daily reset, the wheel's draw, the shop's limits and the reward codes.
#include <gtest/gtest.h>

#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "liveops/SeasonEventRules.h"

namespace {

using engine::DateTime;
using R = SeasonEventRules;

// The maps in the event record are optional and absent until something is stored, so the first
// write creates the map. A later write to the same key replaces the value.
void Put(std::optional<std::map<int, int>>& field, int key, int value) {
    if (!field) field.emplace();
    (*field)[key] = value;
}

// Makes a reward row in memory, without a table. With type 0 it is a check-in cell for that day;
// with type 1 the day is the number of check-ins a milestone needs.
DBSeasonEventReward Day(int rewardId, int day, const std::string& reward = "Gold:10", int type = 0) {
    DBSeasonEventReward row;
    row.reward_id = rewardId;
    row.day = day;
    row.type = type;
    row.item_reward = reward;
    return row;
}

TEST(SeasonEventRulesTest, EventDayCountsFullDaysAndSpinDayCountsDates) {
    const DateTime start(2026, 12, 24, 10, 0, 0);
    // 25 December at 9:00 is 23 hours after the start: no full day yet, but already the next date,
    // so the two counters differ.
    EXPECT_EQ(R::EventDay(DateTime(2026, 12, 25, 9, 0, 0), start), 0);
    EXPECT_EQ(R::SpinDay(DateTime(2026, 12, 25, 9, 0, 0), start), 1);
    EXPECT_EQ(R::EventDay(DateTime(2026, 12, 28, 10, 0, 0), start), 4);
    EXPECT_EQ(R::EventDay(DateTime(2026, 12, 23, 12, 0, 0), start), 0);  // toward zero before the start
    // 49 hours before the start are two full days and one hour, which is cut to -2.
    EXPECT_EQ(R::EventDay(DateTime(2026, 12, 22, 9, 0, 0), start), -2);
}

TEST(SeasonEventRulesTest, CheckInCellsAfterThreeCheckInsOnTheFifthDay) {
    SeasonEventData data;
    std::vector<DBSeasonEventReward> days;
    for (int d = 1; d <= 7; ++d) days.push_back(Day(d, d));
    data.last_day_login = 0;
    for (int d = 0; d < 3; ++d) {
        // The event day counts from 0 and the cells from 1, so on event day d the cell of day d +
        // 1 is today's.
        data.last_day_login = d;
        ASSERT_EQ(R::DayState(data, days[d]), CheckInState::Today);
        R::RecordCheckIn(data, days[d]);
    }
    EXPECT_EQ(data.login_count, 3);
    // Three check-ins have raised the value to 3. Taking the maximum moves it to 4 without ever
    // lowering it, which makes cell 5 today's, leaves cell 4 missed and keeps cell 6 locked.
    data.last_day_login = std::max(data.last_day_login, 4);  // opened on event day 4
    EXPECT_EQ(R::DayState(data, days[0]), CheckInState::Complete);
    EXPECT_EQ(R::DayState(data, days[3]), CheckInState::Missed);  // bought back for 150 ruby
    EXPECT_EQ(R::DayState(data, days[4]), CheckInState::Today);
    EXPECT_EQ(R::DayState(data, days[5]), CheckInState::Locked);

    // Buying the missed day keeps the later event day; checking in today's cell raises it to the cell's day.
    R::RecordCheckIn(data, days[3]);
    EXPECT_EQ(data.last_day_login, 4);
    R::RecordCheckIn(data, days[4]);
    EXPECT_EQ(data.last_day_login, 5);
    // The value has now passed the cell's day, yet the cell reads as complete and not as missed,
    // because the recorded check-in counts first.
    EXPECT_EQ(R::DayState(data, days[4]), CheckInState::Complete);
}

TEST(SeasonEventRulesTest, MilestonesCountCheckInsAndAreClaimedOnce) {
    SeasonEventData data;
    const DBSeasonEventReward milestone = Day(101, 3, "Gold:800,KeyWood:1", 1);
    data.login_count = 2;
    EXPECT_EQ(R::Milestone(data, milestone), MilestoneState::Locked);
    // Reaching the needed number exactly is enough to claim.
    data.login_count = 3;
    EXPECT_EQ(R::Milestone(data, milestone), MilestoneState::Claimable);
    Put(data.daily_login_check_point, 101, 1);
    // Once the claim is stored under reward_id 101, further check-ins do not open the milestone
    // again.
    data.login_count = 6;
    EXPECT_EQ(R::Milestone(data, milestone), MilestoneState::Blocked);
}

TEST(SeasonEventRulesTest, SpinPricesFollowTheLadderAndTheCache) {
    SeasonEventData data;
    std::vector<int> prices;
    for (int roll = 0; roll < 11; ++roll) {
        data.spin_time = roll;
        prices.push_back(R::NextSpinPrice(data));
    }
    // The price is 50 times the rolls made, from 0 up to 450 at nine rolls; at ten rolls it is
    // 150.
    EXPECT_EQ(prices, (std::vector<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 150}));
    // A cached price wins over the ladder and stays across days.
    Put(data.spin_price, 1, 25);
    // With no rolls made the ladder would say free, but the price cached under key 1, that of the
    // first roll, is returned.
    data.spin_time = 0;
    EXPECT_EQ(R::NextSpinPrice(data), 25);
}

TEST(SeasonEventRulesTest, FirstSpinOfADayIsFreeAndARebuildThatDayLosesIt) {
    SeasonEventData data;  // fresh: last_spin_day -1
    // A prize flag left from an earlier day, there to show that the reset sets it back to 0.
    Put(data.item_spin_check, 1, 1);
    EXPECT_TRUE(R::ResetDailySpin(data, 4, {1, 2}));
    EXPECT_EQ(data.free_spin_exist, 1);
    EXPECT_EQ(data.current_spin_price, 0);
    EXPECT_EQ((*data.item_spin_check)[1], 0);

    // The same day again is no reset: the call returns false, the free spin is gone, and the price
    // follows the two rolls made, 2 x 50 = 100.
    data.spin_time = 2;
    EXPECT_FALSE(R::ResetDailySpin(data, 4, {1, 2}));
    EXPECT_EQ(data.free_spin_exist, 0);
    EXPECT_EQ(data.current_spin_price, 100);
    // A later day resets the roll count, so the ladder starts again from free.
    EXPECT_TRUE(R::ResetDailySpin(data, 5, {1, 2}));
    EXPECT_EQ(data.spin_time, 0);
}

TEST(SeasonEventRulesTest, DrawKeepsTheFirstEligibleBoundAndForcesTheLastCell) {
    using Cell = SeasonEventRules::WheelCell;
    // Replaces the random source and returns the upper end of the range, which makes each draw
    // predictable.
    auto last = [](int, int high) { return high; };
    {
        SeasonEventData data;
        data.spin_time = 6;
        const std::vector<Cell> cells{{1, 10, 0}, {2, 10, 0}, {3, 10, 5}};
        EXPECT_EQ(R::Draw(data, cells, last), 1);  // the third cell is past the first cell's bound of 0
        // Draw returns the position in the list, while the won flag is stored under the cell's id:
        // position 1 is id 2.
        EXPECT_EQ((*data.item_spin_check)[2], 1);
    }
    {
        SeasonEventData data;
        data.spin_time = 1;
        // Cell 1 is already won and cell 2 has a bound of 6 with only one roll made. The last cell
        // is forced all the same, and the roll count jumps to its bound.
        Put(data.item_spin_check, 1, 1);
        const std::vector<Cell> cells{{1, 10, 0}, {2, 10, 6}};
        EXPECT_EQ(R::Draw(data, cells, last), 1);
        EXPECT_EQ(data.spin_time, 6);
    }
    {
        SeasonEventData data;
        // When every cell has been won there is nothing left to draw, and the result is -1.
        Put(data.item_spin_check, 1, 1);
        EXPECT_EQ(R::Draw(data, {{1, 10, 0}}, last), -1);
    }
}

TEST(SeasonEventRulesTest, ShopLimitsAndTheirTexts) {
    SeasonEventData data;
    DBSeasonShopItem item;
    item.item_code = "4";
    item.data = std::make_shared<SeasonShopItemData>();
    item.data->limit = 2;
    // No purchase map exists yet, which counts as nothing bought, so the full limit remains.
    EXPECT_EQ(R::ShopRemaining(data, item), 2);
    // The key 4 is the numeric form of item_code, and two purchases use up the limit.
    Put(data.item_shop_check, 4, 2);
    EXPECT_EQ(R::ShopRemaining(data, item), 0);
    // A remaining count of 101 is shown as the infinity sign and not as a number.
    EXPECT_EQ(R::RemainingText(101), "\u221E");
    EXPECT_EQ(R::RemainingText(1), "1 time left");
    EXPECT_EQ(R::RemainingText(5), "5 times left");
}

TEST(SeasonEventRulesTest, RewardCodesBySource) {
    auto checkIn = R::Bundle(SeasonRewardSource::CheckIn, "EventToken:50");
    EXPECT_EQ(checkIn->event_item, 50);
    // A malformed code still returns a bundle, only an empty one, so the result can be used
    // without a null check.
    EXPECT_EQ(R::Bundle(SeasonRewardSource::CheckIn, "Gold:1:2:3:4")->CountItems(), 0);  // five fields: nothing

    auto milestone = R::Bundle(SeasonRewardSource::Milestone, "Gold:500,KeyGold:1,KeyGold:1,Gold:800");
    EXPECT_EQ(milestone->gold, 800);  // a scalar listed twice grants the last amount
    // Keys behave differently from scalars: two entries of one gold key each add up to 2.
    EXPECT_EQ(milestone->keys["gold"], 2);

    // A shop code carries no amount of its own, so the amount is passed as a separate argument.
    auto shop = R::Bundle(SeasonRewardSource::Shop, "Ruby", 50);
    EXPECT_EQ(shop->ruby, 50);
    EXPECT_EQ(R::Bundle(SeasonRewardSource::Wheel, "Spin:1")->spin, 1);
    // The accepted kinds depend on the source. A kind the wheel does not know is ignored and
    // leaves its field at 0.
    EXPECT_EQ(R::Bundle(SeasonRewardSource::Wheel, "Stamina:5")->stamina, 0);  // not a wheel kind
}

}  // namespace
