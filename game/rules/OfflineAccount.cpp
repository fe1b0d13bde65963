// Renaming the player.
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "net/APIService.h"
#include "net/ErrorCode.h"
#include "rules/OfflineLogic.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;

namespace {

using NameCallback = OfflineLogic::ReplyCallback<ChangeNameResponse>;

// The code goes out twice, in the record and as the callback's own argument, so both must agree.
// The ruby figure is filled in only when the balance was too low; other refusals leave it at 0.
void RefuseName(const NameCallback& callback, int code, int rubyNeed = 0) {
    auto record = std::make_shared<ChangeNameResponse>();
    record->success = 0;
    record->error_code = code;
    record->ruby_need = rubyNeed;
    if (callback) callback(false, code, record);
}

void ApplyAcceptedName(const std::string& name, const NameCallback& callback) {
    auto gameData = DBHelper::GetGameData();
    auto player = DBHelper::GetPlayer();
    if (!gameData || !player) {
        engine::LogError("rename accepted by the server but no player or game data is stored");
        RefuseName(callback, ErrorCode::TOKEN_INVALID);
        return;
    }
    // The price must be read before the counter goes up. At a count of 0 this rename is free;
    // reading it after the increment would see 1 and charge for it.
    int price = OfflineLogic::RenamePrice(*gameData);
    player->username = name;
    DBHelper::SavePlayer(player);
    gameData->name_change_count += 1;
    if (price > 0) {
        DBHelper::Params extra;
        // Sends the count that already includes this rename.
        extra.Set("name_change_count", std::to_string(gameData->name_change_count));
        DBHelper::DecreaseRuby(*gameData, price, "change_name", &extra);
    }
    // One save after both the counter and the charge, so the stored game data holds the two
    // together.
    DBHelper::SaveGameData(gameData);
    // Two updates are queued because the counter and balance belong to the game data, while the
    // name belongs to the player. The 0 means no gold changed.
    TaskCreator::AddTaskUpdateGameData("change_name", 0);
    TaskCreator::AddTaskUpdatePlayerData({{"username", name}});
    auto data = std::make_shared<ChangeNameData>();
    data->player = player;
    data->game_data = gameData;
    auto record = std::make_shared<ChangeNameResponse>();
    record->success = 1;
    record->error_code = 0;
    record->data = data;
    if (callback) callback(true, 0, record);
}

}  // namespace

// The first rename is free. After that the config decides: a value of 50 costs 50, while a missing
// entry reads as -1 and, like 0 or any negative value, makes the rename free.
int OfflineLogic::RenamePrice(const DBGameData& gameData) {
    if (gameData.name_change_count < 1) return 0;
    int price = DBHelper::GetConfigInt("name_change_ruby", -1);
    return price >= 1 ? price : 0;
}

void OfflineLogic::CheckName(const std::string& token, const std::string& name,
                             ReplyCallback<ChangeNameResponse> callback) {
    auto gameData = DBHelper::GetGameData();
    if (gameData) {
        // An early check that spares the server a request the player could not pay for. With no
        // game data it is skipped, and the refusal comes from ApplyAcceptedName once the server
        // has agreed.
        int price = RenamePrice(*gameData);
        if (gameData->ruby < price) {
            RefuseName(callback, ErrorCode::RUBY_NOT_ENOUGH, Shortfall(price, gameData->ruby));
            return;
        }
    }
    // The name and callback are captured by copy, since the reply may arrive after the caller's
    // own strings are gone.
    APIService::getInstance().V2_CheckName(
        token, name, [name, callback](bool ok, int code, std::shared_ptr<V2_CheckNameResponse>) {
            if (!ok) {
                RefuseName(callback, code);
                return;
            }
            // The balance may have changed while the server was asked: check it again before charging.
            auto current = DBHelper::GetGameData();
            // The price is computed again as well, because it depends on the rename count in the
            // current game data.
            if (current && current->ruby < RenamePrice(*current)) {
                RefuseName(callback, ErrorCode::RUBY_NOT_ENOUGH,
                           Shortfall(RenamePrice(*current), current->ruby));
                return;
            }
            ApplyAcceptedName(name, callback);
        });
}
