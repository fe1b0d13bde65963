// Room data: any text read as a room file (its zones, traps and items) and as an act's room table, and
// the room written back, as the run does when it loads and saves a mission.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "run/RoomModel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    RoomModel room;
    if (room.ParseData(text)) {
        room.Normalize();
        room.ConvertToJSON(false).dump();
        room.CountLastZoneEnemies();
    }
    nlohmann::json table = engine::json::ParseWithin(text);
    if (!table.is_discarded()) {
        JsonActInfo act = JsonActInfo::FromJson(table);
        for (const auto& entry : act.GetAllRoom()) entry->ToJson();
        RoomModel::FromJson(table);
    }
    return 0;
}
