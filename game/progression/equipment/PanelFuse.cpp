/*
 * Lets the player pick three copies, sends them to be fused and presents the outcome. A press on a
 * list entry or a slot cell reaches OnSelectItem, which toggles the item in
 * _listFuseSlotEquipment; the change comes back through OnListUpdate to OnListChange, which
 * redraws entries, slots, button and guide text. ClickFuse sends a copy of the filled slots, and a
 * successful reply opens PopupFusionResult, empties the slots and rebuilds the list. Deferred
 * callbacks hold a handle to their object and test it before use, since the object may be gone by
 * then.
 */
#include "progression/equipment/PanelFuse.h"

#include <algorithm>
#include <exception>

#include "app/CallFuncDelay.h"
#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "content/GameUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "net/ErrorMgr.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentUtils.h"
#include "progression/equipment/EquipmentPopups.h"
#include "rules/OfflineLogic.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {
// The item in a slot cell: hidden marks, as the fuse screens show items without the loadout's badges.
void ShowPlain(BasicSlotItem* cell, const std::shared_ptr<EquipmentModel>& model) {
    if (!cell) return;
    cell->SetEquipmentModel(model, EquipmentType::armor);
    // These two calls follow SetEquipmentModel so that they have the last word on the marks. The
    // model may be null here, when a fuse slot is empty.
    cell->ShowCanEquip(false);
    cell->ShowPowerUp(false);
}

// The reply's own text wins; the error code is shown only when that text is absent or empty.
void ShowRefusal(const DataServices::API::Response::BaseResponse& reply) {
    if (reply.msg && !reply.msg->empty()) {
        PopupMessage::Show(*reply.msg, "", "OK", nullptr);
        return;
    }
    ErrorMgr::ShowErrorCode(reply.error_code);
}

// A null item or one without a main stat counts as 0, so the popup can take the maximum over its
// three inputs without checking each.
float MainValue(const std::shared_ptr<EquipmentModel>& model) {
    if (!model) return 0;
    return model->MainStatValue().value_or(0.0f);
}
}  // namespace

// --- ItemFuseWrapper --------------------------------------------------------------------------------------

void ItemFuseWrapper::SetItem(std::shared_ptr<EquipmentModel> model) {
    _equipment = std::move(model);
    BasicSlotItem* cell = SlotCellIn(slotItem, prefab_SlotItem);
    ShowPlain(cell, _equipment);
    // The cell's own button stands over the entry: a press on it is a press on the entry.
    engine::Handle<ItemFuseWrapper> self(this);
    if (cell)
        cell->ActionClickEquipment = [self](std::shared_ptr<EquipmentModel>) {
            // Goes through OnClick instead of calling ActionClick directly, so that the lock test
            // there also covers presses on the cell.
            if (self) self->OnClick();
        };
}

void ItemFuseWrapper::SetStatus(ItemFuseStatus newStatus) {
    status = newStatus;
    // The filter covers both picked and locked entries; only the check mark tells them apart, as
    // the lock picture stays hidden in every state.
    hub::SetShown(statusFilter, status != ItemFuseStatus::Default);
    hub::SetShown(img_check, status == ItemFuseStatus::OnCheck);
    hub::SetShown(img_lock, false);
}

void ItemFuseWrapper::OnClick() {
    // Only OnLock swallows the press. An OnCheck entry passes it on, which is how a second press
    // takes the item out of its slot.
    if (status == ItemFuseStatus::OnLock) return;
    if (ActionClick) ActionClick(_equipment);
}

// --- PanelFuse --------------------------------------------------------------------------------------------

void PanelFuse::Open() {
    GetGameObject()->SetActive(true);
    ShowListItem();
    UpdateButtonStatus();
    // Must come after ShowListItem, which gives every new entry the Default status. Hide does not
    // empty the slots, so picks left from an earlier opening get their check marks and locks back
    // here.
    OnListChange();
    engine::Handle<PanelFuse> self(this);
    _listFuseSlotEquipment.OnListUpdate = [self] {
        if (self) self->OnListChange();
    };
}

void PanelFuse::Hide() { GetGameObject()->SetActive(false); }

