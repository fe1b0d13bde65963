/*
 * Applies the game's rules to the cached player row: rewards, mission costs, ruby and gold
 * spending, worn equipment and level-ups. Rewards pass through GetReward, which changes the row in
 * memory and returns a payload describing the grant; callers such as FinishWorld and WatchAdReward
 * then save the row, store the equipment rows and hand the payload to TaskCreator for the server.
 * An offer's gold is only reported in that payload, so the push or a pending gold change has to
 * carry it. Purchases check the balance before they charge, and a refused one leaves the row as it
 * was.
 */
#include "rules/OfflineLogic.h"

#include <algorithm>
#include <cmath>

#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBMail.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "net/APIHelper.h"
#include "net/ErrorCode.h"
#include "rules/GameTracking.h"
#include "rules/OfflineSupport.h"
#include "rules/RandomItemCache.h"
#include "rules/RulesQueries.h"
#include "rules/TaskCreator.h"
#include "rules/UserData.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using namespace DataServices::API::Response;

using namespace offline;

namespace {

// --- the grant, step by step -------------------------------------------------------------------------

std::vector<std::shared_ptr<DBPlayerEquipmentItem>> GrantEquipment(const OfferData& offer,
                                                                   DBGameData& gameData) {
    // The rows are only built here. The caller of GetReward has to store them, through
    // SaveRewardRows or AddNewItems, or the items are lost.
    std::vector<std::shared_ptr<DBPlayerEquipmentItem>> rows;
    if (offer.equipments.empty()) return rows;
    RandomItemCache& cache = RandomItemCache::getInstance();
    for (const auto& item : offer.equipments) {
        if (!item) continue;
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->uid = engine::NewGuid();
        row->playerUid = DBHelper::GetPlayerId();
        row->e_name_code = cache.GetItemId(*item);
        int level = cache.GetItemLevel(*item);
        // A configured level below 1 means the item has no fixed level, so one is rolled; a level
        // of 1 or more is kept exactly.
        row->level = level < 1 ? RulesQueries::RandomEquipmentLevel() : level;
        row->rarity = item->rarity;
        row->lucky_stat = EquipmentModel::RandomLuckyStat();
        rows.push_back(row);
    }
    GameTracking::TrackItemCollected(&gameData, static_cast<int>(offer.equipments.size()));
    return rows;
}

// The balance is a reference into the player's data, so adding to it is the grant itself. The old
// value is taken first for the tracking entry: 2 added to 3 is tracked as 2, from 3 to 5.
void GrantCounted(DBGameData& gameData, const std::string& type, int amount, int& balance,
                  const std::string& location) {
    int before = balance;
    balance += amount;
    GameTracking::TrackAssetIncrease(&gameData, type, location, ChangeEntries(amount, before, balance));
}

// Amounts below 1 are skipped, so a zero or negative entry in an offer can neither create a map
// key nor lower a balance.
void GrantMaps(const OfferData& offer, DBGameData& gameData, const std::string& location) {
    DBUserProperty& p = Props(gameData);
    auto& material = Ensure(p.material);
    for (const auto& [code, n] : offer.material)
        if (n >= 1) material[code] += n;
    auto& element = Ensure(p.element);
    // Elements arrive under a number but are stored under a text key: element 2 adds to
    // "element_2".
    for (const auto& [e, n] : offer.element)
        if (n >= 1) element["element_" + std::to_string(e)] += n;
    if (offer.medal >= 1) p.medal += offer.medal;
    if (offer.event_item >= 1) {
        // The season data may not exist yet for this player; it has to be created before its
        // event_item can be passed by reference.
        if (!p.season_event_data) p.season_event_data = std::make_shared<SeasonEventData>();
        GrantCounted(gameData, "event_item", offer.event_item, p.season_event_data->event_item, location);
    }
    auto& keys = Ensure(p.keys);
    for (const auto& [name, n] : offer.keys)
        if (n >= 1) keys[name] += n;
}

// Returns the skin buttons converted from shards.
int GrantSkins(const OfferData& offer, BaseRewardData& payload) {
    int converted = 0;
    for (const auto& [skin, n] : offer.skins) {
        if (n < 1) continue;
        // Shards held from earlier grants count too, so a small grant can complete a skin: 45 held
        // plus 5 granted meets a need of 50.
        int total = DBHelper::GetSkinShard(skin) + n;
        auto config = DBHelper::GetSkinByNameCode(skin);
        // The -1 marks a skin without config, so that the next check catches it together with a
        // rarity that has no values. That check also keeps the divisions below from dividing by
        // zero.
        int cost = config ? DBHelper::SkinCost(config->rarity) : -1;
        int need = config ? DBHelper::SkinShardRequire(config->rarity) : -1;
        if (cost < 0 || need <= 0) {
            // Without a cost and a need the shards can neither unlock the skin nor turn into buttons.
            engine::LogError("skin \"{}\" has no cost or shard configuration; its shards are kept", skin);
            DBHelper::SetSkinShard(skin, total);
            (*payload.skins_result)[skin] = total;
        } else if (DBHelper::IsSkinUnlocked(skin)) {
            (*payload.skins_result)[skin] = 0;
            // An owned skin has no use for shards, so the whole total turns into buttons at cost /
            // need each, rounded down. With a cost of 100 and a need of 50, 7 shards give 7 * 100
            // / 50 = 14 buttons.
            converted += total * cost / need;
            DBHelper::SetSkinShard(skin, 0);
        } else if (total < need) {
            // Not enough yet: the new total, not just the granted part, replaces the stored count.
            DBHelper::SetSkinShard(skin, total);
            (*payload.skins_result)[skin] = total;
        } else {
            // The need is used up by the unlock and only the excess is converted. With a cost of
            // 100 and a need of 50, a total of 60 unlocks the skin and gives 10 * 100 / 50 = 20
            // buttons.
            converted += (total - need) * cost / need;
            DBHelper::SetSkinShard(skin, 0);
            DBHelper::SetSkinUnlocked(skin);
            (*payload.skins_result)[skin] = need;
        }
        // Written once, at the first skin reward with an amount of at least 1; later rewards find
        // the property set and leave it alone.
        if (DBHelper::GetUserPropertyInt("got_reward_skin", 0) < 1)
            DBHelper::SetUserProperty("got_reward_skin", "1");
    }
    // The buttons are not credited here. GetReward adds them to the offer's own buttons and writes
    // the balance once.
    return converted;
}

// Changes the offer it is given: the "random" entry is replaced by a real hero, so FillPayload,
// which runs later, reports the hero that was drawn.
void GrantShards(OfferData& offer, BaseRewardData& payload) {
    if (offer.shards.empty()) return;
    auto random = offer.shards.find("random");
    if (random != offer.shards.end()) {
        // The count is copied out before the erase, which makes the iterator invalid.
        int count = random->second;
        offer.shards.erase(random);
        // The drawn hero may already be in the offer, hence the addition: 5 random shards and 3
        // for the same hero become one entry of 8.
        offer.shards[RulesQueries::GetRandomHeroNameCode()] += count;
    }
    for (const auto& [code, n] : offer.shards) {
        // A code without a hero config gets no shards and no shard_inc entry, but it does remain
        // in the payload's copy of the offered shards.
        if (!DBHelper::GetHeroConfigByNameCode(code)) continue;
        (*payload.shard_inc)[code] += n;
        DBHelper::SetHeroShard(code, DBHelper::GetHeroShard(code) + n);
    }
}

// Ruby, EXP and counted stamina reach the server inside the pushed game data, so they are credited here.
void CreditBalances(const OfferData& offer, DBGameData& gameData, const std::string& location) {
    if (offer.ruby > 0) DBHelper::IncreaseRuby(gameData, offer.ruby, location);
    if (offer.exp > 0) gameData.exp += offer.exp;
    // When stamina is not counted for this player, the balance stays unchanged although the
    // payload still names the offered stamina.
    if (offer.stamina > 0 && IsCountedStamina(gameData)) {
        DBStamina& stamina = Stamina(gameData);
        GrantCounted(gameData, "stamina", offer.stamina, stamina.value, location);
    }
}

// Reports the amounts offered, not the resulting balances. It has to run after GrantShards so that
// the random shards are already resolved.
void FillPayload(const OfferData& offer, BaseRewardData& payload) {
    *payload.shards = offer.shards;
    payload.gold = offer.gold;
    payload.exp = offer.exp;
    payload.ruby = offer.ruby;
    payload.stamina = offer.stamina;
    payload.revive = offer.revive;
    payload.trophy = offer.trophy;
    *payload.material = offer.material;
    *payload.element = offer.element;
    payload.medal = offer.medal;
    *payload.bp_boost = offer.bp_boost;
    *payload.keys = offer.keys;
    *payload.skins = offer.skins;
    payload.skin_button = offer.skin_button;
    payload.event_item = offer.event_item;
    payload.spin = offer.spin;
}

}  // namespace

