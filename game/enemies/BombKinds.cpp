/*
 * Implements the variants of the dropped bomb on top of ZombieBomb. Each one prepares its effects
 * and damage on creation, and the blast effect plays after the base DoBoom has accepted the blast.
 * The ice bomb puts a delay in front of the base drop, while the keg adds hit points through a
 * shootable child whose callbacks lead to OnHitted and OnBreak. Damage and hit points come from
 * the enemy data, multiplied by the run's scales, which count as 1 when there is no
 * GameDataManager.
 */
#include "enemies/BombKinds.h"


#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "level/ShootableObjectController.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"

// The distribution includes both ends, hence count - 1: a count of 4 gives 0 to 3. Counts of 1 or
// less return 0 early, as a range of 0 to -1 is not allowed; a caller with an empty list must
// check for that itself.
int RandomIndex(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(GameUtils::Random());
}

namespace {
void ShowAndPlay(const engine::Handle<engine::ParticleSystem>& fx) {
    if (auto* particles = fx.Get()) {
        particles->GetGameObject()->SetActive(true);
        particles->Play();
    }
}

void HideFx(const engine::Handle<engine::ParticleSystem>& fx) {
    if (auto* particles = fx.Get()) particles->GetGameObject()->SetActive(false);
}

float DamageScale() {
    GameDataManager* data = GameDataManager::getInstance();
    return data ? data->m_EnemyDMGScaleStats : 1;
}

float HPScale() {
    GameDataManager* data = GameDataManager::getInstance();
    return data ? data->m_EnemyHPScaleStats : 1;
}

// Creates the record on first use and returns the caller's own pointer by reference, so the new
// record stays in the bomb.
std::shared_ptr<ZombieModel>& Record(std::shared_ptr<ZombieModel>& record) {
    if (!record) record = std::make_shared<ZombieModel>();
    return record;
}
}  // namespace

// --- ice bomb --------------------------------------------------------------------------------------------

void Z_IceBomb::OnCreate() {
    ZombieBomb::OnCreate();
    HideFx(m_ParticleBoomFX);
}

// The base drop is put off: the bomb sits at its target with physics off while the start effect
// plays, and DropIce passes on the saved position after kMarkTime.
void Z_IceBomb::DoDrop(engine::Vec2 pos) {
    m_DropPos = pos;
    GetTransform()->SetPosition(engine::Vec3(pos));
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    ShowAndPlay(m_ParticleStartFX);
    Invoke("DropIce", kMarkTime);
}

void Z_IceBomb::DropIce() {
    // Clears a pending timer, so a direct call to DropIce is not followed by a second drop.
    CancelInvoke("DropIce");
    ZombieBomb::DoDrop(m_DropPos);
    DisplayRandomIce();
}

// Switches every look on or off rather than just showing one, so the look of an earlier drop does
// not stay visible.
void Z_IceBomb::DisplayRandomIce() {
    const int count = static_cast<int>(m_ListRender.size());
    if (count == 0) return;
    const int shown = RandomIndex(count);
    for (int i = 0; i < count; ++i)
        if (auto* look = m_ListRender[static_cast<size_t>(i)].Get()) look->SetActive(i == shown);
}

bool Z_IceBomb::DoBoom() {
    if (!ZombieBomb::DoBoom()) return false;
    ShowAndPlay(m_ParticleBoomFX);
    return true;
}

void Z_MagmaStone::LoadConfig() {
    if (!GamePrefabManager::s_IsPlaying) return;
    auto data = GameDataManager::GetEnemyData("MagmaStone");
    const float dam = data ? data->m_DamShot : kDefaultDam;
    // Assigned rather than multiplied in place, so loading again does not compound. Damage 100
    // with a scale of 1.5 and FAKE_DAM_ENEMY at 0.2 gives 180.
    Record(m_ZombieData)->m_DamShot = dam * DamageScale() * (1 + InGameManager::FAKE_DAM_ENEMY);
}

// --- snow bomb -------------------------------------------------------------------------------------------

void Z_SnowBomb::OnCreate() {
    ZombieBomb::OnCreate();
    LoadSnowConfig();
    HideFx(m_ParticleBoomFX);
}

// With enemy data the damage starts from the row; without it, the value already in the record is
// what gets scaled.
void Z_SnowBomb::LoadSnowConfig() {
    auto data = GameDataManager::GetEnemyData("SnowBomb");
    auto& record = Record(m_ZombieData);
    if (data) record->m_DamShot = data->m_DamShot;
    record->m_DamShot *= DamageScale();
}

