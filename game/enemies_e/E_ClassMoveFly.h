#pragma once
// The flying archetypes of the E family.
//
// E_ClassMoveFly is the aimed-fire archetype without gravity: its physics move type is Fly and its body
// passes through the room's platforms (unless the template says otherwise). The 45-degree flyer and
// the other flying kinds derive from it.
//
// E_ClassMoveFlyChase does nothing but home in on its target at its move speed and, every few seconds,
// dash for a moment at a fixed high speed in the direction it was flying. It never aims or fires: it
// hurts the hero only through its contact damage box.
#include "enemies_e/E_ClassAttackFire.h"

class E_ClassMoveFly : public E_ClassAttackFire {
public:
    bool m_IgnorePlatform = true;

    void OnCreate() override;
    void LoadConfig() override;
    void DoAppear(float delay) override;
    void OnAppearFinish() override { E_ClassAttackFire::OnAppearFinish(); }

    // The body passes through the room's platforms present now (when m_IgnorePlatform is set).
    void CheckColliderIgnore();

protected:
    // Loops the animation on the track unless it already loops there.
    void KeepLooping(int track, const std::string& anim);
};

class E_ClassMoveFlyChase : public E_ClassMoveFly {
public:
    ENGINE_METHODS(E_ClassMoveFlyChase, E_ClassMoveFly,
                   {"ActivateAniamtionRunLeft", &E_ClassMoveFlyChase::ActivateAniamtionRunLeft},
                   {"ActivateAniamtionRunRight", &E_ClassMoveFlyChase::ActivateAniamtionRunRight},
                   {"ActivateAnimationIdle", &E_ClassMoveFlyChase::ActivateAnimationIdle},
                   {"ActivateBuffSpeed", &E_ClassMoveFlyChase::ActivateBuffSpeed})

    static constexpr float kRunAnimDelay = 0.05f;

    float SpeedUpCountDown = 0;
    float SpeedUpDelta = 5;
    engine::Vec3 delta;
    float buffSpeed = 18;
    float buffTime = 0.5f;
    float buffTimeCount = 0;
    bool chase = true;

    void OnPhysicsStep() override;
    void UpdateKeepMoving() override;

    void ActivateAniamtionRunLeft();
    void ActivateAniamtionRunRight();
    void ActivateAnimationIdle();
    engine::Routine ActivateBuffSpeed();

private:
    void FlyAlong(engine::Vec2 velocity);
};
