/*
 * Holds the conversions and rules of a room's record, which has two JSON forms. The act table uses
 * the m_ member names and is read through JsonActInfo into bucket lists; the room text uses its
 * own short keys and carries zones, traps and items as nested texts. The act table is read
 * leniently, a bad field being logged and skipped, while a bad main value in the room text fails
 * the whole parse. CopyValue lays the numbers and rewards of a run's entry over a record and then
 * normalises it.
 */
#include "run/RoomModel.h"

#include "data/OfferData.h"
#include "data/ItemRewardData.h"
#include "engine/core/JsonQuickParse.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "level/ItemSupport.h"
#include "level/SpawnRecords.h"
#include "run/RunModel.h"

#include <cmath>
#include <stdexcept>

void RoomModel::Normalize() {
    if (m_PowerRequire <= 0) m_PowerRequire = 100;
    // A world's start room is its room 0: the rooms that count for the run are numbered 1 to the world's
    // room count after it, so no two rooms of a run share a number.
    if (m_RoomNumber < 0 || (m_RoomNumber == 0 && m_LevelBucket != LevelBucket::Start)) m_RoomNumber = 1;
    // World 0 is left alone here and only negative numbers become 1;
    // MissionStoryModeModel::Normalize is stricter and replaces 0 as well.
    if (m_WorldID < 0) m_WorldID = 1;
    std::string bucketName = LevelBucketName(m_LevelBucket);
    // Start, angel and tutorial rooms drop no gold whatever their data says: a TUT3 room loaded
    // with 50 ends with 0.
    if (m_LevelBucket == LevelBucket::Start || m_LevelBucket == LevelBucket::Angel ||
        bucketName.find("TUT") != std::string::npos)
        m_DropGold = 0;
    // Derived from m_ListReward, so a change to that list shows in m_RewardData only after another
    // Normalize.
    m_RewardData = OfferData::FromListItemReward(m_ListReward.get());
}

namespace {
// A member of the wrong type, or a number the field cannot hold, is logged and leaves the field as it was.
template <typename T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    engine::json::Read(j, key, out, engine::json::NullMode::Skip);
}

template <typename E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out) {
    // Seeded with the present value, so a missing or unreadable key writes the same enum value
    // back. The number is not checked against the enumerators.
    int value = static_cast<int>(out);
    ReadField(j, key, value);
    out = static_cast<E>(value);
}
}  // namespace

// FromJson reads exactly these keys, so a field added here needs its line there too. Enums are
// written as numbers, and the parsed zone, trap and item lists are left out because m_EnemyData
// carries them as text.
nlohmann::json RoomModel::ToJson() const {
    return {{"m_WorldID", m_WorldID},
            {"m_LevelBucket", static_cast<int>(m_LevelBucket)},
            {"m_TowerBucket", static_cast<int>(m_TowerBucket)},
            {"m_RoomNumber", m_RoomNumber},
            {"m_Ehpi", m_Ehpi},
            {"m_Edmgi", m_Edmgi},
            {"m_FileName", m_FileName},
            {"m_FilePath", m_FilePath},
            {"m_DropGold", m_DropGold},
            {"m_InGameEXP", m_InGameEXP},
            {"m_AccountEXP", m_AccountEXP},
            {"m_Reach", m_Reach},
            {"m_MissionId", m_MissionId},
            {"m_Name", m_Name},
            {"m_Desc", m_Desc},
            {"m_PlayType", static_cast<int>(m_PlayType)},
            {"m_EvnType", static_cast<int>(m_EvnType)},
            {"m_EnemyDataVersion", m_EnemyDataVersion},
            {"m_HeroRequire", static_cast<int>(m_HeroRequire)},
            {"m_MissionType", static_cast<int>(m_MissionType)},
            {"m_EnemyData", m_EnemyData},
            {"m_IsFixedCam", m_IsFixedCam},
            {"m_PowerRequire", m_PowerRequire},
            {"m_PowerRequireHard", m_PowerRequireHard}};
}

