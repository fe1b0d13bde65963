/*
 * Draws reward lines as cells under a holder and keeps the list of offers picked for the home
 * strip. Both drawing overloads end in the one that takes lines, which empties the holder before
 * it looks at them, so an empty bundle leaves it blank. The strip's list lives in one
 * function-local static that the rebuild replaces and the getter hands out by reference. The
 * version message stands apart and remembers the last version shown in the player prefs.
 */
#include "economy/OfferMgr.h"

#include <algorithm>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupMessage.h"
#include "content/GameUtils.h"
#include "data/OfferData.h"
#include "data/tables/ShopTables.h"
#include "economy/ItemReward.h"
#include "economy/PopupOffer.h"
#include "economy/OfferFuseMgr.h"
#include "economy/ShopOfferUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void OfferMgr::Show(const OfferData* offer, engine::Transform* holder, bool hideText, ClickAction onClick) {
    Show(OfferData::GetListItemRewardData(offer), holder, hideText, std::move(onClick));
}

void OfferMgr::Show(const std::vector<ItemRewardData>& lines, engine::Transform* holder, bool hideText,
                    ClickAction onClick) {
    if (!holder) return;
    MyUtils::RemoveAllChildrenObject(holder);
    if (lines.empty()) return;
    auto cellTemplate = GameUtils::LoadPrefabUI("ItemReward", ItemReward::kTemplatePath);
    if (!cellTemplate) {
        engine::LogError("Reward cell template missing: {}", ItemReward::kTemplatePath);
        return;
    }
    for (const ItemRewardData& line : lines) {
        engine::GameObject* cell = engine::Instantiate(cellTemplate, holder);
        auto* item = cell->GetComponent<ItemReward>();
        if (!item) continue;
        item->SetData(line, hideText);
        // Copied, not moved, because the following cells need the handler as well.
        item->onClick = onClick;
    }
}

// --- the home strip and the new-version message ----------------------------------------------------------

namespace {
std::vector<std::shared_ptr<DBShopItem>>& StripItems() {
    static std::vector<std::shared_ptr<DBShopItem>> items;
    return items;
}
}  // namespace

std::vector<std::shared_ptr<DBShopItem>> OfferMgr::HomeStripOffers() {
    OfferFuseMgr::CheckFuseItem();
    std::vector<std::shared_ptr<DBShopItem>> list = ShopOfferUtils::GetHomeMenuOffer();
    // Stable, so offers of equal `mmp` keep the order they came in: 5, 1, 3, 1, 9 becomes 1, 1, 3,
    // 5 and the 9 is cut.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return ShopOfferUtils::DataOf(*a).mmp < ShopOfferUtils::DataOf(*b).mmp;
    });
    if (list.size() > kHomeStripSize) list.resize(kHomeStripSize);
    return list;
}

void OfferMgr::UpdateOfferList() {
    // The list is replaced before the strip rebuilds, so a reader during the rebuild gets the new
    // offers.
    StripItems() = HomeStripOffers();
    engine::LogInfo("home offers: {} on the strip", StripItems().size());
    if (OfferStrip::instance) OfferStrip::instance->Rebuild();
}

const std::vector<std::shared_ptr<DBShopItem>>& OfferMgr::HomeMenuOfferItems() { return StripItems(); }

void OfferMgr::CheckNewVersionMessage() {
    const int version = Constants::APP_VERSION_CODE;
    std::string text = LanguageUtils::GetLocalizeString("msg_update_" + std::to_string(version), "");
    // Leaving before the pref is written keeps the version unseen, so a text added later for it
    // can still show. With 119 stored and version 120, the message appears once and 120 is stored.
    if (text.empty()) return;
    if (GamePlayerPrefs::GetInt(kUpdateMessagePref, 0) >= version) return;
    GamePlayerPrefs::SetInt(kUpdateMessagePref, version);
    PopupMessage::Show(text, "Ok", "OK", nullptr);
}
