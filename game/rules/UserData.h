/*
 * Gives the game one static interface to these values, so that the key names and their text
 * formats stay together in one class, which holds no state of its own.
 */
#pragma once
// Progress values kept as text in the game data's user properties: best world and room, rooms completed
// per world, tutorial, selected world, endless level and room, talent-upgrade count, first drop.
#include <string>

class DBEvent;

class UserData {
public:
    // {0} stands for the world number; WorldLevelKey builds the same form, "World3.Levels" for 3.
    static constexpr const char* WORLD_LEVEL = "World{0}.Levels";
    static constexpr const char* BEST_WORLD = "best_world";
    // Holds world and room together, as in "3_7", while best_room holds the room number alone.
    static constexpr const char* BEST_WORLD_ROOM = "best_world_room";
    static constexpr const char* BEST_ROOM = "best_room";
    static constexpr const char* KEY_FINISH_TUT = "is_finish_tut";
    static constexpr const char* KEY_CUR_WORLD = "cur_world";
    static constexpr const char* KEY_ENDLESS_LEVEL = "endless_level";
    static constexpr const char* KEY_ENDLESS_ROOM = "endless_room";
    static constexpr const char* UPGRADE_NUMBER = "upgrade_number";
    static constexpr const char* FIRST_DROP_FINISH = "first_drop_finish";
    // Marks the endless tower: SetWorldLevelComplete and UpdateNextRoom ignore worlds from this
    // number up, so the tower does not move story progress.
    static constexpr int ENDLESS_WORLD = 1000;

    static int GetDataInt(const std::string& key, int defaultValue);
    static void SetDataInt(const std::string& key, int value);
    static std::string GetDataString(const std::string& key, const std::string& defaultValue);
    static void SetDataString(const std::string& key, const std::string& value);
    static void ClearKey(const std::string& key);

    static std::string WorldLevelKey(int world);
    static int GetBestWorld();
    static int GetWorldLevelComplete(int world);
    static bool IsWorldComplete(int worldId);
    // A level below 1 is ignored, and a lower level never reduces the stored one.
    static void SetWorldLevelComplete(int world, int level, bool isComplete);
    static void UpdateNextRoom(int world, int level);
    static void SetBestWorldRoom(int world, int room);
    static void SaveCurWorldID(int actID);
    static int GetCurWorldID();
    static bool CanPlayWorld(int worldIndex);
    static bool GetIsFinishTut();
    static void SaveIsFinishTut(bool isFinish);
    static void SetUpgradeNumber(int n);
    static int GetUpgradeNumber();
    // Both endless getters write 1 when nothing positive is stored, so they are not read-only.
    static int GetEndlessLevel();
    static int GetEndlessRoom();
    static std::string EventRoomKey(int worldId, int eventDifficult);
    static void SetEventRoomComplete(int worldId, int eventDifficult, int level);
    static int GetEventRoomComplete(int worldId, int eventDifficult);
    static void ClearEventRoomComplete(int eventWorldId);

    // "3_07": a room number in two digits.
    static std::string RoomText(int world, int room);
};
