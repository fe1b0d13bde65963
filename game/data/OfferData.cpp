/*
 * Holds a bundle of rewards and converts it between three forms: amounts per kind, a list of
 * displayable reward lines, and JSON text. FromListItemReward folds lines into a new bundle
 * through AddLine, and GetListItemRewardData goes the other way, skipping amounts that are not
 * positive and localizing names in a last pass. AddOffer and the two multiply methods change a
 * bundle in place. Equipment is held by shared pointer, so merged, multiplied and cloned bundles
 * refer to the same item objects, and a change to one item shows in all of them.
 */
#include "data/OfferData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "data/ItemRewardData.h"

namespace {

// Entries are copied first, so a map added into itself doubles every value.
template <typename Map>
void AddMap(Map& target, const Map& source) {
    const Map copy = source;
    // Indexing creates an absent key with amount 0, so a key found only in the source arrives with
    // its full amount.
    for (const auto& [key, amount] : copy) target[key] += amount;
}

// The factor has its own type so that integer maps are scaled by an int and bp_boost by a float.
template <typename Map, typename Factor>
void MultiplyMap(Map& map, Factor x) {
    for (auto& entry : map) entry.second *= x;
}

// Entries at zero or below stay in the map but do not count: amounts 3, 0 and -1 give 1.
template <typename Map>
int CountPositive(const Map& map) {
    int n = 0;
    for (const auto& entry : map)
        if (entry.second > 0) ++n;
    return n;
}

// Returns a reference into the line, so it must not outlive that line. The throw is caught per
// line in FromListItemReward.
const std::string& RequireKey(const std::optional<std::string>& key, const char* field) {
    if (!key) throw std::invalid_argument(std::string("reward line without ") + field);
    return *key;
}

// Adds one line's amount to the matching part of the bundle. A required key is checked before the
// map is indexed, so a line that throws leaves the bundle as it was.
void AddLine(OfferData& bundle, const ItemRewardData& line) {
    // The type is a plain number from the data. A number outside the enum is still a legal value
    // here and ends in the default branch.
    switch (static_cast<RewardType>(line.type)) {
        case RewardType::gold:
            bundle.gold += line.count;
            break;
        case RewardType::exp:
            bundle.exp += line.count;
            break;
        case RewardType::ruby:
            bundle.ruby += line.count;
            break;
        case RewardType::shard:
            bundle.shards[RequireKey(line.hero_name_code, "hero_name_code")] += line.count;
            break;
        case RewardType::equipment:
            bundle.equipments.push_back(line.GetEquipment());
            break;
        case RewardType::material:
            bundle.material[RequireKey(line.e_name_code, "e_name_code")] += line.count;
            break;
        case RewardType::element:
            bundle.element[line.itemId] += line.count;
            break;
        case RewardType::revive:
            bundle.revive += line.count;
            break;
        case RewardType::stamina:
            bundle.stamina += line.count;
            break;
        case RewardType::trophy:
            bundle.trophy += line.count;
            break;
        case RewardType::health_kit:
            bundle.healthKit += line.count;
            break;
        case RewardType::medal:
            bundle.medal += line.count;
            break;
        case RewardType::key:
            bundle.keys[RequireKey(line.tokenName, "tokenName")] += line.count;
            break;
        case RewardType::bp_boost:
            // The boost amount is a fraction kept in value; GetListItemRewardData writes these
            // lines with count 0.
            bundle.bp_boost[RequireKey(line.e_name_code, "e_name_code")] += line.value;
            break;
        case RewardType::skin:
            bundle.skins[RequireKey(line.e_name_code, "e_name_code")] += line.count;
            break;
        case RewardType::skin_button:
            bundle.skin_button += line.count;
            break;
        case RewardType::event_item:
            bundle.event_item += line.count;
            break;
        case RewardType::spin:
            bundle.spin += line.count;
            break;
        default:
            break;  // chests, tokens, arena items, boosts and bp_token are not bundle content
    }
}

// Without a name code the line is passed over by the localizing pass at the end of
// GetListItemRewardData.
ItemRewardData Line(RewardType type, int count, std::optional<std::string> nameCode = std::nullopt) {
    ItemRewardData line;
    line.type = static_cast<int>(type);
    line.count = count;
    line.display_name_code = std::move(nameCode);
    return line;
}

bool IsEmptyName(const std::shared_ptr<EquipmentItem>& item) {
    return !item || !item->e_name_code || item->e_name_code->empty();
}

// Takes the items by value because the loop uses the list up; the bundle's own list stays whole.
// Named items get one line each, even when two share a name.
void AddEquipmentLines(std::vector<ItemRewardData>& lines,
                       std::vector<std::shared_ptr<EquipmentItem>> items) {
    while (!items.empty()) {
        // This copy of the pointer keeps the item alive once its slot is erased on the next line.
        std::shared_ptr<EquipmentItem> item = items.front();
        items.erase(items.begin());
        if (!item) continue;
        ItemRewardData line = Line(RewardType::equipment, 1, item->e_name_code);
        line.e_name_code = item->e_name_code;
        line.level = item->level;
        line.rarity = item->rarity;
        // Unnamed items of rarity 2, 3 and 2 give two lines: the first takes both of rarity 2 and
        // has count 2, the next has rarity 3 and count 1. The merged line keeps the level of the
        // first item.
        if (IsEmptyName(item)) {
            // One line stands for every unnamed item of that rarity.
            for (auto it = items.begin(); it != items.end();) {
                if (IsEmptyName(*it) && (*it)->rarity == item->rarity) {
                    ++line.count;
                    // erase returns the element after the removed one, so advancing here as well
                    // would skip an item.
                    it = items.erase(it);
                } else {
                    ++it;
                }
            }
        }
        lines.push_back(std::move(line));
    }
}

}  // namespace

