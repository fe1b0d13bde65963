/*
 * Decides whether a conditional offer qualifies and where the present moment falls in its time
 * window. Conditions are short texts cut at a comparison operator and compared with the dollars
 * spent or a hero's level; achievement conditions name tasks instead. FindStart picks the window's
 * key and start for both CheckTimeAvail, which may store a new start, and GetTimeOffer, which only
 * reads. Those two repeat the same window arithmetic, so a change to one has to be made in the
 * other, or countdowns will disagree with what is shown.
 */
#include "economy/ShopOfferUtils.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/GachaTables.h"
#include "data/tables/SeedRules.h"
#include "economy/ShopUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Invariant.h"
#include "liveops/AchievementUtils.h"

namespace {

// Rows with this condition type can be tracked per equipment key, and GetHomeMenuOffer collects
// them separately.
constexpr const char* kFuseCondition = "Fuse";

// A number written in the invariant culture; a text that does not read whole as a number counts as 0.
float ReadFloat(const std::string& text) {
    float value = 0;
    return engine::TryParseFloat(text, value) ? value : 0.0f;
}

int ReadInt(const std::string& text) {
    int value = 0;
    return engine::TryParseInt(text, value) ? value : 0;
}

// The first operator of compare_op, in its order, that occurs in the text, with its position.
std::optional<std::pair<size_t, std::string>> FindOperator(const std::string& condition) {
    for (const char* op : ShopOfferUtils::compare_op) {
        size_t at = condition.find(op);
        if (at != std::string::npos) return std::make_pair(at, std::string(op));
    }
    return std::nullopt;
}

// The window's key and kind, and its start: the configured start, else the start stored for the key.
struct WindowStart {
    bool isFuse = false;
    std::string key;
    std::optional<engine::DateTime> start;
};

// A fuse row without a fuse key falls back to its name code and is then looked up as an ordinary
// offer. A configured start wins over a stored one, so such an offer shares one start among all
// players.
WindowStart FindStart(const DBShopItem& item, const std::string& fuseItemKey) {
    WindowStart w;
    w.isFuse = item.cond_type == kFuseCondition && !fuseItemKey.empty();
    w.key = w.isFuse ? fuseItemKey : item.name_code;
    const ShopItemData& data = ShopOfferUtils::DataOf(item);
    w.start = data.start_time ? data.start_time : DBHelper::GetOfferStartTime(w.isFuse, w.key);
    return w;
}

// Whole periods of `repeat` minutes that have passed; 0 without a period.
int64_t PassedPeriods(double elapsedMinutes, int repeatMinutes) {
    if (repeatMinutes == 0) return 0;
    // The elapsed time is cut to whole minutes before the integer division: 3000.5 minutes with a
    // repeat of 1440 gives 3000 / 1440 = 2.
    return static_cast<int64_t>(std::trunc(elapsedMinutes)) / repeatMinutes;
}

float UsdSpent() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data ? gameData->data->usd_spent : 0.0f;
}

std::shared_ptr<DBPlayerHero> OwnedHero(const LevelCondition& condition) {
    return DBHelper::GetDBPlayerHeroByNameCode(condition.heroNameCode);
}

}  // namespace

// The fallback is a static, so the returned reference stays valid; otherwise it points into the
// row's own data and must not outlive it.
const ShopItemData& ShopOfferUtils::DataOf(const DBShopItem& item) {
    static const ShopItemData none;
    return item.data ? *item.data : none;
}

bool ShopOfferUtils::Compare(float a, float b, const std::string& op) {
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == "=") return a == b;
    return false;
}

// With ">=5" as start and ">=20" as end, the offer holds from 5 dollars up to just under 20. Two
// empty texts always hold.
bool ShopOfferUtils::CheckSpend(const std::string& a_cond, const std::string& e_cond) {
    return (a_cond.empty() || CheckSpend(a_cond)) && (e_cond.empty() || !CheckSpend(e_cond));
}

bool ShopOfferUtils::CheckSpend(const std::string& condition) {
    auto found = FindOperator(condition);
    if (!found) return false;
    const auto& [at, op] = *found;
    std::string left = condition.substr(0, at);
    // Skips the whole operator, whose length is one or two characters: "usd>=4.99" splits at 3
    // into "usd" and "4.99". The left part only goes to the log; the value compared is always the
    // dollars spent.
    std::string right = condition.substr(at + op.size());
    engine::LogInfo("condition: {} at {} of {}: \"{}\" \"{}\"", op, at, condition.size(), left, right);
    return Compare(UsdSpent(), ReadFloat(right), op);
}

// "level_knight>=5" is cut at 12 and gives prefix "level", hero "knight", operator ">=" and level
// 5. A text with no operator or fewer than two parts gives an empty record, which CheckLevel
// recognises by its empty prefix.
LevelCondition ShopOfferUtils::ParseLevel(const std::string& condition) {
    auto found = FindOperator(condition);
    if (!found) return {};
    const auto& [at, op] = *found;
    int n = ReadInt(condition.substr(at + op.size()));
    std::vector<std::string> parts = SeedRules::Split(condition.substr(0, at), '_');
    if (parts.size() < 2) return {};
    engine::LogInfo("parse condition level {}: {} {} {} {}", condition, parts[0], parts[1], op, n);
    return LevelCondition{parts[0], parts[1], n, op};
}

