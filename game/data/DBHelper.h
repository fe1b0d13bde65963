#pragma once
// The one static repository through which the game reads and writes its rows: a memory cache in front of
// the database service, every write going to both. Also the current player's game-data row with its
// coalesced write, currencies, user-property accessors and configuration values.
//
// The coalesced write needs real time: the frame loop calls Tick() once per frame, and the clock is
// injectable (SetRealTimeClock) so tests drive it without waiting.
//
// Only rows live here. The models built from them (heroes, guns, perks, rooms, equipment, enemies, season
// events, treasures) are declared in this namespace by the subsystem that owns each model, in a header of
// its own folder (hero/HeroModelQueries.h, economy/TreasureUtils.h, ...), so a call still reads
// DBHelper::Get... wherever the builder lives.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "data/DBService.h"
#include "data/DataEvents.h"
#include "data/MemoryCache.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "data/tables/DBPlayerHero.h"
#include "engine/platform/DateTime.h"
#include "data/LogParams.h"

class DBGameConfig;
class DBHeroConfig;
class DBWeaponConfig;
class DBSkin;
class DBHeroSkill;
class DBHeroPromo;
class DBHeroUpgrade;
class DBPerk;
class DBPerkChance;
class DBRoom;
class DBWorldConfig;
class DBMissionConfig;
class DBPlayerLevel;
class DBPlayerEquipment;
class DBEvent;
class DBEnemy;
class DBEnemyWeapon;
struct DBStat;
class DBEquipment;
class DBEquipmentUpgrade;
class DBUpgrade;
class DBUpgradePrice;
class DBPlayerUpgrade;
class DBShopItem;
class DBShopCategory;
class DbPurchaseReward;
class DBGachaBox;
class DBMerchantShop;
class DBMerchantPrice;
class DBAdBoost;
class DBMediation;
class DBDailyGift;
class DBSeasonEventConfig;
class DBLeaderBoardUser;
class DBAchievement;
class DBBattlePassSeason;
class DBBattlePassReward;
class DBBattlePassTask;
class DBLeagueCycle;
class DBSeasonEventReward;
class DBSeasonShopItem;
class DBSeasonSpinItem;
class DBSeasonSpinPrice;
class DBTower;
class DBMail;
class DBGameLanguage;
class DBErrorCode;
class DBTutorial;
class DBTutorialAction;
class DBWatchAdReward;
class DBPlayerGiftCode;
class DBPlayerStamina;

