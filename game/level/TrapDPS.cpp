/*
 * Hurts the hero in repeated ticks while he stands in a trap's area. The trigger hooks remember or
 * forget the hero, and OnUpdate deals a tick whenever the interval has passed and CanHurt agrees.
 * Beam traps add a timed cycle in which DoOn and DoOff schedule each other, and the laser and fire
 * kinds attach their visuals and sounds by extending EnableDam and DisableDam. The ball, smoke and
 * magma kinds have no cycle here and hurt while armed and shown.
 */
#include "level/TrapDPS.h"

#include <exception>

#include "app/AudioSource.h"
#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "enemies/ZombieModel.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "level/LaserBeamController.h"
#include "level/LevelAnim.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
bool IsHeroHitBox(engine::Collider2D& other) {
    return other.GetGameObject()->CompareTag(GameTag::HERO_HITBOX) && other.isTrigger();
}

bool ObjectShown(const engine::Component* c) { return c && c->GetGameObject()->activeInHierarchy(); }
}  // namespace

// --- TrapDPS -------------------------------------------------------------------------------------------

float TrapDPS::FallbackDam(TrapType type) {
    switch (type) {
        case TrapType::Dart: return 100;
        case TrapType::Laser: return 150;
        case TrapType::Electric: return 130;
        case TrapType::FireThrower: return 140;
        case TrapType::Spike: return 150;
        default: return 100;
    }
}

void TrapDPS::OnCreate() {
    // The base step comes first because it may stamp the template's type, which CalcDam reads.
    TrapController::OnCreate();
    CalcDam();
}

void TrapDPS::CalcDam() {
    const TrapType type = m_TrapData->m_TrapType;
    m_Dam = 100;
    // The result is damage per second. A laser without a table row takes 150, and a run scale of
    // 1.2 makes that 180.
    if (auto row = GameDataManager::GetEnemyData(TrapTypeName(type)))
        m_Dam = row->m_DamShot;
    else
        m_Dam = FallbackDam(type);
    if (GameDataManager* run = GameDataManager::getInstance()) m_Dam *= run->m_EnemyDMGScaleStats;
}

void TrapDPS::OnUpdate() {
    const float now = engine::Time::time();
    if (now - timeCount < timeUpdate || !m_Hero) return;
    // Returning before timeCount is updated leaves the interval expired, so the first tick lands
    // as soon as the trap may hurt again.
    if (!CanHurt()) return;
    timeCount = now;
    DamModel damage;
    // Scaling by the interval keeps the rate steady: 150 with a 0.2 second interval gives 30 a
    // tick. A long frame still deals a single tick.
    damage.m_Dam = m_Dam * timeUpdate;
    if (InGameManager* game = InGameManager::getInstance()) damage.m_InstanceID = game->GenDamInstanceID();
    m_Hero->DoHitted(damage, nullptr);
}

void TrapDPS::OnTriggerEnterHook(engine::Collider2D& other) {
    if (!IsHeroHitBox(other)) return;
    auto* hitBox = other.GetGameObject()->GetComponent<HeroHitboxController>();
    if (hitBox && hitBox->m_Hero) m_Hero = hitBox->m_Hero;
}

void TrapDPS::OnTriggerExitHook(engine::Collider2D& other) {
    if (IsHeroHitBox(other)) m_Hero = nullptr;
}

// --- BeamTrap ------------------------------------------------------------------------------------------

