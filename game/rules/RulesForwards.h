#pragma once
// The facade operations that screens call for game actions which never go to the server directly: each
// hands the action to the local rules, which check, charge, grant and tell the server themselves. The
// forwards add only the shape of the answer the screens expect (a callback called at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "progression/EquipmentUtils.h"
#include "rules/OfflineLogic.h"

class RulesForwards {
public:
    using BaseResponse = OfflineLogic::BaseResponse;
    template <class T>
    using ReplyCallback = OfflineLogic::ReplyCallback<T>;

    static void ReceiveAchievement(const DBAchievement& achievement,
                                   OfflineLogic::RecordCallback<OfflineLogic::AchievementResponse> callback);
    static void RedeemGiftCode(const std::string& name_code,
                               ReplyCallback<OfflineLogic::RedeemGiftCodeResponse> callback);
    static void BuyStamina(int staminaId, const PurchaseItemData& data,
                           ReplyCallback<OfflineLogic::BuyStaminaResponse> callback);
    static void StartMission(const DBWorldConfig& worldConfig, OfflineLogic::ServerCallback callback);
    static void WatchAdReward(const std::string& location, const OfferData* data,
                              ReplyCallback<OfflineLogic::WatchAdRewardResponse> callback);
    static void BuyGoldRubyPopup(int ruby, int gold,
                                 ReplyCallback<OfflineLogic::BuyGoldPopupResponse> callback);
    static void BuyGoldAdPopup(int gold, ReplyCallback<OfflineLogic::BuyGoldPopupResponse> callback);
    static void WatchAdsRuby(int ruby, ReplyCallback<OfflineLogic::WatchAdsRubyResponse> callback);
    static void UsingRevive(const std::string& location,
                            ReplyCallback<OfflineLogic::UsingReviveResponse> callback);
    static void UsingReviveRuby(int ruby, int revive_count,
                                ReplyCallback<OfflineLogic::UsingReviveResponse> callback);
    // Always reports success: gaining stamina never fails.
    static void GainStamina(int amountGain, ReplyCallback<OfflineLogic::GainStaminaResponse> callback);
    // Without a player token the rename is refused at once (4, no record) and never reaches the rules.
    static void ChangeName(const std::string& name, ReplyCallback<OfflineLogic::ChangeNameResponse> callback);
    static std::shared_ptr<BaseResponse> DoEquip(const EquipmentModel& model);
    static std::shared_ptr<BaseResponse> DoUnEquip(const EquipmentModel& model);
    static void ClaimDailyGift(const DBDailyGift& gift, bool x2,
                               OfflineLogic::RecordCallback<OfflineLogic::ClaimDailyGiftResponse> callback);
    static std::shared_ptr<OfflineLogic::LevelUpHeroResponse> LevelUpHero(const HeroModel& hero);
    // The awaitable forms of the server-first equipment actions: each completes with the record the
    // rules answer (always one; a refusal carries its code). The arguments are copied, so the caller's
    // models may change or go while the request is out.
    static engine::Task<std::shared_ptr<OfflineLogic::UpgradeEquipmentResponse>> DoUpgradeEquipment(
        UpgradeEquipmentRequire require, EquipmentModel model);
    static engine::Task<std::shared_ptr<OfflineLogic::ScrapEquipmentResponse>> DoScrap(EquipmentModel model);
    static engine::Task<std::shared_ptr<OfflineLogic::FuseResponse>> DoFuse(
        std::vector<std::shared_ptr<EquipmentModel>> models);

    // Calls back at once with ok = success > 0 (an answer of 2 is a success too); none is not called.
    template <class T>
    static void Report(const std::shared_ptr<T>& answer, const ReplyCallback<T>& callback) {
        if (!callback) return;
        bool ok = answer && answer->success > 0;
        callback(ok, answer ? answer->error_code : 0, answer);
    }
};
