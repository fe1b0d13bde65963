// Shop, gacha, merchant, advert, battle-pass, event, mail, language, tutorial and error queries, and the
// player rows answered new (and unsaved) while none is stored.
#include <algorithm>
#include <charconv>

#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBErrorCode.h"
#include "data/tables/DBGameLanguage.h"
#include "data/tables/DBMail.h"
#include "data/tables/DBMediation.h"
#include "data/tables/DBPlayerGiftCode.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/DBTutorial.h"
#include "data/tables/EventTables.h"
#include "data/tables/GachaTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/SeasonEventTables.h"
#include "data/tables/ShopTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"

namespace {
// A whole decimal integer, or nullopt for any other text.
std::optional<int> ParseDecimal(const std::string& text) {
    // The number must use up the whole text. "12" gives 12 and "-3" gives -3, while "12a" stops
    // early, "" has no digits, " 12" starts with a space and a value too big for int is out of
    // range; those four give nullopt.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

// --- shop, gacha and merchant ---------------------------------------------------------------------

RowList<DBShopItem> DBHelper::GetListShopItems(const std::string& category) {
    // The comparison is exact and case-sensitive, so a category spelled in another case yields an
    // empty list.
    return FilterRows(GetList<DBShopItem>(), [&](const DBShopItem& r) { return r.category == category; });
}

RowList<DBShopItem> DBHelper::GetListShopItems() {
    return GetList<DBShopItem>();
}

RowList<DBShopItem> DBHelper::GetListShopItemByCond(const std::string& condition) {
    return FilterRows(GetList<DBShopItem>(), [&](const DBShopItem& r) { return r.cond_type == condition; });
}

// If several rows carry the same name code, the first one in table order is the one returned.
std::shared_ptr<DBShopItem> DBHelper::GetShopByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBShopItem>(), [&](const DBShopItem& r) { return r.name_code == nameCode; });
}

RowList<DBShopCategory> DBHelper::GetListShopCategory() {
    return GetList<DBShopCategory>();
}

std::shared_ptr<DbPurchaseReward> DBHelper::GetPurchaseReward(const std::string& iapId) {
    // The list is fetched once and searched up to twice, so the product row and the fallback row
    // come from the same set of rows.
    auto rows = GetList<DbPurchaseReward>();
    // A row for the exact product id wins over the "default" row wherever the two stand in the
    // table. The caller gets null when neither exists.
    if (auto row = FirstRow(rows, [&](const DbPurchaseReward& r) { return r.iap_id == iapId; })) return row;
    return FirstRow(rows, [](const DbPurchaseReward& r) { return r.iap_id == "default"; });
}

RowList<DBGachaBox> DBHelper::GetListGachaBox(const std::string& boxId) {
    return FilterRows(GetList<DBGachaBox>(), [&](const DBGachaBox& r) { return r.boxId == boxId; });
}

RowList<DBMerchantShop> DBHelper::GetListMerchantShop() {
    return GetList<DBMerchantShop>();
}

RowList<DBMerchantShop> DBHelper::GetListMerchantShop(const std::string& merchantId) {
    return FilterRows(GetList<DBMerchantShop>(),
                      [&](const DBMerchantShop& r) { return r.merchant_id == merchantId; });
}

// A merchant has no record of its own here: an id counts as a merchant as soon as one shop row
// names it. A merchant whose last shop row is removed stops being one.
bool DBHelper::IsMerchantId(const std::string& merchantId) {
    return !GetListMerchantShop(merchantId).empty();
}

std::shared_ptr<DBMerchantPrice> DBHelper::GetMerchantPrice(const std::string& type, int rarity,
                                                            const std::string& priceUnit) {
    // All three parts must match, but only the type ignores case. "Hero" finds a "hero" row,
    // whereas a price unit in the wrong case finds nothing.
    return FirstRow(GetList<DBMerchantPrice>(), [&](const DBMerchantPrice& r) {
        return EqualsIgnoreCase(r.type, type) && r.rarity == rarity && r.price_unit == priceUnit;
    });
}

// --- adverts, gifts and achievements --------------------------------------------------------------

RowList<DBAdBoost> DBHelper::GetListAdBoost() {
    return GetList<DBAdBoost>();
}

