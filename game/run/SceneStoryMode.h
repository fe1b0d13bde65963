#pragma once
// The story-mode play scene's keeping of the bullets of a room: the hero's, the pets' and the enemies'
// bullets in flight, so that a cleared room or a new map can end them all at once, and the one queue
// through which homing enemy bullets are turned toward the hero, at most five turns per frame.
#include <memory>
#include <vector>

#include "app/MyUtils.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include <functional>
#include <optional>
#include <string>

#include "data/ItemRewardData.h"
#include "liveops/AchievementUtils.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"

class BloodBar;
class ItemHero;
class StarInGame;
class UIHeroClass;
namespace engine {
class StateAnimator;
}
struct DamModel;
class MissionStoryModeController;
class PlatformController;
class SteamController;
class ItemDropController;
class ZombieController;
struct OfferData;
class BulletController;
namespace engine {
class GameObject;
}
class E_BulletController;
class PetBulletController;

enum class RotateType : int32_t { Whole = 0, Sprite = 1 };

// One turn asked for by a homing enemy bullet. The bullet is held weakly: a request whose bullet was
// destroyed meanwhile, has burst or went back to its pool is dropped. `m_Served` tells the bullet its
// request has left the queue, so it asks for its next one.
struct HomingRequestModel {
    HomingRequestModel(E_BulletController* bullet, engine::Vec3 targetPos, RotateType rotateType);
    engine::Handle<E_BulletController> m_Bullet;
    engine::Vec3 m_TargetPos;
    RotateType m_RotateType = RotateType::Whole;
    std::shared_ptr<HomingRequestModel> m_NextRequest;
    bool m_Served = false;
};

class SceneStoryMode : public InGameBase {
public:
    ENGINE_METHODS(SceneStoryMode, InGameBase, {"HomingControlAll", &SceneStoryMode::HomingControlAll},
                   {"OnRoomClear", &SceneStoryMode::OnRoomClearByName}, {"LoadMap", &SceneStoryMode::LoadMapByName},
                   {"HideRoomTitle", &SceneStoryMode::HideRoomTitle},
                   {"OnClickStarPanel", &SceneStoryMode::OnClickStarPanel})

    static constexpr float kRoomClearDelay = 0.25f;
    static constexpr float kNextMapDelay = 0.5f;
    static constexpr float kRoomTitleSeconds = 2;
    static constexpr float kStartPerkDelay = 0.025f;  // real seconds before the start-perk offer opens

    // The camera's limits in a room, from its walls.
    struct CamLimits {
        float minX, maxX, minY, maxY;
    };

    // A tutorial run; the first room of the scene's run.
    static inline bool IS_ON_TUTORIAL = false;
    static inline bool IS_FIRST_ROOM = true;

    int m_TotalEnemies = 0;
    int m_KilledEnemies = 0;
    int m_RandomEnemyDropItem = 1;
    int m_CacheKilledEnemiesNoDamTotal = 0;
    int m_RoomHeroHittedCount = 0;
    float m_CamMinPosX = -100, m_CamMaxPosX = 200, m_CamMinPosY = -100, m_CamMaxPosY = 200;
    engine::Handle<engine::GameObject> m_WarningLastEnemy;
    engine::Handle<engine::Text> m_LbCoinCollected, m_LbLevel, m_LbWaveInfo;
    engine::Handle<BloodBar> m_PrgEXP;
    // The season event's counter (shown only while the event runs), the hero's card and class badge, and
    // the star panel with the rows of the run's quests.
    engine::Handle<engine::GameObject> m_LayoutEventItemCollected;
    engine::Handle<engine::Text> m_LbEventItemCollected;
    engine::Handle<ItemHero> m_ItemHero;
    engine::Handle<UIHeroClass> m_UIHeroClass;
    engine::Handle<engine::StateAnimator> m_AnimStarPanel;
    bool m_IsShowStarPanel = true;
    std::vector<engine::Handle<StarInGame>> m_ListStarInGame;
    engine::Handle<engine::Text> m_LbRoomTitle;
    std::string m_RoomTitle;
    engine::Handle<MissionStoryModeController> m_MissionController;
    TemplatePtr m_PrefabOutPort;
    std::vector<engine::Handle<PlatformController>> m_ListPlatform;
    std::vector<engine::Handle<PlatformController>> m_ListGround;
    std::vector<engine::Handle<SteamController>> m_ListSteam;  // the map's steam vents; flyers pass through them

    // Every pickup spawned in the scene; the next map load returns the active ones to their pools.
    std::vector<engine::Handle<ItemDropController>> m_ListItemDrops;
    static constexpr float kDropInterval = 0.035f;

