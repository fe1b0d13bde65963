#pragma once
// Traps that hurt the hero while it stands in their area: TrapDPS turns the hero's hit box inside its
// trigger area into a damage record every half second; BeamTrap adds an on/off cycle with emitters at
// both ends; the kinds add effects, sounds or a fixed size. These traps never hurt enemies.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level/TrapController.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class AudioSource;
class HeroController;
class LaserBeamController;

class TrapDPS : public TrapController {
public:
    float m_Dam = 100;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<HeroController> m_Hero;
    float timeCount = 0;
    float timeUpdate = 0.5f;

    void OnCreate() override;
    // Damage per second: the enemy-table row named after the trap's type, else the kind's fall-back,
    // times the run's enemy damage factor.
    virtual void CalcDam();
    // The half-second damage tick.
    virtual void OnUpdate();
    virtual void OnTriggerEnterHook(engine::Collider2D& other);
    virtual void OnTriggerExitHook(engine::Collider2D& other);
    // Whether the area may hurt now; kinds without a cycle hurt only while armed and shown.
    virtual bool CanHurt() const { return true; }

    void Update() override { OnUpdate(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerEnterHook(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { OnTriggerExitHook(other); }

    static float FallbackDam(TrapType type);
};

class BeamTrap : public TrapDPS {
public:
    ENGINE_METHODS(BeamTrap, TrapDPS, {"DoOn", &BeamTrap::DoOn}, {"DoOff", &BeamTrap::DoOff},
                   {"IDoOn", &BeamTrap::IDoOn})

    float m_TimeDelayStart = 0;
    float m_Height = 4;
    float m_TimeOn = 2;
    float m_TimeOff = 2;
    engine::Handle<engine::GameObject> m_StartPos, m_EndPos;
    engine::Handle<engine::GameObject> m_DisplayEffect;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimStartPos, m_AnimEndPos;
    bool AUTO_ON_OFF = true;
    // The current phase: set by DoOn, cleared by DoOff; an on-phase that ended before its wait was over
    // does not switch the area on.
    bool m_IsOnPhase = false;

    void OnCreate() override;
    void OnStart() override;
    void ActiveTrap() override;
    virtual void UpdateSize();
    virtual void DoOn();
    virtual engine::Routine IDoOnSchedule();
    virtual void EnableDam();
    virtual void DisableDam();
    virtual void DoOff();
    TrapJson UpdateData() override;
    void ApplyData() override;

    engine::Routine IDoOn();
    bool IsAreaOn() const;

protected:
    void ForEachEndAnim(void (*fn)(const engine::Handle<engine::anim::SkeletonAnimation>&));
    void ShowDisplay(bool shown);
};

class LaserTrap : public BeamTrap {
public:
    engine::Handle<LaserBeamController> m_LaserBeam;

    void OnUpdate() override;
    void EnableDam() override;
    void DisableDam() override;
};

class ElectricTrap : public BeamTrap {};

class FireThrowerTrap : public BeamTrap {
public:
    engine::Handle<engine::ParticleSystem> m_FXFire;
    engine::Handle<AudioSource> m_SoundFlameLoop;

    void EnableDam() override;
    void DisableDam() override;
    void OnDestroy() override { DisableDam(); }
};

// A row of spikes: its size is the template's, whatever the record says.
class SpikeTrap : public BeamTrap {
public:
    void UpdateSize() override {}
    void ApplyData() override;
};

class SpikeBall : public TrapDPS {
public:
    engine::Handle<engine::Rigidbody2D> m_RigidBody;

    void OnCreate() override;
    void ActiveTrap() override;
    void DeActiveTrap() override {}
    void DoPause() override;
    void DoResume() override;
    bool CanHurt() const override;
};

class ToxicSmoke : public TrapDPS {
public:
    engine::Handle<engine::ParticleSystem> m_DisplayFX;

    void ActiveTrap() override;
    void DeActiveTrap() override;
    bool CanHurt() const override;
};

class MagmaPool : public TrapDPS {
public:
    void OnCreate() override;
    bool CanHurt() const override;
};
