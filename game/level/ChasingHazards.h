#pragma once
// Chases: a wall of fire that follows a path through the room and a giant snowball that rolls after the
// hero; either kills the hero on contact (through its damage intake, so a revived hero's immortality and
// its shields hold). Their managers keep one spare copy per possible revive: on a revive the live copy
// vanishes and the next one, which started later on the same course, takes over. A truck in the
// background throws kegs until the mission is won, then breaks down and drives away.
#include <functional>
#include <vector>

#include "app/NotificationCenter.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "hero/CharacterBase.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class AutoSpawnBombTrap;
class HeroController;

// Moves its object along waypoints (world points, the first where the object starts) over a duration of
// game time; it can be paused, played and disabled. A paused run stops it with the game clock.
class MovePath : public engine::Component {
public:
    std::vector<engine::Vec3> m_Waypoints;
    float m_Duration = 10;
    bool m_PlayOnStart = false;

    void Play() { m_Playing = true; }
    void Pause() { m_Playing = false; }
    bool IsPlaying() const { return m_Playing && enabled(); }
    float Elapsed() const { return m_Elapsed; }
    // The point of the course at a share of its length (0..1).
    engine::Vec3 PointAt(float share) const;

    void Start() override {
        if (m_PlayOnStart) Play();
    }
    void Update() override;

private:
    bool m_Playing = false;
    float m_Elapsed = 0;
};

class FireWall : public CharacterBase {
public:
    ENGINE_METHODS(FireWall, CharacterBase, {"StartFireWall", &FireWall::StartFireWall},
                   {"BecomeMain", &FireWall::BecomeMain}, {"OnMissionStart", &FireWall::OnMissionStart},
                   {"OnMissionComplete", &FireWall::OnMissionComplete}, {"OnMissionFail", &FireWall::OnMissionFail},
                   {"OnHeroRevive", &FireWall::OnHeroReviveEvent})

    bool IS_ACTIVE = false;
    bool IS_MAIN = false;
    engine::Handle<MovePath> m_MovePath;
    engine::Handle<engine::GameObject> m_Render;
    float m_DelayStart = 0;
    std::function<void(FireWall*)> m_OnDestroyed;

    void PauseFireWall();
    void Hide();
    void Show();
    void OnMissionStart(NotificationCenter::Notification& notification);
    void StartFireWall();
    void OnMissionComplete(NotificationCenter::Notification&) { PauseFireWall(); }
    void OnMissionFail(NotificationCenter::Notification&) { PauseFireWall(); }
    void DoPause() override { CharacterBase::DoPause(); }
    void DoResume() override;
    virtual void OnHeroRevive();
    void OnHeroReviveEvent(NotificationCenter::Notification&) { OnHeroRevive(); }
    void SetToMain(std::function<void(FireWall*)> onDestroyed, float delayTime);
    void BecomeMain();

    void Awake() override;
    void Start() override { PauseFireWall(); }
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class FireWallManager : public engine::Component {
public:
    engine::Handle<FireWall> m_FirstFireWall;
    std::vector<engine::Handle<FireWall>> m_ListFireWall;
    float m_DeltaTime = 4;

    void OnDestroyed(FireWall* wall);
    void Awake() override;
};

class SnowBall : public engine::Component {
public:
    ENGINE_METHODS(SnowBall, engine::Component, {"StartSnowBall", &SnowBall::StartSnowBall},
                   {"BecomeMain", &SnowBall::BecomeMain}, {"OnMissionStart", &SnowBall::OnMissionStart},
                   {"OnMissionComplete", &SnowBall::OnMissionEnd}, {"OnMissionFail", &SnowBall::OnMissionEnd},
                   {"OnHeroRevive", &SnowBall::OnHeroReviveEvent})

    bool IS_ACTIVE = false;
    bool IS_MAIN_BALL = false;
    engine::Handle<engine::GameObject> m_Render;
    float m_Speed = 3;
    float timeCount = 0;
    float timeUpdateStep = 0.5f;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::ParticleSystem> m_FXSnow;
    float m_DelayStart = 0;
    std::function<void(SnowBall*)> m_OnBallDestroyed;

    virtual void OnHeroRevive();
    void OnHeroReviveEvent(NotificationCenter::Notification&) { OnHeroRevive(); }
    void OnMissionStart(NotificationCenter::Notification& notification);
    void OnMissionEnd(NotificationCenter::Notification&) {}
    void StartSnowBall();
    void Show();
    void Hide();
    void PauseSnowBall();
    void SetToMain(std::function<void(SnowBall*)> onDestroyed, float delayTime);
    void BecomeMain();
    void UpdateKeepMoving();
    // The corrected horizontal speed for a speed `vx` (the ball keeps between its speed and 5 % over).
    static float CorrectSpeed(float vx, float speed);

    void Awake() override;
    void FixedUpdate() override { UpdateKeepMoving(); }
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine IRumble();
    bool m_Rumbling = false;
};

class SnowBallManager : public engine::Component {
public:
    engine::Handle<SnowBall> m_FirstSnowBall;
    std::vector<engine::Handle<SnowBall>> m_ListSnowBall;
    float m_DeltaTime = 4;

    void OnBallDestroyed(SnowBall* ball);
    void Awake() override;
};

class Truck : public engine::Component {
public:
    ENGINE_METHODS(Truck, engine::Component, {"MoveBack", &Truck::MoveBack},
                   {"OnMissionStart", &Truck::OnMissionStart}, {"OnMissionComplete", &Truck::OnMissionComplete},
                   {"OnMissionFail", &Truck::OnMissionFail})

    engine::Handle<engine::GameObject> m_PhysicsCollider;
    engine::Handle<AutoSpawnBombTrap> m_BombSpawner;
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_ListBoomFX;
    engine::Handle<engine::GameObject> m_BoomFXParent;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimTruck;

    void OnMissionStart(NotificationCenter::Notification&) {}
    void OnMissionComplete(NotificationCenter::Notification&) { DoDie(); }
    void OnMissionFail(NotificationCenter::Notification&) { StopAttack(); }
    void StopAttack();
    void DoDie();
    void MoveBack();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine IShowBoom(engine::Handle<engine::anim::SkeletonAnimation> boom, float delay);
    bool m_Observing = false;
};

// Hurts the hero with a hit meant to kill it, through its damage intake.
void HitHeroToDeath(HeroController* hero);
