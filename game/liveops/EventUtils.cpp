/*
 * Turns an event's schedule row into its current or next window and clears the player's per-event
 * data when the server day changes. GetEventAvailable is the centre: the expiry check, the sort
 * order and the reset all ask it whether a window is running, so they follow the same clock and
 * tester switch. Counters are stored under keys built from the event's name_code, while room
 * progress goes by worldId and difficulty. LevelsVariable supplies the name that links that room
 * progress to the achievements, both when they are reset and when newly reached ones are
 * collected.
 */
#include "liveops/EventUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ConnectionPoint.h"
#include "app/LanguageUtils.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/SeedRules.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "liveops/AchievementUtils.h"
#include "rules/UserData.h"

namespace {

// The run state's server time and the tester switch, installed at start-up.
engine::ConnectionPoint<engine::DateTime()>& ServerClock() {
    // A function-local static is built on first use, so code running during static initialisation
    // can already call this accessor. Until another function is installed, the lambda supplies the
    // device time.
    static engine::ConnectionPoint<engine::DateTime()> clock{"EventUtils.ServerClock", [] { return engine::DateTime::Now(); }};
    return clock;
}

engine::ConnectionPoint<bool()>& TesterCheck() {
    static engine::ConnectionPoint<bool()> check{"EventUtils.TesterCheck", [] { return false; }};
    return check;
}

// The comma expression calls both accessors during static initialisation, so both connection
// points exist without waiting for their first real use. The value itself is never read.
[[maybe_unused]] const bool kListed = (ServerClock(), TesterCheck(), true);

// Kind "attempt_" and name_code "abc" give "event_attempt_abc". Changing a part of the key leaves
// the values already stored under the old name unread.
std::string CounterKey(const char* kind, const DBEvent& event) {
    return std::string(EventUtils::EVENT_PREFIX) + kind + event.name_code;
}

// The getters default to 0, so a removed key reads the same as a stored zero and a reset leaves no
// entry behind.
void SetOrClear(const std::string& key, int value) {
    if (value == 0)
        UserData::ClearKey(key);
    else
        UserData::SetDataInt(key, value);
}

// fromDay counts days from the event's first start. The end is one second before the next day
// boundary, so start + 14 days with duration 2 ends one second before start + 16 days.
EventWindow Window(const engine::DateTime& start, double fromDay, int duration, bool running) {
    EventWindow window;
    window.running = running;
    window.start = start.AddDays(fromDay);
    window.end = start.AddDays(fromDay + duration).AddSeconds(-1);
    return window;
}

}  // namespace

void EventUtils::SetServerClock(std::function<engine::DateTime()> serverNow) {
    ServerClock() = std::move(serverNow);
}

engine::DateTime EventUtils::ServerNow() {
    return ServerClock()();
}

void EventUtils::SetTesterCheck(std::function<bool()> isTester) {
    TesterCheck() = std::move(isTester);
}

// Before the first start the result is the first window, not running; after it, the window of the
// current cycle while that runs, otherwise the next one. With day_repeat 7 and duration 2, day
// 15.5 lies in cycle 2, which began on day 14, and 1.5 < 2 means running. On day 17 the difference
// is 3, so the window starting on day 21 is returned.
EventWindow EventUtils::GetEventAvailable(const DBEvent& event) {
    engine::DateTime now = ServerNow();
    // Testers skip the schedule altogether, even for an event whose start date lies ahead.
    if (TesterCheck()()) {
        engine::DateTime today = now.Date();
        return {true, today, today.AddDays(1).AddSeconds(-1)};
    }
    const engine::DateTime& start = event.start_date;
    if (now < start) return Window(start, 0, event.duration, false);
    // The fraction is kept because the duration test below needs the time of day; only the cycle
    // count works with whole days.
    double days = static_cast<double>((now - start).Ticks()) / engine::TimeSpan::kTicksPerDay;
    int repeat = std::max(event.day_repeat, 0);  // a negative repeat is read as a single window
    long long cycles = repeat > 0 ? static_cast<long long>(std::trunc(days)) / repeat : 0;
    double cycleStart = static_cast<double>(cycles * repeat);
    if (days - cycleStart < event.duration) return Window(start, cycleStart, event.duration, true);
    // Without a repeat this gives back the one window that is already over, so a start in the past
    // is possible here.
    return Window(start, cycleStart + repeat, event.duration, false);
}

// An event that has not started yet, or is between two windows, also counts as expired.
bool EventUtils::IsExpiredEvent(const std::string& nameCode) {
    auto event = DBHelper::GetEventByNameCode(nameCode);
    return !event || !GetEventAvailable(*event).running;
}

// Equal state and equal start give false in both directions, as a sort comparison requires.
bool EventUtils::CompareEvent(const DBEvent& a, const DBEvent& b) {
    EventWindow wa = GetEventAvailable(a);
    EventWindow wb = GetEventAvailable(b);
    if (wa.running != wb.running) return wa.running;
    return wa.start < wb.start;
}

// Month and day are not padded, so the text suits equality tests but not sorting: "2024_10_1"
// sorts before "2024_3_5".
std::string EventUtils::DailyKey(const engine::DateTime& date) {
    return std::to_string(date.Year()) + "_" + std::to_string(date.Month()) + "_" +
           std::to_string(date.Day());
}

bool EventUtils::CheckResetEvent() {
    std::string today = DailyKey(ServerNow());
    // The test is for a different day, not a later one, so a clock that moves back across midnight
    // also triggers a reset.
    const bool reset = UserData::GetDataString(EVENT_DAILY_TIME, "") != today;
    if (reset) {
        for (const auto& event : DBHelper::GetListEvents())
            if (event) ResetEvent(*event);
        // Marks the day as handled; otherwise each further call on the same day would clear the
        // counters again.
        UserData::SetDataString(EVENT_DAILY_TIME, today);
    }
    DBHelper::PersitGameData();
    return reset;
}

