// Event dungeon actions (start, recharge, achievement claims) and the box and reward-string grants of the
// start chest and the endless season.
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/EventTables.h"
#include "data/tables/GachaTables.h"
#include "economy/GachaManager.h"
#include "liveops/AchievementUtils.h"
#include "liveops/EventUtils.h"
#include "net/ErrorCode.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using namespace DataServices::API::Response;
using namespace offline;

namespace {

// These texts are sent as they stand, spelling included, as the location of a charge, grant or
// push. Editing one changes what is recorded from then on.
constexpr const char* kEventStartLocation = "play_endless_mode";
constexpr const char* kEventRechargeLocation = "event_recharge";
constexpr const char* kEventAchievementLocation = "event_achivement";

LogData EventNameLog(const DBEvent& event) {
    return LogData{{"event_name", event.name_code}};
}

}  // namespace

// Opens a box and grants its content under the given location. The analytics event is the
// start-chest one whatever location is passed, so a caller using this for another box would be
// logged as a start chest.
std::shared_ptr<BaseRewardResponse> OfflineLogic::GetRewardGacha(const std::string& gachaBox,
                                                                 const std::string& location) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    auto bundle = GachaManager::OpenGachaBox(gachaBox, 1, 0, std::nullopt);
    auto payload = GetReward(bundle.get(), *gameData, location);
    DBHelper::SaveGameData(gameData);
    // Equipment from the box is stored and sent like every other grant's, and its gold rides on the push.
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    MVGameLog::LogEvent(MVGameLogCode::receive_start_chest, nullptr);
    return SuccessWith<BaseRewardResponse>(payload);
}

std::shared_ptr<BaseRewardResponse> OfflineLogic::GetEndlessRewardString(const std::string& rewardBox,
                                                                         const std::string& location) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID);
    // The argument may be a box name or a reward string, and the box table decides: if it has rows
    // under that text the box is opened, otherwise the text itself is read as a reward.
    std::shared_ptr<OfferData> bundle = DBHelper::GetListGachaBox(rewardBox).empty()
                                            ? GachaManager::GetBPOffer(rewardBox)
                                            : GachaManager::OpenGachaBox(rewardBox, 1, 0, std::nullopt);
    auto payload = GetReward(bundle.get(), *gameData, location);
    DBHelper::SaveGameData(gameData);
    SaveRewardRows(*payload);
    TaskCreator::UpdateReward(*payload);
    MVGameLog::LogEvent(MVGameLogCode::receive_endess_reward, nullptr);
    return SuccessWith<BaseRewardResponse>(payload);
}

// Charges stamina and an attempt first, then asks the server, and gives both back if the push
// fails. Refusals found on the device are answered before this returns; the final answer comes
// from the push's callback.
void OfflineLogic::StartEvent(const DBEvent& dbEvent, int /*difficulty*/,
                              RecordCallback<BaseResponse> callback) {
    auto answer = [callback](std::shared_ptr<BaseResponse> record) {
        if (callback) callback(std::move(record));
    };
    auto gameData = RequireGameData();
    if (!gameData) return answer(Refusal<BaseResponse>(ErrorCode::TOKEN_INVALID));
    int attempts = EventUtils::GetAttemp(dbEvent);
    // With a cap of 3, an attempt count of 2 still passes and is stored as 3; the next start is
    // refused.
    if (attempts >= dbEvent.daily_cap) return answer(Refusal<BaseResponse>(ErrorCode::EVENT_NO_ATTEMPT_LEFT));
    // When stamina is not counted for this player, it is neither checked nor charged.
    bool counted = IsCountedStamina(*gameData);
    if (counted && Stamina(*gameData).value < dbEvent.stamina)
        return answer(Refusal<BaseResponse>(ErrorCode::STAMINA_NOT_ENOUGH));
    // Taken before the charge, as the value to return to. With 20 stamina and a cost of 5, 15 is
    // saved, and a failed push sets it back to 20.
    int staminaBefore = Stamina(*gameData).value;
    if (counted) Stamina(*gameData).value -= dbEvent.stamina;
    DBHelper::SaveGameData(gameData);
    EventUtils::SetAttemp(dbEvent, attempts + 1);
    // The callback needs the event after this method has returned, so it holds its own copy and
    // not the caller's reference.
    auto event = std::make_shared<DBEvent>(dbEvent);
    TaskCreator::AddTaskUpdateGameData(
        kEventStartLocation, 0,
        [event, attempts, staminaBefore, answer](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            if (ok) {
                MVGameLog::LogEvent(MVGameLogCode::event_start, EventNameLog(*event));
                return answer(Success<BaseResponse>());
            }
            // The run did not start: the stamina and the attempt go back.
            if (auto current = DBHelper::GetGameData()) {
                Stamina(*current).value = staminaBefore;
                DBHelper::SaveGameData(current);
            }
            // Attempts are kept through EventUtils, apart from the game-data save above, so they
            // need their own undo.
            EventUtils::SetAttemp(*event, attempts);
            answer(Refusal<BaseResponse>(code));
        });
}

