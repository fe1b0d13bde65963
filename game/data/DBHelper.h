#pragma once
// The one static repository through which the game reads and writes its rows: a memory cache in front of
// the database service, every write going to both. Also the current player's game-data row with its
// coalesced write, currencies, user-property accessors and configuration values.
//
// The coalesced write needs real time: the frame loop calls Tick() once per frame, and the clock is
// injectable (SetRealTimeClock) so tests drive it without waiting.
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
#include "data/MemoryCache.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "data/tables/DBPlayerHero.h"
#include "engine/platform/DateTime.h"
#include "data/LogParams.h"

class HeroModel;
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
class HeroSkill;
class WeaponModel;
class PerkModel;
class RoomModel;
class MissionStoryModeModel;
class ZombieModel;
class DBEnemy;
class DBEnemyWeapon;
class EquipmentStat;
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
class EquipmentModel;
class EnemyGunModel;
struct TreasureResult;
struct SeasonEventConfigModel;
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

class DBHelper {
public:
    // The preference under which the current player id is kept (the same key as GamePlayerPrefs').
    static constexpr const char* PREF_GAME_PLAYER_ID = "game_player_id";

    // --- repository core --------------------------------------------------------------------------
    static MemoryCache& Cache() { return *State().memoryCache; }
    static DBService& DB() { return DBService::getInstance(); }