RoomModel RoomModel::FromJson(const nlohmann::json& j) {
    RoomModel room;
    // A bad entry gives a room with default values and no error to the caller, so in ReadBucket a
    // faulty second entry of three still leaves three rooms in their places. Normalize is not
    // called here.
    if (!j.is_object()) {
        engine::LogError("Room entry is not an object");
        return room;
    }
    ReadField(j, "m_WorldID", room.m_WorldID);
    ReadEnum(j, "m_LevelBucket", room.m_LevelBucket);
    ReadEnum(j, "m_TowerBucket", room.m_TowerBucket);
    ReadField(j, "m_RoomNumber", room.m_RoomNumber);
    ReadField(j, "m_Ehpi", room.m_Ehpi);
    ReadField(j, "m_Edmgi", room.m_Edmgi);
    ReadField(j, "m_FileName", room.m_FileName);
    ReadField(j, "m_FilePath", room.m_FilePath);
    ReadField(j, "m_DropGold", room.m_DropGold);
    ReadField(j, "m_InGameEXP", room.m_InGameEXP);
    ReadField(j, "m_AccountEXP", room.m_AccountEXP);
    ReadField(j, "m_Reach", room.m_Reach);
    ReadField(j, "m_MissionId", room.m_MissionId);
    ReadField(j, "m_Name", room.m_Name);
    ReadField(j, "m_Desc", room.m_Desc);
    ReadEnum(j, "m_PlayType", room.m_PlayType);
    ReadEnum(j, "m_EvnType", room.m_EvnType);
    ReadField(j, "m_EnemyDataVersion", room.m_EnemyDataVersion);
    ReadEnum(j, "m_HeroRequire", room.m_HeroRequire);
    ReadEnum(j, "m_MissionType", room.m_MissionType);
    ReadField(j, "m_EnemyData", room.m_EnemyData);
    ReadField(j, "m_IsFixedCam", room.m_IsFixedCam);
    ReadField(j, "m_PowerRequire", room.m_PowerRequire);
    ReadField(j, "m_PowerRequireHard", room.m_PowerRequireHard);
    return room;
}

namespace {
std::vector<RoomModel> ReadBucket(const nlohmann::json& j, const char* key) {
    std::vector<RoomModel> rooms;
    auto bucket = j.find(key);
    // A missing bucket is simply empty and is not logged; only one that is present with the wrong
    // shape is reported.
    if (bucket == j.end()) return rooms;
    // The order of the tests matters: [] with a missing key on a const JSON object is undefined,
    // so contains has to come first.
    if (!bucket->is_object() || !bucket->contains("_RoomModels") || !(*bucket)["_RoomModels"].is_array()) {
        engine::LogError("Act table bucket {} has no _RoomModels list", key);
        return rooms;
    }
    for (const nlohmann::json& entry : (*bucket)["_RoomModels"]) rooms.push_back(RoomModel::FromJson(entry));
    return rooms;
}
}  // namespace

JsonActInfo JsonActInfo::FromJson(const nlohmann::json& j) {
    JsonActInfo act;
    if (!j.is_object()) {
        engine::LogError("Act table is not an object");
        return act;
    }
    act.StartBucket = ReadBucket(j, "StartBucket");
    act.ABucket = ReadBucket(j, "ABucket");
    act.BBucket = ReadBucket(j, "BBucket");
    act.CBucket = ReadBucket(j, "CBucket");
    act.ChessBucket = ReadBucket(j, "ChessBucket");
    act.BossBucket = ReadBucket(j, "BossBucket");
    act.AngelBucket = ReadBucket(j, "AngelBucket");
    return act;
}

// --- room JSON ----------------------------------------------------------------------------------------

namespace {
// A value without a name is written as its number, for example "1002". BucketFrom knows names only
// and reads such a text as Start.
std::string BucketText(LevelBucket bucket) {
    std::string name = LevelBucketName(bucket);
    return name.empty() ? std::to_string(static_cast<int>(bucket)) : name;
}

// A bucket text cannot fail the room: a missing, non-string or unknown one gives Start. The
// field's earlier value is not kept, unlike with ReadRoomValue.
LevelBucket BucketFrom(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return LevelBucket::Start;
    return ParseLevelBucket(it->get<std::string>()).value_or(LevelBucket::Start);
}

template <typename T>
void ReadRoomValue(const nlohmann::ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    // Missing and null both leave the field as it was, so the room keeps, for example, the world
    // number copied from its template.
    if (it == j.end() || it->is_null()) return;
    // A value of the wrong kind, or a number the field cannot hold, fails the room: the caller reports it.
    if (!engine::json::ReadValue(*it, out, engine::json::NullMode::Skip))
        throw std::runtime_error(std::string(key) + " should be a " + engine::json::detail::TypeName<T>() + " but is " +
                                 it->type_name());
}

// Sends a float through the writer's own conversion and back, so the value held after reading
// matches what ConvertToJSON writes.
float FloatJson(float value) { return static_cast<float>(engine::json::detail::FloatToJsonDouble(value)); }
}  // namespace

