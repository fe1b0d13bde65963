/*
 * Describes the server's replies as plain structs whose Fields lists drive both reading and
 * writing through net_json. A reply type derives from BaseResponse, or from DataResponse with a
 * payload struct that usually points to further records. The reader leaves a member at its
 * constructed value when its key is absent or null, so the defaults written here are what callers
 * see in that case. A member of the wrong type fails the whole record. A member left out of its
 * Fields list still compiles, but is neither read nor written.
 */
#pragma once
// Every reply record of the game server: the payload records held in `data`, and each reply as
// BaseResponse plus its payload. Members map one to one to JSON members of the same name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AllTables.h"
#include "data/OfferData.h"
#include "net/BaseResponse.h"

namespace DataServices::API::Response {

// A shared pointer lets a list that was not sent stay null, apart from one that was sent. Test it
// before use unless the member is constructed with a value.
template <class T>
using Rows = std::shared_ptr<RowList<T>>;

// A payload whose record belongs to another subsystem (the run record, the leaderboard models): kept as
// the server's JSON object and read into that record by the one who needs it.
struct JsonPayload {
    // Starts as an empty object, so an untouched payload is written as {} and not as null.
    OrderedJson json = OrderedJson::object();

    // This pair of methods, with no Fields, is what makes net_json treat the struct as a
    // HasParseData type. The reader checks beforehand that the value is an object, so a payload
    // sent as an array makes the reply unreadable. The null mode is ignored: null members are
    // stored as they came and are dropped only in As.
    void ParseData(const OrderedJson& j, engine::json::NullMode) { json = j; }
    // Has to stay const, because ReplyWriter calls it on a const reference.
    OrderedJson ConvertToJSON(engine::json::NullMode) const { return json; }