    // Cached rows, else the database rows (then cached). Never throws: a failure is logged as
    // "List error:" and answers an empty list.
    template <typename T>
    static RowList<T> GetList() {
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
    static RowPtr<T> GetItemById(const std::string& id) {
        EnsureLoaded<T>();
        return Cache().GetItem<T>(id);
    }

    template <typename T>
    static void AddNewItem(const RowPtr<T>& item) {
        engine::LogInfo("DB add new item");
        DB().AddNewItem<T>(item);
        Cache().SaveItem<T>(item);
        if constexpr (std::is_same_v<T, DBPlayerHero>)
            if (item) RefreshHeroModel(*item);
    }

    template <typename T>
    static void AddNewItems(const RowList<T>* items) {
        engine::LogInfo("Add new items {}", T::Table().Name());
        DB().AddNewItems<T>(items);
        Cache().AddItems<T>(items);
        if constexpr (std::is_same_v<T, DBPlayerHero>)
            if (items)
                for (const RowPtr<T>& row : *items)
                    if (row) RefreshHeroModel(*row);
    }

    // The rows become the whole table in cache and database; null or empty empties both.
    template <typename T>
    static void ReplaceItems(const RowList<T>* items) {
        DB().ReplaceItems<T>(items);
        Cache().ReplaceItems<T>(items);
        Cache().GetCacheTable<T>().SetLoaded(true);
        if constexpr (std::is_same_v<T, DBPlayerHero>) {
            if (items && !items->empty()) {
                State().cache_ListHeroes.clear();
                for (const RowPtr<T>& row : *items)
                    if (row) RefreshHeroModel(*row);
            }
        }
    }

    // Replaces a configuration table; a null list changes nothing.
    template <typename T>
    static void SaveConfigs(const RowList<T>* items) {
        if (!items) return;
        DB().SaveConfigs<T>(items);
        Cache().SaveConfigs<T>(items);
        Cache().GetCacheTable<T>().SetLoaded(true);
    }

    static void ClearCache();
    // Wipes every player table and the cache, drops the cached game-data and player rows and cancels the
    // pending game-data write, so the wiped row is never written back.
    static void ClearAllPlayerData();

    static RowList<DBPlayerHero> GetListPlayerHeros();
    template <typename H = DBHeroConfig>
    static RowList<H> GetListHeroConfigs() {
        if (!Cache().IsLoaded<H>()) Cache().GetCacheTable<H>().MergeLoaded(DB().GetHeros<H>());
        auto rows = Cache().GetListItems<H>();
        return rows ? std::move(*rows) : RowList<H>{};
    }
    template <typename H = DBHeroConfig>
    static void ForceReloadHeroConfigs() {
        RowList<H> rows = DB().GetHeros<H>();
        Cache().AddItems<H>(&rows);
        Cache().GetCacheTable<H>().SetLoaded(true);
    }
    template <typename W = DBWeaponConfig>
    static RowList<W> GetWeaponConfigs() {
        EnsureLoaded<W>();
        auto rows = Cache().GetListItems<W>();
        return rows ? std::move(*rows) : RowList<W>{};
    }
    template <typename H = DBHeroConfig>
    static void SaveHeroConfigs(const RowList<H>* rows) {
        SaveConfigs<H>(rows);
    }
    template <typename W = DBWeaponConfig>
    static void SaveWeaponConfigs(const RowList<W>* rows) {
        SaveConfigs<W>(rows);
    }
    // Stores the equipment items of a reward.
    template <typename Reward>
    static void SaveBaseReward(const Reward& reward) {
        AddNewItems<DBPlayerEquipmentItem>(&reward.equipments);
    }
    static void DeletePlayerEquipmentId(const std::string& uid);
    static void DeletePlayerEquipmentIds(const std::vector<std::string>* uids);

    // Models of the owned heroes by DBPlayerHero uid, refreshed by the writes above.
    static std::map<std::string, std::shared_ptr<HeroModel>>& HeroModelCache() {
        return State().cache_ListHeroes;
    }
    static std::vector<std::shared_ptr<HeroModel>>& ConfigHeroModels() { return State().m_listConfigHeros; }

    // --- game data and player ---------------------------------------------------------------------
    static std::shared_ptr<DBGameData> GetGameData();
    // Makes the row current and schedules one write 1 s of real time after the first request.
    static void SaveGameData(const std::shared_ptr<DBGameData>& gameData);
    // Writes the cached row now. False (logged) when the write failed; the row stays cached and dirty,
    // and the next save writes it again.
    static bool PersitGameData();
    static void InvokeSaveGameData();
    static void ReplaceGameData(const std::shared_ptr<DBGameData>& gameData);
    static bool IsSavePending() { return State().calledSaveGame; }
    static bool IsGameDataDirty() { return State().gameDataDirty; }

    // Real-time clock of the delayed write, in seconds. Default: the steady clock.
    static void SetRealTimeClock(std::function<double()> realTimeNow);
    // Runs the delayed write once it is due; the frame loop calls it every frame.
    static void Tick();
    // Scene changes and the app going to the background write at once.
    static void OnSceneChange();
    static void OnApplicationPause();

    static std::shared_ptr<DBPlayer> GetPlayer();
    static void SavePlayer(const std::shared_ptr<DBPlayer>& player);
    static std::string GetPlayerId();
    static void SavePlayerId(const std::string& id);
    static std::string CreateNewPlayerId();

    // --- currencies (memory only; the caller saves) -----------------------------------------------
    using Params = LogParams;
    static void IncreaseGold(DBGameData& data, int64_t amount, const std::string& location,
                             Params* extra = nullptr);
    // Refused (false, logged error, nothing changes) when the amount is negative or above the balance: the
    // caller checks first, and a balance is never driven below zero.
    static bool DecreaseGold(DBGameData& data, int64_t amount, const std::string& location,
                             Params* extra = nullptr);
    static void IncreaseRuby(DBGameData& data, int64_t amount, const std::string& location,
                             Params* extra = nullptr);
    static bool DecreaseRuby(DBGameData& data, int amount, const std::string& location,
                             Params* extra = nullptr);
    static void IncreaseBPToken(DBGameData& data, int amount, const std::string& location,
                                Params* extra = nullptr);
    static void ResetBPToken(DBGameData& data, const std::string& location, Params* extra = nullptr);

    // --- values inside DBUserProperty -------------------------------------------------------------
    static std::string GetUserProperty(const std::string& key, const std::string& defaultValue);
    static int GetUserPropertyInt(const std::string& key, int defaultValue);
    static void SetUserProperty(const std::string& key, const std::string& value, bool force = false);
    static void ClearUserProperty(const std::string& key);
    static std::string GetUserCustom(const std::string& key, const std::string& defaultValue);
    static void SetUserCustom(const std::string& key, const std::string& value);
    static int GetKey(const std::string& keyKind);
    static int GetHeroShard(const std::string& heroNameCode);
    static void SetHeroShard(const std::string& heroNameCode, int count);
    static engine::DateTime GetChestTime(const std::string& code);
    static void SetChestTime(const std::string& code, const engine::DateTime& time);
    static std::optional<engine::DateTime> GetOfferStartTime(bool isFuse, const std::string& code);
    static void SetOfferStartTime(const std::string& code, bool isFuse, const engine::DateTime& time);
    static void ClearFuseTime();
    static std::optional<engine::DateTime> GetOfferPopupTime(const std::string& code);
    static void SetOfferPopupTime(const std::string& code, const engine::DateTime& time);
    static int GetShopBuy(const std::string& itemCode);
    static void SetShopBuy(const std::string& itemCode, int count);
    static std::string GetUserSkin(const std::string& code);
    static void SetUserSkin(const std::string& code, const std::string& skin);
    // Stores the skin row's name_code under its item_code; a null row does nothing.
    template <typename S = DBSkin>
    static void UpdateUserSkin(const std::shared_ptr<S>& skin) {
        if (skin) SetUserSkin(skin->item_code, skin->name_code);
    }
    static void ClearSkin(const std::string& code);
    static int GetSkinShard(const std::string& code);
    static void SetSkinShard(const std::string& code, int count);
    static bool IsSkinUnlocked(const std::string& code);
    static void SetSkinUnlocked(const std::string& code);
    static int GetSkinButton();
    static void SetSkinButton(int count);
    static std::shared_ptr<DailyGiftData> GetPlayerDailyGift(int giftType = 0);
    static void UpdateHeroStats();
    static engine::DateTime GetLastLogin();

    // --- configuration values ---------------------------------------------------------------------
    static std::shared_ptr<DBGameConfig> GetGameConfigByName(const std::string& name);
    static std::string GetConfigString(const std::string& name, const std::string& defaultValue);
    static int GetConfigInt(const std::string& name, int defaultValue);
    static float GetConfigFloat(const std::string& name, float defaultValue);
    static std::pair<bool, std::string> GetGameConfigString(const std::string& name,
                                                            const std::string& defaultValue);
    static std::pair<bool, int> GetGameConfigInt(const std::string& name, int defaultValue);
    static std::pair<bool, float> GetGameConfigFloat(const std::string& name, float defaultValue);
    // A duration value ("3d", "12h", "30m") in whole minutes; the default text when the row is missing.
    static int GetConfigMinutes(const std::string& name, const std::string& defaultText);
    static int GetVersionInt(const std::string& tableName, int defaultValue);
    static std::string GetConfigSetName();
    static const std::vector<int>& GetBPPassPrice();
    static int GetPriceBPByPass(int index);
    static int SkinShardRequire(int rarity);
    static int SkinCost(int rarity);
    static bool EnableEndlessReward();

    // --- row mappers: configuration and player rows to play models --------------------------------
    // Points the repository's owned-hero model hook (DataEvents) at GetHeroFromPlayerHero. Done at
    // start-up by the mapper unit itself; tests that replaced the hook call it again.
    static void InstallModelMappers();
    // Every call builds new objects. A null row answers null.
    static std::shared_ptr<HeroModel> GetHeroFromConfig(const std::shared_ptr<DBHeroConfig>& row);
    // Null also when the hero's config row is missing or its star tables are too short (logged).
    static std::shared_ptr<HeroModel> GetHeroFromPlayerHero(const std::shared_ptr<DBPlayerHero>& row);
    static HeroSkill GetHeroSkillFromDB(const DBHeroSkill& row);
    static std::shared_ptr<WeaponModel> GetWeaponFromDBConfig(const std::shared_ptr<DBWeaponConfig>& row);
    static std::shared_ptr<PerkModel> GetPerkModelFromDB(const std::shared_ptr<DBPerk>& row);
    static std::shared_ptr<PerkModel> GetPerkModelByNameCode(const std::string& nameCode);
    // Perks named in a comma-separated text, in order; names without a perk row are skipped.
    static std::vector<std::shared_ptr<PerkModel>> GetListPerks(const std::string& text);
    // Null (logged) when the level bucket names no value: the seed builder refuses such rows.
    static std::shared_ptr<RoomModel> CreateFromDBRoom(const DBRoom& row);
    static std::shared_ptr<MissionStoryModeModel> GetMissionModelFromMissionConfig(
        const std::shared_ptr<DBMissionConfig>& row);

    // --- hero queries and hero model caches -------------------------------------------------------
    static std::vector<std::shared_ptr<HeroModel>> GetAllPlayersHeroModels();
    static std::shared_ptr<HeroModel> GetCurrentHero();
    static std::shared_ptr<DBPlayerHero> GetDBPlayerHeroById(const std::string& uid);
    static std::shared_ptr<DBPlayerHero> GetDBPlayerHeroByNameCode(const std::string& nameCode);
    static void SavePlayerHero(const std::shared_ptr<DBPlayerHero>& row);
    static void ReplacePlayerHeros(const RowList<DBPlayerHero>& rows);
    static void ReloadHeroCache();
    static std::shared_ptr<HeroModel> GetHeroFromPlayerHeroId(const std::string& uid);
    static std::vector<std::shared_ptr<HeroModel>> GetListUnlockedHero();
    static std::vector<std::shared_ptr<HeroModel>> GetListHero();
    static std::shared_ptr<DBHeroConfig> GetHeroConfigByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBHeroConfig> GetHeroConfigById(int heroId);
    static std::shared_ptr<DBHeroConfig> getHeroConfig(int heroId) { return GetHeroConfigById(heroId); }
    static std::shared_ptr<HeroModel> GetHeroByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBHeroConfig> GetHeroConfigRandom();
    static std::string GetRandomHeroNameCode();
    static RowList<DBHeroSkill> getListSkills(int heroId);
    static RowList<DBHeroPromo> GetListHeroPromos(const std::string& nameCode);
    static std::shared_ptr<DBHeroPromo> GetHeroPromoAt(const std::string& nameCode, int level);
    static RowList<DBHeroPromo> GetHeroPromoWithinLevel(const std::string& nameCode, int level);
    static RowList<DBHeroPromo> GetHeroPromoForAllWithinLevel(const std::string& nameCode, int level);
    static std::shared_ptr<DBHeroUpgrade> GetHeroUpgradeAt(int level);
    static RowList<DBSkin> GetAllSkin();
    static std::shared_ptr<DBSkin> GetSkinByNameCode(const std::string& nameCode);
    static RowList<DBSkin> GetListSkinForHeros(const std::string& heroNameCode);
    static RowList<DBSkin> GetListSkinForWeapon(const std::string& weaponNameCode);
    static RowList<DBSkin> GetListSkinsForGachaBox();

    // --- weapon queries and the equipped-slots row ------------------------------------------------
    // The player's equipped-slots row, or a new unsaved row with empty slots and a random lucky stat.
    static std::shared_ptr<DBPlayerEquipment> GetPlayerEquipment();
    static std::shared_ptr<WeaponModel> GetWeaponConfigByNameCode(const std::string& nameCode);
    static std::vector<std::shared_ptr<WeaponModel>> GetAllConfigWeaponModels();

    // --- equipment stats and talents --------------------------------------------------------------
    // Null for a null stat or one whose type names no stat; an unknown operator reads as add.
    static std::shared_ptr<EquipmentStat> GetEquipmentStatFromDB(const std::shared_ptr<DBStat>& stat);
    // The stats of an item: the one at position 0 (when its type parses) is multiplied by a lucky stat
    // within the configured range and scaled by level and rarity; the others keep their table values.
    static std::vector<EquipmentStat> GetListStats(int equipmentType, int level, int rarity,
                                                   const std::optional<std::vector<DBStat>>& stats,
                                                   float lucky);
    // The hero's own promotions below its level, then each other owned hero's for-all promotions below
    // that hero's level.
    static std::vector<EquipmentStat> GetHeroPromoStat(const HeroModel& hero);
    // The bonus of every owned talent at its current level.
    static std::vector<EquipmentStat> GetListUpgradeStat();
    static std::shared_ptr<DBPlayerEquipmentItem> GetDBPlayerEquipmentFromDB(const std::string& uid);
    static std::shared_ptr<DBEquipment> GetEquipmentByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBEquipment> GetDBEquipment(const std::string& nameCode) {
        return GetEquipmentByNameCode(nameCode);
    }
    static RowList<DBEquipment> GetEquipmentBySpecial(int special);
    static RowList<DBEquipment> GetListEquipment();
    static RowList<DBEquipmentUpgrade> GetListEquipmentUpgrades();
    // The row of that level, else the default cost of the level.
    static std::shared_ptr<DBEquipmentUpgrade> GetEquipmentUpgradeByLevel(int level);
    static RowList<DBUpgrade> GetListUpgrades();
    static RowList<DBUpgrade> GetUniqueUpgrades();
    static std::shared_ptr<DBUpgrade> GetUpgradeAt(const std::string& upgradeName, int level);
    static RowList<DBPlayerUpgrade> GetListPlayerUpgrades();
    static std::shared_ptr<DBPlayerUpgrade> GetPlayerUpgrade(const std::string& upgradeName);
    // The price row at that position of the table; null when the position is past its end.
    static std::shared_ptr<DBUpgradePrice> GetUpgradePrice(int boughtCount);
    // A reward's equipment level: 1 without game data or below player level 2, else uniform in 1..9.
    static int randomLevel();
    // The model of an owned item from its row and its config row; null (logged "Equipment not found:")
    // without a config row, and null for a null row.
    static std::shared_ptr<EquipmentModel> GetPlayerEquipmentFromDB(
        const std::shared_ptr<DBPlayerEquipmentItem>& item);
    // A new model of the same item at another level, stats recomputed; the given model is not changed.
    static std::shared_ptr<EquipmentModel> GetPlayerEquipmentByLevel(const EquipmentModel& model, int level);
    // Every owned item, worn or not, in row order; items without a config row are left out.
    static std::vector<std::shared_ptr<EquipmentModel>> GetListPlayerEquipmentItems();
    // Null for an empty uid, no row or no config row.
    static std::shared_ptr<EquipmentModel> GetPlayerEquipmentItemByUid(const std::string& uid);
    // One gun per weapon name code the player can use, each carrying its owned item's uid: the worn
    // weapon first (unless it is "Default"), then the owned weapon items in row order.
    static std::vector<std::shared_ptr<WeaponModel>> GetListUniqueWeapons();

    // --- world, room and perk queries -------------------------------------------------------------
    static RowList<DBWorldConfig> GetListWorlds();
    static RowList<DBWorldConfig> GetListWorldStorys();
    static RowList<DBWorldConfig> GetListWorldEndless();
    static std::shared_ptr<DBWorldConfig> GetWorldByIndex(int index);
    static bool CanPlayEndless();
    // False for an index without a world row.
    static bool CanPlayWorld(int index);
    static RowList<DBMissionConfig> GetListMissionConfigForAct(int actId);
    static std::vector<std::shared_ptr<MissionStoryModeModel>> GetListMissionModelForActId(int actId);
    static std::shared_ptr<DBMissionConfig> GetMissionConfigById(int missionId);
    static std::shared_ptr<MissionStoryModeModel> GetMissionModelById(int missionId);
    // Read straight from the database, not through the cache; null without a row (or on a read error).
    static std::shared_ptr<MissionStoryModeModel> GetMissionModelByActAndNum(int actId, int number);
    static std::shared_ptr<DBMissionConfig> GetMissionConfigByActAndNum(int actId, int number);
    static std::shared_ptr<DBRoom> GetDBRoom(int worldId, int roomNumber);
    static RowList<DBRoom> GetListRoomForWorld(int worldId);
    static RowList<DBRoom> GetListRoomEndless();
    // Copies of the event world's rooms with the difficulty's increments added; the cached rows stay.
    // A difficulty outside the event's lists adds nothing (logged).
    static RowList<DBRoom> GetListRoomForEventWorld(const DBEvent& event, int difficulty);
    // The enemy gun (m_Gun) is a fresh record of the row's gun code, or none when that code names no gun.
    static std::shared_ptr<ZombieModel> GetZombieModelFromDBEnemy(const std::shared_ptr<DBEnemy>& row);
    static RowList<DBEnemy> GetListDBEnemies();
    static std::shared_ptr<DBEnemy> GetDBEnemyByNameCode(const std::string& nameCode);
    static std::vector<std::shared_ptr<ZombieModel>> GetListZombieConfig();
    static std::shared_ptr<ZombieModel> GetZombieModelByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBEnemyWeapon> GetDBEnemyWeaponByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBEnemyWeapon> GetDBEnemyWeaponByWeaponId(int weaponId);
    // Null for an empty code, and (logged) when the enemy weapon table has no row with data for it.
    static std::shared_ptr<EnemyGunModel> GetEnemyGunModelByNameCode(const std::string& nameCode);
    static RowList<DBPerk> GetListDBPerks();
    static RowList<DBPerk> GetListDBPerkAds();
    static std::shared_ptr<DBPerk> GetDBPerkByNameCode(const std::string& nameCode);
    static std::vector<std::shared_ptr<PerkModel>> GetListPerkModels();
    static std::vector<std::shared_ptr<PerkModel>> GetListPerkModelsForActUnlock(int currentAct);
    static std::vector<std::shared_ptr<PerkModel>> GetListPerkModelsUnlockAtWorld(int worldId);
    static RowList<DBPerkChance> GetListPerkChances();
    static std::shared_ptr<DBPerkChance> GetPerkChance(const std::string& perkName);
    static std::shared_ptr<DBPlayerLevel> GetPlayerLevel(int level);
    // The XP needed to pass a level. Past the table's last level: the largest value, so the level-up
    // loop stops and the header bar never divides by zero.
    static int64_t GetXPLevel(int level);

    // --- shop, live-operation and other queries ---------------------------------------------------
    static RowList<DBShopItem> GetListShopItems(const std::string& category);
    static RowList<DBShopItem> GetListShopItems();
    static RowList<DBShopItem> GetListShopItemByCond(const std::string& condition);
    static std::shared_ptr<DBShopItem> GetShopByNameCode(const std::string& nameCode);
    static RowList<DBShopCategory> GetListShopCategory();
    // The row of the product id, else the "default" row, else null.
    static std::shared_ptr<DbPurchaseReward> GetPurchaseReward(const std::string& iapId);
    static RowList<DBGachaBox> GetListGachaBox(const std::string& boxId);
    // A uniformly drawn treasure row (weights not applied) opened for the world; wins nothing (logged)
    // when the table is empty. TreasureResult is the treasure rules' record (economy/TreasureUtils.h).
    static TreasureResult GetRandomTreasure(int worldId);
    static RowList<DBMerchantShop> GetListMerchantShop();
    static RowList<DBMerchantShop> GetListMerchantShop(const std::string& merchantId);
    static bool IsMerchantId(const std::string& merchantId);
    // Type compared ignoring letter case; rarity and price unit exactly.
    static std::shared_ptr<DBMerchantPrice> GetMerchantPrice(const std::string& type, int rarity,
                                                             const std::string& priceUnit);
    static RowList<DBAdBoost> GetListAdBoost();
    static std::shared_ptr<DBAdBoost> GetAdBoost(const std::string& nameCode);
    static RowList<DBMediation> GetListMediation();
    static std::shared_ptr<DBMediation> GetMediation(const std::string& placement);
    static RowList<DBDailyGift> GetDailyGiftConfig(const std::string& giftType);
    static RowList<DBAchievement> GetListAchievementByType(const std::string& type);
    static RowList<DBAchievement> GetListAchievementByVariable(const std::string& variable);
    static std::shared_ptr<DBAchievement> GetAchievement(const std::string& achieveId);
    static RowList<DBBattlePassSeason> GetListBPSeasons();
    static std::shared_ptr<DBBattlePassSeason> GetBPSeason(int season);
    static RowList<DBBattlePassReward> GetListBPReward(int season);
    static RowList<DBBattlePassTask> GetListDBBattlePassTask(int season);
    static RowList<DBBattlePassTask> GetListDBBattlePassTaskForType(int season, const std::string& type);
    // Type "season": the season's season tasks; any other type: the player's current daily set (the
    // season's tasks whose action was drawn), drawn first when the set is missing or empty.
    static RowList<DBBattlePassTask> GetListBPTask(int season, const std::string& type);
    static RowList<DBBattlePassTask> GetListRandomBPDailyTask(int season);
    static RowList<DBEvent> GetListEvents();
    static std::shared_ptr<DBEvent> GetEventByNameCode(const std::string& nameCode);
    // The season-event settings of the first config row with this event code; null without one.
    static std::shared_ptr<SeasonEventConfigModel> GetEventInfo(const std::string& eventCode);
    // A date that does not read, or a currency text without a readable rate, is logged and left empty.
    static std::shared_ptr<SeasonEventConfigModel> GetEventHalloweenInfo(
        const std::shared_ptr<DBSeasonEventConfig>& row);
    // Every stored leaderboard entry; empty (logged) when the database holds no such table.
    static RowList<DBLeaderBoardUser> GetLeaderBoard();
    static RowList<DBSeasonEventReward> GetListHalloweenReward(int type);
    static RowList<DBSeasonShopItem> GetListHalloweenShopItem();
    // Null (logged) when no row's item code reads as the id.
    static std::shared_ptr<DBSeasonShopItem> GetHalloweenShopItem(int itemId);
    static RowList<DBSeasonSpinItem> GetListSpinItem();
    static RowList<DBSeasonSpinPrice> GetListSpinPrice();
    static RowList<DBTower> GetListTower();
    static RowList<DBLeagueCycle> GetLeagueCycles();
    static std::shared_ptr<DBLeagueCycle> GetLeagueCycle(const std::string& nameCode);
    static RowList<DBMail> GetMail();
    static std::shared_ptr<DBGameLanguage> GetLanguageByNameCode(const std::string& nameCode);
    // Straight from the database, not through the cache.
    static std::shared_ptr<DBErrorCode> GetError(int errorCode);
    static std::shared_ptr<DBTutorial> GetTutorialByNameCode(const std::string& nameCode);
    static std::shared_ptr<DBTutorial> GetTutorialByTrigger(const std::string& trigger);
    static RowList<DBTutorialAction> GetTutorialActions(int tutorialId);
    static std::shared_ptr<DBWatchAdReward> GetWatchAdReward(const std::string& location);
    static RowList<DBWatchAdReward> GetListWatchAdReward();
    // The current season-event code: the first season-event config row's, or "Halloween" without one.
    static std::string GetSeasonEventCode();
    // The season-event record inside the game data: a record of another season is refunded (5 gold per
    // leftover event item) and replaced by a fresh one; empty check maps are filled from configuration.
    // Nothing is saved; null (logged) without game data.
    static std::shared_ptr<SeasonEventData> GetSeasonEventData();
    // The stored row, or a new unsaved one (fresh uid, current player, not received).
    static std::shared_ptr<DBPlayerGiftCode> GetPlayerGiftCode(const std::string& giftCode);
    // The stored purchase counter, or a new unsaved one with count 0.
    static std::shared_ptr<DBPlayerStamina> GetPlayerStamina(int staminaId, const std::string& timeFrame);

    // Drops all static state (tests and a full restart).
    static void ResetForTests();

private:
    struct StaticState {
        std::unique_ptr<MemoryCache> memoryCache = std::make_unique<MemoryCache>();
        std::shared_ptr<DBGameData> cache_gameData;
        std::shared_ptr<DBPlayer> cache_player;
        bool calledSaveGame = false;
        bool gameDataDirty = false;
        double saveDueAt = 0;
        std::function<double()> realTimeNow;
        std::map<std::string, std::shared_ptr<HeroModel>> cache_ListHeroes;
        std::vector<std::shared_ptr<HeroModel>> m_listConfigHeros;
        std::vector<int> bpPassPrice;
    };
    static StaticState& State();

    template <typename T>
    static void EnsureLoaded() {
        if (Cache().IsLoaded<T>()) return;
        Cache().GetCacheTable<T>().MergeLoaded(DB().GetList<T>());
    }

    static void RefreshHeroModel(const DBPlayerHero& row);
    static double Now();
    static DBUserProperty* UserData();
    static DBUserProperty& RequireUserData();
    static void SendAssetChange(const DBGameData& data, const std::string& type, const std::string& valueType,
                                const std::string& location, int64_t change, int64_t before, int64_t after,
                                Params* extra, bool viaWorker, bool logMap);
};
