/*
 * Sits between the game and the server API: methods add the player token or configuration set a
 * request needs, send it, store what the reply brings and then call the caller back. Configuration
 * updates send the versions held locally and save the returned tables before their new versions.
 * The token is cached in PLAYER_TOKEN, backed by the credential store, and the logins replace it.
 * Other parts of the game are reached through GetHooks and ShowAccountLevelUp, not called
 * directly. Replies are stored before the callback runs, so a callback can read the new state from
 * the database.
 */
#include "net/APIHelper.h"

#include <cstdlib>

#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "net/CallbackAwaiter.h"
#include "net/CredentialStore.h"
#include "net/ErrorCode.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;

// Filled when the object is created, so a configuration set chosen earlier is picked up and a
// later change is not. The country is an empty string while no preference is stored.
ExternalModules::LoginManager::LoginData::LoginData()
    : config_set_name(APIHelper::CONFIG_SET_NAME),
      os_type(MyUtils::GetCurrentRuntimePlatform()),
      country_code(GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_MY_COUNTRY, "")) {}

namespace {

// Splits on each bar and keeps empty fields: "a|b|c" gives three, "a|" gives "a" and an empty one.
// An empty text still gives one empty field, so callers may take front() without testing.
std::vector<std::string> SplitBars(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// An unreadable table is logged and treated as empty. UpdateGameVersion then asks for its tables
// from version 0, so a read error does not stop the update. The list is a copy, but its rows are
// shared pointers to the same objects.
RowList<DBConfigVersion> LocalVersions() {
    try {
        auto rows = DBService::getInstance().GetConfigVersions();
        return rows ? *rows : RowList<DBConfigVersion>{};
    } catch (const std::exception& e) {
        engine::LogError("config versions unreadable: {}", e.what());
        return {};
    }
}

// Returns the first row of that name, or null. Null rows are stepped over, so lists taken from a
// reply can be searched as they come.
RowPtr<DBConfigVersion> FindVersion(const RowList<DBConfigVersion>& rows, const std::string& name) {
    for (const auto& row : rows)
        if (row && row->name == name) return row;
    return nullptr;
}

}  // namespace

// --- names ---------------------------------------------------------------------------------------------

const std::vector<std::string>& APIHelper::SyncedConfigNames() {
    // Decides which tables UpdateGameVersion asks for at version 0 when none is held, and whose
    // versions are written back after the update. The rows themselves are stored by the calls in
    // SaveUpdateData, so the two have to be kept in step when a table is added.
    static const std::vector<std::string> names{"hero",
                                                "weapon",
                                                "gear",
                                                "enemy",
                                                "act",
                                                "mission",
                                                "mission_reward",
                                                "hero_skill",
                                                "chest",
                                                "game_config",
                                                "stamina",
                                                "world",
                                                "watch_ad_reward",
                                                "home_notice",
                                                "room",
                                                "gachabox",
                                                "achievement",
                                                "adboost",
                                                "enemy_weapon",
                                                "perk",
                                                "equipment",
                                                "equipment_stat",
                                                "equipment_upgrade",
                                                "upgrade",
                                                "upgrade_price",
                                                "hero_promo",
                                                "hero_upgrade",
                                                "shop_item",
                                                "shop_category",
                                                "merchant_shop",
                                                "merchant_price",
                                                "mediation",
                                                "player_level",
                                                "perk_chance",
                                                "bp_task",
                                                "bp_reward",
                                                "bp_season",
                                                "event",
                                                "tower",
                                                "league_cycle",
                                                "treasure",
                                                "skin",
                                                "purchase_reward",
                                                "daily_gift",
                                                "season_event_config",
                                                "season_check_in_reward",
                                                "season_shop_item",
                                                "season_spin_price",
                                                "season_spin_item",
                                                "error_code",
                                                "tutorial",
                                                "tutorial_action",
                                                "language"};
    return names;
}

const std::vector<std::string>& APIHelper::LowPriorityConfigNames() {
    // The same four names close the full list, so a complete update covers them too. Keep this
    // list in line with SaveLowPriorityData, which stores their rows.
    static const std::vector<std::string> names{"error_code", "tutorial", "tutorial_action", "language"};
    return names;
}

// --- player token --------------------------------------------------------------------------------------

std::string APIHelper::GetPlayerToken() {
    // Looks in memory, then in the credential store, then in the plain preferences, and keeps what
    // it finds for later calls. With no token anywhere the result is empty, and the next call
    // searches again.
    if (!PLAYER_TOKEN.empty()) return PLAYER_TOKEN;
    auto stored = CredentialStore::Instance().Get(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN);
    PLAYER_TOKEN = stored ? *stored : GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN, "");
    return PLAYER_TOKEN;
}

