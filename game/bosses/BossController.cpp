/*
 * Puts the shared boss rules on top of the base enemy: own sorting order, boss class kept over a
 * reload, routines stopped before the base disable.
 */
#include "bosses/BossController.h"

#include "bosses/BossKit.h"
#include "engine/anim/SkeletonComponents.h"

void BossController::UpdateRenderOrder() {
    ZombieController::UpdateRenderOrder();
    // Set after the base call, so the boss's value stands.
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(IsDead() ? kSortingDead : kSortingAlive);
}

void BossController::DoDie(float dam, DamType damType, bool animDie) { ZombieController::DoDie(dam, damType, animDie); }

void BossController::LoadConfig() {
    ReloadKeepingClass(*this, [this] { ZombieController::LoadConfig(); });
}

void BossController::OnDisable() {
    BossKit::StopBossRoutines(*this);
    ZombieController::OnDisable();
}
