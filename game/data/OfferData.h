#pragma once
// The game's one reward bundle: amounts, maps and equipment items gathered from any source, added up,
// multiplied, counted and listed as display lines.
#include "engine/core/ConnectionPoint.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonRecord.h"

struct ItemRewardData;

// One granted equipment item; an empty or null name means a random item.
struct EquipmentItem {
    std::optional<std::string> e_name_code;
    int level = 0;
    int rarity = -1;  // -1: not set
    std::optional<std::string> key;
    std::optional<std::string> flevel;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<EquipmentItem>& Fields();
};

struct OfferData {
    using CountMap = std::map<std::string, int>;

    int exp = 0;
    int gold = 0;
    int ruby = 0;
    int revive = 0;
    int stamina = 0;
    int trophy = 0;
    int healthKit = 0;
    int medal = 0;
    int bp_token = 0;
    int skin_button = 0;
    int event_item = 0;
    int spin = 0;
    CountMap keys;
    CountMap skins;
    std::map<std::string, float> bp_boost;
    CountMap shards;
    std::vector<std::shared_ptr<EquipmentItem>> equipments;  // shared with the bundles they came from
    CountMap material;
    std::map<int, int> element;

    // Adds `other` into this bundle (bp_token is not added); adding a bundle to itself doubles it.
    void AddOffer(const OfferData* other);
    // Multiplies amounts, map values and the equipment list by x; x of 1 or below changes nothing.
    void Multiple(int x);
    // Multiple, and the event items and spins as well: a claim that doubles a whole reward.
    void MultipleAll(int x);
    int CountItems() const;
    std::vector<ItemRewardData> GetListItems() const;
    std::shared_ptr<OfferData> Clone() const;
    std::string ToString() const;

    // Null for an empty list; a line that cannot be handled is logged and skipped.
    static std::shared_ptr<OfferData> FromListItemReward(const std::vector<ItemRewardData>* lines);
    // The display lines of a bundle; empty for a null bundle.
    static std::vector<ItemRewardData> GetListItemRewardData(const OfferData* bundle);
    // Nullopt (with a logged error) when the text does not parse.
    static std::shared_ptr<OfferData> FromString(const std::string& text);

    // How display lines get their names (the short localised text of a name code). The localisation
    // layer installs it; until then a line shows its name code.
    static engine::ConnectionPoint<std::string(const std::string&)>& LocalizeShort();

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<OfferData>& Fields();
};
