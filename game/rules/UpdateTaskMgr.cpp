/*
 * Keeps server updates as database rows and sends one per pass, lowest id first. When a tick is
 * due, Update goes through CheckTask to DoCheckTask, which reads the pending rows on a background
 * worker. A later Update finds the read finished, and RunFirst gives the first row to its runner,
 * whose report ends in OnTaskComplete. hasTaskRunning stays set from the start of the read until
 * that report, so one pass runs at a time. The table methods are static and use none of this
 * state, which lets the worker call GetPendingTask.
 */
#include "rules/UpdateTaskMgr.h"

#include <chrono>
#include <future>
#include <memory>

#include "data/DBHelper.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "net/APIHelper.h"
#include "services/remote_config/MyFirebase.h"

namespace {

constexpr double kFirstCheckDelay = 5.0;

std::unique_ptr<UpdateTaskMgr>& Slot() {
    static std::unique_ptr<UpdateTaskMgr> instance;
    return instance;
}

// A row without an account mark goes to whichever account is current. With no player signed in the
// account is empty, so only unmarked rows pass.
bool OwnedBy(const DBUpdateTask& task, const std::string& account) {
    return task.account.empty() || task.account == account;
}

RowList<DBUpdateTask> OwnedRows(RowList<DBUpdateTask> rows, const std::string& account) {
    std::erase_if(rows, [&account](const TaskPtr& row) { return !row || !OwnedBy(*row, account); });
    return rows;
}

bool IsCreatePlayer(const DBUpdateTask& task) {
    return task.name_code == TaskConstant::TASK_CREATE_PLAYER;
}

// A failed write is logged and not thrown, so OnTaskComplete still gets to clear hasTaskRunning
// and later passes can run.
void UpdateRow(const TaskPtr& task) {
    try {
        DBService::getInstance().UpdateItem(task);
    } catch (const std::exception& e) {
        engine::LogError("update task {} could not be written: {}", task->getId(), e.what());
    }
}

}  // namespace

UpdateTaskMgr& UpdateTaskMgr::getInstance() {
    if (!Slot()) Slot() = std::make_unique<UpdateTaskMgr>();
    return *Slot();
}

void UpdateTaskMgr::ResetForTests() {
    if (Slot() && Slot()->m_Reading) Slot()->m_Read.wait();
    Slot().reset();
}

int UpdateTaskMgr::MaxRetry() {
    return MyFirebase::GetRemoteConfigInt("sync_max_retry", 5);
}

void UpdateTaskMgr::CreateTask(const std::string& name_code, const std::string& type, const std::string& data,
                               TaskCallback callback, std::map<std::string, nlohmann::json> extend_data) {
    // An override row is not queued while a matching one waits. For game data the match ignores
    // the row's data: a waiting row with "10" also keeps out a new one with "20".
    if (type == TaskConstant::TYPE_OVERRIDE) {
        bool waiting = name_code == TaskConstant::TASK_UPDATE_GAME_DATA ? IsTaskExist(name_code, type)
                                                                        : IsTaskExist(name_code, type, data);
        if (waiting) return;
    }
    auto task = std::make_shared<DBUpdateTask>();
    task->name_code = name_code;
    task->type = type;
    task->data = data;
    task->status = TaskConstant::TASK_STATUS_PENDING;
    task->retry_count = 0;
    // The mark is taken now, so the row waits for this account if another signs in before it is
    // sent.
    task->account = CurrentAccount();
    task->callback = std::move(callback);
    task->extend_data = std::move(extend_data);
    try {
        DBService::getInstance().InsertNew(task);
    } catch (const std::exception& e) {
        engine::LogError("update task {} could not be queued: {}", name_code, e.what());
    }
}

bool UpdateTaskMgr::IsTaskExist(const std::string& name_code, const std::string& type) {
    try {
        return !OwnedRows(DBService::getInstance().GetPendingTaskByNameCode(name_code, type, MaxRetry()),
                          CurrentAccount())
                    .empty();
    } catch (const std::exception& e) {
        engine::LogError("update task lookup failed: {}", e.what());
        // A failed lookup counts as no match, so CreateTask goes on to queue the row and may add a
        // duplicate.
        return false;
    }
}

bool UpdateTaskMgr::IsTaskExist(const std::string& name_code, const std::string& type,
                                const std::string& data) {
    try {
        return !OwnedRows(DBService::getInstance().GetPendingTaskByNameCode(name_code, type, data, MaxRetry()),
                          CurrentAccount())
                    .empty();
    } catch (const std::exception& e) {
        engine::LogError("update task lookup failed: {}", e.what());
        return false;
    }
}

