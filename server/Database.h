#pragma once
// A small RAII layer over SQLite for the stand-in server: one connection, prepared statements with bound
// parameters only, and a transaction that rolls back unless committed.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& BindNull(int index);

    // True while a row is available; false once the statement is done.
    bool Step();
    void Run();  // steps to the end, for statements that return no rows

    std::string Text(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
};

class Database {
public:
    // Creates the file when missing; throws DatabaseError when it exists but is empty or damaged, so a
    // lost database is never silently taken for a new one.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Execute(std::string_view sql);  // schema statements without parameters
    Statement Prepare(std::string_view sql) { return Statement(m_Db, sql); }
    int64_t LastInsertId() const { return sqlite3_last_insert_rowid(m_Db); }
    int Changes() const { return sqlite3_changes(m_Db); }
    bool HasTable(const std::string& name);
    bool InTransaction() const { return sqlite3_get_autocommit(m_Db) == 0; }

private:
    void CheckIntegrity(const std::string& path);

    sqlite3* m_Db = nullptr;
};

// Opened inside another transaction it is a savepoint of that one: left without Commit it undoes only its
// own changes, and its committed changes still wait for the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_Db;
    bool m_Nested = false;
    bool m_Done = false;
};

}  // namespace server
