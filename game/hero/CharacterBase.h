#pragma once
// The common base of every actor that can be paused, put to sleep, blinded, knocked back and told apart
// by team: the hero, every enemy and boss, the traps and the chasing hazards. It has no per-step logic;
// subclasses read its flags in their own physics-step code.
//
// Knockback protocol shared by the subclasses: on a knockback the subclass sets IS_KNOCKING_BACK,
// records its position in m_KnockbackStart and pushes its body; each physics step, while the flag is
// set, it ends the knockback once the squared distance from the start reaches m_SqrMaxKnockbackRange,
// and otherwise caps the body's speed at m_MaxKnockbackSpeed (ClampKnockbackSpeed).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// Damage reaches only a character of the other side.
enum class PlayTeam { Team_A = 0, Team_B = 1 };

class CharacterBase : public engine::Component {
public:
    ENGINE_METHODS(CharacterBase, engine::Component, {"DoSleepEnd", &CharacterBase::DoSleepEnd},
                   {"DoBlindEnd", &CharacterBase::DoBlindEnd})

    PlayTeam m_PlayTeam = PlayTeam::Team_B;
    bool m_PhysicsSimulateCache = false;
    bool IS_PAUSE = false;
    bool IS_SLEEPING = false;
    bool IS_BLINDING = false;
    bool IS_KNOCKING_BACK = false;
    engine::Vec2 m_KnockbackStart;
    float m_SqrMaxKnockbackRange = 1;
    float m_MaxKnockbackSpeed = 15;
    bool IS_ALIVE = false;
    bool CAN_FOCUS = false;
    bool CAN_HITTED = true;
    engine::Handle<engine::ParticleSystem> m_FXSleep;
    engine::Handle<engine::GameObject> m_FXBlind;

    // Alive; CAN_HITTED is not consulted (callers that need both use CanImpact).
    virtual bool CanHitted() { return IS_ALIVE; }
    virtual bool CanImpact() { return IS_ALIVE && CAN_HITTED; }
    virtual bool CanFocus() { return IS_ALIVE && CAN_FOCUS; }
    virtual void DoPause() { IS_PAUSE = true; }
    virtual void DoResume() { IS_PAUSE = false; }
    // Where floating effects over the character go, in world space.
    virtual engine::Vec2 GetTextFXPosition() { return {0, 1.2f}; }
    // Ignored unless alive; the earliest pending end wakes the character and cancels the later ones, so a
    // second sleep does not extend the first.
    virtual void DoSleepStart(float timeSleep);
    virtual void DoSleepEnd();
    // Ignored unless alive; the one blind effect is kept attached and only hidden when blindness ends.
    virtual void DoBlindStart(float timeBlind);
    virtual void DoBlindEnd();
    virtual void DoHittedBySkillFX() {}

    // The knockback step shared by subclasses: true when the knockback has gone its full range (the caller
    // then ends it); otherwise caps the body's speed at m_MaxKnockbackSpeed in the same direction.
    bool KnockbackReachedRange(engine::Vec2 position) const;
    void ClampKnockbackSpeed(engine::Rigidbody2D& body) const;
};

// Names of the three basic character states.
struct CharacterStates {
    static constexpr int Idle = 0;
    static constexpr int Walk = 1;
    static constexpr int Jump = 2;
    static constexpr int Count = 3;
    // "IDLE", "WALK", "JUMP"; "UNKNOWN" for any other value.
    static std::string ToString(int state);
};

// A move controller slot on character templates; it has no behaviour.
class CharacterMoveController : public engine::Component {
public:
    void MoveLeft() {}
    void MoveRight() {}
};
