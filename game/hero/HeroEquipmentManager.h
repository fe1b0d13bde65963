#pragma once
// The hero skeleton's equipment: the hero skin in use, copied into a runtime skin "Equipment" into which
// the current gun's picture (and any other gear picture) is put at the slots its hooks name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "progression/GearModel.h"

namespace engine {
struct Sprite;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

// A picture to wear: its gear type, the item's name code and its sprite.
struct EquipAsset {
    GearType m_GearType = GearType::Weapon;
    std::string m_NameCode;
    std::shared_ptr<const engine::Sprite> m_Sprite;
};

class HeroEquipmentManager : public engine::Component {
public:
    // Where a gear type's picture goes: the slot, and the template attachment (in `templateSkin`) that
    // gives the picture's place and size; the equipment skin holds it under the same attachment name.
    struct EquipHook {
        GearType gearType = GearType::Weapon;
        std::string slot;
        std::string templateSkin;
        std::string templateAttachment;
    };

    std::string sourceMaterial;
    bool applyPMA = true;
    std::vector<EquipHook> equippables;
    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
    std::shared_ptr<EquipAsset> m_CurAsset;
    std::string templateSkinName;
    engine::anim::SkinPtr equipsSkin;
    engine::anim::SkinPtr collectedSkin;
    // What the last repack made: the packed texture, as a sprite, and the texture itself.
    std::shared_ptr<const engine::Sprite> runtimeAtlas;
    engine::TextureId runtimeMaterial = engine::kNoTexture;
    static constexpr int kRepackMaxSize = 1024, kRepackPadding = 2;
    std::map<const EquipAsset*, engine::anim::AttachmentPtr> cachedAttachments;

    void Awake() override;
    void SetSkin(const std::string& skin);
    void SetupSkin();
    void RefreshSkeletonAttachments();
    void Equip(const std::shared_ptr<EquipAsset>& asset, bool changeMainSkin);
    engine::anim::AttachmentPtr GenerateAttachmentFromEquipAsset(const EquipAsset& asset, int slotIndex,
                                                                 const std::string& templateSkinName,
                                                                 const std::string& templateAttachmentName);
    void Equip(int slotIndex, const std::string& attachmentName, const engine::anim::AttachmentPtr& attachment,
               bool changeMainSkin);
    void Equip(int slotIndex, const std::string& attachmentName, const engine::anim::AttachmentPtr& attachment) {
        Equip(slotIndex, attachmentName, attachment, true);
    }
    // Gathers the default skin's and the equipment's attachments into one skin shown by the skeleton,
    // their pictures repacked into one texture of at most 1024 pixels a side.
    void OptimizeSkin();

private:
    engine::anim::SkeletonAnimation* Anim();
    // Keeps the assets of the cache alive as long as their attachments are cached.
    std::vector<std::shared_ptr<EquipAsset>> m_CachedAssets;
};
