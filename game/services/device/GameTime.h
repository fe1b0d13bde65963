#pragma once
// The game's own time frames, counted from the player's first start (`init_time` of the game data), and
// the time of this app start.
#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"

class GameTime {
public:
    // UTC; the first use of the class, set again by the start-up sequence.
    static engine::DateTime start_game_time();
    static void SetStartGameTime(const engine::DateTime& utc);

    // `init_time` of the game data; now when no game data is loaded yet.
    static engine::DateTime GetInitTime();
    // minuteInterval <= 0: the whole seconds since the first start; else whole frames of that many minutes.
    static int64_t GetTimeFrameNowMin(int minuteInterval);
    static int64_t GetTimeFrameNowSec(int secondInterval);
    static std::string GetTimeFrameNowString(int minuteInterval);
};

// Platform hooks that do nothing on this platform.
struct ATTUtils {
    static void ShowATTDialog() {}
    static void CheckAndShowATT(const std::string&) {}
};

struct GetBuildNum {
    static std::string GetIOSBuildNum() { return ""; }
};
