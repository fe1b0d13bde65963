// The battle pass's device-side actions: task tokens, track rewards and the premium pass.
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBPlayerShopItem.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassUtils.h"
#include "net/ErrorCode.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using namespace DataServices::API::Response;
using namespace offline;

namespace {

// The dollar price reported to tracking when the config has no "bp_usd_price". It does not affect
// what the store charges.
constexpr float kDefaultUsdPrice = 5.61f;

// Every type other than Normal reads the premium box. The result refers into the reward, so it is
// valid only as long as the reward is.
const std::string& BoxOf(const DBBattlePassReward& reward, BPRewardType type) {
    return type == BPRewardType::Normal ? reward.box_normal : reward.box_bp;
}

// Why a track reward may not be claimed now; 0 when it may.
int ClaimRefusalCode(const DBBattlePassReward& reward, BPRewardType type) {
    // Tested before the claimable check, so a reward taken earlier is reported as already complete
    // and not as unfinished.
    if (BattlePassUtils::IsClaim(reward, type)) return ErrorCode::DAILY_MISSION_ALREADY_COMPLETE;
    bool claimable = type == BPRewardType::Normal ? BattlePassUtils::CanClaimNormal(&reward)
                                                  : BattlePassUtils::CanClaimPremium(&reward);
    return claimable ? ErrorCode::NONE : ErrorCode::DAILY_MISSION_TASK_NOT_COMPLETE;
}

// Needs the purchase data and the player id but no game data, which lets the caller queue it
// before anything that can fail. Each call makes a new uid, so calling it twice for one payment
// queues two records.
void QueuePurchaseRecord(const PurchaseItemData& data) {
    DBPlayerShopItem record;
    record.uid = engine::NewGuid();
    record.playerUid = DBHelper::GetPlayerId();
    record.iap_id = data.iap_id;
    record.item_code = data.iap_id;
    record.msg = "success";
    record.receipt = data.receipt;
    record.status = "complete";
    record.type = "stamina";
    TaskCreator::AddTaskAddShopItem(record);
}

// The running season's key; the bought season's own key when no season row gives one, so the pass is
// never stored as not bought.
std::string PurchaseKey(const DBBattlePassSeason& season) {
    std::string key = BattlePassUtils::GetCurrentBPTaskFrame(BattlePassUtils::TASK_SEASON);
    return key.empty() ? BattlePassUtils::SeasonKey(season) : key;
}

// The push carries the pack's gold; the pack's equipment rows are queued. A push that fails leaves a
// queued game-data update behind, so the bought pass reaches the server without waiting for another push.
void PushPremium(const BaseRewardData& payload) {
    // The source is copied into the callback because the payload is only a reference here and may
    // be gone when the reply arrives.
    TaskCreator::AddTaskUpdateGameData(
        payload.asset_source, payload.gold, [source = payload.asset_source](bool ok, int code, auto) {
            if (ok) return;
            engine::LogWarning("premium battle-pass push failed ({}); the update is queued", code);
            nlohmann::json row{{"gold_change", 0}, {"asset_source", source}};
            UpdateTaskMgr::CreateTask(TaskConstant::TASK_UPDATE_GAME_DATA, TaskConstant::TYPE_OVERRIDE,
                                      row.dump());
        });
    TaskCreator::UpdateReward_Equipment(payload);
}

}  // namespace

std::shared_ptr<OfflineLogic::ClaimBPTaskResponse> OfflineLogic::ClaimBPTask(const DBBattlePassTask& task) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<ClaimBPTaskResponse>(ErrorCode::TOKEN_INVALID);
    // The granted flag is what stops a second payout: it is tested before the tokens are added and
    // set right after.
    if (AchievementUtils::IsClaimGranted(task.action)) {
        engine::LogWarning("battle-pass task \"{}\" claimed again; its tokens were granted already",
                           task.action);
        return Refusal<ClaimBPTaskResponse>(ErrorCode::DAILY_MISSION_ALREADY_COMPLETE);
    }
    int tokens = BattlePassUtils::GetTokenCount(&task);
    DBHelper::IncreaseBPToken(*gameData, tokens, "bp_task");
    // Sets the claimed flag, recording that the tokens were granted.
    AchievementUtils::SetClaimGranted(task.action);
    DBHelper::SaveGameData(gameData);
    // The gold change is 0 because this claim grants tokens only.
    TaskCreator::AddTaskUpdateGameData("bp_task", 0);
    auto data = std::make_shared<BaseRewardData>();
    data->bp_token = tokens;
    data->game_data = gameData;
    return SuccessWith<ClaimBPTaskResponse>(data);
}