    // The payload read into record R (R::ParseData), null members skipped.
    template <class R>
    std::shared_ptr<R> As() const {
        // Each call builds a new record from the stored JSON, so changes to the result do not come
        // back into json or into a later As call.
        auto record = std::make_shared<R>();
        record->ParseData(json, engine::json::NullMode::Skip);
        return record;
    }
};

struct ServerTime {
    // Kept as text because the number is too large for a 32-bit int, which would overflow after
    // about 25 days of milliseconds.
    std::string timestamp;  // milliseconds since 1970-01-01 UTC, decimal text
    template <class Io>
    void Fields(Io& io) {
        io("timestamp", timestamp);
    }
};

struct LoginData {
    // False by default, so a reply that leaves the key out does not ask for a reload.
    bool need_reload = false;
    std::string token;
    std::shared_ptr<DBPlayer> player;
    std::shared_ptr<DBGameData> game_data;
    template <class Io>
    void Fields(Io& io) {
        // The first argument is the JSON key and must match the server's spelling exactly. A
        // misspelt key raises no error: the reader takes it as absent and the member keeps its
        // default.
        io("need_reload", need_reload);
        io("token", token);
        io("player", player);
        io("game_data", game_data);
    }
};

struct FBLoginData {
    std::string device_id;
    // The key is player_id here and in RegisterData, but player_uid in CreatePlayerResponseData.
    // Swapping them would leave the member empty without an error.
    std::string player_id;
    std::string token;
    std::shared_ptr<DBPlayer> player;
    int update_type = 0;
    int slevel = 0;
    int sexp = 0;
    int sruby = 0;
    template <class Io>
    void Fields(Io& io) {
        io("device_id", device_id);
        io("player_id", player_id);
        io("token", token);
        io("player", player);
        io("update_type", update_type);
        io("slevel", slevel);
        io("sexp", sexp);
        io("sruby", sruby);
    }
};

struct CreatePlayerResponseData {
    std::string device_id;
    std::string player_uid;
    std::string token;
    std::shared_ptr<DBPlayer> player;
    bool is_new_user = false;
    template <class Io>
    void Fields(Io& io) {
        io("device_id", device_id);
        io("player_uid", player_uid);
        io("token", token);
        io("player", player);
        io("is_new_user", is_new_user);
    }
};

struct PlayerData {
    // On reading, the pointed-to object is built anew and assigned only once it has been read in
    // full, so a failed read never leaves a half-filled player here.
    std::shared_ptr<DBPlayer> player;
    template <class Io>
    void Fields(Io& io) {
        io("player", player);
    }
};

struct ChangeNameData {
    std::shared_ptr<DBPlayer> player;
    std::shared_ptr<DBGameData> game_data;
    template <class Io>
    void Fields(Io& io) {
        io("player", player);
        io("game_data", game_data);
    }
};

struct CheckNameData {
    std::string name;
    template <class Io>
    void Fields(Io& io) {
        io("name", name);
    }
};

// Every member is a pointer, so each part of the reply can be missing on its own; null means the
// server did not send it, not that the player owns nothing.
struct GearsData {
    std::shared_ptr<DBPlayer> player;
    std::shared_ptr<DBGameData> game_data;
    Rows<DBPlayerHero> player_heros;
    Rows<DBPlayerEquipmentItem> equipment_items;
    std::shared_ptr<DBPlayerEquipment> player_equipment;
    Rows<DBPlayerUpgrade> player_upgrades;
    Rows<DBPlayerStamina> player_staminas;
    template <class Io>
    void Fields(Io& io) {
        io("player", player);
        io("game_data", game_data);
        io("player_heros", player_heros);
        io("equipment_items", equipment_items);
        io("player_equipment", player_equipment);
        io("player_upgrades", player_upgrades);
        io("player_staminas", player_staminas);
    }
};

struct LevelUpPlayerData {
    int new_level = 0;
    int current_exp = 0;
    // Constructed as an empty list so that it can be walked without a null test when the server
    // sends null or no rewards. Entries are stricter than members: a null inside the array is not
    // an object and makes the whole reply unreadable.
    std::shared_ptr<std::vector<ItemRewardData>> rewards = std::make_shared<std::vector<ItemRewardData>>();
    template <class Io>
    void Fields(Io& io) {
        io("new_level", new_level);
        io("current_exp", current_exp);
        io("rewards", rewards);
    }
};

struct UnlockHeroData {
    std::shared_ptr<DBPlayerHero> player_hero;
    std::string hero_uid;
    template <class Io>
    void Fields(Io& io) {
        io("player_hero", player_hero);
        io("hero_uid", hero_uid);
    }
};

// Shared shape for replies that return only the game data. The derived structs inherit Fields and
// need no list of their own, yet remain distinct types.
struct GameDataPayload {
    std::shared_ptr<DBGameData> game_data;
    template <class Io>
    void Fields(Io& io) {
        io("game_data", game_data);
    }
};
struct UsingReviveData : GameDataPayload {};
struct GainStaminaData : GameDataPayload {};

struct BuyStaminaData {
    std::shared_ptr<DBGameData> game_data;
    std::shared_ptr<DBPlayerStamina> player_stamina;
    // The two stamina numbers default to 0, so an absent key looks the same as a 0 sent by the
    // server.
    int stamina_type = 0;
    int stamina_value = 0;
    template <class Io>
    void Fields(Io& io) {
        io("game_data", game_data);
        io("player_stamina", player_stamina);
        io("stamina_type", stamina_type);
        io("stamina_value", stamina_value);
    }
};

struct UpgradeData {
    int gold = 0;
    std::shared_ptr<DBPlayerUpgrade> talent_data;
    template <class Io>
    void Fields(Io& io) {
        io("gold", gold);
        io("talent_data", talent_data);
    }
};

struct EndlessRankData {
    // A rank of 0 can mean that the server sent 0 or that it sent no rank.
    int rank = 0;
    template <class Io>
    void Fields(Io& io) {
        io("rank", rank);
    }
};

struct GetGiftCodeData {
    // A single OfferData object in spite of the plural name, unlike the list of the same name in
    // LevelUpPlayerData. A JSON array here makes the reply unreadable.
    std::shared_ptr<OfferData> rewards;
    template <class Io>
    void Fields(Io& io) {
        io("rewards", rewards);
    }
};

struct GetMailData {
    Rows<DBMail> mail_list;
    template <class Io>
    void Fields(Io& io) {
        io("mail_list", mail_list);
    }
};

struct UpdateGameDataModel {
    // Holds a total and not a difference: if the player had 500 and gained 20, the server sends
    // 520, which replaces the local figure rather than being added to it.
    int gold = 0;  // the player's gold as the server holds it after the update
    template <class Io>
    void Fields(Io& io) {
        io("gold", gold);
    }
};

// Configuration tables that changed since the versions the client sent; an unchanged table stays none.
struct UpdateData {
    // A new table needs both a member here and a line in Fields below. With the member alone, the
    // table would stay none and look unchanged on every update.
    Rows<DBConfigVersion> versions;
    Rows<DBHeroConfig> heros;
    Rows<DBWeaponConfig> weapons;
    Rows<DBHeroSkill> hero_skills;
    Rows<DBChestConfig> chests;
    Rows<DBGameConfig> game_configs;
    Rows<DBErrorCode> error_codes;
    Rows<DBTutorial> tutorials;
    Rows<DBTutorialAction> tutorial_actions;
    Rows<DBGameLanguage> languages;
    Rows<DBWatchAdReward> watch_ad_rewards;
    Rows<DBStaminaConfig> staminas;
    Rows<DBWorldConfig> worlds;
    Rows<DBRoom> rooms;
    Rows<DBGachaBox> gachaboxes;
    Rows<DBAchievement> achievements;
    Rows<DBEnemy> enemies;
    Rows<DBAdBoost> adboost;
    Rows<DBEnemyWeapon> enemy_weapons;
    Rows<DBPerk> perks;
    Rows<DBEquipment> equipments;
    Rows<DBEquipmentStat> equipment_stats;
    Rows<DBEquipmentUpgrade> equipment_upgrades;
    Rows<DBUpgrade> upgrades;
    Rows<DBUpgradePrice> upgrade_prices;
    Rows<DBHeroPromo> hero_promos;
    Rows<DBHeroUpgrade> hero_upgrades;
    Rows<DBShopItem> shop_items;
    Rows<DBShopCategory> shop_categories;
    Rows<DBMerchantShop> merchant_shops;
    Rows<DBMerchantPrice> merchant_prices;
    Rows<DBMediation> mediations;
    Rows<DBPlayerLevel> player_levels;
    Rows<DBPerkChance> perk_chances;
    Rows<DBBattlePassSeason> bp_seasons;
    Rows<DBBattlePassTask> bp_tasks;
    Rows<DBBattlePassReward> bp_rewards;
    Rows<DBEvent> events;
    Rows<DBTower> towers;
    Rows<DBLeagueCycle> league_cycles;
    // Some names are singular (treasure, skin, adboost, season_spin_item) although they hold row
    // lists like the rest. They are also the JSON keys, so they cannot be made uniform on this
    // side alone.
    Rows<DBTreasure> treasure;
    Rows<DBSkin> skin;
    Rows<DbPurchaseReward> purchase_rewards;
    Rows<DBDailyGift> daily_gifts;
    Rows<DBSeasonEventConfig> season_event_configs;
    Rows<DBSeasonEventReward> season_check_in_rewards;
    Rows<DBSeasonShopItem> season_shop_items;
    Rows<DBSeasonSpinItem> season_spin_item;
    Rows<DBSeasonSpinPrice> season_spin_price;

