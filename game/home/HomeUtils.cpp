/*
 * Decides whether the ruby advert button may be shown, by comparing the server clock with a grant
 * time kept as decimal text in the player prefs. TrackRubyAdsOpen writes that text and LastGrant
 * parses it back for CanShowBtnRuby.
 */
#include "home/HomeUtils.h"

#include <cstdlib>
#include <string>

#include "app/GamePlayerPrefs.h"
#include "engine/core/Log.h"
#include "run/GameDataManager.h"
#include "services/remote_config/MyFirebase.h"

std::optional<engine::DateTime> HomeUtils::LastGrant() {
    std::string text = GamePlayerPrefs::GetString(PREF_LAST_SHOW_ADS_RUBY, "");
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long long binary = std::strtoll(text.c_str(), &end, 10);
    // The whole text must parse: "12ab" stops at 'a' and counts as no grant.
    if (!end || *end != '\0') {
        engine::LogWarning("home ads ruby: stored time \"{}\" is not a date; treated as never", text);
        return std::nullopt;
    }
    return engine::DateTime::FromBinary(binary);
}

bool HomeUtils::CanShowBtnRuby() {
    int minutes = MyFirebase::GetRemoteConfigInt(MyFirebase::HOME_ADS_RUBY, 0);
    if (minutes <= 0) return false;
    auto last = LastGrant();
    if (!last) return true;
    double elapsed = (GameDataManager::getInstance()->m_ServerTime - *last).TotalMinutes();
    // With 30 minutes configured, 29.9 elapsed answers false and 30.0 true.
    return elapsed >= minutes;
}

void HomeUtils::TrackRubyAdsOpen() {
    GamePlayerPrefs::SetString(PREF_LAST_SHOW_ADS_RUBY,
                               std::to_string(GameDataManager::getInstance()->m_ServerTime.ToBinary()));
}
