/*
 * Opens the game's SQLite file in the data folder, keeps its tables up to date and runs row
 * queries and player-data writes on it. InitDB lays down the packaged copy if the file is missing,
 * replaces a damaged file, opens the connection, brings the tables up to date and puts back update
 * tasks rescued from the damaged file, in that order. Queries need an open database and go through
 * Conn(), which gives the opening thread the main connection and other threads one of their own.
 * Methods here that change several rows themselves do so in one transaction.
 */
#include "data/DBService.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "data/AllTables.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"

namespace {

// A static inside a function is created on first use, so the path can be set before anything else
// here has run. Empty means that no override was given.
std::string& PackagedPathSetting() {
    static std::string path;
    return path;
}

// A connection of a thread other than the opening one, to the same file.
struct WorkerConnection {
    // The file this connection was opened on. Conn() compares it with the current path to notice
    // that the service has moved to another file.
    std::string path;
    std::unique_ptr<SqliteConnection> connection;
};
// Each thread has its own copy, destroyed when the thread ends.
thread_local WorkerConnection t_Worker;

bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    // Written beside the target and renamed, so a kill mid-copy never leaves a half database behind.
    std::string temp = to + ".part";
    {
        // The inner block closes the stream before the rename, so the data is flushed and no open
        // handle blocks the move.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Streaming an empty source sets the fail bit, so an empty packaged file is reported as a
        // failed copy.
        out << in.rdbuf();
        if (!out) return false;
    }
    std::error_code ec;
    // The error-code form turns a failed rename into a false result instead of an exception.
    std::filesystem::rename(temp, to, ec);
    return !ec;
}

// Why the file cannot serve as the database: not a file at all (a folder, say), empty, not a database, or
// failing SQLite's quick check. Empty when it can (or when it does not exist yet, and the shipped copy
// will be laid down).
std::string DamageOf(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "it is not a file";
    std::optional<int64_t> size = engine::FileSize(path);
    // A missing file counts as undamaged.
    if (!size) return {};
    // SQLite opens a zero-length file as a valid empty database, so its own check would pass it.
    // The size has to be tested separately.
    if (*size == 0) return "the file is empty";
    sqlite3* db = nullptr;
    std::string verdict;
    // Opened without the create flag, so checking a path never creates a file there.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite normally supplies a handle even when opening fails, and the message is read from
        // it. The handle is null when there was no memory for one.
        verdict = db ? sqlite3_errmsg(db) : "cannot open it";
    } else {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
            verdict = sqlite3_errmsg(db);
        } else if (sqlite3_step(check) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            // For a sound file quick_check gives the single row "ok"; otherwise its rows describe
            // problems. The first row is enough to tell the two apart.
            verdict = text ? reinterpret_cast<const char*>(text) : "no verdict";
        } else {
            verdict = sqlite3_errmsg(db);
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare. The same
        // holds for closing a null handle below.
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return verdict == "ok" ? std::string() : verdict;
}

// Moves the file and its journal files aside, so the damaged copy is kept for a look and no stale journal
// is ever applied to the fresh file.
void SetAside(const std::string& path) {
    // The suffix goes after ".corrupt", giving "x.corrupt" and "x.corrupt-wal". That is the naming
    // SQLite expects, so the kept copy still finds its own journal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!std::filesystem::exists(from)) continue;
        std::error_code ec;
        // Only the latest damaged copy is kept: an older one (a file or a folder) makes room.
        std::filesystem::remove_all(path + ".corrupt" + suffix, ec);
        std::filesystem::rename(from, path + ".corrupt" + suffix, ec);
        // A file that cannot be moved is deleted instead. If it stayed, CopyPackagedFileIfMissing
        // would see it and not lay down the shipped copy.
        if (ec) std::filesystem::remove_all(from, ec);
    }
}

}  // namespace

DBService& DBService::getInstance() {
    static DBService service;
    // The database opens on first use, and also reopens under the default file name if this is
    // called after Close().
    if (!service.IsOpen()) service.InitDB(DB_FILE_NAME);
    return service;
}

void DBService::SetPackagedDatabasePath(const std::string& path) {
    PackagedPathSetting() = path;
}

std::string DBService::PackagedDatabasePath() {
    if (!PackagedPathSetting().empty()) return PackagedPathSetting();
    return engine::JoinPath(engine::AssetsPath(), DB_FILE_NAME);
}

void DBService::Init(const std::function<void()>& callback) {
    // The callback runs on the same thread, after the database is ready. If opening throws, it is
    // not called.
    InitDB(DB_FILE_NAME);
    if (callback) callback();
}