void BeamTrap::OnCreate() {
    TrapDPS::OnCreate();
    UpdateSize();
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Unset ends are
// skipped.
void BeamTrap::ForEachEndAnim(void (*fn)(const engine::Handle<engine::anim::SkeletonAnimation>&)) {
    for (const auto* anim : {&m_AnimStartPos, &m_AnimEndPos})
        if (*anim) fn(*anim);
}

void BeamTrap::ShowDisplay(bool shown) {
    if (m_DisplayEffect) m_DisplayEffect->SetActive(shown);
}

void BeamTrap::OnStart() {
    TrapDPS::OnStart();
    // The base start may already have armed a fixed trap and set its "attack" loop; hiding the
    // effect and resetting the pose afterwards makes the beam begin dark.
    ShowDisplay(false);
    ForEachEndAnim([](const auto& anim) {
        levelanim::Clear(anim);
        levelanim::SetupPose(anim);
    });
    // The area is live only during an on-phase.
    if (m_Collider) m_Collider->SetEnabled(false);
    StartCoroutine(IDoOn());
}

engine::Routine BeamTrap::IDoOn() {
    co_await engine::WaitForSeconds(m_TimeDelayStart);
    DoOn();
}

void BeamTrap::ActiveTrap() {
    TrapDPS::ActiveTrap();
    // Arming changes only the flag and the end animations; the collider is left to the on/off
    // cycle.
    ForEachEndAnim([](const auto& anim) {
        levelanim::Clear(anim);
        levelanim::Set(anim, 0, "attack", true);
    });
}

void BeamTrap::UpdateSize() {
    // The box is centred half way up so that it grows from the trap's origin: a height of 6 puts
    // the centre at 3 and covers 0 to 6, where the end marker also goes. Another collider shape
    // keeps its size.
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(m_Collider.Get())) {
        box->SetSize({0.2f, m_Height});
        box->SetOffset({0, m_Height * 0.5f});
    }
    if (m_EndPos) m_EndPos->GetTransform()->SetLocalPosition({0, m_Height, 0});
}

void BeamTrap::DoOn() {
    m_IsOnPhase = true;
    StartCoroutine(IDoOnSchedule());
}

engine::Routine BeamTrap::IDoOnSchedule() {
    // Scheduled before the armed check, so the cycle keeps its rhythm while the hero is away. With
    // 3 seconds on and 2 off, an armed beam hurts from second 1 to second 3 of each 5.
    if (AUTO_ON_OFF) Invoke("DoOff", m_TimeOn);
    if (!IS_ACTIVE) co_return;
    ForEachEndAnim([](const auto& anim) {
        levelanim::Clear(anim);
        levelanim::Set(anim, 0, "start", false);
        levelanim::Add(anim, 0, "attack", true);
    });
    co_await engine::WaitForSeconds(1);
    // The phase may have ended during the one-second wind-up: with 0.5 seconds on and 2 off, DoOff
    // has cleared the flag by now and the area stays off.
    if (m_IsOnPhase) EnableDam();
}

void BeamTrap::EnableDam() {
    ShowDisplay(true);
    CancelInvoke("EnableDam");
    if (m_Collider) m_Collider->SetEnabled(true);
}

void BeamTrap::DisableDam() {
    if (m_Collider) m_Collider->SetEnabled(false);
}

void BeamTrap::DoOff() {
    m_IsOnPhase = false;
    if (AUTO_ON_OFF) Invoke("DoOn", m_TimeOff);
    // Runs whether or not the trap is armed, so a beam disarmed in mid-phase still goes dark; only
    // the animations below depend on being armed.
    DisableDam();
    ShowDisplay(false);
    if (!IS_ACTIVE) return;
    ForEachEndAnim([](const auto& anim) {
        levelanim::Clear(anim);
        levelanim::Set(anim, 0, "end", false);
        levelanim::Add(anim, 0, "idle", true);
    });
}

// Reports the collider rather than the phase, so it is still false during the wind-up.
bool BeamTrap::IsAreaOn() const { return m_Collider && m_Collider->enabled(); }

TrapJson BeamTrap::UpdateData() {
    TrapJson j = TrapDPS::UpdateData();
    j["range"] = m_Height;
    j["delay"] = m_TimeDelayStart;
    j["time_on"] = m_TimeOn;
    j["time_off"] = m_TimeOff;
    // The base stored a text without the four beam keys, and ApplyData reads them from m_Data.
    m_TrapData->m_Data = j.dump();
    return j;
}

void BeamTrap::ApplyData() {
    TrapDPS::ApplyData();
    try {
        // Parsed again because the record's fields hold only the base keys. An unreadable record
        // gives an empty object, so the beam keeps its values.
        TrapJson j = DataObject();
        auto read = [&j](const char* key, float& out) {
            auto it = j.find(key);
            if (it != j.end() && it->is_number()) out = it->get<float>();
        };
        // A record without a range keeps the template's beam.
        read("range", m_Height);
        read("delay", m_TimeDelayStart);
        read("time_on", m_TimeOn);
        read("time_off", m_TimeOff);
        if (m_TimeOn < 0) m_TimeOn = 0;
        if (m_TimeOff < 0) m_TimeOff = 0;
        if (m_TimeDelayStart < 0) m_TimeDelayStart = 0;
        UpdateSize();
    } catch (const std::exception& e) {
        engine::LogWarning("Beam trap {}: {}", GetGameObject()->GetName(), e.what());
    }
}

