#pragma once
// Configuration rows of the progression space: worlds, their rooms, the older mission table and the towers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"

// One row per world, found by its number `index` (LookupKey). `type` is "story" or "endless".
class DBWorldConfig : public CachableObject {
public:
    int id = 0;
    std::string name_code;
    std::string type;
    int version = 0;
    int index = 0;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(index); }
    static const DBTable<DBWorldConfig>& Table();
};

// The JSON of DBRoom.db_data: the room's reward ranges, each drawn from min (included) to max (excluded).
struct RoomData {
    int core_xp_min = 0;
    int core_xp_max = 0;
    int player_xp_min = 0;
    int player_xp_max = 0;
    int gold_min = 0;
    int gold_max = 0;
    int reach = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<RoomData> Clone() const { return std::make_shared<RoomData>(*this); }
    static const JsonFields<RoomData>& Fields();
};

// One row per room of a world; a world and room number pair names the room (LookupKey).
class DBRoom : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int worldId = 0;
    int room_number = 0;
    float ehpi = 0;
    float edmgi = 0;
    std::string level_bucket;
    std::shared_ptr<RoomData> data;
    // Gacha box codes the room can drop.
    std::optional<std::vector<std::string>> gachabox;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return MakeLookupKey(worldId, room_number); }
    static std::string MakeLookupKey(int world, int roomNumber) {
        return KeyText(world) + "_" + KeyText(roomNumber);
    }
    std::shared_ptr<DBRoom> Clone() const;
    static const DBTable<DBRoom>& Table();
};

// The JSON of DBMissionConfig.db_data.
struct MissionData {
    int drop_gold = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<MissionData> Clone() const { return std::make_shared<MissionData>(*this); }
    static const JsonFields<MissionData>& Fields();
};

// The mission table of the older act-and-level layout, found by `missionId` (LookupKey).
class DBMissionConfig : public CachableObject {
public:
    int id = 0;
    int act_ref_id = 0;
    int missionId = 0;
    std::string name;
    int number = 0;
    std::string desc;
    int version = 0;
    int data_version = 0;
    int hard_mode_require = 0;
    int normal_require = 0;
    int power = 0;
    int power_hard = 0;
    std::shared_ptr<MissionData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(missionId); }
    static const DBTable<DBMissionConfig>& Table();
};

// The JSON of DBTower.db_data.
struct TowerData {
    int enemy_v = 0;
    double v_effect = 0;
    double ehpi = 0;
    double edmgi = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<TowerData> Clone() const { return std::make_shared<TowerData>(*this); }
    static const JsonFields<TowerData>& Fields();
};

// One row per tower, found by `name_code` (LookupKey).
class DBTower : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    int is_lock = 0;
    std::string price_unit;
    int price = 0;
    int floor = 0;
    std::shared_ptr<TowerData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBTower>& Table();
};
