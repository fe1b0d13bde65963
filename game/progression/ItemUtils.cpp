/*
 * Turns a JSON text compiled into the program into rows and looks up the maximum for one item
 * type, hero class and stat key. The first lookup makes GetMaxStats parse the text through
 * ParseMaxStats; later ones scan the kept rows from the top. A text that does not read as an array
 * leaves the table empty, and every lookup then answers 0.
 */
#include "progression/ItemUtils.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "progression/TextCase.h"

// The adjacent literals join into one string, so the commas between rows sit inside the quotes and
// the last row has none. Types and keys must be lower case, since GetMaxStat lowers only what it
// is asked for.
const char* const ItemUtils::max_stats_json =
    "["
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"hp\",\"max\":8820},"
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"crit_chance\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"max_bullet\",\"max\":150},"
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"cd_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"reload_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":0,\"key\":\"attack\",\"max\":1500},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"hp\",\"max\":8820},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"crit_chance\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"max_bullet\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"cd_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"reload_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":1,\"key\":\"attack\",\"max\":1500},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"hp\",\"max\":8820},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"crit_chance\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"max_bullet\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"cd_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"reload_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":2,\"key\":\"attack\",\"max\":1500},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"hp\",\"max\":8820},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"crit_chance\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"max_bullet\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"cd_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"reload_reduce\",\"max\":5},"
    "{\"type\":\"gear\",\"hero_class\":3,\"key\":\"attack\",\"max\":1500},"
    "{\"type\":\"weapon\",\"hero_class\":0,\"key\":\"dps\",\"max\":2820},"
    "{\"type\":\"weapon\",\"hero_class\":0,\"key\":\"reload\",\"max\":5},"
    "{\"type\":\"weapon\",\"hero_class\":0,\"key\":\"rate\",\"max\":5},"
    "{\"type\":\"weapon\",\"hero_class\":0,\"key\":\"range\",\"max\":30},"
    "{\"type\":\"weapon\",\"hero_class\":1,\"key\":\"dps\",\"max\":2820},"
    "{\"type\":\"weapon\",\"hero_class\":1,\"key\":\"reload\",\"max\":3},"
    "{\"type\":\"weapon\",\"hero_class\":1,\"key\":\"rate\",\"max\":5},"
    "{\"type\":\"weapon\",\"hero_class\":1,\"key\":\"range\",\"max\":30},"
    "{\"type\":\"weapon\",\"hero_class\":2,\"key\":\"dps\",\"max\":2820},"
    "{\"type\":\"weapon\",\"hero_class\":2,\"key\":\"reload\",\"max\":3},"
    "{\"type\":\"weapon\",\"hero_class\":2,\"key\":\"rate\",\"max\":5},"
    "{\"type\":\"weapon\",\"hero_class\":2,\"key\":\"range\",\"max\":30},"
    "{\"type\":\"weapon\",\"hero_class\":3,\"key\":\"dps\",\"max\":2820},"
    "{\"type\":\"weapon\",\"hero_class\":3,\"key\":\"reload\",\"max\":3},"
    "{\"type\":\"weapon\",\"hero_class\":3,\"key\":\"rate\",\"max\":5},"
    "{\"type\":\"weapon\",\"hero_class\":3,\"key\":\"range\",\"max\":30}"
    "]";

std::vector<MaxStat> ItemUtils::ParseMaxStats(const char* text) {
    std::vector<MaxStat> rows;
    nlohmann::json array = engine::json::ParseWithin(text);
    if (!array.is_array()) {
        engine::LogError("the built-in stat maxima do not read as a JSON array");
        return rows;
    }
    for (const auto& item : array) {
        // An entry that is not an object is skipped; the rest of the table still loads.
        if (!item.is_object()) continue;
        MaxStat row;
        row.type = item.value("type", "");
        row.hero_class = item.value("hero_class", 0);
        row.key = item.value("key", "");
        // A missing field takes the default given here, and the default's type sets the result's
        // type: with 0 in place of 0.0f a fractional maximum would be cut to an integer. A field
        // of the wrong JSON type, such as text for a number, throws instead.
        row.max = item.value("max", 0.0f);
        rows.push_back(row);
    }
    return rows;
}

const std::vector<MaxStat>& ItemUtils::GetMaxStats() {
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid afterwards.
    static const std::vector<MaxStat> maxStats = ParseMaxStats(max_stats_json);
    return maxStats;
}

float ItemUtils::GetMaxStat(const std::string& type, int hero_class, const std::string& key) {
    const std::string lowerType = ToLowerText(type);
    const std::string lowerKey = ToLowerText(key);
    // The class is compared exactly: "Weapon" and "Reload" with class 1 find 3, with class 0 they
    // find 5, and class 4 has no row and gives 0.
    for (const MaxStat& row : GetMaxStats())
        if (row.type == lowerType && row.hero_class == hero_class && row.key == lowerKey) return row.max;
    return 0;
}