void APIHelper::SetPlayerToken(const std::string& token) {
    // Memory is set first, so the session goes on with the new token even when storing it fails.
    // The plain copy is removed only after the credential store has accepted the token; until then
    // it may be the one stored copy.
    PLAYER_TOKEN = token;
    if (CredentialStore::Instance().Set(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN, token)) {
        // A token left in the plain preferences by an older build moves to the credential file.
        if (GamePlayerPrefs::HasKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN))
            GamePlayerPrefs::DeleteKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN);
    } else {
        engine::LogError("the player token could not be stored; it is kept for this session only");
    }
    // The first field of the token is the player id, kept as a preference of its own in both
    // cases.
    GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_GAME_PLAYER_ID, SplitBars(token).front());
}

std::string APIHelper::GetSessionToken() {
    std::vector<std::string> fields = SplitBars(GetPlayerToken());
    // The session part is the third field: "a|b|c" gives "c". A token with fewer than three fields
    // gives an empty string instead of reading past the end.
    return fields.size() >= 3 ? fields[2] : "";
}

// Clears each place GetPlayerToken reads from; a copy left in one of them would come back on its
// next call. The separate player id preference is not touched.
void APIHelper::ClearPlayerToken() {
    PLAYER_TOKEN.clear();
    CredentialStore::Instance().Delete(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN);
    if (GamePlayerPrefs::HasKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN))
        GamePlayerPrefs::DeleteKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN);
}

// Looks at memory alone. A token that is stored but not yet read by GetPlayerToken counts as not
// logged in.
bool APIHelper::IsLoggedIn() {
    return !PLAYER_TOKEN.empty();
}

// Meant for log text: "a|b|c" becomes "a|***", which still tells which player it was, and an empty
// token is shown as "(none)".
std::string APIHelper::MaskToken(const std::string& token) {
    if (token.empty()) return "(none)";
    return SplitBars(token).front() + "|***";
}

// A static inside the function is created at the first call, so code running during start-up can
// use it whatever the order of initialisation. The methods here call its members without testing
// them, so each must be callable at any time.
APIHelper::Hooks& APIHelper::GetHooks() {
    static Hooks hooks;
    return hooks;
}

// Resets memory and the connection points whose names begin with "APIHelper.". Stored tokens
// remain, so the next GetPlayerToken can find one again unless ClearPlayerToken ran before.
void APIHelper::ResetForTests() {
    PLAYER_TOKEN.clear();
    CONFIG_SET_NAME = "main";
    engine::ConnectionPointBase::UninstallAll("APIHelper.");
}

// --- configuration -------------------------------------------------------------------------------------

bool APIHelper::IsNeedUpdateVersion() {
    try {
        auto rows = DBService::getInstance().GetConfigVersions();
        return !rows || rows->empty();
    } catch (const std::exception&) {
        return true;
    }
}

void APIHelper::UpdateGameVersion(std::function<void(bool)> onFinish) {
    // Names not held yet are added at version 0, so the request mentions each synced table. With
    // "hero" held at 4 and "tower" absent, it sends 4 and 0.
    RowList<DBConfigVersion> list = LocalVersions();
    for (const std::string& name : SyncedConfigNames())
        if (!FindVersion(list, name)) list.push_back(std::make_shared<DBConfigVersion>(name, 0));
    APIService::getInstance().UpdateVersion(
        list, CONFIG_SET_NAME,
        [onFinish = std::move(onFinish)](bool ok, int code, std::shared_ptr<UpdateVersionResponse> reply) {
            if (!ok || !reply || !reply->data) {
                engine::LogWarning("configuration update failed (code {})", code);
                if (onFinish) onFinish(false);
                return;
            }
            // Rows first, versions second. If saving stops halfway, the old versions remain and
            // the next update asks for the same tables again; in the other order the device would
            // claim tables it never stored.
            SaveUpdateData(*reply->data);
            UpdateNewVersion(reply->data->versions.get(), SyncedConfigNames());
            if (onFinish) onFinish(true);
        });
}

