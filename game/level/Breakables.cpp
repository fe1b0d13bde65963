/*
 * Runs the level objects that break, crush or swallow. Boxes and walls take hits through their
 * shared base class, add their own animations and colliders, and exchange settings as JSON text
 * through callbacks placed on the TrapController beside them. The chasm builds damage from the
 * victim's own health, then respawns a hero. The destruct block kills an enemy on contact when it
 * moves fast enough or overlaps the hero's layer. The signal just switches animations when its
 * owner asks.
 */
#include "level/Breakables.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameConstants.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/LevelAnim.h"
#include "level/Platforms.h"
#include "run/InGameManager.h"
#include "run_ui/BloodBar.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/DamModel.h"

namespace {
// Turns anything but a JSON object, such as a list or a bare number, into an empty object, so
// callers can look up keys without checking the type first.
nlohmann::json ReadExtend(const std::string& text) {
    nlohmann::json j = engine::json::ParseWithin(text);
    return j.is_object() ? j : nlohmann::json::object();
}

// Falls back to 0 when no game manager exists, so the damage can still be built.
int NewDamageId() {
    InGameManager* game = InGameManager::getInstance();
    return game ? game->GenDamInstanceID() : 0;
}
}  // namespace

// --- BreakableBox --------------------------------------------------------------------------------------

void BreakableBox::OnCreate() {
    ShootableObjectController::OnCreate();
    InitTrap();
    // Set after the base class has run, so this value stands whatever the base put there.
    m_HP = 3;
    if (m_ParticleBoomFX) m_ParticleBoomFX->GetGameObject()->SetActive(false);
}

void BreakableBox::InitTrap() {
    // Passes the current flag on to the body even when the object has no trap controller and the
    // method returns early below.
    SetIsStatic(IS_STATIC);
    m_TrapController = GetGameObject()->GetComponent<TrapController>();
    TrapController* trap = m_TrapController.Get();
    if (!trap) return;
    trap->m_TrapData->m_TrapType = TrapType::BreakableBox;
    // The callbacks capture a handle, not the raw pointer, and test it on each call. Once the box
    // is gone, applying does nothing and reading gives "{}".
    engine::Handle<BreakableBox> self(this);
    trap->m_OnApplyData = [self](const std::string& text) {
        if (self) self->OnApplyData(text);
    };
    trap->m_OnUpdateData = [self] { return self ? self->OnUpdateData() : std::string("{}"); };
}

void BreakableBox::SetIsStatic(bool isStatic) {
    IS_STATIC = isStatic;
    if (m_RigidBody) m_RigidBody->SetBodyType(isStatic ? engine::BodyType::Static : engine::BodyType::Dynamic);
}

void BreakableBox::Start() {
    // Undoes what DoBreak switches off, the collider and the simulation, before the idle animation
    // starts.
    if (m_Renderer) m_Renderer->SetActive(true);
    if (m_Collider) m_Collider->GetGameObject()->SetActive(true);
    if (m_RigidBody) m_RigidBody->SetSimulated(true);
    DoIdle();
}

void BreakableBox::DoIdle() {
    levelanim::Clear(m_Anim);
    levelanim::Set(m_Anim, 0, "idle", true);
}

bool BreakableBox::DoHitted(float dam) {
    const bool taken = ShootableObjectController::DoHitted(dam);
    // The hit plays on track 1, over the idle loop on track 0, and only if the base class accepted
    // the hit.
    if (taken) levelanim::Set(m_Anim, 1, "hitted", false);
    return taken;
}

void BreakableBox::DoBreak() {
    ShootableObjectController::DoBreak();
    // Clearing drops a hit animation still running on track 1, so the boom plays alone.
    levelanim::Clear(m_Anim);
    levelanim::Set(m_Anim, 0, "boom", false);
    // The collider and body go at once, while m_Renderer stays on so that the boom can be seen.
    if (m_Collider) m_Collider->GetGameObject()->SetActive(false);
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    if (m_ParticleBoomFX) {
        m_ParticleBoomFX->GetGameObject()->SetActive(true);
        m_ParticleBoomFX->Play();
    }
}

void BreakableBox::OnApplyData(const std::string& text) {
    nlohmann::json j = ReadExtend(text);
    auto it = j.find("is_static");
    // A missing key or a value that is not a boolean makes the box dynamic. WallBreakable differs:
    // it keeps its earlier height.
    IS_STATIC = it != j.end() && it->is_boolean() && it->get<bool>();
    SetIsStatic(IS_STATIC);
}

std::string BreakableBox::OnUpdateData() const { return nlohmann::json{{"is_static", IS_STATIC}}.dump(); }

// --- WallBreakable -------------------------------------------------------------------------------------

void WallBreakable::OnCreate() {
    ShootableObjectController::OnCreate();
    // Places the parts for the default height, so the wall is consistent even if no data is ever
    // applied.
    UpdateHeight();
    m_HP = 3;
    m_TrapController = GetGameObject()->GetComponent<TrapController>();
    TrapController* trap = m_TrapController.Get();
    if (!trap) return;
    trap->m_TrapData->m_TrapType = TrapType::BreakableWall;
    engine::Handle<WallBreakable> self(this);
    trap->m_OnApplyData = [self](const std::string& text) {
        if (self) self->OnApplyData(text);
    };
    trap->m_OnUpdateData = [self] { return self ? self->OnUpdateData() : std::string("{}"); };
}

