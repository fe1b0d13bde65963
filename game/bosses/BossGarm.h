#pragma once
// Garm: a hell-hound boss on the slam dog, leading a pack. Slam: for a few seconds it hunts the hero with
// the dog's slam leaps, every landing shaking the camera with a burst of embers. FireBreath: it stands and
// spits a row of fireballs from its two mouths that land ever closer in front of it, several breaths in a
// row. CallOfThePack: it howls and ordinary slam dogs come in from the far side of the arena. The draw
// turns on the living dogs: with none it always summons, with two the summons becomes a Slam. From half
// health on it breathes more often with more fireballs, slams longer and summons two dogs. Every dog it
// summons joins its room's enemy total, so the room clears only when the dogs are killed too.
#include <memory>
#include <vector>

#include "bosses/BossAnimator.h"
#include "enemies/Z_Dog.h"
#include "enemies/Z_Thrower.h"

namespace engine {
class AudioClip;
class ObjectTemplate;
class ParticleSystem;
}  // namespace engine
class ZombieDamBox;

// Garm's fireball: a lobbed flame on a ballistic arc that reaches its landing point after `m_TimeFly`
// seconds and explodes only on contact with the ground or the hero (no fuse).
class GarmFireBullet : public Z_ThrowerBullet {
public:
    static constexpr float kTurnPerStep = 10, kG = 9.81f;

    engine::Handle<engine::ParticleSystem> m_FXFire;
    engine::Handle<engine::ParticleSystem> m_FXBoom;
    engine::Handle<engine::GameObject> m_Root;
    engine::Vec2 m_LastPos;
    float m_TimeFly = 1.5f;
    std::shared_ptr<engine::AudioClip> m_SoundBoom;

    void ThrowToPos(engine::Vec3 pos, engine::Vec3 moveDirect) override;
    void DoBoom() override;
    void PlaySoundBoom() override;

    void Awake() override;
    void FixedUpdate() override;
    void LoadAudio();
    void DoThrow();
    void UpdateRotation(bool immediate);
};

class BossGarm : public Z_Dog {
public:
    ENGINE_METHODS(BossGarm, Z_Dog, {"NextSkill", &BossGarm::NextSkill}, {"OnEndSlam", &BossGarm::OnEndSlam},
                   {"DoSkill_FireBreath", &BossGarm::DoSkill_FireBreath},
                   {"OnFireBreathStartFinish", &BossGarm::OnFireBreathStartFinish},
                   {"OnFireBreathEnd", &BossGarm::OnFireBreathEnd}, {"OnHowl", &BossGarm::OnHowl},
                   {"OnCallOfThePackFinish", &BossGarm::OnCallOfThePackFinish})

    enum class Skill { None = 0, Slam = 1, FireBreath = 2, CallOfThePack = 3 };

    static constexpr float kAutoDieTime = 1000000;
    static constexpr int kPoolFireball = 6, kPoolDog = 2, kPoolLandFX = 2;
    static constexpr float kLandFXSeconds = 3, kBallStepX = 6, kBallSpacing = 0.1f;
    static constexpr int kSortingDog = 103, kSortingDogBoom = 124, kSorting = 99;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    engine::Handle<ZombieDamBox> m_DamBox;
    float m_DamSlam = 350, m_DamFireBreath = 300;
    float m_TimeSkill_Slam = 8;
    float m_TimeSkill_FireBreath = 6;
    std::shared_ptr<engine::ObjectTemplate> m_PrefBullet;
    std::shared_ptr<engine::ObjectTemplate> m_PrefDog;
    std::shared_ptr<engine::ObjectTemplate> m_PrefFXLand;
    engine::Handle<engine::GameObject> m_FXLandSpot;  // where the landing effect shows
    engine::Vec3 m_PosGunDirect, m_PosSpawnPoint;
    int m_CurPhase = 1;
    float m_RangeSlam = 30, m_RangeFireBreath = 100;
    float m_TimeNextSkill = 0;
    std::vector<engine::Handle<engine::ParticleSystem>> m_ListFireFX;
    std::vector<engine::Handle<Z_Dog>> m_ListDogs;
    int roundFireBreath = 3, countFireBreath = 0;
    int numberBullet = 5;
    int numberDog = 1, maxDog = 2;
    engine::Vec2 m_LeftPos, m_RightPos;
    std::shared_ptr<engine::AudioClip> m_SoundBreath;

    void DoAttack() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void UpdateRenderOrder() override;
    void LoadPrefabs() override;
    void OnLanding() override;
    void ResetData() override;
    void DoIdle(bool isForce) override;
    void OnAttackFinish() override;
    void OnAppearFinish() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void LoadAudio() override;
    void OnJumpFinish() override;
    void OnDisable() override;

    void InitBones();
    // The fire effects on the body: every particle effect under "FireFX".
    void RefreshListFireFX();
    void SetPhase(int phase);
    void NextSkill();
    void DoSkill_Slam();
    void OnEndSlam();
    void DoSkill_FireBreath();
    void OnFireBreathStartFinish();
    void SpawnFireBullet(int number);
    void DoEndFireBreath();
    void OnFireBreathEnd();
    void DoSkill_CallOfThePack();
    void OnHowl();
    void SpawnDogs(int dogID);
    void OnCallOfThePackFinish();
    void OnDogDie(ZombieController* dog);
    void StartFireFX();
    void StopFireFX();
    // The summoned dogs still alive.
    int LivingDogs();

    engine::Routine ISpawnBullet();
    engine::Routine IStartFireFX();
    engine::Routine IStopFireFX();

private:
    void SetSkillRecord(float damage, float range);
    float SinceNextSkill() const;
    BossAnimator m_Anim;
};
