#pragma once
// The game's one SQLite file, "rqm_database.db" in the data folder: opening (copying the shipped file on
// first start), table creation and column migration, generic row operations for any row class, keyed
// queries, and the player-data wipe.
//
// Threads: the connection opened by InitDB belongs to the thread that opened it (the main thread). Any
// other thread calling into the service (the update-task loader's pending-task query) gets a connection of
// its own to the same file, so no connection is ever shared between threads. WAL lets that reader run
// beside the main thread's writes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/DBTable.h"
#include "data/SqliteDb.h"

class DBConfigVersion;
class DBPlayer;
class DBPlayerHero;
class DBPlayerOffer;
class DBPlayerStamina;
class DBPlayerGiftCode;
class DBPlayerEquipmentItem;
class DBErrorCode;
class DBTutorial;
class DBTutorialAction;
class DBGameLanguage;
class DBUpdateTask;
class DBHeroConfig;
class DBHeroSkill;
class DBMissionConfig;
class DBEnemy;
class DBWatchAdReward;

// One equality (or comparison) test of a query. Column names come from the row classes, values are bound.
struct DBFilter {
    std::string column;
    DbValue value;
    const char* op = "=";  // "=" or "<="; a NULL value with "=" tests IS NULL
};

class DBService {
public:
    static constexpr const char* DB_FILE_NAME = "rqm_database.db";

    DBService() = default;
    DBService(const DBService&) = delete;
    DBService& operator=(const DBService&) = delete;

    // The registered service; runs the opening sequence when it has no connection yet.
    static DBService& getInstance();

    // Where the shipped copy is read from on first start. Default: the assets folder + DB_FILE_NAME.
    static void SetPackagedDatabasePath(const std::string& path);
    static std::string PackagedDatabasePath();

    void Init(const std::function<void()>& callback = {});
    // Opening sequence. On an already open service with the same file it keeps the live connection and
    // only re-checks the tables; it never swaps a connection another thread might be using.
    void InitDB(const std::string& fileName);
    // Opens a new database of every table in the data folder, never copying the shipped file in (the
    // builder of the shipped file). An existing file of that name is replaced.
    void InitFreshDB(const std::string& fileName);
    void CreateDB();
    SqliteConnection& GetConnection();
    bool IsOpen() const { return m_Connection.IsOpen(); }
    // Set once when opening found the file damaged or empty and replaced it (kept aside as
    // "<file>.corrupt", the shipped database copied in, readable pending update tasks carried over):
    // why it was replaced. Answered once; the player's rows then need reloading from the server.
    std::optional<std::string> TakeRecoveryNotice();
    const std::string& DatabasePath() const { return m_Path; }
    void Close();

    // Empties the 12 player tables in one transaction (all or nothing).
    void ClearAllPlayerData();
    static const std::vector<std::string>& PlayerTableNames();

    // --- generic row operations -------------------------------------------------------------------
    template <typename T>
    void EnsureTable();

    template <typename T>
    RowList<T> GetList() {
        return Query<T>({});
    }

    template <typename T>
    void AddNewItem(const RowPtr<T>& row) {
        if (row) ExecRow(InsertSql<T>(true), BindRow(*row, true));
    }

    template <typename T>
    void AddNewItems(const RowList<T>* rows) {
        if (!rows) return;
        SqliteConnection& conn = Conn();
        SqliteTransaction tx(conn);
        for (const RowPtr<T>& row : *rows)
            if (row) ExecRow(InsertSql<T>(true), BindRow(*row, true));
        tx.Commit();
    }

    // Plain insert; an autoincrement key is written back into the row.
    template <typename T>
    void InsertNew(const RowPtr<T>& row) {
        if (row) InsertPlain(*row);
    }

    template <typename T>
    RowPtr<T> AddOfflineItem(const RowPtr<T>& row) {
        if (row) InsertPlain(*row);
        return row;
    }

    template <typename T>
    void AddOfflineItems(const RowList<T>* rows) {
        if (!rows) return;
        SqliteTransaction tx(Conn());
        for (const RowPtr<T>& row : *rows)
            if (row) InsertPlain(*row);
        tx.Commit();
    }

    // Updates the stored row with the row's key; no such row changes nothing.
    template <typename T>
    void UpdateItem(const RowPtr<T>& row);

    template <typename T>
    void DeleteItem(const RowPtr<T>& row);

    template <typename T>
    void DeleteAll() {
        ExecRow("DELETE FROM " + QuoteIdentifier(T::Table().Name()), {});
    }