namespace DBHelper {

// The preference under which the current player id is kept (the same key as GamePlayerPrefs').
inline constexpr const char* PREF_GAME_PLAYER_ID = "game_player_id";

// --- repository core --------------------------------------------------------------------------
MemoryCache& Cache();
inline DBService& DB() { return DBService::getInstance(); }

// Loads the class's rows into the cache when they were never loaded.
template <typename T>
void EnsureLoaded() {
    if (Cache().IsLoaded<T>()) return;
    Cache().GetCacheTable<T>().MergeLoaded(DB().GetList<T>());
}

// Cached rows, else the database rows (then cached). Never throws: a failure is logged as
// "List error:" and answers an empty list.
template <typename T>
RowList<T> GetList() {
    try {
        EnsureLoaded<T>();
        auto rows = Cache().GetListItems<T>();
        return rows ? std::move(*rows) : RowList<T>{};
    } catch (const std::exception& e) {
        engine::LogInfo("List error:{}", e.what());
        return {};
    }
}

// Loads the class's rows when they were never loaded, then looks the key up. Database errors pass.
template <typename T>
RowPtr<T> GetItemById(const std::string& id) {
    EnsureLoaded<T>();
    return Cache().GetItem<T>(id);
}

template <typename T>
void AddNewItem(const RowPtr<T>& item) {
    engine::LogInfo("DB add new item");
    DB().AddNewItem<T>(item);
    Cache().SaveItem<T>(item);
    if constexpr (std::is_same_v<T, DBPlayerHero>)
        if (item) DataEvents::PlayerHeroWritten()(*item);
}

template <typename T>
void AddNewItems(const RowList<T>* items) {
    engine::LogInfo("Add new items {}", T::Table().Name());
    DB().AddNewItems<T>(items);
    Cache().AddItems<T>(items);
    if constexpr (std::is_same_v<T, DBPlayerHero>)
        if (items)
            for (const RowPtr<T>& row : *items)
                if (row) DataEvents::PlayerHeroWritten()(*row);
}

// The rows become the whole table in cache and database; null or empty empties both.
template <typename T>
void ReplaceItems(const RowList<T>* items) {
    DB().ReplaceItems<T>(items);
    Cache().ReplaceItems<T>(items);
    Cache().GetCacheTable<T>().SetLoaded(true);
    if constexpr (std::is_same_v<T, DBPlayerHero>) {
        if (items && !items->empty()) {
            DataEvents::PlayerHeroesReplaced()();
            for (const RowPtr<T>& row : *items)
                if (row) DataEvents::PlayerHeroWritten()(*row);
        }
    }
}

// Replaces a configuration table; a null list changes nothing.
template <typename T>
void SaveConfigs(const RowList<T>* items) {
    if (!items) return;
    DB().SaveConfigs<T>(items);
    Cache().SaveConfigs<T>(items);
    Cache().GetCacheTable<T>().SetLoaded(true);
}

void ClearCache();
// Wipes every player table and the cache, drops the cached game-data and player rows and cancels the
// pending game-data write, so the wiped row is never written back.
void ClearAllPlayerData();

RowList<DBPlayerHero> GetListPlayerHeros();
template <typename H = DBHeroConfig>
RowList<H> GetListHeroConfigs() {
    if (!Cache().IsLoaded<H>()) Cache().GetCacheTable<H>().MergeLoaded(DB().GetHeros<H>());
    auto rows = Cache().GetListItems<H>();
    return rows ? std::move(*rows) : RowList<H>{};
}
template <typename H = DBHeroConfig>
void ForceReloadHeroConfigs() {
    RowList<H> rows = DB().GetHeros<H>();
    Cache().AddItems<H>(&rows);
    Cache().GetCacheTable<H>().SetLoaded(true);
}
template <typename W = DBWeaponConfig>
RowList<W> GetWeaponConfigs() {
    EnsureLoaded<W>();
    auto rows = Cache().GetListItems<W>();
    return rows ? std::move(*rows) : RowList<W>{};
}
template <typename H = DBHeroConfig>
void SaveHeroConfigs(const RowList<H>* rows) {
    SaveConfigs<H>(rows);
}
template <typename W = DBWeaponConfig>
void SaveWeaponConfigs(const RowList<W>* rows) {
    SaveConfigs<W>(rows);
}
// Stores the equipment items of a reward.
template <typename Reward>
void SaveBaseReward(const Reward& reward) {
    AddNewItems<DBPlayerEquipmentItem>(&reward.equipments);
}
void DeletePlayerEquipmentId(const std::string& uid);
void DeletePlayerEquipmentIds(const std::vector<std::string>* uids);

// --- game data and player ---------------------------------------------------------------------
std::shared_ptr<DBGameData> GetGameData();
// Makes the row current and schedules one write 1 s of real time after the first request.
void SaveGameData(const std::shared_ptr<DBGameData>& gameData);
// Writes the cached row now. False (logged) when the write failed; the row stays cached and dirty,
// and the next save writes it again.
bool PersitGameData();
void InvokeSaveGameData();
void ReplaceGameData(const std::shared_ptr<DBGameData>& gameData);
bool IsSavePending();
bool IsGameDataDirty();

// Real-time clock of the delayed write, in seconds. Default: the steady clock.
void SetRealTimeClock(std::function<double()> realTimeNow);
// Runs the delayed write once it is due; the frame loop calls it every frame.
void Tick();
// Scene changes and the app going to the background write at once.
void OnSceneChange();
void OnApplicationPause();

std::shared_ptr<DBPlayer> GetPlayer();
void SavePlayer(const std::shared_ptr<DBPlayer>& player);
std::string GetPlayerId();
void SavePlayerId(const std::string& id);
std::string CreateNewPlayerId();

// --- currencies (memory only; the caller saves) -----------------------------------------------
using Params = LogParams;
void IncreaseGold(DBGameData& data, int64_t amount, const std::string& location, Params* extra = nullptr);
// Refused (false, logged error, nothing changes) when the amount is negative or above the balance: the
// caller checks first, and a balance is never driven below zero.
bool DecreaseGold(DBGameData& data, int64_t amount, const std::string& location, Params* extra = nullptr);
void IncreaseRuby(DBGameData& data, int64_t amount, const std::string& location, Params* extra = nullptr);
bool DecreaseRuby(DBGameData& data, int amount, const std::string& location, Params* extra = nullptr);
void IncreaseBPToken(DBGameData& data, int amount, const std::string& location, Params* extra = nullptr);
void ResetBPToken(DBGameData& data, const std::string& location, Params* extra = nullptr);

// --- values inside DBUserProperty -------------------------------------------------------------
std::string GetUserProperty(const std::string& key, const std::string& defaultValue);
int GetUserPropertyInt(const std::string& key, int defaultValue);
void SetUserProperty(const std::string& key, const std::string& value, bool force = false);
void ClearUserProperty(const std::string& key);
std::string GetUserCustom(const std::string& key, const std::string& defaultValue);
void SetUserCustom(const std::string& key, const std::string& value);
int GetKey(const std::string& keyKind);
int GetHeroShard(const std::string& heroNameCode);
void SetHeroShard(const std::string& heroNameCode, int count);
engine::DateTime GetChestTime(const std::string& code);
void SetChestTime(const std::string& code, const engine::DateTime& time);
std::optional<engine::DateTime> GetOfferStartTime(bool isFuse, const std::string& code);
void SetOfferStartTime(const std::string& code, bool isFuse, const engine::DateTime& time);
void ClearFuseTime();
std::optional<engine::DateTime> GetOfferPopupTime(const std::string& code);
void SetOfferPopupTime(const std::string& code, const engine::DateTime& time);
int GetShopBuy(const std::string& itemCode);
void SetShopBuy(const std::string& itemCode, int count);
std::string GetUserSkin(const std::string& code);
void SetUserSkin(const std::string& code, const std::string& skin);
// Stores the skin row's name_code under its item_code; a null row does nothing.
template <typename S = DBSkin>
void UpdateUserSkin(const std::shared_ptr<S>& skin) {
    if (skin) SetUserSkin(skin->item_code, skin->name_code);
}
void ClearSkin(const std::string& code);
int GetSkinShard(const std::string& code);
void SetSkinShard(const std::string& code, int count);
bool IsSkinUnlocked(const std::string& code);
void SetSkinUnlocked(const std::string& code);
int GetSkinButton();
void SetSkinButton(int count);
std::shared_ptr<DailyGiftData> GetPlayerDailyGift(int giftType = 0);
void UpdateHeroStats();
engine::DateTime GetLastLogin();

// --- configuration values ---------------------------------------------------------------------
std::shared_ptr<DBGameConfig> GetGameConfigByName(const std::string& name);
std::string GetConfigString(const std::string& name, const std::string& defaultValue);
int GetConfigInt(const std::string& name, int defaultValue);
float GetConfigFloat(const std::string& name, float defaultValue);
std::pair<bool, std::string> GetGameConfigString(const std::string& name, const std::string& defaultValue);
std::pair<bool, int> GetGameConfigInt(const std::string& name, int defaultValue);
std::pair<bool, float> GetGameConfigFloat(const std::string& name, float defaultValue);
// A duration value ("3d", "12h", "30m") in whole minutes; the default text when the row is missing.
int GetConfigMinutes(const std::string& name, const std::string& defaultText);
int GetVersionInt(const std::string& tableName, int defaultValue);
std::string GetConfigSetName();
const std::vector<int>& GetBPPassPrice();
int GetPriceBPByPass(int index);
int SkinShardRequire(int rarity);
int SkinCost(int rarity);
bool EnableEndlessReward();

// --- hero rows ------------------------------------------------------------------------------------
std::shared_ptr<DBPlayerHero> GetDBPlayerHeroById(const std::string& uid);
std::shared_ptr<DBPlayerHero> GetDBPlayerHeroByNameCode(const std::string& nameCode);
void SavePlayerHero(const std::shared_ptr<DBPlayerHero>& row);
void ReplacePlayerHeros(const RowList<DBPlayerHero>& rows);
std::shared_ptr<DBHeroConfig> GetHeroConfigByNameCode(const std::string& nameCode);
std::shared_ptr<DBHeroConfig> GetHeroConfigById(int heroId);
inline std::shared_ptr<DBHeroConfig> getHeroConfig(int heroId) { return GetHeroConfigById(heroId); }
std::shared_ptr<DBHeroConfig> GetHeroConfigRandom();
std::string GetRandomHeroNameCode();
RowList<DBHeroSkill> getListSkills(int heroId);
RowList<DBHeroPromo> GetListHeroPromos(const std::string& nameCode);
std::shared_ptr<DBHeroPromo> GetHeroPromoAt(const std::string& nameCode, int level);
RowList<DBHeroPromo> GetHeroPromoWithinLevel(const std::string& nameCode, int level);
RowList<DBHeroPromo> GetHeroPromoForAllWithinLevel(const std::string& nameCode, int level);
std::shared_ptr<DBHeroUpgrade> GetHeroUpgradeAt(int level);
RowList<DBSkin> GetAllSkin();
std::shared_ptr<DBSkin> GetSkinByNameCode(const std::string& nameCode);
RowList<DBSkin> GetListSkinForHeros(const std::string& heroNameCode);
RowList<DBSkin> GetListSkinForWeapon(const std::string& weaponNameCode);
RowList<DBSkin> GetListSkinsForGachaBox();

// --- the equipped-slots row ----------------------------------------------------------------------
// The player's equipped-slots row, or a new unsaved row with empty slots and a random lucky stat.
std::shared_ptr<DBPlayerEquipment> GetPlayerEquipment();

// --- equipment and talent rows ----------------------------------------------------------------------
std::shared_ptr<DBPlayerEquipmentItem> GetDBPlayerEquipmentFromDB(const std::string& uid);
std::shared_ptr<DBEquipment> GetEquipmentByNameCode(const std::string& nameCode);
inline std::shared_ptr<DBEquipment> GetDBEquipment(const std::string& nameCode) {
    return GetEquipmentByNameCode(nameCode);
}
RowList<DBEquipment> GetEquipmentBySpecial(int special);
RowList<DBEquipment> GetListEquipment();
RowList<DBEquipmentUpgrade> GetListEquipmentUpgrades();
// The row of that level, else the default cost of the level.
std::shared_ptr<DBEquipmentUpgrade> GetEquipmentUpgradeByLevel(int level);
RowList<DBUpgrade> GetListUpgrades();
RowList<DBUpgrade> GetUniqueUpgrades();
std::shared_ptr<DBUpgrade> GetUpgradeAt(const std::string& upgradeName, int level);
RowList<DBPlayerUpgrade> GetListPlayerUpgrades();
std::shared_ptr<DBPlayerUpgrade> GetPlayerUpgrade(const std::string& upgradeName);
// The price row at that position of the table; null when the position is past its end.
std::shared_ptr<DBUpgradePrice> GetUpgradePrice(int boughtCount);
// A reward's equipment level: 1 without game data or below player level 2, else uniform in 1..9.
int randomLevel();

// --- world, room, enemy, perk and player-level rows ---------------------------------------------
RowList<DBWorldConfig> GetListWorlds();
RowList<DBWorldConfig> GetListWorldStorys();
RowList<DBWorldConfig> GetListWorldEndless();
std::shared_ptr<DBWorldConfig> GetWorldByIndex(int index);
bool CanPlayEndless();
// False for an index without a world row.
bool CanPlayWorld(int index);
RowList<DBMissionConfig> GetListMissionConfigForAct(int actId);
std::shared_ptr<DBMissionConfig> GetMissionConfigById(int missionId);
std::shared_ptr<DBMissionConfig> GetMissionConfigByActAndNum(int actId, int number);
std::shared_ptr<DBRoom> GetDBRoom(int worldId, int roomNumber);
RowList<DBRoom> GetListRoomForWorld(int worldId);
RowList<DBRoom> GetListRoomEndless();
// Copies of the event world's rooms with the difficulty's increments added; the cached rows stay.
// A difficulty outside the event's lists adds nothing (logged).
RowList<DBRoom> GetListRoomForEventWorld(const DBEvent& event, int difficulty);
RowList<DBEnemy> GetListDBEnemies();
std::shared_ptr<DBEnemy> GetDBEnemyByNameCode(const std::string& nameCode);
std::shared_ptr<DBEnemyWeapon> GetDBEnemyWeaponByNameCode(const std::string& nameCode);
std::shared_ptr<DBEnemyWeapon> GetDBEnemyWeaponByWeaponId(int weaponId);
RowList<DBPerk> GetListDBPerks();
RowList<DBPerk> GetListDBPerkAds();
std::shared_ptr<DBPerk> GetDBPerkByNameCode(const std::string& nameCode);
RowList<DBPerkChance> GetListPerkChances();
std::shared_ptr<DBPerkChance> GetPerkChance(const std::string& perkName);
std::shared_ptr<DBPlayerLevel> GetPlayerLevel(int level);
// The XP needed to pass a level. Past the table's last level: the largest value, so the level-up
// loop stops and the header bar never divides by zero.
int64_t GetXPLevel(int level);

// --- shop, live-operation and other queries ---------------------------------------------------
RowList<DBShopItem> GetListShopItems(const std::string& category);
RowList<DBShopItem> GetListShopItems();
RowList<DBShopItem> GetListShopItemByCond(const std::string& condition);
std::shared_ptr<DBShopItem> GetShopByNameCode(const std::string& nameCode);
RowList<DBShopCategory> GetListShopCategory();
// The row of the product id, else the "default" row, else null.
std::shared_ptr<DbPurchaseReward> GetPurchaseReward(const std::string& iapId);
RowList<DBGachaBox> GetListGachaBox(const std::string& boxId);
RowList<DBMerchantShop> GetListMerchantShop();
RowList<DBMerchantShop> GetListMerchantShop(const std::string& merchantId);
bool IsMerchantId(const std::string& merchantId);
// Type compared ignoring letter case; rarity and price unit exactly.
std::shared_ptr<DBMerchantPrice> GetMerchantPrice(const std::string& type, int rarity,
                                                  const std::string& priceUnit);
RowList<DBAdBoost> GetListAdBoost();
std::shared_ptr<DBAdBoost> GetAdBoost(const std::string& nameCode);
RowList<DBMediation> GetListMediation();
std::shared_ptr<DBMediation> GetMediation(const std::string& placement);
RowList<DBDailyGift> GetDailyGiftConfig(const std::string& giftType);
RowList<DBAchievement> GetListAchievementByType(const std::string& type);
RowList<DBAchievement> GetListAchievementByVariable(const std::string& variable);
std::shared_ptr<DBAchievement> GetAchievement(const std::string& achieveId);
RowList<DBBattlePassSeason> GetListBPSeasons();
std::shared_ptr<DBBattlePassSeason> GetBPSeason(int season);
RowList<DBBattlePassReward> GetListBPReward(int season);
RowList<DBBattlePassTask> GetListDBBattlePassTask(int season);
RowList<DBBattlePassTask> GetListDBBattlePassTaskForType(int season, const std::string& type);
// Type "season": the season's season tasks; any other type: the player's current daily set (the
// season's tasks whose action was drawn), drawn first when the set is missing or empty.
RowList<DBBattlePassTask> GetListBPTask(int season, const std::string& type);
RowList<DBBattlePassTask> GetListRandomBPDailyTask(int season);
RowList<DBEvent> GetListEvents();
std::shared_ptr<DBEvent> GetEventByNameCode(const std::string& nameCode);
// Every stored leaderboard entry; empty (logged) when the database holds no such table.
RowList<DBLeaderBoardUser> GetLeaderBoard();
RowList<DBSeasonEventReward> GetListHalloweenReward(int type);
RowList<DBSeasonShopItem> GetListHalloweenShopItem();
// Null (logged) when no row's item code reads as the id.
std::shared_ptr<DBSeasonShopItem> GetHalloweenShopItem(int itemId);
RowList<DBSeasonSpinItem> GetListSpinItem();
RowList<DBSeasonSpinPrice> GetListSpinPrice();
RowList<DBTower> GetListTower();
RowList<DBLeagueCycle> GetLeagueCycles();
std::shared_ptr<DBLeagueCycle> GetLeagueCycle(const std::string& nameCode);
RowList<DBMail> GetMail();
std::shared_ptr<DBGameLanguage> GetLanguageByNameCode(const std::string& nameCode);
// Straight from the database, not through the cache.
std::shared_ptr<DBErrorCode> GetError(int errorCode);
std::shared_ptr<DBTutorial> GetTutorialByNameCode(const std::string& nameCode);
std::shared_ptr<DBTutorial> GetTutorialByTrigger(const std::string& trigger);
RowList<DBTutorialAction> GetTutorialActions(int tutorialId);
std::shared_ptr<DBWatchAdReward> GetWatchAdReward(const std::string& location);
RowList<DBWatchAdReward> GetListWatchAdReward();
// The current season-event code: the first season-event config row's, or "Halloween" without one.
std::string GetSeasonEventCode();
// The season-event record inside the game data: a record of another season is refunded (5 gold per
// leftover event item) and replaced by a fresh one; empty check maps are filled from configuration.
// Nothing is saved; null (logged) without game data.
std::shared_ptr<SeasonEventData> GetSeasonEventData();
// The stored row, or a new unsaved one (fresh uid, current player, not received).
std::shared_ptr<DBPlayerGiftCode> GetPlayerGiftCode(const std::string& giftCode);
// The stored purchase counter, or a new unsaved one with count 0.
std::shared_ptr<DBPlayerStamina> GetPlayerStamina(int staminaId, const std::string& timeFrame);

// Drops all static state (tests and a full restart).
void ResetForTests();

}  // namespace DBHelper
