/*
 * Declares three singleton popups that share one pattern: getInstance supplies the popup, Show
 * stores the item and fills the widgets, and the click methods end it. The detail and scrap popups
 * report the player's choice through a callback that is given up when it is used, while the result
 * popup just hides. The item is held by shared pointer, so it stays alive while a popup shows it.
 * LogItemUpgrade, SlotCellIn and the two display helpers are free functions used by several of
 * these steps.
 */
#pragma once
// The popups of the equipment screens: the item detail (stats, perks, the cost of the next level, and the
// equip, unequip, upgrade and scrap buttons), the scrap confirmation and the upgrade result.
#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "net/BaseResponse.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentUtils.h"

class BasicSlotItem;
class EquipmentMaterial;
class FillBar;

// None is what the close button answers. The numbers also appear in the log when EquipmentHelper
// receives the answer.
enum class PopupEquipmentAction { None = 0, Equip = 1, UnEquip = 2, Scrap = 3 };

// The analytics event "item_upgrade" of an item ("level_up" or "scrap").
void LogItemUpgrade(const std::string& upgradeType, const EquipmentModel& item);

// A slot cell made from the template inside a holder (the popups' item pictures).
BasicSlotItem* SlotCellIn(const engine::Handle<engine::GameObject>& holder,
                          const std::shared_ptr<engine::ObjectTemplate>& source);

// Shows one item and offers what can be done with it. Equipping, unequipping and scrapping are
// left to the callback; only the upgrade is carried out here, with the popup staying open.
class PopupEquipmentDetail : public SingletonPopup<PopupEquipmentDetail> {
    // The names are plain strings, so renaming a method does not change the name it is listed
    // under.
    ENGINE_METHODS(PopupEquipmentDetail, engine::Component, {"ClickEquip", &PopupEquipmentDetail::ClickEquip},
                   {"ClickUnEquip", &PopupEquipmentDetail::ClickUnEquip},
                   {"ClickScrap", &PopupEquipmentDetail::ClickScrap},
                   {"ClickUpgrade", &PopupEquipmentDetail::ClickUpgrade},
                   {"ClickClose", &PopupEquipmentDetail::ClickClose},
                   {"OnShopClose", &PopupEquipmentDetail::OnShopClose},
                   {"OnBuyMoreGold", &PopupEquipmentDetail::OnBuyMoreGold})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupEquipmentDetail";
    static constexpr const char* kName = "PopupEquipmentDetail";

    engine::Handle<engine::GameObject> slotItem;  // holder of the item cell
    // Show leaves just one of btnEquip and btnUnEquip visible, depending on isEquipped.
    engine::Handle<engine::GameObject> btnEquip, btnUpgrade, btnUnEquip;
    engine::Handle<engine::Text> txtName, txtRarity, txtDesc, txtUpgradeRequire, txtRainbow, txtMaterial;
    // The first gets the item's name code and an amount; the rainbow one is given an amount only.
    engine::Handle<EquipmentMaterial> equipmentMaterial, equipmentRainbow;
    engine::Handle<FillBar> fillBar;
    // Empty after an answer, until the next Show.
    std::function<void(PopupEquipmentAction)> ActionCallback;
    // ShowStat removes every child of statHolder, so nothing permanent can live in it.
    engine::Handle<engine::GameObject> statHolder, perkHolder;
    engine::Handle<engine::Text> txtPerk;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    // Set by a reload after an upgrade and cleared by ClickClose, which then reopens the equipment
    // scene.
    bool m_HasChangeEquipment = false;
    bool _isEquipped = false;
    std::shared_ptr<EquipmentModel> _equipmentModel;
    // The last result of SetUpgradeValue. ClickUpgrade relies on it without recomputing.
    UpgradeEquipmentRequire upgradeCheck;

    static PopupEquipmentDetail* getInstance() { return SingletonPopup::getInstance(kPath, kName); }

    void Show(std::shared_ptr<EquipmentModel> model, bool isEquipped, std::function<void(PopupEquipmentAction)> callback);
    void SetUpgradeValue();
    void ShowStat();
    void ShowPerks();
    void ReloadEquipment(const std::string& uid);
    void AddStatText(const std::string& text);
    void ClickEquip();
    void ClickUnEquip();
    void ClickScrap();
    void ClickUpgrade();
    void ClickClose();
    // The player may come back from the shop with more gold, so the stored check is renewed.
    void OnShopClose() { SetUpgradeValue(); }
    void OnBuyMoreGold() { SetUpgradeValue(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(PopupEquipmentAction action);
    void OnUpgradeAnswer(const std::shared_ptr<DataServices::API::Response::BaseResponse>& reply);
    // True from sending an upgrade until its reply is handled.
    bool m_Sending = false;
};

// Asks whether to scrap an item. The callback gets true or false, and the scrapping itself is the
// caller's work.
class PopupEquipmentScrap : public SingletonPopup<PopupEquipmentScrap> {
    ENGINE_METHODS(PopupEquipmentScrap, engine::Component, {"ClickScrap", &PopupEquipmentScrap::ClickScrap},
                   {"ClickClose", &PopupEquipmentScrap::ClickClose})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupEquipmentScrap";
    static constexpr const char* kName = "PopupEquipmentScrap";

    engine::Handle<engine::GameObject> slotItem;
    engine::Handle<engine::Text> txtName, txtReceive;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    std::function<void(bool)> _callback;
    std::shared_ptr<EquipmentModel> _equipmentModel;

    static PopupEquipmentScrap* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(std::shared_ptr<EquipmentModel> model, std::function<void(bool)> callback);
    void ClickScrap();
    void ClickClose();

private:
    void Answer(bool scrap);
};

// Presents an upgraded item with its main stat and the gain over the level below.
class PopupUpgradeEquipmentResult : public SingletonPopup<PopupUpgradeEquipmentResult> {
    ENGINE_METHODS(PopupUpgradeEquipmentResult, engine::Component, {"Hide", &PopupUpgradeEquipmentResult::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Equipment/PopupUpgradeEquipmentResult";
    static constexpr const char* kName = "PopupUpgradeEquipmentResult";

    // m_LbTapToContinue appears with a short delay after each Show.
    engine::Handle<engine::GameObject> m_LbTapToContinue, m_ItemResult, m_LayoutStat;
    engine::Handle<engine::Text> m_LbDesc, m_LbStat, m_LbStatChange;
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    std::shared_ptr<EquipmentModel> m_DataResult;

    static PopupUpgradeEquipmentResult* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    void Show(std::shared_ptr<EquipmentModel> result);
    void UpdateUI();
    void Hide();
};

// A picture inside a popup closed by a tap: its parts take no taps, so a tap on them reaches the popup.
void LetTapsThrough(engine::GameObject* object);

// "{0:0.###}" of a value, or of the value × 100 followed by "%" for a percent stat.
std::string FormatStatValue(float value, bool percent);
