/*
 * Turns changes made on the device into queue rows or direct server calls. Queued builders write
 * their data as text and hand it to UpdateTaskMgr::CreateTask; the direct ones need a player token
 * and report (false, 4) without one. PushGameData joins the new gold change with the pending one,
 * sends the sum, then either adopts the server's balance or puts the gold back. UpdateReward
 * builds on it, starting each step from the callback of the step before. The pending gold and the
 * unsent mark are custom values of the game data, so these methods do nothing with them until game
 * data exists.
 */
#include "rules/TaskCreator.h"

#include <algorithm>

#include "app/PopupLoading.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "net/APIHelper.h"
#include "net/ErrorMgr.h"

namespace {

// Null items are skipped, so a list holding only nulls gives "[]".
std::string JsonArrayOfRows(const TaskCreator::EquipmentItems& items) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : items)
        if (item) array.push_back(DBPlayerEquipmentItem::Table().ToJson(*item, JsonNullMode::Keep));
    return array.dump();
}

// Hides the popup only for a push that showed it; UpdateReward shows its own and must keep it
// through several requests.
void HidePopup(bool withPopup) {
    if (withPopup) PopupLoading::Hide();
}

}  // namespace

// The inner braces make one key and value pair, so the uid "a1" gives {"item_uid":"a1"}.
std::string UpgradeEquipmentInput::ToJson() const {
    return nlohmann::ordered_json{{"item_uid", item_uid}}.dump();
}
std::string ScrapEquipmentInput::ToJson() const {
    return nlohmann::ordered_json{{"item_uid", item_uid}}.dump();
}
// The uids "a1" and "b2" give {"item_list":["a1","b2"]}.
std::string FuseEquipmentInput::ToJson() const {
    return nlohmann::ordered_json{{"item_list", item_list}}.dump();
}

// --- queued builders -------------------------------------------------------------------------------

void TaskCreator::AddTaskCreatePlayer() {
    // No data is stored: TaskCreatePlayer reads the local player row when it runs.
    UpdateTaskMgr::CreateTask(TaskConstant::TASK_CREATE_PLAYER, TaskConstant::TYPE_OVERRIDE, "");
}

// Each value is written as a JSON string, even one that holds a number; an empty map queues "{}".
void TaskCreator::AddTaskUpdatePlayerData(const std::map<std::string, std::string>& playerData,
                                          UpdateTaskMgr::TaskCallback callback) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : playerData) object[key] = value;
    UpdateTaskMgr::CreateTask(TaskConstant::TASK_UPDATE_PLAYER_DATA, TaskConstant::TYPE_OVERRIDE,
                              object.dump(), std::move(callback));
}

void TaskCreator::AddTaskUpdateHeroId(const std::vector<std::shared_ptr<DBPlayerHero>>& listHeros,
                                      UpdateTaskMgr::TaskCallback callback) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& hero : listHeros)
        if (hero) array.push_back(DBPlayerHero::Table().ToJson(*hero, JsonNullMode::Keep));
    UpdateTaskMgr::CreateTask(TaskConstant::TASK_UPDATE_HERO_ID, TaskConstant::TYPE_OVERRIDE, array.dump(),
                              std::move(callback));
}

void TaskCreator::AddTaskUpdatePlayerEquipment(UpdateTaskMgr::TaskCallback callback) {
    // The data stays empty because the runner reads the worn set at sending time, so later changes
    // of equipment are included.
    UpdateTaskMgr::CreateTask(TaskConstant::TASK_UPDATE_PLAYER_EQUIPMENT, TaskConstant::TYPE_OVERRIDE, "",
                              std::move(callback));
}

void TaskCreator::AddTaskUpdatePlayerEquipmentItem(const EquipmentItems& items,
                                                   UpdateTaskMgr::TaskCallback callback) {
    UpdateTaskMgr::CreateTask(TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM, TaskConstant::TYPE_OVERRIDE,
                              JsonArrayOfRows(items), std::move(callback));
}

void TaskCreator::AddTaskUpdatePurchaseReward(const std::string& purchaseRewardJson,
                                              UpdateTaskMgr::TaskCallback callback) {
    Queue(TaskConstant::TASK_UPDATE_PURCHASE_REWARD, purchaseRewardJson, std::move(callback));
}

// --- pending gold ----------------------------------------------------------------------------------

int TaskCreator::PendingGoldChange() {
    if (!DBHelper::GetGameData()) return 0;
    std::string text = DBHelper::GetUserCustom(PENDING_GOLD_KEY, "0");
    try {
        // std::stoi throws on text without a leading number and on a value outside int; both end
        // in the catch below and count as no pending gold.
        return std::stoi(text);
    } catch (const std::exception&) {
        engine::LogError("unreadable pending gold change \"{}\" ignored", text);
        return 0;
    }
}

