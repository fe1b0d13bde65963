#include "server/EquipmentItems.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/Guid.h"
#include "server/RouteKit.h"

namespace server {

namespace {

constexpr int kNotEnoughGold = 7;
constexpr int kNotEnoughMaterial = 10;
constexpr int kLevelLimit = 11;
constexpr int kMaxRarity = 6;
constexpr int kMaterialReward = 6;  // the reward-line kind of a material
constexpr const char* kRainbow = "ComponentRainbow";

nlohmann::json& Materials(nlohmann::json& gameData) {
    nlohmann::json& props = gameData["data"];
    if (!props.is_object()) props = nlohmann::json::object();
    nlohmann::json& materials = props["material"];
    if (!materials.is_object()) materials = nlohmann::json::object();
    return materials;
}

int64_t MaxLevel(const nlohmann::json& item) {
    return IntMember(item, "rarity") * 10 + 10;
}

// Empties every worn slot that holds one of the uids.
void TakeOff(Players& players, const std::string& playerUid, const std::set<std::string>& uids) {
    nlohmann::json worn = players.Gears(playerUid).value("player_equipment", nlohmann::json::object());
    if (!worn.is_object()) return;
    bool changed = false;
    for (const char* slot : {"weapon", "armor", "gear1", "gear2"}) {
        if (uids.count(TextMember(worn, slot))) {
            worn[slot] = "";
            changed = true;
        }
    }
    if (changed) players.SetEquipment(playerUid, worn);
}

struct UpgradeCost {
    int64_t gold = 0;
    int64_t material = 0;
};

// Never negative, whatever the table holds: a negative price would pay the player for upgrading.
UpgradeCost CostAtLevel(const ConfigDb& config, int64_t level) {
    for (const auto& row : config.EquipmentUpgrades())
        if (IntMember(row, "level") == level)
            return {std::max<int64_t>(0, IntMember(row, "price")), std::max<int64_t>(0, IntMember(row, "material"))};
    return {1200 * std::max<int64_t>(0, level), 50 * std::max<int64_t>(0, level)};
}

bool WholeIn(const nlohmann::json& row, const char* name, int64_t low, int64_t high) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) return false;
    int64_t value = it->get<int64_t>();
    return value >= low && value <= high;
}

}  // namespace

std::string EquipmentItemProblem(const nlohmann::json& row) {
    if (!row.is_object()) return "An equipment item must be a row.";
    if (!WholeIn(row, "rarity", 0, kMaxRarity)) return "An equipment item needs a rarity from 0 to 6.";
    if (!WholeIn(row, "level", 1, MaxLevel(row))) return "An equipment item needs a level within its rarity's limit.";
    return {};
}

ItemChange ScrapEquipmentItem(Players& players, const std::string& playerUid, const std::string& itemUid) {
    std::optional<nlohmann::json> item = players.Row(playerUid, RowKind::kEquipmentItem, itemUid);
    if (!item) return {Code::kClientDataInvalid, "No such equipment item.", {}};
    const std::string code = TextMember(*item, "e_name_code");
    const int64_t yield = MaxLevel(*item);
    nlohmann::json gameData = players.GameData(playerUid);
    nlohmann::json& materials = Materials(gameData);
    materials[code] = IntMember(materials, code.c_str()) + yield;
    players.SaveGameData(playerUid, gameData);
    TakeOff(players, playerUid, {itemUid});
    players.DeleteRow(playerUid, RowKind::kEquipmentItem, itemUid);
    nlohmann::json line = {{"type", kMaterialReward},
                           {"count", yield},
                           {"e_name_code", code},
                           {"display_name_code", "m_" + code}};
    return {0, "", {{"rewards", nlohmann::json::array({line})}}};
}

ItemChange FuseEquipmentItems(Players& players, const std::string& playerUid,
                              const nlohmann::json& itemList) {
    if (!itemList.is_array() || itemList.size() != 3)
        return {Code::kClientDataInvalid, "Fusing takes three items.", {}};
    std::set<std::string> uids;
    std::vector<nlohmann::json> items;
    for (const auto& uid : itemList) {
        if (!uid.is_string() || !uids.insert(uid.get<std::string>()).second)
            return {Code::kClientDataInvalid, "Fusing takes three different items.", {}};
        std::optional<nlohmann::json> item = players.Row(playerUid, RowKind::kEquipmentItem, uid);
        if (!item) return {Code::kClientDataInvalid, "No such equipment item.", {}};
        items.push_back(*item);
    }
    const nlohmann::json& first = items.front();
    for (const auto& item : items) {
        if (TextMember(item, "e_name_code") != TextMember(first, "e_name_code") ||
            IntMember(item, "rarity") != IntMember(first, "rarity"))
            return {Code::kClientDataInvalid, "Only copies of one item at one rarity fuse.", {}};
    }
    if (IntMember(first, "rarity") >= kMaxRarity)
        return {Code::kClientDataInvalid, "The item is at the highest rarity.", {}};
    nlohmann::json made = first;
    made["uid"] = engine::NewGuid();
    made["rarity"] = IntMember(first, "rarity") + 1;
    TakeOff(players, playerUid, uids);
    for (const std::string& uid : uids) players.DeleteRow(playerUid, RowKind::kEquipmentItem, uid);
    players.UpsertRows(playerUid, RowKind::kEquipmentItem, made);
    made["playerUid"] = playerUid;
    return {0, "", {{"new_item", made}, {"equipments", nlohmann::json::array({made})}}};
}

ItemChange RaiseEquipmentItem(Players& players, const ConfigDb& config, const std::string& playerUid,
                              const std::string& itemUid) {
    std::optional<nlohmann::json> item = players.Row(playerUid, RowKind::kEquipmentItem, itemUid);
    if (!item) return {Code::kClientDataInvalid, "No such equipment item.", {}};
    if (std::string problem = EquipmentItemProblem(*item); !problem.empty())
        return {Code::kClientDataInvalid, problem, {}};
    const int64_t level = IntMember(*item, "level");
    const std::string code = TextMember(*item, "e_name_code");
    const UpgradeCost cost = CostAtLevel(config, level);
    nlohmann::json gameData = players.GameData(playerUid);
    nlohmann::json& materials = Materials(gameData);
    const int64_t own = IntMember(materials, code.c_str());
    const int64_t rainbow = IntMember(materials, kRainbow);
    const int64_t gold = IntMember(gameData, "gold");
    if (own + rainbow < cost.material) return {kNotEnoughMaterial, "Not enough material.", {}};
    if (level >= MaxLevel(*item)) return {kLevelLimit, "The item is at its level limit.", {}};
    if (gold < cost.gold) return {kNotEnoughGold, "Not enough gold.", {}};
    const int64_t fromOwn = std::min(own, cost.material);
    if (fromOwn > 0) materials[code] = own - fromOwn;
    if (cost.material - fromOwn > 0) materials[kRainbow] = rainbow - (cost.material - fromOwn);
    gameData["gold"] = gold - cost.gold;
    players.SaveGameData(playerUid, gameData);
    (*item)["level"] = level + 1;
    players.UpsertRows(playerUid, RowKind::kEquipmentItem, *item);
    return {0, "", {{"gold", gold - cost.gold}}};
}

}  // namespace server
