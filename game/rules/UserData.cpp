/*
 * Reads and writes player progress as text in the user properties behind DBHelper; nothing is held
 * in memory here. GetDataInt and SetDataInt convert numbers from and to that text. Finished rooms
 * come in through SetWorldLevelComplete, which also opens the next world, while UpdateNextRoom
 * keeps a separate marker of the furthest room. Both send new bests to analytics through
 * LogBestRoom.
 */
#include "rules/UserData.h"

#include <cstdio>

#include "app/GamePlayerPrefs.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

namespace {

// A whole decimal integer, or nothing.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        // stoi stops at the first character that is not a digit: "12a" reads as 12 but uses 2 of 3
        // characters, so it is refused. Numbers too large for int throw and end as false, with out
        // unchanged.
        if (used != text.size()) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LogBestRoom(int world, int room, const std::string& text) {
    MVGameLog::SetFirebaseUserProperty("best_room", text);
    LogData data{{"room", room}, {"world", world}, {"best_room", text}};
    MVGameLog::LogEvent(MVGameLogCode::change_best_room, &data);
}

}  // namespace

int UserData::GetDataInt(const std::string& key, int defaultValue) {
    std::string text = DBHelper::GetUserProperty(key, "");
    if (text.empty()) return defaultValue;
    int value = 0;
    // Only empty text gives defaultValue; text that is no number gives 0.
    return ParseInt(text, value) ? value : 0;
}

void UserData::SetDataInt(const std::string& key, int value) {
    DBHelper::SetUserProperty(key, std::to_string(value));
}

std::string UserData::GetDataString(const std::string& key, const std::string& defaultValue) {
    return DBHelper::GetUserProperty(key, defaultValue);
}

void UserData::SetDataString(const std::string& key, const std::string& value) {
    DBHelper::SetUserProperty(key, value);
}

void UserData::ClearKey(const std::string& key) {
    DBHelper::ClearUserProperty(key);
}

std::string UserData::WorldLevelKey(int world) {
    return "World" + std::to_string(world) + ".Levels";
}

std::string UserData::RoomText(int world, int room) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d_%02d", world, room);
    return buffer;
}

int UserData::GetBestWorld() {
    return DBHelper::GetUserPropertyInt(BEST_WORLD, 1);
}

int UserData::GetWorldLevelComplete(int world) {
    return GetDataInt(WorldLevelKey(world), 0);
}

bool UserData::IsWorldComplete(int worldId) {
    int rooms = 0;
    for (const auto& room : DBHelper::GetList<DBRoom>())
        if (room && room->worldId == worldId) ++rooms;
    // The threshold is one less than the number of room rows: with 20 rows a stored level of 19 is
    // enough.
    return GetWorldLevelComplete(worldId) >= rooms - 1;
}

// Example: with best_world 3, winning world 3 stores best_world 4. If world 4 is available it also
// becomes the current world, best_room goes back to 0 and "4_00" is logged.
void UserData::SetWorldLevelComplete(int world, int level, bool isComplete) {
    if (world >= ENDLESS_WORLD || level <= 0) return;
    std::string key = WorldLevelKey(world);
    int stored = GetDataInt(key, 0);
    if (stored < level) SetDataInt(key, level);
    int best = std::max(stored, level);
    int bestWorld = GetDataInt(BEST_WORLD, 0);
    // Replaying an older world raises only its own room count; the best values and the selected
    // world stay as they are.
    if (world < bestWorld) return;
    if (isComplete) {
        int next = world + 1;
        SetDataInt(BEST_WORLD, next);
        // Past the last world that has rooms nothing opens: the player stays in the world just won, and
        // the world after it opens once it has rooms.
        if (next > GameUtils::GetMaxWorldAvail()) {
            SetDataInt(KEY_CUR_WORLD, world);
            return;
        }
        GamePlayerPrefs::SetInt("pref_unlock_new_world", 1);
        LogBestRoom(next, 0, std::to_string(next) + "_00");
        SetDataString(BEST_ROOM, "0");
        SetDataInt(KEY_CUR_WORLD, next);
    } else if (world == bestWorld) {
        SetDataInt(BEST_ROOM, best);
        LogBestRoom(world, best, RoomText(world, best));
    }
}

