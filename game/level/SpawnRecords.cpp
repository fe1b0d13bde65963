/*
 * Converts the spawn records of a room, from zones through waves and subwaves to enemy groups, to
 * and from JSON. Each child record is stored as a JSON text inside its parent's list, so parsing
 * descends one text at a time. Readers throw on a wrong type, and each ParseData catches that,
 * logs it and returns, so a bad child does not stop its parent. Numbers are forced into the limits
 * as they are read, and enemy totals are added up on the way back from group to zone.
 */
#include "level/SpawnRecords.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/JsonQuickParse.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace {

SpawnJson ParseObject(const std::string& text) {
    // A map's spawn record is outside data: the bounded readers refuse text nested past their limit. Every
    // room load reads a few hundred of these records (each zone, wave, subwave and group is a text of its
    // own), so the quick reader takes them first; what it refuses goes to the general parser, which then
    // names the error.
    std::string error;
    std::optional<SpawnJson> j = engine::json::QuickParseOrdered(text);
    if (!j) j = engine::json::ParseOrdered(text, &error);
    if (!j) throw std::runtime_error(error);
    if (!j->is_object()) throw std::runtime_error("not a JSON object");
    // Moves the parsed tree out, so a large record is not copied.
    return std::move(*j);
}

void WarnParse(const char* type, const std::exception& e, const std::string& text) {
    engine::LogWarning("Parse {} Error {}: \n Data: {}", type, e.what(), text);
}

// The finite check comes first because clamp would let NaN through. Any non-finite value becomes
// the lower bound, even positive infinity, while 1.7 in a range of 0 to 1 becomes 1.
float Bounded(float value, float lo, float hi) {
    if (!std::isfinite(value)) return lo;
    return std::clamp(value, lo, hi);
}

// A missing key and an explicit null both mean the default, but any other type throws and ends the
// parsing of that record.
float ReadFloat(const SpawnJson& j, const char* key, float absent) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return absent;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

int32_t ReadInt(const SpawnJson& j, const char* key, int32_t absent) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return absent;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    double value = it->get<double>();
    if (!std::isfinite(value)) return absent;
    // Clamped before the cast, since converting a double outside the int32 range is undefined.
    // 3000000000 becomes 2147483647, and a fraction is cut off, so 2.9 becomes 2.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

bool ReadBool(const SpawnJson& j, const char* key, bool absent) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return absent;
    if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not a boolean");
    return it->get<bool>();
}

// More lenient than the number and boolean readers: a value of the wrong type reads as empty text
// and does not throw.
std::string ReadText(const SpawnJson& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

// The child texts of a list key; a missing key is an empty list.
std::vector<std::string> ReadTexts(const SpawnJson& j, const char* key) {
    std::vector<std::string> texts;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return texts;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    for (const SpawnJson& element : *it) {
        if (element.is_string())
            texts.push_back(element.get<std::string>());
        else
            texts.push_back(element.dump());  // tolerate a child written inline
    }
    return texts;
}

// Each item is dumped to text before it is added, the form ReadTexts expects back. Null entries
// are left out, so the written list can be shorter than the one in memory.
template <class T>
SpawnJson TextList(const std::vector<std::shared_ptr<T>>& list) {
    SpawnJson array = SpawnJson::array();
    for (const auto& item : list)
        if (item) array.push_back(item->ConvertToJSON().dump());
    return array;
}

}  // namespace

// --- CameraProperty ----------------------------------------------------------------------------------

SpawnJson CameraProperty::ConvertToJSON() const {
    SpawnJson j = SpawnJson::object();
    j["CameraWidth"] = m_CameraWidth;
    j["RatioX"] = m_RatioX;
    j["RatioY"] = m_RatioY;
    j["LockX"] = m_LockX;
    j["LockY"] = m_LockY;
    j["MinHeight"] = m_MinHeight;
    j["Damping"] = m_Damping;
    j["CanMoveBack"] = m_CanMoveBack;
    j["DeltaX"] = m_DeltaX;
    j["DeltaY"] = m_DeltaY;
    return j;
}