void PanelFuse::Reset() { _listFuseSlotEquipment.Clear(); }

void PanelFuse::ShowListItem() {
    auto items = DBHelper::GetListPlayerEquipmentItems();
    const auto counts = EquipmentUtils::GetEquipmentCount();
    std::sort(items.begin(), items.end(), [&counts](const auto& a, const auto& b) { return a->CompareTo(*b, counts) < 0; });
    if (itemList) MyUtils::RemoveAllChildrenObject(itemList->GetTransform());
    // Emptied before the template check, so an early return leaves no handles to the entries just
    // removed.
    listItemFuseWrapper.clear();
    if (!prefab_ItemFuseWrapper || !itemList) {
        engine::LogError("Fuse panel: the entry template or its list is missing");
        return;
    }
    engine::Handle<PanelFuse> self(this);
    for (const auto& item : items) {
        engine::GameObject* object = engine::Instantiate(prefab_ItemFuseWrapper, itemList->GetTransform());
        auto* entry = object ? object->GetComponent<ItemFuseWrapper>() : nullptr;
        if (!entry) {
            engine::LogError("Fuse panel: the entry template has no ItemFuseWrapper");
            if (object) engine::Destroy(object);
            // Every entry comes from the same template, so one without the component means the
            // rest would fail too; the list stops here.
            break;
        }
        // Named by position, so that a script or a tutorial can point at an entry.
        object->SetName("Fuse" + std::to_string(listItemFuseWrapper.size()));
        entry->SetItem(item);
        entry->SetStatus(ItemFuseStatus::Default);
        entry->ActionClick = [self](std::shared_ptr<EquipmentModel> model) {
            if (self) self->OnSelectItem(model);
        };
        listItemFuseWrapper.emplace_back(entry);
    }
}

// Shared by list entries and slot cells. An empty slot cell passes null, which is ignored; a
// filled one passes an item already picked, so the toggle removes it.
void PanelFuse::OnSelectItem(const std::shared_ptr<EquipmentModel>& model) {
    if (!model) return;
    engine::LogInfo("Click item {}", model->m_NameCode);
    try {
        _listFuseSlotEquipment.UpdateSelectEquipment(model);
    } catch (const std::exception& e) {
        engine::LogWarning("Fuse panel: picking {} failed: {}", model->m_NameCode, e.what());
    }
}

void PanelFuse::OnListChange() {
    UpdateListItemStatus();
    UpdateSelectedEquipment();
    UpdateButtonStatus();
}

void PanelFuse::UpdateListItemStatus() {
    // All entries are recomputed on each change, because one pick can alter many: the first pick
    // locks every item that is not a copy, and removing the last one unlocks them.
    for (const auto& entry : listItemFuseWrapper)
        if (entry && entry->Equipment()) entry->SetStatus(_listFuseSlotEquipment.GetItemStatus(*entry->Equipment()));
}

BasicSlotItem* PanelFuse::SlotCell(size_t index) {
    return index < listFuseSlot.size() ? SlotCellIn(listFuseSlot[index], prefab_SlotItem) : nullptr;
}

void PanelFuse::UpdateSelectedEquipment() {
    engine::Handle<PanelFuse> self(this);
    // Bounded by both the cells set up on the panel and kSlots, so a differing number of cells
    // never leads to an index outside either.
    for (size_t i = 0; i < listFuseSlot.size() && i < ListFuseSlotEquipment::kSlots; ++i) {
        BasicSlotItem* cell = SlotCell(i);
        if (!cell) continue;
        auto item = _listFuseSlotEquipment.Item(static_cast<int>(i));
        ShowPlain(cell, item);
        // The item is captured anew on each redraw, so a press acts on what the slot showed at the
        // last change.
        cell->ActionClickEquipment = [self, item](std::shared_ptr<EquipmentModel>) {
            if (self) self->OnSelectItem(item);
        };
    }
}

