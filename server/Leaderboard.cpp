#include "server/Leaderboard.h"

#include "engine/platform/JsonLimits.h"

namespace server {

namespace {

int64_t IntOf(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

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
    for (int place = 0; query.Step(); ++place) {
        nlohmann::json row = engine::json::ParseWithin(query.Text(1));
        if (row.is_discarded()) continue;
        if (query.Text(0) == playerUid) {
            myRank = place;
            mine = row;
        }
        if (top.size() < limit) top.push_back(row);
    }
    return {{"my_rank", myRank},
            {"my_floor", mine.is_object() ? IntOf(mine, "floor") : 0},
            {"my_room", mine.is_object() ? IntOf(mine, "room") : 0},
            {"top", top},
            {"last_season", nlohmann::json::array()}};
}

int Leaderboard::Rank(const std::string& playerUid) {
    return Top(playerUid, 0)["my_rank"].get<int>();
}

}  // namespace server
