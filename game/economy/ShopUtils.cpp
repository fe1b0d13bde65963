/*
 * Answers what the shop may show and which price applies at this moment. Sections are gated by
 * account level or by a tutorial named in remote config; items pass through CheckItem, which
 * applies the purchase limit, then the row's condition, then its time window from ShopOfferUtils.
 * GetChestStatus picks between the normal, key and alternative price by the time since the last
 * open, and the buy flow and CanOpenAdsChest rely on its result. A visibility check can start an
 * offer's window, so it should not be called for rows that are not about to be shown.
 */
#include "economy/ShopUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/tables/DBTutorial.h"
#include "economy/OfferFuseMgr.h"
#include "engine/core/Log.h"
#include "rules/UserData.h"
#include "services/remote_config/MyFirebase.h"

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// These texts must match the units that GetChestStatus builds as "key_" plus the key type; another
// key type would not count.
bool IsAdOrKeyUnit(const std::string& unit) {
    return unit == "ad" || unit == "key_gold" || unit == "key_wood";
}

}  // namespace

// Without game data the level is 0, which is below the default threshold of 4.
int ShopUtils::AccountLevel() {
    auto gameData = DBHelper::GetGameData();
    return gameData ? gameData->level : 0;
}

// A tutorial counts as opened when tutorials are off or its done flag is set.
bool ShopUtils::IsTutorialOpened(const std::string& tutorialNameCode) {
    // A missing setting reads as 0 and so counts as tutorials being off.
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0) <= 0) return true;
    return UserData::GetDataInt("tut_" + tutorialNameCode, 0) > 0;
}

bool ShopUtils::CanShowShopCategory(const DBShopCategory& category) {
    if (category.name_code == "Shard")
        return AccountLevel() >= DBHelper::GetConfigInt(SHARD_LEVEL_CONFIG, SHARD_LEVEL_DEFAULT);
    // A section "Chest" looks up "shop_lock_chest_tut". An empty value or a tutorial without a row
    // leaves the section open, so only a known, unfinished tutorial locks it.
    std::string key = "shop_lock_" + Lower(category.name_code) + "_tut";
    std::string tutorial = MyFirebase::GetRemoteConfigString(key, "");
    if (tutorial.empty()) return true;
    auto row = DBHelper::GetTutorialByNameCode(tutorial);
    if (!row) return true;
    return IsTutorialOpened(row->name_code);
}

bool ShopUtils::CanShowShopItem(const DBShopItem& item) {
    return CheckItem(item, false);
}

bool ShopUtils::CanShowMenuOfferItem(const DBShopItem& item) {
    // Applies to the home strip only; CanShowShopItem has no such test.
    if (!GameConfigManager::IsUnlockHeroList() && ShopOfferUtils::IsHeroOffer(item)) return false;
    return CheckItem(item, true);
}

bool ShopUtils::CheckItem(const DBShopItem& item, bool onHomeStrip) {
    const ShopItemData& data = ShopOfferUtils::DataOf(item);
    // A limit of 0 or less means unlimited; with a limit of 3 the item disappears after the third
    // buy.
    if (data.max_buy > 0 && DBHelper::GetShopBuy(item.name_code) >= data.max_buy) return false;
    if (item.cond_type.empty()) return true;
    engine::LogInfo("Check shop offer {} {} {}", item.cond_type, item.a_cond, item.e_cond);
    bool passed = false;
    if (item.cond_type == "Spent") {
        passed = ShopOfferUtils::CheckSpend(item.a_cond, item.e_cond);
    } else if (item.cond_type == OfferFuseMgr::FUSE_OFFER_COND) {
        if (!OfferFuseMgr::CanShowShopOffer(item)) return false;
        // Returns here because a fuse offer's window belongs to the equipment key, while the
        // shared return below would use the name code.
        return ShopOfferUtils::CheckTimeAvail(true, item, OfferFuseMgr::offer_fuse->equipmentKey);
    } else if (item.cond_type == "Achievement") {
        passed = ShopOfferUtils::CheckAchievement(item.a_cond, item.e_cond);
    } else if (item.cond_type == "Level") {
        passed = ShopOfferUtils::CheckLevel(item.a_cond, item.e_cond);
    } else if (item.cond_type == "Suggest" && onHomeStrip) {
        // On the home strip a "Suggest" row needs only the level and has no time window. In the
        // shop it skips this branch, `passed` stays false and the row is hidden, as is any unknown
        // condition type.
        return AccountLevel() >= DBHelper::GetConfigInt(SHARD_LEVEL_CONFIG, SHARD_LEVEL_DEFAULT);
    }
    // The condition is tested first, so an offer that does not qualify never reaches
    // CheckTimeAvail and gets no start stored.
    return passed && ShopOfferUtils::CheckTimeAvail(true, item, "");
}

ShopSaleStatus ShopUtils::GetChestStatus(const DBShopItem& item) {
    const ShopItemData& data = ShopOfferUtils::DataOf(item);
    ShopSaleStatus normal{data.price, data.price_unit, 0};
    // A row without a waiting time always has its normal price, and its chest time is not read.
    if (data.sale_time <= 0) return normal;
    engine::DateTime last = DBHelper::GetChestTime(item.name_code);
    double t = (engine::DateTime::Now() - last).TotalMinutes();
    if (t > data.sale_time) return normal;
    // Whole minutes, cut down: a sale_time of 240 with 90.5 minutes gone leaves 149.5, given as
    // 149.
    int wait = static_cast<int>(std::trunc(data.sale_time - t));
    bool keysApply =
        data.key_need > 0 && !data.key_type.empty() && DBHelper::GetKey(data.key_type) >= data.key_need;
    // Enough keys win over the alternative price. A key type "gold" with key_need 2 gives price 2
    // in unit "key_gold".
    if (keysApply) return ShopSaleStatus{static_cast<float>(data.key_need), "key_" + data.key_type, wait};
    return ShopSaleStatus{data.alt_price, data.alt_price_unit, wait};
}

// With no current fuse offer the key stays empty, and the window is looked up by name code.
OfferWindow ShopUtils::GetTimeOffer(const DBShopItem& item) {
    std::string fuseKey;
    if (item.cond_type == OfferFuseMgr::FUSE_OFFER_COND && OfferFuseMgr::offer_fuse)
        fuseKey = OfferFuseMgr::offer_fuse->equipmentKey;
    OfferWindow window = ShopOfferUtils::GetTimeOffer(item, fuseKey);
    // Changes the result only for a started offer without a duration, which now reads as not
    // started.
    window.started = window.inWindow;
    return window;
}

// Stops at the first match. A chest also counts when its normal price is an advert, since the
// status is tested whichever price it holds.
bool ShopUtils::CanOpenAdsChest() {
    for (const auto& category : DBHelper::GetListShopCategory()) {
        if (!category || category->name_code != "Chest" || !CanShowShopCategory(*category)) continue;
        for (const auto& item : DBHelper::GetListShopItems(category->name_code))
            if (item && IsAdOrKeyUnit(GetChestStatus(*item).price_unit)) return true;
    }
    return false;
}
