/*
 * Turns reward payloads into display lines and back, and carries the server-time payload to and
 * from JSON text. Going out, GetListItemRewardData passes one list through the Add helpers, which
 * append to it in turn, then fills in the localized names in a last pass. Coming back, a list
 * first becomes an OfferData, and FromOfferData builds the payload from that, asking the installed
 * ItemRoll for each equipment's code and level. The roller is one static object, so replacing it
 * changes every later conversion.
 */
#include "net/BaseResponse.h"

#include <random>

#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "engine/core/Log.h"
#include "net/ReplyRecords.h"

namespace net_json {

void ReplyReader::Fail(std::string_view key, std::string_view found) {
    m_Ok = false;
    engine::LogError("reply member \"{}\" has the wrong type ({}); the reply is unreadable", key, found);
}

void LogUnreadable(std::string_view why) {
    engine::LogError("reply unreadable: {}", why);
}

}  // namespace net_json

namespace DataServices::API::Response {
namespace {

ItemRewardData MakeLine(RewardType type, int count, std::optional<std::string> displayCode) {
    ItemRewardData line;
    line.type = static_cast<int>(type);
    line.count = count;
    line.display_name_code = std::move(displayCode);
    return line;
}

template <class Map>
const Map& Or(const std::shared_ptr<Map>& map) {
    // A null map reads as this empty one, so callers can loop without a check. It is static
    // because the function returns a reference that must outlive the call.
    static const Map empty;
    return map ? *map : empty;
}

void AddShards(const BaseRewardData& d, std::vector<ItemRewardData>& out) {
    for (const auto& [hero, count] : Or(d.shards)) {
        // Zero and negative counts give no line. Hero "x" with count 5 gives code "shard_x" and
        // count 5.
        if (count < 1) continue;
        ItemRewardData line = MakeLine(RewardType::shard, count, "shard_" + hero);
        line.hero_name_code = hero;
        out.push_back(line);
    }
}

// Unrolled items (empty code) of one rarity show as one line with a count; named items one line each.
void AddEquipments(const BaseRewardData& d, std::vector<ItemRewardData>& out) {
    if (!d.equipments) return;
    // Merging erases entries, so it works on a separate list of pointers and leaves the payload's
    // own list as it was. Nulls are dropped here, which lets the loop below dereference freely.
    std::vector<std::shared_ptr<DBPlayerEquipmentItem>> rest;
    for (const auto& item : *d.equipments)
        if (item) rest.push_back(item);
    while (!rest.empty()) {
        // Each pass takes the front item and absorbs its matches. With unrolled A, "sword",
        // unrolled A, unrolled B (A and B being rarities), the lines are A with count 2, "sword"
        // with 1, B with 1. A merged line takes its level and lucky_stat from the first item of
        // the group.
        auto item = rest.front();
        rest.erase(rest.begin());
        int count = 1;
        if (item->e_name_code.empty()) {
            for (auto it = rest.begin(); it != rest.end();) {
                if ((*it)->e_name_code.empty() && (*it)->rarity == item->rarity) {
                    ++count;
                    it = rest.erase(it);
                } else {
                    ++it;
                }
            }
        }
        ItemRewardData line = MakeLine(RewardType::equipment, count, item->e_name_code);
        line.e_name_code = item->e_name_code;
        line.level = item->level;
        line.rarity = item->rarity;
        line.lucky_stat = item->lucky_stat;
        out.push_back(line);
    }
}

void AddMaterialsMedalElements(const BaseRewardData& d, std::vector<ItemRewardData>& out) {
    for (const auto& [code, count] : Or(d.material)) {
        if (count < 1) continue;
        ItemRewardData line = MakeLine(RewardType::material, count, "m_" + code);
        line.e_name_code = code;
        out.push_back(line);
    }
    if (d.medal > 0) out.push_back(MakeLine(RewardType::medal, d.medal, "medal"));
    for (const auto& [element, count] : Or(d.element)) {
        if (count < 1) continue;
        // Elements are keyed by number: key 3 with count 2 gives code "element_3", count 2 and
        // itemId 3.
        ItemRewardData line = MakeLine(RewardType::element, count, "element_" + std::to_string(element));
        line.itemId = element;
        out.push_back(line);
    }
}

void AddAmounts(const BaseRewardData& d, std::vector<ItemRewardData>& out) {
    struct Amount {
        int value;
        RewardType type;
        const char* code;
    };
    // The order of this table is the order of the lines. bp_token has no code, so its line carries
    // no display_name_code and the naming pass leaves it alone.
    const Amount amounts[] = {
        {d.gold, RewardType::gold, "gold"},       {d.event_item, RewardType::event_item, "event_item"},
        {d.spin, RewardType::spin, "spin"},       {d.healthKit, RewardType::health_kit, "health_kit"},
        {d.exp, RewardType::exp, "exp"},          {d.ruby, RewardType::ruby, "ruby"},
        {d.revive, RewardType::revive, "revive"}, {d.stamina, RewardType::stamina, "stamina"},
        {d.trophy, RewardType::trophy, "trophy"}, {d.bp_token, RewardType::bp_token, nullptr},
    };
    for (const Amount& a : amounts) {
        if (a.value <= 0) continue;
        out.push_back(MakeLine(a.type, a.value,
                               a.code ? std::optional<std::string>(a.code) : std::optional<std::string>()));
    }
}

void AddBoostsAndKeys(const BaseRewardData& d, std::vector<ItemRewardData>& out) {
    for (const auto& [name, value] : Or(d.bp_boost)) {
        if (value <= 0) continue;
        // A boost is a float amount, so it travels in value and count stays 0.
        ItemRewardData line = MakeLine(RewardType::bp_boost, 0, std::nullopt);
        line.value = value;
        line.e_name_code = name;
        out.push_back(line);
    }
    for (const auto& [name, count] : Or(d.keys)) {
        if (count < 1) continue;
        ItemRewardData line = MakeLine(RewardType::key, count, std::nullopt);
        line.tokenName = name;
        out.push_back(line);
    }
}

void AddSkins(const BaseRewardData& d, RewardResultType type, std::vector<ItemRewardData>& out) {
    bool converted = type == RewardResultType::Converted;
    // Converted reads skins_result in place of skins, not in addition to it. Both branches yield
    // references, so no map is copied.
    for (const auto& [skin, count] : converted ? Or(d.skins_result) : Or(d.skins)) {
        if (count < 1) continue;
        ItemRewardData line = MakeLine(RewardType::skin, count, skin);
        line.e_name_code = skin;
        out.push_back(line);
    }
    // With skin_button 2 and skin_button_converted 3, Converted shows 5 and Original shows 2.
    int buttons = converted ? d.skin_button + d.skin_button_converted : d.skin_button;
    if (buttons > 0) out.push_back(MakeLine(RewardType::skin_button, buttons, "skin_button"));
}

std::pair<std::string, int> DefaultRoll(const EquipmentItem& item) {
    // A level of 0 or less counts as not set and is rolled; level 4 stays 4. A missing code
    // becomes an empty string, which AddEquipments later treats as an unrolled item.
    int level = item.level > 0 ? item.level : BaseRewardData::RandomLevel();
    return {item.e_name_code.value_or(""), level};
}

}  // namespace

void BaseRewardData::ImportFrom(const BaseRewardData& o) {
    // The assignment below overwrites every member, so the one value to keep has to be saved
    // before it and put back after.
    int keepHealthKit = healthKit;
    *this = o;
    healthKit = keepHealthKit;
}

std::shared_ptr<BaseRewardData> BaseRewardData::FromV2(const BaseRewardDataV2* rewardV2) {
    return FromListItemReward(rewardV2 ? rewardV2->rewards.get() : nullptr);
}

std::shared_ptr<BaseRewardData> BaseRewardData::FromListItemReward(const std::vector<ItemRewardData>* list) {
    // No list and an empty list both give a default payload, so callers get an object and never
    // null. FromV2 relies on this when it passes null.
    if (!list || list->empty()) return std::make_shared<BaseRewardData>();
    auto offer = OfferData::FromListItemReward(list);
    return FromOfferData(offer.get());
}

std::shared_ptr<BaseRewardData> BaseRewardData::FromOfferData(const OfferData* offer) {
    auto data = std::make_shared<BaseRewardData>();
    if (!offer) return data;
    std::string playerId = DBHelper::GetPlayerId();
    for (const auto& item : offer->equipments) {
        if (!item) continue;
        // The roller is looked up for each item, and its code and level go into the row; only the
        // rarity comes straight from the offer.
        auto [code, level] = ItemRoll()(*item);
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->level = level;
        row->playerUid = playerId;
        row->e_name_code = code;
        row->rarity = item->rarity;
        data->equipments->push_back(row);
    }
    using CountMap = BaseRewardData::CountMap;
    // The maps are copied into new ones, so later changes to the payload do not reach the offer.
    // ImportFrom differs in that it shares them.
    data->shards = std::make_shared<CountMap>(offer->shards);
    data->gold = offer->gold;
    data->exp = offer->exp;
    data->ruby = offer->ruby;
    data->stamina = offer->stamina;
    data->revive = offer->revive;
    data->trophy = offer->trophy;
    data->material = std::make_shared<CountMap>(offer->material);
    data->element = std::make_shared<std::map<int, int>>(offer->element);
    data->medal = offer->medal;
    data->bp_boost = std::make_shared<std::map<std::string, float>>(offer->bp_boost);
    data->keys = std::make_shared<CountMap>(offer->keys);
    data->skin_button = offer->skin_button;
    data->event_item = offer->event_item;
    data->spin = offer->spin;
    return data;
}

std::vector<ItemRewardData> BaseRewardData::GetListItemRewardData(const BaseRewardData* data,
                                                                  RewardResultType type) {
    std::vector<ItemRewardData> out;
    if (!data) return out;
    AddShards(*data, out);
    AddEquipments(*data, out);
    AddMaterialsMedalElements(*data, out);
    AddAmounts(*data, out);
    AddBoostsAndKeys(*data, out);
    AddSkins(*data, type, out);
    // Names are resolved once all lines exist, so the helpers only have to set a code. Lines
    // without one, such as keys and boosts, get no display_name here.
    for (ItemRewardData& line : out)
        if (line.display_name_code) line.display_name = OfferData::LocalizeShort()(*line.display_name_code);
    return out;
}

BaseRewardData::ItemRoller& BaseRewardData::ItemRoll() {
    // Returned by reference so that a caller can assign a new roller. An empty std::function must
    // not be installed, since calling it throws.
    static ItemRoller roller = DefaultRoll;
    return roller;
}

int BaseRewardData::RandomLevel() {
    return DBHelper::randomLevel();
}

// Uses Original, so the list shows skins and skin_button and leaves out the converted figures.
std::shared_ptr<BaseRewardDataV2> BaseRewardDataV2::FromBaseRewardData(const BaseRewardData& baseReward) {
    auto v2 = std::make_shared<BaseRewardDataV2>();
    *v2->rewards = BaseRewardData::GetListItemRewardData(&baseReward, RewardResultType::Original);
    return v2;
}

std::optional<std::string> RequestServerTime::GetDbData() const {
    if (!data) return std::nullopt;
    return engine::json::Dump(net_json::ToJson(*data));
}

void RequestServerTime::SetDbData(const std::optional<std::string>& text) {
    // Absent text means no change, not a reset: data keeps what it held.
    if (!text) return;
    auto parsed = engine::json::ParseOrdered(*text);
    if (!parsed) {
        engine::LogError("server time payload is not JSON; kept the previous one");
        return;
    }
    // Reads into a fresh object and swaps it in only when ReadValue succeeds, so a payload that
    // fails halfway cannot damage the current one.
    auto payload = std::make_shared<ServerTime>();
    if (net_json::ReplyReader::ReadValue(*parsed, *payload)) data = payload;
}

}  // namespace DataServices::API::Response
