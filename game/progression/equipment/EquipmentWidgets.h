#pragma once
// The widgets of the loadout screen around the items: a material icon, an element or medal icon, the four
// worn slots, the inventory panel (unworn items, materials, elements, medal and shards) and the helper
// that runs an item's click flow (detail popup, then equip, unequip or scrap).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentModel.h"

class BasicSlotItem;
class HeroModel;
class DBPlayerEquipment;

// One material icon: the picture of the item it upgrades (or the rainbow component) and the count.
class EquipmentMaterial : public engine::Component {
    ENGINE_METHODS(EquipmentMaterial, engine::Component, {"Click", &EquipmentMaterial::Click})
public:
    engine::Handle<engine::Image> imgItem;
    engine::Handle<engine::Text> txtValue;
    std::function<void(EquipmentMaterial*)> ClickAction;
    std::string e_name_code;

    // False, and the picture left as it was, when the code has no equipment picture.
    bool SetEquipmentNameCode(const std::string& nameCode);
    void SetValue(int value);
    // The localised "info_m_" + name code.
    std::string GetInfo() const;
    void Click();
};

// An element (ids 0..4 and the rainbow 1000) or the medal, with its count.
class HeroElement : public engine::Component {
public:
    engine::Handle<engine::Image> imgElement;
    engine::Handle<engine::Text> txtCount;

    void SetElement(int elementId, int count, bool hideCount);
    void SetMedal(int medal, bool hideCount);
};

// A hero's avatar with an optional count: the hero shards of the inventory.
class IconShard : public engine::Component {
public:
    engine::Handle<engine::Image> imgHero;
    engine::Handle<engine::Text> txtCount;

    void SetHero(const HeroModel& hero);
    void SetHero(const HeroModel& hero, int count);
};

class EquipmentHelper : public engine::Component {
public:
    // The detail popup of the item, then what the player chose there. `isEquiped`: clicked in a slot.
    void ClickEquipment(std::shared_ptr<EquipmentModel> model, bool isEquiped);
    static void DoEquip(const EquipmentModel& model);
    static void DoUnEquip(const EquipmentModel& model);
    // Asks for confirmation, sends the scrap and presents what it gave; answers whether it was scrapped.
    static void DoScap(std::shared_ptr<EquipmentModel> model, std::function<void(bool)> done);
};

// The four worn slots. The equipment is the player's, shared by all heroes; a locked hero shows the slots
// empty.
class PlayerEquipmentUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> slotWeapon, slotArmor, slotGear1, slotGear2;  // holders of the cells
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    engine::Handle<EquipmentHelper> equipmentHelper;

    void LoadData(const HeroModel& hero);
    void SetData(const DBPlayerEquipment* playerEquipment);
    void LoadEquipment(const std::string& uid, const engine::Handle<engine::GameObject>& holder, EquipmentType defaultType);
    void UpdateEquipmentItem(const std::string& uid);
    // The cell shown in a holder; made from the template on first use.
    BasicSlotItem* CellOf(const engine::Handle<engine::GameObject>& holder);

private:
    std::string m_Worn[4];
};

class PanelListEquipments : public engine::Component {
    ENGINE_METHODS(PanelListEquipments, engine::Component, {"ClickSort", &PanelListEquipments::ClickSort},
                   {"ReloadLayout", &PanelListEquipments::ReloadLayout})
public:
    engine::Handle<engine::GameObject> verticalParentList, listMaterial;
    engine::Handle<engine::GameObject> listEquipmentItemHolder, listMaterialHolder, listElementHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem, prefab_Material, prefab_HeroElement, prefab_IconShard;
    engine::Handle<engine::Text> txtSort;
    engine::Handle<EquipmentHelper> equipmentHelper;
    engine::Handle<engine::GameObject> btnFuse;
    bool showWorn = false;  // the inventory scene lists every owned item, worn ones too
    std::vector<engine::Handle<BasicSlotItem>> listEquipmentItems;
    EquipmentSortType _sortType = EquipmentSortType::ERarity;

    void Open();
    void Hide();
    void UpdateUI();
    void LoadEquipmentList();
    void LoadMaterialList();
    void LoadElementList();
    void UpdateFuseStatus();
    void UpdateSortBtn();
    void ReloadLayout();
    void ClickSort();
    void AddMaterial(const std::string& nameCode, int value);
    void ClickMaterial(EquipmentMaterial* material);
    void UpdateEquipmentItem(const std::string& uid);
    HeroElement* AddElement();
    IconShard* AddShard();

    void Awake() override;
};
