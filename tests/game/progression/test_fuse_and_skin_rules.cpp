// The pick rule of the fuse slots, the fusion colour names, the skin popup's wrap-around arrows and the
// worn-slot test of the loadout screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/tables/DBPlayerEquipment.h"
#include "progression/HeroUtils.h"
#include "progression/equipment/ListFuseSlotEquipment.h"
#include "progression/equipment/PanelFuse.h"
#include "progression/heroes/PopupSkin.h"

namespace {

// Checks selection and display rules on objects built in memory, with no database behind them. The
// fuse tests push items through UpdateSelectEquipment, which picks an unpicked item and releases a
// picked one, and then read the outcome from the slot queries. The remaining tests call static
// functions with plain values, mostly at the edges where a range ends or a slot is empty.
std::shared_ptr<EquipmentModel> Item(const std::string& uid, const std::string& code, int rarity) {
    return std::make_shared<EquipmentModel>(uid, EquipmentType::gear, 1, rarity, code, 1.0f);
}

TEST(FuseSlots, ItemStatusFollowsWhatIsPicked) {
    auto belt1 = Item("b1", "BeltMedic", 2), belt2 = Item("b2", "BeltMedic", 2), belt3 = Item("b3", "BeltMedic", 2);
    auto beltRare = Item("b4", "BeltMedic", 3), ring = Item("r1", "RingLucky", 2), belt5 = Item("b5", "BeltMedic", 2);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<EquipmentModel>> picked;
        std::shared_ptr<EquipmentModel> asked;
        ItemFuseStatus expected;
    };
    // The first pick fixes both code and rarity for the rest. A picked item is recognised before
    // the full check, so it stays OnCheck and can still be released, while a matching fourth copy
    // is locked once three are in.
    const Case cases[] = {
        {"nothing picked: anything is selectable", {}, ring, ItemFuseStatus::Default},
        {"a picked item is checked", {belt1}, belt1, ItemFuseStatus::OnCheck},
        {"a copy of the picked item stays selectable", {belt1}, belt2, ItemFuseStatus::Default},
        {"another rarity of the same item is locked", {belt1}, beltRare, ItemFuseStatus::OnLock},
        {"another item of the same rarity is locked", {belt1}, ring, ItemFuseStatus::OnLock},
        {"all three picked: a fourth copy is locked", {belt1, belt2, belt3}, belt5, ItemFuseStatus::OnLock},
        {"all three picked: the picked ones stay checked", {belt1, belt2, belt3}, belt3, ItemFuseStatus::OnCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets fresh slots, and no OnListUpdate is set, so picking has to work without a
        // listener.
        ListFuseSlotEquipment slots;
        for (const auto& item : c.picked) slots.UpdateSelectEquipment(item);
        EXPECT_EQ(slots.GetItemStatus(*c.asked), c.expected);
    }
}

TEST(FuseSlots, PickingFillsTheFirstFreeSlotAndAPickedItemLeavesIt) {
    auto a = Item("a", "BeltMedic", 0), b = Item("b", "BeltMedic", 0), c = Item("c", "BeltMedic", 0),
         d = Item("d", "BeltMedic", 0);
    ListFuseSlotEquipment slots;
    int updates = 0;
    slots.OnListUpdate = [&updates] { ++updates; };
    EXPECT_FALSE(slots.isListAny());
    slots.UpdateSelectEquipment(a);
    slots.UpdateSelectEquipment(b);
    slots.UpdateSelectEquipment(c);
    EXPECT_TRUE(slots.isListFull());
    EXPECT_EQ(updates, 3);
    // Full: a fourth goes nowhere and changes nothing.
    slots.UpdateSelectEquipment(d);
    // -1 means not picked; otherwise isSelected gives the slot index, counted from 0.
    EXPECT_EQ(slots.isSelected(*d), -1);
    EXPECT_EQ(updates, 3);
    // Taking the middle one out frees its slot, which the next pick fills.
    slots.UpdateSelectEquipment(b);
    // The slot is left empty and the items after it do not move up, so a keeps index 0 and d later
    // lands in index 1.
    EXPECT_EQ(slots.Item(1), nullptr);
    EXPECT_FALSE(slots.isListFull());
    slots.UpdateSelectEquipment(d);
    EXPECT_EQ(slots.isSelected(*d), 1);
    EXPECT_EQ(slots.isSelected(*a), 0);
    // The slots are 0 to 2; an index past the end gives null.
    EXPECT_EQ(slots.Item(3), nullptr);
    slots.Clear();
    EXPECT_FALSE(slots.isListAny());
    // Three picks, one release, one refill and the Clear make six updates; the refused fourth pick
    // added none.
    EXPECT_EQ(updates, 6);
}

TEST(FusionResult, ColourNameByRarity) {
    // Rarities 0 and 1 share green, and a value outside the table, such as 7, falls back to green
    // as well.
    const std::pair<int, const char*> cases[] = {{0, "green"}, {1, "green"}, {2, "blue"},      {3, "purple"},
                                                 {4, "orange"}, {5, "red"},  {6, "red_yellow"}, {7, "green"}};
    for (const auto& [rarity, name] : cases) EXPECT_EQ(PopupFusionResult::ColorNameOf(rarity), name) << rarity;
}

TEST(SkinPopup, ArrowsWrapAround) {
    struct Case {
        int index, step, count, expected;
    };
    // Stepping back from 0 of 3 must give 2, whereas the C++ remainder of -1 by 3 would be -1. A
    // count of 0 must give 0, because a remainder by zero is undefined.
    const Case cases[] = {{2, 1, 3, 0}, {0, -1, 3, 2}, {0, 1, 3, 1}, {1, -1, 3, 0}, {0, 1, 1, 0}, {0, -1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PopupSkin::Cycle(c.index, c.step, c.count), c.expected) << c.index << " " << c.step << " " << c.count;
}

TEST(HeroUtilsWorn, AnItemIsWornWhenAnySlotHoldsIt) {
    DBPlayerEquipment set;
    set.weapon = "w";
    set.armor = "a";
    set.gear1 = "g1";
    // gear2 is free, and the empty uid is asked for below: it equals the slot's text but must not
    // count as worn.
    set.gear2 = "";
    for (const char* uid : {"w", "a", "g1"}) EXPECT_TRUE(HeroUtils::IsEquipped(uid, set)) << uid;
    for (const char* uid : {"", "x", "g2"}) EXPECT_FALSE(HeroUtils::IsEquipped(uid, set)) << uid;
}

}  // namespace
