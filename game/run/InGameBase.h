#pragma once
// The driver of the play scene: it owns one run's room from the moment the scene is created until it is
// left. It places the hero, starts a room when the hero walks into the start trigger, turns enemy
// deaths and boss appearances into the room's flow, ends a room and hands the end of the run to the
// server and the end screen. It also ends runs (won or lost), offers the revive and pauses with a
// resume count-down. Everything mode-specific is a virtual operation the story-mode scene overrides.
#include <memory>
#include <string>
#include <vector>

#include "app/MyScene.h"
#include "app/NotificationCenter.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "hero/HeroClass.h"

namespace engine {
class Collider2D;
class Transform;
class Text;
namespace anim {
class SkeletonGraphic;
}
}  // namespace engine

class BloodBar;
class EnemyZoneController;
class GameCameraController;
class HeroController;
class HeroControlEventHandler;
class RoomModel;
class UIBossWarning;
class ZombieController;

enum class EndGameType : int32_t { None = -1, MissionComplete = 0, MissionFail = 1 };

class InGameBase : public MyScene {
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    ENGINE_METHODS(InGameBase, MyScene, {"IDoResumeGame", &InGameBase::IDoResumeGame},
                   {"OnHeroRespawn", &InGameBase::OnHeroRespawnEvent},
                   {"OnHeroRespawnFinish", &InGameBase::OnHeroRespawnFinishEvent},
                   {"OnEnemyDie", &InGameBase::OnEnemyDie},
                   {"OnBossAppear", &InGameBase::OnBossAppearEvent},
                   {"OnBossAppearFinish", &InGameBase::OnBossAppearFinishEvent},
                   {"ShowAnimStartMission", &InGameBase::ShowAnimStartMissionByName},
                   {"BossIntroFinish", &InGameBase::BossIntroFinish},
                   {"ForceKillAllZombies", &InGameBase::ForceKillAllZombies},
                   {"DoHeroDieAction", &InGameBase::DoHeroDieAction},
                   {"DoShowSaveMe", &InGameBase::DoShowSaveMe},
                   {"ShowSettingAfterPause", &InGameBase::ShowSettingAfterPause},
                   {"ShowSettings", &InGameBase::ShowSettings},
                   {"IScheduleBossAppear", &InGameBase::IScheduleBossAppear},
                   {"IFollowHeroRespawn", &InGameBase::IFollowHeroRespawn})

    // Pickup templates loaded when the scene does not set them, with their pre-made copies.
    static constexpr const char* kPathGoldDrop = "Prefabs/GamePlay/DropItem/ItemDrop_Gold";
    static constexpr const char* kPathRubyDrop = "Prefabs/GamePlay/DropItem/ItemDrop_Ruby";
    static constexpr const char* kPathHealthKitDrop = "Prefabs/GamePlay/DropItem/ItemDrop_HealthKit";
    static constexpr const char* kPathItemDrop = "Prefabs/GamePlay/DropItem/ItemDrop";
    static constexpr const char* kPathEventItemDrop = "Prefabs/GamePlay/DropItem/ItemDrop_EventItem";
    static constexpr const char* kControlLayerTemplate = "Prefabs/UI/InGame/HeroControl";
    // The folder name of a hero class among the hero templates.
    static std::string HeroClassFolder(HeroClass heroClass);
    static constexpr float kHeroDieDelay = 2;
    // The wait before the first wave of a fixed-camera room's one zone, counted from the hero's arrival.
    static constexpr float kFixedCamSpawnDelay = 1.5f;
    static constexpr float kRetryDelay = 1;

    // The play scene of the loaded scene; nullptr outside a run.
    static InGameBase* Find();

    bool IS_WAIT_REVIVE = false;
    std::shared_ptr<RoomModel> m_CurMission;
    bool m_IsFixedCam = false;
    engine::Handle<EnemyZoneController> m_LastZoneController;
    engine::Handle<engine::GameObject> m_WallStart;
    EndGameType m_EndGameType = EndGameType::None;
    bool IS_ENDED_GAME = false;
    engine::Handle<engine::GameObject> m_MapParent;
    engine::Handle<GameCameraController> m_CameraController;
    bool m_IsStartMission = false;
    engine::Handle<engine::Collider2D> m_TriggerDetectHero;
    engine::Handle<engine::GameObject> m_LockCameraCollider;
    engine::Handle<engine::GameObject> m_UIHeroControl;
    engine::Handle<HeroController> m_Hero;
    // The hero in play is the jet craft of a jet-race room, not the player's hero on foot.
    bool m_HeroIsCraft = false;
    engine::Handle<engine::GameObject> m_HeroStartPos;
    engine::Handle<engine::GameObject> m_HeroParent;
    engine::Handle<HeroControlEventHandler> m_HeroControlEventHandler;
    std::vector<engine::Handle<EnemyZoneController>> m_ListEnemyZone;
    float m_Timer = 0;
    float m_TimerResume = 0;
    TemplatePtr m_PrefabCoinDrop, m_PrefabGemDrop, m_PrefabHealthKitDrop, m_PrefabItemDrop, m_PrefabEventItemDrop;
    engine::Handle<engine::Text> m_LbTimer, m_LbTimerResume;
    engine::Handle<BloodBar> m_BossBloodBar;
    engine::Handle<ZombieController> m_Boss;
    engine::Handle<engine::GameObject> m_UIInGame;
    engine::Handle<engine::GameObject> m_UITimerResume;
    engine::Handle<UIBossWarning> m_UIBossWarning;
    engine::Handle<engine::anim::SkeletonGraphic> m_AnimStartMission;
    bool IS_SHOW_WARNING = false;
    engine::Vec3 m_HeroDiePos;
    bool isPaused = false;