// The chosen difficulty is not touched, so it carries over from day to day. For a tester the
// window always runs, so the achievements stay as well.
void EventUtils::ResetEvent(const DBEvent& event) {
    SetAttemp(event, 0);
    SetRecharge(event, 0);
    SetShardRun(event, 0);
    // A closed window takes its achievements with it, so the next window starts unclaimed.
    if (!GetEventAvailable(event).running) ClearAchivement(event);
}

// Everything here is keyed by worldId, so two events sharing a world also share this progress. It
// covers all four difficulties, even if the event offers fewer.
void EventUtils::ClearAchivement(const DBEvent& event) {
    UserData::ClearEventRoomComplete(event.worldId);
    for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        for (const auto& achievement :
             DBHelper::GetListAchievementByVariable(LevelsVariable(event.worldId, difficulty)))
            if (achievement) AchievementUtils::ResetAchievementComplete(achievement->achieveId);
    }
}

int EventUtils::GetAttemp(const DBEvent& event) {
    return UserData::GetDataInt(CounterKey("attempt_", event), 0);
}

void EventUtils::SetAttemp(const DBEvent& event, int value) {
    SetOrClear(CounterKey("attempt_", event), value);
}

int EventUtils::GetRecharge(const DBEvent& event) {
    return UserData::GetDataInt(CounterKey("recharge_", event), 0);
}

void EventUtils::SetRecharge(const DBEvent& event, int value) {
    SetOrClear(CounterKey("recharge_", event), value);
}

int EventUtils::GetShardRun(const DBEvent& event) {
    return UserData::GetDataInt(CounterKey("sr_", event), 0);
}

void EventUtils::SetShardRun(const DBEvent& event, int value) {
    UserData::SetDataInt(CounterKey("sr_", event), value);
}

// This key has its own form, "event_diff_" + name_code, and does not pass through CounterKey.
int EventUtils::GetEventDiff(const DBEvent& event) {
    return UserData::GetDataInt(std::string(EVENT_DIFFICULT) + "_" + event.name_code, 0);
}

void EventUtils::SetEventDiff(const DBEvent& event, int difficulty) {
    UserData::SetDataInt(std::string(EVENT_DIFFICULT) + "_" + event.name_code, difficulty);
}

// With difficult = 3 the sequence is 0, 1, 2, 0; with 1 or less the result stays 0 for a
// difficulty of 0 or above.
int EventUtils::NextDifficulty(const DBEvent& event, int difficulty) {
    int next = difficulty + 1;
    return next >= event.difficult ? 0 : next;
}

std::string EventUtils::GetDifficultString(int difficulty) {
    // The order must match the EventDifficult values, since the number is used directly as the
    // index.
    static const char* const names[kDifficultyCount] = {"easy", "normal", "hard", "nightmare"};
    if (difficulty < 0 || difficulty >= kDifficultyCount) {
        engine::LogError("No event difficulty {}", difficulty);
        return std::to_string(difficulty);
    }
    return LanguageUtils::GetLocalizeShort(names[difficulty]);
}

std::shared_ptr<OfferData> EventUtils::GetEventPossibleReward(const DBEvent& event, int /*difficulty*/) {
    auto bundle = std::make_shared<OfferData>();
    // An event without reward data gets an empty bundle rather than a null pointer, so callers
    // need no null check.
    if (!event.data || !event.data->prewards) return bundle;
    for (const std::string& entry : *event.data->prewards) {
        // One entry may hold several item names separated by commas, and each name is looked up on
        // its own.
        for (const std::string& name : SeedRules::Split(entry, ',')) {
            auto part = GachaManager::GetByBoxItemByName(name, "", 1, 0, false, false);
            if (!part)
                engine::LogWarning("Event \"{}\": possible reward \"{}\" is no item", event.name_code, name);
            bundle->AddOffer(part.get());
        }
    }
    return bundle;
}

RowList<DBAchievement> EventUtils::GetEventAchievements(const DBEvent& event, int difficulty) {
    std::string world = "World" + std::to_string(event.worldId);
    // For world 3 and difficulty 1 the marker is "World3.1". The type lookup gives the
    // achievements of the whole world, and the id text then picks out the difficulty.
    std::string marker = world + "." + std::to_string(difficulty);
    RowList<DBAchievement> list;
    for (const auto& achievement : DBHelper::GetListAchievementByType(world))
        if (achievement && achievement->achieveId.find(marker) != std::string::npos)
            list.push_back(achievement);
    return list;
}

// Only collects: nothing is marked as claimed here, so repeated calls return the same achievements
// until their complete flag is set.
RowList<DBAchievement> EventUtils::CheckEventAchievementSuccess(const DBEvent& event) {
    RowList<DBAchievement> reached;
    for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        int rooms = UserData::GetEventRoomComplete(event.worldId, difficulty);
        for (const auto& achievement :
             DBHelper::GetListAchievementByVariable(LevelsVariable(event.worldId, difficulty))) {
            // Claimed achievements are skipped before the room count is checked, so they do not
            // come back while the rooms stay completed.
            if (!achievement || AchievementUtils::GetAchievementComplete(achievement->achieveId)) continue;
            if (AchievementUtils::CheckAchievementSuccess(*achievement, rooms))
                reached.push_back(achievement);
        }
    }
    return reached;
}

// Must stay the name the achievement rows use as their variable, because both lookups by variable
// depend on an exact match.
std::string EventUtils::LevelsVariable(int worldId, int difficulty) {
    return UserData::EventRoomKey(worldId, difficulty);
}
