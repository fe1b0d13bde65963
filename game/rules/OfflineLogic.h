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
struct UpgradeEquipmentRequire;
struct HeroLevelUpStatus;
class HeroModel;
struct HeroEvolveStatus;
struct UpgradeStatus;
class DBUpgrade;
class DBEvent;
class DBShopItem;
struct ShopSaleStatus;
struct MerchantData;
class DBDailyGift;
class DBBattlePassTask;
class DBBattlePassReward;
class DBBattlePassSeason;
enum class BPRewardType;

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
    using ScrapEquipmentResponse = DataServices::API::Response::ScrapEquipmentResponse;
    using FuseResponse = DataServices::API::Response::FuseResponse;
    using UpgradeEquipmentResponse = DataServices::API::Response::UpgradeEquipmentResponse;
    // Scrap, fuse and upgrade are decided by the game server. Each sends its request first; once the
    // server accepts, the player's rows are reloaded from it and only then is the caller answered. A
    // refusal (local or the server's) changes nothing on the device. The callback is called exactly once
    // and always with a record: a reply without a record is answered as a refusal with the reply's code.
    // Without a player token: a refusal with code 4.
    static void DoScrap(const EquipmentModel& model, RecordCallback<ScrapEquipmentResponse> callback);
    // Once the server accepts, its answer is applied to the local rows before the reload (the scrapped or
    // fused items removed and taken off, the fused item written), so they agree even if the reload fails.
    // The first three items, which must be three different items (else refused with code 13 and nothing
    // sent); the reply's data.new_item names the new item.
    static void DoFuse(const std::vector<std::shared_ptr<EquipmentModel>>& items,
                       RecordCallback<FuseResponse> callback);
    // Sent only when the requirement allows the step; otherwise refused at once with its error code and
    // gold shortfall. Success is the success of the reload (code 131 when it failed), with the server's
    // message.
    static void DoUpgradeEquipment(const UpgradeEquipmentRequire& require, const EquipmentModel& model,
                                   RecordCallback<UpgradeEquipmentResponse> callback);

    // --- heroes and talents ------------------------------------------------------------------------
    // The records come from progression/HeroUpgradeRules.h and progression/TalentRules.h. Every callback is answered exactly once; a refusal
    // changes nothing. Server-first actions reload the player's rows before answering a success.
    using UnlockHeroResponse = DataServices::API::Response::UnlockHeroResponse;
    using LevelUpHeroResponse = DataServices::API::Response::LevelUpHeroResponse;
    using UpgradeResponse = DataServices::API::Response::UpgradeResponse;
    static HeroLevelUpStatus CheckLevelUpStatus(const HeroModel& hero);
    static HeroEvolveStatus CheckEvolveStatus(const HeroModel& hero);
    // The server unlocks; then the new row and the spent shards are written and the rows reloaded.
    static void UnlockHero(const HeroLevelUpStatus& status, const HeroModel& hero,
                           RecordCallback<UnlockHeroResponse> callback);
    // Unlocks on the device (shards checked first), pushes the game data and queues the hero row.
    static std::shared_ptr<UnlockHeroResponse> UnlockHero_Offline(const HeroLevelUpStatus& status,
                                                                  const HeroModel& hero);
    // The server checks and charges gold, elements (rainbow for the rest) and medals, then the rows reload.
    static void LevelUp(const HeroLevelUpStatus& status, const HeroModel& hero,
                        RecordCallback<LevelUpHeroResponse> callback);
    static std::shared_ptr<LevelUpHeroResponse> LevelUpHero(const HeroModel& hero);
    // The server checks and charges the evolve shards, then the rows reload.
    static void Evolve(const HeroEvolveStatus& status, const HeroModel& hero,
                       RecordCallback<BaseResponse> callback);
    static UpgradeStatus CheckUpgradeStatus();
    static std::shared_ptr<DBUpgrade> GetForceUpgrade(const std::string& name);
    static std::shared_ptr<DBUpgrade> GetNextRandomUpgrade();
    // The server picks, charges and applies the talent; its answer is handed on as it came.
    static void DoUpgrade(const UpgradeStatus& status, ReplyCallback<UpgradeResponse> callback);
    // The device applies its own pick (gold checked first) and answers after the game-data push.
    static void DoUpgrade_Old(const UpgradeStatus& status, RecordCallback<UpgradeResponse> callback);

    // --- events and endless rewards ----------------------------------------------------------------
    // Opens the box once and grants it; the equipment rows are written here and queued with the game data.
    static std::shared_ptr<BaseRewardResponse> GetRewardGacha(const std::string& gachaBox,
                                                              const std::string& location);
    // A box id with rows is opened once; any other text is read as one reward-string item.
    static std::shared_ptr<BaseRewardResponse> GetEndlessRewardString(const std::string& rewardBox,
                                                                      const std::string& location);
    // Answers after the push; a failed push undoes the charge and the attempt (difficulty not used).
    static void StartEvent(const DBEvent& dbEvent, int difficulty,
                           RecordCallback<BaseResponse> callback);
    static std::shared_ptr<BaseResponse> RechargeEvent(const DBEvent& dbEvent);
    // Grants the merged rewards and marks the achievements claimed; answers the push's result, and what a
    // failed push carried stays pending or queued.
    static void GetEventAchievement(const std::vector<std::shared_ptr<DBAchievement>>& listAchievements,
                                    RecordCallback<BaseRewardResponse> callback);

    // --- shop, merchant and daily gift -------------------------------------------------------------
    using ClaimDailyGiftResponse = DataServices::API::Response::ClaimDailyGiftResponse;
    // Charges the tapped price (checked first: 501/507 with the shortfall, 508 for keys), opens the
    // first, pity or normal box by the item's buy counter (a "Fuse" item gives the current fuse offer,
    // refused with 701 when there is none), grants, records and queues the purchase, and pushes.
    static std::shared_ptr<BaseRewardResponse> BuyShopItem(const DBShopItem& item,
                                                           const ShopSaleStatus& status);
    // Grants a store purchase that the store has completed: the item's box once (or the fuse offer),
    // counted without the pity rule. Nothing in it waits, so the grant is done when it returns.
    static std::shared_ptr<BaseRewardResponse> PurchaseShopItem(const PurchaseItemData& data,
                                                                const DBShopItem& item);
    // Charges a black-market offer (509 ruby, 508 gold, with the shortfall) and grants its goods; a perk
    // offer is only charged (the market applies the perk). `price_reduce` is not used.
    static std::shared_ptr<BaseRewardResponse> BuyMerchant(const MerchantData& merchant,
                                                           float price_reduce);
    // Grants one day of the gift calendar (doubled for x2) and answers after the push: success only when
    // the push succeeded. A day already claimed is refused (905) and grants nothing.
    static void ClaimDailyGift(const DBDailyGift& gift, bool x2,
                               RecordCallback<ClaimDailyGiftResponse> callback);

    // --- battle pass -------------------------------------------------------------------------------
    static std::shared_ptr<BaseRewardResponse> ByPassBP(int index, int tokenNext);
    using ClaimBPTaskResponse = DataServices::API::Response::ClaimBPTaskResponse;
    // Grants the task's tokens ("bp_task"), sets its claimed flag, saves and pushes; data.bp_token holds
    // the tokens. A task whose tokens were already granted is refused (905) and grants nothing.
    static std::shared_ptr<ClaimBPTaskResponse> ClaimBPTask(const DBBattlePassTask& task);
    // Grants the free (type 0) or premium (type 1) reward of a track row ("battle_pass"), sets its claim
    // flag, writes the granted equipment rows, saves and pushes the reward. Refused and nothing changed:
    // a claim already made (905), tokens short of the row or premium not bought or no reward on that
    // track (906), a reward text that cannot be read (13). Another type grants nothing but is flagged.
    // The time frame is not used.
    static std::shared_ptr<BaseRewardResponse> ClaimBPReward(const DBBattlePassReward& reward,
                                                             BPRewardType type,
                                                             const std::string& timeFrame);
    // Grants the premium pass once the store has completed the payment: the season key into
    // bp_purchase, the season's pack ("battle_pass_purchase"), the purchase counted and logged. The
    // purchase record is queued first, the game data is written at once and a failed push leaves a
    // queued game-data update, so a paid pass survives a failed push or a kill right after the payment.
    static std::shared_ptr<BaseRewardResponse> PurchaseBPPremium(const PurchaseItemData& data,
                                                                 const DBBattlePassSeason& season);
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
