/*
 * Fills and drives three popups: the item detail, the scrap confirmation and the upgrade result.
 * Showing the detail stores the item and a callback, works out the upgrade cost, then draws stats
 * and perks. Its equip, unequip, scrap and close taps end in Answer, which hides the popup and
 * hands the choice to that callback. An upgrade instead keeps the popup open, sends a request and
 * redraws from the stored item once the reply reports success, after which the result popup
 * compares the item with its own values one level lower.
 */
#include "progression/equipment/EquipmentPopups.h"

#include <cmath>
#include <cstdio>

#include "app/CallFuncDelay.h"
#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/Toast.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/ErrorMgr.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/ItemStat.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "progression/equipment/SceneEquipment.h"
#include "rules/OfflineLogic.h"
#include "run_ui/PerkModel.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
constexpr const char* kRarityNames[] = {"Common", "UnCommon", "Rare", "Epic", "Legendary", "Mythical", "Exalted"};

// The seven names cover rarities 0 to 6, so the bound has to move with the array. Other values
// appear as their number: 7 gives "7".
std::string RarityName(int rarity) {
    return rarity >= 0 && rarity <= 6 ? kRarityNames[rarity] : std::to_string(rarity);
}

void Post(const char* event) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, event); }
}  // namespace

void LogItemUpgrade(const std::string& upgradeType, const EquipmentModel& item) {
    MVGameLog::LogEvent(MVGameLogCode::item_upgrade, LogData{{"upgrade_type", LogValue(upgradeType)},
                                                             {"item_name", LogValue(item.m_NameCode)},
                                                             {"item_level", LogValue(int32_t(item.m_Level))},
                                                             {"item_rarity", LogValue(int32_t(item.m_Rarity))}});
}

BasicSlotItem* SlotCellIn(const engine::Handle<engine::GameObject>& holder,
                          const std::shared_ptr<engine::ObjectTemplate>& source) {
    if (!holder) return nullptr;
    // A cell already inside the holder is reused, so showing a popup again does not pile up cells;
    // the template is needed only when there is none.
    if (auto* cell = holder->GetComponentInChildren<BasicSlotItem>(true)) return cell;
    if (!source) {
        engine::LogError("Equipment screen: the slot template is missing");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source, holder->GetTransform());
    auto* cell = object ? object->GetComponent<BasicSlotItem>() : nullptr;
    if (!cell) return nullptr;
    // Anchors at the two opposite corners with no offset and no extra size make the cell fill its
    // holder, whatever size the template had.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    return cell;
}

