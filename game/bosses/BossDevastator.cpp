// Devastator: fuel drums and grenade volleys, or the bouncing saw blade, on a ground runner that stands still.
#include "bosses/BossDevastator.h"

#include "app/AudioSource.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/TrapDPS.h"
#include "run/InGameManager.h"

namespace {
// These names must match the skeleton's animations: each is used to play a skill, to look up its
// event and to register its completion callback, and the completion callback is what moves the
// turn on.
constexpr const char* kAnimFuelTank = "skill_FuelTank";
constexpr const char* kAnimGrenade = "skill_BouncingGrenade";
constexpr const char* kAnimSaw = "skill_BouncingSawBlade";
// Both throws leave up and to the left.
const engine::Vec3 kThrowDirect{-1, 2, 0};
constexpr float kDrumWarnDelay = 0.5f, kDrumWarnScale = 1.3f, kGrenadeWarnScale = 1, kSawWarnScale = 2;
// Without a camera the saw turns this far left of the boss.
constexpr float kSawReachWithoutCamera = 20;
// The saw's flight inside its skill animation: out from the first second's end to the turn, back as long.
constexpr float kSawOutAt = 0.3f, kSawLeg = 1.7f;

// Does nothing when the skeleton, its state or the named animation is missing, so callers need no
// checks of their own. The zero mix duration cuts straight to the first frame instead of blending
// from the previous animation.
void PlayOnce(const engine::Handle<engine::anim::SkeletonAnimation>& anim, const std::string& name) {
    auto* skeleton = anim.Get();
    auto* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state || !skeleton->HasAnimation(name)) return;
    if (auto entry = state->SetAnimation(0, name, false)) entry->SetMixDuration(0);
}
}  // namespace

// --- the fire ---------------------------------------------------------------------------------------------

void DevastatorDrumFire::Awake() {
    // The flame stays hidden until StartBurn activates it.
    if (auto* fire = m_AnimFire.Get()) fire->GetGameObject()->SetActive(false);
    // A beam stands upright; the fire's lies flat along the ground, to the right of its left end.
    if (auto* trap = m_BeamTrap.Get()) trap->GetTransform()->SetLocalRotationZ(kLieFlat);
}

void DevastatorDrumFire::SetDam(float dam) {
    if (auto* trap = m_BeamTrap.Get()) trap->m_Dam = dam;
}

// m_TimeBurn must be set before this call, because the end is scheduled from it here and a later
// change would not move it. With the default values the fire burns 8 seconds and fades for 2, so
// the object goes about 10 seconds after the start.
void DevastatorDrumFire::StartBurn() {
    m_Burning = true;
    if (auto* trap = m_BeamTrap.Get()) {
        trap->IS_ACTIVE = true;
        // With automatic switching off, the trap's on time follows the burn: DoOn here, DoOff in
        // StopBurn.
        trap->AUTO_ON_OFF = false;
        trap->DoOn();
    }
    if (auto* fire = m_AnimFire.Get()) {
        fire->GetGameObject()->SetActive(true);
        if (auto* state = fire->GetAnimationState()) {
            state->ClearTracks();
            if (auto entry = state->SetAnimation(0, "start", false)) entry->SetMixDuration(0);
            // Queued behind "start" and repeated until StopBurn replaces it with "end".
            state->AddAnimation(0, "loop", true, 0);
        }
    }
    Invoke("StopBurn", m_TimeBurn);
    SoundConfig* sounds = SoundConfig::getInstance();
    if (SoundManager* player = SoundManager::getInstance(); sounds && player) {
        player->PlaySound(sounds->sfx_flame_start, false, 1);
        // The handle is kept because a looping sound does not end by itself; StopBurn needs it to
        // silence the flame.
        m_SoundFlameLoop = player->PlaySound(sounds->sfx_flame_loop, true, 1);
    }
}

