/*
 * Ranks the stored "endless" rows of one time frame and computes the league season that applies at
 * a given moment. Top first asks CurrentFrame which frame to show, then walks that frame's rows in
 * score order, collecting the list, the caller's place and the total in one pass; Rank reuses that
 * walk. LeagueInfo touches no database: it works from the cycle row, the time and the player count
 * passed in, and that count feeds only the jackpot.
 */
#include "server/Leaderboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/JsonLimits.h"

namespace server {

namespace {

// A missing, fractional or textual value reads as 0.
int64_t IntOf(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

// The newest row is the one with the highest rowid. A player without a score gets the frame of the
// newest row of anyone, so the list still shows something; the result is empty when there are no
// endless rows.
std::string Leaderboard::CurrentFrame(const std::string& playerUid) {
    Statement own = m_Db.Prepare(
        "SELECT row_key FROM player_rows WHERE kind = 'endless' AND player_uid = ? ORDER BY rowid DESC LIMIT "
        "1");
    own.Bind(1, playerUid);
    if (own.Step()) return own.Text(0);
    Statement any =
        m_Db.Prepare("SELECT row_key FROM player_rows WHERE kind = 'endless' ORDER BY rowid DESC LIMIT 1");
    return any.Step() ? any.Text(0) : std::string();
}

nlohmann::json Leaderboard::Top(const std::string& playerUid, size_t limit) {
    nlohmann::json top = nlohmann::json::array();
    int myRank = -1;
    nlohmann::json mine;
    Statement query = m_Db.Prepare(
        "SELECT player_uid, row_json FROM player_rows WHERE kind = 'endless' AND row_key = ?"
        // A row SQLite cannot read (damaged, or nested past its limit) sorts last instead of failing the
        // whole list for everyone in the time frame.
        " ORDER BY CASE WHEN json_valid(row_json) THEN CAST(json_extract(row_json, '$.score') AS INTEGER)"
        " END DESC NULLS LAST, rowid");
    query.Bind(1, CurrentFrame(playerUid));
    int place = 0;
    // Equal scores keep insertion order through the rowid, so places are distinct and ties do not
    // share a rank.
    for (; query.Step(); ++place) {
        nlohmann::json row = engine::json::ParseWithin(query.Text(1));
        // The loop still advances `place` on this path, so an unreadable row is left out of the
        // list but counted in `ranked`.
        if (row.is_discarded()) continue;
        if (query.Text(0) == playerUid) {
            myRank = place;
            mine = row;
        }
        // The walk goes on after the list is full, because the caller may stand lower and `ranked`
        // needs the total.
        if (top.size() < limit) top.push_back(row);
    }
    return {{"my_rank", myRank},
            {"my_floor", mine.is_object() ? IntOf(mine, "floor") : 0},
            {"my_room", mine.is_object() ? IntOf(mine, "room") : 0},
            {"top", top},
            {"last_season", nlohmann::json::array()},
            {"ranked", place}};
}

nlohmann::json LeagueInfo(const nlohmann::json& cycle, std::chrono::system_clock::time_point now, int ranked) {
    constexpr int kJackpotBase = 5000, kJackpotPerPlayer = 100;
    nlohmann::json rewards = nlohmann::json::array();
    // This is the ended season, returned as it stands when the cycle cannot be used. The pool is
    // filled in either way: 12 ranked players give 5000 + 1200 = 6200, and a negative count adds
    // nothing.
    nlohmann::json info = {{"timeframe", {{"timeframe", 0}, {"status", 0}, {"remain", 0}}},
                           {"reward", rewards},
                           {"reward_pool", kJackpotBase + kJackpotPerPlayer * std::max(ranked, 0)}};
    std::tm start{};
    const std::string startText = cycle.is_object() ? cycle.value("start_date", "") : "";
    const int64_t days = cycle.is_object() && cycle.value("duration", nlohmann::json()).is_number_integer()
                             ? cycle["duration"].get<int64_t>()
                             : 0;
    if (days <= 0 || std::sscanf(startText.c_str(), "%d-%d-%d %d:%d:%d", &start.tm_year, &start.tm_mon, &start.tm_mday,
                                 &start.tm_hour, &start.tm_min, &start.tm_sec) != 6)
        return info;
    // std::tm counts years from 1900 and months from 0, and timegm reads the fields as UTC
    // whatever the server's time zone.
    start.tm_year -= 1900;
    start.tm_mon -= 1;
    const auto begin = std::chrono::system_clock::from_time_t(timegm(&start));
    const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(now - begin).count();
    const int64_t cycleMinutes = days * 1440;
    // Division must round down, also before the start date, where plain integer division would
    // round towards zero. With a 7-day cycle (10080 minutes), minute 10100 gives index 1 with
    // 10060 left, and minute -1 gives index -1 with 1 left.
    const int64_t index = minutes >= 0 ? minutes / cycleMinutes : (minutes - cycleMinutes + 1) / cycleMinutes;
    info["timeframe"] = {{"timeframe", index}, {"status", 1}, {"remain", (index + 1) * cycleMinutes - minutes}};
    std::string list = cycle.value("rewards", "");
    int place = 1;
    // An empty entry yields no row but still uses up its place: "a:5,,b:3" gives place 1 with 5
    // and place 3 with 3. An entry without a colon gets amount 0.
    for (size_t from = 0; from <= list.size(); ++place) {
        size_t end = std::min(list.find(',', from), list.size());
        std::string reward = list.substr(from, end - from);
        from = end + 1;
        if (reward.empty()) continue;
        size_t colon = reward.find(':');
        int amount = colon == std::string::npos ? 0 : std::atoi(reward.c_str() + colon + 1);
        rewards.push_back({{"top", std::to_string(place)}, {"step", amount}, {"hero", 0}});
    }
    // `info` received a copy of the empty array earlier, so the filled one has to be assigned
    // again.
    info["reward"] = rewards;
    return info;
}

// A limit of 0 keeps the list empty while the walk still finds the caller's place.
int Leaderboard::Rank(const std::string& playerUid) {
    return Top(playerUid, 0)["my_rank"].get<int>();
}

}  // namespace server
