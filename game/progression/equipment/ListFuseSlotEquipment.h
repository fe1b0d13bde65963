#pragma once
// The three fuse slots of the fuse panel and the rule of which listed items can still be picked: once an
// item is picked only copies of it (same name code and rarity) stay pickable, and nothing once all
// three slots are filled.
#include <array>
#include <functional>
#include <memory>

#include "progression/EquipmentModel.h"

enum class ItemFuseStatus { Default = 0, OnCheck = 1, OnLock = 2 };

class ListFuseSlotEquipment {
public:
    static constexpr int kSlots = 3;

    // Run after every change of the slots.
    std::function<void()> OnListUpdate;

    const std::array<std::shared_ptr<EquipmentModel>, kSlots>& ListSelectedEquipments() const {
        return listSelectedEquipments;
    }
    // None for an index outside 0..2.
    std::shared_ptr<EquipmentModel> Item(int index) const;
    // Stores and runs OnListUpdate; an index outside 0..2 is ignored.
    void SetItem(int index, std::shared_ptr<EquipmentModel> model);
    void Save();
    void Clear();

    // The slot 0..2 holding an item with the model's uid, or -1.
    int isSelected(const EquipmentModel& model) const;
    bool isListFull() const;
    bool isListAny() const;
    // A picked item leaves its slot; an unpicked one goes into the first free slot (nowhere when full).
    void UpdateSelectEquipment(const std::shared_ptr<EquipmentModel>& model);
    ItemFuseStatus GetItemStatus(const EquipmentModel& model) const;

private:
    void Changed();
    std::array<std::shared_ptr<EquipmentModel>, kSlots> listSelectedEquipments;
};