// Reached from the timer or from OnDestroy, whichever comes first. The flag lets one pass through
// per burn: the delayed Destroy below leads back here through OnDestroy, which then returns at
// once.
void DevastatorDrumFire::StopBurn() {
    if (!m_Burning) return;
    m_Burning = false;
    // If destruction comes before the timer, the pending call is dropped.
    CancelInvoke("StopBurn");
    if (auto* trap = m_BeamTrap.Get()) trap->DoOff();
    PlayOnce(m_AnimFire, "end");
    // The delay keeps the object alive long enough to show the "end" animation.
    engine::Destroy(GetGameObject(), kFadeSeconds);
    SoundConfig* sounds = SoundConfig::getInstance();
    SoundManager* player = SoundManager::getInstance();
    if (sounds && player) player->PlaySound(sounds->sfx_flame_end, false, 1);
    if (AudioSource* loop = m_SoundFlameLoop.Get()) {
        loop->Stop();
        if (player) player->StopSoundLoop(loop->clip);
    }
    m_SoundFlameLoop = nullptr;
}

// An object removed in the middle of its burn still has to switch off its trap and its looping
// sound.
void DevastatorDrumFire::OnDestroy() { StopBurn(); }

// --- the drum ---------------------------------------------------------------------------------------------

void DevastatorDrum::Start() {
    m_MaxSpeed = kMaxThrowSpeed;
    m_MinSpeed = kMinThrowSpeed;
    // It bursts where it lands.
    m_BulletData.m_CollideWithGround = true;
}

// A reused drum may still hold its burst animation, so the model is shown again and put back on
// its idle loop.
void DevastatorDrum::DoIdle() {
    Z_ThrowerBullet::DoIdle();
    if (auto* drum = m_AnimDrum.Get()) {
        drum->GetGameObject()->SetActive(true);
        if (auto* state = drum->GetAnimationState(); state && drum->HasAnimation("idle"))
            if (auto entry = state->SetAnimation(0, "idle", true)) entry->SetMixDuration(0);
    }
}

// Takes other arguments than the base SetData used for grenades, and hides it for callers holding
// a DevastatorDrum. Call it before the throw: the burst reads both values, the damage for the fire
// and the ground height for its position.
void DevastatorDrum::SetData(float dam, float groundPos) {
    m_Dam = dam;
    m_GroundPos = groundPos;
    m_BulletData.m_CollideWithGround = true;
}

// The check comes before the base burst, so a drum that is no longer alive cannot leave another
// fire.
void DevastatorDrum::DoBoom() {
    if (!IS_ALIVE) return;
    Z_ThrowerBullet::DoBoom();
    // Activated after the base burst, so that "exp" plays on a visible model whatever the base did
    // to it.
    if (auto* drum = m_AnimDrum.Get()) drum->GetGameObject()->SetActive(true);
    PlayOnce(m_AnimDrum, "exp");
    SpawnFireFX();
    InGameManager::ShakeCamSmall();
}