// Gives the whole units still missing, never a negative number: a price of 100 with 70 held gives
// 30, and 0.5 missing gives 1. The tiny subtraction keeps floating-point noise such as
// 30.0000000001 from being rounded up to 31.
int OfflineLogic::Shortfall(double price, int64_t held) {
    double missing = price - static_cast<double>(held);
    return missing <= 0 ? 0 : static_cast<int>(std::ceil(missing - 1e-9));
}

void OfflineLogic::DoOnNewThread(std::function<void()> action) {
    engine::BackgroundWork::Run(std::move(action));
}

// Logs the missing data but still returns null, so each caller has to check the result and choose
// its own refusal.
std::shared_ptr<DBGameData> OfflineLogic::RequireGameData() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) engine::LogError("a game action ran without game data");
    return gameData;
}

// Changes the given data in memory and does not save it; saving, storing the equipment rows and
// pushing are left to the caller. Gold, trophy and spin are only reported in the payload, not
// credited here. A null offer gives a payload without rewards.
std::shared_ptr<BaseRewardData> OfflineLogic::GetReward(const OfferData* offerData, DBGameData& gameData,
                                                        const std::string& location,
                                                        const std::map<std::string, std::string>*) {
    auto payload = std::make_shared<BaseRewardData>();
    payload->asset_source = location;
    // When the reference is the cached row itself, the payload shares that object, so the grants
    // made below are visible through payload->game_data as well.
    auto shared = DBHelper::GetGameData();
    payload->game_data =
        shared && shared.get() == &gameData ? shared : std::make_shared<DBGameData>(gameData);
    if (!offerData) return payload;
    // Works on a copy because GrantShards rewrites the random entry; the caller's offer may be a
    // config row or a mail that must stay unchanged.
    OfferData offer = *offerData;
    *payload->equipments = GrantEquipment(offer, gameData);
    if (offer.revive > 0) GrantCounted(gameData, "revive", offer.revive, gameData.revive, location);
    GrantMaps(offer, gameData, location);
    int converted = GrantSkins(offer, *payload);
    // One write covers both sources, converted shards and buttons offered directly. The balance is
    // read only now, after GrantSkins has finished.
    if (converted + offer.skin_button > 0)
        DBHelper::SetSkinButton(DBHelper::GetSkinButton() + converted + offer.skin_button);
    auto& boost = Ensure(Props(gameData).bp_boost);
    for (const auto& [stat, f] : offer.bp_boost)
        if (f > 0) boost[stat] += f;
    GrantShards(offer, *payload);
    CreditBalances(offer, gameData, location);
    FillPayload(offer, *payload);
    payload->skin_button_converted = converted;
    return payload;
}

