#pragma once
// Devastator: a stationary war machine on the right of the arena, on the ground runner but never moving.
// Each turn it either lobs a row of fuel drums to its left, which burst into lasting fire on the ground,
// and follows them with volleys of bouncing grenades that land between the drums; or it hurls a saw blade
// across the arena to the left screen edge and back.
#include <memory>
#include <vector>

#include "bosses/BossAnimator.h"
#include "enemies/Z_Runner.h"
#include "enemies/Z_Thrower.h"

namespace engine {
class ObjectTemplate;
class ParticleSystem;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class AudioSource;
class BeamTrap;
class ZombieDamBox;

// The fire a burst drum leaves on the ground: a beam trap laid flat that burns for `m_TimeBurn` seconds,
// then fades and is destroyed. Its flame loop never outlives it.
class DevastatorDrumFire : public engine::Component {
public:
    ENGINE_METHODS(DevastatorDrumFire, engine::Component, {"StopBurn", &DevastatorDrumFire::StopBurn})

    static constexpr float kDefaultBurn = 8, kFadeSeconds = 2, kLieFlat = -90;

    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFire;
    engine::Handle<BeamTrap> m_BeamTrap;
    float m_TimeBurn = kDefaultBurn;
    engine::Handle<AudioSource> m_SoundFlameLoop;

    void Awake() override;
    void OnDestroy() override;
    void StartBurn();
    void StopBurn();
    void SetDam(float dam);
    bool IsBurning() const { return m_Burning; }

private:
    bool m_Burning = false;
};

// A fuel drum: thrown like a bomb, it ignores the hero and deals no blast; on the ground (or at the end of
// its fuse) it bursts and leaves its fire.
class DevastatorDrum : public Z_ThrowerBullet {
public:
    ENGINE_METHODS(DevastatorDrum, Z_ThrowerBullet)

    static constexpr float kMaxThrowSpeed = 15, kMinThrowSpeed = 3;

    std::shared_ptr<engine::ObjectTemplate> m_PrefabFireFX;
    float m_Dam = 100;
    float m_GroundPos = 0;
    // Seconds the fire of this drum burns; the boss sets it with each throw.
    float m_TimeBurn = DevastatorDrumFire::kDefaultBurn;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimDrum;

    void Start() override;
    void DoIdle() override;
    void DoBoomWithHero(engine::Collider2D*) override {}
    void DoBoom() override;
    void CheckDam() override {}
    void SetData(float dam, float groundPos);
    DevastatorDrumFire* SpawnFireFX();
};

class BossDevastator : public Z_Runner {
public:
    ENGINE_METHODS(BossDevastator, Z_Runner, {"NextSkill", &BossDevastator::NextSkill},
                   {"DoSkill_FuelTank", &BossDevastator::DoSkill_FuelTank},
                   {"DoSkill_BouncingGrenade", &BossDevastator::DoSkill_BouncingGrenade},
                   {"DoSkill_BouncingSawBlade", &BossDevastator::DoSkill_BouncingSawBlade},
                   {"OnSawReturn", &BossDevastator::OnSawReturn},
                   {"ShowParticleDieFX", &BossDevastator::ShowParticleDieFX})

    enum class Skill { None = 0, BouncingSawBlade = 1, BouncingGrenade = 2, FuelTank = 3, Return = 4 };

    static constexpr float kDetectRange = 50, kFirstTurnAfter = 2;
    static constexpr float kGrenadePausePhase2 = 0.65f, kBurnPhase2 = 6.5f;
    static constexpr float kDrumFirstOffset = 6.5f, kDrumSpacing = 7.5f, kDeltaXStep = 3.75f;
    static constexpr float kSawOutSeconds = 2;
    static constexpr int kGrenadePool = 6, kDrumPool = 6;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    // Template values no step reads: the machine never drives, and the blade's flight is timed by its
    // animation.
    MoveDirect m_SkillFuelTankStartDirect = MoveDirect::None;
    engine::Vec3 m_StartPos, m_EndPos;
    float m_FuelTankMoveSpeed = 20, timeCount = 0, timeUpdate = 0.5f, m_TimeBouncingSawBlade = 4;
    engine::Handle<engine::GameObject> m_GunDirect_1, m_GunDirect_2;
    engine::Handle<ZombieDamBox> m_SawDamBox_1, m_SawDamBox_2;
    engine::Vec3 m_FirstPos;
    float m_LeftCam = 0;
    bool m_HasLeftCam = false;
    float m_DamBouncingGrenade = 350, m_DamFuelTank = 300, m_DamBouncingSawBlade = 300;
    int numberFuelTank = 1, numberBouncingGrenade = 3, numberBouncingSawBlade = 1;
    int countFuelTank = 0, countBouncingGrenade = 0, countBouncingSawBlade = 0;
    float m_DeltaTimeGrenade = 1;
    float m_DeltaX = 0;
    // Seconds the fire of each drum thrown from now on burns; shorter from half health on.
    float m_TimeBurn = DevastatorDrumFire::kDefaultBurn;
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    engine::Handle<engine::GameObject> m_FirePoint_1, m_FirePoint_2;
    std::vector<engine::Handle<engine::GameObject>> m_ListDrumPos;
    std::shared_ptr<engine::ObjectTemplate> m_PrefDrum, m_PrefBouncingBullet;
    // The thrown saw blade: flies from its rest spot to the left screen edge and back while the skill plays.
    engine::Handle<engine::GameObject> m_SawBlade;
    engine::Handle<engine::TrailRenderer> m_Trail1, m_Trail2;

    void OnCreate() override;
    void LoadPrefabs() override;
    void OnStart() override;
    void ResetData() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void Appear() override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void LoadConfig() override;
    void OnPhysicsStep() override {}
    void DoIdle(bool isForce) override { Z_Runner::DoIdle(isForce); }
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnDisable() override;

    void NextSkill();
    void DoSkill_FuelTank();
    void SpawnDrum();
    void OnSkillFuelTankEnd();
    void DoSkill_BouncingGrenade();
    void SpawnBouncingGrenade();
    void OnSkillBouncingGrenadeEnd();
    void DoSkill_BouncingSawBlade();
    void OnSawReturn();
    void OnSkillBouncingSawBladeEnd();
    void ShowParticleDieFX();

    // Where the drum of spot i and the grenade k of a volley land, for the current `m_DeltaX`.
    float DrumLandingX(int i) const;
    float GrenadeLandingX(int k) const;

private:
    void SetBoxDamage(float damage);
    void RefreshBoxes();
    void DisableBoxes();
    void SetTrails(bool shown);
    void ThrowSaw();
    void ReturnSaw();
    engine::Vec3 SpotOf(const engine::Handle<engine::GameObject>& spot) const;
    BossAnimator m_Anim;
    engine::Vec3 m_SawRest;
};
