#pragma once
// The notices shown on the home screen. The table exists only when the shipped file holds it.
#include "engine/core/ConnectionPoint.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/DBTable.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/RowLookup.h"

// The JSON of DBHomeNotice.db_data: who sees the notice and how it looks.
struct HomeNoticeData {
    int level_min = 0;
    int level_max = 0;
    std::string segment;
    int show_time = 0;
    std::string img;
    std::string action_name;
    std::string note;
    bool check = false;
    std::string platform;
    int custom_bg = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<HomeNoticeData>& Fields();
};

// A home-screen notice, found by `notice_id` (LookupKey).
class DBHomeNotice : public CachableObject {
public:
    int id = 0;
    int notice_id = 0;
    int version = 0;
    std::string exclude_level;
    std::string action_type;
    std::string action;
    std::optional<OrderedMap<std::string>> title;  // by language code
    std::optional<OrderedMap<std::string>> desc;   // by language code
    std::shared_ptr<HomeNoticeData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(notice_id); }

    // The text for the player's chosen language ("en" when none is chosen); nullopt when the map has no
    // entry for it.
    std::optional<std::string> getTitle() const { return TextFor(title, CurrentLanguage()); }
    std::optional<std::string> getDesc() const { return TextFor(desc, CurrentLanguage()); }
    static std::optional<std::string> TextFor(const std::optional<OrderedMap<std::string>>& texts,
                                              const std::string& language);
    // The player's chosen language code ("en" when none is chosen).
    static std::string CurrentLanguage();

    static const DBTable<DBHomeNotice>& Table();
};