// --- run and revive --------------------------------------------------------------------------------

void OfflineLogic::StartMission(const DBWorldConfig& worldConfig, ServerCallback callback) {
    // The callback's code argument is 0 even for a refusal; the reason is in the record's
    // error_code. Capturing the callback by reference works because this helper is used only
    // before the method returns.
    auto answer = [&callback](bool ok, std::shared_ptr<BaseResponse> record) {
        if (callback) callback(ok, 0, std::move(record));
    };
    auto gameData = RequireGameData();
    if (!gameData) return answer(false, Refusal<BaseResponse>(ErrorCode::TOKEN_INVALID));
    int cost = DBHelper::GetConfigInt("stamina_mission", 5);
    // Uncounted stamina makes the start free, and since this comes before the world type is looked
    // at, an endless world costs no gold then either.
    if (!IsCountedStamina(*gameData)) return answer(true, Success<BaseResponse>());
    if (worldConfig.type == "endless") {
        int price = Props(*gameData).endless_play_price;
        // A stored price of 1 or less counts as not set, and the configured price is used, or 5
        // when there is none.
        if (price <= 1) price = DBHelper::GetConfigInt("endless_play_price", 5);
        if (gameData->gold < price)
            return answer(
                false, Refusal<BaseResponse>(ErrorCode::GOLD_NOT_ENOUGH, Shortfall(price, gameData->gold)));
        int64_t before = gameData->gold;
        gameData->gold -= price;
        // The local balance has already dropped; noting the same amount as a pending change lets
        // the server learn of it with a later push.
        TaskCreator::NoteLocalGoldChange(-price);
        GameTracking::TrackAssetDecrease(gameData.get(), "gold", "start_mission",
                                         ChangeEntries(price, before, gameData->gold));
    } else {
        DBStamina& stamina = Stamina(*gameData);
        if (stamina.value < cost) return answer(false, Refusal<BaseResponse>(ErrorCode::STAMINA_NOT_ENOUGH));
        int before = stamina.value;
        stamina.value -= cost;
        GameTracking::TrackAssetDecrease(gameData.get(), "stamina", "start_mission",
                                         ChangeEntries(cost, before, stamina.value));
    }
    DBHelper::SaveGameData(gameData);
    answer(true, Success<BaseResponse>());
}