DevastatorDrumFire* DevastatorDrum::SpawnFireFX() {
    if (!m_PrefabFireFX) {
        engine::LogError("Devastator drum: no fire template; the drum bursts without fire");
        return nullptr;
    }
    // The fire takes its x from the drum but its y from the throw's ground height, so a drum whose
    // fuse ends in mid-air still sets the ground alight below it.
    const engine::Vec3 at{GetTransform()->GetPosition().x, m_GroundPos, 0};
    engine::GameObject* object = engine::Instantiate(m_PrefabFireFX, at);
    DevastatorDrumFire* fire = object ? object->GetComponent<DevastatorDrumFire>() : nullptr;
    if (!fire) {
        engine::LogError("Devastator drum: the fire template has no DevastatorDrumFire");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Burn time and damage go in before StartBurn, which schedules the end and switches the trap
    // on.
    fire->m_TimeBurn = m_TimeBurn;
    fire->SetDam(m_Dam);
    fire->StartBurn();
    return fire;
}

// --- the boss: set-up -------------------------------------------------------------------------------------

void BossDevastator::OnCreate() {
    Z_Runner::OnCreate();
    if (auto* particles = m_ParticleDieFX.Get()) {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
    // The rest position is read before the first throw moves the blade; ReturnSaw relies on it
    // from then on.
    if (auto* saw = m_SawBlade.Get()) m_SawRest = saw->GetTransform()->GetLocalPosition();
    SetTrails(false);
}

// Calls ZombieController directly, passing over the runner's step, then prepares the pools that
// SpawnDrum and SpawnBouncingGrenade take from.
void BossDevastator::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    if (m_PrefBouncingBullet) GamePrefabManager::CreateRecyleBin(m_PrefBouncingBullet, kGrenadePool);
    if (m_PrefDrum) GamePrefabManager::CreateRecyleBin(m_PrefDrum, kDrumPool);
}

void BossDevastator::OnStart() {
    Z_Runner::OnStart();
    // Each box gets data of its own, so SetBoxDamage can write a skill's damage there without
    // writing to the boss's data.
    for (auto* box : {m_SawDamBox_1.Get(), m_SawDamBox_2.Get()})
        if (box) box->m_ZombieData = m_ZombieDataCurrent ? m_ZombieDataCurrent->Clone() : std::make_shared<ZombieModel>();
    m_Anim.Bind(*this);
    // The events release the projectiles at the right frame of the throw. The spawn methods check
    // the current skill, so an event arriving outside its skill does nothing.
    m_Anim.OnEvent("fire", [this] { SpawnBouncingGrenade(); });
    m_Anim.OnEvent("throw_drum", [this] { SpawnDrum(); });
    m_Anim.OnEvent("saw_start", [this] {
        RefreshBoxes();
        SetTrails(true);
        ThrowSaw();
    });
    m_Anim.OnEvent("saw_end", [this] { SetTrails(false); });
    m_Anim.OnEvent("saw_return", [this] {
        // The warning marks the point where the blade turns, using the same choice of x as
        // ThrowSaw.
        InGameManager::ShowWarning(m_HasLeftCam ? m_LeftCam : GetTransform()->GetPosition().x - kSawReachWithoutCamera,
                                   GetTransform()->GetPosition().y, 0, kSawWarnScale);
        RefreshBoxes();
    });
    // These callbacks keep the fight going: each one schedules the next skill or repeat. A skill
    // whose animation never completes would leave the boss waiting.
    m_Anim.OnComplete(kAnimSaw, [this] { OnSkillBouncingSawBladeEnd(); });
    m_Anim.OnComplete(kAnimGrenade, [this] { OnSkillBouncingGrenadeEnd(); });
    m_Anim.OnComplete(kAnimFuelTank, [this] { OnSkillFuelTankEnd(); });
}

void BossDevastator::ResetData() {
    Z_Runner::ResetData();
    m_CurSkill = Skill::None;
    // A boss taken from its pool again starts its fight with the full pauses and burn time.
    m_DeltaTimeGrenade = 1;
    m_TimeBurn = DevastatorDrumFire::kDefaultBurn;
    ReturnSaw();
}

// Without zombie data the method stops early and the skill damages keep their defaults of 350, 300
// and 300. The detection range is written to both the base and the current data, so the two agree.
void BossDevastator::LoadConfig() {
    ZombieController::LoadConfig();
    if (!m_ZombieData) return;
    m_ZombieData->m_RangeDetect = kDetectRange;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_RangeDetect = kDetectRange;
    BossKit::LoadSkillDamages(*this, {{"BouncingGrenade", &m_DamBouncingGrenade},
                                      {"FuelTank", &m_DamFuelTank},
                                      {"BouncingSawBlade", &m_DamBouncingSawBlade}});
}

bool BossDevastator::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (IsDie()) return false;
    if (!Z_Runner::DoHitted(damModel, collidePoint, correctCollidePoint)) return false;
    // Runs again on each accepted hit at or below half health. A pause already scheduled keeps its
    // old length, and drums already thrown keep their burn time, because both values are read when
    // the call or throw is made.
    if (BossKit::AtOrBelowHalfHealth(*this)) {
        m_DeltaTimeGrenade = kGrenadePausePhase2;
        m_TimeBurn = kBurnPhase2;
        // The second phase draws its repeat counts; a series in progress keeps the volleys it has done.
        numberBouncingSawBlade = BossKit::RandomRange(1, 3);
        numberBouncingGrenade = BossKit::RandomRange(4, 6);
    }
    return true;
}

void BossDevastator::Appear() {
    Z_Runner::Appear();
    StartCoroutine(BossKit::ShakeCamRoutine(0, 0.25f, 10, false));
}

