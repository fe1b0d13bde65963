// The hashed updates the client's update tasks send. Each stores what the client reports, so the next
// player-data load shows it, and answers the gold the server holds.
#include <httplib.h>

#include "server/EquipmentItems.h"
#include "server/Heroes.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"

namespace server {

namespace {

void SendGold(const Call& call, httplib::Response& res) {
    SendRecord(res, {{"gold", IntMember(call.context.players->GameData(call.PlayerUid()), "gold")}});
}

bool RequireObjectOrArray(const Call& call, httplib::Response& res) {
    if (call.body.is_object() || call.body.is_array()) return true;
    SendRefusal(res, Code::kClientDataInvalid, "The body must be a row or a list of rows.");
    return false;
}

void UpdateGameData(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    GameDataPush push = call.context.players->ApplyGameDataPush(call.PlayerUid(), call.body);
    if (push.errorCode != 0) return SendRefusal(res, push.errorCode, push.message);
    SendRecord(res, {{"gold", push.gold}});
}

// An update that stores its rows under one kind, keyed by `keyField`.
Handler StoreRows(std::string kind, std::string keyField = "uid") {
    return [kind, keyField](const Call& call, httplib::Response& res) {
        if (!RequireObjectOrArray(call, res)) return;
        call.context.players->UpsertRows(call.PlayerUid(), kind, call.body, keyField);
        SendGold(call, res);
    };
}

// Equipment rows are checked first: a row with a made-up level or rarity would be priced from it later.
void AddEquipmentItems(const Call& call, httplib::Response& res) {
    if (!RequireObjectOrArray(call, res)) return;
    const nlohmann::json& body = call.body;
    for (const nlohmann::json& row : body.is_array() ? body : nlohmann::json::array({body})) {
        if (std::string problem = EquipmentItemProblem(row); !problem.empty())
            return SendRefusal(res, Code::kClientDataInvalid, problem);
    }
    call.context.players->UpsertRows(call.PlayerUid(), RowKind::kEquipmentItem, body);
    SendGold(call, res);
}

// Appends every report as a row of its own: these reports are increments, never replacements. A report
// that names its order (`orderField`) is kept under that order, so a repeated report is recorded once.
Handler AppendRows(std::string kind, std::string orderField = "") {
    return [kind, orderField](const Call& call, httplib::Response& res) {
        if (!RequireObjectOrArray(call, res)) return;
        nlohmann::json rows = call.body.is_array() ? call.body : nlohmann::json::array({call.body});
        for (auto& row : rows) {
            if (!row.is_object()) continue;
            std::string order = orderField.empty() ? std::string() : TextMember(row, orderField.c_str());
            row.erase("uid");
            if (!order.empty()) row["uid"] = kind + ":" + order;
        }
        call.context.players->UpsertRows(call.PlayerUid(), kind, rows, "uid");
        SendGold(call, res);
    };
}

// The endless score keeps the best of each time frame.
void RecordEndless(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    std::string frame = TextMember(call.body, "time_frame");
    std::optional<nlohmann::json> best = call.context.players->Row(call.PlayerUid(), "endless", frame);
    if (!best || IntMember(call.body, "score") > IntMember(*best, "score")) {
        nlohmann::json row = call.body;
        row["time_frame"] = frame;
        call.context.players->UpsertRows(call.PlayerUid(), "endless", row, "time_frame");
    }
    SendGold(call, res);
}

// The server prices and charges the step itself, in one transaction; the answer carries the gold left.
void UpgradeEquipmentItem(const Call& call, httplib::Response& res) {
    Transaction tx(*call.context.db);
    ItemChange upgrade = RaiseEquipmentItem(*call.context.players, *call.context.config, call.PlayerUid(),
                                            TextMember(call.body, "item_uid"));
    if (upgrade.errorCode != 0) return SendRefusal(res, upgrade.errorCode, upgrade.message);
    tx.Commit();
    SendRecord(res, upgrade.data);
}

// Hero level-up and evolve: the server checks and charges what the client's hero rules price, in one
// transaction with the raised hero row.
using HeroAction = HeroChange (*)(Players&, const ConfigDb&, const std::string&, const std::string&);

Handler RaiseHero(HeroAction action) {
    return [action](const Call& call, httplib::Response& res) {
        Transaction tx(*call.context.db);
        std::string uid = TextMember(call.body, "uid");
        HeroChange change = action(*call.context.players, *call.context.config, call.PlayerUid(), uid);
        if (change.errorCode != 0) return SendRefusal(res, change.errorCode, change.message);
        tx.Commit();
        SendGold(call, res);
    };
}

void UpdatePlayerEquipment(const Call& call, httplib::Response& res) {
    if (!call.body.is_object())
        return SendRefusal(res, Code::kClientDataInvalid, "The body must be an object.");
    call.context.players->SetEquipment(call.PlayerUid(), call.body);
    SendGold(call, res);
}

}  // namespace

void RegisterUpdateRoutes(httplib::Server& http, ServerContext& ctx) {
    PostHashed(http, ctx, "/v2/game_data/update_game_data", UpdateGameData);
    PostHashed(http, ctx, "/v2/endless/record_endless", RecordEndless);
    PostHashed(http, ctx, "/v2/equipment/add_equipment_item", AddEquipmentItems);
    PostHashed(http, ctx, "/v2/equipment/upgrade_item", UpgradeEquipmentItem);
    PostHashed(http, ctx, "/v2/hero/update_hero", StoreRows(RowKind::kHero));
    PostHashed(http, ctx, "/v2/hero/upgrade_hero", RaiseHero(LevelUpHero));
    PostHashed(http, ctx, "/v2/hero/evolve_hero", RaiseHero(EvolveHero));
    PostHashed(http, ctx, "/v2/hero/update_player_equipment", UpdatePlayerEquipment);
    PostHashed(http, ctx, "/v2/offer/add_offer_item", StoreRows("offer"));
    PostHashed(http, ctx, "/v2/purchase/update_purchase", AppendRows("purchase_reward", "order_id"));
    PostHashed(http, ctx, "/v2/shop/add_shop_item", StoreRows("shop_item"));
    PostHashed(http, ctx, "/v2/stamina/update_stamina", StoreRows(RowKind::kStamina));
    PostHashed(http, ctx, "/v2/upgrade/add_player_upgrade", StoreRows(RowKind::kUpgrade, "upgrade_name"));
    PostHashed(http, ctx, "/v2/chest/add_new_chest", AppendRows("chest"));
    PostHashed(http, ctx, "/v2/giftcode/update_player_giftcode", StoreRows("gift_code"));
    PostHashed(http, ctx, "/v2/mission/update_mission", AppendRows("mission"));
    PostHashed(http, ctx, "/v2/mission/update_act", AppendRows("act"));
    PostHashed(http, ctx, "/v2/room/update_room", AppendRows("room"));
    // "/v2/player/update_player_data" is registered with the player routes: it serves both forms.
}

}  // namespace server