void OfflineLogic::FinishWorld(bool isWin, int worldId, int roomNumber, const OfferData* offerData,
                               int eventDifficult, RecordCallback<BaseRewardResponse> callback) {
    // Progress and reward are both written to the device before anything is sent, so a missing
    // token or a failed push does not undo the run.
    auto gameData = RequireGameData();
    if (!gameData) {
        if (callback) callback(Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID));
        return;
    }
    if (!isWin) GameTracking::TrackGameOver(gameData.get());
    auto payload = GetReward(offerData, *gameData, "finish_world_" + std::to_string(worldId));
    auto world = DBHelper::GetWorldByIndex(worldId);
    // The last room counts only when it was won: a loss in room 7 records 6 rooms as reached, a
    // win there records 7.
    int reached = isWin ? roomNumber : roomNumber - 1;
    if (world && world->type == "story") UserData::SetWorldLevelComplete(worldId, reached, isWin);
    // The endless level rises by one for each win; a loss leaves it as it was.
    if (worldId == UserData::ENDLESS_WORLD && isWin)
        UserData::SetDataInt(UserData::KEY_ENDLESS_LEVEL, UserData::GetEndlessLevel() + 1);
    if (world && world->type == "event") UserData::SetEventRoomComplete(worldId, eventDifficult, reached);
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    // Without a token there is no push to wait for. The callback gets a refusal, but the reward
    // itself has already been granted on the device.
    if (APIHelper::GetPlayerToken().empty()) {
        // The reward's gold waits as a pending change and its equipment as a queued row.
        TaskCreator::NoteLocalGoldChange(payload->gold);
        TaskCreator::UpdateReward_Equipment(*payload);
        if (callback) callback(Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID));
        return;
    }
    // The lambda keeps the payload alive until the push is answered, and the record carries it on
    // success and on failure, so the caller can show the reward either way.
    TaskCreator::UpdateReward(
        *payload, [payload, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            if (!callback) return;
            // A failed push is reported as such; what it carried stays pending or queued and is sent later.
            auto record = ok ? Success<BaseRewardResponse>() : Refusal<BaseRewardResponse>(code);
            record->data = payload;
            callback(record);
        });
}