void TaskCreator::NoteLocalGoldChange(int delta) {
    if (delta == 0 || !DBHelper::GetGameData()) return;
    // Changes add up with their sign: a pending 30 followed by a charge of 50 is stored as "-20".
    DBHelper::SetUserCustom(PENDING_GOLD_KEY, std::to_string(PendingGoldChange() + delta));
}

bool TaskCreator::HasUnsentGameData() {
    return DBHelper::GetGameData() && DBHelper::GetUserCustom(UNSENT_KEY, "") == "1";
}

// The caller must read pendingGold and unsent before the load, because GetGameData already returns
// the loaded row here. With neither present, the server's data stands as it came.
void TaskCreator::KeepUnsentChanges(const std::shared_ptr<DBGameData>& device, int pendingGold, bool unsent) {
    std::shared_ptr<DBGameData> loaded = DBHelper::GetGameData();
    if (!loaded || (pendingGold == 0 && !unsent)) return;
    // A server balance of 100 with -30 pending shows 70. A balance of 20 would show 0, not -10,
    // while the full -30 stays pending for the next push.
    loaded->gold = std::max<int64_t>(0, loaded->gold + pendingGold);
    if (unsent && device) {
        loaded->exp = device->exp;
        loaded->level = device->level;
    }
    // Both values are written to the loaded row before it is saved, so the next push still finds
    // them.
    if (pendingGold != 0) DBHelper::SetUserCustom(PENDING_GOLD_KEY, std::to_string(pendingGold));
    if (unsent) DBHelper::SetUserCustom(UNSENT_KEY, "1");
    DBHelper::SaveGameData(loaded);
    engine::LogInfo("player data loaded; kept {} pending gold{}", pendingGold,
                    unsent ? " and the device's EXP and level, not pushed yet" : "");
}

// --- immediate builders ----------------------------------------------------------------------------

void TaskCreator::PushGameData(const std::string& asset_source, int goldChange, GameDataCallback callback,
                               bool withPopup, bool withErrorPopup) {
    // Shown before the token check, so both the early return and the reply have to hide it.
    if (withPopup) PopupLoading::Show("Loading");
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty() || !gameData) {
        // Nothing reached the server: the change waits for the next push.
        NoteLocalGoldChange(goldChange);
        HidePopup(withPopup);
        if (callback) callback(false, 4, nullptr);
        return;
    }
    int pending = PendingGoldChange();
    // A change of 50 with -30 pending is sent as 20.
    int sent = goldChange + pending;
    // The pushed copy must not carry the pending value or the unsent mark: the server would hand them back
    // on the next load.
    const bool marked = HasUnsentGameData();
    if ((pending != 0 || marked) && gameData->data && gameData->data->custom) {
        gameData->data->custom->erase(PENDING_GOLD_KEY);
        gameData->data->custom->erase(UNSENT_KEY);
    }
    // The reply captures the sum, not goldChange alone, because a failure has to restore the older
    // pending gold as well.
    APIService::getInstance().V2_UpdateGameData(
        token, asset_source, sent, *gameData,
        [sent, withPopup, withErrorPopup, callback](bool ok, int code,
                                                    std::shared_ptr<UpdateGameDataResponse> r) {
            // Fetched again instead of captured, since the game data may have been replaced while
            // the request was out.
            std::shared_ptr<DBGameData> current = DBHelper::GetGameData();
            if (ok && r && r->data && current) {
                // Whatever the device changed while the request was out still rides on top of the answer.
                current->gold = static_cast<int64_t>(r->data->gold) + PendingGoldChange();
                DBHelper::SaveGameData(current);
            } else if (!ok) {
                // The pending key was erased before sending, so the whole sum goes back. It adds
                // to changes noted meanwhile: 20 sent and 5 noted leave 25 pending.
                NoteLocalGoldChange(sent);
                // Gold has its own pending value; this mark makes the next load keep the device's
                // EXP and level too.
                if (current) DBHelper::SetUserCustom(UNSENT_KEY, "1");
            }
            HidePopup(withPopup);
            if (callback) callback(ok, code, r);
            if (!ok && withErrorPopup) ErrorMgr::ShowError(r.get());
        });
    // The row was altered here only if the keys were erased, so only then does it need saving.
    if (pending != 0 || marked) DBHelper::SaveGameData(gameData);
}

void TaskCreator::AddTaskUpdateGameData(const std::string& asset_source, int goldChange,
                                        GameDataCallback callback) {
    PushGameData(asset_source, goldChange, std::move(callback), true, true);
}

