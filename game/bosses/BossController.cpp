#include "bosses/BossController.h"

#include "engine/anim/SkeletonComponents.h"

void BossController::UpdateRenderOrder() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(IsDie() ? 99 : 103);
}

void BossController::LoadConfig() {
    const BossClass kept = m_ZombieData ? m_ZombieData->m_BossClass : BossClass::None;
    ZombieController::LoadConfig();
    if (m_ZombieData) m_ZombieData->m_BossClass = kept;
}
