#pragma once
// The run state kept across the scenes of a run: the game mode, the difficulty, the current room and
// the run-wide enemy factors.
#include <map>
#include <memory>
#include <string>

#include "app/Singleton.h"

class RoomModel;
class ZombieModel;

enum class GameMode : int32_t {
    StoryMode = 0,
    PvP = 1,
    DailyMission = 2,
    Bunker = 3,
    Survival = 4,
    Challenge = 5,
    Strike = 6,
    Arena = 7,
    Endless = 8,
    Event = 9,
};

enum class MissionDifficulty : int32_t { Normal = 0, Hard = 1 };

class GameDataManager : public SingletonObject<GameDataManager> {
public:
    static GameDataManager* getInstance() { return SingletonObject<GameDataManager>::getInstance("GameDataManager"); }

    GameMode m_GameMode = GameMode::StoryMode;
    MissionDifficulty m_Difficulty = MissionDifficulty::Normal;
    std::shared_ptr<RoomModel> m_CurMission;
    // Run-wide factors on enemy HP and damage (1 except in the endless and event modes).
    float m_EnemyHPScaleStats = 1;
    float m_EnemyDMGScaleStats = 1;

    // The versus modes (PvP and Arena).
    static bool IsPvP();

    // A copy of the enemy stat record of that name code: from the run's cache, else read from the enemy
    // table and cached (an absent row too, as none). None when the table has no such row.
    static std::shared_ptr<ZombieModel> GetEnemyData(const std::string& nameCode);

    // The run's enemy records by name code, as read from the table (none for a missing row).
    std::map<std::string, std::shared_ptr<ZombieModel>> m_EnemyDataCache;
};