void LetTapsThrough(engine::GameObject* object) {
    if (!object) return;
    for (auto* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
}

// Rounds to three decimals and strips what is not needed: 0.125 as a percent becomes 12.5, is
// printed as "12.500" and ends as "12.5%". The rounding also hides float noise, so 0.1 as a
// percent gives "10%".
std::string FormatStatValue(float value, bool percent) {
    double shown = percent ? value * 100.0 : value;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.3f", shown);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The zero loop stops at the point, so the zeros of a whole number survive: "100.000" becomes
    // "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0001 prints as "-0.000" and would otherwise be shown as
    // "-0".
    if (text == "-0") text = "0";
    return percent ? text + "%" : text;
}

// --- PopupEquipmentDetail ---------------------------------------------------------------------------------

void PopupEquipmentDetail::OnEnable() {
    // OnDisable removes the same two events. The lists must stay in step, or a hidden popup would
    // remain registered as an observer.
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void PopupEquipmentDetail::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void PopupEquipmentDetail::Show(std::shared_ptr<EquipmentModel> model, bool isEquipped,
                                std::function<void(PopupEquipmentAction)> callback) {
    // Without an item nothing is touched: the previous item and callback stay, and the new
    // callback is dropped without being run.
    if (!model) return;
    _equipmentModel = std::move(model);
    _isEquipped = isEquipped;
    ActionCallback = std::move(callback);
    GetGameObject()->SetActive(true);
    hub::SetShown(btnEquip, !isEquipped);
    hub::SetShown(btnUnEquip, isEquipped);
    if (BasicSlotItem* cell = SlotCellIn(slotItem, prefab_SlotItem)) cell->SetEquipmentModel(_equipmentModel, EquipmentType::armor);
    if (equipmentMaterial) equipmentMaterial->SetEquipmentNameCode(_equipmentModel->m_NameCode);
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(_equipmentModel->m_NameCode));
    if (txtRarity) {
        txtRarity->SetText(RarityName(_equipmentModel->m_Rarity));
        txtRarity->SetColor(GameUtils::GetColorOfQuality(_equipmentModel->m_Rarity));
    }
    hub::SetLabel(txtDesc, LanguageUtils::GetLocalizeShort(MyUtils::ToLower(_equipmentModel->m_NameCode) + "_desc"));
    // The cost is worked out from the item as it was passed in; ShowStat, which follows, may
    // replace _equipmentModel with a reloaded one.
    SetUpgradeValue();
    ShowStat();
    ShowPerks();
}

// Recomputes upgradeCheck from the current game data and redraws the cost part of the popup.
// ClickUpgrade acts on the result kept here, so this has to run again whenever gold or materials
// may have changed.
void PopupEquipmentDetail::SetUpgradeValue() {
    if (!_equipmentModel) return;
    auto row = DBHelper::GetEquipmentUpgradeByLevel(_equipmentModel->m_Level);
    auto gameData = DBHelper::GetGameData();
    upgradeCheck = EquipmentUtils::GetUpgradeValue(gameData.get(), *_equipmentModel, row);
    // The bar counts the whole rainbow stock once some of it is needed, not just the part to be
    // spent. With current_material 20, using_rainbow 10 and all_rainbow 15 it shows 35 against
    // need_material.
    int current = upgradeCheck.current_material + (upgradeCheck.using_rainbow > 0 ? upgradeCheck.all_rainbow : 0);
    if (fillBar) fillBar->SetValue(current, upgradeCheck.need_material);
    // Without rainbow material the single material cell shows the full need. Otherwise the need is
    // split over two cells, and the ordinary one is hidden when the player has none of it.
    if (upgradeCheck.using_rainbow <= 0) {
        hub::SetShown(equipmentRainbow, false);
        hub::SetShown(equipmentMaterial, true);
        if (equipmentMaterial) equipmentMaterial->SetValue(upgradeCheck.need_material);
    } else {
        hub::SetShown(equipmentMaterial, upgradeCheck.current_material > 0);
        hub::SetShown(equipmentRainbow, true);
        if (equipmentMaterial) equipmentMaterial->SetValue(upgradeCheck.current_material);
        if (equipmentRainbow) equipmentRainbow->SetValue(upgradeCheck.using_rainbow);
    }
    hub::SetLabel(txtUpgradeRequire, std::to_string(row ? row->price : 0));
    if (btnUpgrade) {
        // Only the picture reflects can_upgrade. The button still takes taps, because ClickUpgrade
        // tells the player why an upgrade is refused.
        if (auto* image = btnUpgrade->GetComponent<engine::Image>())
            hub::SetSprite(engine::Handle<engine::Image>(image), GameUtils::LoadButtonGreen(upgradeCheck.can_upgrade));
    }
    engine::LogInfo("Error code {}", upgradeCheck.error_code);
}

void PopupEquipmentDetail::ShowStat() {
    if (!_equipmentModel) return;
    // The rows of the previous item go first, since AddStatText only appends.
    if (statHolder) MyUtils::RemoveAllChildrenObject(statHolder->GetTransform());
    // The item is looked up again for its own level, and the popup goes on with that model from
    // here; if nothing is found, the current one stays.
    if (auto reloaded = DBHelper::GetPlayerEquipmentByLevel(*_equipmentModel, _equipmentModel->m_Level))
        _equipmentModel = reloaded;
    const bool weapon = _equipmentModel->m_Type == EquipmentType::weapon;
    if (_equipmentModel->m_Stats) {
        for (const EquipmentStat& stat : *_equipmentModel->m_Stats) {
            // A weapon lists its attack alone from the stats and gets one localized line of its
            // own below; other items list every stat.
            if (weapon && stat.m_StatType != ItemStatType::weapon_attack) continue;
            AddStatText(ItemStat::StatLine(stat));
        }
    }
    // The text key is built from the lower-cased item name, so a weapon named "Foo" reads
    // "txt_stat_foo".
    if (weapon) AddStatText(LanguageUtils::GetLocalizeShort("txt_stat_" + MyUtils::ToLower(_equipmentModel->m_NameCode)));
}

void PopupEquipmentDetail::AddStatText(const std::string& line) {
    if (!statHolder) return;
    auto source = GameUtils::LoadBuiltInTemplate("Prefabs/UI/Equipment/ItemStat");
    if (!source) {
        engine::LogError("Equipment detail: the stat row template is missing");
        return;
    }
    engine::GameObject* row = engine::Instantiate(source, statHolder->GetTransform());
    if (auto* stat = row ? row->GetComponent<ItemStat>() : nullptr) stat->SetCustomText(line);
}

void PopupEquipmentDetail::ShowPerks() {
    const bool hasPerks = _equipmentModel && _equipmentModel->m_ListPerks && !_equipmentModel->m_ListPerks->empty();
    hub::SetShown(perkHolder, hasPerks);
    if (!hasPerks) return;
    std::string names;
    for (const auto& perk : *_equipmentModel->m_ListPerks) {
        if (!perk) continue;
        // Testing the text rather than the index keeps a skipped empty entry from leaving a blank
        // first line.
        if (!names.empty()) names += "\n";
        names += LanguageUtils::GetLocalizeShort(perk->m_NameCode);
    }
    hub::SetLabel(txtPerk, names);
}

void PopupEquipmentDetail::ReloadEquipment(const std::string& uid) {
    // The item is read from the stored data again, so the caller must have finished changing it.
    // If it no longer exists, the popup and the screens behind it are left alone.
    auto item = DBHelper::GetPlayerEquipmentItemByUid(uid);
    if (!item) return;
    m_HasChangeEquipment = true;
    // Show takes the callback by value, so passing the member hands over a copy and the opener's
    // callback outlives the redraw.
    Show(item, _isEquipped, ActionCallback);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_RELOAD_EQUIPMENT_ID,
                                                          {{"uid", std::any(uid)}});
    Post(GameEvent::EVENT_RELOAD_MATERIAL);
}

