/*
 * Draws the worn equipment and the lists of owned items, materials, elements and shards, and
 * carries out what the player chooses for an item. Cells hand taps to EquipmentHelper, which opens
 * the detail popup and turns its answer into equipping, unequipping or scrapping. Each of those
 * ends by posting reload events rather than touching the widgets directly. The lists are rebuilt
 * from stored data, while UpdateEquipmentItem refreshes a single item in place. Delayed and stored
 * callbacks hold engine handles or shared pointers, because widgets can disappear before they run.
 */
#include "progression/equipment/EquipmentWidgets.h"

#include <algorithm>
#include <exception>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerEquipment.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "home/ui_kit/RewardShower.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/ErrorMgr.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentUtils.h"
#include "progression/HeroUtils.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/SceneEquipment.h"
#include "rules/OfflineLogic.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {

void Post(const char* event) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, event); }

// A new object from the template under the holder, sized like the template; none (logged) without one.
template <class T>
T* AddCell(const std::shared_ptr<engine::ObjectTemplate>& source, const engine::Handle<engine::GameObject>& holder,
           const char* what) {
    if (!source || !holder) {
        engine::LogError("Equipment screen: the {} template or its list is missing", what);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source, holder->GetTransform());
    T* cell = object ? object->GetComponent<T>() : nullptr;
    // A template without the expected widget is of no use, so the fresh object is destroyed again
    // instead of staying in the list as a blank entry.
    if (!cell) {
        engine::LogError("Equipment screen: the {} template has no widget", what);
        if (object) engine::Destroy(object);
    }
    return cell;
}

void RefreshHeader() {
    if (UIHeader* header = UIHeader::getInstance()) header->UpdateUI();
}

// A refused server action: its message in a one-button popup when it has one, else the code's text.
void ShowRefusal(const DataServices::API::Response::BaseResponse& reply) {
    if (reply.msg && !reply.msg->empty()) {
        PopupMessage::Show(*reply.msg, "", "OK", nullptr);
        return;
    }
    ErrorMgr::ShowErrorCode(reply.error_code);
}

// What a scrap gave, presented; then the screen reloads and the scrap is logged.
engine::Task<void> PresentScrapReward(std::shared_ptr<DataServices::API::Response::BaseRewardData> reward,
                                      std::shared_ptr<EquipmentModel> model, std::function<void(bool)> done) {
    OpenNextAction next = OpenNextAction::None;
    // The rest waits until the reward has been presented, so the lists do not change behind it.
    // The parameters are taken by value because the coroutine can outlive its caller. With no
    // reward the reload follows at once.
    if (reward) next = co_await RewardShower(reward, true).ShowReward();
    RefreshHeader();
    SceneEquipment::ReloadAll();
    engine::LogInfo("Next action {}", static_cast<int>(next));
    Post(GameEvent::EVENT_RELOAD_MATERIAL);
    Post(GameEvent::EVENT_RELOAD_EQUIPMENT);
    // The item has left the player's stock by now; the shared pointer keeps its name, level and
    // rarity for the event.
    LogItemUpgrade("scrap", *model);
    if (done) done(true);
}

}  // namespace

// --- EquipmentMaterial ------------------------------------------------------------------------------------

bool EquipmentMaterial::SetEquipmentNameCode(const std::string& nameCode) {
    // The code is stored before the picture is looked up, so GetInfo uses it even when this
    // returns false. AddMaterial takes false as the sign to drop the cell.
    e_name_code = nameCode;
    auto picture = GameUtils::LoadEquipmentImage(nameCode);
    if (!picture) return false;
    hub::SetSprite(imgItem, picture);
    return true;
}

// Also activates the label's object, in case the template keeps it hidden.
void EquipmentMaterial::SetValue(int value) {
    if (!txtValue) return;
    txtValue->SetText(std::to_string(value));
    txtValue->GetGameObject()->SetActive(true);
}

// The text key is the stored code behind a fixed prefix: a code "abc" reads "info_m_abc".
std::string EquipmentMaterial::GetInfo() const { return LanguageUtils::GetLocalizeShort("info_m_" + e_name_code); }

void EquipmentMaterial::Click() {
    if (ClickAction) ClickAction(this);
}

// --- IconShard --------------------------------------------------------------------------------------------

