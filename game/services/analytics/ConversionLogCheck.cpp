/*
 * Advances a stored counter for watched event names and sends an extra, numbered event when the
 * new count matches a row of the list. CheckEvent counts through CheckCount, so calling both for
 * one event would count it twice.
 */
#include "services/analytics/ConversionLogCheck.h"

#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "services/MVGameLog.h"

const std::vector<EventCheck>& ConversionLogCheck::list_conversion_event() {
    static const std::vector<EventCheck> list = {
        {"reroll_ad", 2},        {"reroll_ad", 3},        {"merchant_buy", 2},     {"stamina_ads", 2},
        {"stamina_ads", 3},      {"revive_gem", 2},       {"revive_gem", 3},       {"revive_gem", 4},
        {"Chest1_shop_ruby", 3}, {"Chest1_shop_ruby", 4}, {"Chest2_shop_ruby", 3}, {"Chest2_shop_ruby", 4},
        {"Shard1_shop_ruby", 2},
    };
    return list;
}

int ConversionLogCheck::CheckCount(const std::string& eventName) {
    for (const EventCheck& check : list_conversion_event()) {
        if (check.event_name != eventName) continue;
        int count = GamePlayerPrefs::GetInt(CounterKey(eventName), 0) + 1;
        GamePlayerPrefs::SetInt(CounterKey(eventName), count);
        // Leaves at the first matching row; "revive_gem" has three, and going on would count one
        // event three times.
        return count;
    }
    return 0;
}

void ConversionLogCheck::CheckEvent(const std::string& eventName, const LogData* parameters) {
    int count = CheckCount(eventName);
    if (count <= 0) return;
    for (const EventCheck& check : list_conversion_event()) {
        // The second "reroll_ad" logs "reroll_ad_x2"; the fourth matches no row and logs nothing.
        if (check.event_name != eventName || check.event_count != count) continue;
        std::string name = eventName + "_x" + std::to_string(count);
        SimpleLog::Log("Check conversion event ", name);
        MVGameLog::BaseLog2(name, parameters, false, true);
        return;
    }
}