void BossDevastator::OnAppearFinish() {
    // A second pass would schedule NextSkill again and start a parallel chain of turns.
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Runner::OnAppearFinish();
    m_FirstPos = GetTransform()->GetPosition();
    // Measured once, as the fight begins; both the blade's turn and its warning use this stored
    // edge.
    m_HasLeftCam = BossKit::GetLeftCam(m_LeftCam);
    Invoke("NextSkill", kFirstTurnAfter);
}

// During the drum skill neither movement override reaches the runner. OnSkillFuelTankEnd clears
// the skill, which opens them again.
void BossDevastator::UpdateMove(MoveDirect moveDirect) {
    if (m_CurSkill != Skill::FuelTank) Z_Runner::UpdateMove(moveDirect);
}

void BossDevastator::UpdateKeepMoving() {
    if (m_CurSkill != Skill::FuelTank) Z_Runner::UpdateKeepMoving();
}

// Starts a turn. The repeat counts are cleared here and not in the skills, because the skills call
// themselves again for each repeat and would otherwise never reach their limit.
void BossDevastator::NextSkill() {
    if (IsDie()) return;
    RefreshBoxes();
    countFuelTank = countBouncingGrenade = countBouncingSawBlade = 0;
    CAN_MOVE = false;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    const int r = BossKit::RandomRange(1, 100);
    // A draw below 60 picks the drums, which lead on to the grenades; 60 and above picks the saw.
    if (r < 60)
        DoSkill_FuelTank();
    else
        DoSkill_BouncingSawBlade();
}

// With the boss at x = 20 and m_DeltaX = 3.75, drums 0 and 1 land at 9.75 and 2.25; with m_DeltaX
// = 0 they land at 13.5 and 6.
float BossDevastator::DrumLandingX(int i) const {
    return GetTransform()->GetPosition().x - kDrumFirstOffset - kDrumSpacing * static_cast<float>(i) - m_DeltaX;
}

// m_DeltaX enters with the opposite sign to the drums, which puts the grenades half a spacing away
// from them. With the boss at x = 20 and m_DeltaX = 3.75 they land at 13.5 and 6, either side of
// the drum at 9.75.
float BossDevastator::GrenadeLandingX(int k) const {
    return GetTransform()->GetPosition().x + m_DeltaX - kDrumFirstOffset - kDeltaXStep - kDrumSpacing * static_cast<float>(k);
}

// --- fuel tank and grenades -------------------------------------------------------------------------------

void BossDevastator::DoSkill_FuelTank() {
    if (IsDie()) return;
    m_CurSkill = Skill::FuelTank;
    BossKit::LogSkillStart(*this, "FuelTank");
    // Switches between 0 and 3.75 on each drum throw, so successive rows land half a spacing
    // apart. The grenades that follow use the same value and so fit this row.
    m_DeltaX = m_DeltaX == 0 ? kDeltaXStep : 0;
    SetBoxDamage(m_DamFuelTank);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimFuelTank, false);
    // Without its throw event the drums leave as the throw starts.
    if (!m_Anim.HasEvent(kAnimFuelTank, "throw_drum")) SpawnDrum();
}

// Throws one drum from each listed spot. The landing height is the boss's own y, which is also
// passed on as the ground for the fire.
void BossDevastator::SpawnDrum() {
    if (IsDie() || m_CurSkill != Skill::FuelTank || !m_PrefDrum) return;
    const float groundY = GetTransform()->GetPosition().y;
    for (size_t i = 0; i < m_ListDrumPos.size(); ++i) {
        const engine::Vec3 from = SpotOf(m_ListDrumPos[i]);
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_PrefDrum, from, InGameManager::GetEnemyBulletParent());
        DevastatorDrum* drum = object ? object->GetComponent<DevastatorDrum>() : nullptr;
        if (!drum) {
            // An object without the drum component goes back to the pool, and the other spots
            // still throw.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        drum->SetData(m_DamFuelTank, groundY);
        // Copied per drum, so a later change of phase leaves this drum's fire as it was.
        drum->m_TimeBurn = m_TimeBurn;
        object->GetTransform()->SetPosition(from);
        const engine::Vec3 landing{DrumLandingX(static_cast<int>(i)), groundY, 0};
        drum->ThrowToPos(landing, kThrowDirect);
        InGameManager::ShowWarning(landing.x, landing.y, kDrumWarnDelay, kDrumWarnScale);
    }
}

