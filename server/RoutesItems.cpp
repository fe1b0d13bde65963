// Server-first actions on heroes, equipment and achievements: the server changes the stored player and
// answers; the client then reloads the player's rows.
#include <httplib.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "server/ConfigDb.h"
#include "server/Draws.h"
#include "server/EquipmentItems.h"
#include "server/Heroes.h"
#include "server/Numbers.h"
#include "server/Players.h"
#include "server/RouteKit.h"
#include "server/Routes.h"
#include "server/Talents.h"

namespace server {

namespace {

// Reward line types as the client reads them.
constexpr int kRewardGold = 0;
constexpr int kRewardRuby = 2;
// What a claim pays when its box holds nothing the meta game keeps (only in-run items): DBGameConfig
// "achievement_gold".
constexpr int kFallbackAchievementGold = 100;

// The player's progress value an achievement reads: the game data's user property of that name, as the
// game writes it after each run (a text or a number); 0 when absent or unreadable.
int64_t ProgressValue(const nlohmann::json& gameData, const std::string& variable) {
    if (variable.empty() || !gameData.contains("data") || !gameData["data"].is_object()) return 0;
    const nlohmann::json& data = gameData["data"];
    auto props = data.find("user_property");
    if (props == data.end() || !props->is_object()) return 0;
    auto it = props->find(variable);
    if (it == props->end()) return 0;
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string& text = it->get_ref<const std::string&>();
            long long value = std::stoll(text, &used);
            return used == text.size() ? value : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return WholeNumber(*it).value_or(0);
}

bool Meets(int64_t progress, const std::string& comparison, int64_t target) {
    if (comparison == ">=") return progress >= target;
    if (comparison == ">") return progress > target;
    if (comparison == "<=") return progress <= target;
    if (comparison == "<") return progress < target;
    if (comparison == "==" || comparison == "=") return progress == target;
    engine::LogError("gameserver: achievement comparison \"{}\" is not known; the claim is refused", comparison);
    return false;
}

int64_t DrawAmount(const BoxLine& line) {
    return DrawBetween(line.min, line.max);
}

// The gold and ruby an achievement pays, added into the game data: one amount per Gold or Ruby line of its
// box, drawn from the line's range. In-run items of a room drop box (health kits) mean nothing outside a
// run, so a box without gold or ruby pays the configured fixed gold instead.
nlohmann::json PayBox(nlohmann::json& gameData, const std::vector<BoxLine>& lines, int fallbackGold) {
    int64_t gold = 0, ruby = 0;
    for (const BoxLine& line : lines) {
        if (line.item == "Gold") gold += DrawAmount(line);
        if (line.item == "Ruby") ruby += DrawAmount(line);
    }
    if (gold == 0 && ruby == 0) gold = std::max(0, fallbackGold);
    nlohmann::json rewards = nlohmann::json::array();
    for (const auto& [name, type, amount] : {std::tuple{"gold", kRewardGold, gold}, std::tuple{"ruby", kRewardRuby, ruby}}) {
        if (amount <= 0) continue;
        const int64_t held = std::clamp<int64_t>(IntMember(gameData, name), 0, kMaxAmount);
        gameData[name] = std::min(kMaxAmount, held + amount);
        rewards.push_back({{"type", type}, {"itemId", 0}, {"count", amount}, {"value", static_cast<double>(amount)}});
    }
    return rewards;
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

// An achievement of the configuration is claimed once, when the player's stored progress meets it, and
// pays from its box; the client reloads the player afterwards.
void ClaimAchievement(const Call& call, httplib::Response& res) {
    std::string id = TextMember(call.body, "achieveId");
    if (id.empty()) return SendRefusal(res, Code::kClientDataInvalid, "No achievement named.");
    std::optional<AchievementRow> row = call.context.config->Achievement(id);
    if (!row) return SendRefusal(res, Code::kClientDataInvalid, "There is no such achievement.");
    Players& players = *call.context.players;
    Transaction tx(*call.context.db);
    if (players.Row(call.PlayerUid(), "achievement", id))
        return SendRefusal(res, Code::kClientDataInvalid, "This achievement was already claimed.");
    nlohmann::json gameData = players.GameData(call.PlayerUid());
    if (!Meets(ProgressValue(gameData, row->variable), row->comparison, row->value))
        return SendRefusal(res, Code::kClientDataInvalid, "This achievement is not reached yet.");
    nlohmann::json rewards = PayBox(gameData, call.context.config->BoxLines(row->gachabox),
                                    call.context.config->GetInt("achievement_gold", kFallbackAchievementGold));
    players.SaveGameData(call.PlayerUid(), std::move(gameData));
    players.UpsertRows(call.PlayerUid(), "achievement", {{"achieveId", id}}, "achieveId");
    tx.Commit();
    SendRecord(res, {{"rewards", rewards}});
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
