/*
 * Runs a beam between two objects and hurts the hero it reaches. DoOn and DoOff switch the drawing
 * and the on flag, while UpdateLaser does one step: the ray test finds the hero and may pull in
 * the end, the beam copies both ends, then damage is tried. m_Hero carries the result from the ray
 * test to the damage tick.
 */
#include "enemies_e/LaserBoss.h"

#include "app/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "level/LaserBeamController.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/DamModel.h"

namespace {
// An empty handle yields a default vector, so callers need no null test.
engine::Vec3 PositionOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetTransform()->GetPosition() : engine::Vec3{};
}

HeroController* HeroOf(engine::Collider2D* collider) {
    auto* hitBox = collider ? collider->GetGameObject()->GetComponent<HeroHitboxController>() : nullptr;
    return hitBox ? hitBox->m_Hero.Get() : nullptr;
}
}  // namespace

void LaserBoss::Awake() {
    m_LayerHeroHitBox = engine::LayerMask::GetMask({PhysicsLayerName::HeroHitBox});
    m_LayerGround = engine::LayerMask::GetMask({PhysicsLayerName::Ground});
}

void LaserBoss::DoOn() {
    if (auto* beam = m_LaserBeam.Get()) beam->StartBeam(PositionOf(m_StartPos), PositionOf(m_EndPos));
    if (auto* effect = m_DisplayEffect.Get()) effect->SetActive(true);
    // Zero makes the last tick look long past, so the first contact can hurt at once when the game
    // clock has reached timeUpdate.
    timeCount = 0;
    UpdateDam();
    m_IsOn = true;
}

void LaserBoss::DoOff() {
    if (auto* effect = m_DisplayEffect.Get()) effect->SetActive(false);
    if (auto* beam = m_LaserBeam.Get()) beam->StopBeam();
    m_IsOn = false;
    timeCount = 0;
}

void LaserBoss::UpdateLaser() {
    // The ray test goes first because it can move m_EndPos; copied earlier, the drawn beam would
    // lag one step behind the hit point.
    RayTest();
    if (auto* beam = m_LaserBeam.Get()) {
        beam->m_StartPos = PositionOf(m_StartPos);
        beam->m_EndPos = PositionOf(m_EndPos);
    }
    UpdateDam();
    if (m_IsOn)
        if (auto* beam = m_LaserBeam.Get()) beam->UpdateBeamPos();
}

void LaserBoss::MoveEnd(engine::Vec2 point) {
    if (auto* end = m_EndPos.Get()) {
        const engine::Vec3 at = end->GetTransform()->GetPosition();
        // The 2D hit point has no depth, so the end keeps its own z.
        end->GetTransform()->SetPosition({point.x, point.y, at.z});
    }
}

void LaserBoss::RayTest() {
    if (!m_IsOn) return;
    // Cleared on every test, so a hero who has left the beam takes no further ticks.
    m_Hero = nullptr;
    const engine::Vec2 start = PositionOf(m_StartPos).xy();
    const engine::Vec2 direction = (PositionOf(m_EndPos).xy() - start).Normalized();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(start, direction, kRayLength, m_LayerHeroHitBox);
    if (!hit) {
        // The ground is sought only 40 units out, against 120 for the hero. With ground 60 units
        // away nothing is found and the end stays where it was.
        const engine::RaycastHit2D ground = engine::Physics2D::Raycast(start, direction, kGroundRayLength, m_LayerGround);
        if (!ground || !ground.collider->GetGameObject()->CompareTag(GameTag::GROUND)) return;
        if (m_EndlessRay)
            m_TargetPos = engine::Vec3(ground.point);
        else
            MoveEnd(ground.point);
        return;
    }
    HeroController* hero = HeroOf(hit.collider);
    if (!hit.collider->isTrigger() || !hit.collider->GetGameObject()->CompareTag(GameTag::HERO_HITBOX) || !hero) return;
    if (m_EndlessRay) {
        m_TargetPos = engine::Vec3(hit.point);
        const engine::RaycastHit2D again = engine::Physics2D::Raycast(start, direction, kRayLength, m_LayerHeroHitBox);
        if (again && again.collider->GetGameObject()->CompareTag(GameTag::HERO_HITBOX)) m_Hero = hero;
        return;
    }
    MoveEnd(hit.point);
    const engine::Vec2 toEnd = hit.point - start;
    const engine::RaycastHit2D ground = engine::Physics2D::Raycast(start, toEnd.Normalized(), kRayLength, m_LayerGround);
    // Ground at or before the hero blocks the beam. With the hero at 10 and ground at 6, the end
    // moves to 6 and m_Hero stays null; with ground at 14, the hero is hit.
    if (ground && ground.distance <= toEnd.Length()) {
        MoveEnd(ground.point);
        return;
    }
    m_Hero = hero;
}

void LaserBoss::UpdateDam() {
    HeroController* hero = m_Hero.Get();
    if (!hero || !m_IsOn) return;
    const float now = engine::Time::time();
    // With timeUpdate at 0.5, a hit at 3.0 refuses a call at 3.2 and allows one at 3.5.
    if (now - timeCount < timeUpdate) return;
    timeCount = now;
    DamModel dam;
    dam.m_Dam = m_BulletData.m_Dam;
    if (auto* manager = InGameManager::getInstance()) dam.m_InstanceID = manager->GenDamInstanceID();
    dam.m_DamType = DamType::Laser;
    hero->DoHitted(dam, nullptr);
}
