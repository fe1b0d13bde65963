/*
 * Hands out one shared hook object per event or query, so data code can call out to subsystems
 * without including them. Each accessor keeps its point in a function-local static, so the first
 * call builds it and later calls return a reference to the same object. A point is built from a
 * name and a fallback handler: the notifications fall back to doing nothing, while the queries
 * fall back to a fixed value or to the default passed in. The constant at the end calls each
 * accessor once, so a new point has to be added to that list as well.
 */
#include "data/DataEvents.h"

namespace DataEvents {

engine::ConnectionPoint<void(const std::string&, const DBGameData&)>& OnCurrencyChanged() {
    // The language runs this initializer once even when two threads make the first call together.
    // The accessor must return a reference, since a handler set on a copy would not reach other
    // callers.
    static engine::ConnectionPoint<void(const std::string&, const DBGameData&)> point{
        "DataEvents.OnCurrencyChanged", [](const std::string&, const DBGameData&) {}};
    return point;
}

engine::ConnectionPoint<void(const DBPlayerHero&)>& PlayerHeroWritten() {
    static engine::ConnectionPoint<void(const DBPlayerHero&)> point{"DataEvents.PlayerHeroWritten",
                                                                    [](const DBPlayerHero&) {}};
    return point;
}

engine::ConnectionPoint<void()>& PlayerHeroesReplaced() {
    static engine::ConnectionPoint<void()> point{"DataEvents.PlayerHeroesReplaced", [] {}};
    return point;
}

engine::ConnectionPoint<void()>& CacheCleared() {
    static engine::ConnectionPoint<void()> point{"DataEvents.CacheCleared", [] {}};
    return point;
}

engine::ConnectionPoint<int(const std::string&, int)>& RemoteConfigInt() {
    // The fallback echoes the caller's default, so asking for a key with default 5 yields 5.
    static engine::ConnectionPoint<int(const std::string&, int)> point{
        "DataEvents.RemoteConfigInt", [](const std::string&, int def) { return def; }};
    return point;
}

engine::ConnectionPoint<std::string(const std::string&, const std::string&)>& RemoteConfigString() {
    // The result is returned by value, so it stays valid even when the caller's default was a
    // temporary string.
    static engine::ConnectionPoint<std::string(const std::string&, const std::string&)> point{
        "DataEvents.RemoteConfigString", [](const std::string&, const std::string& def) { return def; }};
    return point;
}

engine::ConnectionPoint<void(DBGameData&)>& GameDataSaved() {
    // The data is passed by non-const reference, so a handler may change the object that was just
    // saved.
    static engine::ConnectionPoint<void(DBGameData&)> point{"DataEvents.GameDataSaved", [](DBGameData&) {}};
    return point;
}

engine::ConnectionPoint<void(const DBGameData&, const std::string&, const LogParams&, bool, bool)>& AssetChanged() {
    // The header only forward-declares DBGameData and LogParams. That is enough here because the
    // fallback takes them by reference and never looks inside.
    static engine::ConnectionPoint<void(const DBGameData&, const std::string&, const LogParams&, bool, bool)> point{
        "DataEvents.AssetChanged", [](const DBGameData&, const std::string&, const LogParams&, bool, bool) {}};
    return point;
}

engine::ConnectionPoint<void(const std::string&, const std::string&)>& UserPropertyChanged() {
    static engine::ConnectionPoint<void(const std::string&, const std::string&)> point{
        "DataEvents.UserPropertyChanged", [](const std::string&, const std::string&) {}};
    return point;
}

engine::ConnectionPoint<std::string()>& LanguageCode() {
    // The explicit std::string makes the lambda return an owned string instead of a pointer to the
    // literal.
    static engine::ConnectionPoint<std::string()> point{"DataEvents.LanguageCode", [] { return std::string("en"); }};
    return point;
}

engine::ConnectionPoint<std::string()>& ChosenHeroId() {
    static engine::ConnectionPoint<std::string()> point{"DataEvents.ChosenHeroId", [] { return std::string(); }};
    return point;
}

engine::ConnectionPoint<void(const std::string&)>& SaveChosenHeroId() {
    static engine::ConnectionPoint<void(const std::string&)> point{"DataEvents.SaveChosenHeroId", [](const std::string&) {}};
    return point;
}

engine::ConnectionPoint<int()>& MaxWorldAvailable() {
    // 1 << 20 is 1048576, a finite number that stands for "no limit", so comparisons against it
    // need no special case.
    static engine::ConnectionPoint<int()> point{"DataEvents.MaxWorldAvailable", [] { return 1 << 20; }};
    return point;
}

engine::ConnectionPoint<std::pair<float, float>()>& LuckyStatRange() {
    // The first value is the lower end of the range and the second the upper end.
    static engine::ConnectionPoint<std::pair<float, float>()> point{
        "DataEvents.LuckyStatRange", [] { return std::pair<float, float>{0.5f, 1.0f}; }};
    return point;
}

engine::ConnectionPoint<float()>& RandomLuckyStat() {
    static engine::ConnectionPoint<float()> point{"DataEvents.RandomLuckyStat", [] { return 1.0f; }};
    return point;
}

engine::ConnectionPoint<int()>& EndlessUnlockWorld() {
    static engine::ConnectionPoint<int()> point{"DataEvents.EndlessUnlockWorld", [] { return 8; }};
    return point;
}

engine::ConnectionPoint<void(int)>& ResetBattlePassDailyTasks() {
    static engine::ConnectionPoint<void(int)> point{"DataEvents.ResetBattlePassDailyTasks", [](int) {}};
    return point;
}

engine::ConnectionPoint<int()>& BestWorld() {
    // With both fallbacks in place the best world, 0, stays below the endless mode's 8.
    static engine::ConnectionPoint<int()> point{"DataEvents.BestWorld", [] { return 0; }};
    return point;
}

engine::ConnectionPoint<std::pair<float, float>()>& HeroTotalPower() {
    // The order matters to callers: first is the sum over the owned heroes, second is the best
    // single power.
    static engine::ConnectionPoint<std::pair<float, float>()> point{
        "DataEvents.HeroTotalPower", [] { return std::pair<float, float>{0.0f, 0.0f}; }};
    return point;
}

namespace {
// Each point is made on first use (safe from any translation unit's start-up); touching them here lists
// them all from start-up on.
[[maybe_unused]] const bool kListed =
    (OnCurrencyChanged(), PlayerHeroWritten(), PlayerHeroesReplaced(), CacheCleared(), RemoteConfigInt(),
     RemoteConfigString(), HeroTotalPower(), GameDataSaved(), AssetChanged(), UserPropertyChanged(), LanguageCode(),
     ChosenHeroId(), SaveChosenHeroId(), MaxWorldAvailable(), LuckyStatRange(), RandomLuckyStat(),
     EndlessUnlockWorld(), ResetBattlePassDailyTasks(), BestWorld(), true);
}  // namespace

}  // namespace DataEvents
