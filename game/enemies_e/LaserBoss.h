#pragma once
// The beam driver of laser bullets (and of a boss): a drawn beam between two ends that, while on, tests
// a ray from its start toward its end for the hero and the ground and hurts the hero it meets at most
// once every `timeUpdate` seconds. Only a laser bullet's physics step runs the ray test and the damage
// ticks; an owner that only switches it on and off gets the drawing alone.
#include "enemies/ZombieBullet.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class GameObject;
}
class HeroController;
class LaserBeamController;

class LaserBoss : public engine::Component {
public:
    static constexpr float kRayLength = 120, kGroundRayLength = 40;

    float m_Dam = 100;  // set by owners; the beam's damage is m_BulletData.m_Dam
    engine::Handle<engine::GameObject> m_StartPos, m_EndPos;
    engine::Handle<engine::GameObject> m_DisplayEffect;
    engine::Handle<HeroController> m_Hero;
    float timeCount = 0;
    float timeUpdate = 0.5f;
    engine::Handle<LaserBeamController> m_LaserBeam;
    engine::LayerMask m_LayerHeroHitBox, m_LayerGround;
    bool m_IsOn = false;
    bool m_EndlessRay = false;
    engine::Vec3 m_TargetPos;
    ZombieBulletModel m_BulletData;

    virtual void Update_out() { UpdateLaser(); }

    void DoOn();
    void DoOff();
    void UpdateLaser();
    void SetDamDPS(float dam) { m_Dam = dam; }

    void Awake() override;

private:
    void RayTest();
    void UpdateDam();
    void MoveEnd(engine::Vec2 point);
};