void IconShard::SetHero(const HeroModel& hero) {
    // This form shows the hero alone; the one with a count fills the label and turns it back on,
    // so a cell can switch between the two.
    hub::SetSprite(imgHero, hero.GetDefaultSprite());
    hub::SetShown(txtCount, false);
}

void IconShard::SetHero(const HeroModel& hero, int count) {
    hub::SetSprite(imgHero, hero.GetDefaultSprite());
    hub::SetLabel(txtCount, std::to_string(count));
    hub::SetShown(txtCount, true);
}

// --- HeroElement ------------------------------------------------------------------------------------------

void HeroElement::SetElement(int elementId, int count, bool hideCount) {
    hub::SetSprite(imgElement, GameUtils::LoadElementImg(elementId));
    hub::SetLabel(txtCount, std::to_string(count));
    // The number is written even when it is hidden, so showing the label later needs no new value.
    hub::SetShown(txtCount, !hideCount);
}

// Medals use the same cell as elements but have one fixed picture and no id.
void HeroElement::SetMedal(int medal, bool hideCount) {
    hub::SetSprite(imgElement, GameUtils::LoadImage("medal", "Images/Kestrun/Element/medal"));
    hub::SetLabel(txtCount, std::to_string(medal));
    hub::SetShown(txtCount, !hideCount);
}

// --- EquipmentHelper --------------------------------------------------------------------------------------

void EquipmentHelper::ClickEquipment(std::shared_ptr<EquipmentModel> model, bool isEquiped) {
    if (!model) return;
    PopupEquipmentDetail* popup = PopupEquipmentDetail::getInstance();
    if (!popup) return;
    // The callback captures the item and not the helper, so the answer is still carried out if the
    // helper is gone when the popup closes.
    popup->Show(model, isEquiped, [model](PopupEquipmentAction action) {
        engine::LogInfo("Popup result {}", static_cast<int>(action));
        // Keeps a failure in the chosen action from travelling back into the popup's click
        // handling. It covers only what is thrown during this call, not what happens in a scrap
        // reply that arrives later.
        try {
            switch (action) {
                case PopupEquipmentAction::None:
                    // Closing without a choice changes no equipment, so listeners get a close
                    // event here instead of a reload.
                    Post(GameEvent::EVENT_POPUP_DETAIL_CLOSE);
                    break;
                case PopupEquipmentAction::Equip:
                    DoEquip(*model);
                    break;
                case PopupEquipmentAction::UnEquip:
                    DoUnEquip(*model);
                    break;
                case PopupEquipmentAction::Scrap:
                    DoScap(model, [](bool scrapped) { engine::LogInfo("scrap result {}", scrapped); });
                    break;
            }
        } catch (const std::exception& e) {
            engine::LogError("Equipment click flow stopped: {}", e.what());
        }
    });
}

void EquipmentHelper::DoEquip(const EquipmentModel& model) {
    OfflineLogic::DoEquip(model);
    // Posted after the change: listeners redraw from stored data and would show the old set if
    // they were told earlier.
    Post(GameEvent::EVENT_RELOAD_EQUIPMENT);
}

void EquipmentHelper::DoUnEquip(const EquipmentModel& model) {
    OfflineLogic::DoUnEquip(model);
    Post(GameEvent::EVENT_RELOAD_EQUIPMENT);
}

// Runs in steps: confirmation, request, then the reward presentation. A missing popup or item, a
// declined confirmation and a failed reply each report false through done; true comes only from
// PresentScrapReward, after the reloads.
void EquipmentHelper::DoScap(std::shared_ptr<EquipmentModel> model, std::function<void(bool)> done) {
    PopupEquipmentScrap* confirm = PopupEquipmentScrap::getInstance();
    if (!confirm || !model) {
        if (done) done(false);
        return;
    }
    // The item and done are captured by value because the confirmation and the reply come back
    // after this method has returned.
    confirm->Show(model, [model, done](bool accepted) {
        if (!accepted) {
            if (done) done(false);
            return;
        }
        PopupLoading::Show("Loading");
        OfflineLogic::DoScrap(*model, [model, done](std::shared_ptr<OfflineLogic::ScrapEquipmentResponse> reply) {
            // Taken down before the reply is examined, so the loading cover goes away on success
            // and on refusal alike.
            PopupLoading::Hide();
            if (!reply || reply->success <= 0) {
                // Without a reply there is no message or code to show, so the scrap ends silently
                // with false.
                if (reply) ShowRefusal(*reply);
                if (done) done(false);
                return;
            }
            auto reward = DataServices::API::Response::BaseRewardData::FromV2(reply->data.get());
            PresentScrapReward(reward, model, done);
        });
    });
}