void UserData::UpdateNextRoom(int world, int level) {
    if (world >= ENDLESS_WORLD || level < 0) return;
    std::string stored = GetDataString(BEST_WORLD_ROOM, "");
    int storedWorld = 0;
    int storedRoom = 0;
    size_t cut = stored.find('_');
    // A stored "2_15" splits into world 2 and room 15. Text without '_' is a world alone with room
    // 0, and unreadable parts count as 0.
    if (cut != std::string::npos) {
        if (!ParseInt(stored.substr(0, cut), storedWorld)) storedWorld = 0;
        if (!ParseInt(stored.substr(cut + 1), storedRoom)) storedRoom = 0;
    } else if (!ParseInt(stored, storedWorld)) {
        storedWorld = 0;
    }
    // World decides first, then room, compared as numbers so that "2_10" ranks above "2_9". From
    // "2_15", world 3 room 0 is an advance and world 2 room 14 is not.
    if (world > storedWorld || (world == storedWorld && level > storedRoom)) SetBestWorldRoom(world, level);
}

// Overwrites without comparing; UpdateNextRoom does that check. The stored room is unpadded
// ("3_7"), while the logged text has two digits ("3_07").
void UserData::SetBestWorldRoom(int world, int room) {
    SetDataString(BEST_WORLD_ROOM, std::to_string(world) + "_" + std::to_string(room));
    LogBestRoom(world, room, RoomText(world, room));
}

void UserData::SaveCurWorldID(int actID) {
    SetDataInt(KEY_CUR_WORLD, actID);
}

int UserData::GetCurWorldID() {
    int world = GetDataInt(KEY_CUR_WORLD, 1);
    if (world <= GameUtils::GetMaxWorldAvail()) return world;
    // A chosen world past the story worlds is the endless tower while the tower is open to the player.
    return DBHelper::CanPlayEndless() ? ENDLESS_WORLD : GetBestWorld();
}

// Looks only at the world table, not at the player's progress.
bool UserData::CanPlayWorld(int worldIndex) {
    for (const auto& world : DBHelper::GetList<DBWorldConfig>())
        if (world && world->type == "story" && world->index == worldIndex) return true;
    return false;
}

bool UserData::GetIsFinishTut() {
    int value = 0;
    return ParseInt(GetDataString(KEY_FINISH_TUT, ""), value) && value > 0;
}

void UserData::SaveIsFinishTut(bool isFinish) {
    SetDataString(KEY_FINISH_TUT, isFinish ? "1" : "0");
}

void UserData::SetUpgradeNumber(int n) {
    SetDataInt(UPGRADE_NUMBER, n);
}

int UserData::GetUpgradeNumber() {
    return DBHelper::GetUserPropertyInt(UPGRADE_NUMBER, 0);
}

int UserData::GetEndlessLevel() {
    int level = GetDataInt(KEY_ENDLESS_LEVEL, 0);
    if (level > 0) return level;
    // Reading also writes: when no positive level is stored, 1 is saved so that later reads find
    // it.
    SetDataInt(KEY_ENDLESS_LEVEL, 1);
    return 1;
}

int UserData::GetEndlessRoom() {
    int room = GetDataInt(KEY_ENDLESS_ROOM, 0);
    if (room > 0) return room;
    SetDataInt(KEY_ENDLESS_ROOM, 1);
    return 1;
}

std::string UserData::EventRoomKey(int worldId, int eventDifficult) {
    // World 12 at difficulty 2 gives "World12.2.Levels", which cannot collide with the story key
    // "World12.Levels".
    return "World" + std::to_string(worldId) + "." + std::to_string(eventDifficult) + ".Levels";
}

void UserData::SetEventRoomComplete(int worldId, int eventDifficult, int level) {
    std::string key = EventRoomKey(worldId, eventDifficult);
    // The count only rises; an equal or lower level writes nothing.
    if (level > GetDataInt(key, 0)) SetDataInt(key, level);
}

int UserData::GetEventRoomComplete(int worldId, int eventDifficult) {
    return GetDataInt(EventRoomKey(worldId, eventDifficult), 0);
}

void UserData::ClearEventRoomComplete(int eventWorldId) {
    // Every difficulty of the event, the hardest (3) included.
    for (int difficulty = 0; difficulty <= 3; ++difficulty) ClearKey(EventRoomKey(eventWorldId, difficulty));
}
