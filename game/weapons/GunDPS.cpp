/*
 * Hurts the enemies inside a collider's bounds at a fixed interval. The collider's enabled flag is
 * the zone's on/off state, and both the frame update and a forced check run through CheckDam,
 * which gathers enemies, drops those behind walls and sends the rest one record each per collider
 * found. The flame variant wraps the switch with sound, particles and an immediate first tick.
 */
#include "weapons/GunDPS.h"

#include "app/AudioSource.h"
#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/PlatformController.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr float kFlameLoopVolume = 0.5f;

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

bool GunDPS::IsOn() const { return m_Collider && m_Collider->enabled(); }

void GunDPS::EnableDam() {
    // Drops a delayed switch-on that is still pending under this name, as the zone goes on now.
    CancelInvoke("EnableDam");
    if (m_Collider) m_Collider->SetEnabled(true);
}

void GunDPS::DisableDam() {
    if (m_Collider) m_Collider->SetEnabled(false);
}

void GunDPS::CheckDam(bool forceCheck) {
    const float now = engine::Time::time();
    if (!forceCheck && now - timeCheckDam < m_TimeStep) return;
    // Written on forced checks and while the zone is off too, so the next timed check comes
    // m_TimeStep after this one.
    timeCheckDam = now;
    std::vector<engine::Collider2D*> found;
    if (IsOn()) {
        // The area's bounds, so that a zone switched on this frame finds what is inside it at once.
        const engine::Rect area = m_Collider->bounds();
        found = engine::Physics2D::OverlapBoxAll(area.Center(), {area.w, area.h}, 0,
                                                 engine::LayerMask::GetMask({PhysicsLayerName::Zombie}));
    }
    // One id serves the whole tick, so an enemy found through two colliders is offered the same
    // event twice, not two events.
    InGameManager* manager = InGameManager::getInstance();
    const int32_t id = manager ? manager->GenDamInstanceID() : 0;
    if (found.empty()) return;
    HeroController* hero = m_Hero.Get();
    if (!hero || !hero->m_HeroDataCurrent) return;
    // The step turns a per-second rate into a per-tick amount: damage 100, stat 1.5 and step 0.5
    // give 75 a tick, 150 a second.
    const float amount = hero->m_HeroDataCurrent->m_Dmg * hero->m_HeroDataCurrent->m_Stat_FlameThrowerDmg * m_TimeStep;
    for (engine::Collider2D* collider : found) {
        ZombieController* enemy = collider->GetGameObject()->GetComponent<ZombieController>();
        if (!enemy) enemy = collider->GetGameObject()->GetComponentInParent<ZombieController>();
            if (!enemy || !enemy->CAN_GET_DAM) continue;
        engine::GameObject* box = enemy->m_HitBox.Get();
        const engine::Vec3 at = box ? box->GetTransform()->GetPosition() : enemy->GetTransform()->GetPosition();
        if (!CheckCanDamOverWall(at.x, at.y)) continue;
        DamModel record;
        record.m_Dam = amount;
        record.m_DamType = DamType::Bullet;
        record.m_Knockback = 0;
        record.m_InstanceID = id;
        enemy->DoHitted(record, XY(at));
    }
}

bool GunDPS::CheckCanDamOverWall(float x, float y) {
    if (IS_DMG_OVER_WALL) return true;
    const engine::Vec2 from = XY(GetTransform()->GetPosition());
    const engine::Vec2 to{x, y};
    const engine::Vec2 offset = to - from;
    const float distance = offset.Length();
    // Zero distance leaves no direction to cast along, and no wall can stand between.
    if (distance <= 0) return true;
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(
             from, offset.Normalized(), distance, engine::LayerMask::GetMask({PhysicsLayerName::Ground}))) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        PlatformController* platform = hit.collider->GetGameObject()->GetComponent<PlatformController>();
        // Ground without a PlatformController does not block either.
        if (platform && !platform->CanJumpDown()) return false;
    }
    return true;
}

void FireThrowerGun::EnableDam() {
    // A second start would overwrite the handle of the running loop, and DisableDam could no
    // longer stop it.
    if (IsOn()) return;
    GunDPS::EnableDam();
    if (InGameManager::CheckPointInsideScreen(GetTransform()->GetPosition(), 0)) {
        SoundManager* player = SoundManager::getInstance();
        SoundConfig* sounds = SoundConfig::getInstance();
        if (player && sounds) {
            player->PlaySound(sounds->sfx_flame_start, false, 1);
            if (AudioSource* loop = player->PlaySound(sounds->sfx_flame_loop, true, kFlameLoopVolume))
                m_SoundFlameLoop = loop;
        }
    }
    if (m_FXFire) m_FXFire->Play();
    // Has to follow the base call: CheckDam searches nothing while the collider is off.
    CheckDam(true);
}

void FireThrowerGun::DisableDam() {
    if (!IsOn()) return;
    GunDPS::DisableDam();
    if (m_FXFire) m_FXFire->Stop();
    if (AudioSource* loop = m_SoundFlameLoop.Get()) {
        // The shared pointer keeps the clip alive past Stop, because StopSoundLoop still needs it.
        std::shared_ptr<engine::AudioClip> clip = loop->clip;
        loop->Stop();
        m_SoundFlameLoop.Reset();
        if (SoundManager* player = SoundManager::getInstance()) player->StopSoundLoop(clip);
    }
}