    template <class Io>
    void Fields(Io& io) {
        // The tables are read in this order, and the first one of the wrong type turns the reader
        // off: the calls after it do nothing and the read reports failure. One bad table therefore
        // rejects the whole update instead of applying part of it.
        io("versions", versions);
        io("heros", heros);
        io("weapons", weapons);
        io("hero_skills", hero_skills);
        io("chests", chests);
        io("game_configs", game_configs);
        io("error_codes", error_codes);
        io("tutorials", tutorials);
        io("tutorial_actions", tutorial_actions);
        io("languages", languages);
        io("watch_ad_rewards", watch_ad_rewards);
        io("staminas", staminas);
        io("worlds", worlds);
        io("rooms", rooms);
        io("gachaboxes", gachaboxes);
        io("achievements", achievements);
        io("enemies", enemies);
        io("adboost", adboost);
        io("enemy_weapons", enemy_weapons);
        io("perks", perks);
        io("equipments", equipments);
        io("equipment_stats", equipment_stats);
        io("equipment_upgrades", equipment_upgrades);
        io("upgrades", upgrades);
        io("upgrade_prices", upgrade_prices);
        io("hero_promos", hero_promos);
        io("hero_upgrades", hero_upgrades);
        io("shop_items", shop_items);
        io("shop_categories", shop_categories);
        io("merchant_shops", merchant_shops);
        io("merchant_prices", merchant_prices);
        io("mediations", mediations);
        io("player_levels", player_levels);
        io("perk_chances", perk_chances);
        io("bp_seasons", bp_seasons);
        io("bp_tasks", bp_tasks);
        io("bp_rewards", bp_rewards);
        io("events", events);
        io("towers", towers);
        io("league_cycles", league_cycles);
        io("treasure", treasure);
        io("skin", skin);
        io("purchase_rewards", purchase_rewards);
        io("daily_gifts", daily_gifts);
        io("season_event_configs", season_event_configs);
        io("season_check_in_rewards", season_check_in_rewards);
        io("season_shop_items", season_shop_items);
        io("season_spin_item", season_spin_item);
        io("season_spin_price", season_spin_price);
    }
};

struct FuseData : BaseRewardData {
    std::shared_ptr<DBPlayerEquipmentItem> new_item;
    template <class Io>
    void Fields(Io& io) {
        // This Fields hides the inherited one, so the base list has to be called by its qualified
        // name; an unqualified call would recurse. Without this line the reward members would be
        // neither read nor written. Calling it first also puts them ahead of new_item in the
        // output.
        BaseRewardData::Fields(io);
        io("new_item", new_item);
    }
};
// These four add nothing to BaseRewardData and use its Fields as inherited. One that gains a
// member needs its own Fields that calls the base list first, as FuseData does.
struct RedeemGiftCodeData : BaseRewardData {};
struct WatchAdRewardData : BaseRewardData {};
struct MailRewardData : BaseRewardData {};
struct PurchaseOfferData : BaseRewardData {};

struct BuyItemData {
    std::shared_ptr<DBGameData> game_data;
    int shop_token = 0;
    int exp = 0;
    int gold = 0;
    int ruby = 0;
    // Constructed empty, like shard_inc below, so both can be walked without a null test when the
    // reply omits them. game_data above has no such default and may be null.
    Rows<DBPlayerHero> unlock_heros = std::make_shared<RowList<DBPlayerHero>>();
    // Unlike a null in a list, a null map value is accepted and keeps the key with 0: {"a": 3,
    // "b": null} is read as a = 3 and b = 0. Being a std::map, it is written back in key order,
    // not in the order received.
    std::shared_ptr<std::map<std::string, int>> shard_inc = std::make_shared<std::map<std::string, int>>();
    template <class Io>
    void Fields(Io& io) {
        io("game_data", game_data);
        io("shop_token", shop_token);
        io("exp", exp);
        io("gold", gold);
        io("ruby", ruby);
        io("unlock_heros", unlock_heros);
        io("shard_inc", shard_inc);
    }
};

struct RegisterData {
    std::string device_id;
    std::string player_id;
    std::string token;
    std::shared_ptr<DBPlayer> player;
    std::shared_ptr<DBGameData> game_data;
    // Stays false when the key is absent, so a reply without it is taken as an existing user.
    bool is_new_user = false;
    template <class Io>
    void Fields(Io& io) {
        io("device_id", device_id);
        io("player_id", player_id);
        io("token", token);
        io("player", player);
        io("game_data", game_data);
        io("is_new_user", is_new_user);
    }
};
// Takes over the member list of RegisterData, so a change there alters both replies.
struct FBRegisterData : RegisterData {};

// --- reply records ---------------------------------------------------------------------------------------

struct UpdateGameDataResponse : DataResponse<UpdateGameDataModel> {};
// Since setting none does not clear, passing GetDbData of a record without a payload to SetDbData
// of one that has a payload leaves the old payload in place.
struct RequestServerTime : DataResponse<ServerTime> {
    // The payload as JSON text; none when there is no payload.
    std::optional<std::string> GetDbData() const;
    // Parses the text into the payload; none leaves it as it is.
    void SetDbData(const std::optional<std::string>& text);
};
struct RequestVersionResponse : DataResponse<RowList<DBConfigVersion>> {};
struct UpdateVersionResponse : DataResponse<UpdateData> {};
struct LoginResponse : DataResponse<LoginData> {};
struct FBLoginResponse : DataResponse<FBLoginData> {};
struct V2_CreatePlayerResponse : DataResponse<CreatePlayerResponseData> {};
struct UpdatePlayerDataResponse : DataResponse<PlayerData> {};
struct ChangeNameResponse : DataResponse<ChangeNameData> {};
struct V2_CheckNameResponse : DataResponse<CheckNameData> {};
struct LoadAllGearsResponse : DataResponse<GearsData> {};
struct LevelUpPlayerResponse : DataResponse<LevelUpPlayerData> {};
struct UnlockHeroResponse : DataResponse<UnlockHeroData> {};
// Derives from BaseResponse directly because there is no payload: callers get only the common
// reply members.
struct LevelUpHeroResponse : BaseResponse {};
struct UpgradeResponse : DataResponse<UpgradeData> {};
struct UpgradeEquipmentResponse : BaseResponse {};
struct ScrapEquipmentResponse : DataResponse<BaseRewardDataV2> {};
struct FuseResponse : DataResponse<FuseData> {};
struct AchievementResponse : DataResponse<BaseRewardDataV2> {};
struct GetRankEndlessResponse : DataResponse<EndlessRankData> {};
// The leaderboard models are created empty, as the screens expect a payload to read.
struct GetEndlessInfoResponse : DataResponse<JsonPayload> {
    // A reply whose payload is null or absent keeps this object, because the reader skips such
    // members. As can then be called without a null test and works on {}.
    GetEndlessInfoResponse() { data = std::make_shared<JsonPayload>(); }
};
struct GetEndlessTopResponse : DataResponse<JsonPayload> {
    GetEndlessTopResponse() { data = std::make_shared<JsonPayload>(); }
};
struct V2_GetGiftCodeResponse : DataResponse<GetGiftCodeData> {};
struct V2_GetMailResponse : DataResponse<GetMailData> {};
// Also a JsonPayload, but without the constructor of the two leaderboard replies, so test data
// before calling As.
struct RunResponse : DataResponse<JsonPayload> {};
struct BaseRewardResponse : DataResponse<BaseRewardData> {};
// Derives from BaseRewardResponse, so it can be passed wherever that type is expected. The replies
// below with the same payload derive from DataResponse and cannot.
struct ClaimBPTaskResponse : BaseRewardResponse {};
struct BuyGoldPopupResponse : DataResponse<BaseRewardData> {};
struct WatchAdsRubyResponse : DataResponse<BaseRewardData> {};
struct ClaimDailyGiftResponse : DataResponse<BaseRewardData> {};
struct ClaimSeasonEventGift : DataResponse<BaseRewardData> {};
struct RedeemGiftCodeResponse : DataResponse<RedeemGiftCodeData> {};
struct WatchAdRewardResponse : DataResponse<WatchAdRewardData> {};
struct V2_MailReceiveRewardResponse : DataResponse<MailRewardData> {};
struct UsingReviveResponse : DataResponse<UsingReviveData> {};
struct GainStaminaResponse : DataResponse<GainStaminaData> {};
struct BuyStaminaResponse : DataResponse<BuyStaminaData> {};

// Declared for completeness of the protocol; no operation requests them.
struct BaseResponseV2 : DataResponse<BaseRewardDataV2> {};
struct BuyItemResponse : DataResponse<BuyItemData> {};
struct RegisterResponse : DataResponse<RegisterData> {};
struct FBRegisterResponse : DataResponse<FBRegisterData> {};
struct PurchaseOfferResponse : DataResponse<PurchaseOfferData> {};
struct BuyMaterialPopupResponse : DataResponse<BaseRewardData> {};
struct CompleteRoomResponse : DataResponse<BaseRewardData> {};
struct V2_ShopOfferResponse : DataResponse<BaseRewardData> {};
struct V2_ClaimMailResponse : BaseResponse {};

}  // namespace DataServices::API::Response