std::shared_ptr<UsingReviveResponse> OfflineLogic::UsingRevive(const std::string& location) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<UsingReviveResponse>(ErrorCode::TOKEN_INVALID);
    int before = gameData->revive;
    // The count stops at 0 instead of going negative, and the tracking entry shows the balance
    // really reached.
    gameData->revive = std::max(before - 1, 0);
    GameTracking::TrackAssetDecrease(gameData.get(), "revive", location,
                                     ChangeEntries(1, before, gameData->revive));
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData(location, 0);
    auto data = std::make_shared<UsingReviveData>();
    data->game_data = gameData;
    return SuccessWith<UsingReviveResponse>(data);
}

std::shared_ptr<UsingReviveResponse> OfflineLogic::UsingReviveRuby(int ruby, int revive_count) {
    auto gameData = RequireGameData();
    // A negative price would pass the balance comparison, so it is refused explicitly. Missing
    // game data gets the same refusal code.
    if (!gameData || ruby < 0 || gameData->ruby < ruby)
        return Refusal<UsingReviveResponse>(ErrorCode::REVIVE_RUBY_NOT_ENOUGH);
    DBHelper::Params extra = Extra({{"revive_count", std::to_string(revive_count)}});
    DBHelper::DecreaseRuby(*gameData, ruby, "revive_x" + std::to_string(revive_count), &extra);
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData("revive_ruby", 0);
    auto data = std::make_shared<UsingReviveData>();
    data->game_data = gameData;
    return SuccessWith<UsingReviveResponse>(data);
}

namespace {

// Shared by the perk purchases. The price is taken as the full amount and is not multiplied by the
// count, which only goes into the extra log parameters.
std::shared_ptr<BaseResponse> SpendRubyAt(int count, int ruby_require, const std::string& location) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || ruby_require < 0 || gameData->ruby < ruby_require)
        return Refusal<BaseResponse>(ErrorCode::RUBY_NOT_ENOUGH);
    DBHelper::Params extra = Extra({{"count", std::to_string(count)}});
    DBHelper::DecreaseRuby(*gameData, ruby_require, location, &extra);
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData(location, 0);
    return Success<BaseResponse>();
}

}  // namespace

std::shared_ptr<BaseResponse> OfflineLogic::DoRerollRuby(int count, int ruby_require) {
    return SpendRubyAt(count, ruby_require, "reroll_perk_ruby");
}

std::shared_ptr<BaseResponse> OfflineLogic::DoClaimAllPerksRuby(int count, int ruby_require) {
    return SpendRubyAt(count, ruby_require, "claim_all_perks");
}

// --- currencies and free rewards -------------------------------------------------------------------

namespace {

// Gold the device adds itself shows at once and reaches the server as the pending change of the push.
int CreditGold(DBGameData& gameData, int gold, const std::string& location) {
    // Zero or negative gold changes nothing and returns 0, so the caller's payload reports only
    // what was really added.
    if (gold <= 0) return 0;
    DBHelper::IncreaseGold(gameData, gold, location);
    TaskCreator::NoteLocalGoldChange(gold);
    return gold;
}

// Both gold pop-ups end alike, whatever paid for the gold.
std::shared_ptr<BuyGoldPopupResponse> CreditPopupGold(const std::shared_ptr<DBGameData>& gameData, int gold) {
    auto data = std::make_shared<BaseRewardData>();
    data->gold = CreditGold(*gameData, gold, "popup_buy_gold");
    DBHelper::SaveGameData(gameData);
    // The amount is 0 because CreditGold has already noted the gold as pending; passing it here
    // again would count it twice.
    TaskCreator::AddTaskUpdateGameData("popup_buy_gold", 0);
    data->game_data = gameData;
    return SuccessWith<BuyGoldPopupResponse>(data);
}

}  // namespace

std::shared_ptr<BuyGoldPopupResponse> OfflineLogic::BuyGoldRubyPopup(int ruby, int gold) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BuyGoldPopupResponse>(ErrorCode::TOKEN_INVALID);
    // A price of 0 or less skips both the check and the charge, and the gold is credited for free.
    // On a refusal the missing ruby goes in the third argument; the second is for missing gold, as
    // in StartMission.
    if (ruby > 0 && gameData->ruby < ruby)
        return Refusal<BuyGoldPopupResponse>(ErrorCode::RUBY_NOT_ENOUGH, 0, Shortfall(ruby, gameData->ruby));
    if (ruby > 0) DBHelper::DecreaseRuby(*gameData, ruby, "popup_buy_gold");
    return CreditPopupGold(gameData, gold);
}