std::string UpdateTaskMgr::CurrentAccount() {
    // The id is the text before the first '|': "42|abc" gives "42". Without a '|' find returns
    // npos and the whole token is the id.
    std::string token = APIHelper::GetPlayerToken();
    return token.substr(0, token.find('|'));
}

RowList<DBUpdateTask> UpdateTaskMgr::GetPendingTask(int max_retry, const std::string& account) {
    return OwnedRows(GetPendingTask(max_retry), account);
}

void UpdateTaskMgr::MarkUnownedTasks() {
    std::string account = CurrentAccount();
    if (account.empty()) return;
    for (const TaskPtr& row : GetPendingTask(0)) {
        if (!row || !row->account.empty()) continue;
        row->account = account;
        UpdateRow(row);
    }
}

RowList<DBUpdateTask> UpdateTaskMgr::GetPendingTask(int max_retry) {
    try {
        RowList<DBUpdateTask> rows = DBService::getInstance().GetPendingUpdateTask(max_retry);
        // Ids give the sending order. A row without an id counts as 0 and sorts to the front, and
        // equal ids keep the order of the query.
        std::stable_sort(rows.begin(), rows.end(), [](const TaskPtr& a, const TaskPtr& b) {
            return a->id.value_or(0) < b->id.value_or(0);
        });
        return rows;
    } catch (const std::exception& e) {
        engine::LogError("pending update tasks could not be read: {}", e.what());
        return {};
    }
}

void UpdateTaskMgr::SetTaskComplete(const TaskPtr& task) {
    if (!task) return;
    task->status = TaskConstant::TASK_STATUS_COMPLETE;
    UpdateRow(task);
}

void UpdateTaskMgr::IncreaseRetry(const TaskPtr& task) {
    // Player creation is not counted here, so its retry_count does not grow and no limit stops it.
    if (!task || IsCreatePlayer(*task)) return;
    task->retry_count += 1;
    UpdateRow(task);
}

void UpdateTaskMgr::SetTaskFailed(const TaskPtr& task, const std::string& reason) {
    if (!task) return;
    engine::LogError("update task {} ({}) kept as failed after {} retries: {}", task->getId(),
                     task->name_code, task->retry_count, reason);
    task->status = TaskConstant::TASK_STATUS_FAILED;
    UpdateRow(task);
}

// Marks the first player-creation row as complete. It searches the whole table, not only the
// pending rows, so the row is found whatever its status.
void UpdateTaskMgr::SetCreatePlayerFalse() {
    RowList<DBUpdateTask> rows;
    try {
        rows = DBService::getInstance().GetList<DBUpdateTask>();
    } catch (const std::exception& e) {
        engine::LogError("update tasks could not be read: {}", e.what());
        return;
    }
    for (const auto& row : rows) {
        if (row && IsCreatePlayer(*row)) {
            SetTaskComplete(row);
            return;
        }
    }
}

// Maps a task name to a new runner. An unknown name gives null, and RunFirst then marks the row
// failed, so a new task name needs a line here.
std::unique_ptr<BaseTaskRunner> UpdateTaskMgr::getTaskRunner(const std::string& n) {
    using namespace TaskConstant;
    if (n == TASK_CREATE_PLAYER) return std::make_unique<TaskCreatePlayer>();
    if (n == TASK_UPDATE_PLAYER_DATA) return std::make_unique<TaskUpdatePlayerData>();
    if (n == TASK_UPDATE_GAME_DATA) return std::make_unique<TaskUpdateGameData>();
    if (n == TASK_UPDATE_HERO_ID) return std::make_unique<TaskUpdateHeroId>();
    if (n == TASK_ADD_SHOP_ITEM) return std::make_unique<TaskAddShopItem>();
    if (n == TASK_ADD_OFFER_ITEM) return std::make_unique<TaskAddOfferItem>();
    if (n == TASK_UPDATE_PLAYER_EQUIPMENT) return std::make_unique<TaskUpdatePlayerEquipment>();
    if (n == TASK_UPDATE_PLAYER_UPGRADE) return std::make_unique<TaskUpdatePlayerUpgrade>();
    if (n == TASK_ADD_PLAYER_EQUIPMENT_ITEM) return std::make_unique<TaskUpdatePlayerEquipmentItem>();
    if (n == TASK_SCRAP_PLAYER_EQUIPMENT_ITEM) return std::make_unique<TaskScrapEquipment>();
    if (n == TASK_FUSE_PLAYER_EQUIPMENT_ITEM) return std::make_unique<TaskFuseEquipment>();
    if (n == TASK_UPGRADE_PLAYER_EQUIPMENT_ITEM) return std::make_unique<TaskUpgradeEquipment>();
    if (n == TASK_UPDATE_PLAYER_GIFT_CODE)
        return std::make_unique<SimpleTaskRunner>(BindUpdateCall(&APIService::V2_UpdatePlayerGiftCode));
    if (n == TASK_UPDATE_STAMINA) return std::make_unique<TaskUpdateStamina>();
    if (n == TASK_UPDATE_ENDLESS_SCORE) return std::make_unique<TaskUpdateEndlessScore>();
    if (n == TASK_UPDATE_PURCHASE_REWARD) return std::make_unique<TaskUpdatePurchaseReward>();
    return nullptr;
}