    // Engine hooks: creation, first frame, tear-down, per frame; application focus, background, quit.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The virtual operations, in slot order.
    virtual void OnAwake();
    virtual void OnTearDown();
    // Where a revive is taken, for the rules and analytics: mission type name, world and room joined by "_".
    static std::string ReviveLocation(const RoomModel* room);
    static constexpr int kReviveOfferSeconds = 10;
    virtual void OnFirstFrame();
    virtual void LoadPrefabs();
    virtual void OnSaveMeSuccess(bool autoRevive);
    virtual void DoHeroRespawn(bool autoRevive);
    virtual void OnSaveMeFail() {}
    virtual void OnSaveMeSkip();
    virtual void ResetData();
    virtual void UpdateHeroStartPos();
    virtual void LoadHero();
    virtual void ShowAnimStartMission();
    virtual void StartMission();
    virtual void SetupCameraStartMission();
    virtual void LoadMap() {}
    virtual void OnLoadMapFinish();
    virtual void InitCamera();
    virtual void OnHeroRespawn();
    virtual void OnHeroRespawnFinish();
    virtual engine::Routine IFollowHeroRespawn();
    virtual void ShowBossAppearFX();
    virtual void OnZombieDie(ZombieController*) {}
    virtual void OnBossDie(ZombieController* boss);
    virtual void ShowSaveMe(float delay);
    virtual void DoShowSaveMe();
    virtual void OnHeroDie();
    virtual void DoHeroDieAction();
    virtual void DoMissionFail();
    virtual void ShowUIMissionFail();
    virtual void HideUIInGame();
    virtual void ShowUIInGame();
    virtual void ShowSettings();
    virtual bool DoRoomComplete();
    virtual void NextRoom() {}
    virtual void OnRoomClear();
    virtual bool DoMissionComplete();
    virtual void OnMissionComplete();
    virtual void ForceKillAllZombies();
    virtual void OnTriggerHero(engine::Collider2D& other);
    virtual void UpdateTimer();
    virtual void OnClickFinishNow() {}
    virtual void ReloadHeroTest();

    // Event-bus handlers (the notification carries "enemy").
    void OnHeroRespawnEvent(NotificationCenter::Notification& notification);
    void OnHeroRespawnFinishEvent(NotificationCenter::Notification& notification);
    void OnEnemyDie(NotificationCenter::Notification& notification);
    void OnBossAppearEvent(NotificationCenter::Notification& notification);
    void OnBossAppearFinishEvent(NotificationCenter::Notification& notification);

    // The boss flow.
    void OnBossAppear(ZombieController* boss);
    void OnBossAppearFinish(ZombieController* boss);
    void ShowBossIntro();
    void DoBossIntroFinish();
    void BossIntroFinish();
    void OnBossHitted(ZombieController* boss);
    void OnBossIntroFinish();
    engine::Routine IScheduleBossAppear();

    // The end of a won run: the run end to the server, then the end screen.
    void RequestMissionComplete();
    // Stops a running count-down; every character of the scene pauses; the HUD hides.
    virtual void PauseGame();
    // Stops a running count-down and starts a new one of `timeWait` real seconds (none when 0).
    virtual void ResumeGame(float timeWait);
    // The count-down: then the pause flag clears, time runs, tweens and characters resume.
    engine::Routine IDoResumeGame(float timeWait);
    void ShowSettingAfterPause();
    void DoPause(bool isPause);
    void DoStartMission();

    // The play time of the current room in game seconds (the story-mode scene measures it).
    virtual float GetTimeRoom() const { return m_Timer; }

    // The event names the driver listens to while it lives.
    static const std::vector<std::string>& ObservedEvents();

protected:
    // The camera, the start trigger and the on-screen controls when the scene did not set them.
    void FindSceneParts();
    void ShowAnimStartMissionByName() { ShowAnimStartMission(); }
    // The run end request (won or lost); a failure offers a retry one real second later.
    void SendRunEnd(bool isWin);
    void ShowEndScreen(bool isWin);
    static bool IsBoss(const ZombieController* enemy);
    // An enemy of boss rank; its health shows on the boss bar even without a boss class.
    static bool IsBossRank(const ZombieController* enemy);
    void ShowBossRankBar(ZombieController* enemy);
    static ZombieController* EnemyOf(const NotificationCenter::Notification& notification);

private:
    void ResumeNow();
    engine::Coroutine m_CountDown;
};
