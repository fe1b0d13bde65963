/*
 * Builds the skin an enemy's skeleton shows and puts gear pictures into it. Awake turns the
 * parallel hook lists into equippables, SetSkin makes a fresh equipsSkin, and Equip then fills
 * that skin through the matching hooks, so SetSkin has to come before Equip. Cloned pieces are
 * kept in cachedAttachments and used again. Every change to the skeleton's skin ends in
 * RefreshSkeletonAttachments, which makes the slots pick up the new pieces.
 */
#include "enemies_e/EnemyEquipManager.h"

#include <algorithm>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Skin.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

void EnemyEquipManager::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation = GetGameObject()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    // The shortest list sets the number of hooks, so uneven lists never read past an end: sizes 3,
    // 3, 2 and 3 give two hooks, and the third entries are dropped.
    const size_t count = std::min({m_HookGearTypes.size(), m_HookSlots.size(), m_HookSkins.size(), m_HookAttachments.size()});
    equippables.clear();
    for (size_t i = 0; i < count; ++i)
        equippables.push_back({static_cast<EnemyGearType>(m_HookGearTypes[i]), m_HookSlots[i], m_HookSkins[i],
                               m_HookAttachments[i]});
}

// The result reports only whether the data has the skin; the working skin is rebuilt either way.
// False also covers a missing animation or missing data.
bool EnemyEquipManager::SetSkin(const std::string& skin) {
    templateSkinName = skin;
    SetupSkin();
    auto* anim = skeletonAnimation.Get();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    return data && data->FindSkin(skin);
}

void EnemyEquipManager::SetupSkin() {
    auto* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // A new skin replaces the old one, so pieces equipped earlier are gone from it until Equip
    // runs again. The named skin is copied in, which keeps later gear changes out of the shared
    // skeleton data.
    equipsSkin = std::make_shared<engine::anim::Skin>(templateSkinName);
    if (auto data = anim->GetSkeletonData())
        if (auto named = data->FindSkin(templateSkinName)) equipsSkin->AddSkin(*named);
    skeleton->SetSkin(equipsSkin);
    RefreshSkeletonAttachments();
}

void EnemyEquipManager::RefreshSkeletonAttachments() {
    auto* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // Order matters: the setup pose resets the slots against the current skin, then the animation
    // state is applied over it. The other way round, the reset would wipe the slot changes the
    // animation had just made.
    skeleton->SetSlotsToSetupPose();
    if (auto* state = anim->GetAnimationState()) state->Apply(*skeleton);
}

void EnemyEquipManager::Equip(const std::shared_ptr<EnemyEquipAsset>& asset) {
    m_CurAsset = asset;
    auto* anim = skeletonAnimation.Get();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    if (!asset || !data) return;
    for (const EnemyEquipHook& hook : equippables) {
        if (hook.gearType != asset->m_GearType) continue;
        const int slotIndex = data->FindSlotIndex(hook.slot);
        // A slot the data lacks gives a negative index, for which GetAttachment returns null, and
        // the overload called here then changes nothing. One bad hook therefore does not stop the
        // rest.
        Equip(slotIndex, hook.templateAttachment, GetAttachment(*asset, slotIndex, hook.templateSkin, hook.templateAttachment));
    }
}

std::shared_ptr<engine::anim::Attachment> EnemyEquipManager::GetAttachment(const EnemyEquipAsset& asset, int slotIndex,
                                                                         const std::string& skin,
                                                                         const std::string& name) {
    if (slotIndex < 0 || !asset.m_Sprite) return nullptr;
    const CacheKey key{asset.m_NameCode, asset.m_Sprite.get(), slotIndex, skin, name};
    if (auto it = cachedAttachments.find(key); it != cachedAttachments.end()) return it->second;
    auto* anim = skeletonAnimation.Get();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    auto templateSkin = data ? data->FindSkin(skin) : nullptr;
    auto piece = templateSkin ? templateSkin->GetAttachment(slotIndex, name) : nullptr;
    // A failed lookup returns before the cache is touched, so it is tried afresh next time.
    if (!piece) return nullptr;
    auto clone = piece->CloneWithSprite(*asset.m_Sprite);
    cachedAttachments.emplace(key, clone);
    return clone;
}

void EnemyEquipManager::Equip(int slotIndex, const std::string& attachmentName,
                              const std::shared_ptr<engine::anim::Attachment>& attachment) {
    auto* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    // Without a working skin there is nowhere to put the piece, so gear equipped before SetSkin is
    // not shown.
    if (!attachment || !equipsSkin || !skeleton) return;
    equipsSkin->SetAttachment(slotIndex, attachmentName, attachment);
    skeleton->SetSkin(equipsSkin);
    RefreshSkeletonAttachments();
}

void EnemyEquipManager::OptimizeSkin() {
    auto* anim = skeletonAnimation.Get();
    engine::anim::Skeleton* skeleton = anim ? anim->GetSkeleton() : nullptr;
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    if (!skeleton || !data) return;
    if (!collectedSkin) collectedSkin = std::make_shared<engine::anim::Skin>("Collected skin");
    collectedSkin->Clear();
    if (auto defaults = data->DefaultSkin()) collectedSkin->AddSkin(*defaults);
    if (equipsSkin) collectedSkin->AddSkin(*equipsSkin);
    auto repacked = std::make_shared<engine::anim::Skin>("Repacked skin");
    // The skeleton gets its own copy, so clearing collectedSkin on the next line does not empty
    // what is shown. collectedSkin is only a scratch skin, reused by each call.
    repacked->CopySkin(*collectedSkin);
    collectedSkin->Clear();
    // The skeleton now shows a snapshot. A later Equip that finds a piece writes to equipsSkin and
    // puts that skin back on the skeleton.
    skeleton->SetSkin(repacked);
    RefreshSkeletonAttachments();
}