    // The drops of one kill of an enemy without a boss class.
    void DropOnKill(ZombieController* enemy);
    // Coins from the room's gold pool; answers how many dropped.
    int DoDropCoinZombieDie(ZombieController* enemy);
    // The room's reward bundle on its chosen kill; answers the dropped lines that are not health kits.
    int DoDropItemZombieDie(ZombieController* enemy);
    void CheckDropHealthKit(ZombieController* enemy);
    std::shared_ptr<OfferData> CalcItemDropByClient(ZombieController* enemy);
    void DropItemOnGambit(ZombieController* enemy);
    // The gambler drop at a given point (a festive tree's).
    void DropItemFromXmasTree(ZombieController* enemy, engine::Vec3 point);
    // While the season event runs and the room still has gold: the hero's gold bonus (rounded) plus 2 to 4
    // for a boss, 0 to 3 otherwise, of season-event items, a boss's scattered with sound. Answers true then.
    bool DoDropEventItemZombieDie(ZombieController* enemy);
    // The pickup of one reward line, `delayTime` seconds of game time after the call, at `point`. It
    // needs nothing of the enemy: a pooled enemy's drops still appear where it died.
    engine::Routine ISpawnItemDrop(ItemRewardData line, engine::Vec3 point, float scaleSpeed, float delayTime,
                                   bool soundSpawn);
    // The spawn of a pickup without the log line, the season-event template or the sound (such a line
    // takes the other-reward template).
    engine::Routine ISpawnItemDropAt(ItemRewardData line, engine::Vec3 point, float scaleSpeed, float delayTime);
    void ClearItemDrop();
    // The pickup template of a reward type: gold, ruby, health kit, the season-event item (when asked
    // for) or any other reward.
    TemplatePtr DropTemplate(int type, bool eventItemTemplate) const;
    // One pickup of the template taken from its pool and dropped at the point; none without a template.
    ItemDropController* PlaceDrop(const TemplatePtr& prefab, const ItemRewardData& line, engine::Vec3 point,
                                  float scaleSpeed);
    void HiddenChestToOffer(const OfferData&, float, float) {}

    // Loads the scene "StoryMode" behind the loading screen.
    static void Open(bool fromTut);

    // The kill test: once the kills reach the room's total (above 0) the room clears 0.25 s later. Enemies
    // that hatch clones call it after raising the total.
    void UpdateEnemiesCount();
    void UpdateWaveInfo(const std::string& waveInfo);
    void UpdateEXP(float);
    void UpdateCoinCollected(float coin);
    // The season event's counter shows only while the event runs, with the event items gathered so far.
    void UpdateEventItemCounter();
    void OnLevelUp(int level);
    // The star panel's button: shows the panel when hidden, hides it when shown.
    void OnClickStarPanel();
    void ShowStarPanel();
    void HideStartPanel();
    // The hero card and class badge show the run's hero.
    void ShowHeroCard();
    void DoShowPopupPerkLevelUp();
    static constexpr float kPerkPopupDelay = 0.5f;
    // Opens the level-up perk offer with its hide action; the perk popups install it.
    static inline engine::ConnectionPoint<void(std::function<void()> onHide)> s_ShowPopupPerkLevelUp{
        "SceneStoryMode.s_ShowPopupPerkLevelUp", [](std::function<void()> onHide) {
            if (onHide) onHide();
        }};

    // Opens the black market of a merchant id with its hide action; the market installs it. Without it
    // the hide action runs at once, so a merchant never holds the run back.
    static inline engine::ConnectionPoint<void(const std::string& merchantId, std::function<void()> onHide)>
        s_ShowBlackMarket{"SceneStoryMode.s_ShowBlackMarket",
                          [](const std::string&, std::function<void()> onHide) {
                              if (onHide) onHide();
                          }};
    // The market of a merchant id, over the run.
    void ShowMerchant(const std::string& merchantId) { s_ShowBlackMarket(merchantId, nullptr); }

    // Width and height of the view; walls that are absent leave their limits as they were. A vertical
    // range that is not positive becomes 1.
    static CamLimits ComputeCamLimits(CamLimits limits, float width, float height, std::optional<float> left,
                                      std::optional<float> right, std::optional<float> top,
                                      std::optional<float> bottom);
    // Where the camera frames the hero: its share of the room measured from the left wall, kept in 0.4..0.6.
    static float CameraRatioX(float heroX, float leftWallX, float roomWidth);
    // The kill on which the room's reward drops: uniform in 1..total, 1 for an empty room.
    static int DrawRewardKill(int total);

    void SetupCamLimit();
    void UpdateKeepCamPos();
    void SetupGameMode();
    void ExtractMapData();
    void LoadMap() override;
    // Entering a jet-race room puts the hero on the jet craft, leaving one puts it back on foot: the new
    // hero keeps the run's perks and health.
    void ChangeHeroForRoom();
    void InitCamera() override;
    void OnLoadMapFinish() override;
    void StartMission() override;
    // Both skill buttons show once the room's fight begins (outside the in-run tutorial).
    void ShowSkillButtonsForFight();
    void OnBossDie(ZombieController* boss) override;
    bool DoRoomComplete() override;
    void NextRoom() override;
    void OnMissionComplete() override;
    void DoMissionFail() override;
    void OnHeroDie() override;
    void FixedUpdate() override;