void PanelFuse::UpdateButtonStatus() {
    const bool full = _listFuseSlotEquipment.isListFull();
    hub::SetShown(btnFuse, full);
    if (full)
        hub::SetLabel(txtGuide, LanguageUtils::GetLocalizeString("fuse_start", "Tap fuse button"));
    else if (_listFuseSlotEquipment.isListAny())
        hub::SetLabel(txtGuide, LanguageUtils::GetLocalizeString("fuse_select_more", "Select an identical item"));
    else
        hub::SetLabel(txtGuide, LanguageUtils::GetLocalizeString("fuse_select", "Select an item to fuse"));
}

void PanelFuse::ClickFuse() {
    // m_Sending blocks a second request until the reply arrives; a press with a free slot does
    // nothing, so the slots read below are non-null.
    if (m_Sending || !_listFuseSlotEquipment.isListFull()) return;
    const auto& slots = _listFuseSlotEquipment.ListSelectedEquipments();
    // Looking at the first slot is enough, because entries that differ in rarity from the picks
    // are locked. Rarity 5 may still be fused; 6 is refused.
    if (slots[0]->m_Rarity > 5) {
        PopupMessage::Show(LanguageUtils::GetLocalizeString("max_rarity_fuse",
                                                            "You have reached the highest rarity and can't fuse anymore."),
                           "", "OK", nullptr);
        return;
    }
    // A copy, not the reference: the reply handler still needs the three inputs for the popup,
    // whatever the slots hold by then.
    std::vector<std::shared_ptr<EquipmentModel>> sources(slots.begin(), slots.end());
    m_Sending = true;
    PopupLoading::Show("Loading");
    engine::Handle<PanelFuse> self(this);
    OfflineLogic::DoFuse(sources, [self, sources](std::shared_ptr<OfflineLogic::FuseResponse> reply) {
        // Done before the handle test, so the loading popup closes even if the panel no longer
        // exists.
        PopupLoading::Hide();
        if (!self) return;
        // Released ahead of the outcome checks, so that a missing or refused reply also lets the
        // player try again; in those cases the picks stay in their slots.
        self->m_Sending = false;
        if (!reply) {
            ErrorMgr::ShowErrorCode(2);
            return;
        }
        if (reply->success <= 0) {
            ShowRefusal(*reply);
            return;
        }
        std::shared_ptr<EquipmentModel> made;
        // Looks the new item up by uid among the player's items instead of building it from the
        // reply. If it isn't found, only the popup is skipped and the refresh below still runs.
        if (reply->data && reply->data->new_item) made = DBHelper::GetPlayerEquipmentItemByUid(reply->data->new_item->uid);
        if (made) {
            LogItemUpgrade("fuse", *made);
            if (PopupFusionResult* popup = PopupFusionResult::getInstance())
                popup->Show(made, sources[0], sources[1], sources[2]);
        } else {
            engine::LogWarning("Fuse: the new item is not among the reloaded items");
        }
        if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
        // Emptied before the list is rebuilt, so no new entry is judged against the items just
        // used up.
        self->_listFuseSlotEquipment.Clear();
        self->ShowListItem();
        self->OnListChange();
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_RELOAD_EQUIPMENT);
    });
}

// --- PopupFusionResult ------------------------------------------------------------------------------------

void PopupFusionResult::Show(std::shared_ptr<EquipmentModel> result, std::shared_ptr<EquipmentModel> item1,
                             std::shared_ptr<EquipmentModel> item2, std::shared_ptr<EquipmentModel> item3) {
    m_DataResult = std::move(result);
    m_DataInput1 = std::move(item1);
    m_DataInput2 = std::move(item2);
    m_DataInput3 = std::move(item3);
    UpdateUI();
    GetGameObject()->SetActive(true);
    // The hint to continue stays hidden for the first second, then the delayed call shows it.
    hub::SetShown(m_LbTapToContinue, false);
    engine::Handle<PopupFusionResult> self(this);
    CallFuncDelay::CallFunc(1.0f, true, [self] {
        if (self) hub::SetShown(self->m_LbTapToContinue, true);
    });
    StartAnim();
}

