// Stamina bought with ruby, with a store payment or by watching an advert.
#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerShopItem.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/RewardTables.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "net/ErrorCode.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "rules/OfflineSupport.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

using namespace DataServices::API::Response;

namespace {

// The frame used when the config gives no usable length.
constexpr int kDayFrameHours = 24;

using StaminaCallback = OfflineLogic::ReplyCallback<BuyStaminaResponse>;

// The code is passed twice, as the callback argument and inside the record, so a caller can read
// either. An empty callback is tolerated. Only the ruby purchase fills in rubyNeed.
void Refuse(const StaminaCallback& callback, int code, int rubyNeed = 0) {
    if (callback) callback(false, code, offline::Refusal<BuyStaminaResponse>(code, 0, rubyNeed));
}

// Empty rows are skipped and the first match wins. Null means that there is no such offer, which
// BuyStamina has to handle before it reads a price or limit.
std::shared_ptr<DBStaminaConfig> FindStaminaConfig(int staminaId) {
    for (const auto& row : DBHelper::GetList<DBStaminaConfig>())
        if (row && row->staminaId == staminaId) return row;
    return nullptr;
}

// The stamina counterpart of the shop's purchase record: the offer id is stored as text in
// item_code, and the type "stamina" tells the row apart from shop purchases.
void WriteStaminaPurchaseRecord(const PurchaseItemData& data, int staminaId) {
    auto record = std::make_shared<DBPlayerShopItem>();
    record->uid = engine::NewGuid();
    record->playerUid = DBHelper::GetPlayerId();
    record->iap_id = data.iap_id;
    record->item_code = std::to_string(staminaId);
    record->receipt = data.receipt;
    record->status = "complete";
    record->msg = "success";
    record->type = "stamina";
    DBHelper::AddNewItem(record);
    TaskCreator::AddTaskAddShopItem(*record);
}

// The balance is checked before anything changes, so a refusal leaves stamina, ruby and the
// purchase count alone. After that the stamina is added to what the player has, and the raised
// count is stored by CallSuccess, which therefore has to come last.
void BuyWithRuby(const DBStaminaConfig& config, const std::shared_ptr<DBPlayerStamina>& row,
                 const std::shared_ptr<DBGameData>& gameData, const StaminaCallback& callback) {
    if (gameData->ruby < config.price) {
        Refuse(callback, ErrorCode::RUBY_NOT_ENOUGH, OfflineLogic::Shortfall(config.price, gameData->ruby));
        return;
    }
    offline::Stamina(*gameData).value += config.value;
    DBHelper::Params extra;
    extra.Set("stamina_id", std::to_string(config.staminaId));
    DBHelper::DecreaseRuby(*gameData, config.price, "stamina", &extra);
    row->count += 1;
    MVGameLog::LogEvent(MVGameLogCode::stamina_ruby, nullptr);
    OfflineLogic::CallSuccess(1, config.value, row, gameData, callback);
}

// The payment has already been made, so there is no balance check. Type 2 replaces the counted
// stamina, and value is overwritten rather than added to: with 5 stored and a config value of 30
// the result is 30, not 35.
void BuyWithMoney(const DBStaminaConfig& config, const PurchaseItemData& data,
                  const std::shared_ptr<DBPlayerStamina>& row, const std::shared_ptr<DBGameData>& gameData,
                  const StaminaCallback& callback) {
    DBStamina& stamina = offline::Stamina(*gameData);
    stamina.type = 2;
    stamina.value = config.value;
    GameTracking::TrackPurchase(gameData.get(), 1, "statmina", data.iap_id, std::to_string(data.price),
                                static_cast<float>(config.price));
    WriteStaminaPurchaseRecord(data, config.staminaId);
    MVGameLog::LogEvent(MVGameLogCode::stamina_buy, nullptr);
    // The answer reports type 2 with a fixed value of 1, not the configured value; the real value
    // is in the game data that goes with it.
    OfflineLogic::CallSuccess(2, 1, row, gameData, callback);
}

// Works like the ruby purchase without a price: the stamina is added and the purchase counts
// towards the limit of the offer. It does not check that an advert was watched, so it must be
// called only after that.
void BuyWithAdvert(const DBStaminaConfig& config, const std::shared_ptr<DBPlayerStamina>& row,
                   const std::shared_ptr<DBGameData>& gameData, const StaminaCallback& callback) {
    offline::Stamina(*gameData).value += config.value;
    GameTracking::Params extra{{"stamina_id", std::to_string(config.staminaId)}};
    GameTracking::TrackRewardAds(gameData.get(), "stamina", &extra);
    row->count += 1;
    MVGameLog::LogEvent(MVGameLogCode::stamina_ads, nullptr);
    OfflineLogic::CallSuccess(1, config.value, row, gameData, callback);
}

}  // namespace

