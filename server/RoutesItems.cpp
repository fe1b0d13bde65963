// Server-first actions on heroes, equipment and achievements: the server changes the stored player and
// answers; the client then reloads the player's rows.
#include <httplib.h>

#include "engine/platform/Guid.h"
#include "server/EquipmentItems.h"
#include "server/Heroes.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Talents.h"

namespace server {

namespace {

nlohmann::json EmptyReward() {
    return {{"rewards", nlohmann::json::array()}};
}

// One transaction per item change: a refusal leaves the stored player as it was.
void SendItemChange(const Call& call, httplib::Response& res,
                    const std::function<ItemChange(Players&)>& change) {
    Transaction tx(*call.context.db);
    ItemChange done = change(*call.context.players);
    if (done.errorCode != 0) return SendRefusal(res, done.errorCode, done.message);
    tx.Commit();
    SendRecord(res, done.data);
}

void ScrapItem(const Call& call, httplib::Response& res) {
    const std::string uid = TextMember(call.body, "item_uid");
    SendItemChange(call, res,
                   [&](Players& players) { return ScrapEquipmentItem(players, call.PlayerUid(), uid); });
}

void FuseItems(const Call& call, httplib::Response& res) {
    const nlohmann::json list =
        call.body.is_object() ? call.body.value("item_list", nlohmann::json()) : nlohmann::json();
    SendItemChange(call, res,
                   [&](Players& players) { return FuseEquipmentItems(players, call.PlayerUid(), list); });
}

void UnlockHero(const Call& call, httplib::Response& res) {
    Transaction tx(*call.context.db);
    HeroChange unlock = UnlockHeroWithShards(*call.context.players, *call.context.config, call.PlayerUid(),
                                             TextMember(call.body, "hero_name_code"));
    if (unlock.errorCode != 0) return SendRefusal(res, unlock.errorCode, unlock.message);
    tx.Commit();
    SendRecord(res, {{"player_hero", unlock.hero}, {"hero_uid", unlock.hero["uid"]}});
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
    Transaction tx(*call.context.db);
    TalentUpgrade upgrade = UpgradeTalent(*call.context.players, *call.context.config, call.PlayerUid());
    if (upgrade.errorCode != 0)
        return SendRefusal(res, upgrade.errorCode, "The talent cannot be upgraded now.");
    tx.Commit();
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