// World 3, room 12 gives "3_12", the form used in the log messages; MissionStoryModeModel appends
// mission type and difficulty.
std::string RoomModel::GetMissionLogId() const {
    return std::to_string(m_WorldID) + "_" + std::to_string(m_RoomNumber);
}

nlohmann::ordered_json RoomModel::ConvertToJSON(bool justMainData) const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["act_number"] = m_WorldID;
    j["room_number"] = m_RoomNumber;
    j["level_bucket"] = BucketText(m_LevelBucket);
    j["tower_bucket"] = BucketText(m_TowerBucket);
    // Widening a float directly would put its rounding error into the text, 0.1f becoming
    // 0.10000000149011612, so the helper picks the double to write.
    j["ehpi"] = engine::json::detail::FloatToJsonDouble(m_Ehpi);
    j["edmgi"] = engine::json::detail::FloatToJsonDouble(m_Edmgi);
    j["file_name"] = m_FileName;
    j["file_path"] = m_FilePath;
    j["drop_gold"] = m_DropGold;
    j["ingame_exp"] = m_InGameEXP;
    j["account_exp"] = m_AccountEXP;
    // The short form ends here, without the three lists and without the camera flag.
    if (justMainData) return j;
    // Each zone is serialised anew and stored as a string inside the array, so the room text holds
    // JSON within JSON. Traps and items below add their stored m_Data instead; null entries are
    // skipped in all three lists.
    nlohmann::ordered_json zones = nlohmann::ordered_json::array();
    for (const auto& zone : m_ListZoneData)
        if (zone) zones.push_back(zone->ConvertToJSON().dump());
    nlohmann::ordered_json traps = nlohmann::ordered_json::array();
    for (const auto& trap : m_ListTrapData)
        if (trap) traps.push_back(trap->m_Data);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : m_ListItemsData)
        if (item) items.push_back(item->m_Data);
    j["ListZoneData"] = zones;
    j["ListTrapData"] = traps;
    j["ListItemsData"] = items;
    j["FixedCam"] = m_IsFixedCam;
    return j;
}

bool RoomModel::ParseData(const std::string& text) {
    try {
        std::string error;
        // A room is a long text of nested records, read at every room load: the quick reader takes it, and
        // only a text it refuses goes to the general parser, which then names the error.
        std::optional<nlohmann::ordered_json> parsed = engine::json::QuickParseOrdered(text);
        if (!parsed) parsed = engine::json::ParseOrdered(text, &error);
        // Every failure in this block is thrown, so a single handler logs it and answers false.
        // Fields read before the failure keep their new values, and a caller that needs the old
        // ones must hold a copy.
        if (!parsed) throw std::runtime_error(error);
        const nlohmann::ordered_json& j = *parsed;
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // World and room number are read first, so GetMissionLogId names the right room in the
        // messages further down.
        ReadRoomValue(j, "act_number", m_WorldID);
        ReadRoomValue(j, "room_number", m_RoomNumber);
        m_LevelBucket = BucketFrom(j, "level_bucket");
        m_TowerBucket = BucketFrom(j, "tower_bucket");
        ReadRoomValue(j, "ehpi", m_Ehpi);
        ReadRoomValue(j, "edmgi", m_Edmgi);
        ReadRoomValue(j, "file_name", m_FileName);
        ReadRoomValue(j, "file_path", m_FilePath);
        ReadRoomValue(j, "drop_gold", m_DropGold);
        ReadRoomValue(j, "ingame_exp", m_InGameEXP);
        ReadRoomValue(j, "account_exp", m_AccountEXP);
        // JSON has no notation for infinity or NaN, so a value that is not finite is replaced by 0
        // before it can be written out again.
        m_Ehpi = FloatJson(std::isfinite(m_Ehpi) ? m_Ehpi : 0);
        m_Edmgi = FloatJson(std::isfinite(m_Edmgi) ? m_Edmgi : 0);
        // Each list is emptied even when its key is absent, so a text without "ListZoneData" gives
        // a room without zones and not one with the zones of the previous text.
        m_ListZoneData.clear();
        if (auto zones = j.find("ListZoneData"); zones != j.end() && zones->is_array()) {
            for (const auto& element : *zones) {
                auto zone = std::make_shared<EnemyZoneModel>();
                // An element may be a JSON text, as ConvertToJSON writes it, or a nested object;
                // dump turns the object into the text the zone's parser takes.
                zone->ParseData(element.is_string() ? element.get<std::string>() : element.dump());
                m_ListZoneData.push_back(zone);
            }
        }
        m_ListTrapData.clear();
        if (auto traps = j.find("ListTrapData"); traps != j.end() && traps->is_array())
            for (const auto& element : *traps) {
                auto trap = std::make_shared<TrapController::TrapModel>();
                // A trap that does not parse is left out and the room still reads; the items below
                // follow the same rule but log a warning.
                if (trap->ParseData(element.is_string() ? element.get<std::string>() : element.dump())) m_ListTrapData.push_back(trap);
            }
        m_ListItemsData.clear();
        if (auto items = j.find("ListItemsData"); items != j.end() && items->is_array()) {
            for (const auto& element : *items) {
                auto item = std::make_shared<ItemSupportModel>();
                if (item->ParseData(element.is_string() ? element.get<std::string>() : element.dump()))
                    m_ListItemsData.push_back(item);
                else
                    engine::LogWarning("Room {}: placed item of an unknown kind skipped: {}", GetMissionLogId(),
                                       element.dump());
            }
        }
        auto fixed = j.find("FixedCam");
        // Anything but a true boolean switches the fixed camera off; the earlier value is not
        // kept.
        m_IsFixedCam = fixed != j.end() && fixed->is_boolean() && fixed->get<bool>();
        return true;
    } catch (const std::exception& e) {
        engine::LogWarning("Parse {} Error {}: \n Data: {}", GetMissionLogId(), e.what(), text);
        return false;
    }
}