const JsonFields<EquipmentItem>& EquipmentItem::Fields() {
    static const JsonFields<EquipmentItem> fields{
        {"e_name_code", &EquipmentItem::e_name_code}, {"level", &EquipmentItem::level},
        {"rarity", &EquipmentItem::rarity},           {"key", &EquipmentItem::key},
        {"flevel", &EquipmentItem::flevel},
    };
    return fields;
}

const JsonFields<OfferData>& OfferData::Fields() {
    using O = OfferData;
    // ToString and FromString both go through this list, so renaming a key makes stored text lose
    // that field: on reading, the field would keep its default.
    static const JsonFields<O> fields{
        {"exp", &O::exp},
        {"gold", &O::gold},
        {"ruby", &O::ruby},
        {"revive", &O::revive},
        {"stamina", &O::stamina},
        {"trophy", &O::trophy},
        {"healthKit", &O::healthKit},
        {"medal", &O::medal},
        {"bp_token", &O::bp_token},
        {"skin_button", &O::skin_button},
        {"event_item", &O::event_item},
        {"spin", &O::spin},
        {"keys", &O::keys},
        {"skins", &O::skins},
        {"bp_boost", &O::bp_boost},
        {"shards", &O::shards},
        {"equipments", &O::equipments},
        {"material", &O::material},
        {"element", &O::element},
    };
    return fields;
}

// The fallback returns the code itself, so a line shows "gold" or "shard_" plus the hero code
// until a real translator is installed.
engine::ConnectionPoint<std::string(const std::string&)>& OfferData::LocalizeShort() {
    static engine::ConnectionPoint<std::string(const std::string&)> point{
        "OfferData.LocalizeShort", [](const std::string& code) { return code; }};
    return point;
}

namespace {
// Calls the accessor during static initialization, so the point exists before anything is
// translated.
[[maybe_unused]] const bool kLocalizeListed = (OfferData::LocalizeShort(), true);
}  // namespace

void OfferData::AddOffer(const OfferData* other) {
    if (!other) return;
    const OfferData snapshot = *other;  // so a bundle added to itself doubles rather than quadruples
    exp += snapshot.exp;
    gold += snapshot.gold;
    ruby += snapshot.ruby;
    trophy += snapshot.trophy;
    healthKit += snapshot.healthKit;
    medal += snapshot.medal;
    stamina += snapshot.stamina;
    revive += snapshot.revive;
    skin_button += snapshot.skin_button;
    event_item += snapshot.event_item;
    spin += snapshot.spin;
    // The snapshot matters here too: inserting a vector's own range into itself is not allowed.
    // Only pointers are appended, so both bundles share the items.
    equipments.insert(equipments.end(), snapshot.equipments.begin(), snapshot.equipments.end());
    AddMap(shards, snapshot.shards);
    AddMap(material, snapshot.material);
    AddMap(element, snapshot.element);
    AddMap(bp_boost, snapshot.bp_boost);
    AddMap(keys, snapshot.keys);
    AddMap(skins, snapshot.skins);
}