// Each call hands over a raw pointer owned by the reply, so the reply must live until this
// returns. A table the reply does not carry arrives as null. Heroes and weapons go through save
// functions of their own.
void APIHelper::SaveUpdateData(const UpdateData& d) {
    DBHelper::SaveHeroConfigs<DBHeroConfig>(d.heros.get());
    DBHelper::SaveWeaponConfigs<DBWeaponConfig>(d.weapons.get());
    DBHelper::SaveConfigs(d.hero_skills.get());
    DBHelper::SaveConfigs(d.chests.get());
    DBHelper::SaveConfigs(d.game_configs.get());
    DBHelper::SaveConfigs(d.error_codes.get());
    DBHelper::SaveConfigs(d.tutorials.get());
    DBHelper::SaveConfigs(d.tutorial_actions.get());
    DBHelper::SaveConfigs(d.languages.get());
    DBHelper::SaveConfigs(d.watch_ad_rewards.get());
    DBHelper::SaveConfigs(d.staminas.get());
    DBHelper::SaveConfigs(d.worlds.get());
    DBHelper::SaveConfigs(d.rooms.get());
    DBHelper::SaveConfigs(d.gachaboxes.get());
    DBHelper::SaveConfigs(d.achievements.get());
    DBHelper::SaveConfigs(d.enemies.get());
    DBHelper::SaveConfigs(d.adboost.get());
    DBHelper::SaveConfigs(d.enemy_weapons.get());
    DBHelper::SaveConfigs(d.perks.get());
    DBHelper::SaveConfigs(d.equipments.get());
    DBHelper::SaveConfigs(d.equipment_stats.get());
    DBHelper::SaveConfigs(d.equipment_upgrades.get());
    DBHelper::SaveConfigs(d.upgrades.get());
    DBHelper::SaveConfigs(d.upgrade_prices.get());
    DBHelper::SaveConfigs(d.hero_promos.get());
    DBHelper::SaveConfigs(d.hero_upgrades.get());
    DBHelper::SaveConfigs(d.shop_items.get());
    DBHelper::SaveConfigs(d.shop_categories.get());
    DBHelper::SaveConfigs(d.merchant_shops.get());
    DBHelper::SaveConfigs(d.merchant_prices.get());
    DBHelper::SaveConfigs(d.mediations.get());
    DBHelper::SaveConfigs(d.player_levels.get());
    DBHelper::SaveConfigs(d.perk_chances.get());
    DBHelper::SaveConfigs(d.bp_seasons.get());
    DBHelper::SaveConfigs(d.bp_tasks.get());
    DBHelper::SaveConfigs(d.bp_rewards.get());
    DBHelper::SaveConfigs(d.events.get());
    DBHelper::SaveConfigs(d.towers.get());
    DBHelper::SaveConfigs(d.league_cycles.get());
    DBHelper::SaveConfigs(d.treasure.get());
    DBHelper::SaveConfigs(d.skin.get());
    DBHelper::SaveConfigs(d.purchase_rewards.get());
    DBHelper::SaveConfigs(d.daily_gifts.get());
    DBHelper::SaveConfigs(d.season_event_configs.get());
    DBHelper::SaveConfigs(d.season_check_in_rewards.get());
    DBHelper::SaveConfigs(d.season_shop_items.get());
    DBHelper::SaveConfigs(d.season_spin_item.get());
    DBHelper::SaveConfigs(d.season_spin_price.get());
}

void APIHelper::SaveLowPriorityData(const UpdateData& d) {
    DBHelper::SaveConfigs(d.error_codes.get());
    DBHelper::SaveConfigs(d.tutorials.get());
    DBHelper::SaveConfigs(d.tutorial_actions.get());
    DBHelper::SaveConfigs(d.languages.get());
}

