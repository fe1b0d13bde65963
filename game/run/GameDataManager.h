#pragma once
// The run state kept across the scenes of a run: the game mode, the difficulty, the world, the current
// room, the run-wide enemy factors and the run's enemy records; and, for the hub, the resume flag and the
// server date with its season-event window.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/platform/DateTime.h"
#include "liveops/EventUtils.h"
#include "perks/PerkRunState.h"
#include "run/LevelBucket.h"

class HeroModel;
class DBAdBoost;
class DBTreasure;
class DBRoom;
class EquipmentStat;
class RoomModel;
class ZombieModel;
class DBGameData;
struct OfferData;
struct JsonActInfo;
struct RunModel;
struct RunModelStatChange;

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
enum class EventWorldType : int32_t { Toxic = 0, Fire = 1, Ice = 2, Iron = 3, Boss = 4 };
enum class SeasonEventStats { ComingSoon = 0, Available = 1, End = 2 };

class GameDataManager : public SingletonObject<GameDataManager>, public PerkRunState {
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

    // Run statistics of the hero kept in the stat change: HP after each change and the change, damage after
    // each change, damage received per hit, as whole numbers.
    RunModelStatChange& StatChange();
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
    // The act index from a given act number with the run's difficulty (the other two are not read).
    int GetStoryModeActIndex(int act_number, int act_index, MissionDifficulty missionDifficulty) const;
    int GetMaxReviveCount() const;
    std::shared_ptr<RoomModel> GetCurMission() const { return m_CurMission; }
    void SetCurMission(const std::shared_ptr<RoomModel>& mission);
    // The hero in play takes an equipment stat boost into its current and its run data, for the rest of
    // the run; nothing happens without a hero in play.
    static void AddEquipmentStat(const EquipmentStat& stat);
    // An event run whose event has gone or closed.
    bool IsExpiredEvent() const;
    // What an expired event run gives back: revives taken, the event's stamina price (0 when its row is
    // gone) and the ruby spent on revives.
    std::tuple<int, int, int> GetRefundData() const;
    // The treasure a hidden chest of the current room may offer.
    static std::shared_ptr<DBTreasure> CanShowTreasure();
    // The black market of the current room: whether it shows and its item; no row, no market.
    std::pair<bool, std::string> CanShowShop() const;
    // The advert boost the current room offers, favouring the boost the hero's state asks for.
    std::shared_ptr<DBAdBoost> CanShowAds() const;
    // The boost kind the hero in play would be helped by most: "AttackBoost" while its damage is
    // unboosted, "ExtraLife" after two ruby revives, "DefenseBoost" at half HP or less, "HpBoost" at full
    // unboosted HP, else empty (also without a hero).
    std::string FavouredAdBoost() const;
    // Every player row, the player token, the bundle caches and every preference are deleted.
    static void ClearAllData();
    // Developer calls: add gold with the location "Test" and queue the game-data update "Test" with the
    // amount (the reply is handed on); save the game-data row and queue the update "Test" with 0.
    static void AddGoldTest(int goldTest, const std::function<void(bool)>& onReply = {});
    static void TestSaveGameDataToServer();

    // The offer rules of the current room live with the shop; they install these at boot.
    static inline engine::ConnectionPoint<std::shared_ptr<DBTreasure>()> s_CanShowTreasure{
        "GameDataManager.s_CanShowTreasure", [] { return std::shared_ptr<DBTreasure>(); }};
    static inline engine::ConnectionPoint<std::pair<bool, std::string>(const DBRoom& room)> s_CanShowMerchant{
        "GameDataManager.s_CanShowMerchant", [](const DBRoom&) { return std::pair<bool, std::string>(false, ""); }};
    static inline engine::ConnectionPoint<std::shared_ptr<DBAdBoost>(const DBRoom& room, const std::string& boost)>
        s_CanShowAdBoost{"GameDataManager.s_CanShowAdBoost",
                         [](const DBRoom&, const std::string&) { return std::shared_ptr<DBAdBoost>(); }};
    // --- The run: its rooms, level, EXP, gold and rewards, and the run record --------------------------

    using RoomStack = std::vector<std::shared_ptr<RoomModel>>;  // the back is the top
    using BoolCallback = std::function<void(bool)>;

    static constexpr const char* kStoryFolder = "LevelDesign/Level/StoryMode/";
    static constexpr const char* kEventFolder = "LevelDesign/Level/Event/";
    static constexpr const char* kActTablePrefix = "LevelDesign/Level/Json/RoomList_";
    static constexpr const char* kTutorialFolder = "LevelDesign/Level/StoryMode/Act_0";
    static constexpr const char* kTutorialMergedFolder = "LevelDesign/Level/StoryMode/Act_0_new";
    static constexpr int kActTableCount = 8;
    static constexpr int kTutorialRooms = 5;
    static constexpr const char* PREF_INTER_MIN_ROOM = "pref_inter_min_room";