void CameraProperty::ParseData(const std::string& text) {
    // Fields are assigned one by one, so a wrong type halfway keeps the values read before it and
    // leaves the later fields as they were.
    try {
        SpawnJson j = ParseObject(text);
        m_CameraWidth = Bounded(ReadFloat(j, "CameraWidth", 0), 0, SpawnLimits::kMaxCameraWidth);
        m_RatioX = Bounded(ReadFloat(j, "RatioX", 0), 0, 1);
        m_RatioY = Bounded(ReadFloat(j, "RatioY", 0), 0, 1);
        m_LockX = ReadBool(j, "LockX", false);
        m_LockY = ReadBool(j, "LockY", false);
        m_MinHeight = Bounded(ReadFloat(j, "MinHeight", 0), -SpawnLimits::kMaxCoordinate, SpawnLimits::kMaxCoordinate);
        m_Damping = Bounded(ReadFloat(j, "Damping", 0), 0, 10);
        m_CanMoveBack = ReadBool(j, "CanMoveBack", false);
        m_DeltaX = Bounded(ReadFloat(j, "DeltaX", 0), 0, 10);
        m_DeltaY = Bounded(ReadFloat(j, "DeltaY", 0), 0, 10);
    } catch (const std::exception& e) {
        WarnParse("CameraProperty", e, text);
    }
}

// --- EnemyGroupModel ---------------------------------------------------------------------------------

SpawnJson EnemyGroupModel::ConvertToJSON() const {
    SpawnJson j = SpawnJson::object();
    j["EnemyClass"] = m_EnemyClass;
    j["BossClass"] = m_BossClass;
    j["DelayTime"] = m_DelayTime;
    j["DeltaTime"] = m_DeltaTime;
    j["Direct"] = m_Direct;
    j["Height"] = m_Height;
    j["NumberEnemy"] = m_NumberEnemy;
    j["x"] = m_PositionSpawn.x;
    j["y"] = m_PositionSpawn.y;
    j["ScaleHP"] = m_ScaleHP;
    j["ScaleDam"] = m_ScaleDam;
    j["ScaleSpeed"] = m_ScaleSpeed;
    j["CustomRange"] = m_CustomRange;
    // These two flags are written only when set; the warning flag is always written.
    if (AUTO_SPAWN) j["auto_spawn"] = true;
    if (ACTIVE_WITH_ZONE) j["active_with_zone"] = true;
    j["need_warning"] = NEED_WARNING;
    return j;
}

void EnemyGroupModel::ParseData(const std::string& text) {
    using L = SpawnLimits;
    try {
        SpawnJson j = ParseObject(text);
        m_EnemyClass = ReadInt(j, "EnemyClass", 0);
        m_BossClass = ReadInt(j, "BossClass", 0);
        // An unknown class becomes 0 and is not clamped, because clamping would turn 20 into 15, a
        // different class.
        if (m_BossClass < 0 || m_BossClass > 15) {
            engine::LogWarning("Enemy group: boss class {} is out of range, read as none", m_BossClass);
            m_BossClass = 0;
        }
        m_DelayTime = Bounded(ReadFloat(j, "DelayTime", 0), 0, L::kMaxDelay);
        m_DeltaTime = Bounded(ReadFloat(j, "DeltaTime", 0), 0, L::kMaxDelay);
        // Reduced to -1, 0 or 1. A 0 is accepted here and stays until Normalize turns it into -1.
        m_Direct = std::clamp(ReadInt(j, "Direct", 0), -1, 1);
        m_Height = Bounded(ReadFloat(j, "Height", 0), -L::kMaxCoordinate, L::kMaxCoordinate);
        // The upper limit bounds how many enemies one record can ask for. Zero survives parsing
        // and becomes 1 only in Normalize.
        m_NumberEnemy = std::clamp(ReadInt(j, "NumberEnemy", 0), 0, L::kMaxEnemiesPerGroup);
        m_PositionSpawn.x = Bounded(ReadFloat(j, "x", 0), -L::kMaxCoordinate, L::kMaxCoordinate);
        m_PositionSpawn.y = Bounded(ReadFloat(j, "y", 0), -L::kMaxCoordinate, L::kMaxCoordinate);
        // A missing scale reads as 1, which leaves the stat unchanged, where most other missing
        // numbers read as 0.
        m_ScaleHP = Bounded(ReadFloat(j, "ScaleHP", 1), L::kMinScale, L::kMaxScale);
        m_ScaleDam = Bounded(ReadFloat(j, "ScaleDam", 1), L::kMinScale, L::kMaxScale);
        m_ScaleSpeed = Bounded(ReadFloat(j, "ScaleSpeed", 1), L::kMinScale, L::kMaxScale);
        m_CustomRange = Bounded(ReadFloat(j, "CustomRange", 0), 0, L::kMaxCoordinate);
        // Without the key this flag keeps the value the object already had, unlike the two below,
        // which fall back to false.
        AUTO_SPAWN = ReadBool(j, "auto_spawn", AUTO_SPAWN);
        ACTIVE_WITH_ZONE = ReadBool(j, "active_with_zone", false);
        NEED_WARNING = ReadBool(j, "need_warning", false);
    } catch (const std::exception& e) {
        WarnParse("EnemyGroupModel", e, text);
    }
}

