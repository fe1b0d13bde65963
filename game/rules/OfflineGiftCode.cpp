// Gift codes: the server decides whether a code is valid; the device remembers the codes it redeemed.
#include "data/DBHelper.h"
#include "data/tables/DBPlayerGiftCode.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;

namespace {

using GiftCallback = OfflineLogic::ReplyCallback<RedeemGiftCodeResponse>;

// The code goes out twice, as the callback's argument and inside the record, so a caller may read
// either one. An empty callback is allowed, and the refusal is then dropped silently.
void RefuseGift(const GiftCallback& callback, int code) {
    auto record = std::make_shared<RedeemGiftCodeResponse>();
    record->success = 0;
    record->error_code = code;
    if (callback) callback(false, code, record);
}

// Runs only once the server has accepted the code, so validity is not checked again here. The
// reward is stored and handed to the server push first, then the code is marked as redeemed, and
// the success answer goes out last.
void GrantGift(const std::string& name_code, const OfferData& bundle, const GiftCallback& callback) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("gift code \"{}\" accepted but no game data is stored", name_code);
        RefuseGift(callback, ErrorCode::TOKEN_INVALID);
        return;
    }
    auto payload = OfflineLogic::GetReward(&bundle, *gameData, "gift_code");
    DBHelper::SaveGameData(payload->game_data ? payload->game_data : gameData);
    if (payload->equipments && !payload->equipments->empty())
        DBHelper::AddNewItems<DBPlayerEquipmentItem>(payload->equipments.get());
    DBHelper::PersitGameData();
    TaskCreator::UpdateReward(*payload);
    // The row is used without a null check, here and in RedeemGiftCode, so both rely on
    // GetPlayerGiftCode giving a row even for a code that was never redeemed.
    auto row = DBHelper::GetPlayerGiftCode(name_code);
    row->is_receive = true;
    DBHelper::AddNewItem(row);
    TaskCreator::AddUpdatePlayerGiftCode(*row);
    auto data = std::make_shared<RedeemGiftCodeData>();
    data->ImportFrom(*payload);
    auto record = std::make_shared<RedeemGiftCodeResponse>();
    record->success = 1;
    record->error_code = 0;
    record->data = data;
    if (callback) callback(true, 0, record);
}

}  // namespace

void OfflineLogic::RedeemGiftCode(const std::string& name_code,
                                  ReplyCallback<RedeemGiftCodeResponse> callback) {
    // The lambda holds its own copies of the code and the callback, because the answer may arrive
    // after this call has returned.
    APIService::getInstance().V2_GetGiftCode(
        APIHelper::GetPlayerToken(), name_code,
        [name_code, callback](bool ok, int code, std::shared_ptr<V2_GetGiftCodeResponse> answer) {
            if (!ok) {
                RefuseGift(callback, code);
                return;
            }
            // The device's own memory is asked after the server: a code accepted again but already
            // marked by GrantGift pays nothing a second time.
            if (DBHelper::GetPlayerGiftCode(name_code)->is_receive) {
                RefuseGift(callback, ErrorCode::GIFT_CODE_ALREADY_RECEIVE);
                return;
            }
            if (!answer || !answer->data || !answer->data->rewards) {
                // Nothing to grant: the code stays unredeemed here so a corrected answer can still grant it.
                engine::LogError("gift code \"{}\" accepted without reward data; nothing granted", name_code);
                RefuseGift(callback, ErrorCode::NONE);
                return;
            }
            GrantGift(name_code, *answer->data->rewards, callback);
        });
}
