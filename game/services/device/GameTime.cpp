/*
 * Measures time from two starting points: the app start, kept in a process-wide optional, and the
 * player's first start, read from the game data. The frame methods subtract the latter from the
 * present UTC time and divide by an interval. With no game data loaded the span is about zero, so
 * they give frame 0.
 */
#include "services/device/GameTime.h"

#include <optional>

#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"

namespace {

std::optional<engine::DateTime>& StartTime() {
    static std::optional<engine::DateTime> start;
    return start;
}

}  // namespace

engine::DateTime GameTime::start_game_time() {
    // Fills the value once; after that, only SetStartGameTime changes it.
    if (!StartTime()) StartTime() = engine::DateTime::UtcNow();
    return *StartTime();
}

void GameTime::SetStartGameTime(const engine::DateTime& utc) {
    StartTime() = utc;
}

engine::DateTime GameTime::GetInitTime() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !gameData->data) return engine::DateTime::UtcNow();
    return gameData->data->init_time;
}

int64_t GameTime::GetTimeFrameNowMin(int minuteInterval) {
    engine::DateTime now = engine::DateTime::UtcNow();
    engine::DateTime start = GetInitTime();
    engine::TimeSpan span = now - start;
    // 50 minutes at an interval of 20 give frame 2. An interval of 0 never reaches the division.
    int64_t frame =
        minuteInterval <= 0 ? int64_t(span.TotalSeconds()) : int64_t(span.TotalMinutes() / minuteInterval);
    SimpleLog::Log("game time ", now.ToIso8601(), " ", start.ToIso8601(), " ", span.TotalMinutes(), " ",
                   frame);
    return frame;
}

int64_t GameTime::GetTimeFrameNowSec(int secondInterval) {
    engine::TimeSpan span = engine::DateTime::UtcNow() - GetInitTime();
    if (secondInterval <= 0) return int64_t(span.TotalSeconds());
    // 90 seconds at an interval of 60 give 1.5, cut to 1.
    return int64_t(float(span.TotalSeconds()) / float(secondInterval));
}

std::string GameTime::GetTimeFrameNowString(int minuteInterval) {
    return "game_time_" + std::to_string(GetTimeFrameNowMin(minuteInterval));
}