std::shared_ptr<OfflineLogic::BaseResponse> OfflineLogic::RechargeEvent(const DBEvent& dbEvent) {
    auto gameData = RequireGameData();
    if (!gameData) return Refusal<BaseResponse>(ErrorCode::TOKEN_INVALID);
    int recharges = EventUtils::GetRecharge(dbEvent);
    if (recharges >= dbEvent.max_recharge) return Refusal<BaseResponse>(ErrorCode::EVENT_NO_RECHARGE_LEFT);
    // Checked separately from the charge below so that the refusal can tell the player how much
    // ruby is missing.
    if (gameData->ruby < dbEvent.recharge_price)
        return Refusal<BaseResponse>(ErrorCode::EVENT_NOT_ENOUGH_RUBY, 0,
                                     Shortfall(dbEvent.recharge_price, gameData->ruby));
    // Payment comes before the counters: if the charge fails, no recharge is used up and the
    // attempts stay as they were.
    if (!DBHelper::DecreaseRuby(*gameData, dbEvent.recharge_price, kEventRechargeLocation))
        return Refusal<BaseResponse>(ErrorCode::EVENT_NOT_ENOUGH_RUBY);
    EventUtils::SetRecharge(dbEvent, recharges + 1);
    // A recharge clears the attempts used, so the event's full daily cap is open again. With a cap
    // of 3, the player gets three more starts.
    EventUtils::SetAttemp(dbEvent, 0);
    DBHelper::SaveGameData(gameData);
    MVGameLog::LogEvent(MVGameLogCode::event_recharge, EventNameLog(dbEvent));
    return Success<BaseResponse>();
}

void OfflineLogic::GetEventAchievement(const std::vector<std::shared_ptr<DBAchievement>>& listAchievements,
                                       RecordCallback<BaseRewardResponse> callback) {
    auto gameData = RequireGameData();
    if (!gameData) {
        if (callback) callback(Refusal<BaseRewardResponse>(ErrorCode::TOKEN_INVALID));
        return;
    }
    // The rewards of all listed achievements are merged into one bundle, so they are granted,
    // saved and pushed once. Null entries are skipped, and an empty list still runs the push and
    // answers the caller.
    OfferData bundle;
    for (const auto& achievement : listAchievements) {
        if (!achievement) continue;
        auto part = GachaManager::GetBPOffer(achievement->gachabox);
        bundle.AddOffer(part.get());
        AchievementUtils::SetAchievementComplete(achievement->achieveId);
    }
    auto payload = GetReward(&bundle, *gameData, kEventAchievementLocation);
    DBHelper::SaveGameData(gameData);
    // The granted items are stored here, so a failed push loses nothing: it stays pending or queued.
    SaveRewardRows(*payload);
    // The callback holds the payload, which keeps it alive until the reply arrives. Without a
    // caller's callback the push is still made.
    TaskCreator::UpdateReward(
        *payload, [payload, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            if (!callback) return;
            auto record = ok ? Success<BaseRewardResponse>() : Refusal<BaseRewardResponse>(code);
            // Attached to a refusal too: the grant is already stored on the device, so the caller
            // can show the items even when the push failed.
            record->data = payload;
            callback(record);
        });
}