void BossDevastator::OnSkillFuelTankEnd() {
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    ++countFuelTank;
    // With numberFuelTank at 1, the first end raises the count to 1, 1 < 1 fails and the grenades
    // follow after the current pause, 1 second or 0.65 from half health on.
    if (countFuelTank < numberFuelTank)
        Invoke("DoSkill_FuelTank", 0.5f);
    else
        Invoke("DoSkill_BouncingGrenade", m_DeltaTimeGrenade);
}

void BossDevastator::DoSkill_BouncingGrenade() {
    if (IsDie()) return;
    m_CurSkill = Skill::BouncingGrenade;
    // Logged for the first volley only, as this method runs once per volley.
    if (countBouncingGrenade == 0) BossKit::LogSkillStart(*this, "BouncingGrenade");
    CAN_MOVE = false;
    SetBoxDamage(m_DamBouncingGrenade);
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimGrenade, false);
    // Without its event the volley leaves at once; m_CurSkill has to be set by then, or the spawn
    // method would refuse.
    if (!m_Anim.HasEvent(kAnimGrenade, "fire")) SpawnBouncingGrenade();
}

void BossDevastator::SpawnBouncingGrenade() {
    if (IsDie() || m_CurSkill != Skill::BouncingGrenade || !m_PrefBouncingBullet) return;
    const float groundY = GetTransform()->GetPosition().y;
    const engine::Handle<engine::GameObject>* points[] = {&m_FirePoint_1, &m_FirePoint_2};
    // One grenade per fire point, so three volleys throw six.
    for (int k = 0; k < 2; ++k) {
        const engine::Vec3 from = SpotOf(*points[k]);
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_PrefBouncingBullet, from, InGameManager::GetEnemyBulletParent());
        Z_ThrowerBullet* grenade = object ? object->GetComponent<Z_ThrowerBullet>() : nullptr;
        if (!grenade) {
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        grenade->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, grenade->m_BulletData);
        grenade->m_ZombieData->m_DamShot = m_DamBouncingGrenade;
        object->GetTransform()->SetPosition(from);
        const engine::Vec3 landing{GrenadeLandingX(k), groundY, 0};
        grenade->ThrowToPos(landing, kThrowDirect);
        InGameManager::ShowWarning(landing.x, landing.y, kDrumWarnDelay, kGrenadeWarnScale);
    }
}

void BossDevastator::OnSkillBouncingGrenadeEnd() {
    if (IsDie()) return;
    CAN_MOVE = true;
    OnAttackFinish();
    ++countBouncingGrenade;
    // Between volleys m_CurSkill stays on the grenades. With a limit of 3, the ends counted 1 and
    // 2 schedule another volley, and the third falls through to the next turn.
    if (countBouncingGrenade < numberBouncingGrenade) {
        Invoke("DoSkill_BouncingGrenade", m_DeltaTimeGrenade);
        return;
    }
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    Invoke("NextSkill", 1);
}

// --- the saw blade ----------------------------------------------------------------------------------------

void BossDevastator::DoSkill_BouncingSawBlade() {
    if (IsDie()) return;
    m_CurrentState = ZombieState::None;
    m_CurSkill = m_OldSkill = Skill::BouncingSawBlade;
    BossKit::LogSkillStart(*this, "BouncingSawBlade");
    DoIdle(true);
    SetBoxDamage(m_DamBouncingSawBlade);
    RefreshBoxes();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimSaw, false);
    // Each leg of the flight lasts 1.7 seconds, so a blade released 0.3 seconds into the skill
    // turns at 2 seconds, just when this call refreshes the boxes for the way back.
    Invoke("OnSawReturn", kSawOutSeconds);
    StartCoroutine(BossKit::ShakeCamRoutine(1.3f, 1, 1, true));
    if (!m_Anim.HasEvent(kAnimSaw, "saw_start")) ThrowSaw();
}

void BossDevastator::OnSawReturn() {
    if (IsDie()) return;
    RefreshBoxes();
}