    // Delete all, then insert all, in one transaction: on a failed insert the table keeps its old rows.
    template <typename T>
    void ReplaceItems(const RowList<T>* rows) {
        static const RowList<T> kEmpty;
        ReplaceWhole<T>(rows ? *rows : kEmpty);
    }

    template <typename T>
    void ReplaceAllowEmpty(const RowList<T>* rows) {
        if (rows) ReplaceWhole<T>(*rows);
    }

    template <typename T>
    void SaveConfigs(const RowList<T>* rows) {
        ReplaceAllowEmpty<T>(rows);
    }

    // Rows matching every filter, in storage order; `limitOne` answers at most the first.
    template <typename T>
    RowList<T> Query(const std::vector<DBFilter>& filters, bool limitOne = false);

    template <typename T>
    RowPtr<T> QueryFirst(const std::vector<DBFilter>& filters) {
        RowList<T> rows = Query<T>(filters, true);
        return rows.empty() ? nullptr : rows.front();
    }

    // --- typed replaces ---------------------------------------------------------------------------
    // The player table keeps exactly the given row.
    void SavePlayer(const std::shared_ptr<DBPlayer>& player);
    void SaveConfigVersions(const RowList<DBConfigVersion>* rows);
    void SavePlayerHeros(const RowList<DBPlayerHero>* rows);
    template <typename M = DBMissionConfig>
    void SaveMissionConfigs(const RowList<M>* rows) {
        if (rows && !rows->empty()) ReplaceWhole<M>(*rows);
    }
    template <typename E = DBEnemy>
    void SaveEnemyConfigs(const RowList<E>* rows) {
        if (rows && !rows->empty()) ReplaceWhole<E>(*rows);
    }
    template <typename S = DBHeroSkill>
    void SaveHeroSkills(const RowList<S>* rows) {
        SaveConfigs<S>(rows);
    }

    // --- keyed reads ------------------------------------------------------------------------------
    RowList<DBPlayer> GetPlayers();
    std::shared_ptr<DBPlayer> GetPlayer(const std::string& uid);  // null without a connection
    // Null (no list) without a connection.
    std::unique_ptr<RowList<DBConfigVersion>> GetConfigVersions();
    std::shared_ptr<DBConfigVersion> GetConfigVersion(const std::string& name);
    RowList<DBPlayerHero> GetPlayerHeros();
    std::shared_ptr<DBErrorCode> GetError(int errorCode);
    std::shared_ptr<DBTutorial> GetTutorialByNameCode(const std::string& nameCode);
    std::shared_ptr<DBTutorial> GetTutorialByTrigger(const std::string& trigger);
    RowList<DBTutorialAction> GetTutorialActions(int tutorialId);
    std::shared_ptr<DBGameLanguage> GetLanguageByNameCode(const std::string& nameCode);
    std::shared_ptr<DBPlayerStamina> getPlayerStaminaBy(int staminaId, const std::string& timeFrame);
    std::shared_ptr<DBPlayerGiftCode> GetPlayerGiftCode(const std::string& nameCode);

    // Reads over configuration tables whose row classes live in data/tables; include their headers.
    template <typename H = DBHeroConfig>
    RowList<H> GetHeros() {
        RowList<H> heroes = GetList<H>();
        for (const RowPtr<H>& hero : heroes) hero->HeroSkills = GetHeroSkills<>(hero->heroId);
        return heroes;
    }
    template <typename S = DBHeroSkill>
    RowList<S> GetHeroSkills(int heroId) {
        return Query<S>({{"hero_ref_id", int64_t{heroId}}});
    }
    template <typename H = DBHeroConfig>
    RowPtr<H> GetHeroById(int heroId) {
        return QueryFirst<H>({{"heroId", int64_t{heroId}}});
    }
    template <typename M = DBMissionConfig>
    RowList<M> GetListMissionForActId(int actId) {
        return Query<M>({{"act_ref_id", int64_t{actId}}});
    }
    template <typename M = DBMissionConfig>
    RowPtr<M> GetMissionConfigById(int missionId) {
        return QueryFirst<M>({{"missionId", int64_t{missionId}}});
    }
    template <typename M = DBMissionConfig>
    RowPtr<M> GetMissionConfigByActAndNum(int actId, int number) {
        return QueryFirst<M>({{"act_ref_id", int64_t{actId}}, {"number", int64_t{number}}});
    }
    template <typename W = DBWatchAdReward>
    RowPtr<W> GetWatchAdReward(const std::string& location) {
        return QueryFirst<W>({{"location", location}});
    }
    template <typename W = DBWatchAdReward>
    RowList<W> GetListWatchAdReward() {
        return GetList<W>();
    }
    template <typename E = DBEnemy>
    RowList<E> GetEnemyConfigs() {
        return GetList<E>();
    }
    template <typename E = DBEnemy>
    RowPtr<E> GetEnemyConfigByClass(const std::string& enemyClass) {
        return QueryFirst<E>({{"enemy_class", enemyClass}});
    }
    template <typename E = DBEnemy>
    RowPtr<E> GetEnemyConfigByNameCode(const std::string& nameCode) {
        return QueryFirst<E>({{"name_code", nameCode}});
    }
    template <typename E = DBEnemy>
    RowPtr<E> GetEnemyConfigByBossClass(const std::string& bossClass) {
        return GetEnemyConfigByNameCode<E>(bossClass);
    }