// The copy is normalized, so it can differ from its source: a group with count 0 and direction 0
// gives a copy with 1 and -1.
std::shared_ptr<EnemyGroupModel> EnemyGroupModel::Clone() const {
    auto copy = std::make_shared<EnemyGroupModel>(*this);
    copy->Normalize();
    return copy;
}

void EnemyGroupModel::Normalize() {
    if (m_NumberEnemy <= 0) m_NumberEnemy = 1;
    if (m_Direct == 0) m_Direct = -1;
}

// --- EnemySubwaveModel -------------------------------------------------------------------------------

int32_t CountSubwaveEnemies(const EnemySubwaveModel& subwave) {
    int32_t total = 0;
    for (const auto& group : subwave.m_ListGroupData)
        if (group) total += group->SpawnCount();
    return total;
}

// Counts just the groups flagged AUTO_SPAWN; others in the list add nothing to the total.
int32_t CountAutoSpawnEnemies(const std::vector<std::shared_ptr<EnemyGroupModel>>& groups) {
    int32_t total = 0;
    for (const auto& group : groups)
        if (group && group->AUTO_SPAWN) total += group->SpawnCount();
    return total;
}

SpawnJson EnemySubwaveModel::ConvertToJSON() const {
    SpawnJson j = SpawnJson::object();
    j["SubWaveNumber"] = m_SubWaveNumber;
    j["Delay"] = m_DelayTime;
    j["ListGroupData"] = TextList(m_ListGroupData);
    return j;
}

void EnemySubwaveModel::ParseData(const std::string& text) {
    try {
        // Cleared before parsing, so reading into a used object does not append to its old groups,
        // and a failed parse leaves the list empty or partly filled.
        m_ListGroupData.clear();
        SpawnJson j = ParseObject(text);
        m_SubWaveNumber = ReadInt(j, "SubWaveNumber", 0);
        // A missing delay keeps the current value, though that is still held within the limits.
        m_DelayTime = Bounded(ReadFloat(j, "Delay", m_DelayTime), 0, SpawnLimits::kMaxDelay);
        m_TotalEnemies = 0;
        for (const std::string& child : ReadTexts(j, "ListGroupData")) {
            auto group = std::make_shared<EnemyGroupModel>();
            group->ParseData(child);
            // The group joins the list even if its own parsing failed, because the error was
            // already caught inside it. The list therefore keeps the record's order and length.
            m_ListGroupData.push_back(group);
        }
        // Counted once the list is complete, as the count walks the finished groups.
        m_TotalEnemies = CountSubwaveEnemies(*this);
    } catch (const std::exception& e) {
        WarnParse("EnemySubwaveModel", e, text);
    }
}

// --- EnemyWaveModel ----------------------------------------------------------------------------------