void DBService::InitDB(const std::string& fileName) {
    std::string path = engine::JoinPath(engine::DataPath(), fileName);
    // For a file that is already open, only the tables are brought up to date. The damage check is
    // skipped, since it may move the file away from under the connection.
    if (IsOpen() && path == m_Path) {
        CreateDB();
        return;
    }
    // The copy comes before the check, so a freshly laid-down file is checked too. Both must come
    // before the connection opens, because recovery renames files.
    CopyPackagedFileIfMissing(path);
    RecoverIfDamaged(path);
    m_Connection = SqliteConnection(path);
    m_Path = path;
    // Conn() compares against this id, so the thread that opens the database becomes the one using
    // the main connection.
    m_OwnerThread = std::this_thread::get_id();
    engine::LogInfo("Final PATH: {}", path);
    // The tables must exist before the rescued tasks can be inserted, above all when the
    // replacement file started out empty.
    CreateDB();
    RestoreSalvagedTasks();
}

void DBService::InitFreshDB(const std::string& fileName) {
    std::string path = engine::JoinPath(engine::DataPath(), fileName);
    // The connection is closed first so that its files can be deleted. The journals go as well,
    // since a leftover one could be applied to the new file.
    Close();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) engine::DeleteFile(path + suffix);
    // The packaged copy is not used here, so the tables made by CreateDB start without rows.
    m_Connection = SqliteConnection(path);
    m_Path = path;
    m_OwnerThread = std::this_thread::get_id();
    CreateDB();
}

void DBService::RecoverIfDamaged(const std::string& path) {
    std::string damage = DamageOf(path);
    if (damage.empty()) return;
    // Updates the server has not had yet are the one thing the server cannot give back: keep what reads.
    try {
        // This connection lives only inside the try block, so it is gone before SetAside renames
        // the file.
        SqliteConnection damaged(path);
        // A retry limit of 0 means no limit, so tasks that have already been retried many times
        // are rescued too.
        m_SalvagedTasks = QueryOn<DBUpdateTask>(damaged, PendingFilters(0), false, true);
    } catch (const std::exception&) {
        // If the tasks cannot be read, recovery goes on without them.
        m_SalvagedTasks.clear();
    }
    SetAside(path);
    CopyPackagedFileIfMissing(path);
    m_RecoveryNotice = damage;
    engine::LogError("DBService: the database {} is damaged ({}); kept as {}.corrupt, the shipped database put in its place, {} pending updates kept; the player's data reloads from the server", path, damage, path, m_SalvagedTasks.size());
}

void DBService::RestoreSalvagedTasks() {
    if (m_SalvagedTasks.empty()) return;
    // The tasks are moved out and the member cleared before they are added, as a moved-from list
    // is not guaranteed to be empty. A later InitDB therefore does not add them twice.
    RowList<DBUpdateTask> tasks = std::move(m_SalvagedTasks);
    m_SalvagedTasks.clear();
    AddOfflineItems(&tasks);
}

std::optional<std::string> DBService::TakeRecoveryNotice() {
    // Reading the notice also clears it, so one recovery is reported once.
    return std::exchange(m_RecoveryNotice, std::nullopt);
}

void DBService::CopyPackagedFileIfMissing(const std::string& path) {
    // Anything already at the path is left as it is, which is what protects the player's saved
    // data on later starts.
    if (std::filesystem::exists(path)) return;
    engine::LogInfo("Database not in Persistent path");
    std::string packaged = PackagedDatabasePath();
    if (!CopyFile(packaged, path)) {
        // No shipped copy: start from an empty file; CreateDB makes every table.
        engine::LogError("DBService: cannot read the shipped database {}; starting empty", packaged);
        return;
    }
    engine::LogInfo("Database written");
}

void DBService::CreateDB() {
    // All table changes share one transaction, and the commit comes after the last table.
    SqliteTransaction tx(Conn());
    ForEachTable([this]<typename T>() { EnsureTable<T>(); });
    tx.Commit();
}

std::vector<std::string> DBService::ExistingColumns(const std::string& table) {
    SqliteStatement stmt(Conn(), "SELECT name FROM pragma_table_info(?)");
    stmt.Bind(1, table);
    std::vector<std::string> names;
    while (stmt.Step()) {
        DbValue v = stmt.Column(0);
        if (const auto* s = std::get_if<std::string>(&v)) names.push_back(*s);
    }
    return names;
}

