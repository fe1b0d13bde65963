#pragma once
// The edition's build configuration and the fixed numbers and tags of play.
#include <array>
#include <memory>
#include <string>

namespace GameConstants {

enum class ChainType { Chain0 = 0, Chain1 = 1 };

// Loaded from the resource "BuildConfig/BuildConfigs" (assets/BuildConfig/BuildConfigs.json) on first use.
// Missing: NullableInstance answers none and tries again on the next read.
class BuildConfigs {
public:
    ChainType m_ChainType = ChainType::Chain0;
    std::string m_MediationAppKeyAndroid;
    std::string m_MediationAppKeyIOS;
    std::string m_PushAppKey;
    std::string m_AttributionAppKey;
    std::array<int, 5> m_AttributionSecret{};
    std::string m_AttributionPurchaseToken;
    std::string m_PassPhrase;  // empty: the built-in default applies

    static inline const std::string OTHER_EDITION_APP_ID_1 = "";
    static inline const std::string OTHER_EDITION_APP_ID_2 = "";

    static std::shared_ptr<BuildConfigs> NullableInstance();
    // Parses the asset's JSON text; nullptr (logged, without echoing any value) when it is not an object.
    static std::shared_ptr<BuildConfigs> FromJsonText(const std::string& text);
    static void ResetForTests();
};

struct HeroConstant {
    static constexpr int HERO_ELEMENT_RAINBOW = 1000;
};

struct WeaponConstants {
    static constexpr float TIME_KNOCK_BACK = 0.05f;
    static constexpr float DELTA_TIME_DPS = 0.1f;
    static constexpr float DELTA_TIME_RELOAD = 0.05f;
};

}  // namespace GameConstants

struct CommonConfig {
    static constexpr float GRAVITY_SCALE = 3.5f;
};

struct GameTag {
    static constexpr const char* ZOMBIE = "Zombie";
    static constexpr const char* SHOOTABLE_OBJ = "ShootableObject";
    static constexpr const char* HERO = "Hero";
    static constexpr const char* HERO_HITBOX = "HeroHitBox";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* ITEM_BOX = "ItemBox";
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* PHYSICS_OBJECT = "PhysicsObject";
    static constexpr const char* PLATFORM = "Platform";
    static constexpr const char* ENEMY_WALL = "EnemyWall";
    static constexpr const char* HERO_WALL = "HeroWall";
    static constexpr const char* CHASM = "Chasm";
    static constexpr const char* CAM_BOX = "CamBox";
    static constexpr const char* FLY_ENEMY = "FlyEnemy";
    static constexpr const char* ZOMBIE_BULLET = "ZombieBullet";
};

// Feature switches; nothing tests them at run time (features are gated by their own entry checks).
struct GameFeatureConfig {
    static constexpr bool ENABLE_BATTLE_PASS = false;
    static constexpr bool ENABLE_SYNC_DATA_FROM_LOCAL_WHEN_LOGIN = false;
    static constexpr bool ENABLE_LOGIN_DEVICE = false;
    static constexpr bool ENABLE_AD_BOOST = false;
    static constexpr bool ENABLE_MERCHANT = false;
    static constexpr bool ENABLE_AD = false;
    static constexpr bool ENABLE_RUBY = false;
    static constexpr bool ENABLE_IAP = false;
    static constexpr bool ENABLE_SHOP = false;
    static constexpr bool ENABLE_REVIVE = false;
    static constexpr bool ENABLE_SEASON_EVENT = false;
    static constexpr bool ENABLE_ATTRIBUTION = false;
    static constexpr bool ENABLE_USER_ACQUISITION = false;
    static constexpr bool ENABLE_SHOP_STAMINA = false;
    static constexpr bool ENABLE_GAMES_SERVICE = false;
    static constexpr bool ENABLE_COMEBACK_GIFT = false;
    static constexpr bool ENABLE_CHECKIN_7_DAY = false;
    static constexpr bool ENABLE_ENDLESS_REWARD = false;
    static constexpr bool ENABLE_START_CHEST = false;
    static constexpr bool ENABLE_POPUP_RATE = false;
};

// Tag names of another game kept in the component; nothing reads them.
struct GameTags {
    static constexpr std::array<const char*, 7> kTags = {
        "Ball",        "BallInactive", "ScoreManager", "DunkHitListener",
        "BasketBoard", "DrawSegment",  "DestroyBall"};
};
