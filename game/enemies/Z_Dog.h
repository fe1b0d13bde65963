#pragma once
// The slam dog: a heavy chaser that falls fast and never jumps up to a higher platform. Close to its
// target it bites; farther off it slams — a warning, then a leap on a fixed slope that lands where the
// target stood, with its contact box live for the flight and doubled for the landing.
#include <memory>

#include "enemies/Z_Runner.h"

namespace engine {
class AudioClip;
}

class Z_Dog : public Z_Chaser {
public:
    ENGINE_METHODS(Z_Dog, Z_Chaser, {"OnJumpFinish", &Z_Dog::OnJumpFinish})

    enum class SlamState : int32_t { None = 0, Up = 1, Down = 2 };

    static constexpr float kGravity = 4.5f, kWaitDisappear = 3, kJumpUpNever = 100, kJumpDown = -1.5f;
    static constexpr float kBiteRange = 3, kSlopeY = 1.5f, kBoxOff = 0.1f, kMoveBack = 1;
    static constexpr int kSortingAlive = 104, kSortingDead = 99, kSortingBoomDie = 123;

    SlamState m_SlamState = SlamState::None;
    bool m_WaitAttackLand = false;
    float m_JumpSpeedX = 10;
    float m_MaxSpeed = 15;
    float m_MinSpeed = 10;
    engine::Vec2 m_TargetPos;
    engine::Vec2 m_FirstPos;
    float m_RangeAttackNormal = 3;
    std::shared_ptr<engine::AudioClip> m_SoundDie, m_SoundSlam, m_SoundSlamWarning, m_SoundHowl, m_SoundAttack;

    Z_Dog();

    // The attack: the base's stop, then bite or slam by distance, and movement back afterwards.
    void DoAttack() override;
    void DoAnimAttack() override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void LoadConfig() override;
    void UpdateRenderOrder() override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void ActionAppearFinish() override;
    void OnLanding() override;
    void AIUpdateAttack() override;
    void UpdateFindTargetAttack() override;
    void PlaySoundDie() override;
    std::string GetAnimMove() override { return "walk"; }
    std::string GetAnimFall() override;
    std::string GetAnimJumpUp() override { return GetAnimFall(); }
    virtual void LoadAudio();
    virtual void DoJumpToTarget();
    virtual void OnJumpFinish();
    void ResetTimeUpdate();
    void ApplyJumpForce();
    // True when the target stands within bite range of the dog in both x and y.
    bool TargetInBiteRange() const;

private:
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
};
