#pragma once
// The season event's rules on the player's season-event record: the event day and spin day, the check-in
// cells and the milestones they unlock, the spin price ladder, the daily spin reset, the wheel's draw and
// the event shop's limits, and the reward codes of each source turned into bundles. Charges and grants are
// made by the season-event screens through the rules layer; everything here only reads and writes the
// record, so it can be tested on a record of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

struct OfferData;
struct SeasonEventData;
class DBSeasonEventReward;
class DBSeasonShopItem;
class DBSeasonSpinItem;

enum class CheckInState { Complete, Missed, Today, Locked };
enum class MilestoneState { Locked, Claimable, Blocked };
enum class SeasonRewardSource { CheckIn, Milestone, Shop, Wheel };

class SeasonEventRules {
public:
    static constexpr int kMissedDayRuby = 150;
    static constexpr int kPriceBeyondLadder = 150;
    static constexpr int kShopAlertItems = 100;

    // Whole days since the start time, toward zero (negative before it).
    static int EventDay(const engine::DateTime& today, const engine::DateTime& start);
    // Calendar dates between today and the start's date.
    static int SpinDay(const engine::DateTime& today, const engine::DateTime& start);

    // --- check-in and milestones -------------------------------------------------------------------
    static CheckInState DayState(SeasonEventData& data, const DBSeasonEventReward& day);
    // Marks the day checked in: claimed, last_day_login raised to it, one more check-in.
    static void RecordCheckIn(SeasonEventData& data, const DBSeasonEventReward& day);
    static MilestoneState Milestone(SeasonEventData& data, const DBSeasonEventReward& milestone);

    // --- the wheel ---------------------------------------------------------------------------------
    // The local ladder: 0, 50, ..., 450 for 0 to 9 rolls made, 150 from 10 on.
    static int GetLocalSpinPrice(int rolls);
    // The price of roll spin_time + 1: the cached price, else the ladder's, which is then cached.
    static int NextSpinPrice(SeasonEventData& data);
    // Once per spin day: rolls 0, a free spin, every cell unlocked. True when a new spin day began.
    static bool ResetDailySpin(SeasonEventData& data, int spinDay, const std::vector<int>& cellIds);
    struct WheelCell {
        int id = 0;
        int rate = 0;
        int drop_after = 0;
    };
    // Draws a cell among the unlocked ones in wheel order (index into `cells`), -1 when none is eligible;
    // `random(1, total)` draws a whole number from 1 to total inclusive. Raises spin_time for a forced last
    // cell and locks the drawn one.
    static int Draw(SeasonEventData& data, const std::vector<WheelCell>& cells,
                    const std::function<int(int, int)>& random);

    // --- the shop ----------------------------------------------------------------------------------
    static int ShopRemaining(SeasonEventData& data, const DBSeasonShopItem& item);
    // "∞" above 100, "1 time left", else "N times left".
    static std::string RemainingText(int remaining);

    // --- reward codes ------------------------------------------------------------------------------
    // The bundle of a reward code as its source reads it (a milestone's items joined by ","); `amount` is
    // the shop article's value. Unknown kinds give an empty bundle.
    static std::shared_ptr<OfferData> Bundle(SeasonRewardSource source, const std::string& code, int amount = 0);
};
