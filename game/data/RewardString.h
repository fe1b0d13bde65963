#pragma once
// The reward-string format ("Ruby:100;KeyWood:1;Shard:5:Hank;Weapon:2:1;bp_boost/hp:10"), read one item
// at a time without touching any table. The gacha turns the items into reward bundles; the seed builder
// holds the seed's reward texts to the same reader.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One reward-string item as read, before anything is resolved.
struct RewardStringItem {
    enum class Form { Count, Shard, TypedEquipment, EquipmentCode, BpBoost };
    Form form = Form::Count;
    std::string name;  // the first field
    int count = 0;
    int rarity = 0;
    std::string hero;   // Shard: empty = one random hero
    std::string stat;   // BpBoost: the text after the first "/" up to the next one
    float percent = 0;  // BpBoost
};

namespace RewardString {

// Item names written as Name:count.
const std::vector<std::string>& CountNames();
// Item names written as Name:rarity:count (an equipment of that kind).
const std::vector<std::string>& TypedEquipmentNames();

// A field as a whole int ("-1", "12"); nullopt for an empty field, spaces, a sign "+" or trailing text.
std::optional<int> ReadInt(const std::string& field);

// Reads one reward-string item. `isEquipmentCode` decides the names outside the fixed vocabulary. Nullopt
// when the item is no reward-string item or lacks a field its form needs; `problem` (when given) receives
// every deviation from the form, also those the game tolerates (a field that is not a number counts as 0,
// extra fields are ignored), so the seed builder can be strict.
std::optional<RewardStringItem> ParseItem(const std::string& rewardItem,
                                          const std::function<bool(const std::string&)>& isEquipmentCode,
                                          std::string* problem = nullptr);

}  // namespace RewardString
