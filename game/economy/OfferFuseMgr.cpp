/*
 * Searches the player's equipment for a pair that one more copy would complete and keeps the
 * result in the shared `offer_fuse`. A search first has to pass a random roll and a cooldown, then
 * tries the fuse shop items from the highest box rarity down and stops at the first that matches
 * an owned pair. A suppressed or fruitless search ends in one clearing step, so an old offer does
 * not outlive it. Whether a shop item may show is answered from the stored offer, which is only as
 * fresh as the last search.
 */
#include "economy/OfferFuseMgr.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "data/DBHelper.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentModelQueries.h"

namespace {

constexpr int kChanceRange = 10000;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: `std::tolower` is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string TypeName(EquipmentType type) {
    switch (type) {
        case EquipmentType::armor:
            return "armor";
        case EquipmentType::weapon:
            return "weapon";
        case EquipmentType::gear:
            return "gear";
    }
    return {};
}

struct FuseCandidate {
    std::shared_ptr<DBShopItem> item;
    std::shared_ptr<DBGachaBox> firstRow;
};

// Items whose box is empty or starts with a null row are left out, so callers may dereference both
// pointers. Equal rarities keep the order of the shop list.
std::vector<FuseCandidate> FuseCandidatesByRarity() {
    std::vector<FuseCandidate> candidates;
    for (const auto& item : DBHelper::GetListShopItemByCond(OfferFuseMgr::FUSE_OFFER_COND)) {
        if (!item) continue;
        auto rows = DBHelper::GetListGachaBox(item->box);
        if (!rows.empty() && rows.front()) candidates.push_back({item, rows.front()});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.firstRow->rarity > b.firstRow->rarity; });
    return candidates;
}

}  // namespace

std::shared_ptr<OfferData> OfferFuseData::GetOfferData() const {
    auto offer = std::make_shared<OfferData>();
    auto equipment = std::make_shared<EquipmentItem>();
    equipment->level = 1;
    equipment->e_name_code = itemNameCode;
    equipment->rarity = rarity;
    offer->equipments.push_back(equipment);
    return offer;
}

// A roll below the configured chance suppresses the search; the fallback of -1 lies under the
// range, so it never does. With a cooldown of 5 minutes, an offer shown 3 minutes ago still
// suppresses and one shown 5 minutes ago does not. No stored time means no cooldown.
bool OfferFuseMgr::IsSuppressed() {
    int chance = DBHelper::GetConfigInt(CHANCE_CONFIG, -1);
    if (GachaManager::RandomRange(0, kChanceRange) < chance) return true;
    int cooldown = DBHelper::GetConfigMinutes(COOLDOWN_CONFIG, "5m");
    auto shown = DBHelper::GetOfferPopupTime(FUSE_OFFER_COND);
    return shown && (engine::DateTime::UtcNow() - *shown).TotalMinutes() < cooldown;
}

FuseOfferFind OfferFuseMgr::Clear() {
    offer_fuse = nullptr;
    if (auto gameData = DBHelper::GetGameData()) {
        DBHelper::ClearFuseTime();
        DBHelper::SaveGameData(gameData);
    }
    return {};
}

FuseOfferFind OfferFuseMgr::CheckFuseItem() {
    if (IsSuppressed()) return Clear();
    for (const FuseCandidate& candidate : FuseCandidatesByRarity()) {
        FuseOfferFind find = GetFuseItemForShopItem(*candidate.item, *candidate.firstRow);
        if (!find.found) continue;
        auto offer = std::make_shared<OfferFuseData>();
        offer->shopItem = candidate.item;
        offer->gachaBox = candidate.firstRow;
        offer->rarity = candidate.firstRow->rarity;
        offer->itemNameCode = find.itemNameCode;
        offer->equipmentKey = find.equipmentKey;
        offer_fuse = offer;
        return find;
    }
    return Clear();
}

FuseOfferFind OfferFuseMgr::GetFuseItemForShopItem(const DBShopItem&, const DBGachaBox& box) {
    // The match rests on the box row alone; a negative rarity is searched as 0.
    return CheckAvailFuseOffer(box.item, std::max(0, box.rarity));
}

FuseOfferFind OfferFuseMgr::CheckAvailFuseOffer(const std::string& equipmentType, int equipmentRarity) {
    struct Tally {
        std::string nameCode;
        std::string lastUid;
        int count = 0;
    };
    // The map sorts by key, so this list keeps the order of first appearance. For owned A, B, B,
    // A, A the tallies are A 3 and B 2: A is passed over and B is returned with the uid of its
    // second copy.
    std::vector<std::string> order;
    std::map<std::string, Tally> tallies;
    const std::string type = Lower(equipmentType);
    for (const auto& item : DBHelper::GetListPlayerEquipmentItems()) {
        if (!item || item->m_Rarity != equipmentRarity || TypeName(item->m_Type) != type) continue;
        std::string key = item->m_NameCode + "_" + std::to_string(equipmentRarity);
        auto [it, added] = tallies.try_emplace(key, Tally{item->m_NameCode, "", 0});
        if (added) order.push_back(key);
        it->second.lastUid = item->m_Uid;
        ++it->second.count;
    }
    for (const std::string& key : order) {
        const Tally& tally = tallies[key];
        // Exactly two: a third copy is what a fuse needs.
        if (tally.count == 2) return FuseOfferFind{true, tally.nameCode, tally.lastUid};
    }
    return {};
}

bool OfferFuseMgr::CanShowShopOffer(const DBShopItem& item) {
    // Compared by name code, so a separately loaded object for the same shop item matches too.
    return offer_fuse && offer_fuse->shopItem && offer_fuse->shopItem->name_code == item.name_code;
}