// The result is always positive, so the frame lookup in BuyStamina never gets a zero or negative
// length. A config of 6 gives 6 hours, while 0, -5 or a missing entry gives 24, each with a
// warning.
int OfflineLogic::StaminaTimeFrameHours() {
    auto [found, hours] = DBHelper::GetGameConfigInt("stamina_time_frame", -1);
    if (!found) {
        engine::LogWarning("config \"stamina_time_frame\" is missing; stamina purchases count per day");
        return kDayFrameHours;
    }
    if (hours <= 0) {
        engine::LogWarning("config \"stamina_time_frame\" is {}; stamina purchases count per day", hours);
        return kDayFrameHours;
    }
    return hours;
}

// Checks come in a fixed order: game data, offer, purchase limit, then the price unit. Each way
// out answers through the callback, and nothing is charged or added before a BuyWith function is
// chosen.
void OfflineLogic::BuyStamina(int staminaId, const PurchaseItemData& data,
                              ReplyCallback<BuyStaminaResponse> callback) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("stamina purchase {} without game data", staminaId);
        Refuse(callback, ErrorCode::TOKEN_INVALID);
        return;
    }
    auto config = FindStaminaConfig(staminaId);
    if (!config) {
        engine::LogError("stamina purchase refused: no stamina offer {}", staminaId);
        Refuse(callback, ErrorCode::STAMINA_REACH_LIMIT);
        return;
    }
    // The purchase count belongs to the offer and the current time frame, so a new frame brings a
    // new allowance. The row is changed in memory and stored only by CallSuccess.
    auto row = DBHelper::GetPlayerStamina(staminaId, MyUtils::GetTimeFrameNow(StaminaTimeFrameHours()));
    // The count holds earlier purchases, so with a limit of 3 the third passes at 2 and the fourth
    // is refused at 3. A limit of 0 refuses each purchase.
    if (row->count >= config->count) {
        Refuse(callback, ErrorCode::STAMINA_REACH_LIMIT);
        return;
    }
    bool counted = offline::Stamina(*gameData).type == 1;
    // Tested before the infinite stamina check below, so a store payment is honoured even when
    // stamina is already infinite.
    if (config->price_unit == "usd") {
        BuyWithMoney(*config, data, row, gameData, callback);
    } else if (!counted && (config->price_unit == "ruby" || config->price_unit == "ad")) {
        // Infinite stamina gains nothing from a counted offer: nothing is charged.
        engine::LogWarning("stamina offer {} refused: stamina is already infinite", staminaId);
        Refuse(callback, ErrorCode::STAMINA_REACH_LIMIT);
    } else if (config->price_unit == "ruby") {
        BuyWithRuby(*config, row, gameData, callback);
    } else if (config->price_unit == "ad") {
        BuyWithAdvert(*config, row, gameData, callback);
    } else {
        engine::LogError("stamina offer {} has unknown price unit \"{}\"", staminaId, config->price_unit);
        Refuse(callback, ErrorCode::STAMINA_REACH_LIMIT);
    }
}

// The common end of the three purchases. Game data and count row are saved first, then the update
// tasks are added, and the callback comes last so that it sees the finished state. The answer
// shares both objects with the caller instead of copying them.
void OfflineLogic::CallSuccess(int staminaType, int staminaValue, const std::shared_ptr<DBPlayerStamina>& row,
                               const std::shared_ptr<DBGameData>& gameData,
                               ReplyCallback<BuyStaminaResponse> callback) {
    DBHelper::SaveGameData(gameData);
    DBHelper::AddNewItem(row);
    TaskCreator::AddTaskUpdateStamina(*row);
    TaskCreator::AddTaskUpdateGameData("buy_stamina", 0);
    auto data = std::make_shared<BuyStaminaData>();
    data->stamina_type = staminaType;
    data->stamina_value = staminaValue;
    data->game_data = gameData;
    data->player_stamina = row;
    if (callback) callback(true, 0, offline::SuccessWith<BuyStaminaResponse>(data));
}