std::shared_ptr<DBAdBoost> DBHelper::GetAdBoost(const std::string& nameCode) {
    return FirstRow(GetList<DBAdBoost>(), [&](const DBAdBoost& r) { return r.name_code == nameCode; });
}

RowList<DBMediation> DBHelper::GetListMediation() {
    return GetList<DBMediation>();
}

std::shared_ptr<DBMediation> DBHelper::GetMediation(const std::string& placement) {
    return FirstRow(GetList<DBMediation>(), [&](const DBMediation& r) { return r.placement == placement; });
}

RowList<DBDailyGift> DBHelper::GetDailyGiftConfig(const std::string& giftType) {
    return FilterRows(GetList<DBDailyGift>(), [&](const DBDailyGift& r) { return r.type == giftType; });
}

RowList<DBAchievement> DBHelper::GetListAchievementByType(const std::string& type) {
    return FilterRows(GetList<DBAchievement>(), [&](const DBAchievement& r) { return r.type == type; });
}

RowList<DBAchievement> DBHelper::GetListAchievementByVariable(const std::string& variable) {
    return FilterRows(GetList<DBAchievement>(),
                      [&](const DBAchievement& r) { return r.variable == variable; });
}

// The match goes through the row's lookup key, not a field comparison written here, so the id has
// to be in the form FindByLookupKey works with.
std::shared_ptr<DBAchievement> DBHelper::GetAchievement(const std::string& achieveId) {
    return FindByLookupKey(GetList<DBAchievement>(), achieveId);
}

// --- battle pass, events and leagues --------------------------------------------------------------

RowList<DBBattlePassSeason> DBHelper::GetListBPSeasons() {
    return GetList<DBBattlePassSeason>();
}

std::shared_ptr<DBBattlePassSeason> DBHelper::GetBPSeason(int season) {
    return FirstRow(GetList<DBBattlePassSeason>(),
                    [&](const DBBattlePassSeason& r) { return r.season == season; });
}

RowList<DBBattlePassReward> DBHelper::GetListBPReward(int season) {
    return FilterRows(GetList<DBBattlePassReward>(),
                      [&](const DBBattlePassReward& r) { return r.season == season; });
}

RowList<DBBattlePassTask> DBHelper::GetListDBBattlePassTask(int season) {
    return FilterRows(GetList<DBBattlePassTask>(),
                      [&](const DBBattlePassTask& r) { return r.season == season; });
}

// Narrows the same rows as GetListDBBattlePassTask by type as well, so its result is a subset of
// that list for the season.
RowList<DBBattlePassTask> DBHelper::GetListDBBattlePassTaskForType(int season, const std::string& type) {
    return FilterRows(GetList<DBBattlePassTask>(),
                      [&](const DBBattlePassTask& r) { return r.season == season && r.type == type; });
}

RowList<DBEvent> DBHelper::GetListEvents() {
    return GetList<DBEvent>();
}

std::shared_ptr<DBEvent> DBHelper::GetEventByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBEvent>(), [&](const DBEvent& r) { return r.name_code == nameCode; });
}

// The type number splits one reward table into separate lists. GetSeasonEventData uses type 0 for
// the daily ids and type 1 for the login check points.
RowList<DBSeasonEventReward> DBHelper::GetListHalloweenReward(int type) {
    return FilterRows(GetList<DBSeasonEventReward>(),
                      [&](const DBSeasonEventReward& r) { return r.type == type; });
}

RowList<DBSeasonShopItem> DBHelper::GetListHalloweenShopItem() {
    return GetList<DBSeasonShopItem>();
}

// The item code is stored as text, so it is parsed before the comparison: "7" and "007" both match
// item 7. A code that is not a number parses to nullopt, which equals no int, so such a row is
// passed over.
std::shared_ptr<DBSeasonShopItem> DBHelper::GetHalloweenShopItem(int itemId) {
    auto row = FirstRow(GetList<DBSeasonShopItem>(),
                        [&](const DBSeasonShopItem& r) { return ParseDecimal(r.item_code) == itemId; });
    // A miss is logged but still returned as null, so the caller has to check the result.
    if (!row) engine::LogError("No season shop item {}", itemId);
    return row;
}