void RoomModel::CopyValue(const RoomInRunModel* entry) {
    if (!entry) return;
    m_Edmgi = entry->edmgi;
    m_Ehpi = entry->ehpi;
    m_DropGold = entry->drop_gold;
    m_AccountEXP = entry->account_exp;
    m_InGameEXP = entry->ingame_exp;
    // The record gets its own copy of the rewards and does not depend on the entry afterwards.
    m_ListReward = std::make_shared<std::vector<ItemRewardData>>(entry->rewards);
    // Has to come last: it derives m_RewardData from the list just copied and takes the gold away
    // again in start, angel and tutorial rooms.
    Normalize();
}

// Works on the parsed records, so it needs no zone objects in the scene.
int RoomModel::CountLastZoneEnemies() const {
    std::shared_ptr<EnemyZoneModel> marked, rightmost;
    for (const auto& zone : m_ListZoneData) {
        if (!zone) continue;
        if (zone->IS_LAST_ZONE) marked = zone;
        // The >= lets a later zone win a tie: with x at 10, 25 and 25 the third is taken. This
        // zone counts only when none is marked, and among several marked ones the last in the list
        // wins.
        if (!rightmost || zone->m_Pos.x >= rightmost->m_Pos.x) rightmost = zone;
    }
    const auto& last = marked ? marked : rightmost;
    return last ? last->CountEnemies() : 0;
}

// --- story-mode missions ----------------------------------------------------------------------------

std::shared_ptr<RoomModel> MissionStoryModeModel::Clone() const {
    // Built as the derived type, so the copy keeps its mission fields and overrides behind the
    // RoomModel pointer.
    auto copy = std::make_shared<MissionStoryModeModel>(*this);
    copy->Normalize();
    return copy;
}

// Does not run RoomModel::Normalize, so gold, power requirement and reward data stay as they were.
// Room 0 becomes 1 even in a start bucket.
void MissionStoryModeModel::Normalize() {
    if (m_WorldID <= 0) m_WorldID = 1;
    if (m_RoomNumber <= 0) m_RoomNumber = 1;
}

int MissionStoryModeModel::GetPowerRequire() const {
    // Only Hard has its own requirement; every other difficulty uses the plain one.
    return m_Difficulty == MissionDifficulty::Hard ? m_PowerRequireHard : m_PowerRequire;
}

std::string MissionStoryModeModel::GetMissionLogId() const {
    return std::to_string(m_WorldID) + "_" + std::to_string(m_RoomNumber) + "_" +
           std::to_string(static_cast<int>(m_MissionType)) + "_" + std::to_string(static_cast<int>(m_Difficulty));
}

std::vector<std::shared_ptr<RoomModel>> JsonActInfo::GetAllRoom() const {
    std::vector<std::shared_ptr<RoomModel>> rooms;
    // StartBucket is not in the list, so start rooms are missing from the answer. The rest come
    // bucket by bucket in this order, as clones that leave the act table untouched when a caller
    // changes them.
    for (const auto* bucket : {&ABucket, &BBucket, &CBucket, &ChessBucket, &BossBucket, &AngelBucket})
        for (const RoomModel& room : *bucket) rooms.push_back(room.Clone());
    return rooms;
}
