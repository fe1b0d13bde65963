#pragma once
// Runners turn one queued row into its server call. Each reports exactly once through its callback, with
// the row it was given, also when it cannot start (no player token: false, 4).
#include <functional>
#include <memory>
#include <string>

#include "data/tables/DBUpdateTask.h"
#include "net/APIService.h"

using TaskPtr = std::shared_ptr<DBUpdateTask>;
using TaskReport = std::function<void(bool ok, int errorCode, TaskPtr task)>;

class BaseTaskRunner {
public:
    virtual ~BaseTaskRunner() = default;
    void Init(TaskPtr task, TaskReport callback) {
        _task = std::move(task);
        _callback = std::move(callback);
    }
    virtual void Run() = 0;

protected:
    // Reports once; a second report is ignored so a runner can never complete a row twice.
    void Report(bool ok, int errorCode);
    TaskPtr _task;
    TaskReport _callback;
};

// Sends the row's data with the player token through one server call.
class SimpleTaskRunner : public BaseTaskRunner {
public:
    using Action = std::function<void(const std::string& token, const std::string& data,
                                      APIService::UpdateCallback reply)>;
    explicit SimpleTaskRunner(Action action) : _action(std::move(action)) {}
    void Run() override;

protected:
    Action _action;
};

// A simple runner bound to one APIService update call by member pointer.
using ApiUpdateCall = void (APIService::*)(const std::string&, const std::string&,
                                           APIService::UpdateCallback);
SimpleTaskRunner::Action BindUpdateCall(ApiUpdateCall call);

#define RULES_DATA_RUNNER(Name, Call)                                   \
    class Name : public SimpleTaskRunner {                              \
    public:                                                             \
        Name() : SimpleTaskRunner(BindUpdateCall(&APIService::Call)) {} \
    };

RULES_DATA_RUNNER(TaskUpdatePlayerData, V2_UpdatePlayerData)
RULES_DATA_RUNNER(TaskUpdateHeroId, V2_UpdateHero)
RULES_DATA_RUNNER(TaskAddShopItem, V2_AddShopItem)
RULES_DATA_RUNNER(TaskAddOfferItem, V2_AddOfferItem)
RULES_DATA_RUNNER(TaskUpdatePlayerEquipmentItem, V2_AddEquipmentItem)
RULES_DATA_RUNNER(TaskUpgradeEquipment, V2_UpgradeEquipmentItems)
RULES_DATA_RUNNER(TaskUpdateStamina, V2_UpdateStamina)
RULES_DATA_RUNNER(TaskUpdateEndlessScore, V2_UpdateEndlessScore)
RULES_DATA_RUNNER(TaskUpdatePurchaseReward, V2_AddPurchaseReward)
#undef RULES_DATA_RUNNER

class TaskScrapEquipment : public BaseTaskRunner {
public:
    void Run() override;
};

class TaskFuseEquipment : public BaseTaskRunner {
public:
    void Run() override;
};

// Creates the device's player on the server; needs no token, stores the one it gets.
class TaskCreatePlayer : public BaseTaskRunner {
public:
    void Run() override;
};

// Sends the current game data. The row's data is either a plain gold change or
// {"gold_change": n, "asset_source": text} (the form this device writes, so the source survives a restart).
class TaskUpdateGameData : public BaseTaskRunner {
public:
    void Run() override;
};

// Sends the player's current worn set, read when the row runs.
class TaskUpdatePlayerEquipment : public BaseTaskRunner {
public:
    void Run() override;
};

// Sends the current talent row named by the row's data; a row that no longer exists completes unsent.
class TaskUpdatePlayerUpgrade : public BaseTaskRunner {
public:
    void Run() override;
};