bool Z_SnowBomb::DoBoom() {
    if (!ZombieBomb::DoBoom()) return false;
    ShowAndPlay(m_ParticleBoomFX);
    return true;
}

// --- keg and truck bomb ---------------------------------------------------------------------------------

void Keg::OnCreate() {
    ZombieBomb::OnCreate();
    CheckComponent();
    if (auto* broken = m_AnimBreak.Get()) m_AnimBreakName = broken->InitialAnimation();
    EnemyAnim::Hide(m_AnimBreak);
    LoadKegConfig();
    if (auto* holder = m_ShootableObj.Get()) {
        engine::Handle<Keg> self(this);
        holder->OnHitted = [self](float dam) {
            if (auto* keg = self.Get()) keg->OnHitted(dam);
        };
        holder->OnBreak = [self] {
            if (auto* keg = self.Get()) keg->OnBreak();
        };
        holder->m_HP = m_HP;
    }
    HideFx(m_ParticleBoomFX);
}

void Keg::CheckComponent() {
    if (!m_ShootableObj) m_ShootableObj = GetGameObject()->GetComponentInChildren<ShootableObjectController>();
}

void Keg::LoadKegConfig() {
    if (!GamePrefabManager::s_IsPlaying) return;
    auto& record = Record(m_ZombieData);
    if (auto data = GameDataManager::GetEnemyData(DataName())) {
        m_HP = data->m_HP;
        record->m_DamShot = data->m_DamShot;
    }
    m_HP *= HPScale() * (1 + InGameManager::FAKE_HP_ENEMY);
    record->m_DamShot *= DamageScale();
}

// Refills the child from m_HP, which is already scaled, so the configuration is not loaded again
// and the scale is not applied twice.
void Keg::ResetData() {
    ZombieBomb::ResetData();
    m_IsBroken = false;
    if (auto* holder = m_ShootableObj.Get()) holder->m_HP = m_HP;
}

// Warnings and hits use their own tracks (2, 3 and 10), so one does not replace another. A missing
// skeleton or animation leaves everything as it was.
void Keg::PlayOn(int track, const std::string& anim, bool loop) {
    auto* skeleton = m_SkeletonAnim.Get();
    auto* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (state && skeleton->HasAnimation(anim)) state->SetAnimation(track, anim, loop);
}

void Keg::DoPrepareBoom() { WarningBoom(); }

void Keg::WarningBoom() { PlayOn(kTrackWarning, "warning_keg", false); }

void Keg::OnHitted(float) { PlayOn(kTrackHitted, "hitted", false); }

void Keg::OnBreak() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->GetGameObject()->SetActive(false);
    EnemyAnim::ShowAndPlay(m_AnimBreak, m_AnimBreakName, false);
    if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // A broken keg is defused for good: nothing it touches afterwards sets it off.
    m_IsBroken = true;
    IS_ALIVE = false;
    if (auto* smoke = m_SmokeEffect.Get()) smoke->Stop();
    // EndMove waits kAfterBreak seconds, which leaves the break animation time to be seen.
    Invoke("EndMove", kAfterBreak);
    ShowAndPlay(m_ParticleBoomFX);
}

bool Keg::DoBoom() {
    if (m_IsBroken || !ZombieBomb::DoBoom()) return false;
    ShowAndPlay(m_ParticleBoomFX);
    return true;
}

void Keg::EndMove() {
    // A keg the room placed was never taken from a pool: it is put away where it lies instead.
    if (!engine::ObjectPool::Instance().IsPooled(GetGameObject())) {
        if (auto* body = m_RigidBody2D.Get()) body->SetSimulated(false);
        engine::TweenManager::Instance().Kill(GetInstanceID());
        EnemyAnim::Hide(m_AnimBreak);
        GetGameObject()->SetActive(false);
        return;
    }
    // A pooled keg takes the base route, then hides its broken look so that the next use does not
    // start with it.
    ZombieBomb::EndMove();
    EnemyAnim::Hide(m_AnimBreak);
}

void TruckBomb::DoDrop(engine::Vec2 pos) {
    ZombieBomb::DoDrop(pos);
    Warning();
}

// Loops on its own track from the drop on, so the one-shot warning inherited from Keg can still
// play over it on track 2.
void TruckBomb::Warning() { PlayOn(kTrackTruckWarning, "warning_keg", true); }
