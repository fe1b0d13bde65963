#pragma once
// RAII owners over the SQLite C API: a connection, a prepared statement and a transaction that rolls back
// unless committed. Every failure throws DBError with SQLite's message. Values are always bound, never
// written into SQL text.
#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "data/DBTable.h"

class SqliteConnection {
public:
    SqliteConnection() = default;
    // Opens (creating when missing) the file read-write, in WAL mode with synchronous=NORMAL: a committed
    // transaction is in the log file before the commit returns, so it survives the process being killed or
    // crashing; the log is synced at checkpoints, so a power loss can only drop the last transactions,
    // never leave a damaged file. (FULL would sync on every commit: a few milliseconds per saved item.)
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;

    bool IsOpen() const { return m_Db != nullptr; }
    sqlite3* Handle() const { return m_Db; }
    const std::string& Path() const { return m_Path; }
    void Close();

    // Runs SQL without parameters (schema statements, pragmas, transaction control).
    void Execute(const std::string& sql);
    int64_t LastInsertRowId() const;
    int Changes() const;

private:
    friend class SqliteStatement;
    // Statements are compiled once per SQL text and kept here, reset, between uses: the game runs the
    // same few queries over and over, and compiling one costs more than running it. A text in use twice
    // at once gets a second statement, which is finalized when the first is already kept.
    static constexpr size_t kMaxKeptStatements = 64;
    sqlite3_stmt* TakeStatement(const std::string& sql) const;
    void KeepStatement(const std::string& sql, sqlite3_stmt* statement) const;
    void FinalizeKeptStatements();

    sqlite3* m_Db = nullptr;
    std::string m_Path;
    mutable std::unordered_map<std::string, sqlite3_stmt*> m_KeptStatements;
};

// A statement of a connection; it must end before its connection does. It gives its compiled form back
// to the connection when it ends, for the next statement of the same text.
class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds parameter `index` (1-based).
    void Bind(int index, const DbValue& value);
    void BindAll(const std::vector<DbValue>& values);
    // Advances; true while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int index) const;
    DbValue Column(int index) const;

private:
    const SqliteConnection& m_Connection;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Stmt = nullptr;
    std::string m_Sql;
};

// BEGIN on construction; ROLLBACK on destruction unless Commit ran.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteConnection& m_Connection;
    bool m_Done = false;
};

// Quotes an identifier (a table or column name taken from a row class, never from outside input).
std::string QuoteIdentifier(const std::string& name);