void PopupEquipmentDetail::ClickUpgrade() {
    // A second tap while a request is running is ignored, so one level is not requested twice.
    if (!_equipmentModel || m_Sending) return;
    if (!upgradeCheck.can_upgrade) {
        // Code 7 is shown through a refused reply built here, because gold_need has to travel with
        // the code. Other codes become a toast, with empty text when the code has no string.
        if (upgradeCheck.error_code == 7) {
            DataServices::API::Response::BaseResponse reply;
            reply.success = 0;
            reply.error_code = 7;
            reply.gold_need = upgradeCheck.gold_need;
            ErrorMgr::ShowError(&reply);
        } else if (Toast* toast = Toast::getInstance()) {
            toast->showToast(ErrorMgr::getErrorCodeString(upgradeCheck.error_code).value_or(""), 1);
        }
        return;
    }
    // Set before the request goes out: if the reply came back during the call, setting it
    // afterwards would leave the popup locked.
    m_Sending = true;
    PopupLoading::Show("Loading");
    // The popup may be gone when the reply arrives. The handle detects that, and the loading cover
    // is still taken down.
    engine::Handle<PopupEquipmentDetail> self(this);
    OfflineLogic::DoUpgradeEquipment(upgradeCheck, *_equipmentModel,
                                     [self](std::shared_ptr<OfflineLogic::UpgradeEquipmentResponse> reply) {
                                         PopupLoading::Hide();
                                         if (self) self->OnUpgradeAnswer(reply);
                                     });
}

void PopupEquipmentDetail::OnUpgradeAnswer(const std::shared_ptr<DataServices::API::Response::BaseResponse>& reply) {
    // Cleared before the result is looked at, so the player can try again after a refusal too.
    m_Sending = false;
    if (!reply || reply->success != 1) {
        // The reply's own message wins; without one the error code chooses the text, and a missing
        // reply is reported as code 2.
        if (reply && reply->msg && !reply->msg->empty()) {
            PopupMessage::Show(*reply->msg, "", "OK", nullptr);
        } else {
            ErrorMgr::ShowErrorCode(reply ? reply->error_code : 2);
        }
        return;
    }
    if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
    // A copy, not a reference: ReloadEquipment replaces _equipmentModel, which could free the old
    // item while its uid is still in use.
    const std::string uid = _equipmentModel->m_Uid;
    ReloadEquipment(uid);
    // Read again so that the event and the result popup carry the level after the upgrade.
    auto item = DBHelper::GetPlayerEquipmentItemByUid(uid);
    if (!item) return;
    LogItemUpgrade("level_up", *item);
    if (PopupUpgradeEquipmentResult* result = PopupUpgradeEquipmentResult::getInstance()) result->Show(item);
}

void PopupEquipmentDetail::Answer(PopupEquipmentAction action) {
    // The callback is moved out and the popup hidden before it runs. It may therefore show this
    // popup again with a new callback, which clearing the member afterwards would wipe, and a
    // second tap finds nothing to call.
    auto callback = std::move(ActionCallback);
    ActionCallback = nullptr;
    GetGameObject()->SetActive(false);
    if (callback) callback(action);
}