    // --- player-row writes ------------------------------------------------------------------------
    void DeletePlayerEquipmentId(const std::string& uid);
    void DeletePlayerEquipmentIds(const std::vector<std::string>* uids);
    // The new row gets a fresh GUID as its uid.
    std::shared_ptr<DBPlayerOffer> CreatePlayerOffer(const std::string& playerUid, int offerId,
                                                     const std::string& status, const std::string& iapId,
                                                     const std::string& receipt);
    void UpdatePlayerOffer(const std::string& uid, const std::string& status);

    // --- update-task queue (pending = status 0), ascending id ------------------------------------
    RowList<DBUpdateTask> GetPendingUpdateTask(int retryLimit);
    RowList<DBUpdateTask> GetPendingTaskByNameCode(const std::string& nameCode, const std::string& type,
                                                   int retryLimit);
    RowList<DBUpdateTask> GetPendingTaskByNameCode(const std::string& nameCode, const std::string& type,
                                                   const std::string& data, int retryLimit);

private:
    // The calling thread's connection: the main one on the opening thread, a private one elsewhere.
    SqliteConnection& Conn();
    void ExecRow(const std::string& sql, const std::vector<DbValue>& values);
    void CopyPackagedFileIfMissing(const std::string& path);
    // Replaces a damaged or empty file before it is opened; keeps its readable pending tasks.
    void RecoverIfDamaged(const std::string& path);
    void RestoreSalvagedTasks();
    std::vector<std::string> ExistingColumns(const std::string& table);
    void CreateOrMigrate(const std::string& table,
                         const std::vector<std::pair<std::string, std::string>>& columns,
                         const std::string& createSql);
    static std::vector<DBFilter> PendingFilters(int retryLimit);

    // The insert text of T's table, built once per table and kind: row loops reuse it.
    template <typename T>
    static const std::string& InsertSql(bool replace);
    template <typename T>
    static std::string BuildInsertSql(bool replace);
    template <typename T>
    static std::vector<DbValue> BindRow(const T& row, bool withAutoKey);
    template <typename T>
    void InsertPlain(T& row);
    template <typename T>
    void ReplaceWhole(const RowList<T>& rows);

    template <typename T>
    RowList<T> QueryOn(SqliteConnection& connection, const std::vector<DBFilter>& filters, bool limitOne,
                       bool keepRowsBeforeAnError);

    SqliteConnection m_Connection;
    std::string m_Path;
    std::thread::id m_OwnerThread;
    std::optional<std::string> m_RecoveryNotice;
    std::vector<std::shared_ptr<DBUpdateTask>> m_SalvagedTasks;
};

// ---------------------------------------------------------------------------------------------------

template <typename T>
void DBService::EnsureTable() {
    const DBTable<T>& table = T::Table();
    std::vector<std::pair<std::string, std::string>> columns;
    std::string create = "CREATE TABLE IF NOT EXISTS " + QuoteIdentifier(table.Name()) + " (";
    bool first = true;
    for (const DBColumn<T>& c : table.Columns()) {
        columns.emplace_back(c.name, SqlTypeName(c.type));
        if (!first) create += ", ";
        first = false;
        create += QuoteIdentifier(c.name) + " " + SqlTypeName(c.type);
        if (c.IsKey())
            create += c.IsAutoIncrement() ? " primary key autoincrement not null" : " primary key not null";
    }
    create += ")";
    CreateOrMigrate(table.Name(), columns, create);
}

template <typename T>
const std::string& DBService::InsertSql(bool replace) {
    static const std::string orReplace = BuildInsertSql<T>(true);
    static const std::string plain = BuildInsertSql<T>(false);
    return replace ? orReplace : plain;
}

