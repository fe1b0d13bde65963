#pragma once
// Build-time switches and fixed numbers. The request-signing pass phrase and the outside services' keys
// are settings of the build configuration (GameConstants::BuildConfigs), with built-in defaults; none of
// them is ever logged.
#include <string>

class Constants {
public:
    static constexpr int APP_VERSION_CODE = 39;
    static inline bool TEST_MODE = false;
    static inline bool SHOW_LOG = false;  // test log panel; flipped by the test server popup
    static constexpr bool USE_ASSET_BUNDLE = false;
    static constexpr bool TEST_LOCAL_DATA = false;
    static constexpr bool TEST_MAP = false;
    static constexpr bool TEST_ASSETBUNDLE_LOCAL = false;
    static constexpr bool TEST_SHOP_ITEM = false;
    static constexpr bool TEST_BANNER = false;
    static constexpr int MAX_WORLD = 8;
    static constexpr bool TEST_EVENT = false;
    static constexpr bool TEST_ENDLESS = false;
    static constexpr float REMOTE_CONFIG_TIME_OUT = 6.0f;
    static constexpr float REMOTE_CONFIG_TIME_OUT_FIRST = 5.0f;
    static constexpr bool ENABLE_ATTRIBUTION_FIRST = false;
    static constexpr bool ENABLE_ATTRIBUTION_REVENUE = true;
    static inline const std::string ADS_SDK_KEY;
    static inline const std::string ADS_GAME_ID_IOS;
    static inline const std::string ADS_GAME_ID_ANDROID;

    // The 18-character default of the request-signing phrase; the game server must use the same.
    static constexpr const char* kDefaultPassPhrase = "rqm-sign-phrase-18";
    // The phrase of this build: the build configuration's "pass_phrase" when it sets one, else the default.
    static const std::string& PASS_PHRASE();
    // The advert mediation's Android app key, from the build configuration.
    static std::string MEDIATION_APP_KEY();
};
