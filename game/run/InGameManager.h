#pragma once
// The run-wide switches and services every object of a run reaches for: pause, slow motion, the
// enemy-spawn switch, the difficulty handicap, the parents of spawned objects, camera shake, view tests,
// danger markers and the counter that gives each damage event its identity. One instance lives across
// scene changes.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class GameCameraController;
class HeroController;
class HeroModel;
class RoomModel;

class InGameManager : public engine::Component {
public:
    ENGINE_METHODS(InGameManager, engine::Component, {"DoShowWarningRoutine", &InGameManager::DoShowWarningRoutine})

    static inline engine::Handle<InGameManager> instance;

    static inline bool IS_SHOWING_POPUP_PERK = false;
    static inline bool IS_PAUSE = false;
    static inline bool HAS_CHASM = false;
    // Handicap shares: hits on the hero grow by hit x FAKE_DAM_ENEMY, enemies and breakables load
    // HP x (1 + FAKE_HP_ENEMY), the hero loads HP + HP x FAKE_HP_HERO, enemies run speed x (1 + factor).
    static inline float FAKE_DAM_ENEMY = 0;
    static inline float FAKE_HP_ENEMY = 0;
    static inline float FAKE_HP_HERO = 0;
    static inline float FAKE_SPEED_ENEMY = 0;

    // The enemy-spawn switch and the won-run wait. Kept class-wide (one instance lives for the whole
    // application) so that they read the same through the class and through the instance.
    static inline bool CAN_SPAWN_ENEMY = true;
    static inline bool WAIT_SHOW_MISSION_COMPLETE = false;

    engine::Handle<GameCameraController> m_Cam;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::GameObject> m_EnemyParent, m_EnemyBulletParent, m_PetBulletParent, m_BulletParent,
        m_HeroFXParent, m_EnemyFXParent, m_ItemDropParent;
    int32_t m_DamInstanceID = 0;

    // The live instance; else the one in the scene; else a new object "InGameManager" carrying one.
    // Every call normalises it.
    static InGameManager* getInstance();
    // Fills the camera and the hero from the scene when they are empty or destroyed.
    void Normalize();

    static void PauseGame();
    static void ResumeGame(float timeWait);
    static void DoSlowMotionStart();
    static void DoSlowMotionEnd();

    static void ShakeCam(float intensity, int shakes, float speed);
    static void ShakeCamSmall() { ShakeCam(0.2f, 4, 5); }
    static void VibrateDevice();

    static void ShowWarning(float x, float y, float delayTime, float scale);
    void DoShowWarning(float x, float y, float delayTime, float scale);

    static bool CheckPointInsideCamera(float x, float y);
    static bool CheckPointInsideCamera(float x, float y, float disOffset);
    // Every point counts as on screen: the off-screen branches of heroes and enemies stay unused.
    static bool CheckPointInsideScreen(float, float, float) { return true; }
    static bool CheckPointInsideScreen(engine::Vec3, float) { return true; }

    // 1, 2, 3, ... from the start of the application.
    int32_t GenDamInstanceID() { return ++m_DamInstanceID; }
    void ResetInstance() { m_DamInstanceID = 0; }

    static engine::Transform* GetEnemyParent();
    static engine::Transform* GetItemDropParent();
    static engine::Transform* GetBulletParent();
    static engine::Transform* GetEnemyBulletParent();
    static engine::Transform* GetPetBulletParent();
    static engine::Transform* GetHeroFXParent();
    static engine::Transform* GetEnemyFXParent();

    // The handicap of an under-powered hero; false when the hero is below the room's requirement.
    static bool CheckPowerToPlay(const HeroModel& hero, const RoomModel& mission);
    static bool CheckPowerToPlay(const HeroModel& hero);
    static void ResetFakePower();

    // Clears the flags that belong to one play scene (the play scene calls it when it is left).
    static void OnLeavePlayScene();

    void Awake() override;

    // Finder of the run's hero in the scene, installed at boot by the layer that knows the hero's type
    // (the play-time services sit below the hero control).
    // It fills `m_Hero` when that is empty or destroyed.
    static inline void (*s_FindHero)(InGameManager& self) = nullptr;

private:
    struct WarningRequest {
        float x = 0, y = 0, delay = 0, scale = 1;
    };
    engine::Routine DoShowWarningRoutine(WarningRequest request);
    static engine::Transform* ParentOf(engine::Handle<engine::GameObject> InGameManager::*field, const char* name);
};