// With "level_knight>=5" and "level_knight>=10" the offer shows at levels 5 to 9. Unlike in
// CheckSpend, an empty condition fails the check. The two conditions may name different heroes,
// and both heroes must be owned.
bool ShopOfferUtils::CheckLevel(const std::string& a_cond, const std::string& e_cond) {
    LevelCondition start = ParseLevel(a_cond);
    if (start.prefix.empty()) return false;
    auto startHero = OwnedHero(start);
    if (!startHero || !Compare(static_cast<float>(startHero->level), static_cast<float>(start.n), start.op))
        return false;
    LevelCondition end = ParseLevel(e_cond);
    if (end.prefix.empty()) return false;
    auto endHero = OwnedHero(end);
    if (!endHero) return false;
    return !Compare(static_cast<float>(endHero->level), static_cast<float>(end.n), end.op);
}

bool ShopOfferUtils::CheckAchievement(const std::string& a_cond, const std::string& e_cond) {
    // Both tasks must be rows of the task table: an unknown end task would otherwise never end the offer.
    if (!DBHelper::GetAchievement(a_cond) || !DBHelper::GetAchievement(e_cond)) return false;
    return AchievementUtils::CheckAchievementSuccess(a_cond) &&
           !AchievementUtils::CheckAchievementSuccess(e_cond);
}

// The condition matters only while no start is known; once there is one, the clock alone decides.
bool ShopOfferUtils::CheckTimeAvail(bool passCondition, const DBShopItem& item,
                                    const std::string& fuseItemKey) {
    WindowStart w = FindStart(item, fuseItemKey);
    engine::DateTime now = engine::DateTime::Now();
    if (!w.start) {
        if (!passCondition) return false;
        // Without game data nothing is stored, yet the offer still shows for this call, and the
        // next call tries again.
        if (auto gameData = DBHelper::GetGameData()) {
            DBHelper::SetOfferStartTime(w.key, w.isFuse, now);
            DBHelper::SaveGameData(gameData);
        }
        return true;
    }
    const ShopItemData& data = DataOf(item);
    // An offer without a duration never runs out once it has a start.
    if (data.duration.empty()) return true;
    int d = MyUtils::ParseTime(data.duration);
    double t = (now - *w.start).TotalMinutes();
    // Both sides are in minutes, and the window excludes its end: at exactly `d` minutes the offer
    // is over.
    if (data.repeat.empty()) return t < d;
    int r = MyUtils::ParseTime(data.repeat);
    // Taking off the passed periods leaves the time inside the current one. With a duration of 60
    // and a repeat of 1440, 2900 minutes leave 20, which is inside, and 3000.5 leave 120.5, which
    // is not.
    return t - static_cast<double>(r) * static_cast<double>(PassedPeriods(t, r)) < d;
}

OfferWindow ShopOfferUtils::GetTimeOffer(const DBShopItem& item, const std::string& fuseItemKey) {
    WindowStart w = FindStart(item, fuseItemKey);
    engine::DateTime now = engine::DateTime::Now();
    // An offer not yet started gets two equal bounds, so there is no time left to count.
    if (!w.start) return OfferWindow{false, false, now, now};
    const ShopItemData& data = DataOf(item);
    // An endless offer has started but has no window to count down, so inWindow stays false.
    if (data.duration.empty()) return OfferWindow{true, false, now, now};
    int d = MyUtils::ParseTime(data.duration);
    double t = (now - *w.start).TotalMinutes();
    OfferWindow window;
    if (data.repeat.empty()) {
        window.windowStart = *w.start;
        window.inWindow = t < d;
    } else {
        int r = MyUtils::ParseTime(data.repeat);
        double passed = static_cast<double>(r) * static_cast<double>(PassedPeriods(t, r));
        // Moves the start to the current period: a Monday 08:00 start with a repeat of 1440 and
        // 3000.5 minutes gone gives Wednesday 08:00. With a duration of 60 the end is 09:00,
        // already past, and inWindow is false.
        window.windowStart = w.start->AddMinutes(passed);
        window.inWindow = t - passed < d;
    }
    window.windowEnd = window.windowStart.AddMinutes(d);
    window.started = window.inWindow;
    return window;
}

// Building the list is not a pure read: the visibility check can reach CheckTimeAvail, which
// stores a start for a newly qualifying offer.
std::vector<std::shared_ptr<DBShopItem>> ShopOfferUtils::GetHomeMenuOffer() {
    std::vector<std::shared_ptr<DBShopItem>> offers;
    for (const auto& category : DBHelper::GetListShopCategory()) {
        if (!category || !ShopUtils::CanShowShopCategory(*category)) continue;
        // The strip flag is tested before the visibility check, so rows that do not belong on the
        // strip do not get a window started from here.
        for (const auto& item : DBHelper::GetListShopItems(category->name_code))
            if (item && DataOf(*item).smm == 1 && ShopUtils::CanShowMenuOfferItem(*item))
                offers.push_back(item);
    }
    // Fuse rows are taken by condition type, whatever their section or strip flag.
    for (const auto& item : DBHelper::GetListShopItemByCond(kFuseCondition))
        if (item && ShopUtils::CanShowMenuOfferItem(*item)) offers.push_back(item);
    return offers;
}

// ShopUtils uses this to keep such offers off the home strip while the hero list is locked.
bool ShopOfferUtils::IsHeroOffer(const DBShopItem& item) {
    return BoxHasItem(item, "Shard");
}

bool ShopOfferUtils::IsSkinOffer(const DBShopItem& item) {
    return BoxHasItem(item, "Skin");
}

// One matching row is enough; the name must match exactly, and an empty box gives false.
bool ShopOfferUtils::BoxHasItem(const DBShopItem& item, const std::string& itemName) {
    for (const auto& row : DBHelper::GetListGachaBox(item.box))
        if (row && row->item == itemName) return true;
    return false;
}