void WallBreakable::UpdateHeight() {
    // The collider's centre sits 1.25 above the spine holder: a height of 2 gives an offset of
    // 3.25 and a holder at 2.
    if (m_WallCollider) m_WallCollider->SetOffset({0, m_Height + 1.25f});
    if (m_SpineHolder) m_SpineHolder->GetTransform()->SetLocalPosition({0, m_Height, 0});
}

void WallBreakable::Start() {
    levelanim::SetupPose(m_SkeletonAnim);
    levelanim::Set(m_SkeletonAnim, 0, "idle", true);
    if (m_WallCollider) m_WallCollider->SetEnabled(true);
}

bool WallBreakable::DoHitted(float dam) {
    const bool taken = ShootableObjectController::DoHitted(dam);
    if (taken) levelanim::Set(m_SkeletonAnim, 1, "hitted", false);
    return taken;
}

void WallBreakable::DoBreak() {
    ShootableObjectController::DoBreak();
    levelanim::SetupPose(m_SkeletonAnim);
    levelanim::Set(m_SkeletonAnim, 0, "break", false);
    // Queued behind "break" on the same track, so the ruined loop begins when the breaking ends.
    levelanim::Add(m_SkeletonAnim, 0, "idle_broke", true);
    if (m_WallCollider) m_WallCollider->SetEnabled(false);
}

void WallBreakable::OnApplyData(const std::string& text) {
    nlohmann::json j = ReadExtend(text);
    auto it = j.find("height");
    // Limits the height to 0 to 50: 80 becomes 50 and -3 becomes 0.
    if (it != j.end() && it->is_number()) m_Height = std::clamp(it->get<float>(), 0.0f, 50.0f);
    UpdateHeight();
}

std::string WallBreakable::OnUpdateData() const { return nlohmann::json{{"height", m_Height}}.dump(); }

// --- ShootableSignal -----------------------------------------------------------------------------------

void ShootableSignal::Awake() {
    if (m_SprBG) m_SprBG->GetGameObject()->SetActive(SHOW_BG);
}

// Idle uses track 1 and the hit track 2, so a hit does not replace the idle loop.
void ShootableSignal::DoIdle() { levelanim::Set(m_Anim, 1, "idle", true); }
void ShootableSignal::DoHitted() { levelanim::Set(m_Anim, 2, "hitted", false); }
void ShootableSignal::DoBoom() { GetGameObject()->SetActive(false); }

// --- ChasmController -----------------------------------------------------------------------------------

void ChasmController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO_HITBOX) && other.isTrigger()) {
        auto* hitBox = object->GetComponent<HeroHitboxController>();
        HeroController* hero = hitBox ? hitBox->m_Hero.Get() : nullptr;
        if (!hero) return;
        const float maxHP = hero->m_HeroData ? hero->m_HeroData->m_HP : 0;
        DamModel damage;
        // Takes a share of full health, not of what is left: 25 percent of 400 is 100. The floor
        // of 1 covers tiny results and a hero without data.
        damage.m_Dam = std::max(m_PercentHP * maxHP / 100, 1.0f);
        damage.m_DamType = DamType::Chasm;
        damage.m_InstanceID = NewDamageId();
        hero->DoHitted(damage, nullptr);
        if (BloodBar* bar = hero->m_BloodBar.Get()) bar->SetValue(bar->m_Value, true);
        hero->DoRespawn(1.5f, false, false);
        return;
    }
    if (!object->CompareTag(GameTag::ZOMBIE)) return;
    auto* enemy = object->GetComponent<ZombieController>();
    // The collider may sit on a child of the enemy, so the parents are searched too.
    if (!enemy) enemy = object->GetComponentInParent<ZombieController>();
    if (!enemy || !enemy->m_ZombieData) return;
    DamModel damage;
    // Twice the enemy's m_HP, unlike the percentage taken from a hero.
    damage.m_Dam = 2 * enemy->m_ZombieData->m_HP;
    damage.m_InstanceID = NewDamageId();
    // Raised before the hit, so DoHitted meets both flags as true whatever state the enemy was in.
    enemy->CAN_FOCUS = true;
    enemy->CAN_GET_DAM = true;
    const engine::Vec3 pos = enemy->GetTransform()->GetPosition();
    enemy->DoHitted(damage, {pos.x, pos.y}, {});
}

// --- DestructBlock -------------------------------------------------------------------------------------

void DestructBlock::Awake() {
    // References already set are kept; only empty ones are filled from the same object.
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    m_LayerFilter = PhysicsManager::getInstance()->m_LayerHero;
}

bool DestructBlock::CanKillEnemy() const {
    engine::Rigidbody2D* body = m_RigidBody.Get();
    if (!body) return false;
    const engine::Vec2 v = body->velocity();
    // Compares squared speed, which spares a root: 0.25 means 0.5 units per second, so a velocity
    // of (0.3, 0.4) is not yet enough.
    if (v.x * v.x + v.y * v.y > 0.25f || body->angularVelocity() > 5) return true;
    // A slow block still counts while its collider overlaps something on the hero's layer.
    return m_Collider && !m_Collider->OverlapCollider(m_LayerFilter).empty();
}

void DestructBlock::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(GameTag::ZOMBIE) || !CanKillEnemy()) return;
    auto* enemy = other->GetComponent<ZombieController>();
    if (enemy && enemy->IS_ALIVE) enemy->DoDie(0, DamType::Bullet, false);
}

void DestructBlock::SetPositionToFloor() {
    const engine::Vec3 pos = GetTransform()->GetPosition();
    float y = 0;
    // Without a floor below, the block stays where it is.
    if (FindFloorBelow({pos.x, pos.y}, y)) GetTransform()->SetPosition({pos.x, y, pos.z});
}
