#include "app/GameConfigManager.h"

#include <cmath>

#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"

namespace {

void ReadInt(const char* key, int& field) {
    auto [found, value] = DBHelper::GetGameConfigInt(key, field);
    if (found) field = value;
}

void ReadFloat(const char* key, float& field) {
    auto [found, value] = DBHelper::GetGameConfigFloat(key, field);
    if (found) field = value;
}

void ReadText(const char* key, std::string& field) {
    auto [found, value] = DBHelper::GetGameConfigString(key, field);
    if (found) field = value;
}

// A float row read into an int field, cut toward zero (2.9 gives 2, -1.5 gives -1).
void ReadTruncated(const char* key, int& field) {
    auto [found, value] = DBHelper::GetGameConfigFloat(key, static_cast<float>(field));
    if (found) field = static_cast<int>(std::trunc(value));
}

bool RemoteSwitch(const char* key, int defaultValue) {
    return DataEvents::RemoteConfigInt()(key, defaultValue) > 0;
}

}  // namespace

GameConfigManager& GameConfigManager::getInstance() {
    static GameConfigManager instance;
    return instance;
}

void GameConfigManager::ResetForTests() {
    getInstance() = GameConfigManager();
    CF_LUCKY_STAT_MIN = 0.5f;
    CF_LUCKY_STAT_MAX = 1.0f;
    CF_WORLD_UNLOCK_ENDLESS = 8;
    CF_MSG_UNLOCK_ENDLESS = "Clear all worlds of story mode to unlock!";
    CF_MSG_RULE_ENDLESS.clear();
    CF_INIT_GOLD = 0;
    CF_INIT_RUBY = 0;
}

void GameConfigManager::LoadInitValues() {
    LoadPartnerValues();
    LoadClassValues();
    LoadObjectValues();
    LoadRemoteSwitches();
}

void GameConfigManager::LoadPartnerValues() {
    ReadInt("cf_time_show_offer_chest", m_Partner.CF_TIME_SHOW_OFFER_CHEST);
    ReadText("cf_url_offer_chest", m_Partner.CF_URL_OFFER_CHEST);
    ReadText("cf_url_offer_chest_image", m_Partner.CF_URL_OFFER_CHEST_IMAGE);
    ReadText("cf_url_update_client", m_Partner.CF_URL_UPDATE_CLIENT);
    ReadText("cf_url_marketplace", m_Partner.CF_URL_MARKET_PLACE);
    ReadText("cf_url_register", m_Partner.CF_URL_REGISTER_ACCOUNT);
    ReadText("cf_url_telegram", m_Partner.CF_URL_TELEGRAM);
    ReadText("cf_url_discord", m_Partner.CF_URL_DISCORD);
}

void GameConfigManager::LoadClassValues() {
    ReadFloat("cf_lucky_stat_min", CF_LUCKY_STAT_MIN);
    if (CF_LUCKY_STAT_MIN <= 0.5f) CF_LUCKY_STAT_MIN = 0.5f;
    ReadFloat("cf_lucky_stat_max", CF_LUCKY_STAT_MAX);
    if (CF_LUCKY_STAT_MAX < CF_LUCKY_STAT_MIN) CF_LUCKY_STAT_MAX = 1.0f;
    ReadInt("cf_world_unlock_endless", CF_WORLD_UNLOCK_ENDLESS);
    if (CF_WORLD_UNLOCK_ENDLESS > 8) CF_WORLD_UNLOCK_ENDLESS = 8;
    ReadText("cf_msg_unlock_endless", CF_MSG_UNLOCK_ENDLESS);
    ReadText("cf_msg_rule_endless", CF_MSG_RULE_ENDLESS);
    ReadInt("cf_init_gold", CF_INIT_GOLD);
    ReadInt("cf_init_ruby", CF_INIT_RUBY);
}

