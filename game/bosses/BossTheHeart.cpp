// TheHeart: the room is the fight; the heart's health drives its blood states and the machine's spin.
#include "bosses/BossTheHeart.h"

#include <string>

#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "bosses/BossKit.h"
#include "content/GameUtils.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Rotator.h"
#include "level/EnemyZoneController.h"
#include "level/Platforms.h"
#include "level/TrapDPS.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"

namespace {
constexpr const char* kSoundBeat = "Audio/Character/enemy/effect_boss_heart_heartbeat";
constexpr int kSortingOrder = 99;

float RandomBeatWait() { return BossKit::RandomRange(0.2f, 0.5f); }

void PlayOn(engine::anim::SkeletonAnimation* skeleton, int track, const char* anim, bool loop) {
    auto* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state) return;
    if (!skeleton->HasAnimation(anim)) {
        engine::LogWarning("boss TheHeart: skeleton lacks \"{}\"", anim);
        return;
    }
    if (auto entry = state->SetAnimation(track, anim, loop)) entry->SetMixDuration(0);
}

void SetParticles(const engine::Handle<engine::ParticleSystem>& fx, bool on) {
    auto* particles = fx.Get();
    if (!particles) return;
    if (on) {
        particles->GetGameObject()->SetActive(true);
        particles->Play();
    } else {
        particles->Stop();
    }
}
}  // namespace

int BossTheHeart::BloodStateOf(float share) {
    if (share >= kStateOneShare) return 1;
    if (share >= kStateTwoShare) return 2;
    return 3;
}

void BossTheHeart::OnCreate() {
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::TheHeart;
    BossController::OnCreate();
    m_Anim.Bind(*this);
    FindRoomPieces();
    if (auto* machine = m_RotationMachine.Get()) m_AutoRotate = machine->GetComponent<engine::Rotator>();
    if (auto* rotator = m_AutoRotate.Get()) m_Rotation = {0, 0, rotator->m_DegreesPerSecond};
    if (auto* fx = m_ParticleDieFX.Get()) {
        fx->Stop();
        fx->GetGameObject()->SetActive(false);
    }
    LoadAudio();
}

void BossTheHeart::FindRoomPieces() {
    if (m_ListFakeHeart.empty())
        if (auto* holder = m_FakeHeartParent.Get())
            for (auto* heart : holder->GetComponentsInChildren<engine::anim::SkeletonAnimation>(true))
                m_ListFakeHeart.emplace_back(heart);
    if (m_ListTraps.empty())
        for (BeamTrap* trap : engine::FindObjectsOfType<BeamTrap>(true)) m_ListTraps.emplace_back(trap);
    if (m_ListMovableGround.empty())
        for (MovableGround* ground : engine::FindObjectsOfType<MovableGround>(true))
            m_ListMovableGround.emplace_back(ground);
    GiveTrapsDamage();
}

void BossTheHeart::LoadAudio() {
    if (m_SoundBeat) return;
    m_SoundBeat = engine::Resources::Load<engine::AudioClip>(kSoundBeat);
    if (!m_SoundBeat) engine::LogWarning("boss TheHeart: no heartbeat sound at {}", kSoundBeat);
}

void BossTheHeart::OnStart() {
    BossController::OnStart();
    // A heart placed in its room's map wakes before the room's traps are built from the room data.
    FindRoomPieces();
    Zone();
    // The floors of the heart's room move for the fight only: the heart takes them over from their own cycle.
    if (!START_ATTACK)
        for (const auto& ground : m_ListMovableGround)
            if (auto* floor = ground.Get()) {
                floor->m_AutoStart = false;
                floor->StopMove();
            }
    HideShadow();
    Appear();
    StartCoroutine(IFakeHeartIdle());
    SetSmoke(false);
    if (auto* machine = m_AnimRotatioMachine.Get()) {
        machine->SetTimeScale(kMachineSlow);
        if (auto* state = machine->GetAnimationState()) state->ClearTracks();
        PlayOn(machine, 0, "idle", true);
    }
    if (auto* sound = SoundManager::getInstance()) sound->PlaySound(m_SoundBeat, true, 1);
}

EnemyZoneController* BossTheHeart::Zone() {
    if (m_Zone) return m_Zone.Get();
    InGameBase* scene = InGameBase::Find();
    EnemyZoneController* zone = scene ? scene->m_LastZoneController.Get() : nullptr;
    // A heart that a wave of that very zone brought in must not hold the waves back, nor start them again.
    if (!zone || zone == m_CurZone.Get()) return nullptr;
    m_Zone = zone;
    // The zone's waves wait for the fight.
    if (!START_ATTACK) zone->CAN_START_FIRST_WAVE = false;
    return zone;
}

engine::Routine BossTheHeart::IFakeHeartIdle() {
    for (const auto& heart : m_ListFakeHeart) {
        co_await engine::WaitForSeconds(RandomBeatWait());
        PlayOn(heart.Get(), 0, "idle", true);
    }
}

engine::Routine BossTheHeart::IFakeHeartDie() {
    for (const auto& heart : m_ListFakeHeart) {
        co_await engine::WaitForSeconds(RandomBeatWait());
        PlayOn(heart.Get(), 0, "die", false);
    }
}

void BossTheHeart::AppearBoss() {
    // Brought in by a boss group: the heart has no appearance of its own, it is there at once.
    Appear();
}

