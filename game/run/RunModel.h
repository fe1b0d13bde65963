#pragma once
// The run record the game and the game server exchange about one run: the run with its room entries, the
// hero and enemy figures measured during the run (sent with every run request) and the player's hero and
// equipment at the time. The server gives the run its id and room values, keeps its progress and hands it
// back when a run was left unfinished.
#include <memory>
#include <string>
#include <vector>

#include "data/JsonRecord.h"
#include "data/tables/LeaderBoardTables.h"
#include "data/ItemRewardData.h"

class HeroModel;
class RoomModel;

struct RoomInRunModel {
    int act_number = 0;
    int room_number = 0;
    float edmgi = 0;
    float ehpi = 0;
    int drop_gold = 0;
    int ingame_exp = 0;
    int account_exp = 0;
    std::string file_name;
    std::string file_path;
    std::string level_bucket;
    std::vector<ItemRewardData> rewards;

    void GetDataFrom(const RoomModel& room);

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const { return Fields().Write(*this, mode); }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) { Fields().Read(j, *this, mode); }
    static const JsonFields<RoomInRunModel>& Fields();
};

struct RunModelStatChange {
    int hp = 0;
    int hp_max = 0;
    int dmg_start = 0;
    int dmg_end = 0;
    int level = 0;
    int exp = 0;
    std::vector<std::string> collect_perks;
    std::vector<std::string> passive_perks;
    int endless_level = 0;
    float e_hp_scale = 0;
    float e_dmg_scale = 0;
    float dodge = 0;
    std::vector<float> list_hp_change_value;
    std::vector<float> list_hp_change;
    std::vector<float> list_dmg_change;
    std::vector<float> list_dmg_receive;
    float wp_rate = 0;
    float bullet_per_shot = 0;
    float crit_chance = 0;

    // The HP and damage lists have room for a run's hits, so a hit the hero takes allocates nothing.
    RunModelStatChange();

    // hp and hp_max unset (-1), collected perks emptied; the lists keep growing over the run.
    void Reset();
    // Level at least 1, EXP not negative, the HP and damage histories seeded from hp and dmg_start.
    void Normalize();
    // The "stat_change" member of run requests (keys in a fixed order, empty lists and unset HP left out).
    OrderedJson ConvertToJSONObject() const;

    // The record as stored in the run record's "addition_data".
    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const { return Fields().Write(*this, mode); }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) { Fields().Read(j, *this, mode); }
    static const JsonFields<RunModelStatChange>& Fields();

    // A factor rounded to two decimals, halves to the even neighbour.
    static float RoundScale(float value);
};

// The player's account level and the hero with its weapon and worn items, as a run record carries them;
// empty slots are records with an empty name code and zeros. Without a hero every field stays empty.
std::shared_ptr<RunPlayerInfo> MakeRunPlayerInfo(const HeroModel* hero);

struct RunModel {
    int run_id = 0;
    int world_id = 0;
    int cur_room = 0;
    std::string client_data;
    std::vector<ItemRewardData> end_rewards;
    std::vector<RoomInRunModel> list_room;
    int max_gold_drop = 0;
    std::shared_ptr<RunModelStatChange> addition_data = std::make_shared<RunModelStatChange>();
    std::shared_ptr<RunPlayerInfo> player_info;

    // max_gold_drop = the sum of the rooms' drop_gold; the stat change made when absent.
    void Normalize();
    // The room entry at `index`; none outside the list.
    const RoomInRunModel* RoomAt(int index) const;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const { return Fields().Write(*this, mode); }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) { Fields().Read(j, *this, mode); }
    static const JsonFields<RunModel>& Fields();
};
