#pragma once
// The shielded gunner: it hides behind its shield and opens up to shoot on its own timed cycle — open,
// three volleys (aim, lock with a blinking aim line, fire), close for 5 s. While closed every hit is
// absorbed by the shield. The base's cool-down attack never fires for it.
#include "enemies/Z_Gunner.h"

class LineController;

class Z_Shielder : public Z_Gunner {
public:
    ENGINE_METHODS(Z_Shielder, Z_Gunner, {"DoOpen", &Z_Shielder::DoOpen},
                   {"DoShielderAttack", &Z_Shielder::DoShielderAttack}, {"DoFire", &Z_Shielder::DoFire},
                   {"NextShoot", &Z_Shielder::NextShoot}, {"DoClose", &Z_Shielder::DoClose})

    enum class ShielderState : int32_t { None = 0, Open = 1, Close = 2 };

    static constexpr int kVolleys = 3, kSortingShield = 103, kSortingDead = 99, kTrackShieldHit = 1;
    static constexpr float kFirstOpen = 1, kAimTime = 0.65f, kLockTime = 0.65f, kNextVolley = 1.25f,
                           kCloseAfter = 0.4f, kClosedTime = 5, kRetry = 1;

    ShielderState m_ShielderState = ShielderState::Close;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimShield;
    bool IS_OPENING = false;
    bool IS_CLOSING = false;
    engine::Handle<LineController> m_AimingLine;
    bool IS_LOCK_AIM = false;
    int m_NumberShoot = kVolleys;

    void DoAttack() override {}
    void OnStart() override;
    void ResetData() override;
    void UpdateRenderOrder() override;
    void DoIdle(bool isForce) override;
    void OnPhysicsStep() override;
    void OnAttackFinish() override;
    void OnAppearFinish() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void UpdateAiming() override;
    void DoStartAim() override;
    void DoSpawnBullet(engine::Vec2 targetShoot) override;

    void DoOpen();
    void OnOpenFinish();
    void NextShoot();
    void DoShielderAttack();
    void DoFire();
    void DoClose();
    void OnCloseFinish();
    void UpdateAimLine(bool readyShoot);
    bool IsOpen() const { return m_ShielderState == ShielderState::Open; }

protected:
    std::shared_ptr<engine::ObjectTemplate> BulletTemplate() const override;

private:
    void PlayShield(int track, const std::string& anim, bool loop);
    void HideShield();
    void PlayBodyOnce(const std::string& anim);
};
