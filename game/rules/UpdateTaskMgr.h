#pragma once
// The persistent outbox to the game server. Rows of DBUpdateTask are sent one at a time, oldest first, on a
// repeating timer: the first check 5 s after the manager starts, then every "sync_data_interval" seconds.
// The frame loop drives it with Update(); the clock is injectable so tests step time by hand.
//
// A row is sent until it succeeds. A row that keeps failing is retried up to "sync_max_retry" times and
// then kept as failed (status 2, logged); a row whose task has no runner is marked failed at once (logged),
// so neither holds back the rows behind it. "task_create_player" is the exception: it is retried without
// limit, since nothing after it can succeed before the player exists on the server.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/TaskConstant.h"
#include "rules/TaskRunners.h"

class UpdateTaskMgr {
public:
    using TaskCallback = std::function<void(bool, int, const std::string&)>;

    static UpdateTaskMgr& getInstance();
    static void ResetForTests();

    // --- the table ---------------------------------------------------------------------------------
    static void CreateTask(const std::string& name_code, const std::string& type, const std::string& data,
                           TaskCallback callback = {},
                           std::map<std::string, nlohmann::json> extend_data = {});
    static bool IsTaskExist(const std::string& name_code, const std::string& type);
    static bool IsTaskExist(const std::string& name_code, const std::string& type, const std::string& data);
    static RowList<DBUpdateTask> GetPendingTask(int max_retry);
    // The pending rows the given account may send: its own and the unmarked ones.
    static RowList<DBUpdateTask> GetPendingTask(int max_retry, const std::string& account);
    // The player id of the signed-in account (the first field of the player token); empty when none.
    static std::string CurrentAccount();
    // Before the signed-in account changes: the unmarked pending rows are marked as the current
    // account's, so they wait for it instead of going out under the next one.
    static void MarkUnownedTasks();
    static void SetTaskComplete(const TaskPtr& task);
    static void IncreaseRetry(const TaskPtr& task);
    static void SetTaskFailed(const TaskPtr& task, const std::string& reason);
    static void SetCreatePlayerFalse();
    static std::unique_ptr<BaseTaskRunner> getTaskRunner(const std::string& name_code);
    static int MaxRetry();

    // --- the timer ---------------------------------------------------------------------------------
    void Init() {}
    // Real-time clock in seconds; default: the steady clock.
    void SetClock(std::function<double()> now);
    // The frame hook: starts the timer on first use, runs due ticks and finishes a pending-row read.
    void Update();
    void CheckTask();
    void OnTaskComplete(bool ok, int error_code, const TaskPtr& task);
    void ImmediatelyRunTask(std::function<void(bool)> callback);
    void ClearCallback() { taskResultCallback = nullptr; }

    bool hasTaskRunning = false;
    std::function<void(bool)> taskResultCallback;

private:
    void DoCheckTask();
    void FinishRead();
    void RunFirst(const RowList<DBUpdateTask>& rows);
    void Notify(bool ok);
    double Now() const;

    std::function<double()> m_Clock;
    bool m_Started = false;
    double m_NextTick = 0;
    double m_Interval = 2;
    bool m_Reading = false;
    std::future<RowList<DBUpdateTask>> m_Read;
    std::unique_ptr<BaseTaskRunner> m_Runner;
    int m_PassId = 0;
};
