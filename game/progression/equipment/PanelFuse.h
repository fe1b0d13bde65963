#pragma once
// The fuse panel of the loadout screen, in place of the inventory: every owned item (worn ones too),
// three fuse slots filled with copies of one item, and the fuse button that sends the three to the game
// server; the result popup shows the sources, the new item, its new maximum level and its main stat.
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentModel.h"
#include "progression/equipment/ListFuseSlotEquipment.h"

class BasicSlotItem;

// One listed item of the fuse panel with its pick state.
class ItemFuseWrapper : public engine::Component {
    ENGINE_METHODS(ItemFuseWrapper, engine::Component, {"OnClick", &ItemFuseWrapper::OnClick})
public:
    engine::Handle<engine::GameObject> slotItem;  // holder of the item cell
    engine::Handle<engine::Image> img_check, img_lock, img_filter;
    engine::Handle<engine::GameObject> statusFilter;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    std::function<void(std::shared_ptr<EquipmentModel>)> ActionClick;
    std::shared_ptr<EquipmentModel> _equipment;
    ItemFuseStatus status = ItemFuseStatus::Default;

    const std::shared_ptr<EquipmentModel>& Equipment() const { return _equipment; }
    void SetItem(std::shared_ptr<EquipmentModel> model);
    void SetStatus(ItemFuseStatus newStatus);
    // Ignored while locked.
    void OnClick();
};

class PanelFuse : public engine::Component {
    ENGINE_METHODS(PanelFuse, engine::Component, {"ClickFuse", &PanelFuse::ClickFuse})
public:
    engine::Handle<engine::GameObject> itemList;
    std::vector<engine::Handle<engine::GameObject>> listFuseSlot;  // holders of the three slot cells
    engine::Handle<engine::GameObject> btnFuse;
    std::shared_ptr<engine::ObjectTemplate> prefab_ItemFuseWrapper, prefab_SlotItem;
    engine::Handle<engine::Text> txtGuide;
    std::vector<engine::Handle<ItemFuseWrapper>> listItemFuseWrapper;
    ListFuseSlotEquipment _listFuseSlotEquipment;

    void Open();
    void Hide();
    void Reset();
    void ShowListItem();
    void UpdateButtonStatus();
    void OnListChange();
    void UpdateListItemStatus();
    void UpdateSelectedEquipment();
    void OnSelectItem(const std::shared_ptr<EquipmentModel>& model);
    void ClickFuse();

private:
    BasicSlotItem* SlotCell(size_t index);
    bool m_Sending = false;
};

class PopupFusionResult : public SingletonPopup<PopupFusionResult> {
    ENGINE_METHODS(PopupFusionResult, engine::Component, {"Hide", &PopupFusionResult::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupFusionResult";
    static constexpr const char* kName = "PopupFusion";

    engine::Handle<engine::GameObject> m_LbTapToContinue;
    engine::Handle<engine::GameObject> m_ItemResult, m_Item1, m_Item2, m_Item3;  // holders of the cells
    engine::Handle<engine::Text> m_LbDescLevel, m_LbStatLevel, m_LbStatLevelChange, m_LbDesc, m_LbStat, m_LbStatChange;
    // The colour of the new rarity: its name shows as the popup's flash.
    engine::Handle<engine::Text> m_LbColor;
    engine::Handle<engine::Image> m_AnimFuse;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    std::shared_ptr<EquipmentModel> m_DataResult, m_DataInput1, m_DataInput2, m_DataInput3;
    // The animation now playing: the colour name, then the same name followed by "_idle".
    std::string m_PlayingAnim;

    static PopupFusionResult* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(std::shared_ptr<EquipmentModel> result, std::shared_ptr<EquipmentModel> item1,
              std::shared_ptr<EquipmentModel> item2, std::shared_ptr<EquipmentModel> item3);
    void UpdateUI();
    void StartAnim();
    // 2 "blue", 3 "purple", 4 "orange", 5 "red", 6 "red_yellow", any other "green".
    static std::string ColorNameOf(int rarity);
    std::string GetColorName() const;
    void Hide() override;
};