    std::shared_ptr<DBEvent> m_DBEvent;
    float m_EventAttackBonus = 0;
    EventDifficult m_EventDifficult = EventDifficult::Easy;
    EventWorldType m_EventWorldType = EventWorldType::Fire;
    std::vector<std::shared_ptr<RoomModel>> m_ListRooms;
    int m_CurRoomIndex = 0;
    RoomState m_CurRoomState = RoomState::Start;
    std::map<LevelBucket, RoomStack> m_StackRoomModel;
    std::vector<std::shared_ptr<JsonActInfo>> _ListActInfo;
    std::shared_ptr<RunModel> m_CurRunModel;
    std::shared_ptr<RunModelStatChange> m_RunStatChange;
    int m_Level = 1;
    float m_InGameEXP = 0;
    float m_EXPToLevelUp = 100;
    bool m_IsLevelUp = false;
    float m_AccountEXP = 0;
    float m_CoinCollected = 0;
    float m_CoinCollectedAtRoom = 0;
    std::shared_ptr<OfferData> m_GameReward;
    float m_TimeStartMission = 0;
    float m_TimeStartRoom = 0;
    // Play time of the run in seconds up to m_TimeStartMission; the run-save text adds the time since.
    float m_TotalTimeMission = 0;
    int m_CountResume = 0;
    int m_CountSaveMe = 0;
    bool m_HP50P = true;
    int m_HeroHittedCount = 0;
    int m_ClearRoomNoDam = 0;
    int m_KilledEnemiesNoDamTotal = 0;
    int m_KilledBossNoDamTotal = 0;
    std::function<void(float)> m_OnUpdateCoin;
    std::function<void(float)> m_OnUpdateEXP;
    std::function<void(int)> m_OnLevelUp;
    std::shared_ptr<DBGameData> m_GameData;

    void Awake() override;

    // Builds the run when the play scene wakes; calls back with true.
    void InitRoom(const BoolCallback& callback);
    void LoadMission();
    void LoadNewGameRooms();
    // Refreshes the run-save text in the run record when allowed; returns the run record.
    std::shared_ptr<RunModel> SaveMission(bool isClearData, RoomState roomState, bool isForceSave);
    void RequestRunStart(const BoolCallback& callback);
    void DoRequestRunStart(const BoolCallback& callback);
    void NextRoom(const std::function<void()>& onWorldComplete, const std::function<void()>& onNextRoom);
    // Rooms that count for the run: the room count, one less when the first room is a start room.
    static int GetMaxRoom(int actNumber = 0);
    void CollectRoomReward(const std::function<void()>& onFinish);
    void CollectCoin(float value);
    void CollectInGameEXP(float exp, const std::function<void()>& onFinish);
    void CollectInGameEXP(float exp, float delay, const std::function<void()>& onFinish);
    void DoLevelUp(const std::function<void()>& onFinish);
    float CalcEXPPercent();
    void CollectOffer(const OfferData& offerData);
    void ParseGameReward(bool isEndGame);
    static bool IsPlaySavedMission();
    bool LoadSavedMission() { return ParseRunData(); }
    void SetupEventMode(const std::shared_ptr<DBEvent>& dbEvent, EventDifficult eventDifficult);
    void CalcEnemyScaleStats();
    void ResetData();
    // The EXP needed to pass `level` (configuration formula "core_xp_level_fn", default "level*100").
    static float CalcEXPForLevel(int level);
    // The current room, or none for a run without rooms.
    std::shared_ptr<RoomModel> CurrentRoom() const;

    // --- the run record ---
    void UpdateRunStatChange(bool isStartRun);
    // The hero the run reports: the hero in play, else the repository's current hero.
    const HeroModel* RunHero();
    // A perk of the run; a collected one's name code also joins the next room update.
    void AddPerk(const PerkPtr& perk, bool isPassive) override;
    // A collected perk's name code joins the stat change sent with the next room update.
    void RecordCollectedPerk(const std::string& nameCode);

    // --- the run-save text inside the run record ---
    std::string GenRunData(RoomState roomState);
    bool ParseRunData();

    // --- rooms, act tables and the bucket stacks ---
    void LoadJsonActInfo();
    const std::vector<std::shared_ptr<JsonActInfo>>& GetListJsonActInfo();
    void LoadCacheRoomModel_StoryMode();
    void LoadCacheRoomModel_Event();
    void LoadCacheRoomModel_Endless();
    static RoomStack GetAllRoomByLevelBucket(int worldID, LevelBucket levelBucket, bool randomMix);
    // A map of that bucket off its stack (refilled when empty); none when the bucket has no maps.
    std::shared_ptr<RoomModel> PopRoom(LevelBucket levelBucket);
    RoomStack ReloadRoomByLevelBucket(int worldID, LevelBucket levelBucket);
    RoomStack GetAllRoomByTowerBucket(LevelBucket towerBucket);
    RoomStack GetAllRoomContainTowerBucket(LevelBucket towerBucket);
    // A map folder of a stored room stays under the map folders: a path outside them (absolute, "..",
    // or another tree) is refused.
    static bool IsMapPathAllowed(const std::string& filePath);

private:
    void AdoptServerRecord(const std::shared_ptr<RunModel>& record);
    std::shared_ptr<HeroModel> m_RunHeroModel;
    void ApplyRoomRows(const std::vector<std::shared_ptr<RoomModel>>& rows);
    std::vector<std::shared_ptr<RoomModel>> TakeRoomRowsForMode();
    void BuildBucketsForMode();
    void MakeTutorialRooms();
    void ParseRunDataOrThrow();
};