// --- kinds ---------------------------------------------------------------------------------------------

void LaserTrap::OnUpdate() {
    // The ends are copied in world space on each update, so the drawn beam follows a trap that
    // moves or turns.
    BeamTrap::OnUpdate();
    LaserBeamController* beam = m_LaserBeam.Get();
    if (!beam || !m_StartPos || !m_EndPos) return;
    beam->m_StartPos = m_StartPos->GetTransform()->GetPosition();
    beam->m_EndPos = m_EndPos->GetTransform()->GetPosition();
    beam->UpdateBeamPos();
}

void LaserTrap::EnableDam() {
    BeamTrap::EnableDam();
    if (m_LaserBeam && m_StartPos && m_EndPos)
        m_LaserBeam->StartBeam(m_StartPos->GetTransform()->GetPosition(), m_EndPos->GetTransform()->GetPosition());
}

void LaserTrap::DisableDam() {
    BeamTrap::DisableDam();
    if (m_LaserBeam) m_LaserBeam->StopBeam();
}

void FireThrowerTrap::EnableDam() {
    BeamTrap::EnableDam();
    const engine::Vec3 pos = GetTransform()->GetPosition();
    SoundConfig* sounds = SoundConfig::getInstance();
    SoundManager* player = SoundManager::getInstance();
    if (sounds && player && InGameManager::CheckPointInsideScreen(pos, 0)) {
        player->PlaySound(sounds->sfx_flame_start, false, 1);
        m_SoundFlameLoop = player->PlaySound(sounds->sfx_flame_loop, true, 1);
    }
    if (m_FXFire) m_FXFire->Play();
}

void FireThrowerTrap::DisableDam() {
    BeamTrap::DisableDam();
    if (m_FXFire) m_FXFire->Stop();
    const engine::Vec3 pos = GetTransform()->GetPosition();
    SoundConfig* sounds = SoundConfig::getInstance();
    SoundManager* player = SoundManager::getInstance();
    if (sounds && player && InGameManager::CheckPointInsideScreen(pos, 0))
        player->PlaySound(sounds->sfx_flame_end, false, 1);
    // Not tied to the screen check, so a loop begun in view also ends after the camera has moved
    // away.
    if (AudioSource* loop = m_SoundFlameLoop.Get()) {
        loop->Stop();
        if (player) player->StopSoundLoop(loop->clip);
        m_SoundFlameLoop = nullptr;
    }
}

void SpikeTrap::ApplyData() {
    BeamTrap::ApplyData();
    // Undoes the record's scale, which would otherwise stretch the area on top of the height set
    // from "range".
    GetTransform()->SetLocalScale({1, 1, 1});
}

void SpikeBall::OnCreate() {
    TrapDPS::OnCreate();
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponentInChildren<engine::Rigidbody2D>(true);
}

void SpikeBall::ActiveTrap() {
    TrapDPS::ActiveTrap();
    if (m_RigidBody) m_RigidBody->SetSimulated(true);
}

void SpikeBall::DoPause() {
    TrapDPS::DoPause();
    if (!m_RigidBody) return;
    // Read before the body is switched off, so that resuming does not set a resting ball in motion
    // or leave a rolling one frozen.
    m_PhysicsSimulateCache = m_RigidBody->simulated();
    m_RigidBody->SetSimulated(false);
}

void SpikeBall::DoResume() {
    TrapDPS::DoResume();
    if (m_RigidBody) m_RigidBody->SetSimulated(m_PhysicsSimulateCache);
}

bool SpikeBall::CanHurt() const { return IS_ACTIVE && ObjectShown(this); }

void ToxicSmoke::ActiveTrap() {
    IS_ACTIVE = true;
    if (m_DisplayFX) m_DisplayFX->Play();
}

void ToxicSmoke::DeActiveTrap() {
    IS_ACTIVE = false;
    if (m_DisplayFX) m_DisplayFX->Stop();
}

bool ToxicSmoke::CanHurt() const { return IS_ACTIVE && ObjectShown(this); }

void MagmaPool::OnCreate() {
    // Set before the base step, whose damage lookup goes by type; a template type of 0 or more
    // still replaces it there.
    m_TrapData->m_TrapType = TrapType::MagmaPool;
    TrapDPS::OnCreate();
}

bool MagmaPool::CanHurt() const { return IS_ACTIVE && ObjectShown(this); }