// Without a callback the gold push and the equipment row go their own ways and no result is
// reported. With one, the steps run in order (game data, equipment, heroes) under a single popup,
// and the callback is called once at the end or at the first failure.
void TaskCreator::UpdateReward(const BaseRewardData& reward, GameDataCallback callback) {
    if (!callback) {
        AddTaskUpdateGameData(reward.asset_source, reward.gold);
        UpdateReward_Equipment(reward);
        return;
    }
    // The replies arrive after this method has returned, when the caller's reward may be gone, so
    // they share this copy.
    auto copy = std::make_shared<BaseRewardData>(reward);
    PopupLoading::Show("Loading");
    // The push is told not to handle the popup, otherwise it would hide it before the equipment
    // step; error display stays on.
    PushGameData(
        reward.asset_source, reward.gold,
        [copy, callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse> reply) {
            if (!ok) {
                // The equipment rows were not sent: queue them so the grant still reaches the server.
                UpdateReward_Equipment(*copy);
                PopupLoading::Hide();
                callback(false, code, nullptr);
                return;
            }
            UpdateReward_Equipment(*copy, [copy, callback, reply](bool eqOk, int eqCode, const std::string&) {
                // The gold has already arrived at this point. Only the equipment is queued again,
                // and the caller is still told of a failure.
                if (!eqOk) {
                    UpdateReward_Equipment(*copy);
                    PopupLoading::Hide();
                    callback(false, eqCode, nullptr);
                    return;
                }
                UpdateReward_Hero(*copy, [callback, reply](bool, int, const std::string&) {
                    PopupLoading::Hide();
                    callback(true, 0, reply);
                });
            });
        },
        false, true);
}

// An empty reward counts as success so that UpdateReward's chain moves on. The callback also
// chooses the route: without one the rows are queued, with one they are sent at once and a failure
// is only reported, leaving it to the caller to queue them.
void TaskCreator::UpdateReward_Equipment(const BaseRewardData& reward, TextCallback callback) {
    if (!reward.equipments || reward.equipments->empty()) {
        if (callback) callback(true, 0, "");
        return;
    }
    if (!callback) {
        AddTaskUpdatePlayerEquipmentItem(*reward.equipments);
        return;
    }
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        callback(false, 4, "");
        return;
    }
    APIService::getInstance().V2_AddEquipmentItem(
        token, JsonArrayOfRows(*reward.equipments),
        [callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse>) { callback(ok, code, ""); });
}

void TaskCreator::UpdateReward_Hero(const BaseRewardData&, TextCallback callback) {
    if (callback) callback(true, 0, "");
}

// Follows the same split as UpdateReward_Equipment: queued without a callback, sent at once with
// one. The text reported is the server's message, or empty when it gave none.
void TaskCreator::AddUpgradeEquipmentItems(const std::string& equipmentUid, TextCallback callback) {
    std::string data = UpgradeEquipmentInput{equipmentUid}.ToJson();
    if (!callback) {
        Queue(TaskConstant::TASK_UPGRADE_PLAYER_EQUIPMENT_ITEM, data, {});
        return;
    }
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        callback(false, 4, "");
        return;
    }
    APIService::getInstance().V2_UpgradeEquipmentItems(
        token, data, [callback](bool ok, int code, std::shared_ptr<UpdateGameDataResponse> r) {
            callback(ok, code, r && r->msg ? *r->msg : std::string());
        });
}

// This has no queued route: without a token nothing is sent or stored, and the caller learns it
// only through the callback.
void TaskCreator::AddFuseEquipmentItems(const std::vector<std::string>& uids, FuseCallback callback) {
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, 4, nullptr);
        return;
    }
    APIService::getInstance().V2_FuseEquipmentItems(
        token, FuseEquipmentInput{uids}.ToJson(),
        [callback](bool ok, int code, std::shared_ptr<FuseResponse> r) {
            if (callback) callback(ok, code, r);
        });
}

// Sent at once or refused, never queued, like the fuse call; the reply is reduced to its message
// text.
void TaskCreator::AddScrapEquipmentItems(const std::string& equipmentUid, TextCallback callback) {
    std::string token = APIHelper::GetPlayerToken();
    if (token.empty()) {
        if (callback) callback(false, 4, "");
        return;
    }
    APIService::getInstance().V2_ScrapEquipmentItems(
        token, ScrapEquipmentInput{equipmentUid}.ToJson(),
        [callback](bool ok, int code,
                   std::shared_ptr<DataServices::API::Response::ScrapEquipmentResponse> r) {
            if (callback) callback(ok, code, r && r->msg ? *r->msg : std::string());
        });
}
