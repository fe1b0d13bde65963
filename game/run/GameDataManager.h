#pragma once
// The run state kept across the scenes of a run: the game mode, the difficulty, the world, the current
// room, the run-wide enemy factors and the run's enemy records; and, for the hub, the resume flag and the
// server date with its season-event window.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/platform/DateTime.h"

class HeroModel;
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
enum class SeasonEventStats { ComingSoon = 0, Available = 1, End = 2 };

class GameDataManager : public SingletonObject<GameDataManager> {
public:
    using ServerTimeCallback = std::function<void(bool ok, const engine::DateTime& serverTime)>;

    static GameDataManager* getInstance() { return SingletonObject<GameDataManager>::getInstance("GameDataManager"); }

    GameMode m_GameMode = GameMode::StoryMode;
    MissionDifficulty m_Difficulty = MissionDifficulty::Normal;
    int m_CurWorld = 0;
    int m_Endless_Level = 1;
    bool isFromTut = false;
    bool IS_PLAY_SAVED_MISSION = false;
    std::shared_ptr<RoomModel> m_CurMission;
    // Run-wide factors on enemy HP and damage (1 except in the endless and event modes).
    float m_EnemyHPScaleStats = 1;
    float m_EnemyDMGScaleStats = 1;
    // The server's date as last answered; the device clock until the first answer.
    engine::DateTime m_ServerTime = engine::DateTime::Now();

    // The versus modes (PvP and Arena).
    static bool IsPvP();

    // The run hero's factor on enemy bullet speeds (a hero stat); 1 without a hero.
    static float CalcEnemyBulletSpeed();

    // A copy of the enemy stat record of that name code: from the run's cache, else read from the enemy
    // table and cached (an absent row too, as none). None when the table has no such row.
    static std::shared_ptr<ZombieModel> GetEnemyData(const std::string& nameCode);

    // The run's enemy records by name code, as read from the table (none for a missing row).
    std::map<std::string, std::shared_ptr<ZombieModel>> m_EnemyDataCache;

    // Run statistics of the hero: HP changes, damage changes and damage received, as whole numbers.
    std::vector<int> m_ListHeroChangeHP;
    std::vector<int> m_ListHeroChangeDMG;
    std::vector<int> m_ListHeroReceiveDMG;
    void OnHero_ChangeHP(float newHP, float valueChange);
    void OnHero_ChangeDMG(float newDMG);
    void OnHero_ReceiveDMG(float receiveDMG);

    // Forgets any saved mission to resume.
    void ClearMissionData();
    // Asks the server date; the callback runs on the main thread with the date (the last known one on a
    // failure).
    void LoadServerTime(ServerTimeCallback callback);
    // Available for a season tester; otherwise by the server date against the season's start and end.
    SeasonEventStats CheckSeasonEvent() const;

    // Keeps m_ServerTime and the resume flag in step with the sign-in road and the server facade.
    static void InstallHooks();

    // --- Services of the manager that screens of every kind use ---

    // The current hero with its equipment and computed stats; none until loaded.
    std::shared_ptr<HeroModel> m_CurHero;
    bool m_ChangeSkinRequest = false;
    std::string m_SelectedHeroSkinName;
    std::string m_SelectedHeroSkin;
    std::string m_SelectedWeaponSkin;
    static inline bool _OnSeasonEvent = false;
    // Revives taken in the run, and the ruby spent on them (the revive flow counts them).
    int m_ReviveCount = 0;
    int m_ReviveCountByRuby = 0;
    int m_ReviveRuby = 0;

    // The repository's current hero with its equipment, the pending skin choice and its stats.
    void LoadHeroData();
    void EquipedSkin(const std::string& heroSkin, const std::string& weaponSkin, const std::string& heroSkinName);
    float GetHeroAttackBonus() const;
    // The server's date; the device's local date-time when the server cannot be reached.
    void SetToday();
    static bool CheckSeasonEventAvailable();
    // "World N", or the special worlds' names, or the world row's localised name above 1000.
    std::string GetWorldName() const;
    int GetStoryModeActIndex() const;
    int GetMaxReviveCount() const;
    std::shared_ptr<RoomModel> GetCurMission() const { return m_CurMission; }
    void SetCurMission(const std::shared_ptr<RoomModel>& mission);
};