void PopupEquipmentDetail::ClickEquip() { Answer(PopupEquipmentAction::Equip); }
void PopupEquipmentDetail::ClickUnEquip() { Answer(PopupEquipmentAction::UnEquip); }
void PopupEquipmentDetail::ClickScrap() { Answer(PopupEquipmentAction::Scrap); }

void PopupEquipmentDetail::ClickClose() {
    // The flag is read and reset before Answer, because the callback may already reopen this
    // popup. The equipment scene is opened again only if an upgrade changed the item meanwhile.
    const bool changed = m_HasChangeEquipment;
    m_HasChangeEquipment = false;
    Answer(PopupEquipmentAction::None);
    if (changed) SceneEquipment::Open();
}

// --- PopupEquipmentScrap ----------------------------------------------------------------------------------

void PopupEquipmentScrap::Show(std::shared_ptr<EquipmentModel> model, std::function<void(bool)> callback) {
    _equipmentModel = std::move(model);
    _callback = std::move(callback);
    GetGameObject()->SetActive(true);
    if (!_equipmentModel) return;
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(_equipmentModel->m_NameCode));
    if (BasicSlotItem* cell = SlotCellIn(slotItem, prefab_SlotItem)) {
        cell->m_IsMine = false;
        cell->SetEquipmentModel(_equipmentModel, EquipmentType::armor);
    }
    // The amount follows from the rarity alone: rarity 0 shows "x10" and rarity 2 shows "x30". The
    // item's level does not enter into it.
    hub::SetLabel(txtReceive, "x" + std::to_string(_equipmentModel->m_Rarity * 10 + 10));
}

void PopupEquipmentScrap::Answer(bool scrap) {
    // As in the detail popup, the callback leaves the member and the popup is removed before the
    // call, so it runs at most once per Show.
    auto callback = std::move(_callback);
    _callback = nullptr;
    RemovePopup();
    if (callback) callback(scrap);
}

void PopupEquipmentScrap::ClickScrap() { Answer(true); }
void PopupEquipmentScrap::ClickClose() { Answer(false); }

// --- PopupUpgradeEquipmentResult --------------------------------------------------------------------------

void PopupUpgradeEquipmentResult::Show(std::shared_ptr<EquipmentModel> result) {
    GetGameObject()->SetActive(true);
    m_DataResult = std::move(result);
    UpdateUI();
    // The hint is hidden at each showing and returns 0.15 seconds later. The delayed call holds a
    // handle, since the popup may have been destroyed by then.
    hub::SetShown(m_LbTapToContinue, false);
    engine::Handle<PopupUpgradeEquipmentResult> self(this);
    CallFuncDelay::CallFunc(0.15f, true, [self] {
        if (self) hub::SetShown(self->m_LbTapToContinue, true);
    });
}

void PopupUpgradeEquipmentResult::UpdateUI() {
    if (!m_DataResult) return;
    if (BasicSlotItem* cell = SlotCellIn(m_ItemResult, prefab_SlotItem)) {
        cell->m_IsMine = false;
        cell->SetEquipmentModel(m_DataResult, EquipmentType::armor);
        LetTapsThrough(cell->GetGameObject());
    }
    if (!m_DataResult->m_Stats || m_DataResult->m_Stats->empty()) return;
    const EquipmentStat& stat = m_DataResult->m_Stats->front();
    const float now = stat.value;
    // Starting from the present value means that an item without a lower level, or without a main
    // stat there, counts as unchanged. A main stat of 12 after 10 shows "+2".
    float before = now;
    if (auto lower = DBHelper::GetPlayerEquipmentByLevel(*m_DataResult, m_DataResult->m_Level - 1))
        if (auto value = lower->MainStatValue()) before = *value;
    float change = now - before;
    // A stat that stayed equal or fell is treated as no change, and the label with the plus sign
    // is hidden.
    if (change <= 0) change = 0;
    const bool percent = stat.m_Operator == ItemStatOperator::percent;
    hub::SetLabel(m_LbDesc, stat.GetStatName());
    hub::SetLabel(m_LbStat, FormatStatValue(now, percent));
    hub::SetLabel(m_LbStatChange, "+" + FormatStatValue(change, percent));
    hub::SetShown(m_LbStatChange, change > 0);
    // Done last, so that the row is measured with its new texts and with the change label already
    // shown or hidden.
    if (m_LayoutStat)
        if (auto* rect = m_LayoutStat->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void PopupUpgradeEquipmentResult::Hide() { GetGameObject()->SetActive(false); }
