#include "data/DataEvents.h"

namespace DataEvents {

engine::ConnectionPoint<void(const std::string&, const DBGameData&)>& OnCurrencyChanged() {
    static engine::ConnectionPoint<void(const std::string&, const DBGameData&)> point{
        "DataEvents.OnCurrencyChanged", [](const std::string&, const DBGameData&) {}};
    return point;
}

engine::ConnectionPoint<std::shared_ptr<HeroModel>(const DBPlayerHero&)>& GetHeroFromPlayerHero() {
    static engine::ConnectionPoint<std::shared_ptr<HeroModel>(const DBPlayerHero&)> point{
        "DataEvents.GetHeroFromPlayerHero", [](const DBPlayerHero&) { return std::shared_ptr<HeroModel>(); }};
    return point;
}

engine::ConnectionPoint<int(const std::string&, int)>& RemoteConfigInt() {
    static engine::ConnectionPoint<int(const std::string&, int)> point{
        "DataEvents.RemoteConfigInt", [](const std::string&, int def) { return def; }};
    return point;
}

engine::ConnectionPoint<std::string(const std::string&, const std::string&)>& RemoteConfigString() {
    static engine::ConnectionPoint<std::string(const std::string&, const std::string&)> point{
        "DataEvents.RemoteConfigString", [](const std::string&, const std::string& def) { return def; }};
    return point;
}

engine::ConnectionPoint<std::pair<float, float>()>& HeroTotalPower() {
    static engine::ConnectionPoint<std::pair<float, float>()> point{
        "DataEvents.HeroTotalPower", [] { return std::pair<float, float>{0.0f, 0.0f}; }};
    return point;
}

namespace {
// Each point is made on first use (safe from any translation unit's start-up); touching them here lists
// them all from start-up on.
[[maybe_unused]] const bool kListed =
    (OnCurrencyChanged(), GetHeroFromPlayerHero(), RemoteConfigInt(), RemoteConfigString(), HeroTotalPower(), true);
}  // namespace

}  // namespace DataEvents
