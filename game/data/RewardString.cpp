/*
 * Reads one colon-separated reward text into a RewardStringItem, leaving codes and hero names
 * unresolved. ParseItem splits the text, chooses a form by the first field and passes the fields
 * to that form's helper. Text that cannot be read yields nullopt, while a tolerated slip still
 * yields an item, and both leave a message in the caller's optional problem string.
 */
#include "data/RewardString.h"

#include <algorithm>
#include <charconv>

#include "data/tables/SeedRules.h"
#include "engine/platform/Invariant.h"

// from_chars stops at the first character it cannot use, so the end check is what rejects "12a"; a
// number too large for int fails through ec.
std::optional<int> RewardString::ReadInt(const std::string& field) {
    int value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the first message only, so a caller that reuses one string for several items has to clear
// it in between.
void Note(std::string* problem, const std::string& text) {
    if (problem && problem->empty()) *problem = text;
}

// Bad text becomes 0 and the item survives: "Ruby:abc" reads as count 0 with a note. Negative
// numbers pass without one.
int ReadField(const std::string& text, const std::string& item, std::string* problem) {
    auto value = RewardString::ReadInt(text);
    if (!value) Note(problem, "\"" + item + "\": \"" + text + "\" is not a number");
    return value.value_or(0);
}

// Notes every wrong field count but fails only on too few. With 2 needed, "Ruby:100:7" is noted
// and accepted, "Ruby" noted and refused. Callers index the fields only after a true result.
bool HasFields(const std::vector<std::string>& fields, size_t needed, const std::string& item,
               const std::string& form, std::string* problem) {
    if (fields.size() != needed) Note(problem, "\"" + item + "\" should have the form " + form);
    return fields.size() >= needed;
}

std::optional<RewardStringItem> ParseShard(const std::vector<std::string>& fields, const std::string& text,
                                           std::string* problem) {
    if (!HasFields(fields, 3, text, "Shard:count:hero", problem)) return std::nullopt;
    RewardStringItem item;
    item.form = RewardStringItem::Form::Shard;
    item.count = ReadField(fields[1], text, problem);
    item.hero = fields[2];
    return item;
}

std::optional<RewardStringItem> ParseBpBoost(const std::vector<std::string>& fields, const std::string& text,
                                             std::string* problem) {
    const std::string& name = fields[0];
    size_t slash = name.find('/');
    if (slash == std::string::npos) {
        Note(problem, "\"" + text + "\" names no stat after \"/\"");
        return std::nullopt;
    }
    if (!HasFields(fields, 2, text, "bp_boost/stat:percent", problem)) return std::nullopt;
    RewardStringItem item;
    item.form = RewardStringItem::Form::BpBoost;
    size_t next = name.find('/', slash + 1);
    // For "bp_boost/hp/x" the slashes are at 8 and 11, so 11 - 8 - 1 = 2 characters are taken:
    // "hp".
    item.stat = name.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    if (!engine::TryParseFloat(fields[1], item.percent))
        Note(problem, "\"" + text + "\": \"" + fields[1] + "\" is not a number");
    return item;
}

// Rarity comes before count: "Weapon:2:1" is rarity 2, count 1. Neither is range-checked here.
std::optional<RewardStringItem> ParseRarityCount(const std::vector<std::string>& fields,
                                                 const std::string& text, RewardStringItem::Form form,
                                                 std::string* problem) {
    if (!HasFields(fields, 3, text, fields[0] + ":rarity:count", problem)) return std::nullopt;
    RewardStringItem item;
    item.form = form;
    item.rarity = ReadField(fields[1], text, problem);
    item.count = ReadField(fields[2], text, problem);
    return item;
}

}  // namespace

const std::vector<std::string>& RewardString::CountNames() {
    static const std::vector<std::string> names{
        "Gold",      "Ruby",     "Stamina",         "Revive",         "HealthKit",     "Medal",
        "KeyGold",   "KeyWood",  "EKey0",           "EKey1",          "EKey2",         "EKey3",
        "Component", "Material", "ComponentWeapon", "ComponentArmor", "ComponentGear", "Element",
        "Element0",  "Element1", "Element2",        "Element3",       "Element1000"};
    return names;
}

const std::vector<std::string>& RewardString::TypedEquipmentNames() {
    static const std::vector<std::string> names{"Weapon", "Armor", "Gear", "Equipment"};
    return names;
}

std::optional<RewardStringItem> RewardString::ParseItem(
    const std::string& rewardItem, const std::function<bool(const std::string&)>& isEquipmentCode,
    std::string* problem) {
    // The first field is used unchecked below, so Split has to return at least one field even for
    // empty text.
    std::vector<std::string> fields = SeedRules::Split(rewardItem, ':');
    const std::string& name = fields[0];
    std::optional<RewardStringItem> item;
    if (name.empty()) {
        Note(problem, "reward \"" + rewardItem + "\" has no item name");
    } else if (Contains(CountNames(), name)) {
        if (HasFields(fields, 2, rewardItem, name + ":count", problem)) {
            item = RewardStringItem{};
            item->count = ReadField(fields[1], rewardItem, problem);
        }
    } else if (name == "Shard") {
        item = ParseShard(fields, rewardItem, problem);
    } else if (StartsWith(name, "bp_boost")) {
        // Matched by prefix because the stat is part of the first field, as in "bp_boost/hp".
        item = ParseBpBoost(fields, rewardItem, problem);
    } else if (Contains(TypedEquipmentNames(), name)) {
        item = ParseRarityCount(fields, rewardItem, RewardStringItem::Form::TypedEquipment, problem);
    } else if (isEquipmentCode && isEquipmentCode(name)) {
        // Asked last, so a code equal to a fixed name never reaches the callback; with no
        // callback, names outside the vocabulary are refused.
        item = ParseRarityCount(fields, rewardItem, RewardStringItem::Form::EquipmentCode, problem);
    } else {
        Note(problem, "\"" + name + "\" is no reward item");
    }
    // The helpers leave the name empty; it is filled here for all forms, and a boost keeps its
    // whole first field.
    if (item) item->name = name;
    return item;
}
