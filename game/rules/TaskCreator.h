#pragma once
// The one entry through which the rules tell the game server of a change already made on the device:
// builders that queue a row for the update-task queue, and builders that send at once behind the loading
// popup and report the server's answer.
//
// Gold is server-authoritative: a push carries a gold change and the server answers the balance it holds.
// Gold the device changed itself (a charge, a popup purchase) and gold a push could not deliver are kept as
// the pending change (the game data's custom value "pending_gold_change") and ride on the next push, so a
// charge is never refunded by the server's answer and a granted amount is never lost to a failed request.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DBPlayerEquipmentItem.h"
#include "data/tables/DBPlayerHero.h"
#include "net/APIService.h"
#include "net/ReplyRecords.h"
#include "rules/TaskConstant.h"
#include "rules/UpdateTaskMgr.h"

using DataServices::API::Response::BaseRewardData;
using DataServices::API::Response::FuseResponse;
using DataServices::API::Response::UpdateGameDataResponse;

struct UpgradeEquipmentInput {
    std::string item_uid;
    std::string ToJson() const;
};
struct ScrapEquipmentInput {
    std::string item_uid;
    std::string ToJson() const;
};
struct FuseEquipmentInput {
    std::vector<std::string> item_list;
    std::string ToJson() const;
};

class TaskCreator {
public:
    using GameDataCallback = std::function<void(bool, int, std::shared_ptr<UpdateGameDataResponse>)>;
    using TextCallback = std::function<void(bool, int, const std::string&)>;
    using FuseCallback = std::function<void(bool, int, std::shared_ptr<FuseResponse>)>;
    using EquipmentItems = std::vector<std::shared_ptr<DBPlayerEquipmentItem>>;

    static constexpr const char* PENDING_GOLD_KEY = "pending_gold_change";

    // --- queued builders ---------------------------------------------------------------------------
    static void AddTaskCreatePlayer();
    static void AddTaskUpdatePlayerData(const std::map<std::string, std::string>& playerData,
                                        UpdateTaskMgr::TaskCallback callback = {});
    static void AddTaskUpdateHeroId(const std::vector<std::shared_ptr<DBPlayerHero>>& listHeros,
                                    UpdateTaskMgr::TaskCallback callback = {});
    static void AddTaskUpdatePlayerEquipment(UpdateTaskMgr::TaskCallback callback = {});
    static void AddTaskUpdatePlayerEquipmentItem(const EquipmentItems& items,
                                                 UpdateTaskMgr::TaskCallback callback = {});
    // Rows are written with their table's JSON; the runner of the talent row reads the current row by name.
    template <class Row>
    static void AddTaskPlayerUpgrade(const Row& playerUpgrade, UpdateTaskMgr::TaskCallback callback = {}) {
        UpdateTaskMgr::CreateTask(TaskConstant::TASK_UPDATE_PLAYER_UPGRADE, TaskConstant::TYPE_OVERRIDE,
                                  playerUpgrade.upgrade_name, std::move(callback));
    }
    template <class Row>
    static void AddTaskAddShopItem(const Row& row, UpdateTaskMgr::TaskCallback callback = {}) {
        Queue(TaskConstant::TASK_ADD_SHOP_ITEM, RowJson(row), std::move(callback));
    }
    template <class Row>
    static void AddTaskAddOfferItem(const Row& row, UpdateTaskMgr::TaskCallback callback = {}) {
        Queue(TaskConstant::TASK_ADD_OFFER_ITEM, RowJson(row), std::move(callback));
    }
    template <class Row>
    static void AddTaskUpdateStamina(const Row& row, UpdateTaskMgr::TaskCallback callback = {}) {
        Queue(TaskConstant::TASK_UPDATE_STAMINA, RowJson(row), std::move(callback));
    }
    template <class Row>
    static void AddTaskUpdateEndlessScore(const Row& row, UpdateTaskMgr::TaskCallback callback = {}) {
        Queue(TaskConstant::TASK_UPDATE_ENDLESS_SCORE, RowJson(row), std::move(callback));
    }
    template <class Row>
    static void AddUpdatePlayerGiftCode(const Row& row, UpdateTaskMgr::TaskCallback callback = {}) {
        Queue(TaskConstant::TASK_UPDATE_PLAYER_GIFT_CODE, RowJson(row), std::move(callback));
    }
    // The purchase-reward record as its JSON text.
    static void AddTaskUpdatePurchaseReward(const std::string& purchaseRewardJson,
                                            UpdateTaskMgr::TaskCallback callback = {});

    // --- immediate builders ------------------------------------------------------------------------
    static void AddTaskUpdateGameData(const std::string& asset_source, int goldChange,
                                      GameDataCallback callback = {});
    static void UpdateReward(const BaseRewardData& reward, GameDataCallback callback = {});
    static void UpdateReward_Equipment(const BaseRewardData& reward, TextCallback callback = {});
    static void UpdateReward_Hero(const BaseRewardData& reward, TextCallback callback);
    static void AddUpgradeEquipmentItems(const std::string& equipmentUid, TextCallback callback = {});
    static void AddFuseEquipmentItems(const std::vector<std::string>& listEquipmentUid,
                                      FuseCallback callback);
    static void AddScrapEquipmentItems(const std::string& equipmentUid, TextCallback callback);

    // --- gold kept for the next push ---------------------------------------------------------------
    static int PendingGoldChange();
    // A gold change the device made itself; the next push delivers it.
    static void NoteLocalGoldChange(int delta);
    // The device holds game data the server has not had (a push of it failed), so a load from the server
    // keeps the device's EXP and level, and the pending gold on top of the server's balance, until a push
    // goes through. Marked by the game data's custom value "unsent_game_data".
    static constexpr const char* UNSENT_KEY = "unsent_game_data";
    static bool HasUnsentGameData();
    // Lays what the device had and the server lacks onto the game data just loaded from the server
    // (`device` is the device's copy from before the load).
    static void KeepUnsentChanges(const std::shared_ptr<DBGameData>& device, int pendingGold, bool unsent);
    // The push itself: options for the popup and the error presenter. Used by the queue's game-data runner
    // and by operations that push directly.
    static void PushGameData(const std::string& asset_source, int goldChange, GameDataCallback callback,
                             bool withPopup, bool withErrorPopup);

private:
    static void Queue(const char* name, const std::string& data, UpdateTaskMgr::TaskCallback callback) {
        UpdateTaskMgr::CreateTask(name, TaskConstant::TYPE_INCREMENT, data, std::move(callback));
    }
    template <class Row>
    static std::string RowJson(const Row& row) {
        return Row::Table().ToJson(row, JsonNullMode::Keep).dump();
    }
};
