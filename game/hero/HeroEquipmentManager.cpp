/*
 * Dresses a skeleton by placing pictures into a skin built at run time. SetSkin rebuilds that skin
 * from a named template, Equip then adds an asset's picture through every hook of its gear type,
 * and OptimizeSkin merges the result into one packed texture. The steps share equipsSkin, so
 * SetupSkin has to run before Equip has any effect, and running it again drops what was worn.
 * Attachments made from assets are cached for reuse.
 */
#include "hero/HeroEquipmentManager.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

// Finds the component on first use and keeps it. The result can be null, so callers test it.
engine::anim::SkeletonAnimation* HeroEquipmentManager::Anim() {
    if (!skeletonAnimation) skeletonAnimation = GetGameObject()->GetComponent<engine::anim::SkeletonAnimation>();
    return skeletonAnimation.Get();
}

void HeroEquipmentManager::Awake() {}

void HeroEquipmentManager::SetSkin(const std::string& skin) {
    templateSkinName = skin;
    SetupSkin();
}

void HeroEquipmentManager::SetupSkin() {
    // Replaced before the skeleton is checked, so Equip has a skin to write to even if this
    // returns early.
    equipsSkin = std::make_shared<engine::anim::Skin>("Equipment");
    engine::anim::SkeletonAnimation* anim = Anim();
    if (!anim || !anim->GetSkeleton()) return;
    if (auto data = anim->GetSkeletonData())
        if (engine::anim::SkinPtr source = data->FindSkin(templateSkinName)) equipsSkin->AddSkin(*source);
    anim->GetSkeleton()->SetSkin(equipsSkin);
    RefreshSkeletonAttachments();
}

void HeroEquipmentManager::RefreshSkeletonAttachments() {
    engine::anim::SkeletonAnimation* anim = Anim();
    if (!anim || !anim->GetSkeleton()) return;
    // Slots go back to the setup pose so they pick up attachments from the current skin. The
    // animation is then applied again, or the setup pose would show until its next update.
    anim->GetSkeleton()->SetSlotsToSetupPose();
    if (auto* state = anim->GetAnimationState()) state->Apply(*anim->GetSkeleton());
}

void HeroEquipmentManager::Equip(const std::shared_ptr<EquipAsset>& asset, bool changeMainSkin) {
    if (!asset || !asset->m_Sprite) return;
    // Set before the loop because GenerateAttachmentFromEquipAsset uses it to keep the asset
    // alive.
    m_CurAsset = asset;
    engine::anim::SkeletonAnimation* anim = Anim();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    if (!data) return;
    for (const EquipHook& hook : equippables) {
        if (hook.gearType != asset->m_GearType) continue;
        const int slotIndex = data->FindSlotIndex(hook.slot);
        // A hook whose slot this skeleton lacks is passed over, and the remaining hooks are still
        // tried.
        if (slotIndex < 0) continue;
        engine::anim::AttachmentPtr attachment =
            GenerateAttachmentFromEquipAsset(*asset, slotIndex, hook.templateSkin, hook.templateAttachment);
        Equip(slotIndex, hook.templateAttachment, attachment, changeMainSkin);
    }
}

engine::anim::AttachmentPtr HeroEquipmentManager::GenerateAttachmentFromEquipAsset(
    const EquipAsset& asset, int slotIndex, const std::string& skinName, const std::string& attachmentName) {
    // Keyed by the picture alone: a picture worn through several hooks reuses the first attachment.
    if (auto cached = cachedAttachments.find(&asset); cached != cachedAttachments.end()) return cached->second;
    engine::anim::SkeletonAnimation* anim = Anim();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    engine::anim::SkinPtr skin = data ? data->FindSkin(skinName) : nullptr;
    engine::anim::AttachmentPtr source = skin ? skin->GetAttachment(slotIndex, attachmentName) : nullptr;
    // A failure is not cached, so a later call can succeed; Equip ignores the null.
    if (!source || !asset.m_Sprite) return nullptr;
    engine::anim::AttachmentPtr made = source->CloneWithSprite(*asset.m_Sprite);
    cachedAttachments[&asset] = made;
    // The cache key is a plain address. Holding the asset keeps that address from being reused by
    // another asset, which would then get the wrong picture.
    if (m_CurAsset.get() == &asset) m_CachedAssets.push_back(m_CurAsset);
    return made;
}

void HeroEquipmentManager::Equip(int slotIndex, const std::string& attachmentName,
                                 const engine::anim::AttachmentPtr& attachment, bool changeMainSkin) {
    if (!attachment || !equipsSkin) return;
    equipsSkin->SetAttachment(slotIndex, attachmentName, attachment);
    engine::anim::SkeletonAnimation* anim = Anim();
    // After OptimizeSkin the skeleton wears the repacked skin, so a new picture shows only if
    // changeMainSkin is true and equipsSkin is put back on.
    if (changeMainSkin && anim && anim->GetSkeleton()) anim->GetSkeleton()->SetSkin(equipsSkin);
    RefreshSkeletonAttachments();
}

void HeroEquipmentManager::OptimizeSkin() {
    engine::anim::SkeletonAnimation* anim = Anim();
    auto data = anim ? anim->GetSkeletonData() : nullptr;
    if (!data || !anim->GetSkeleton()) return;
    if (!collectedSkin) collectedSkin = std::make_shared<engine::anim::Skin>("Collected skin");
    collectedSkin->Clear();
    // The default skin goes in first, so worn attachments with the same slot and name replace it.
    if (engine::anim::SkinPtr base = data->DefaultSkin()) collectedSkin->AddSkin(*base);
    if (equipsSkin) collectedSkin->AddSkin(*equipsSkin);

    // Every picture of the collected attachments into one texture; each attachment then reads its
    // place in it. A picture that cannot be packed keeps its own texture.
    const std::vector<engine::anim::Skin::Entry> entries = collectedSkin->Entries();
    std::vector<engine::AtlasRequest> requests;
    requests.reserve(entries.size());
    // One request per entry in the same order, because atlas.placed is read below with the entry's
    // index.
    for (const auto& entry : entries) requests.push_back({entry.attachment->Path(), entry.attachment->Region()});
    // The instance id gives each hero an atlas path of its own.
    const std::string atlasPath = "Runtime/RepackedSkin/" + std::to_string(GetGameObject()->GetInstanceID());
    // Frees the texture of the previous run, which would otherwise pile up with each call.
    if (runtimeAtlas) engine::Sprite::Device().DestroyTexture(runtimeAtlas->texture);
    engine::PackedAtlas atlas = engine::PackSpriteAtlas(atlasPath, requests, kRepackMaxSize, kRepackPadding);
    runtimeAtlas = atlas.sprite;
    runtimeMaterial = atlas.sprite ? atlas.sprite->texture : engine::kNoTexture;

    auto repacked = std::make_shared<engine::anim::Skin>("Repacked skin");
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Rect place = atlas.placed[i];
        repacked->SetAttachment(entries[i].slotIndex, entries[i].name,
                                atlas.sprite && place.w > 0
                                    ? entries[i].attachment->CloneWithSprite(atlas.sprite->path, place)
                                    : entries[i].attachment->Copy());
    }
    // Only a working set: the repacked skin has its own copies, and equipsSkin stays untouched for
    // later changes.
    collectedSkin->Clear();
    anim->GetSkeleton()->SetSkin(repacked);
    RefreshSkeletonAttachments();
}