void BossTheHeart::Appear() {
    // There is no appearance animation: the heart is in its machine from the start. It still announces
    // itself, once, so the play scene shows the warning, the health bar and the fight banner.
    if (m_Announced) return;
    m_Announced = true;
    SendBossAppear();
    SetHolderActive(true);
    TriggerAnimAppearFinish();
    OnAppearFinish();
}

void BossTheHeart::OnAppearFinish() {
    if (IS_APPEAR_FINISH) return;
    BossController::OnAppearFinish();
    // Until the fight banner is over the heart can be neither aimed at nor hurt.
    if (!START_ATTACK) CAN_FOCUS = CAN_GET_DAM = false;
}

void BossTheHeart::OnBossIntroFinish() {
    BossController::OnBossIntroFinish();
    StartAttack();
}

void BossTheHeart::StartAttack() {
    if (START_ATTACK || IsDie()) return;
    START_ATTACK = true;
    BossKit::LogSkillStart(*this, "StartAttack");
    CAN_FOCUS = CAN_GET_DAM = true;
    SetSimulated(true);
    if (EnemyZoneController* zone = Zone()) {
        zone->CAN_START_FIRST_WAVE = true;
        zone->StartFirstWave();
    }
    for (const auto& ground : m_ListMovableGround)
        if (auto* floor = ground.Get()) floor->StartMove(kFloorStable, kFloorHidden, MoveType::AutoMove);
}

void BossTheHeart::LoadConfig() {
    BossController::LoadConfig();
    GiveTrapsDamage();
}

void BossTheHeart::GiveTrapsDamage() {
    const float damage = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_DamShot : 0;
    for (const auto& trap : m_ListTraps)
        if (auto* beam = trap.Get()) beam->m_Dam = damage;
}

void BossTheHeart::UpdateRenderOrder() {
    BossController::UpdateRenderOrder();
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kSortingOrder);
}

void BossTheHeart::DoIdle(bool) {
    if (m_CurrentState == ZombieState::Idle) return;
    m_CurrentState = ZombieState::Idle;
    m_Anim.Play(kTrackBody, "idle", true);
}

bool BossTheHeart::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    const bool taken = BossController::DoHitted(damModel, collidePoint, correctCollidePoint);
    if (!IsDie() && GetMaxHP() > 0) SetBloodState(BloodStateOf(GetCurrentHP() / GetMaxHP()));
    return taken;
}

void BossTheHeart::SetBloodState(int state) {
    if (state == m_BloodState) return;
    m_BloodState = state;
    // The heart has no skills; its blood states are what its fight goes through.
    BossKit::LogSkillStart(*this, "BloodState" + std::to_string(state));
    if (state == 2) {
        m_Anim.Play(kTrackBlood, "idle2", true);
    } else if (state == 3) {
        m_Anim.Play(kTrackBlood, "idle3", true);
        // One spin cycle for the heart's life, however often the state is reached.
        if (!m_RotationStarted) {
            m_RotationStarted = true;
            StartCoroutine(ISpecialRotation());
        }
    }
}

void BossTheHeart::SetSmoke(bool on) {
    SetParticles(m_SmokeParticle1, on);
    SetParticles(m_SmokeParticle2, on);
}

void BossTheHeart::SetSpin(float factor) {
    if (auto* rotator = m_AutoRotate.Get()) rotator->m_DegreesPerSecond = m_Rotation.z * factor;
}

engine::Routine BossTheHeart::ISpecialRotation() {
    for (;;) {
        while (m_BloodState < 2) co_await engine::WaitForSeconds(3);
        co_await engine::WaitForSeconds(12);
        SetSmoke(true);
        if (auto* machine = m_AnimRotatioMachine.Get()) machine->SetTimeScale(kMachineFast);
        co_await engine::WaitForSeconds(2);
        if (!IsDie()) {
            BossKit::LogSkillStart(*this, "FastSpin");
            SetSpin(kSpinFactor);
        }
        co_await engine::WaitForSeconds(5);
        if (!IsDie()) SetSpin(1);
        co_await engine::WaitForSeconds(2);
        SetSmoke(false);
        if (auto* machine = m_AnimRotatioMachine.Get()) machine->SetTimeScale(kMachineSlow);
    }
}

void BossTheHeart::DoDie(float dam, DamType damType, bool animDie) {
    BossController::DoDie(dam, damType, animDie);
    StartCoroutine(IFakeHeartDie());
    if (auto* sound = SoundManager::getInstance()) sound->StopSoundLoop(m_SoundBeat);
    SetSmoke(false);
    SetSpin(0);
    if (auto* machine = m_AnimRotatioMachine.Get()) {
        if (auto* state = machine->GetAnimationState()) state->ClearTracks();
        PlayOn(machine, 0, "die", false);
    }
    for (const auto& trap : m_ListTraps)
        if (auto* beam = trap.Get()) {
            beam->m_TimeOff = kTrapOffForGood;
            beam->DoOff();
        }
    for (const auto& ground : m_ListMovableGround)
        if (auto* floor = ground.Get()) floor->StopMove();
    InGameManager::ShakeCam(0.35f, 8, 9);
    Invoke("ShowParticleDieFX", 1);
}

void BossTheHeart::ShowParticleDieFX() {
    SetParticles(m_ParticleDieFX, true);
    if (auto* sound = SoundConfig::getInstance()) sound->PlaySoundRocketBoom();
}

void BossTheHeart::OnDisable() {
    // The room is gone (the base stops every step of the heart and its machine): the heartbeat too.
    BossController::OnDisable();
    if (auto* sound = SoundManager::getInstance()) sound->StopSoundLoop(m_SoundBeat);
}
