#pragma once
// The endless leaderboard entry and the player snapshot it carries. The server's leaderboard replies hold
// lists of entries, and the game sends one as its endless score; the shipped database has no such table
// unless the file brings one.
#include <memory>
#include <string>

#include "data/DBTable.h"
#include "data/JsonRecord.h"
#include "data/tables/RowLookup.h"

// A hero as a leaderboard shows it.
struct LeaderBoardHeroData {
    std::string name_code;
    int level = 0;
    int evolve = 0;
    float base_dmg = 0;
    float base_hp = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<LeaderBoardHeroData>& Fields();
};

// One worn item as a leaderboard shows it; an empty slot has an empty name code and zeros.
struct LeaderBoardEquipmentData {
    std::string name_code;
    int level = 0;
    int rarity = 0;
    float base_stat = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<LeaderBoardEquipmentData>& Fields();
};

// The player's account level, hero and worn items at the time of a run.
struct RunPlayerInfo {
    int level_account = 0;
    std::shared_ptr<LeaderBoardHeroData> cur_hero;
    std::shared_ptr<LeaderBoardEquipmentData> weapon;
    std::shared_ptr<LeaderBoardEquipmentData> armor;
    std::shared_ptr<LeaderBoardEquipmentData> gear_1;
    std::shared_ptr<LeaderBoardEquipmentData> gear_2;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<RunPlayerInfo>& Fields();
};

// One leaderboard entry; `score` is room + floor × 30 for endless scores. `player_info` travels in the
// entry's JSON but is no column.
class DBLeaderBoardUser : public CachableObject {
public:
    std::shared_ptr<RunPlayerInfo> player_info = std::make_shared<RunPlayerInfo>();
    int id = 0;
    std::string playerUid;
    std::string username;
    std::string league;
    std::string time_frame;
    int floor = 0;
    int room = 0;
    int score = 0;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBLeaderBoardUser>& Table();
};
