/*
 * Holds the picked items and works out how a listed item stands against them. SetItem and Clear
 * end in Changed, which runs the listener once the slots already hold their new values, so the
 * listener can read them back through Item, isListFull and GetItemStatus.
 */
#include "progression/equipment/ListFuseSlotEquipment.h"

std::shared_ptr<EquipmentModel> ListFuseSlotEquipment::Item(int index) const {
    if (index < 0 || index >= kSlots) return nullptr;
    return listSelectedEquipments[index];
}

void ListFuseSlotEquipment::SetItem(int index, std::shared_ptr<EquipmentModel> model) {
    if (index < 0 || index >= kSlots) return;
    listSelectedEquipments[index] = std::move(model);
    Changed();
}

void ListFuseSlotEquipment::Save() { Changed(); }

void ListFuseSlotEquipment::Clear() {
    for (auto& slot : listSelectedEquipments) slot.reset();
    Changed();
}

void ListFuseSlotEquipment::Changed() {
    if (OnListUpdate) OnListUpdate();
}

// Matches by uid, not by pointer, so another object for the same item still counts as picked.
int ListFuseSlotEquipment::isSelected(const EquipmentModel& model) const {
    for (int i = 0; i < kSlots; ++i)
        if (listSelectedEquipments[i] && listSelectedEquipments[i]->m_Uid == model.m_Uid) return i;
    return -1;
}

bool ListFuseSlotEquipment::isListFull() const {
    for (const auto& slot : listSelectedEquipments)
        if (!slot) return false;
    return true;
}

bool ListFuseSlotEquipment::isListAny() const {
    for (const auto& slot : listSelectedEquipments)
        if (slot) return true;
    return false;
}

void ListFuseSlotEquipment::UpdateSelectEquipment(const std::shared_ptr<EquipmentModel>& model) {
    if (!model) return;
    int picked = isSelected(*model);
    if (picked >= 0) {
        SetItem(picked, nullptr);
        return;
    }
    for (int i = 0; i < kSlots; ++i)
        if (!listSelectedEquipments[i]) {
            SetItem(i, model);
            return;
        }
}

ItemFuseStatus ListFuseSlotEquipment::GetItemStatus(const EquipmentModel& model) const {
    // Tested before fullness, so a picked item stays OnCheck when the slots are full and can still
    // be taken out. With one pick of code A at rarity 2, another A at rarity 2 gives Default, an A
    // at rarity 3 gives OnLock.
    if (isSelected(model) >= 0) return ItemFuseStatus::OnCheck;
    if (isListFull()) return ItemFuseStatus::OnLock;
    for (const auto& slot : listSelectedEquipments)
        if (slot && slot->m_NameCode == model.m_NameCode && slot->m_Rarity == model.m_Rarity) return ItemFuseStatus::Default;
    return isListAny() ? ItemFuseStatus::OnLock : ItemFuseStatus::Default;
}