SpawnJson EnemyWaveModel::ConvertToJSON() const {
    SpawnJson j = SpawnJson::object();
    j["WaveNumber"] = m_WaveNumber;
    j["ListSubwaveData"] = TextList(m_ListSubwaveData);
    return j;
}

void EnemyWaveModel::ParseData(const std::string& text) {
    try {
        m_ListSubwaveData.clear();
        SpawnJson j = ParseObject(text);
        m_WaveNumber = ReadInt(j, "WaveNumber", 0);
        m_TotalEnemies = 0;
        for (const std::string& child : ReadTexts(j, "ListSubwaveData")) {
            auto subwave = std::make_shared<EnemySubwaveModel>();
            subwave->ParseData(child);
            m_ListSubwaveData.push_back(subwave);
            // Relies on the subwave having set its own total during the ParseData call just above.
            m_TotalEnemies += subwave->m_TotalEnemies;
        }
    } catch (const std::exception& e) {
        WarnParse("EnemyWaveModel", e, text);
    }
}

// --- EnemyZoneModel ----------------------------------------------------------------------------------

SpawnJson EnemyZoneModel::ConvertToJSON() const {
    SpawnJson j = SpawnJson::object();
    j["ZoneType"] = static_cast<int32_t>(m_ZoneType);
    j["NextMove"] = static_cast<int32_t>(m_NextMoveDirect);
    j["TutNameCode"] = m_TutNameCode;
    // A zone without camera properties writes a default set, so the key always holds a full
    // record.
    j["CamProps"] = (m_CamProps ? *m_CamProps : CameraProperty{}).ConvertToJSON().dump();
    j["RequireMinHeight"] = m_RequireMinHeight;
    j["x"] = m_Pos.x;
    j["y"] = m_Pos.y;
    j["TriggerH"] = m_TriggerH;
    j["TriggerV"] = m_TriggerV;
    j["Trigger_Pos_X"] = m_TriggerPos.x;
    j["Trigger_Pos_Y"] = m_TriggerPos.y;
    j["IsLastZone"] = IS_LAST_ZONE;
    j["IsEndless"] = IS_END_LESS;
    j["KeepCamProps"] = KEEP_CAM_PROPS;
    j["DontUpdateCam"] = DONT_UPDATE_CAM;
    j["ListWaveData"] = TextList(m_ListWaveData);
    j["ListEnemiesAutoSpawn"] = TextList(m_ListEnemiesAutoSpawn);
    return j;
}