// Unlike the full update this sends just the four low-priority names, each at the version held or
// at 0. A failed request is dropped without a callback or a log line; the versions stay as they
// were, so a later call asks for the same data.
void APIHelper::UpdateLowPriorityConfig() {
    RowList<DBConfigVersion> local = LocalVersions();
    RowList<DBConfigVersion> list;
    for (const std::string& name : LowPriorityConfigNames()) {
        auto row = FindVersion(local, name);
        list.push_back(std::make_shared<DBConfigVersion>(name, row ? row->version : 0));
    }
    APIService::getInstance().UpdateVersion(
        list, CONFIG_SET_NAME, [](bool ok, int, std::shared_ptr<UpdateVersionResponse> reply) {
            if (!ok || !reply || !reply->data) return;
            SaveLowPriorityData(*reply->data);
            UpdateNewVersion(reply->data->versions.get(), LowPriorityConfigNames());
        });
}

// Brings the local version rows in line with the server's for the given keys. Rows the server sent
// under other names are ignored, so a partial update cannot mark a table it did not store. A null
// list counts as empty and writes nothing.
void APIHelper::UpdateNewVersion(const RowList<DBConfigVersion>* listConfigs,
                                 const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    RowList<DBConfigVersion> local = LocalVersions();
    RowList<DBConfigVersion> server = listConfigs ? *listConfigs : RowList<DBConfigVersion>{};
    for (const std::string& key : keys) {
        auto p = FindVersion(local, key);
        auto q = FindVersion(server, key);
        // A known table keeps its local row and takes over the version and set name: 3 held and 5
        // sent gives 5. The numbers are not compared, so a lower one from the server is accepted
        // as well. A table new to the device gets the server's row.
        if (p && q) {
            p->version = q->version;
            p->config_set_name = q->config_set_name;
            DBHelper::AddNewItem<DBConfigVersion>(p);
        } else if (q) {
            DBHelper::AddNewItem<DBConfigVersion>(q);
        }
    }
}

// --- player data ---------------------------------------------------------------------------------------

void APIHelper::LoadPlayerData(ReplyCallback<LoadAllGearsResponse> callBack, LoadFailure failure) {
    APIService::getInstance().V2_LoadPlayerData(
        GetPlayerToken(), [callBack = std::move(callBack), failure](
                              bool ok, int code, std::shared_ptr<LoadAllGearsResponse> reply) mutable {
            if (!ok || !reply || !reply->data) {
                // An accepted reply without data would otherwise reach the caller with a code that
                // does not say failure, so the code is replaced by -1.
                if (ok) code = -1;  // accepted but without the player's rows
                engine::LogWarning("player data load failed (code {})", code);
                // The popup depends on the caller's choice, while the log line and the callback
                // happen either way. A caller that shows its own message can pass the other value.
                if (failure == LoadFailure::ShowPopup) ErrorMgr::ShowErrorCode(ErrorCode::LOAD_GAME_DATA_FAIL);
                // The caller still hears the failure once, so no boot step waits forever; the popup's OK
                // (a logout code) returns to the splash scene, which signs in again.
                if (callBack) callBack(false, code, reply);
                return;
            }
            // The rows are stored before the callback, and the header and the level check follow
            // it. The callback therefore sees the loaded data, before any level-up this load sets
            // off.
            StorePlayerData(*reply->data);
            if (callBack) callBack(true, code, reply);
            GetHooks().refreshHeader();
            CheckAccountLevelUp();
        });
}

// Replaces the device's player rows with the server's. Most tables are exchanged whole, but the
// game data gets the device's unsent changes laid over it again.
void APIHelper::StorePlayerData(const GearsData& d) {
    if (d.player) DBHelper::SavePlayer(d.player);
    // What the device changed and the server has not had yet stays on top of the server's copy.
    const std::shared_ptr<DBGameData> device = DBHelper::GetGameData();
    // The device's row and both answers are taken before ReplaceGameData, while they still
    // describe the state before the load. Asking afterwards would mix them with the server's
    // values. Without game data in the reply there is nothing to lay the changes over, and that
    // step is skipped.
    const int pendingGold = TaskCreator::PendingGoldChange();
    const bool unsent = TaskCreator::HasUnsentGameData();
    DBHelper::ReplaceGameData(d.game_data);
    if (d.game_data) TaskCreator::KeepUnsentChanges(device, pendingGold, unsent);
    DBHelper::ReplaceItems<DBPlayerHero>(d.player_heros.get());
    // The reply carries a single equipment row, while ReplaceItems takes a list. With no row the
    // list is empty, not a null pointer.
    RowList<DBPlayerEquipment> equipment;
    if (d.player_equipment) equipment.push_back(d.player_equipment);
    DBHelper::ReplaceItems<DBPlayerEquipment>(&equipment);
    DBHelper::ReplaceItems<DBPlayerEquipmentItem>(d.equipment_items.get());
    DBHelper::ReplaceItems<DBPlayerUpgrade>(d.player_upgrades.get());
    // The hook runs before the stamina rows are replaced, so a handler that needs the new stamina
    // should read it from d and not from the database.
    GetHooks().onPlayerDataLoaded(d);
    DBHelper::ReplaceItems<DBPlayerStamina>(d.player_staminas.get());
}

