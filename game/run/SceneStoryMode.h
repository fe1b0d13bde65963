#pragma once
// The story-mode play scene's keeping of the bullets of a room: the hero's, the pets' and the enemies'
// bullets in flight, so that a cleared room or a new map can end them all at once, and the one queue
// through which homing enemy bullets are turned toward the hero, at most five turns per frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "run/InGameBase.h"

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
    ENGINE_METHODS(SceneStoryMode, InGameBase, {"HomingControlAll", &SceneStoryMode::HomingControlAll})

    static constexpr int kHomingTurnsPerFrame = 5;

    // The scene's controller, found in the scene on first use; nullptr outside the play scene.
    static SceneStoryMode* GetInstance();
    static inline engine::Handle<SceneStoryMode> instance;

    std::vector<engine::Handle<E_BulletController>> m_ListEnemyBullet;
    std::vector<engine::Handle<BulletController>> m_ListBullet;
    std::vector<engine::Handle<PetBulletController>> m_ListPetBullet;

    // The room's enemy total and kills so far.
    int m_TotalEnemies = 0, m_KilledEnemies = 0;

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

    // The kill test: once the kills reach the room's total (above 0) the room clears 0.25 s later. Enemies
    // that hatch clones call it after raising the total.
    void UpdateEnemiesCount();

    // The y of the room's top wall; 25 without one.
    float GetWallTopPos() const;
    // The centre between the room's four walls; without all four, halfway up to the top wall at x = 0.
    engine::Vec2 GetWorldCenter() const;

    void AddRequest(const std::shared_ptr<HomingRequestModel>& request);
    void StartHoming();
    engine::Routine HomingControlAll();

    void Awake() override;

private:
    void ServeHomingRequest(const HomingRequestModel& request);
};
