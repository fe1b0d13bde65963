#pragma once
// The endless leaderboard over every player's best score of a time frame (the "endless" rows the score
// updates keep, one per player and frame).
#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

class Leaderboard {
public:
    explicit Leaderboard(Database& db) : m_Db(db) {}

    // The top list of the caller's latest frame with the caller's place: `my_rank` counts from 0 and is
    // -1 when the caller has no score there.
    nlohmann::json Top(const std::string& playerUid, size_t limit = 100);
    int Rank(const std::string& playerUid);

private:
    std::string CurrentFrame(const std::string& playerUid);

    Database& m_Db;
};

// The endless league's season record for `now`: the cycle of `cycle` (name_code, start_date as
// "yyyy-MM-dd HH:mm:ss" UTC, duration in days, rewards as reward strings joined by ","), running, with the
// minutes left in it, one reward row per rank ("top" the place, "step" the reward's amount) and the jackpot
// for `ranked` players. A cycle row that is missing or unreadable answers a season that has ended.
nlohmann::json LeagueInfo(const nlohmann::json& cycle, std::chrono::system_clock::time_point now, int ranked);

}  // namespace server