RowList<DBSeasonSpinItem> DBHelper::GetListSpinItem() {
    return GetList<DBSeasonSpinItem>();
}

RowList<DBSeasonSpinPrice> DBHelper::GetListSpinPrice() {
    return GetList<DBSeasonSpinPrice>();
}

RowList<DBTower> DBHelper::GetListTower() {
    return GetList<DBTower>();
}

RowList<DBLeagueCycle> DBHelper::GetLeagueCycles() {
    return GetList<DBLeagueCycle>();
}

std::shared_ptr<DBLeagueCycle> DBHelper::GetLeagueCycle(const std::string& nameCode) {
    return FirstRow(GetList<DBLeagueCycle>(),
                    [&](const DBLeagueCycle& r) { return r.name_code == nameCode; });
}

RowList<DBMail> DBHelper::GetMail() {
    return GetList<DBMail>();
}

std::shared_ptr<DBGameLanguage> DBHelper::GetLanguageByNameCode(const std::string& nameCode) {
    // An empty name is answered before the search, so a row whose own name code is empty can never
    // be picked by it.
    if (nameCode.empty()) return nullptr;
    return FirstRow(GetList<DBGameLanguage>(),
                    [&](const DBGameLanguage& r) { return EqualsIgnoreCase(r.name_code, nameCode); });
}

// --- straight from the database -------------------------------------------------------------------

std::shared_ptr<DBErrorCode> DBHelper::GetError(int errorCode) {
    return DB().GetError(errorCode);
}

std::shared_ptr<DBTutorial> DBHelper::GetTutorialByNameCode(const std::string& nameCode) {
    return DB().GetTutorialByNameCode(nameCode);
}

std::shared_ptr<DBTutorial> DBHelper::GetTutorialByTrigger(const std::string& trigger) {
    return DB().GetTutorialByTrigger(trigger);
}

RowList<DBTutorialAction> DBHelper::GetTutorialActions(int tutorialId) {
    auto rows = DB().GetTutorialActions(tutorialId);
    // Actions are put in ascending id order here, whatever order the query gave. Rows with equal
    // ids keep their fetched order. The comparison dereferences both rows, so the list must not
    // hold a null.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return rows;
}

std::shared_ptr<DBWatchAdReward> DBHelper::GetWatchAdReward(const std::string& location) {
    return DB().GetWatchAdReward(location);
}

RowList<DBWatchAdReward> DBHelper::GetListWatchAdReward() {
    return DB().GetListWatchAdReward();
}

// A stored row is returned as it is. Otherwise the caller gets a new, unreceived row that is not
// saved here, so until someone stores it each call builds another object with another uid.
std::shared_ptr<DBPlayerGiftCode> DBHelper::GetPlayerGiftCode(const std::string& giftCode) {
    if (auto row = DB().GetPlayerGiftCode(giftCode)) return row;
    auto fresh = std::make_shared<DBPlayerGiftCode>();
    fresh->uid = engine::NewGuid();
    fresh->playerUid = GetPlayerId();
    fresh->name_code = giftCode;
    fresh->is_receive = false;
    return fresh;
}

// Each pair of stamina id and time frame has its own counter. When a new time frame begins, no row
// matches it, and the count starts again from 0 in an unsaved row.
std::shared_ptr<DBPlayerStamina> DBHelper::GetPlayerStamina(int staminaId, const std::string& timeFrame) {
    if (auto row = DB().getPlayerStaminaBy(staminaId, timeFrame)) return row;
    auto fresh = std::make_shared<DBPlayerStamina>();
    fresh->uid = engine::NewGuid();
    fresh->playerUid = GetPlayerId();
    fresh->staminaId = staminaId;
    fresh->time_frame = timeFrame;
    fresh->count = 0;
    return fresh;
}

// --- the season-event record ----------------------------------------------------------------------

