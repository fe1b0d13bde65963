#pragma once
// Small data helpers and three preference key names kept for the data service.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DataUtils {
public:
    static constexpr const char* PREF_PLAYER_ID = "dataservice_player_id";
    static constexpr const char* PREF_DEVICE_ID = "dataservice_device_id";
    static constexpr const char* PREF_TOKEN = "dataservice_token";

    // Minutes of a duration text: a number and its unit "d", "h" or "m" ("1.5h" is 90); 0 for anything else.
    static int ParseMinutes(std::string_view text);

    // The keys of a text-to-float map, in the map's order.
    template <typename Map>
    static std::vector<std::string> GetKeys(const Map& map) {
        std::vector<std::string> keys;
        for (const auto& entry : map) keys.push_back(entry.first);
        return keys;
    }
};