void PopupFusionResult::UpdateUI() {
    if (!m_DataResult) return;
    const std::pair<engine::Handle<engine::GameObject>*, std::shared_ptr<EquipmentModel>*> cells[] = {
        {&m_ItemResult, &m_DataResult}, {&m_Item1, &m_DataInput1}, {&m_Item2, &m_DataInput2}, {&m_Item3, &m_DataInput3}};
    for (const auto& [holder, model] : cells)
        if (BasicSlotItem* cell = SlotCellIn(*holder, prefab_SlotItem)) {
            cell->m_IsMine = false;
            cell->SetEquipmentModel(*model, EquipmentType::armor);
            LetTapsThrough(cell->GetGameObject());
        }
    const int maxLevel = EquipmentUtils::GetEquipmentMaxLevel(*m_DataResult);
    // Compared with the first input alone: a maximum of 30 against 20 gives "+10". With no first
    // input, or no gain, the label is hidden.
    const int levelChange = m_DataInput1 ? maxLevel - EquipmentUtils::GetEquipmentMaxLevel(*m_DataInput1) : 0;
    hub::SetLabel(m_LbStatLevel, std::to_string(maxLevel));
    hub::SetLabel(m_LbStatLevelChange, "+" + std::to_string(levelChange));
    hub::SetShown(m_LbStatLevelChange, levelChange > 0);

    const bool hasStat = m_DataResult->m_Stats && !m_DataResult->m_Stats->empty();
    if (!hasStat) {
        hub::SetShown(m_LbStatChange, false);
        return;
    }
    const EquipmentStat& stat = m_DataResult->m_Stats->front();
    const bool percent = stat.m_Operator == ItemStatOperator::percent;
    const float now = stat.value;
    // The gain is measured against the best input, not the sum or average. With inputs 12, 15 and
    // 10, a result of 18 gives a change of 3; a result of 14 gives -1, which is clamped to 0 and
    // hidden.
    float best = std::max({MainValue(m_DataInput1), MainValue(m_DataInput2), MainValue(m_DataInput3)});
    float change = now - best;
    if (change <= 0) change = 0;
    hub::SetLabel(m_LbDesc, stat.GetStatName());
    hub::SetLabel(m_LbStat, FormatStatValue(now, percent));
    hub::SetLabel(m_LbStatChange, "+" + FormatStatValue(change, percent));
    hub::SetShown(m_LbStatChange, change > 0);
}

// Rarities 0 and 1, and any value outside 2..6, fall to green; GetColorName relies on this when
// there is no result, passing 0.
std::string PopupFusionResult::ColorNameOf(int rarity) {
    switch (rarity) {
        case 2: return "blue";
        case 3: return "purple";
        case 4: return "orange";
        case 5: return "red";
        case 6: return "red_yellow";
        default: return "green";
    }
}

std::string PopupFusionResult::GetColorName() const {
    const int rarity = m_DataResult ? m_DataResult->m_Rarity : 0;
    engine::LogInfo("Fusion: rarity {}", rarity);
    return ColorNameOf(rarity);
}

void PopupFusionResult::StartAnim() {
    const std::string color = GetColorName();
    engine::LogInfo("Fusion: color name {}", color);
    // The flash in the new rarity's colour plays once, then rests as its idle glow.
    m_PlayingAnim = color;
    const int rarity = m_DataResult ? m_DataResult->m_Rarity : 0;
    engine::Color tint = GameUtils::GetColorOfQuality(rarity);
    if (m_AnimFuse) {
        m_AnimFuse->GetGameObject()->SetActive(true);
        m_AnimFuse->SetColor({tint.r, tint.g, tint.b, 0.9f});
    }
    hub::SetLabel(m_LbColor, MyUtils::ToUpper(color == "red_yellow" ? "red yellow" : color));
    engine::Handle<PopupFusionResult> self(this);
    CallFuncDelay::CallFunc(0.6f, true, [self, color, tint] {
        // The name doubles as a token: if a different animation name has been set during the 0.6
        // seconds, this call leaves it alone. Otherwise "blue" becomes "blue_idle" and the opacity
        // drops from 0.9 to 0.45.
        if (!self || self->m_PlayingAnim != color) return;
        self->m_PlayingAnim = color + "_idle";
        if (self->m_AnimFuse) self->m_AnimFuse->SetColor({tint.r, tint.g, tint.b, 0.45f});
    });
}

void PopupFusionResult::Hide() { GetGameObject()->SetActive(false); }