void UpdateTaskMgr::SetClock(std::function<double()> now) {
    m_Clock = std::move(now);
}

double UpdateTaskMgr::Now() const {
    if (m_Clock) return m_Clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void UpdateTaskMgr::Update() {
    double now = Now();
    if (!m_Started) {
        m_Started = true;
        m_Interval = MyFirebase::GetRemoteConfigInt("sync_data_interval", 2);
        // An interval of zero or below would make every frame due, so it falls back to 2 seconds.
        if (m_Interval <= 0) m_Interval = 2;
        m_NextTick = now + kFirstCheckDelay;
    }
    // Finishing the read first lets a pass that ends here clear hasTaskRunning before the tick
    // below asks for a new one.
    if (m_Reading) FinishRead();
    if (now + 1e-9 >= m_NextTick) {
        // Ticks follow the schedule, not the frame: with an interval of 2, a tick due at 10 and
        // seen at 10.1 puts the next at 12. After a stall until 17, 12 is already past, so the
        // next becomes 19 and the missed ticks are not made up.
        m_NextTick += m_Interval;
        if (m_NextTick < now) m_NextTick = now + m_Interval;
        CheckTask();
    }
}

void UpdateTaskMgr::CheckTask() {
    if (hasTaskRunning) return;
    if (!engine::IsInternetReachable()) {
        // Being offline is told to the listener as a failure, but no row is read and no retry is
        // counted.
        Notify(false);
        return;
    }
    DoCheckTask();
}

void UpdateTaskMgr::DoCheckTask() {
    int maxRetry = MaxRetry();
    hasTaskRunning = true;
    m_Reading = true;
    // The account is read here, on the main thread; the worker only filters by it.
    std::string account = CurrentAccount();
    auto read = std::make_shared<std::promise<RowList<DBUpdateTask>>>();
    m_Read = read->get_future();
    engine::BackgroundWork::Run([read, maxRetry, account] {
        try {
            read->set_value(GetPendingTask(maxRetry, account));
        } catch (...) {
            read->set_exception(std::current_exception());
        }
    });
}

void UpdateTaskMgr::FinishRead() {
    if (m_Read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Cleared before get, which empties the future: ResetForTests waits on it only while this flag
    // is set.
    m_Reading = false;
    RowList<DBUpdateTask> rows = m_Read.get();
    RunFirst(rows);
}

void UpdateTaskMgr::RunFirst(const RowList<DBUpdateTask>& rows) {
    if (rows.empty() || !rows.front()) {
        hasTaskRunning = false;
        return;
    }
    TaskPtr task = rows.front();
    m_Runner = getTaskRunner(task->name_code);
    if (!m_Runner) {
        SetTaskFailed(task, "no runner for this task name");
        hasTaskRunning = false;
        return;
    }
    // Each pass has its own number. OnTaskComplete raises it again, so once pass 7 has ended the
    // number is 8 and another report from that runner is dropped.
    int pass = ++m_PassId;
    m_Runner->Init(task, [this, pass](bool ok, int code, TaskPtr reported) {
        if (pass != m_PassId) return;
        OnTaskComplete(ok, code, reported);
    });
    m_Runner->Run();
}

void UpdateTaskMgr::OnTaskComplete(bool ok, int error_code, const TaskPtr& task) {
    if (ok) {
        SetTaskComplete(task);
    } else {
        IncreaseRetry(task);
        int maxRetry = MaxRetry();
        // With a limit of 5 the row stays pending through its fifth failure; the sixth raises
        // retry_count to 6 and the row is set aside. A limit of 0 or less turns this off.
        if (task && !IsCreatePlayer(*task) && maxRetry > 0 && task->retry_count > maxRetry)
            SetTaskFailed(task, "error code " + std::to_string(error_code));
    }
    ++m_PassId;
    Notify(ok);
    hasTaskRunning = false;
}

// If a pass is already under way no second one starts, and its result goes to the new callback.
// The callback stays for later passes until it is replaced or cleared.
void UpdateTaskMgr::ImmediatelyRunTask(std::function<void(bool)> callback) {
    taskResultCallback = std::move(callback);
    CheckTask();
}

void UpdateTaskMgr::Notify(bool ok) {
    if (taskResultCallback) taskResultCallback(ok);
}