std::shared_ptr<OfflineLogic::BaseRewardResponse> OfflineLogic::ClaimBPReward(
    const DBBattlePassReward& reward, BPRewardType type, const std::string&) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    // Stays null for a type other than Normal or Premium: no box is read for it, and GetReward
    // receives a null bundle.
    std::shared_ptr<OfferData> bundle;
    if (type == BPRewardType::Normal || type == BPRewardType::Premium) {
        if (int code = ClaimRefusalCode(reward, type); code != ErrorCode::NONE) {
            engine::LogWarning("battle-pass reward {} (type {}) refused: code {}", reward.rewardId,
                               static_cast<int>(type), code);
            return Refusal<BaseRewardResponse>(code);
        }
        // The box is read before the claim is marked, so a reward that can't be read leaves the
        // track untouched and can be claimed later.
        bundle = GachaManager::GetBPOffer(BoxOf(reward, type));
        if (!bundle) {
            engine::LogError("battle-pass reward {} has an unreadable reward \"{}\"; nothing claimed",
                             reward.rewardId, BoxOf(reward, type));
            return Refusal<BaseRewardResponse>(ErrorCode::CLIENT_DATA_INVALID);
        }
    }
    // From here on nothing refuses. The claim is marked, the reward applied to the game data, its
    // rows and the game data stored, and only then is the push made, so the device already holds
    // what it reports.
    BattlePassUtils::SetClaim(reward, type, 1);
    auto payload = GetReward(bundle.get(), *gameData, "battle_pass");
    SaveRewardRows(*payload);
    DBHelper::SaveGameData(gameData);
    TaskCreator::UpdateReward(*payload);
    return SuccessWith<BaseRewardResponse>(payload);
}

// Runs after the store has taken the payment, so a repeated purchase is not refused: it is logged
// and the pack is granted again. The only refusal is for missing game data, and by then the
// purchase record is queued.
std::shared_ptr<OfflineLogic::BaseRewardResponse> OfflineLogic::PurchaseBPPremium(
    const PurchaseItemData& data, const DBBattlePassSeason& season) {
    // The payment is made: its record goes to the server whatever happens on the device.
    QueuePurchaseRecord(data);
    auto gameData = RequireGameData();
    if (!gameData) {
        engine::LogError("premium battle pass \"{}\" paid without game data; only its record is queued",
                         data.iap_id);
        return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    }
    DBUserProperty& p = Props(*gameData);
    std::string key = PurchaseKey(season);
    // Must compare before the next line overwrites the stored key, or every purchase would look
    // like a repeat.
    if (p.bp_purchase == key) engine::LogWarning("premium battle pass bought again for {}", key);
    p.bp_purchase = key;
    auto payload = GetReward(season.data.get(), *gameData, "battle_pass_purchase");
    // Has to come before the save below, because it raises the purchase count and the dollars
    // spent in the same cached game data. The store price goes out as text from the purchase,
    // while the dollar figure comes from the config.
    GameTracking::TrackPurchase(gameData.get(), 1, "battle_pass", data.iap_id, std::to_string(data.price),
                                DBHelper::GetConfigFloat("bp_usd_price", kDefaultUsdPrice));
    LogData noParams;
    MVGameLog::LogPurchaseEvent(MVGameLogCode::battle_pass_purchase, &noParams, &data);
    SaveRewardRows(*payload);
    DBHelper::SaveGameData(gameData);
    // The other battle-pass claims stop at SaveGameData; a paid pass takes this further step
    // before the push starts.
    DBHelper::PersitGameData();
    PushPremium(*payload);
    return SuccessWith<BaseRewardResponse>(payload);
}