template <typename T>
std::string DBService::BuildInsertSql(bool replace) {
    const DBTable<T>& table = T::Table();
    std::string names;
    std::string marks;
    for (const DBColumn<T>& c : table.Columns()) {
        if (!replace && c.IsAutoIncrement()) continue;
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += QuoteIdentifier(c.name);
        marks += "?";
    }
    return std::string(replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ") + QuoteIdentifier(table.Name()) +
           " (" + names + ") VALUES (" + marks + ")";
}

template <typename T>
std::vector<DbValue> DBService::BindRow(const T& row, bool withAutoKey) {
    std::vector<DbValue> values;
    for (const DBColumn<T>& c : T::Table().Columns()) {
        if (!withAutoKey && c.IsAutoIncrement()) continue;
        values.push_back(c.toDb(row));
    }
    return values;
}

template <typename T>
void DBService::InsertPlain(T& row) {
    ExecRow(InsertSql<T>(false), BindRow(row, false));
    const DBTable<T>& table = T::Table();
    if (table.HasKey() && table.KeyColumn().IsAutoIncrement())
        table.KeyColumn().fromDb(row, DbValue{Conn().LastInsertRowId()});
}

template <typename T>
void DBService::UpdateItem(const RowPtr<T>& row) {
    if (!row) return;
    const DBTable<T>& table = T::Table();
    if (!table.HasKey()) throw DBError("table " + table.Name() + " has no key to update by");
    std::string sets;
    std::vector<DbValue> values;
    for (const DBColumn<T>& c : table.Columns()) {
        if (c.IsKey()) continue;
        if (!sets.empty()) sets += ", ";
        sets += QuoteIdentifier(c.name) + " = ?";
        values.push_back(c.toDb(*row));
    }
    values.push_back(table.KeyColumn().toDb(*row));
    ExecRow("UPDATE " + QuoteIdentifier(table.Name()) + " SET " + sets + " WHERE " +
                QuoteIdentifier(table.KeyColumn().name) + " = ?",
            values);
}

template <typename T>
void DBService::DeleteItem(const RowPtr<T>& row) {
    if (!row) return;
    const DBTable<T>& table = T::Table();
    if (!table.HasKey()) throw DBError("table " + table.Name() + " has no key to delete by");
    ExecRow("DELETE FROM " + QuoteIdentifier(table.Name()) + " WHERE " +
                QuoteIdentifier(table.KeyColumn().name) + " = ?",
            {table.KeyColumn().toDb(*row)});
}

template <typename T>
void DBService::ReplaceWhole(const RowList<T>& rows) {
    SqliteTransaction tx(Conn());
    DeleteAll<T>();
    for (const RowPtr<T>& row : rows)
        if (row) InsertPlain(*row);
    tx.Commit();
}

template <typename T>
RowList<T> DBService::Query(const std::vector<DBFilter>& filters, bool limitOne) {
    return QueryOn<T>(Conn(), filters, limitOne, false);
}

// With `keepRowsBeforeAnError`, a row that cannot be read ends the query with the rows read before it
// (salvage from a damaged file) instead of throwing.
template <typename T>
RowList<T> DBService::QueryOn(SqliteConnection& connection, const std::vector<DBFilter>& filters,
                              bool limitOne, bool keepRowsBeforeAnError) {
    const DBTable<T>& table = T::Table();
    std::string names;
    for (const DBColumn<T>& c : table.Columns()) {
        if (!names.empty()) names += ", ";
        names += QuoteIdentifier(c.name);
    }
    std::string sql = "SELECT " + names + " FROM " + QuoteIdentifier(table.Name());
    std::vector<DbValue> values;
    for (size_t i = 0; i < filters.size(); ++i) {
        const DBFilter& f = filters[i];
        sql += i == 0 ? " WHERE " : " AND ";
        if (std::holds_alternative<std::monostate>(f.value)) {
            sql += QuoteIdentifier(f.column) + " IS NULL";
        } else {
            sql += QuoteIdentifier(f.column) + " " + f.op + " ?";
            values.push_back(f.value);
        }
    }
    sql += " ORDER BY rowid";
    if (limitOne) sql += " LIMIT 1";

    SqliteStatement stmt(connection, sql);
    stmt.BindAll(values);
    RowList<T> rows;
    try {
        while (stmt.Step()) {
            auto row = std::make_shared<T>();
            int index = 0;
            for (const DBColumn<T>& c : table.Columns()) {
                try {
                    c.fromDb(*row, stmt.Column(index++));
                } catch (const DBError& e) {
                    throw DBError(table.Name() + "." + c.name + ": " + e.what());
                }
            }
            rows.push_back(std::move(row));
        }
    } catch (const DBError&) {
        if (!keepRowsBeforeAnError) throw;
    }
    return rows;
}
