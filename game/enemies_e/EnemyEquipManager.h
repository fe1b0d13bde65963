#pragma once
// Dresses an enemy's skeleton: a working skin made from the enemy's skin, into which pieces of equipment
// (the gun the enemy carries) are put. Each hook says where a gear type is drawn: the slot, and the skin
// and attachment that hold the template piece; showing an asset clones that template piece with the
// asset's picture into the working skin.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
namespace anim {
class Attachment;
class Skin;
class SkeletonAnimation;
}  // namespace anim
}  // namespace engine

enum class EnemyGearType { Weapon = 0 };

// One piece of equipment to show.
struct EnemyEquipAsset {
    EnemyEquipAsset(EnemyGearType gearType, std::string nameCode, std::shared_ptr<const engine::Sprite> sprite)
        : m_GearType(gearType), m_NameCode(std::move(nameCode)), m_Sprite(std::move(sprite)) {}
    EnemyGearType m_GearType = EnemyGearType::Weapon;
    std::string m_NameCode;
    std::shared_ptr<const engine::Sprite> m_Sprite;
};

class EnemyEquipManager : public engine::Component {
public:
    struct EnemyEquipHook {
        EnemyGearType gearType = EnemyGearType::Weapon;
        std::string slot;
        std::string templateSkin;
        std::string templateAttachment;
    };

    // Template content: the hooks as parallel lists (gear type, slot, template skin, template attachment).
    std::vector<int> m_HookGearTypes;
    std::vector<std::string> m_HookSlots, m_HookSkins, m_HookAttachments;

    std::vector<EnemyEquipHook> equippables;
    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;  // template, else the one below it
    std::shared_ptr<EnemyEquipAsset> m_CurAsset;
    std::string templateSkinName;
    std::shared_ptr<engine::anim::Skin> equipsSkin;
    std::shared_ptr<engine::anim::Skin> collectedSkin;

    // Sets the enemy's skin and rebuilds the working skin; false when the skeleton data lacks the skin
    // (the working skin then holds the equipment alone).
    bool SetSkin(const std::string& skin);
    void Equip(const std::shared_ptr<EnemyEquipAsset>& asset);
    // Folds the data's default skin and the working skin into one skin the skeleton then shows.
    void OptimizeSkin();
    // Clones made so far, one per gun picture and hook.
    size_t CachedAttachmentCount() const { return cachedAttachments.size(); }

    void Awake() override;

private:
    void SetupSkin();
    void RefreshSkeletonAttachments();
    std::shared_ptr<engine::anim::Attachment> GetAttachment(const EnemyEquipAsset& asset, int slotIndex,
                                                            const std::string& skin, const std::string& name);
    void Equip(int slotIndex, const std::string& attachmentName,
               const std::shared_ptr<engine::anim::Attachment>& attachment);

    // Keyed by what the clone shows (the gun's name code and its sprite) and where, never by the asset
    // object: kinds build a new asset at every weapon-image update, and those must not pile up clones.
    using CacheKey = std::tuple<std::string, const engine::Sprite*, int, std::string, std::string>;
    std::map<CacheKey, std::shared_ptr<engine::anim::Attachment>> cachedAttachments;
};
