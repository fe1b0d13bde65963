#pragma once
// TheHeart: a stationary heart inside a turning room machine. It has no skill of its own: the fight is
// the room. When the fight banner is over it lets the room's last zone send its waves, sets the moving
// floors cycling, and the room's beam traps deal its shot damage. Its health drives three blood states;
// in the last one the machine spins fast with smoke every so often. Fake hearts beat around it and die
// with it.
#include <memory>
#include <vector>

#include "bosses/BossController.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Rotator;
class Transform;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class BeamTrap;
class EnemyZoneController;
class MovableGround;

class BossTheHeart : public BossController {
public:
    ENGINE_METHODS(BossTheHeart, BossController, {"ShowParticleDieFX", &BossTheHeart::ShowParticleDieFX})

    static constexpr float kStateTwoShare = 0.4f, kStateOneShare = 0.7f;
    static constexpr float kFloorStable = 10, kFloorHidden = 2;
    static constexpr float kTrapOffForGood = 100000;
    static constexpr float kMachineSlow = 0.5f, kMachineFast = 1.5f, kSpinFactor = 4;
    static constexpr int kTrackBlood = 3;

    engine::Handle<EnemyZoneController> m_Zone;
    int m_BloodState = 1;
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> m_ListFakeHeart;
    std::vector<engine::Handle<BeamTrap>> m_ListTraps;
    std::vector<engine::Handle<MovableGround>> m_ListMovableGround;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimRotatioMachine;
    engine::Handle<engine::ParticleSystem> m_SmokeParticle1, m_SmokeParticle2;
    engine::Handle<engine::GameObject> m_FakeHeartParent;
    engine::Handle<engine::GameObject> m_RotationMachine;
    engine::Handle<engine::Rotator> m_AutoRotate;
    engine::Vec3 m_Rotation{0, 0, 30};
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    bool START_ATTACK = false;
    std::shared_ptr<engine::AudioClip> m_SoundBeat;

    void OnCreate() override;
    void OnStart() override;
    void OnAppearFinish() override;
    void OnBossIntroFinish() override;
    void LoadConfig() override;
    void Appear() override;
    void AppearBoss() override;
    void ResetData() override {
        BossController::ResetData();
        m_Announced = false;
    }
    void UpdateRenderOrder() override;
    void DoIdle(bool isForce) override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnPhysicsStep() override {}
    void UpdateMove(MoveDirect) override {}
    void DoAttack() override {}
    void ShowShadow() override {}
    void DoDisappear() override {}
    void OnDisable() override;

    void LoadAudio();
    void StartAttack();
    void SetBloodState(int state);
    void ShowParticleDieFX();
    // The blood state of a health share: 1 from 70 %, 2 from 40 %, else 3.
    static int BloodStateOf(float share);

private:
    engine::Routine IFakeHeartIdle();
    engine::Routine IFakeHeartDie();
    engine::Routine ISpecialRotation();
    EnemyZoneController* Zone();
    // Fills the lists of fake hearts, beam traps and moving floors that are still empty, and gives the
    // traps the heart's damage.
    void FindRoomPieces();
    void GiveTrapsDamage();
    void SetSmoke(bool on);
    void SetSpin(float factor);
    bool m_RotationStarted = false;
    bool m_Announced = false;
};
