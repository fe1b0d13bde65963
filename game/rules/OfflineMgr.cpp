/*
 * Builds a fresh guest profile from nothing: a player row, a game-data row and one starting hero,
 * tied together by a single newly generated player uid. Two local helpers only fill in records;
 * InitData does the clearing, saving and queueing around them. Old player state is cleared before
 * the new id is stored, and the server tasks are added with player creation ahead of the game-data
 * and hero updates.
 */
#include "rules/OfflineMgr.h"

#include "app/Constants.h"
#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Guid.h"
#include "engine/platform/PreferenceStore.h"
#include "net/APIHelper.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/remote_config/MyFirebase.h"

namespace {

std::shared_ptr<DBPlayer> NewPlayer(const std::string& uid) {
    auto player = std::make_shared<DBPlayer>();
    player->uid = uid;
    player->username = "Guest";
    player->game_id = "Guest";
    player->config_set_name = APIHelper::CONFIG_SET_NAME;
    player->os_type = MyUtils::GetCurrentRuntimePlatform();
    // Stays empty when no country has been stored in the preferences yet.
    player->country_code = GamePlayerPrefs::GetString("my_country", "");
    // Both versions start equal, since the player is created on the running app version.
    player->last_config = Constants::APP_VERSION_CODE;
    player->first_config = Constants::APP_VERSION_CODE;
    return player;
}

// The row gets a uid of its own; playerUid is what links it to the player. The caller passes
// maxStamina, so a new player starts with full stamina.
std::shared_ptr<DBGameData> NewGameData(const std::string& playerUid, int maxStamina) {
    auto gameData = std::make_shared<DBGameData>();
    gameData->uid = engine::NewGuid();
    gameData->level = 1;
    gameData->playerUid = playerUid;
    gameData->gold = GameConfigManager::CF_INIT_GOLD;
    gameData->ruby = GameConfigManager::CF_INIT_RUBY;
    gameData->exp = 0;
    gameData->stamina = std::make_shared<DBStamina>();
    gameData->stamina->type = 1;
    gameData->stamina->value = maxStamina;
    // Without a remote value for this key the player starts with 0 revives.
    gameData->revive = MyFirebase::GetRemoteConfigInt("init_revive", 0);
    gameData->daily_reset_time = engine::DateTime::UtcNow();
    gameData->data = std::make_shared<DBUserProperty>();
    gameData->data->ad_watched = 0;
    gameData->data->gold_spent = 0;
    gameData->data->ruby_spent = 0;
    // Starts at 1, not 0, so the day of creation already counts as a login day.
    gameData->data->login_day_count = 1;
    gameData->data->purchase_count = 0;
    gameData->data->keys = std::map<std::string, int>{};
    gameData->data->init_time = engine::DateTime::UtcNow();
    return gameData;
}

}  // namespace

void OfflineMgr::InitData() {
    GamePlayerPrefs::SetInt("pref_last_play_difficulty", 0);
    engine::PreferenceStore::Instance().Save();
    // Must come before the new id and rows are saved, or the clearing could take them too. Running
    // this on a device that already has a player replaces that player locally.
    APIHelper::ClearPlayerToken();
    DBHelper::ClearAllPlayerData();

    std::string playerUid = engine::NewGuid();
    DBHelper::SavePlayerId(playerUid);
    engine::PreferenceStore::Instance().Save();
    MVGameLog::SetFirebaseUserProperty("player_id", playerUid);

    auto player = NewPlayer(playerUid);
    DBHelper::SavePlayer(player);

    int maxStamina = GameUtils::GetMaxStamina();
    auto gameData = NewGameData(playerUid, maxStamina);
    auto hero = std::make_shared<DBPlayerHero>();
    hero->uid = engine::NewGuid();
    hero->playerUid = playerUid;
    hero->hero_name_code = "Hank";
    hero->level = 1;
    hero->evolve = 0;

    TaskCreator::AddTaskCreatePlayer();
    DBHelper::AddNewItem<DBPlayerHero>(hero);
    DBHelper::ReplaceGameData(gameData);
    DBHelper::SaveGameData(gameData);

    UserData::SetDataString(UserData::BEST_WORLD, "1");
    UserData::SetBestWorldRoom(0, 0);
    UserData::SetDataString(UserData::BEST_ROOM, "0");

    MVGameLog::SetFirebaseUserProperty("ruby", std::to_string(gameData->ruby));
    MVGameLog::SetFirebaseUserProperty("gold", std::to_string(gameData->gold));
    DBHelper::SaveGameData(gameData);

    TaskCreator::AddTaskUpdateGameData("init_player", 0);
    TaskCreator::AddTaskUpdateHeroId({hero});
}
