#pragma once
// Bulldozer, the siege machine: a huge machine on the left of its arena whose treads always run. It draws
// one of three skills, never the same twice in a row: a laser blast, salvoes of four rockets that rise,
// lock onto the hero and strike the locked point, and a crushing drive to the right and back. Its second
// phase (from half health) raises the repeat counts and shortens the pause between salvoes.
#include <memory>
#include <string>

#include "bosses/BossAnimator.h"
#include "bosses/BossEvilMech.h"
#include "enemies/ZombieController.h"

class HeroController;
class LineController;
class ZombieDamBox;
namespace engine {
class AudioClip;
}

class BulldozerRocket : public EvilMechRocket {
public:
    ENGINE_METHODS(BulldozerRocket, EvilMechRocket)

    enum class State { Prepare = 0, Lock = 1, Fly = 2, Boom = 3 };
    static constexpr float kRiseSeconds = 1, kTurnSeconds = 0.25f, kAimHold = 0.25f, kMarkerFollow = 0.25f;

    State m_State = State::Prepare;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimLockTarget;
    engine::Handle<LineController> m_LineAim;
    engine::Handle<HeroController> m_Hero;
    engine::Vec3 m_PreparePos;
    float m_MoveSpeed = 30;

    void FixedUpdate() override;
    void DoBoom() override;
    void ThrowToPos(engine::Vec3 target) override { EvilMechRocket::ThrowToPos(target); }
    void ThrowToPos(HeroController* hero, engine::Vec3 preparePos, engine::Vec3 aimPos);
    void LockTarget();
    // Back to the pool with its marker and aim line, which fly detached from it.
    void EndFlight();
    // Sent back mid-flight (its room ended, say): its detached marker and aim line hide with it.
    void OnDisable() override;

private:
    engine::Vec3 HeroPoint() const;
    void ShowMarker(bool shown);
};

class Bulldozer : public ZombieController {
public:
    ENGINE_METHODS(Bulldozer, ZombieController, {"NextSkill", &Bulldozer::NextSkill},
                   {"DoSkill_DozerBlast", &Bulldozer::DoSkill_DozerBlast},
                   {"OnSkillDozerBlastEnd", &Bulldozer::OnSkillDozerBlastEnd},
                   {"DoSkill_DozerRocket", &Bulldozer::DoSkill_DozerRocket},
                   {"DoShootRocket", &Bulldozer::DoShootRocket},
                   {"DoSkill_DozerCrush", &Bulldozer::DoSkill_DozerCrush}, {"MoveBack", &Bulldozer::MoveBack})

    enum class Skill { None = 0, DozerBlast = 1, DozerRocket = 2, DozerCrush = 3 };
    static constexpr int kTrackTreads = 1, kTrackSkill = 3, kSorting = 99, kSortingShadow = 20, kRocketPool = 8,
                         kDustPool = 8;
    static constexpr float kBlastSeconds = 3.5f, kCrushReach = 15.5f, kCrushOut = 5.5f, kCrushHold = 1.5f,
                           kCrushBack = 3.5f, kDustSeconds = 3, kDustDrift = -10;

    Skill m_CurSkill = Skill::None, m_OldSkill = Skill::None;
    MoveDirect m_SkillDozerCrushStartDirect = MoveDirect::None;
    engine::Vec3 m_StartPos, m_EndPos;
    engine::Handle<ZombieDamBox> m_DamBox, m_DamBoxLaser;
    engine::Vec3 m_FirstPos;
    float m_LeftCam = 0;
    float m_DozerCrushMoveSpeed = 20, timeCount = 0, timeUpdate = 0.5f, m_TimeDozerBlast = 4;
    float m_DamDozerRocket = 350, m_DamDozerCrush = 300, m_DamDozerBlast = 300;
    int numberDozerCrush = 1, numberDozerRocket = 3, numberDozerBlast = 1;
    int countDozerCrush = 0, countDozerRocket = 0, countDozerBlast = 0;
    float m_DeltaTimeRocket = 2;
    engine::Handle<engine::GameObject> m_FirePoint_1, m_FirePoint_2, m_FirePoint_3, m_FirePoint_4;
    std::shared_ptr<engine::ObjectTemplate> m_PrefRocket;
    // The footstep dust: one template, shown at the left and the right footstep spots.
    std::shared_ptr<engine::ObjectTemplate> m_PrefFootstepDust;
    engine::Handle<engine::GameObject> m_AnimFootstepLeft, m_AnimFootstepRight;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimLaser;
    std::shared_ptr<engine::AudioClip> m_SoundLaserStart, m_SoundLaserLoop, m_SoundLaserEnd;
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    int m_CurPhase = 1;

    void OnCreate() override;
    void LoadPrefabs() override;
    void InitAnim() override;
    void OnStart() override;
    void ResetData() override;
    void UpdateRenderOrder() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void Appear() override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override {}
    void LoadConfig() override;
    void OnPhysicsStep() override {}
    void DoResume() override { ZombieController::DoResume(); }
    void OnHeroDie(NotificationCenter::Notification&) override {}
    void DoIdle(bool isForce) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnDisable() override;

    void LoadAudio();
    void SetPhase(int phase);
    void SpawnFootStepFX(bool isRight);
    void NextSkill();
    void DoSkill_DozerBlast();
    void OnSkillDozerBlastEnd();
    void DoSkill_DozerRocket();
    void DoShootRocket();
    void SpawnDozerRocket(int n);
    void OnShootRocketEnd();
    void DoSkill_DozerCrush();
    void OnSkillDozerCrushEnd();
    void ShowParticleDieFX();
    void MoveBack();

protected:
    BossAnimator m_Anim;
    bool IsDead() const { return m_CurrentState == ZombieState::Die; }

private:
    engine::Routine IShake(float delay, float interval, int count, bool strong);
    engine::Routine IShowParticleDieFX();
    void ShowLaser(bool shown);
    static void SetBoxDamage(ZombieDamBox* box, float damage);
    engine::GameObject* FirePoint(int n) const;
};