// A factor of 1 or less changes nothing, so 0 does not empty the bundle. event_item and spin are
// left alone; MultipleAll scales those too.
void OfferData::Multiple(int x) {
    if (x <= 1) return;
    for (int* amount : {&exp, &gold, &ruby, &revive, &stamina, &trophy, &healthKit, &medal, &skin_button})
        *amount *= x;
    MultiplyMap(shards, x);
    MultiplyMap(material, x);
    MultiplyMap(element, x);
    MultiplyMap(keys, x);
    MultiplyMap(skins, x);
    MultiplyMap(bp_boost, static_cast<float>(x));
    // The copy fixes what gets repeated while the list grows. The loop starts at 1 because the
    // first set is already present: 2 items with x = 3 get two more rounds and end as 6 entries,
    // which repeat the same 2 pointers.
    const auto once = equipments;
    for (int i = 1; i < x; ++i) equipments.insert(equipments.end(), once.begin(), once.end());
}

void OfferData::MultipleAll(int x) {
    // Multiple's own check only ends that call. Without this one, a factor of 0 would still wipe
    // event_item and spin below.
    if (x <= 1) return;
    Multiple(x);
    event_item *= x;
    spin *= x;
}

int OfferData::CountItems() const {
    int n = 0;
    // Counts kinds, not amounts: 500 gold adds one, and 0 gold adds none.
    for (int amount :
         {exp, gold, ruby, stamina, revive, trophy, healthKit, medal, skin_button, event_item, spin})
        if (amount > 0) ++n;
    n += static_cast<int>(shards.size());
    // Each list entry counts, so two unnamed items of one rarity add 2 here although
    // GetListItemRewardData shows them as a single line.
    n += static_cast<int>(equipments.size());
    n += CountPositive(material) + CountPositive(shards) + CountPositive(element) + CountPositive(keys) +
         CountPositive(skins);
    for (const auto& entry : bp_boost)
        if (entry.second > 0.0f) ++n;
    return n;
}

std::vector<ItemRewardData> OfferData::GetListItems() const {
    return GetListItemRewardData(this);
}

std::shared_ptr<OfferData> OfferData::Clone() const {
    auto copy = std::make_shared<OfferData>();
    copy->exp = exp;
    copy->gold = gold;
    copy->ruby = ruby;
    copy->stamina = stamina;
    copy->revive = revive;
    copy->trophy = trophy;
    copy->healthKit = healthKit;
    copy->medal = medal;
    copy->skin_button = skin_button;
    copy->event_item = event_item;
    copy->keys = keys;
    copy->skins = skins;
    copy->bp_boost = bp_boost;
    copy->shards = shards;
    copy->material = material;
    copy->element = element;
    // Copies the pointers, not the items, so changing an item through the clone changes it in the
    // original as well.
    copy->equipments = equipments;
    return copy;
}

std::string OfferData::ToString() const {
    return DumpJson(ConvertToJSON());
}

std::shared_ptr<OfferData> OfferData::FromString(const std::string& text) {
    std::string error;
    auto parsed = ParseJsonText(text, &error);
    // Valid JSON that is not an object, such as "[]", is refused too. ParseData would silently
    // ignore it and the caller would get an empty bundle instead of null.
    if (!parsed || !parsed->is_object()) {
        engine::LogError("OfferData: reward text does not parse: {}", error);
        return nullptr;
    }
    // Starts from a default bundle, so keys absent from the text keep their default values.
    auto bundle = std::make_shared<OfferData>();
    bundle->ParseData(*parsed);
    return bundle;
}