namespace {
// Sets just the event code and today's date. The progress maps are left for GetSeasonEventData to
// fill, so a record straight from here is not yet complete.
std::shared_ptr<SeasonEventData> NewSeasonRecord(const std::string& code) {
    auto record = std::make_shared<SeasonEventData>();
    record->bl_event_code = code;
    record->previous_activate_day = engine::DateTime::Today().ToDbText();
    return record;
}

// Seeds one progress map from config rows, with key and value telling how a row becomes an entry.
// The key function returns an optional, so a row can opt out by giving nullopt.
template <typename Row, typename Key, typename Value>
void FillWhenEmpty(SeasonEventData::IntMap& map, const RowList<Row>& rows, Key key, Value value) {
    // An absent map becomes an empty one first, so after this call the map can be read without a
    // presence check, even if there were no rows to fill it.
    if (!map) map = std::map<int, int>{};
    // A map with entries is left alone, since refilling it would overwrite the player's progress.
    // As a result, config rows added later do not appear in a map that is already filled.
    if (!map->empty()) return;
    // Null rows and rows without a key are skipped. If two rows share a key, the later one sets
    // the value.
    for (const auto& row : rows)
        if (row)
            if (auto k = key(*row)) (*map)[*k] = value(*row);
}
}  // namespace

std::string DBHelper::GetSeasonEventCode() {
    // The first config row names the running event. With no row, or a null first row, the code
    // falls back to "Halloween".
    auto rows = GetList<DBSeasonEventConfig>();
    return rows.empty() || !rows.front() ? "Halloween" : rows.front()->event_code;
}

// Returns the record held inside the game data, not a copy, so changes made by the caller reach
// the player's data. Each call also brings the record up to date: it replaces one left from
// another event and fills in empty maps.
std::shared_ptr<SeasonEventData> DBHelper::GetSeasonEventData() {
    auto gameData = GetGameData();
    if (!gameData || !gameData->data) {
        engine::LogError("No game data for the season-event record");
        return nullptr;
    }
    DBUserProperty& user = *gameData->data;
    const std::string code = GetSeasonEventCode();
    auto& record = user.season_event_data;
    // A record with a missing or empty code counts as a "Halloween" one. It is therefore kept
    // while that event runs and refunded once another code is configured.
    std::string recordCode = record ? record->bl_event_code.value_or("") : "";
    if (recordCode.empty()) recordCode = "Halloween";
    if (record && recordCode != code) {
        // The item count has to be read before the reset, which lets go of the record. The record
        // is dropped before the gold is paid, so a call back into this method during the payment
        // finds nothing left to refund.
        const int leftover = record->event_item;
        record.reset();
        // Unspent event items turn into gold at 5 each, so 12 left over give 60. Widening to 64
        // bits before multiplying keeps a large count from overflowing int.
        if (leftover > 0) IncreaseGold(*gameData, int64_t{leftover} * 5, "refund_after_event");
    }
    // Reached both by a player with no record and by one whose old record was just dropped.
    if (!record) record = NewSeasonRecord(code);
    auto zero = [](const auto&) { return 0; };
    FillWhenEmpty(
        record->completed_daily_id, GetListHalloweenReward(0),
        [](const DBSeasonEventReward& r) { return std::optional<int>(r.reward_id); }, zero);
    // Counters start at 0 per item code. Codes that are not whole numbers are left out, because
    // the map is keyed by int.
    FillWhenEmpty(
        record->item_shop_check, GetList<DBSeasonShopItem>(),
        [](const DBSeasonShopItem& r) { return ParseDecimal(r.item_code); }, zero);
    // The id sits in the row's data record, so a row without one has no key and gets no counter.
    FillWhenEmpty(
        record->item_spin_check, GetList<DBSeasonSpinItem>(),
        [](const DBSeasonSpinItem& r) { return r.data ? std::optional<int>(r.data->id) : std::nullopt; },
        zero);
    // Unlike the other maps, this one starts with real values: the table's price for each roll
    // count. Once filled it keeps those prices, even if the price table changes during the event.
    FillWhenEmpty(
        record->spin_price, GetList<DBSeasonSpinPrice>(),
        [](const DBSeasonSpinPrice& r) { return std::optional<int>(r.roll_count); },
        [](const DBSeasonSpinPrice& r) { return static_cast<int>(r.price); });
    FillWhenEmpty(
        record->daily_login_check_point, GetListHalloweenReward(1),
        [](const DBSeasonEventReward& r) { return std::optional<int>(r.reward_id); }, zero);
    return record;
}