void GameConfigManager::LoadObjectValues() {
    ReadInt("cf_time_next_wave", CF_TIME_NEXT_WAVE);
    ReadFloat("cf_default_cam_width", CF_DEFAULT_CAM_WIDTH);
    if (CF_DEFAULT_CAM_WIDTH <= 28) CF_DEFAULT_CAM_WIDTH = 32;
    ReadFloat("cf_knockback_force", CF_KNOCKBACK_FORCE);
    ReadFloat("cf_min_jump_heigh_ratio", CF_MIN_JUMP_HEIGH_RATIO);
    SimpleLog::Log("Jump: min jump heigh ratio ", CF_MIN_JUMP_HEIGH_RATIO);
    ReadFloat("cf_second_jump_heigh_ratio", CF_SECOND_JUMP_HEIGH_RATIO);
    ReadFloat("scale_bullet_speed_enemy", CF_SCALE_BULLET_SPEED_ENEMY);
    if (CF_SCALE_BULLET_SPEED_ENEMY < 0.8f) CF_SCALE_BULLET_SPEED_ENEMY = 1;
    ReadFloat("scale_bullet_speed_hero", CF_SCALE_BULLET_SPEED_HERO);
    if (CF_SCALE_BULLET_SPEED_HERO < 0.8f) CF_SCALE_BULLET_SPEED_HERO = 1;
    ReadFloat("cf_fake_dam_enemy", CF_FAKE_DAM_ENEMY);
    ReadFloat("cf_fake_hp_enemy", CF_FAKE_HP_ENEMY);
    ReadFloat("cf_fake_dam_enemy_perthousand", CF_FAKE_DAM_ENEMY_PER_THOUSAND);
    ReadFloat("cf_fake_hp_enemy_perthousand", CF_FAKE_HP_ENEMY_PER_THOUSAND);
    ReadFloat("cf_fake_speed_enemy_hardmode", CF_FAKE_SPEED_ENEMY_HARDMODE);
    ReadFloat("cf_fake_hp_hero", CF_FAKE_HP_HERO);
    ReadFloat("cf_scale_state_dmg_enemy_by_act", CF_SCALE_STATE_DMG_ENEMY_BY_ACT);
    ReadFloat("cf_scale_state_hp_enemy_by_act", CF_SCALE_STATE_HP_ENEMY_BY_ACT);
    ReadFloat("cf_base_scale_hp_enemy_survival", CF_BASE_SCALE_HP_ENEMY_SURVIVAL);
    ReadFloat("cf_base_scale_dmg_enemy_survival", CF_BASE_SCALE_DMG_ENEMY_SURVIVAL);
    ReadFloat("cf_scale_state_enemy_by_survival_level", CF_SCALE_STATE_ENEMY_BY_SURVIVAL_LEVEL);
    ReadFloat("cf_scale_state_enemy_by_survival_checkpoint", CF_SCALE_STATE_ENEMY_BY_SURVIVAL_CHECKPOINT);
    ReadFloat("cf_base_scale_hp_enemy_strike", CF_BASE_SCALE_HP_ENEMY_STRIKE);
    ReadFloat("cf_base_scale_dmg_enemy_strike", CF_BASE_SCALE_DMG_ENEMY_STRIKE);
    ReadFloat("cf_scale_state_enemy_by_strike_level", CF_SCALE_STATE_ENEMY_BY_STRIKE_LEVEL);
    ReadTruncated("cf_save_me_story_max", CF_SAVE_ME_STORYMODE_MAX);
    ReadFloat("cf_save_me_hp_ratio", CF_SAVE_ME_HP_RATIO);
    ReadTruncated("cf_save_me_challenge_max", CF_SAVE_ME_CHALLENGE_MAX);
    ReadFloat("cf_save_me_challenge_min_length", CF_SAVE_ME_CHALLENGE_MIN_LENGTH);
    ReadTruncated("cf_save_me_survival_max", CF_SAVE_ME_SURVIVAL_MAX);
    ReadFloat("cf_save_me_survival_min_wave", CF_SAVE_ME_SURVIVAL_MIN_WAVE);
    ReadTruncated("cf_save_me_strike_max", CF_SAVE_ME_STRIKE_MAX);
    ReadFloat("cf_save_me_strike_min_kill", CF_SAVE_ME_STRIKE_MIN_KILL);
    ReadFloat("cf_challenge_base_dps", CF_CHALLENGE_BASE_DPS);
    auto [found, anim] = DBHelper::GetGameConfigInt("cf_test_anim_enemy", 0);
    if (found) CF_TEST_ANIM_ENEMY = anim > 0;
}

void GameConfigManager::LoadRemoteSwitches() {
    CF_MERGE_TUT_TO_MAIN = RemoteSwitch("cf_merge_tut_to_main", 1);
    CF_LOCK_DOUBLE_JUMP = RemoteSwitch("disable_jump_before_tut", 0);
    EQUIP_REQUIRE_LEVEL = RemoteSwitch("equip_require_level", 1);
    ENABLE_UI_HITTED_EFFECT = RemoteSwitch("enable_ui_hitted_effect", 0);
}

engine::ConnectionPoint<void(int)>& GameConfigManager::ApplyFrameRate() {
    static engine::ConnectionPoint<void(int)> point{"GameConfigManager.ApplyFrameRate", [](int) {}};
    return point;
}

namespace {
[[maybe_unused]] const bool kFrameRateListed = (GameConfigManager::ApplyFrameRate(), true);
}  // namespace

void GameConfigManager::SetupFPS() {
    ApplyFrameRate()(GamePlayerPrefs::GetConfigFPS());
}

void GameConfigManager::SetTargetFPS(int fps) {
    ApplyFrameRate()(fps);
    GamePlayerPrefs::SetConfigFPS(fps);
}

bool GameConfigManager::IsUnlockHeroList() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->level >= DBHelper::GetConfigInt("hero_list_unlock_level", 3);
}
