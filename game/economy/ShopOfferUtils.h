#pragma once
// Offer conditions and time windows of shop items: spend and hero-level conditions, achievement
// conditions, the per-player window of an offer, and the home offer strip's list.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/ShopTables.h"
#include "engine/platform/DateTime.h"

// A hero-level condition "<prefix>_<hero name code><operator><level>", read apart.
struct LevelCondition {
    std::string prefix;
    std::string heroNameCode;
    int n = 0;
    std::string op;
};

// An offer's time window: whether it has started, whether now is inside it, and its bounds.
struct OfferWindow {
    bool started = false;
    bool inWindow = false;
    engine::DateTime windowStart;
    engine::DateTime windowEnd;
};

class ShopOfferUtils {
public:
    // Tried in this order, so ">=" is never read as ">" followed by a number starting with "=".
    static constexpr std::array<const char*, 5> compare_op = {">=", "<=", ">", "<", "="};

    // The item's JSON data; an item without one reads as all defaults.
    static const ShopItemData& DataOf(const DBShopItem& item);

    // Any operator text other than the five gives false.
    static bool Compare(float a, float b, const std::string& op);

    // Holds from the start condition until the end condition holds; an empty condition does not count.
    static bool CheckSpend(const std::string& a_cond, const std::string& e_cond);
    // US dollars spent compared with the number after the operator; an operator-free text is false.
    static bool CheckSpend(const std::string& condition);
    // Both conditions are needed: shown from the start level until the end level is reached.
    static bool CheckLevel(const std::string& a_cond, const std::string& e_cond);
    static LevelCondition ParseLevel(const std::string& condition);
    // The start task is achieved and the end task is not.
    static bool CheckAchievement(const std::string& a_cond, const std::string& e_cond);

    // Starts the window of a qualifying offer on first sight and answers whether now is inside it. A
    // "Fuse" item with a fuse key keeps its window per equipment key, any other item per name code.
    static bool CheckTimeAvail(bool passCondition, const DBShopItem& item, const std::string& fuseItemKey);
    // The window for countdowns; nothing is stored.
    static OfferWindow GetTimeOffer(const DBShopItem& item, const std::string& fuseItemKey);

    // Items of the home offer strip, unsorted: shown sections' strip items, then every fuse item shown.
    static std::vector<std::shared_ptr<DBShopItem>> GetHomeMenuOffer();
    static bool IsHeroOffer(const DBShopItem& item);
    static bool IsSkinOffer(const DBShopItem& item);

private:
    static bool BoxHasItem(const DBShopItem& item, const std::string& itemName);
};
