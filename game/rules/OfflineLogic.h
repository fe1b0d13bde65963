#pragma once
// The game's actions run on the device: each checks the cached rows, charges and grants in the cached game
// data, answers with the server's reply records, and then tells the server (pushes or queued tasks).
//
// Reward amounts and the server: gold is server-authoritative and travels as the gold change of the push;
// ruby, EXP and counted stamina of a reward are credited on the device, because the server takes those
// balances from the pushed game data. So every granted amount shows after the next load from the server.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerEquipment.h"
#include "net/ReplyRecords.h"
#include "progression/EquipmentModel.h"
#include "services/ua/PurchaseItemData.h"

class DBSkin;
class DBWorldConfig;
class DBMail;
class DBPlayerStamina;
class DBAchievement;

struct LevelUpData {
    bool can_level_up = false;
    int next_level = 0;
    int64_t new_exp = 0;
    int gold_reward = 0;
    int ruby_reward = 0;
    int stamina_reward = 0;
};

class OfflineLogic {
public:
    using BaseResponse = DataServices::API::Response::BaseResponse;
    using BaseRewardData = DataServices::API::Response::BaseRewardData;
    using BaseRewardResponse = DataServices::API::Response::BaseRewardResponse;
    using UsingReviveResponse = DataServices::API::Response::UsingReviveResponse;
    using BuyGoldPopupResponse = DataServices::API::Response::BuyGoldPopupResponse;
    using WatchAdsRubyResponse = DataServices::API::Response::WatchAdsRubyResponse;
    using WatchAdRewardResponse = DataServices::API::Response::WatchAdRewardResponse;
    using GainStaminaResponse = DataServices::API::Response::GainStaminaResponse;
    using MailResponse = DataServices::API::Response::V2_MailReceiveRewardResponse;
    using SeasonGiftResponse = DataServices::API::Response::ClaimSeasonEventGift;
    using BuyStaminaResponse = DataServices::API::Response::BuyStaminaResponse;
    using ChangeNameResponse = DataServices::API::Response::ChangeNameResponse;
    using AchievementResponse = DataServices::API::Response::AchievementResponse;
    using RedeemGiftCodeResponse = DataServices::API::Response::RedeemGiftCodeResponse;
    using ServerCallback = std::function<void(bool, int, std::shared_ptr<BaseResponse>)>;
    template <class T>
    using RecordCallback = std::function<void(std::shared_ptr<T>)>;
    template <class T>
    using ReplyCallback = std::function<void(bool, int, std::shared_ptr<T>)>;

    // --- the frame ---------------------------------------------------------------------------------
    static std::shared_ptr<BaseRewardData> GetReward(
        const OfferData* offerData, DBGameData& gameData, const std::string& location,
        const std::map<std::string, std::string>* customData = nullptr);
    // Price minus balance, rounded up: a fractional price is never short by less than it really is.
    static int Shortfall(double price, int64_t held);
    // Runs the action on a new thread; no flow uses it.
    static void DoOnNewThread(std::function<void()> action);

    // --- run and revive ----------------------------------------------------------------------------
    static void StartMission(const DBWorldConfig& worldConfig, ServerCallback callback);
    // The finished room is given by its world id and room number; eventDifficult is the difficulty of the
    // event being played (used for event worlds only).
    static void FinishWorld(bool isWin, int worldId, int roomNumber, const OfferData* offerData,
                            int eventDifficult, RecordCallback<BaseRewardResponse> callback);
    static std::shared_ptr<UsingReviveResponse> UsingRevive(const std::string& location);
    static std::shared_ptr<UsingReviveResponse> UsingReviveRuby(int ruby, int revive_count);
    static std::shared_ptr<BaseResponse> DoRerollRuby(int count, int ruby_require);
    static std::shared_ptr<BaseResponse> DoClaimAllPerksRuby(int count, int ruby_require);

    // --- currencies and free rewards ---------------------------------------------------------------
    static std::shared_ptr<BuyGoldPopupResponse> BuyGoldRubyPopup(int ruby, int gold);
    static std::shared_ptr<BuyGoldPopupResponse> BuyGoldAdPopup(int gold);
    static std::shared_ptr<WatchAdsRubyResponse> WatchAdsRuby(int ruby);
    static std::shared_ptr<GainStaminaResponse> GainStamina(int amountGain);
    static std::shared_ptr<WatchAdRewardResponse> WatchAdReward(const std::string& location,
                                                                const OfferData* data);
    static std::shared_ptr<BaseRewardResponse> ReceiveInterReward(const OfferData* offerData,
                                                                  const std::string& location);
    static void ReceiveMailReward(const DBMail& mail, ReplyCallback<MailResponse> callback);
    // The server checks the code first; a code already redeemed on this device (1401) grants nothing.
    static void RedeemGiftCode(const std::string& name_code, ReplyCallback<RedeemGiftCodeResponse> callback);
    static std::shared_ptr<SeasonGiftResponse> ClaimSeasonEventGift(const OfferData* offerData,
                                                                    const std::string& location);
    static std::shared_ptr<BaseRewardResponse> BuySkin(const DBSkin& skin);

    // --- stamina purchases -------------------------------------------------------------------------
    // Buys stamina offer `staminaId` by its price unit ("ruby", "usd" after the store payment, "ad"),
    // counted per offer and time frame ("stamina_time_frame" hours; the day when not set or negative).
    static void BuyStamina(int staminaId, const PurchaseItemData& data,
                           ReplyCallback<BuyStaminaResponse> callback);
    // Saves and pushes a granted stamina purchase and answers it.
    static void CallSuccess(int staminaType, int staminaValue, const std::shared_ptr<DBPlayerStamina>& row,
                            const std::shared_ptr<DBGameData>& gameData,
                            ReplyCallback<BuyStaminaResponse> callback);
    // The frame length in hours the purchase limit counts in; a missing or negative setting is logged
    // and gives the whole day.
    static int StaminaTimeFrameHours();

    // --- equipment ---------------------------------------------------------------------------------
    static std::shared_ptr<BaseResponse> DoEquip(const EquipmentModel& model);
    static std::shared_ptr<BaseResponse> DoUnEquip(const EquipmentModel& model);
    static bool ClearEquipment(DBPlayerEquipment& set, const std::string& uid);
    // @section equipment-actions

    // --- heroes and talents ------------------------------------------------------------------------
    // @section hero-actions

    // --- events and endless rewards ----------------------------------------------------------------
    // @section event-actions

    // --- shop, merchant and daily gift -------------------------------------------------------------
    // @section shop-actions

    // --- battle pass -------------------------------------------------------------------------------
    static std::shared_ptr<BaseRewardResponse> ByPassBP(int index, int tokenNext);
    // @section battle-pass-actions
    // The server grants an achievement; once it accepts, the player's rows are reloaded from it before
    // the caller hears the server's answer. A refusal is handed on as it came (none without a record).
    static void ReceiveAchievement(const DBAchievement& achievement,
                                   RecordCallback<AchievementResponse> callback);

    // --- account -----------------------------------------------------------------------------------
    static LevelUpData CheckLevelUp(int level, int64_t exp);
    // Renames the player once the server accepts the name. The first rename is free; later ones cost
    // "name_change_ruby" ruby, and a player who cannot pay is refused (26 with the shortfall) before the
    // server is asked, so a refusal changes nothing.
    static void CheckName(const std::string& token, const std::string& name,
                          ReplyCallback<ChangeNameResponse> callback);
    // The ruby the next rename costs (0 while it is free).
    static int RenamePrice(const DBGameData& gameData);

private:
    static std::shared_ptr<DBGameData> RequireGameData();
};
