#pragma once
// The rules of the event dungeons: each event's repeating window, the once-a-day reset of its counters,
// the per-event counters kept in the player's user data (attempts, recharges, shard runs, difficulty), and
// the lists the event screens show (possible rewards, achievements per difficulty).
//
// Windows and the day key follow the server date held as device local time; the play scene sets it when
// the server answers. Until then, and in tests that do not set it, the device clock stands in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/OfferData.h"
#include "data/tables/EventTables.h"
#include "engine/platform/DateTime.h"

class DBAchievement;

enum class EventDifficult { Easy = 0, Normal = 1, Hard = 2, NightMare = 3 };

struct EventWindow {
    bool running = false;
    engine::DateTime start;
    engine::DateTime end;  // the last second of the window
};

class EventUtils {
public:
    static constexpr const char* EVENT_DIFFICULT = "event_diff";
    static constexpr const char* EVENT_PREFIX = "event_";
    static constexpr const char* EVENT_DAILY_TIME = "event_daily_time";
    static constexpr int kDifficultyCount = 4;

    // --- clock and tester --------------------------------------------------------------------------
    // The server date-time as device local time; an empty function falls back to the device clock.
    static void SetServerClock(std::function<engine::DateTime()> serverNow);
    static engine::DateTime ServerNow();
    // Testers see every event running all day; an empty function means "not a tester".
    static void SetTesterCheck(std::function<bool()> isTester);

    // --- schedule ----------------------------------------------------------------------------------
    static EventWindow GetEventAvailable(const DBEvent& event);
    // No event row has the code any more, or its window is not running.
    static bool IsExpiredEvent(const std::string& nameCode);
    static bool IsExpiredEvent(const DBEvent& event) { return IsExpiredEvent(event.name_code); }
    // List order: running events first, then by window start, earlier first.
    static bool CompareEvent(const DBEvent& a, const DBEvent& b);
    // "2024_3_5" for 5 March 2024.
    static std::string DailyKey(const engine::DateTime& date);
    // Once per server day: resets every event; writes the game data at once in any case.
    // True when the day changed and the counters were reset.
    static bool CheckResetEvent();
    static void ResetEvent(const DBEvent& event);
    static void ClearAchivement(const DBEvent& event);

    // --- counters ----------------------------------------------------------------------------------
    static int GetAttemp(const DBEvent& event);
    static void SetAttemp(const DBEvent& event, int value);  // 0 removes the key
    static int GetRecharge(const DBEvent& event);
    static void SetRecharge(const DBEvent& event, int value);  // 0 removes the key
    static int GetShardRun(const DBEvent& event);
    static void SetShardRun(const DBEvent& event, int value);
    static int GetEventDiff(const DBEvent& event);
    static void SetEventDiff(const DBEvent& event, int difficulty);
    // The difficulty after `difficulty`, back to 0 after the event's last one.
    static int NextDifficulty(const DBEvent& event, int difficulty);

    // --- what the screens show ---------------------------------------------------------------------
    // The localised name of the difficulty ("easy", "normal", "hard", "nightmare").
    static std::string GetDifficultString(int difficulty);
    // Every item name of every possible-reward entry, one of each; the difficulty is not used.
    static std::shared_ptr<OfferData> GetEventPossibleReward(const DBEvent& event, int difficulty);
    static RowList<DBAchievement> GetEventAchievements(const DBEvent& event, int difficulty);
    // Achievements of all difficulties reached by the rooms completed there and not claimed yet.
    static RowList<DBAchievement> CheckEventAchievementSuccess(const DBEvent& event);
    // "World" + world + "." + difficulty + ".Levels": the rooms-cleared counter of a difficulty.
    static std::string LevelsVariable(int worldId, int difficulty);
};
