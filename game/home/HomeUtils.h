#pragma once
// The pacing of the home screen's ruby-for-an-advert grant, measured in server time.
#include <optional>

#include "engine/platform/DateTime.h"

class HomeUtils {
public:
    static constexpr const char* PREF_LAST_SHOW_ADS_RUBY = "pref_last_show_ads_ruby";

    // Remote "home_ads_ruby" minutes (0 switches the grant off) have passed since the last grant, or
    // there was none.
    static bool CanShowBtnRuby();
    static void TrackRubyAdsOpen();

private:
    static std::optional<engine::DateTime> LastGrant();
};
