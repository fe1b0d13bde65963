#pragma once
// The run state kept across the scenes of a run: the game mode, the difficulty, the current room and
// the run-wide enemy factors.
#include <memory>

#include "app/Singleton.h"

class RoomModel;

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
};
