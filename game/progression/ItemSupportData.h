#pragma once
// One stat line of an item as the stat panels show it, with how it compares to another item.
#include <string>
#include <utility>

enum class SupportDataDisplayType { Normal = 0, Better = 1, Worse = 2 };

struct ItemSupportData {
    std::string key;  // the stat name
    float value = 0;
    std::string type;  // the item type, e.g. "gear"
    int hero_class = 0;
    SupportDataDisplayType displayType = SupportDataDisplayType::Normal;

    ItemSupportData() = default;
    ItemSupportData(std::string key, float value, std::string type, int heroClass)
        : key(std::move(key)), value(value), type(std::move(type)), hero_class(heroClass) {}
};