// The level-up popup is connected from outside. Until something is installed the default does
// nothing, so a level-up that arrives early is still recorded, just not shown.
engine::ConnectionPoint<void(int, std::shared_ptr<OfferData>)>& APIHelper::ShowAccountLevelUp() {
    static engine::ConnectionPoint<void(int, std::shared_ptr<OfferData>)> point{
        "APIHelper.ShowAccountLevelUp", [](int, std::shared_ptr<OfferData>) {}};
    return point;
}

namespace {
// Listed from start-up, so the boot check sees them before their first use.
[[maybe_unused]] const bool kLevelUpPopupListed = (APIHelper::ShowAccountLevelUp(), true);
// The initialiser calls the function for its side effect of creating the hooks; the value true is
// only there to have something to initialise.
[[maybe_unused]] const bool kHooksListed = (APIHelper::GetHooks(), true);
}  // namespace

// The local check only decides whether to ask; the new level and the rewards come from the
// server's reply. A failed request changes nothing and is tried again after the next successful
// load.
void APIHelper::CheckAccountLevelUp() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !OfflineLogic::CheckLevelUp(gameData->level, gameData->exp).can_level_up) return;
    LevelUpAccount([](bool ok, int, std::shared_ptr<LevelUpPlayerResponse> reply) {
        if (!ok || !reply || !reply->data) return;
        ShowAccountLevelUp()(reply->data->new_level, OfferData::FromListItemReward(reply->data->rewards.get()));
    });
}

// The callback runs in every case. Without a token that happens before this method returns, with
// code 4 and no reply, so the caller must be ready for it at once.
void APIHelper::LevelUpAccount(ReplyCallback<LevelUpPlayerResponse> callback) {
    std::string token = GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, 4, nullptr);
        return;
    }
    APIService::getInstance().V2_LevelUpPlayer(
        token,
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<LevelUpPlayerResponse> reply) {
            if (ok && reply && reply->data) {
                // Level and experience are saved together from the same reply, ahead of the header
                // refresh and the callback, so both show the new level.
                if (auto gameData = DBHelper::GetGameData()) {
                    gameData->exp = reply->data->current_exp;
                    gameData->level = reply->data->new_level;
                    DBHelper::SaveGameData(gameData);
                }
                GetHooks().refreshHeader();
            }
            if (callback) callback(ok, code, reply);
        });
}

// As in LevelUpAccount, a missing token is answered at once with code 4. The player row is saved
// only if the reply contains one; the callback receives the reply either way.
void APIHelper::UpdatePlayerData(const std::map<std::string, std::string>& data,
                                 ReplyCallback<UpdatePlayerDataResponse> callback) {
    std::string token = GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, 4, nullptr);
        return;
    }
    APIService::getInstance().UpdatePlayerData(
        token, data,
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<UpdatePlayerDataResponse> r) {
            if (ok && r && r->data && r->data->player) DBService::getInstance().SavePlayer(r->data->player);
            if (callback) callback(ok, code, r);
        });
}

// --- logins --------------------------------------------------------------------------------------------

void APIHelper::LoginWithFirebase(const LoginRequest& data, ReplyCallback<FBLoginResponse> callBack) {
    std::string playerId = DBHelper::GetPlayerId();
    if (playerId.empty()) playerId = DBHelper::CreateNewPlayerId();
    APIService::getInstance().LoginWithFirebase(playerId, data, std::move(callBack));
}

