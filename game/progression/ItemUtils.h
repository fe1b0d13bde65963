#pragma once
// The built-in table of stat maxima that hero and gear stat bars are drawn against.
#include <string>
#include <vector>

// One row of the table: the largest value a stat bar of `type` ("gear" or "weapon") shows for a hero
// class (0..3) and a lower-case stat key.
struct MaxStat {
    std::string type;
    int hero_class = 0;
    std::string key;
    float max = 0;
};

class ItemUtils {
public:
    // The table as shipped: 40 rows, the gear rows first, then the weapon rows, class by class.
    static const char* const max_stats_json;

    // The parsed table, parsed on the first call and kept for the life of the app.
    static const std::vector<MaxStat>& GetMaxStats();
    // The maximum of the first row matching the lower-cased type and key and the class; 0 without one.
    static float GetMaxStat(const std::string& type, int hero_class, const std::string& key);

private:
    static std::vector<MaxStat> ParseMaxStats(const char* text);
};