std::shared_ptr<BuyGoldPopupResponse> OfflineLogic::BuyGoldAdPopup(int gold) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BuyGoldPopupResponse>(ErrorCode::TOKEN_INVALID);
    // Tracking receives the row before CreditPopupGold saves it, so anything it records there is
    // stored in the same save.
    GameTracking::TrackRewardAds(gameData.get(), "popup_buy_gold");
    return CreditPopupGold(gameData, gold);
}

std::shared_ptr<WatchAdsRubyResponse> OfflineLogic::WatchAdsRuby(int ruby) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<WatchAdsRubyResponse>(ErrorCode::TOKEN_INVALID);
    auto data = std::make_shared<BaseRewardData>();
    // With no ruby to give, the call still saves, queues an update and answers with success; the
    // payload's ruby is then left unset.
    if (ruby > 0) {
        DBHelper::IncreaseRuby(*gameData, ruby, "home_ad_ruby");
        data->ruby = ruby;
    }
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData("home_ad_ruby", 0);
    data->game_data = gameData;
    return SuccessWith<WatchAdsRubyResponse>(data);
}

std::shared_ptr<GainStaminaResponse> OfflineLogic::GainStamina(int amountGain) {
    auto gameData = RequireGameData();
    auto data = std::make_shared<GainStaminaData>();
    data->game_data = gameData;
    // Missing game data is still a success here, with a null game_data in the answer, so the
    // caller has to check that field.
    if (!gameData) return SuccessWith<GainStaminaResponse>(data);
    int max = GameUtils::GetMaxStamina();
    DBStamina& stamina = Stamina(*gameData);
    if (IsCountedStamina(*gameData) && stamina.value < max && amountGain > 0) {
        int before = stamina.value;
        // A gain is capped at the maximum: with a maximum of 30, 28 plus 5 gives 30. A balance
        // already at or above it, say 35 from a reward, never gets here and is not cut down.
        stamina.value = std::min(stamina.value + amountGain, max);
        GameTracking::TrackAssetIncrease(gameData.get(), "stamina", "min",
                                         ChangeEntries(amountGain, before, stamina.value));
        DBHelper::SaveGameData(gameData);
    }
    return SuccessWith<GainStaminaResponse>(data);
}

std::shared_ptr<WatchAdRewardResponse> OfflineLogic::WatchAdReward(const std::string&,
                                                                   const OfferData* data) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<WatchAdRewardResponse>(ErrorCode::TOKEN_INVALID);
    auto payload = GetReward(data, *gameData, "watch_ad_reward");
    GameTracking::TrackRewardAds(gameData.get(), "watch_ad_reward");
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    auto copy = std::make_shared<WatchAdRewardData>();
    // The answer does not wait for the push; it carries its own record filled from the payload.
    copy->ImportFrom(*payload);
    return SuccessWith<WatchAdRewardResponse>(copy);
}

std::shared_ptr<BaseRewardResponse> OfflineLogic::ReceiveInterReward(const OfferData* offerData,
                                                                     const std::string& location) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    std::string where = std::string("inter_reward_") + location;
    auto payload = GetReward(offerData, *gameData, where);
    DBHelper::SaveGameData(gameData);
    // Equipment of the reward is written and sent like every other grant's.
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    LogData log{{"location", location}};
    MVGameLog::LogEvent(MVGameLogCode::receive_inter_reward, &log);
    return SuccessWith<BaseRewardResponse>(payload);
}