// The request data is taken by value because the coroutine can outlive the caller's argument; a
// reference could dangle once it is suspended. AwaitRecord turns the callback form into something
// to wait for, and the inner lambda keeps its own copy for the same reason.
engine::Task<APIHelper::FBLoginReply> APIHelper::LoginWithFirebaseAsync(LoginRequest data) {
    auto awaiter = AwaitRecord<FBLoginResponse>(
        [data](ReplyCallback<FBLoginResponse> cb) { LoginWithFirebase(data, std::move(cb)); });
    FBLoginReply reply = co_await awaiter;
    co_return reply;
}

// Sends the current player token where LoginWithFirebase sends the player id, and creates no id.
void APIHelper::LoginWithFirebaseFirst(const LoginRequest& data, ReplyCallback<FBLoginResponse> callBack) {
    APIService::getInstance().LoginWithFirebaseFirst(GetPlayerToken(), data, std::move(callBack));
}

// Same shape as LoginWithFirebaseAsync, down to the parameter by value; only the wrapped call
// differs.
engine::Task<APIHelper::FBLoginReply> APIHelper::LoginWithFirebaseFirstAsync(LoginRequest data) {
    auto awaiter = AwaitRecord<FBLoginResponse>(
        [data](ReplyCallback<FBLoginResponse> cb) { LoginWithFirebaseFirst(data, std::move(cb)); });
    FBLoginReply reply = co_await awaiter;
    co_return reply;
}

void APIHelper::LoginDevice(ReplyCallback<LoginResponse> onFinish) {
    APIService::getInstance().LoginDevice(
        GetPlayerToken(), CONFIG_SET_NAME, Constants::APP_VERSION_CODE,
        [onFinish = std::move(onFinish)](bool ok, int code, std::shared_ptr<LoginResponse> reply) {
            // The new session's token goes with the signing template just taken from the reply.
            if (ok && reply && reply->data && !reply->data->token.empty()) SetPlayerToken(reply->data->token);
            // The token has been replaced by now, and only by one that is not empty, so a reply
            // without a token keeps the present session. The caller is told last, when token and
            // player are both stored.
            if (ok && reply && reply->data && reply->data->player) DBHelper::SavePlayer(reply->data->player);
            if (onFinish) onFinish(ok, code, reply);
        });
}

// The player token is sent together with the access token, so the request also carries the
// identity the device has so far. On success the reply's token and player are stored before the
// callback runs.
void APIHelper::LoginByQuillonHub(const std::string& accessToken, ReplyCallback<LoginResponse> onFinish) {
    APIService::getInstance().LoginByQuillonHub(
        accessToken, GetPlayerToken(), CONFIG_SET_NAME, Constants::APP_VERSION_CODE,
        [onFinish = std::move(onFinish)](bool ok, int code, std::shared_ptr<LoginResponse> reply) {
            if (ok && reply && reply->data) {
                SetPlayerToken(reply->data->token);
                if (reply->data->player) DBHelper::SavePlayer(reply->data->player);
            }
            if (onFinish) onFinish(ok, code, reply);
        });
}

// --- queries -------------------------------------------------------------------------------------------

void APIHelper::RequestDate(ReplyCallback<RequestServerTime> callback) {
    APIService::getInstance().RequestDate(
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<RequestServerTime> reply) {
            if (reply && reply->success > 0 && reply->data) {
                char* end = nullptr;
                const std::string& text = reply->data->timestamp;
                // The text must be a number from start to end. "12ab" stops strtod at the "a" and
                // is rejected. An empty text needs its own test, because there strtod stops at
                // once on the terminating zero and would look like a full match with the value 0.
                double ms = std::strtod(text.c_str(), &end);
                if (!text.empty() && end && *end == '\0')
                    GetHooks().onServerTime(MyUtils::UnixTimeStampToDateTime(ms));
                else if (text.empty() || !end || *end != '\0')
                    engine::LogError("server time \"{}\" is not a number; kept the previous time", text);
            }
            // The callback gets ok and the reply as they came. A timestamp that could not be read
            // does not turn the call into a failure; the hook is just not called.
            if (callback) callback(ok, code, reply);
        });
}

void APIHelper::RequestVersion(ReplyCallback<RequestVersionResponse> callback) {
    APIService::getInstance().RequestVersion(CONFIG_SET_NAME, std::move(callback));
}