void BossDevastator::OnSkillBouncingSawBladeEnd() {
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    DoIdle(false);
    ReturnSaw();
    ++countBouncingSawBlade;
    // With a limit of 2, the first end repeats the saw and the second goes to NextSkill, which
    // clears the count.
    Invoke(countBouncingSawBlade < numberBouncingSawBlade ? "DoSkill_BouncingSawBlade" : "NextSkill", 1);
}

// Moves the blade along world x only. It slows to rest at the turn and speeds up from rest on the
// way back, so the reversal has no jump in speed. Without a camera edge and with the boss at x =
// 10, it turns at -10.
void BossDevastator::ThrowSaw() {
    engine::GameObject* saw = m_SawBlade.Get();
    if (!saw || IsDie()) return;
    engine::Transform* transform = saw->GetTransform();
    const float turnX = m_HasLeftCam ? m_LeftCam : GetTransform()->GetPosition().x - kSawReachWithoutCamera;
    // Read at the moment of release, so the way back ends at the x the blade left from.
    const float homeX = transform->GetPosition().x;
    auto flight = engine::Sequence::Create();
    auto out = engine::DOMoveX(*transform, turnX, kSawLeg);
    out->SetEase(engine::Ease::OutQuad);
    auto back = engine::DOMoveX(*transform, homeX, kSawLeg);
    back->SetEase(engine::Ease::InQuad);
    flight->Append(out).Append(back);
    // The id ties the flight to this boss instance, so it can be found and ended by that id.
    flight->SetId(GetInstanceID());
}

// Puts the blade back at its stored local position, so it sits right on the boss wherever the boss
// stands.
void BossDevastator::ReturnSaw() {
    if (auto* saw = m_SawBlade.Get()) saw->GetTransform()->SetLocalPosition(m_SawRest);
    SetTrails(false);
}

// --- death ------------------------------------------------------------------------------------------------

void BossDevastator::DoDie(float dam, DamType damType, bool animDie) {
    Z_Runner::DoDie(dam, damType, animDie);
    // The stop comes before the blade is put back and before the death effect is scheduled, so the
    // effect's own call is not among those it ends.
    BossKit::StopBossRoutines(*this);
    DisableBoxes();
    SetTrails(false);
    ReturnSaw();
    InGameManager::ShakeCam(0.35f, 8, 9);
    Invoke("ShowParticleDieFX", 0.7f);
}

void BossDevastator::ShowParticleDieFX() { BossKit::ShowDieFX(m_ParticleDieFX.Get()); }

void BossDevastator::OnDisable() {
    Z_Runner::OnDisable();
    BossKit::StopBossRoutines(*this);
    DisableBoxes();
}

// --- helpers ----------------------------------------------------------------------------------------------

void BossDevastator::SetBoxDamage(float damage) {
    for (auto* box : {m_SawDamBox_1.Get(), m_SawDamBox_2.Get()}) {
        if (!box) continue;
        // A box that has no data yet gets its own here, so the damage always has somewhere to go.
        if (!box->m_ZombieData)
            box->m_ZombieData = m_ZombieDataCurrent ? m_ZombieDataCurrent->Clone() : std::make_shared<ZombieModel>();
        box->m_ZombieData->m_DamShot = damage;
    }
}

void BossDevastator::RefreshBoxes() {
    for (auto* box : {m_SawDamBox_1.Get(), m_SawDamBox_2.Get()})
        if (box) box->RefreshDamBox();
}

void BossDevastator::DisableBoxes() {
    for (auto* box : {m_SawDamBox_1.Get(), m_SawDamBox_2.Get()})
        if (box) box->DisableDamBox();
}

void BossDevastator::SetTrails(bool shown) {
    for (auto* trail : {m_Trail1.Get(), m_Trail2.Get()}) {
        if (!trail) continue;
        // Clearing the old points keeps a trail from drawing a streak from where it was last
        // shown.
        trail->Clear();
        trail->GetGameObject()->SetActive(shown);
    }
}

// A missing spot falls back to three units above the boss, so the throw still happens.
engine::Vec3 BossDevastator::SpotOf(const engine::Handle<engine::GameObject>& spot) const {
    if (auto* object = spot.Get()) return object->GetTransform()->GetPosition();
    return GetTransform()->GetPosition() + engine::Vec3{0, 3, 0};
}