void EnemyZoneModel::ParseData(const std::string& text) {
    using L = SpawnLimits;
    // Guarantees that m_CamProps exists before it is dereferenced below, and raises trigger sizes
    // to their minimum.
    Normalize();
    m_ListWaveData.clear();
    try {
        SpawnJson j = ParseObject(text);
        m_TutNameCode = ReadText(j, "TutNameCode");
        int32_t type = ReadInt(j, "ZoneType", 0);
        // Checked before the cast, so the enum never holds a number outside 0 to 4.
        if (type < 0 || type > 4) {
            engine::LogWarning("Zone type {} is out of range, read as MoveAll", type);
            type = 0;
        }
        m_ZoneType = static_cast<ZoneType>(type);
        // Set ahead of the read: a NextMove that is not a number throws on the next line, and the
        // zone is then left with Right, not with an earlier direction.
        m_NextMoveDirect = MoveDirect::Right;
        int32_t next = ReadInt(j, "NextMove", 1);
        m_NextMoveDirect = static_cast<MoveDirect>(next >= 0 && next <= 3 ? next : 1);
        // The camera comes before the triggers, because its width supplies their default sizes. It
        // catches its own errors, so a bad camera text does not abort the zone.
        m_CamProps->ParseData(ReadText(j, "CamProps"));
        m_Pos.x = Bounded(ReadFloat(j, "x", 0), -L::kMaxCoordinate, L::kMaxCoordinate);
        m_Pos.y = Bounded(ReadFloat(j, "y", 0), -L::kMaxCoordinate, L::kMaxCoordinate);
        m_RequireMinHeight = ReadBool(j, "RequireMinHeight", m_RequireMinHeight);
        m_TriggerPos.x = Bounded(ReadFloat(j, "Trigger_Pos_X", m_TriggerPos.x), -L::kMaxCoordinate, L::kMaxCoordinate);
        m_TriggerPos.y = Bounded(ReadFloat(j, "Trigger_Pos_Y", m_TriggerPos.y), -L::kMaxCoordinate, L::kMaxCoordinate);
        const float width = m_CamProps->m_CameraWidth;
        m_TriggerH = Bounded(ReadFloat(j, "TriggerH", width * 0.5f), 0.1f, L::kMaxTriggerHalfSize);
        // The default trigger covers a 16:9 view, as 9 * 0.0625 is 9/16. A camera width of 20
        // gives half sizes of 10 across and 5.625 up.
        m_TriggerV = Bounded(ReadFloat(j, "TriggerV", width * 0.5f * 9 * 0.0625f), 0.1f, L::kMaxTriggerHalfSize);
        IS_LAST_ZONE = ReadBool(j, "IsLastZone", IS_LAST_ZONE);
        IS_END_LESS = ReadBool(j, "IsEndless", false);
        KEEP_CAM_PROPS = ReadBool(j, "KeepCamProps", false);
        DONT_UPDATE_CAM = ReadBool(j, "DontUpdateCam", false);
        m_TotalEnemies = 0;
        for (const std::string& child : ReadTexts(j, "ListWaveData")) {
            auto wave = std::make_shared<EnemyWaveModel>();
            wave->ParseData(child);
            m_ListWaveData.push_back(wave);
            m_TotalEnemies += wave->m_TotalEnemies;
        }
        m_ListEnemiesAutoSpawn.clear();
        for (const std::string& child : ReadTexts(j, "ListEnemiesAutoSpawn")) {
            auto group = std::make_shared<EnemyGroupModel>();
            group->ParseData(child);
            m_ListEnemiesAutoSpawn.push_back(group);
        }
        // Added last, on top of the waves, so the total covers both sources of enemies.
        m_TotalEnemies += CountAutoSpawnEnemies(m_ListEnemiesAutoSpawn);
    } catch (const std::exception& e) {
        // Logs the zone's x as a hint to which zone failed; if the failure came before x was read,
        // this is the value from before the call.
        engine::LogWarning("Parse zone data fail: {}", m_Pos.x);
        WarnParse("EnemyZoneModel", e, text);
    }
}

std::shared_ptr<EnemyZoneModel> EnemyZoneModel::Clone() const {
    auto copy = std::make_shared<EnemyZoneModel>(*this);
    copy->Normalize();
    return copy;
}

// Puts the zone into a usable state: a camera is present, triggers are at least 0.1 and the camera
// deltas at most 0.6. Parsing accepts deltas up to 10, so a value of 3 stays until this runs
// again, for example through Clone, and then becomes 0.6.
void EnemyZoneModel::Normalize() {
    if (!m_CamProps) m_CamProps = std::make_shared<CameraProperty>();
    m_TriggerH = std::max(m_TriggerH, 0.1f);
    m_TriggerV = std::max(m_TriggerV, 0.1f);
    m_CamProps->m_DeltaX = std::min(m_CamProps->m_DeltaX, 0.6f);
    m_CamProps->m_DeltaY = std::min(m_CamProps->m_DeltaY, 0.6f);
}

// Walks the lists afresh and ignores the stored m_TotalEnemies, so it stays right after waves or
// groups have been edited in memory. Null entries are skipped at each level.
int32_t EnemyZoneModel::CountEnemies() const {
    int32_t total = 0;
    for (const auto& wave : m_ListWaveData) {
        if (!wave) continue;
        for (const auto& subwave : wave->m_ListSubwaveData)
            if (subwave) total += CountSubwaveEnemies(*subwave);
    }
    return total + CountAutoSpawnEnemies(m_ListEnemiesAutoSpawn);
}