// The callback receives an empty string for any other status, for a body that does not parse and
// for a missing or non-text country code. Callers have one case to handle instead of an error
// code.
void APIHelper::RequestCountry(std::function<void(std::string)> callback) {
    engine::HttpRequest request;
    request.url = API_GET_COUNTRY;
    auto onReply = [callback = std::move(callback)](const engine::HttpResponse& reply) {
        std::string country;
        if (reply.status == 200 || reply.status == 304) {
            auto parsed = engine::json::Parse(reply.body);
            if (parsed && parsed->is_object() && parsed->contains("countryCode") &&
                (*parsed)["countryCode"].is_string())
                country = (*parsed)["countryCode"].get<std::string>();
        }
        if (callback) callback(country);
    };
    // An installed transport takes the request in place of the normal HTTP client, with the same
    // reply handler, so parsing is the same on both paths.
    if (APIService::SendTransport())
        APIService::SendTransport()(std::move(request), std::move(onReply));
    else
        engine::HttpClient::Send(std::move(request), std::move(onReply));
}

void APIHelper::GetEndlessTop(ReplyCallback<GetEndlessTopResponse> callback) {
    APIService::getInstance().GetEndlessTop(
        GetPlayerToken(),
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<GetEndlessTopResponse> r) {
            // The hook and the caller receive the same record, the hook first. A change made by
            // one is seen by the other, unlike in GetEndlessInfo.
            if (ok && r) GetHooks().onEndlessTop(r);
            if (callback) callback(ok, code, r);
        });
}

void APIHelper::GetEndlessInfo(ReplyCallback<GetEndlessInfoResponse> callback) {
    APIService::getInstance().GetEndlessInfo(
        GetPlayerToken(),
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<GetEndlessInfoResponse> r) {
            if (ok && r) {
                // The cache keeps its own copy: the caller may change the record it is handed.
                auto copy = std::make_shared<GetEndlessInfoResponse>(*r);
                // Copying the reply copies only the shared pointer to its payload, so the payload
                // needs a copy of its own; otherwise both records would still point to one object.
                // A reply without data gives a copy without data.
                if (r->data) copy->data = std::make_shared<JsonPayload>(*r->data);
                GetHooks().onEndlessInfo(copy);
            }
            if (callback) callback(ok, code, r);
        });
}

// Like GetEndlessTop, this passes one shared record to the hook and then to the caller. A failed
// request leaves the hook out and still reaches the callback.
void APIHelper::GetEndlessRank(ReplyCallback<GetRankEndlessResponse> callback) {
    APIService::getInstance().GetEndlessRank(
        GetPlayerToken(),
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<GetRankEndlessResponse> r) {
            if (ok && r) GetHooks().onEndlessRank(r);
            if (callback) callback(ok, code, r);
        });
}

// Mail is added to what the device holds, not put in its place, which fits a request that names a
// last id. It is stored before the callback, so a mail list can be redrawn from the database
// there.
void APIHelper::GetMail(int last_id, ReplyCallback<V2_GetMailResponse> callback) {
    APIService::getInstance().V2_GetMail(
        GetPlayerToken(), last_id,
        [callback = std::move(callback)](bool ok, int code, std::shared_ptr<V2_GetMailResponse> r) {
            if (ok && r && r->data) DBHelper::AddNewItems<DBMail>(r->data->mail_list.get());
            if (callback) callback(ok, code, r);
        });
}

// Only reports the claim. The mail row on the device is not changed here, so marking it as claimed
// is up to the callback.
void APIHelper::ClaimMailReward(const DBMail& dbMail, ReplyCallback<BaseResponse> cb) {
    APIService::getInstance().V2_ClaimMailReward(GetPlayerToken(), dbMail.id, std::move(cb));
}

// Passes the server's answer straight to the callback and stores nothing, so whatever follows from
// a purchase is the caller's work.
void APIHelper::VerifyReceipt(const std::string& iapId, const std::string& receipt, ReplyCallback<BaseResponse> cb) {
    APIService::getInstance().V2_VerifyReceipt(GetPlayerToken(), iapId, receipt, std::move(cb));
}

void APIHelper::SendFeedback(const std::string& content, const FeedbackData& data,
                             ReplyCallback<BaseResponse> callback) {
    // A missing token ends here with code 4, as in LevelUpAccount and UpdatePlayerData, and the
    // callback then runs before this method returns.
    std::string token = GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, 4, nullptr);
        return;
    }
    APIService::getInstance().SendFeedback(token, content, data, std::move(callback));
}
