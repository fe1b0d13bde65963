#pragma once
// One displayable reward line. The shop and reward screens build on it; the reward bundle (OfferData) reads
// and makes these lines.
#include <memory>
#include <optional>
#include <string>

#include "data/JsonRecord.h"

enum class RewardType {
    gold = 0,
    exp = 1,
    ruby = 2,
    shard = 3,
    equipment = 4,
    chest = 5,
    material = 6,
    element = 7,
    token = 8,
    revive = 9,
    stamina = 10,
    trophy = 11,
    arena_token = 12,
    arena_ticket = 13,
    shop_token = 14,
    health_kit = 15,
    attack_boost = 16,
    hp_boost = 17,
    defense_boost = 18,
    medal = 19,
    bp_token = 20,
    key = 21,
    bp_boost = 22,
    skin = 23,
    skin_button = 24,
    event_item = 25,
    spin = 26,
};

struct EquipmentItem;

struct ItemRewardData {
    int type = 0;  // a RewardType number
    int itemId = 0;
    std::optional<std::string> hero_name_code;
    std::optional<std::string> e_name_code;
    std::optional<std::string> display_name_code;
    std::optional<std::string> display_name;
    bool hide_equipment = false;
    int count = 0;
    float value = 0;
    int level = 0;
    int rarity = 0;
    std::optional<std::string> chestType;
    std::optional<std::string> tokenName;
    int stamina_type = 1;
    bool hide_count = false;
    float lucky_stat = 1.0f;

    // The equipment item this line grants: its name code, level and rarity.
    std::shared_ptr<EquipmentItem> GetEquipment() const;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<ItemRewardData>& Fields();
};
