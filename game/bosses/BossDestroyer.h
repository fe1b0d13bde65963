#pragma once
// Destroyer: a flying gun platform on the aiming flyer. From the end of its appearance until its death it
// alternates a six-second bullet phase, aiming and firing bursts like any dragonfly, and a nine-second
// laser phase, in which its beam sweeps back and forth across the ground in front of it, with two-second
// pauses between. The beam is drawn, tested and dealt from where the gun points on every physics step.
#include <memory>

#include "enemies/Z_DragonFly.h"

namespace engine {
class AudioClip;
}
class LaserBoss;

class BossDestroyer : public Z_DragonFly {
public:
    ENGINE_METHODS(BossDestroyer, Z_DragonFly, {"DoStartSkillLaser", &BossDestroyer::DoStartSkillLaser})

    enum class AttackPhase { None = 0, Bullet = 1, Laser = 2 };

    static constexpr int kPoolShots = 10;
    static constexpr float kScanReach = 30, kScanAngle = 60, kScanDown = 1;
    static constexpr float kSweepOut = 2, kSweepBack = 2.5f, kBeamOnAfter = 1;
    static constexpr int kSweeps = 3;

    engine::Handle<LaserBoss> m_LaserBeam;
    engine::Handle<engine::GameObject> m_LaserAimTarget;
    engine::Vec2 m_LaserStartScanPos, m_LaserEndScanPos;
    float m_DamLaser = 520;
    int m_CountPhaseLaser = 0;
    std::shared_ptr<engine::AudioClip> m_SoundLaserStart, m_SoundLaserLoop, m_SoundLaserEnd;
    AttackPhase m_CurPhase = AttackPhase::Bullet;
    float m_TimePhaseBullet = 6, m_TimePhaseLaser = 9;
    float m_TimeWait = 2;

    void OnDestroyed() override;
    void OnStart() override;
    void LoadConfig() override;
    void LoadPrefabs() override;
    void OnPhysicsStep() override;
    void UpdateFindTargetAttack() override;
    void OnAppearFinish() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void InitEnemy() override {}
    void UpdateAiming() override;
    void OnFire() override;
    void OnDisable() override;

    void InitAnimEvent();
    void StartAttackPhase(AttackPhase phase);
    void LoadAudio();
    void DoPrepareSkillLaser();
    void DoStartSkillLaser();
    void DoEndSkillLaser();
    void UpdateLaserEndPos();
    void ForceDisappear();
    engine::Routine INextPhase();
    engine::Routine IStartAttackPhase(AttackPhase phase);

protected:
    void TakeShotTemplates() override;

private:
    bool m_LaserStarted = false;
};
