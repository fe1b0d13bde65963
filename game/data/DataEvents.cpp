#include "data/DataEvents.h"

namespace DataEvents {

std::function<void(const std::string&, const DBGameData&)>& OnCurrencyChanged() {
    static std::function<void(const std::string&, const DBGameData&)> hook = [](const std::string&,
                                                                                const DBGameData&) {};
    return hook;
}

std::function<std::shared_ptr<HeroModel>(const DBPlayerHero&)>& GetHeroFromPlayerHero() {
    static std::function<std::shared_ptr<HeroModel>(const DBPlayerHero&)> hook = [](const DBPlayerHero&) {
        return std::shared_ptr<HeroModel>();
    };
    return hook;
}

std::function<int(const std::string&, int)>& RemoteConfigInt() {
    static std::function<int(const std::string&, int)> hook = [](const std::string&, int def) { return def; };
    return hook;
}

std::function<std::string(const std::string&, const std::string&)>& RemoteConfigString() {
    static std::function<std::string(const std::string&, const std::string&)> hook =
        [](const std::string&, const std::string& def) { return def; };
    return hook;
}

std::function<std::pair<float, float>()>& HeroTotalPower() {
    static std::function<std::pair<float, float>()> hook = [] { return std::pair<float, float>{0.0f, 0.0f}; };
    return hook;
}

}  // namespace DataEvents