// Null means there were no lines at all. When lines exist but each one is ignored or fails, the
// result is an empty bundle, not null.
std::shared_ptr<OfferData> OfferData::FromListItemReward(const std::vector<ItemRewardData>* lines) {
    if (!lines || lines->empty()) return nullptr;
    auto bundle = std::make_shared<OfferData>();
    for (const ItemRewardData& line : *lines) {
        // The try sits inside the loop so that one bad line is logged and skipped while the rest
        // still count.
        try {
            AddLine(*bundle, line);
        } catch (const std::exception& e) {
            engine::LogError("Parse reward run fail: {}", e.what());
        }
    }
    return bundle;
}

// The order of the blocks below is the order of the resulting lines, so moving a block moves its
// rewards in the list. A null bundle gives an empty list.
std::vector<ItemRewardData> OfferData::GetListItemRewardData(const OfferData* b) {
    std::vector<ItemRewardData> lines;
    if (!b) return lines;
    for (const auto& [code, n] : b->shards) {
        if (n <= 0) continue;
        ItemRewardData line = Line(RewardType::shard, n, "shard_" + code);
        // The raw code is kept beside the prefixed display code because AddLine uses it as the map
        // key when lines are folded back.
        line.hero_name_code = code;
        lines.push_back(std::move(line));
    }
    AddEquipmentLines(lines, b->equipments);
    for (const auto& [code, n] : b->material) {
        if (n <= 0) continue;
        ItemRewardData line = Line(RewardType::material, n, "m_" + code);
        line.e_name_code = code;
        lines.push_back(std::move(line));
    }
    if (b->medal > 0) lines.push_back(Line(RewardType::medal, b->medal, "medal"));
    for (const auto& [element, n] : b->element) {
        if (n <= 0) continue;
        // Element 3 gets the display code "element_3", while itemId carries the 3 that AddLine
        // reads back.
        ItemRewardData line = Line(RewardType::element, n, "element_" + std::to_string(element));
        line.itemId = element;
        lines.push_back(std::move(line));
    }
    if (b->gold > 0) lines.push_back(Line(RewardType::gold, b->gold, "gold"));
    if (b->event_item > 0) lines.push_back(Line(RewardType::event_item, b->event_item, "event_item"));
    if (b->spin > 0) {
        ItemRewardData line = Line(RewardType::spin, b->spin);
        // No name code is set, so the last pass leaves this fixed text in place.
        line.display_name = "Spin";
        lines.push_back(std::move(line));
    }
    if (b->healthKit > 0) lines.push_back(Line(RewardType::health_kit, b->healthKit, "health_kit"));
    if (b->exp > 0) lines.push_back(Line(RewardType::exp, b->exp, "exp"));
    if (b->ruby > 0) lines.push_back(Line(RewardType::ruby, b->ruby, "ruby"));
    if (b->revive > 0) lines.push_back(Line(RewardType::revive, b->revive, "revive"));
    if (b->stamina > 0) lines.push_back(Line(RewardType::stamina, b->stamina, "stamina"));
    if (b->trophy > 0) lines.push_back(Line(RewardType::trophy, b->trophy, "trophy"));
    // This line goes one way only: AddLine ignores bp_token when lines are turned back into a
    // bundle.
    if (b->bp_token > 0) lines.push_back(Line(RewardType::bp_token, b->bp_token));
    for (const auto& [code, value] : b->bp_boost) {
        if (value <= 0.0f) continue;
        ItemRewardData line = Line(RewardType::bp_boost, 0);
        line.value = value;
        line.e_name_code = code;
        lines.push_back(std::move(line));
    }
    for (const auto& [code, n] : b->keys) {
        if (n <= 0) continue;
        ItemRewardData line = Line(RewardType::key, n);
        // The key's name travels in tokenName, where AddLine looks for it; the line has neither a
        // display code nor a display name.
        line.tokenName = code;
        lines.push_back(std::move(line));
    }
    for (const auto& [code, n] : b->skins) {
        if (n <= 0) continue;
        ItemRewardData line = Line(RewardType::skin, n, code);
        line.e_name_code = code;
        lines.push_back(std::move(line));
    }
    if (b->skin_button > 0) lines.push_back(Line(RewardType::skin_button, b->skin_button, "skin_button"));
    // Runs after all lines are built, so one loop names every kind. Lines without a code keep the
    // display name they already have, if any.
    for (ItemRewardData& line : lines)
        if (line.display_name_code) line.display_name = LocalizeShort()(*line.display_name_code);
    return lines;
}
