// Server-first actions on heroes, equipment and achievements: the server changes the stored player and
// answers; the client then reloads the player's rows.
#include <httplib.h>

#include "engine/platform/Guid.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Talents.h"

namespace server {

namespace {

nlohmann::json EmptyReward() {
    return {{"rewards", nlohmann::json::array()}};
}

void ScrapItem(const Call& call, httplib::Response& res) {
    std::string uid = TextMember(call.body, "item_uid");
    if (!call.context.players->Row(call.PlayerUid(), RowKind::kEquipmentItem, uid)) {
        return SendRefusal(res, Code::kClientDataInvalid, "No such equipment item.");
    }
    call.context.players->DeleteRow(call.PlayerUid(), RowKind::kEquipmentItem, uid);
    SendRecord(res, EmptyReward());
}

// Fusing consumes the listed items and makes one item of the next rarity from the first of them.
void FuseItems(const Call& call, httplib::Response& res) {
    Players& players = *call.context.players;
    const nlohmann::json list =
        call.body.is_object() ? call.body.value("item_list", nlohmann::json()) : nlohmann::json();
    if (!list.is_array() || list.size() < 2)
        return SendRefusal(res, Code::kClientDataInvalid, "Nothing to fuse.");
    std::vector<nlohmann::json> items;
    for (const auto& uid : list) {
        std::optional<nlohmann::json> item =
            uid.is_string() ? players.Row(call.PlayerUid(), RowKind::kEquipmentItem, uid) : std::nullopt;
        if (!item) return SendRefusal(res, Code::kClientDataInvalid, "No such equipment item.");
        items.push_back(*item);
    }
    for (const auto& uid : list) players.DeleteRow(call.PlayerUid(), RowKind::kEquipmentItem, uid);
    nlohmann::json made = items.front();
    made["uid"] = engine::NewGuid();
    made["rarity"] = IntMember(made, "rarity") + 1;
    players.UpsertRows(call.PlayerUid(), RowKind::kEquipmentItem, made);
    nlohmann::json data = {{"new_item", made}, {"equipments", nlohmann::json::array({made})}};
    SendRecord(res, data);
}

void UnlockHero(const Call& call, httplib::Response& res) {
    std::string code = TextMember(call.body, "hero_name_code");
    if (code.empty()) return SendRefusal(res, Code::kClientDataInvalid, "No hero named.");
    for (const auto& hero : call.context.players->Rows(call.PlayerUid(), RowKind::kHero)) {
        if (TextMember(hero, "hero_name_code") == code) {
            return SendRecord(res, {{"player_hero", hero}, {"hero_uid", hero["uid"]}});
        }
    }
    nlohmann::json hero = {{"uid", engine::NewGuid()}, {"level", 1}, {"evolve", 0}, {"hero_name_code", code}};
    call.context.players->UpsertRows(call.PlayerUid(), RowKind::kHero, hero);
    hero["playerUid"] = call.PlayerUid();
    SendRecord(res, {{"player_hero", hero}, {"hero_uid", hero["uid"]}});
}

// An achievement is claimed once.
void ClaimAchievement(const Call& call, httplib::Response& res) {
    std::string id = TextMember(call.body, "achieveId");
    if (id.empty()) return SendRefusal(res, Code::kClientDataInvalid, "No achievement named.");
    if (call.context.players->Row(call.PlayerUid(), "achievement", id)) {
        return SendRefusal(res, Code::kClientDataInvalid, "This achievement was already claimed.");
    }
    call.context.players->UpsertRows(call.PlayerUid(), "achievement", {{"achieveId", id}}, "achieveId");
    SendRecord(res, EmptyReward());
}

void UpgradeTalentRoute(const Call& call, httplib::Response& res) {
    TalentUpgrade upgrade = UpgradeTalent(*call.context.players, *call.context.config, call.PlayerUid());
    if (upgrade.errorCode != 0)
        return SendRefusal(res, upgrade.errorCode, "The talent cannot be upgraded now.");
    SendRecord(res, {{"gold", upgrade.gold}, {"talent_data", upgrade.talent}});
}

}  // namespace

void RegisterItemRoutes(httplib::Server& http, ServerContext& ctx) {
    PostWithPlayer(http, ctx, "/v2/equipment/scrap_item", ScrapItem);
    PostWithPlayer(http, ctx, "/v2/equipment/fuse_item", FuseItems);
    PostWithPlayer(http, ctx, "/v2/hero/unlock", UnlockHero);
    PostWithPlayer(http, ctx, "/achievement/claim", ClaimAchievement);
    PostWithPlayer(http, ctx, "/v2/upgrade/upgrade_talent", UpgradeTalentRoute);
}

}  // namespace server