void DBService::CreateOrMigrate(const std::string& table,
                                const std::vector<std::pair<std::string, std::string>>& columns,
                                const std::string& createSql) {
    std::vector<std::string> existing = ExistingColumns(table);
    if (existing.empty()) {
        Conn().Execute(createSql);
        return;
    }
    // SQLite ignores ASCII case in column names. With a case-sensitive test, "UID" would look
    // missing beside "uid", and adding it would fail as a duplicate.
    auto sameName = [](const std::string& a, const std::string& b) {
        return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
    };
    for (const auto& [name, type] : columns) {
        bool present = false;
        for (const std::string& e : existing) present = present || sameName(e, name);
        if (present) continue;
        engine::LogInfo("DBService: adding column {} to {}", name, table);
        // Columns are added but not dropped, renamed or retyped, so existing rows keep their data.
        // Identifiers cannot be bound as parameters, so they are quoted into the text.
        Conn().Execute("ALTER TABLE " + QuoteIdentifier(table) + " ADD COLUMN " + QuoteIdentifier(name) +
                       " " + type);
    }
}

SqliteConnection& DBService::GetConnection() {
    return Conn();
}

void DBService::Close() {
    m_Connection.Close();
    m_Path.clear();
}

SqliteConnection& DBService::Conn() {
    // Using a closed database throws, so methods that should answer quietly test IsOpen() first.
    if (!m_Connection.IsOpen()) throw DBError("the database is not open");
    if (std::this_thread::get_id() == m_OwnerThread) return m_Connection;
    // A worker thread opens its connection on first use and replaces it when the service has moved
    // to another file.
    if (!t_Worker.connection || t_Worker.path != m_Path) {
        t_Worker.connection = std::make_unique<SqliteConnection>(m_Path);
        t_Worker.path = m_Path;
    }
    return *t_Worker.connection;
}

void DBService::ExecRow(const std::string& sql, const std::vector<DbValue>& values) {
    // Values are bound by position, so they must be in the same order as the placeholders in the
    // statement.
    SqliteStatement stmt(Conn(), sql);
    stmt.BindAll(values);
    stmt.Run();
}

const std::vector<std::string>& DBService::PlayerTableNames() {
    // ClearAllPlayerData empties just these tables. A new table with player data has to be listed
    // here, or its rows outlive a clear; config tables stay off the list so they survive it.
    static const std::vector<std::string> names = {"DBGameData",
                                                   "DBPlayer",
                                                   "DBPlayerHero",
                                                   "DBPlayerShopItem",
                                                   "DBPlayerOffer",
                                                   "DBUpdateTask",
                                                   "DBPlayerGiftCode",
                                                   "DBPlayerStamina",
                                                   "DBMail",
                                                   "DBPlayerEquipmentItem",
                                                   "DBPlayerEquipment",
                                                   "DBPlayerUpgrade"};
    return names;
}

void DBService::ClearAllPlayerData() {
    if (!IsOpen()) InitDB(DB_FILE_NAME);
    if (!IsOpen()) return;
    SqliteTransaction tx(Conn());
    for (const std::string& table : PlayerTableNames()) ExecRow("DELETE FROM " + QuoteIdentifier(table), {});
    tx.Commit();
}

void DBService::SavePlayer(const std::shared_ptr<DBPlayer>& player) {
    if (!player) return;
    SqliteTransaction tx(Conn());
    // The old rows go and the new one arrives in the same transaction, so the table ends up
    // holding just this player. A null player leaves the stored one in place.
    DeleteAll<DBPlayer>();
    AddNewItem(player);
    tx.Commit();
}

void DBService::SaveConfigVersions(const RowList<DBConfigVersion>* rows) {
    // An empty list is taken as nothing received, not as a request to clear, so the stored rows
    // stay.
    if (rows && !rows->empty()) ReplaceWhole<DBConfigVersion>(*rows);
}

void DBService::SavePlayerHeros(const RowList<DBPlayerHero>* rows) {
    if (rows && !rows->empty()) ReplaceWhole<DBPlayerHero>(*rows);
}

RowList<DBPlayer> DBService::GetPlayers() {
    return GetList<DBPlayer>();
}

std::shared_ptr<DBPlayer> DBService::GetPlayer(const std::string& uid) {
    if (!IsOpen()) return nullptr;
    return QueryFirst<DBPlayer>({{"uid", uid}});
}

std::unique_ptr<RowList<DBConfigVersion>> DBService::GetConfigVersions() {
    // Null means the database is not open, while an empty list means it is open and holds no
    // versions.
    if (!IsOpen()) return nullptr;
    return std::make_unique<RowList<DBConfigVersion>>(GetList<DBConfigVersion>());
}

std::shared_ptr<DBConfigVersion> DBService::GetConfigVersion(const std::string& name) {
    return QueryFirst<DBConfigVersion>({{"name", name}});
}

RowList<DBPlayerHero> DBService::GetPlayerHeros() {
    return GetList<DBPlayerHero>();
}