// --- PlayerEquipmentUI ------------------------------------------------------------------------------------

BasicSlotItem* PlayerEquipmentUI::CellOf(const engine::Handle<engine::GameObject>& holder) {
    if (!holder) return nullptr;
    // Each slot holder keeps one cell for good. Later loads refill it, and only an empty holder
    // gets a new one, stretched to the holder's size.
    if (auto* cell = holder->GetComponentInChildren<BasicSlotItem>(true)) return cell;
    BasicSlotItem* cell = AddCell<BasicSlotItem>(prefab_SlotItem, holder, "slot");
    if (!cell) return nullptr;
    if (auto* rect = cell->GetGameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    return cell;
}

void PlayerEquipmentUI::LoadData(const HeroModel& hero) {
    // The worn set is looked up without naming a hero, so all unlocked heroes show the same one. A
    // locked hero gets four empty slots.
    if (hero.m_IsUnlock) {
        auto worn = DBHelper::GetPlayerEquipment();
        SetData(worn.get());
        return;
    }
    SetData(nullptr);
}

// Remembers the four uids by position, 0 weapon, 1 armor, 2 and 3 gear, then loads each slot.
// UpdateEquipmentItem relies on the same positions. A null set leaves every uid empty.
void PlayerEquipmentUI::SetData(const DBPlayerEquipment* playerEquipment) {
    m_Worn[0] = playerEquipment ? playerEquipment->weapon : "";
    m_Worn[1] = playerEquipment ? playerEquipment->armor : "";
    m_Worn[2] = playerEquipment ? playerEquipment->gear1 : "";
    m_Worn[3] = playerEquipment ? playerEquipment->gear2 : "";
    LoadEquipment(m_Worn[0], slotWeapon, EquipmentType::weapon);
    LoadEquipment(m_Worn[1], slotArmor, EquipmentType::armor);
    LoadEquipment(m_Worn[2], slotGear1, EquipmentType::gear);
    LoadEquipment(m_Worn[3], slotGear2, EquipmentType::gear);
}

void PlayerEquipmentUI::LoadEquipment(const std::string& uid, const engine::Handle<engine::GameObject>& holder,
                                      EquipmentType defaultType) {
    BasicSlotItem* cell = CellOf(holder);
    if (!cell) return;
    // An empty uid skips the lookup and gives no item. The cell is still updated, so a slot that
    // has just been emptied loses its old picture; the default type is then all the cell is told
    // about the slot.
    auto item = uid.empty() ? nullptr : DBHelper::GetPlayerEquipmentItemByUid(uid);
    cell->SetEquipmentModel(item, defaultType);
    engine::Handle<EquipmentHelper> helper = equipmentHelper;
    // The handler is replaced on every load and uses the item captured here, not the one the cell
    // passes. A tap on an empty slot does nothing, and items in these slots open as equipped.
    cell->ActionClickEquipment = [helper, item](std::shared_ptr<EquipmentModel>) {
        if (item && helper) helper->ClickEquipment(item, true);
    };
}

void PlayerEquipmentUI::UpdateEquipmentItem(const std::string& uid) {
    engine::LogInfo("Upgrade {}", uid);
    // Empty slots are remembered as empty text, so an empty uid would match and reload every one
    // of them.
    if (uid.empty()) return;
    // Going through LoadEquipment renews the tap handler as well, so the next tap opens the
    // refreshed item.
    if (m_Worn[0] == uid) LoadEquipment(uid, slotWeapon, EquipmentType::weapon);
    if (m_Worn[2] == uid) LoadEquipment(uid, slotGear1, EquipmentType::gear);
    if (m_Worn[3] == uid) LoadEquipment(uid, slotGear2, EquipmentType::gear);
    if (m_Worn[1] == uid) LoadEquipment(uid, slotArmor, EquipmentType::armor);
}

// --- PanelListEquipments ----------------------------------------------------------------------------------

void PanelListEquipments::Awake() {
    // The search is only a fallback for a helper that was not assigned.
    if (!equipmentHelper) equipmentHelper = engine::FindObjectOfType<EquipmentHelper>(false);
}

void PanelListEquipments::Open() { GetGameObject()->SetActive(true); }
void PanelListEquipments::Hide() { GetGameObject()->SetActive(false); }

void PanelListEquipments::UpdateUI() {
    LoadEquipmentList();
    LoadMaterialList();
    LoadElementList();
    // A further layout pass 0.1 seconds later, on top of the immediate one at the end of each
    // loader. The method is given by name, so renaming it means changing this string too.
    Invoke("ReloadLayout", 0.1f);
}

// Rebuilds the item list from scratch: fetch, sort, clear, then one cell per item. ClickSort calls
// it after switching the order.
void PanelListEquipments::LoadEquipmentList() {
    auto items = showWorn ? HeroUtils::GetListAlllEquipments() : HeroUtils::GetListEquipments();
    const EquipmentSortType sort = _sortType;
    // The comparison must be strictly below zero: std::sort requires that an item is not less than
    // its equal. It is not a stable sort either, so items that compare equal may come out in any
    // order.
    std::sort(items.begin(), items.end(), [sort](const auto& a, const auto& b) { return a->CompareTo(sort, *b) < 0; });
    if (listEquipmentItemHolder) MyUtils::RemoveAllChildrenObject(listEquipmentItemHolder->GetTransform());
    // The old cells have just been removed, so their handles go too, before new ones are
    // collected.
    listEquipmentItems.clear();
    engine::Handle<EquipmentHelper> helper = equipmentHelper;
    for (const auto& item : items) {
        BasicSlotItem* cell = AddCell<BasicSlotItem>(prefab_SlotItem, listEquipmentItemHolder, "item");
        // A missing template or list fails the same way for every item, so the loop stops after
        // the first logged error.
        if (!cell) break;
        item->Normalize();
        cell->SetEquipmentModel(item, EquipmentType::armor);
        // The worn set is read only when worn items are listed. Otherwise the list is treated as
        // unworn, and its items open with the equip button.
        const bool worn = showWorn && [&] {
            auto set = DBHelper::GetPlayerEquipment();
            return set && HeroUtils::IsEquipped(item->m_Uid, *set);
        }();
        cell->ActionClickEquipment = [helper, item, worn](std::shared_ptr<EquipmentModel>) {
            if (helper) helper->ClickEquipment(item, worn);
        };
        // Named by position: the equipment tutorial points at the first one.
        cell->GetGameObject()->SetName("Item" + std::to_string(listEquipmentItems.size()));
        // Added after naming, so the list's size before the addition is the cell's index and the
        // first cell is "Item0".
        listEquipmentItems.emplace_back(cell);
    }
    UpdateFuseStatus();
    UpdateSortBtn();
    ReloadLayout();
}

void PanelListEquipments::LoadMaterialList() {
    if (listMaterialHolder) {
        // Only material cells are removed here; other children of the holder stay, unlike in the
        // item list.
        for (auto* material : listMaterialHolder->GetComponentsInChildren<EquipmentMaterial>(true))
            engine::Destroy(material->GetGameObject());
    }
    auto gameData = DBHelper::GetGameData();
    // Each level of the stored data can be absent, and the list then simply stays empty.
    if (gameData && gameData->data && gameData->data->material) {
        for (const auto& [code, count] : *gameData->data->material)
            if (count > 0) AddMaterial(code, count);
    }
    ReloadLayout();
}

void PanelListEquipments::AddMaterial(const std::string& nameCode, int value) {
    if (!prefab_Material || !listMaterialHolder) return;
    // Created without a parent and attached only once its picture has been found, so a code
    // without a picture never shows up in the list.
    engine::GameObject* object = engine::Instantiate(prefab_Material);
    auto* material = object ? object->GetComponent<EquipmentMaterial>() : nullptr;
    if (!material || !material->SetEquipmentNameCode(nameCode)) {
        if (object) engine::Destroy(object);
        return;
    }
    object->GetTransform()->SetParent(listMaterialHolder->GetTransform(), false);
    material->SetValue(value);
    // The cell keeps this callback, so it holds a handle to the panel and does nothing once the
    // panel is gone.
    engine::Handle<PanelListEquipments> self(this);
    material->ClickAction = [self](EquipmentMaterial* m) {
        if (self) self->ClickMaterial(m);
    };
}

void PanelListEquipments::ClickMaterial(EquipmentMaterial* material) {
    if (!material) return;
    if (PopupTooltip* tooltip = PopupTooltip::getInstance()) tooltip->ShowInfo(material->GetInfo(), material->GetGameObject());
}

// Elements, medals and shards share one holder. Each kind is cleared by its own widget type and
// added in that order, so the shards follow the medal cell.
void PanelListEquipments::LoadElementList() {
    if (listElementHolder) {
        for (auto* element : listElementHolder->GetComponentsInChildren<HeroElement>(true))
            engine::Destroy(element->GetGameObject());
    }
    auto gameData = DBHelper::GetGameData();
    if (gameData && gameData->data && gameData->data->element) {
        // The ids are listed by hand, and this order is the order on screen. Ids the player has
        // none of get no cell, and an id outside the list is not shown even if it is owned.
        for (int id : {0, 1, 2, 3, 4, 1000}) {
            int count = MyUtils::GetElement(gameData.get(), id);
            if (count < 1) continue;
            if (HeroElement* element = AddElement()) element->SetElement(id, count, false);
        }
    }
    // Medals are a single number, so they make one cell at most, and none below 1.
    if (gameData && gameData->data && gameData->data->medal >= 1) {
        if (HeroElement* element = AddElement()) element->SetMedal(gameData->data->medal, false);
    }
    if (listElementHolder) {
        for (auto* shard : listElementHolder->GetComponentsInChildren<IconShard>(true)) engine::Destroy(shard->GetGameObject());
    }
    if (gameData && gameData->data && gameData->data->shards) {
        for (const auto& [code, count] : *gameData->data->shards) {
            if (count < 1) continue;
            auto hero = DBHelper::GetHeroFromConfig(DBHelper::GetHeroConfigByNameCode(code));
            // A shard code that leads to no hero is skipped, since the cell takes its picture from
            // the hero.
            if (!hero) continue;
            if (IconShard* shard = AddShard()) shard->SetHero(*hero, count);
        }
    }
    ReloadLayout();
}

IconShard* PanelListEquipments::AddShard() { return AddCell<IconShard>(prefab_IconShard, listElementHolder, "shard"); }

HeroElement* PanelListEquipments::AddElement() {
    return AddCell<HeroElement>(prefab_HeroElement, listElementHolder, "element");
}

void PanelListEquipments::UpdateFuseStatus() {
    // The notice is set from the present result each time, so it also goes away when nothing can
    // be fused any more.
    if (btnFuse) MyUtils::ShowNoticeOnObject(btnFuse.Get(), EquipmentUtils::CheckCanFuse());
}

void PanelListEquipments::UpdateSortBtn() {
    if (!txtSort) return;
    // The button names the order the next tap brings, not the current one: while sorting by rarity
    // it reads "By Slot".
    txtSort->SetText(_sortType == EquipmentSortType::ERarity ? LanguageUtils::GetLocalizeString("by_slot", "By Slot")
                                                             : LanguageUtils::GetLocalizeString("by_rarity", "By Rarity"));
}

void PanelListEquipments::ReloadLayout() {
    // Both roots are laid out at once, in this order; one that is not set or has no rectangle is
    // passed over.
    for (const auto& root : {listMaterial, verticalParentList}) {
        if (!root) continue;
        if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void PanelListEquipments::ClickSort() {
    _sortType = _sortType == EquipmentSortType::ERarity ? EquipmentSortType::ESlot : EquipmentSortType::ERarity;
    LoadEquipmentList();
}

void PanelListEquipments::UpdateEquipmentItem(const std::string& uid) {
    for (const auto& cell : listEquipmentItems) {
        // Cells that have been destroyed or carry no item are passed over before the uid is
        // compared.
        if (!cell || !cell->equipmentModel || cell->equipmentModel->m_Uid != uid) continue;
        // Only this cell is refilled. The list is not sorted again, so the item keeps its place
        // even if its new values would move it.
        cell->SetEquipmentModel(DBHelper::GetPlayerEquipmentItemByUid(uid), EquipmentType::armor);
        return;
    }
}
