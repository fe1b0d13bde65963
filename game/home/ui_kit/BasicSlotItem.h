#pragma once
// The equipment slot cell of the load-out, inventory and reward screens: the item's picture (a weapon
// picture or a gear picture), its rarity background and glow, its level and, for the player's own
// items, the can-upgrade and can-equip badges.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentModel.h"

class BasicSlotItem : public engine::Component {
    ENGINE_METHODS(BasicSlotItem, engine::Component, {"ClickSlot", &BasicSlotItem::ClickSlot},
                   {"HideLoading", &BasicSlotItem::HideLoading})
public:
    static constexpr const char* kRarityPath = "Images/Kestrun/Common/";

    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::Image> imgRarity;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> imgIconType;
    engine::Handle<engine::GameObject> bgSelected;
    engine::Handle<engine::Image> m_BgClass;
    engine::Handle<engine::Button> itemButton;
    bool m_IsMine = true;
    bool is_select = false;
    engine::Handle<engine::Image> classIcon;
    engine::Handle<engine::Image> imgGear;
    engine::Handle<engine::Image> imgWeapon;
    engine::Handle<engine::Image> imgOutline;
    engine::Handle<engine::GameObject> levelHolder;
    engine::Handle<engine::anim::SkeletonGraphic> itemAnim;
    engine::Handle<engine::GameObject> iconPowerUp;
    engine::Handle<engine::GameObject> iconEquip;
    std::shared_ptr<EquipmentModel> equipmentModel;
    EquipmentType equipmentType = EquipmentType::armor;
    std::string e_name_code;
    std::function<void(std::shared_ptr<EquipmentModel>)> ActionClickEquipment;
    std::shared_ptr<engine::Sprite> m_RarityBG;

    void SetEquipmentModel(const std::shared_ptr<EquipmentModel>& model, bool isMine, EquipmentType defaultType);
    void SetEquipmentModel(const std::shared_ptr<EquipmentModel>& model, EquipmentType defaultType);
    void UpdateUI();
    void ResetEmptyItem(EquipmentType type);
    // Shows the configured item of that name code at that rarity; the held model takes the rarity (a
    // blank model is made for cells that show an item without one).
    void SetConfigEquipment(const std::string& nameCode, int rarity);
    void ShowLevel(int level);
    void UpdateRarityUI();
    void ShowRarity(int rarity);
    // Epic and mythical items glow; every other rarity hides the glow.
    void ShowItemAnim(int rarity);
    void ShowPowerUp(bool show);
    void ShowCanEquip(bool show);
    void HideLoading();
    void ClickSlot();

    // "armor", "weapon" or "gear".
    static std::string TypeName(EquipmentType type);
};
