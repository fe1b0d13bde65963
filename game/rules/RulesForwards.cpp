/*
 * Hands player actions on to OfflineLogic and fits the answers to the form its callers expect.
 * Actions that answer through a callback get the caller's callback moved into them, and those that
 * return a record pass it to Report together with the callback. The equipment upgrade, scrap and
 * fuse actions become awaitable tasks through AwaitAnswer. Apart from the token check in
 * ChangeName, no rule is decided here.
 */
#include "rules/RulesForwards.h"

#include "net/APIHelper.h"
#include "net/CallbackAwaiter.h"
#include "net/ErrorCode.h"

// A RecordCallback receives the record alone, while a ReplyCallback also gets a success flag and
// an error code ahead of it. The type has to match what the OfflineLogic method calls.
void RulesForwards::ReceiveAchievement(
    const DBAchievement& achievement,
    OfflineLogic::RecordCallback<OfflineLogic::AchievementResponse> callback) {
    OfflineLogic::ReceiveAchievement(achievement, std::move(callback));
}

void RulesForwards::RedeemGiftCode(const std::string& name_code,
                                   ReplyCallback<OfflineLogic::RedeemGiftCodeResponse> callback) {
    OfflineLogic::RedeemGiftCode(name_code, std::move(callback));
}

void RulesForwards::BuyStamina(int staminaId, const PurchaseItemData& data,
                               ReplyCallback<OfflineLogic::BuyStaminaResponse> callback) {
    OfflineLogic::BuyStamina(staminaId, data, std::move(callback));
}

void RulesForwards::StartMission(const DBWorldConfig& worldConfig, OfflineLogic::ServerCallback callback) {
    OfflineLogic::StartMission(worldConfig, std::move(callback));
}

// The action has finished and returned its record before Report is called, so its changes are made
// whether or not a callback was given.
void RulesForwards::WatchAdReward(const std::string& location, const OfferData* data,
                                  ReplyCallback<OfflineLogic::WatchAdRewardResponse> callback) {
    Report(OfflineLogic::WatchAdReward(location, data), callback);
}

void RulesForwards::BuyGoldRubyPopup(int ruby, int gold,
                                     ReplyCallback<OfflineLogic::BuyGoldPopupResponse> callback) {
    Report(OfflineLogic::BuyGoldRubyPopup(ruby, gold), callback);
}

void RulesForwards::BuyGoldAdPopup(int gold, ReplyCallback<OfflineLogic::BuyGoldPopupResponse> callback) {
    Report(OfflineLogic::BuyGoldAdPopup(gold), callback);
}

void RulesForwards::WatchAdsRuby(int ruby, ReplyCallback<OfflineLogic::WatchAdsRubyResponse> callback) {
    Report(OfflineLogic::WatchAdsRuby(ruby), callback);
}

void RulesForwards::UsingRevive(const std::string& location,
                                ReplyCallback<OfflineLogic::UsingReviveResponse> callback) {
    Report(OfflineLogic::UsingRevive(location), callback);
}

void RulesForwards::UsingReviveRuby(int ruby, int revive_count,
                                    ReplyCallback<OfflineLogic::UsingReviveResponse> callback) {
    Report(OfflineLogic::UsingReviveRuby(ruby, revive_count), callback);
}

// Does not go through Report: the callback gets true and code 0 whatever the record holds, so
// details have to be read from the record.
void RulesForwards::GainStamina(int amountGain, ReplyCallback<OfflineLogic::GainStaminaResponse> callback) {
    auto answer = OfflineLogic::GainStamina(amountGain);
    if (callback) callback(true, 0, answer);
}

std::shared_ptr<RulesForwards::BaseResponse> RulesForwards::DoEquip(const EquipmentModel& model) {
    return OfflineLogic::DoEquip(model);
}

std::shared_ptr<RulesForwards::BaseResponse> RulesForwards::DoUnEquip(const EquipmentModel& model) {
    return OfflineLogic::DoUnEquip(model);
}

// The name check needs the player's token, so without one the request ends here. The callback then
// gets a null record and must not dereference it.
void RulesForwards::ChangeName(const std::string& name,
                               ReplyCallback<OfflineLogic::ChangeNameResponse> callback) {
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, ErrorCode::TOKEN_INVALID, nullptr);
        return;
    }
    OfflineLogic::CheckName(token, name, std::move(callback));
}

void RulesForwards::ClaimDailyGift(const DBDailyGift& gift, bool x2,
                                   OfflineLogic::RecordCallback<OfflineLogic::ClaimDailyGiftResponse> callback) {
    OfflineLogic::ClaimDailyGift(gift, x2, std::move(callback));
}

std::shared_ptr<OfflineLogic::LevelUpHeroResponse> RulesForwards::LevelUpHero(const HeroModel& hero) {
    return OfflineLogic::LevelUpHero(hero);
}

namespace {
// Completes with the one record a server-first equipment action answers.
template <class T>
CallbackAwaiter<std::shared_ptr<T>> AwaitAnswer(std::function<void(OfflineLogic::RecordCallback<T>)> start) {
    // The closure takes ownership of start, because the parameter is gone once this function
    // returns while the awaiter is still to be used. The completion it receives is passed on as
    // the action's callback, which is how the single record reaches the waiting coroutine.
    return {[start = std::move(start)](std::function<void(std::shared_ptr<T>)> done) { start(std::move(done)); }};
}
}  // namespace

// Both parameters are taken by value on purpose: they live in the coroutine frame, so the
// references captured below stay valid while the task is suspended. Reference parameters could
// outlive the caller's objects.
engine::Task<std::shared_ptr<OfflineLogic::UpgradeEquipmentResponse>> RulesForwards::DoUpgradeEquipment(
    UpgradeEquipmentRequire require, EquipmentModel model) {
    auto awaiter = AwaitAnswer<OfflineLogic::UpgradeEquipmentResponse>(
        [&require, &model](auto done) { OfflineLogic::DoUpgradeEquipment(require, model, std::move(done)); });
    // The awaiter is a local of the coroutine and so also stays alive across the suspension, until
    // the answer is there.
    auto answer = co_await awaiter;
    co_return answer;
}

// As with the upgrade, the model is a copy held in the frame, which the lambda can refer to until
// the answer arrives.
engine::Task<std::shared_ptr<OfflineLogic::ScrapEquipmentResponse>> RulesForwards::DoScrap(EquipmentModel model) {
    auto awaiter = AwaitAnswer<OfflineLogic::ScrapEquipmentResponse>(
        [&model](auto done) { OfflineLogic::DoScrap(model, std::move(done)); });
    auto answer = co_await awaiter;
    co_return answer;
}

// Copying the vector keeps the list and its models alive during the wait. The models themselves
// are shared with the caller, so a change made to one on either side is seen by both.
engine::Task<std::shared_ptr<OfflineLogic::FuseResponse>> RulesForwards::DoFuse(
    std::vector<std::shared_ptr<EquipmentModel>> models) {
    auto awaiter = AwaitAnswer<OfflineLogic::FuseResponse>(
        [&models](auto done) { OfflineLogic::DoFuse(models, std::move(done)); });
    auto answer = co_await awaiter;
    co_return answer;
}
