/*
 * Sends queued rows to the server, one runner for each row. Run takes the player token, sends
 * either the row's stored data or the current local state, and passes the outcome to Report, which
 * hands it to the queue's callback. The reply callbacks hold a plain pointer to the runner, so it
 * must stay alive until its request has answered. A missing token is reported as (false, 4) before
 * anything is sent, except when creating the player, which is what obtains the token.
 */
#include "rules/TaskRunners.h"

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/LoginRequest.h"
#include "rules/RulesQueries.h"
#include "rules/TaskCreator.h"

using namespace DataServices::API::Response;

// Reports at most once: the callback is taken out of the runner first, so a second call finds none
// and returns.
void BaseTaskRunner::Report(bool ok, int errorCode) {
    if (!_callback) return;
    TaskReport callback = std::move(_callback);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly for the
    // check above to work.
    _callback = nullptr;
    callback(ok, errorCode, _task);
}

// Wraps an APIService member function as an action, so update calls with the same signature can
// share SimpleTaskRunner instead of needing a class each.
SimpleTaskRunner::Action BindUpdateCall(ApiUpdateCall call) {
    return [call](const std::string& token, const std::string& data, APIService::UpdateCallback reply) {
        (APIService::getInstance().*call)(token, data, std::move(reply));
    };
}

namespace {

// The common shape: no token reports (false, 4); otherwise the call's outcome is the report.
template <class Send>
void SendWithToken(BaseTaskRunner& runner, Send send, std::function<void(bool, int)> report) {
    (void)runner;
    // Read at each run, so a row retried after sign-in uses the new token.
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        report(false, 4);
        return;
    }
    send(token);
}

}  // namespace

void SimpleTaskRunner::Run() {
    SendWithToken(
        *this,
        [this](const std::string& token) {
            _action(token, _task->data,
                    [this](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) { Report(ok, code); });
        },
        [this](bool ok, int code) { Report(ok, code); });
}

// Needs its own runner because the reply record is of another type than the one SimpleTaskRunner's
// action takes; only the outcome is reported.
void TaskScrapEquipment::Run() {
    SendWithToken(
        *this,
        [this](const std::string& token) {
            APIService::getInstance().V2_ScrapEquipmentItems(
                token, _task->data,
                [this](bool ok, int code, std::shared_ptr<ScrapEquipmentResponse>) { Report(ok, code); });
        },
        [this](bool ok, int code) { Report(ok, code); });
}

void TaskFuseEquipment::Run() {
    SendWithToken(
        *this,
        [this](const std::string& token) {
            APIService::getInstance().V2_FuseEquipmentItems(
                token, _task->data,
                [this](bool ok, int code, std::shared_ptr<FuseResponse>) { Report(ok, code); });
        },
        [this](bool ok, int code) { Report(ok, code); });
}

// Builds the request from the player row as it is now, not from the queued data, and checks no
// token because the reply supplies it.
void TaskCreatePlayer::Run() {
    std::shared_ptr<DBPlayer> player = DBHelper::GetPlayer();
    CreatePlayerData data;
    if (player) {
        data.uid = player->uid;
        data.name = player->username;
        data.avatar = player->avatar;
        data.email = player->email;
        data.auth_id = player->auth_id;
        data.last_config = player->last_config;
        data.first_config = player->first_config;
    } else {
        engine::LogError("task_create_player runs without a local player row");
    }
    data.country_code = GamePlayerPrefs::GetString("my_country", "");
    data.config_set_name = APIHelper::CONFIG_SET_NAME;
    data.os_type = MyUtils::GetCurrentRuntimePlatform();
    data.client_version = Constants::APP_VERSION_CODE;
    APIService::getInstance().V2_CreatePlayer(
        data, [this](bool ok, int code, std::shared_ptr<V2_CreatePlayerResponse> r) {
            if (ok && r && r->data) {
                // Stored before Report, so whatever the queue starts from the callback already
                // finds the token.
                APIHelper::SetPlayerToken(r->data->token);
                if (r->data->player) DBHelper::SavePlayer(r->data->player);
            }
            Report(ok, code);
        });
}

void TaskUpdateGameData::Run() {
    int goldChange = 0;
    std::string source;
    // Two forms are read: an object such as {"gold_change":50,"asset_source":"shop"} and a bare
    // integer such as 50. Other JSON leaves the change at 0, and the game data is still pushed.
    auto parsed = engine::json::ParseWithin(_task->data);
    if (parsed.is_object()) {
        goldChange = parsed.value("gold_change", 0);
        source = parsed.value("asset_source", std::string());
    } else if (parsed.is_number_integer()) {
        goldChange = parsed.get<int>();
    }
    auto it = _task->extend_data.find("asset_source");
    // The row's extra data supplies the source only when the main data gave none.
    if (source.empty() && it != _task->extend_data.end() && it->second.is_string()) source = it->second;
    // Checked here because PushGameData would add the change to the pending gold when there is no
    // token, while this row keeps it as well, and it would then be delivered twice.
    if (APIHelper::GetPlayerToken().empty()) {
        Report(false, 4);
        return;
    }
    // The pushed change is the row's own; a failure keeps it in the row (not in the pending gold), so the
    // retry of this row is what delivers it.
    TaskCreator::PushGameData(
        source, goldChange,
        [this, goldChange](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) {
            // PushGameData has already put the whole sum back, so the row's share is taken out
            // again. A row of 50 with 20 pending sends 70; on failure 70 returns, minus 50 leaves
            // the original 20.
            if (!ok) TaskCreator::NoteLocalGoldChange(-goldChange);
            Report(ok, code);
        },
        false, false);
}

void TaskUpdatePlayerEquipment::Run() {
    SendWithToken(
        *this,
        [this](const std::string& token) {
            // Never null: a player without a stored set gets a new one with empty slots, and that
            // is sent.
            auto set = RulesQueries::GetPlayerEquipment();
            std::string json = DBPlayerEquipment::Table().ToJson(*set, JsonNullMode::Keep).dump();
            APIService::getInstance().V2_UpdatePlayerEquipment(
                token, json,
                [this](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) { Report(ok, code); });
        },
        [this](bool ok, int code) { Report(ok, code); });
}

void TaskUpdatePlayerUpgrade::Run() {
    SendWithToken(
        *this,
        [this](const std::string& token) {
            auto row = DBHelper::GetPlayerUpgrade(_task->data);
            // With no local row under that name there is nothing to send, so success is reported
            // and the task is not treated as failed.
            if (!row) {
                Report(true, 0);
                return;
            }
            std::string json = DBPlayerUpgrade::Table().ToJson(*row, JsonNullMode::Keep).dump();
            APIService::getInstance().V2_AddPlayerUpgrade(
                token, json,
                [this](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) { Report(ok, code); });
        },
        [this](bool ok, int code) { Report(ok, code); });
}