// A mail without rewards passes null to GetReward and goes through the same steps with an empty
// grant. The reward is on the device before the token is looked at.
void OfflineLogic::ReceiveMailReward(const DBMail& mail, ReplyCallback<MailResponse> callback) {
    auto gameData = RequireGameData();
    if (!gameData) {
        if (callback) callback(false, ErrorCode::TOKEN_INVALID, nullptr);
        return;
    }
    auto payload = GetReward(mail.rewards.get(), *gameData, "mail");
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    if (APIHelper::GetPlayerToken().empty()) {
        TaskCreator::NoteLocalGoldChange(payload->gold);
        TaskCreator::UpdateReward_Equipment(*payload);
        // Unlike a failed push, which still hands over a record with the rewards, this answer has
        // no record at all, so callbacks must accept null.
        if (callback) callback(false, ErrorCode::TOKEN_INVALID, nullptr);
        return;
    }
    TaskCreator::UpdateReward(
        *payload, [payload, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            if (!callback) return;
            auto copy = std::make_shared<MailRewardData>();
            copy->ImportFrom(*payload);
            auto record = ok ? Success<MailResponse>() : Refusal<MailResponse>(code);
            record->data = copy;
            callback(ok, code, record);
        });
}

std::shared_ptr<OfflineLogic::SeasonGiftResponse> OfflineLogic::ClaimSeasonEventGift(
    const OfferData* offerData, const std::string& location) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<SeasonGiftResponse>(ErrorCode::TOKEN_INVALID);
    // The prefixed location is what the grant is tracked under, while the log event below gets the
    // plain one.
    std::string where = "season_gift_" + location;
    auto payload = GetReward(offerData, *gameData, where);
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    LogData log{{"location", location}};
    MVGameLog::LogEvent("Recieve_event_gift", &log);
    return SuccessWith<SeasonGiftResponse>(payload);
}

std::shared_ptr<BaseRewardResponse> OfflineLogic::BuySkin(const DBSkin& skin) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    int cost = DBHelper::SkinCost(skin.rarity);
    int need = DBHelper::SkinShardRequire(skin.rarity);
    // GetReward could only store shards for such a skin, not unlock it, so the sale is refused
    // before any buttons are spent.
    if (cost < 0 || need <= 0) {
        engine::LogError("skin \"{}\" of rarity {} has no cost or shard configuration; not sold",
                         skin.name_code, skin.rarity);
        return Refusal<BaseRewardResponse>(ErrorCode::SKIN_NOT_ENOUGH_BUTTON);
    }
    int buttons = DBHelper::GetSkinButton();
    if (buttons < cost) return Refusal<BaseRewardResponse>(ErrorCode::SKIN_NOT_ENOUGH_BUTTON);
    // The charge must come before GetReward, which reads the button balance again and may add to
    // it. Writing buttons - cost afterwards would wipe out those added buttons.
    DBHelper::SetSkinButton(buttons - cost);
    OfferData bundle;
    // The purchase is granted as a full set of shards, which is enough for the unlock by itself.
    // Shards held before become excess: with 10 held, those 10 turn into buttons.
    bundle.skins[skin.name_code] = need;
    auto payload = GetReward(&bundle, *gameData, "skin");
    TaskCreator::AddTaskUpdateGameData("skin", 0);
    return SuccessWith<BaseRewardResponse>(payload);
}

// --- equipment -------------------------------------------------------------------------------------

bool OfflineLogic::ClearEquipment(DBPlayerEquipment& set, const std::string& uid) {
    // Empties the first slot that holds the item and stops there, so a uid worn twice needs a
    // second call. An empty uid matches nothing; otherwise every free slot would count as a hit.
    for (std::string* slot : {&set.weapon, &set.gear1, &set.gear2, &set.armor}) {
        if (!uid.empty() && *slot == uid) {
            *slot = "";
            return true;
        }
    }
    return false;
}