    // Hit counters, tutorial start and the records of rooms and runs.
    void InitQuestInGameCounter();
    void OnHeroHitted(const DamModel& damage);
    void CheckShowInGameTut();
    void ShowTutTrigger(bool isShow);
    // The start room of a player who owns the start-perk upgrade: the offer opens, and the room clears
    // when it closes.
    void OpenStartPerkOffer();
    void LogRoomClear();
    float GetTimeRoom() const override;
    void LogStartSkin();
    void RecordAchievementClearWorld();
    // The battle-pass tasks a won run records.
    static std::vector<TaskModel> ClearWorldTasks(GameMode mode, int world, bool hpAbove50, int hits,
                                                  EventWorldType eventType);

    void OnAwake() override;
    void OnFirstFrame() override;
    void OnTearDown() override;
    void ResetData() override;
    void LoadHero() override;
    void ShowAnimStartMission() override;
    void OnZombieDie(ZombieController* enemy) override;
    void OnRoomClear() override;
    void UpdateTimer() override;

    static constexpr int kHomingTurnsPerFrame = 5;

    // The scene's controller, found in the scene on first use; nullptr outside the play scene.
    static SceneStoryMode* GetInstance();
    static inline engine::Handle<SceneStoryMode> instance;
    // How many controllers exist, however made: with none there is nothing to search the scene for.
    struct Existing {
        static inline int count = 0;
        Existing() { ++count; }
        Existing(const Existing&) { ++count; }
        Existing& operator=(const Existing&) = default;
        ~Existing() { --count; }
    };
    Existing m_Existing;

    std::vector<engine::Handle<E_BulletController>> m_ListEnemyBullet;
    std::vector<engine::Handle<BulletController>> m_ListBullet;
    std::vector<engine::Handle<PetBulletController>> m_ListPetBullet;

    // The scene's own room walls, set on its template (any may be missing).
    engine::Handle<engine::GameObject> m_WallLeft, m_WallRight, m_WallTop, m_WallBottom;
    static constexpr float kDefaultWallTop = 25;

    std::shared_ptr<HomingRequestModel> m_CurrentHomingRequest;
    std::shared_ptr<HomingRequestModel> m_LastHomingRequest;
    bool m_ThreadHomingOn = false;

    virtual void OnEnemyBulletSpawned(E_BulletController* bullet);
    void ClearEnemyBullets();
    void ClearHeroBullet();
    void ClearPetBullet();

    // Hero and pet bullets list themselves when fired and leave the list when they end.
    void AddHeroBullet(BulletController* bullet);
    void RemoveHeroBullet(BulletController* bullet);
    void AddPetBullet(PetBulletController* bullet);
    void RemovePetBullet(PetBulletController* bullet);
    void RemoveEnemyBullet(E_BulletController* bullet);

    struct RoomWalls {
        std::optional<engine::Vec3> left, right, top, bottom;
    };
    // The positions of the room's four walls: the map's when it has all four, else the scene's own.
    RoomWalls Walls() const;
    // The y of the room's top wall; 25 without one.
    float GetWallTopPos() const;
    // The centre between the room's four walls; without all four, halfway up to the top wall at x = 0.
    engine::Vec2 GetWorldCenter() const;
    // The room's size between its walls (|left x - right x|, |top y - bottom y|); zero without all four.
    engine::Vec2 GetWorldBox() const;
    // The centre plus a uniform offset inside the box scaled by `scale` (seeded draw), logged.
    engine::Vec2 GetRandomPosInWorld(float scale);
    // The map controller's cleared flag; false without a map.
    bool IsClearRoom() const;
    // The hero's win, then the room's completion 2.5 s later with a boss assigned to the hero, else 1 s.
    engine::Routine IOnRoomComplete();

    void AddRequest(const std::shared_ptr<HomingRequestModel>& request);
    void StartHoming();
    engine::Routine HomingControlAll();

    void Awake() override;

private:
    TemplatePtr LoadRoomTemplate();
    // The map cannot be loaded: the run is cancelled at the server and the game returns to the splash.
    void CancelRun();
    void ReplaceExitGate();
    void ShowRoomTitle();
    void HideRoomTitle();
    void OnNextRoom();
    void AddMissionTime();
    bool m_RoomCleared = false;
    engine::Handle<HeroController> m_HitCounterHero;
    ClockText m_TimerText;
    void OnRoomClearByName() { OnRoomClear(); }
    void LoadMapByName() { LoadMap(); }
    void ServeHomingRequest(const HomingRequestModel& request);
};