std::shared_ptr<DBErrorCode> DBService::GetError(int errorCode) {
    return QueryFirst<DBErrorCode>({{"error_code", int64_t{errorCode}}});
}

std::shared_ptr<DBTutorial> DBService::GetTutorialByNameCode(const std::string& nameCode) {
    return QueryFirst<DBTutorial>({{"name_code", nameCode}});
}

std::shared_ptr<DBTutorial> DBService::GetTutorialByTrigger(const std::string& trigger) {
    return QueryFirst<DBTutorial>({{"trigger", trigger}});
}

RowList<DBTutorialAction> DBService::GetTutorialActions(int tutorialId) {
    return Query<DBTutorialAction>({{"tutorialId", int64_t{tutorialId}}});
}

std::shared_ptr<DBGameLanguage> DBService::GetLanguageByNameCode(const std::string& nameCode) {
    return QueryFirst<DBGameLanguage>({{"name_code", nameCode}});
}

std::shared_ptr<DBPlayerStamina> DBService::getPlayerStaminaBy(int staminaId, const std::string& timeFrame) {
    return QueryFirst<DBPlayerStamina>({{"staminaId", int64_t{staminaId}}, {"time_frame", timeFrame}});
}

std::shared_ptr<DBPlayerGiftCode> DBService::GetPlayerGiftCode(const std::string& nameCode) {
    return QueryFirst<DBPlayerGiftCode>({{"name_code", nameCode}});
}

void DBService::DeletePlayerEquipmentId(const std::string& uid) {
    // The row is loaded first and then deleted as an item; an unknown uid does nothing.
    auto row = QueryFirst<DBPlayerEquipmentItem>({{"uid", uid}});
    if (row) DeleteItem(row);
}

void DBService::DeletePlayerEquipmentIds(const std::vector<std::string>* uids) {
    if (!uids || uids->empty()) return;
    // One transaction covers the whole batch, and ids without a row are passed over.
    SqliteTransaction tx(Conn());
    for (const std::string& uid : *uids) DeletePlayerEquipmentId(uid);
    tx.Commit();
}

std::shared_ptr<DBPlayerOffer> DBService::CreatePlayerOffer(const std::string& playerUid, int offerId,
                                                            const std::string& status,
                                                            const std::string& iapId,
                                                            const std::string& receipt) {
    auto offer = std::make_shared<DBPlayerOffer>();
    offer->uid = engine::NewGuid();
    offer->playerUid = playerUid;
    offer->offer_ref_id = offerId;
    offer->status = status;
    offer->receipt = receipt;
    offer->iap_id = iapId;
    offer->msg = "";
    // The offer is stored before it is returned, so its uid can go straight to UpdatePlayerOffer.
    InsertNew(offer);
    return offer;
}

void DBService::UpdatePlayerOffer(const std::string& uid, const std::string& status) {
    auto offer = QueryFirst<DBPlayerOffer>({{"uid", uid}});
    // An unknown uid is ignored and no offer is created. For a known one, only the status differs
    // when the row is written back.
    if (!offer) return;
    offer->status = status;
    UpdateItem(offer);
}

std::vector<DBFilter> DBService::PendingFilters(int retryLimit) {
    std::vector<DBFilter> filters{{"status", int64_t{0}}};
    // The limit is inclusive: 3 admits tasks with a retry count up to and including 3. Zero or a
    // negative limit adds no filter, so all tasks with status 0 qualify.
    if (retryLimit > 0) filters.push_back({"retry_count", int64_t{retryLimit}, "<="});
    return filters;
}

RowList<DBUpdateTask> DBService::GetPendingUpdateTask(int retryLimit) {
    return Query<DBUpdateTask>(PendingFilters(retryLimit));
}

RowList<DBUpdateTask> DBService::GetPendingTaskByNameCode(const std::string& nameCode,
                                                          const std::string& type, int retryLimit) {
    // Starts from the pending filters and narrows them, so finished tasks do not match even when
    // name and type do.
    std::vector<DBFilter> filters = PendingFilters(retryLimit);
    filters.push_back({"name_code", nameCode});
    filters.push_back({"type", type});
    return Query<DBUpdateTask>(filters);
}

RowList<DBUpdateTask> DBService::GetPendingTaskByNameCode(const std::string& nameCode,
                                                          const std::string& type, const std::string& data,
                                                          int retryLimit) {
    std::vector<DBFilter> filters = PendingFilters(retryLimit);
    filters.push_back({"name_code", nameCode});
    filters.push_back({"type", type});
    // The payload is matched as stored text, so the same content written differently counts as
    // another task.
    filters.push_back({"data", data});
    return Query<DBUpdateTask>(filters);
}