std::shared_ptr<OfflineLogic::BaseResponse> OfflineLogic::DoEquip(const EquipmentModel& model) {
    auto set = RulesQueries::GetPlayerEquipment();
    // An item is worn in one slot only: it leaves any slot it held before.
    while (ClearEquipment(*set, model.m_Uid)) {
    }
    if (model.m_Type == EquipmentType::armor) {
        set->armor = model.m_Uid;
    } else if (model.m_Type == EquipmentType::weapon) {
        set->weapon = model.m_Uid;
    } else {
        // A gear slot counts as taken only if its item is still owned, so a uid left over from a
        // lost item is overwritten. When the first slot is taken, the new item goes into the
        // second and replaces whatever was there.
        bool gear1Owned =
            !set->gear1.empty() && DBHelper::GetItemById<DBPlayerEquipmentItem>(set->gear1) != nullptr;
        (gear1Owned ? set->gear2 : set->gear1) = model.m_Uid;
    }
    DBHelper::AddNewItem<DBPlayerEquipment>(set);
    TaskCreator::AddTaskUpdatePlayerEquipment();
    return Success<BaseResponse>();
}

std::shared_ptr<OfflineLogic::BaseResponse> OfflineLogic::DoUnEquip(const EquipmentModel& model) {
    auto set = RulesQueries::GetPlayerEquipment();
    bool changed = ClearEquipment(*set, model.m_Uid);
    DBHelper::AddNewItem<DBPlayerEquipment>(set);
    // The set is stored in either case, but the server update is queued only when the item was
    // really worn.
    if (changed) TaskCreator::AddTaskUpdatePlayerEquipment();
    return Success<BaseResponse>();
}

// --- battle pass -----------------------------------------------------------------------------------

std::shared_ptr<BaseRewardResponse> OfflineLogic::ByPassBP(int index, int tokenNext) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    int price = DBHelper::GetPriceBPByPass(index);
    int tokens = Props(*gameData).bp_token;
    // tokenNext is the total to reach, not the amount to add. A target below the current total
    // would take tokens away, so it is refused before any ruby is charged.
    if (tokenNext < tokens) {
        engine::LogWarning("battle-pass skip to {} tokens refused: the player holds {}", tokenNext, tokens);
        return Refusal<BaseRewardResponse>(ErrorCode::NONE);
    }
    if (gameData->ruby < price)
        return Refusal<BaseRewardResponse>(ErrorCode::RUBY_NOT_ENOUGH, 0, Shortfall(price, gameData->ruby));
    DBHelper::Params extra = Extra({{"bp_index", std::to_string(index)}, {"price", std::to_string(price)}});
    DBHelper::DecreaseRuby(*gameData, price, "bp_pass", &extra);
    DBHelper::IncreaseBPToken(*gameData, tokenNext - tokens, "bp_pass", &extra);
    MVGameLog::LogByPassBP(index, price, tokenNext);
    DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData("bp_pass", 0);
    auto data = std::make_shared<BaseRewardData>();
    // The payload reports the tokens gained, not the new total: going from 40 to 100 reports 60.
    data->bp_token = tokenNext - tokens;
    data->game_data = gameData;
    return SuccessWith<BaseRewardResponse>(data);
}

// --- account ---------------------------------------------------------------------------------------

LevelUpData OfflineLogic::CheckLevelUp(int level, int64_t exp) {
    LevelUpData result;
    int current = level;
    int64_t left = exp;
    // Each row holds the EXP needed to leave its level. With 250 EXP at level 3 and rows of 100
    // and 120, the player reaches level 5 with 30 left, if level 5 needs more than that. A level
    // without a row ends the climb.
    for (auto row = DBHelper::GetPlayerLevel(current); row && left >= row->xp;
         row = DBHelper::GetPlayerLevel(current)) {
        // Rewards add up over all levels passed in this call, each taken from the row of the level
        // being left. Other reward names add nothing.
        if (row->reward == "Ruby") result.ruby_reward += row->reward_amount;
        if (row->reward == "Gold") result.gold_reward += row->reward_amount;
        if (row->reward == "Stamina") result.stamina_reward += row->reward_amount;
        left -= row->xp;
        ++current;
        if (row->xp <= 0 && current > level + 10000) break;  // a zero-xp table must not spin forever
    }
    result.can_level_up = current > level;
    result.next_level = current;
    result.new_exp = result.can_level_up ? left : exp;
    if (!result.can_level_up) result = LevelUpData{false, level, exp, 0, 0, 0};
    return result;
}
