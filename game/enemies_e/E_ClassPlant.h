#pragma once
// The rooted plants of the E family.
//
// E_ClassPlant never walks: it fires the aimed-fire cycle straight at its aim target, may be set to burst
// when the hero touches it, and when it dies it explodes, hurting the other enemies around it.
//
// E_CLassCarnivine is a mother plant that alternates aimed shots with births: it spits out young plants
// that fly up toward the hero and land around it, never more living young than m_BirthTotal at once.
#include "enemies_e/E_ClassAttackFire.h"

namespace engine {
class ParticleSystem;
}
class E_CLassCarnivine;

class E_ClassPlant : public E_ClassAttackFire {
public:
    static constexpr float kExplosionRadius = 6, kExplosionKnockback = 3, kWaitDisappear = 1.5f;
    static constexpr float kThrowStep = 0.4f, kThrowSpeedMin = 8, kThrowSpeedMax = 11;

    bool m_TouchDie = false;
    bool m_AOEOnEnemyOnly = false;  // not read
    engine::Handle<engine::ParticleSystem> m_AOEDamEffect;
    bool m_BeClone = false;
    engine::Handle<E_CLassCarnivine> m_Carnivine;

    void OnCreate() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    std::string GetAnimByGunType(const std::string& anim) override { return anim; }
    void AOEExplosion() override;
    void DoDie(float dam, DamType damType, bool animDie) override;

    // Throws a young plant up and toward the hero for (index + 1) x 0.4 s, then lets it fall.
    using E_ClassAttackFire::SpawnControl;
    void SpawnControl(int index);
    engine::Routine MoveOnSpawnControl(float applyTotalTime);

protected:
    engine::Coroutine m_ThrowRoutine;
};

class E_CLassCarnivine : public E_ClassPlant {
public:
    ENGINE_METHODS(E_CLassCarnivine, E_ClassPlant, {"DoAnimByVomit", &E_CLassCarnivine::DoAnimByVomit})

    static constexpr int kShotsBeforeBirth = 4;
    static constexpr float kVomitDelay = 0.05f, kBirthGap = 0.25f;

    float m_GiveBirthRate = 0.3f;
    float DecideRate = 0;
    int m_ShotCount = 0;
    int m_BirthAmount = 0;
    int m_BirthTotal = 6;

    void OnCreate() override;
    void DoAttack() override;
    void CloneAttack(bool toHero) override;

    void DecideAttack();
    void GiveBirth() { CloneAttack(false); }
    void AimShot();
    void DoAnimByVomit();
    void DecreseChildrenAmount();
    engine::Routine DoClone(bool toHero);

private:
    void EndBirthWithoutYoung();
    engine::Coroutine m_BirthRoutine;
};
