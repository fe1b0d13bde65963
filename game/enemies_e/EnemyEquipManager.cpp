#include "enemies_e/EnemyEquipManager.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"

void EnemyEquipManager::Awake() {
    if (!m_SkeletonAnim) m_SkeletonAnim = GetGameObject()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
}

bool EnemyEquipManager::SetSkin(const std::string& skin) {
    auto* anim = m_SkeletonAnim.Get();
    if (!anim || !anim->SetSkin(skin)) return false;
    if (auto* skeleton = anim->GetSkeleton()) {
        const size_t count = std::min(m_Slots.size(), m_Attachments.size());
        for (size_t i = 0; i < count; ++i) skeleton->SetAttachment(m_Slots[i], m_Attachments[i]);
    }
    return true;
}
