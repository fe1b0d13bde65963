#include "economy/ChestAnimation.h"

#include "engine/core/GameObject.h"

engine::anim::AnimationState* ChestAnimation::Prepare(const std::string& chestType) {
    m_ChestType = chestType;
    GetGameObject()->SetActive(true);
    engine::anim::SkeletonGraphic* graphic =
        skeleton ? skeleton.Get() : GetGameObject()->GetComponent<engine::anim::SkeletonGraphic>();
    if (!graphic || !graphic->Initialize()) return nullptr;
    graphic->SetSkin(chestType);
    return graphic->GetAnimationState();
}

void ChestAnimation::ShowAnim(const std::string& chestType) {
    engine::anim::AnimationState* state = Prepare(chestType);
    if (state && state->Data().HasAnimation(kIdleAnim)) state->SetAnimation(0, kIdleAnim, true);
}

void ChestAnimation::ShowOpenAnim(const std::string& chestType, ItemRarity rarity) {
    m_Rarity = rarity;
    engine::anim::AnimationState* state = Prepare(chestType);
    if (!state) return;
    if (state->Data().HasAnimation(kOpenAnim)) state->SetAnimation(0, kOpenAnim, false);
    if (state->Data().HasAnimation(kIdleAnim)) state->AddAnimation(0, kIdleAnim, true, 0);
}
