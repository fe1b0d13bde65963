#pragma once
// The game's tuning values with their built-in defaults, overwritten by LoadInitValues from the
// configuration table (a value missing or unreadable keeps what the field has) and from remote
// configuration, with a few clamps. A plain singleton for now; it will sit on its own persistent object.
#include "engine/core/ConnectionPoint.h"
#include <functional>
#include <string>

// The partner edition's values read by LoadInitValues; the partner-edition configuration copies them.
struct PartnerConfigValues {
    int CF_TIME_SHOW_OFFER_CHEST = 0;
    std::string CF_URL_OFFER_CHEST;
    std::string CF_URL_OFFER_CHEST_IMAGE;
    std::string CF_URL_UPDATE_CLIENT;
    std::string CF_URL_MARKET_PLACE;
    std::string CF_URL_REGISTER_ACCOUNT;
    std::string CF_URL_TELEGRAM;
    std::string CF_URL_DISCORD;
};

class GameConfigManager {
public:
    static GameConfigManager& getInstance();

    // Class-wide values.
    static inline float CF_LUCKY_STAT_MIN = 0.5f;
    static inline float CF_LUCKY_STAT_MAX = 1.0f;
    static inline int CF_WORLD_UNLOCK_ENDLESS = 8;
    static inline std::string CF_MSG_UNLOCK_ENDLESS = "Clear all worlds of story mode to unlock!";
    static inline std::string CF_MSG_RULE_ENDLESS;
    static inline int CF_INIT_GOLD = 0;
    static inline int CF_INIT_RUBY = 0;

    PartnerConfigValues m_Partner;

    int CF_TIME_NEXT_WAVE = 10;
    float CF_DEFAULT_CAM_WIDTH = 39.5f;
    float CF_KNOCKBACK_FORCE = 600;
    float CF_MIN_JUMP_HEIGH_RATIO = 0.45f;
    float CF_SECOND_JUMP_HEIGH_RATIO = 1;
    float CF_SCALE_BULLET_SPEED_ENEMY = 1;
    float CF_SCALE_BULLET_SPEED_HERO = 1;
    float CF_FAKE_DAM_ENEMY = 0.25f;
    float CF_FAKE_HP_ENEMY = 0.5f;
    float CF_FAKE_DAM_ENEMY_PER_THOUSAND = 0.5f;
    float CF_FAKE_HP_ENEMY_PER_THOUSAND = 0.1f;
    float CF_FAKE_SPEED_ENEMY_HARDMODE = 0.05f;
    float CF_FAKE_HP_HERO = -0.25f;
    float CF_SCALE_STATE_DMG_ENEMY_BY_ACT = 1.5f;
    float CF_SCALE_STATE_HP_ENEMY_BY_ACT = 1.5f;
    float CF_BASE_SCALE_HP_ENEMY_SURVIVAL = 1;
    float CF_BASE_SCALE_DMG_ENEMY_SURVIVAL = 1;
    float CF_SCALE_STATE_ENEMY_BY_SURVIVAL_LEVEL = 1.04f;
    float CF_SCALE_STATE_ENEMY_BY_SURVIVAL_CHECKPOINT = 1.5f;
    float CF_BASE_SCALE_HP_ENEMY_STRIKE = 1;
    float CF_BASE_SCALE_DMG_ENEMY_STRIKE = 1;
    float CF_SCALE_STATE_ENEMY_BY_STRIKE_LEVEL = 1.04f;
    int CF_SAVE_ME_STORYMODE_MAX = 1;
    float CF_SAVE_ME_HP_RATIO = 1;
    int CF_SAVE_ME_CHALLENGE_MAX = 1;
    float CF_SAVE_ME_CHALLENGE_MIN_LENGTH = 0.33f;
    int CF_SAVE_ME_SURVIVAL_MAX = 1;
    float CF_SAVE_ME_SURVIVAL_MIN_WAVE = 6;
    int CF_SAVE_ME_STRIKE_MAX = 1;
    float CF_SAVE_ME_STRIKE_MIN_KILL = 0.9f;
    float CF_CHALLENGE_BASE_DPS = 150;
    bool CF_TEST_ANIM_ENEMY = false;

    bool CF_MERGE_TUT_TO_MAIN = true;
    bool CF_LOCK_DOUBLE_JUMP = false;
    bool EQUIP_REQUIRE_LEVEL = true;
    bool ENABLE_UI_HITTED_EFFECT = true;

    float CF_MIN_CAM_WIDTH = 38;
    float CF_MAX_CAM_WIDTH = 42;
    float CF_JUMP_HEIGHT = 5.5f;
    float CF_JUMP_TIME = 0.85f;
    float CF_JUMP_WIDTH = 5.5f;
    bool CF_CALC_JUMP_BY_TIME = true;

    void LoadInitValues();

    // The stored frame-rate preference (default 60) applied to the engine.
    static void SetupFPS();
    static void SetTargetFPS(int fps);
    // How the frame rate reaches the engine; the frame loop installs it.
    static engine::ConnectionPoint<void(int)>& ApplyFrameRate();
    static bool IsUnlockHeroList();

    // Back to the built-in defaults (tests).
    static void ResetForTests();

private:
    void LoadPartnerValues();
    static void LoadClassValues();
    void LoadObjectValues();
    void LoadRemoteSwitches();
};
