/*
 * Wraps the SQLite C API in owning connection, statement and transaction classes that report
 * errors as DBError. A statement borrows its prepared handle from the connection's cache, keyed by
 * SQL text, and returns it on destruction, so repeated queries skip the prepare. Callers bind
 * values, call Step until it returns false and read columns after each true. Statements and
 * transactions refer to their connection, which must outlive them.
 */
#include "data/SqliteDb.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

// SQLite's message describes the latest call on the connection, so call this before making another
// one.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    std::string message = what;
    if (db) message += ": " + std::string(sqlite3_errmsg(db));
    throw DBError(message);
}

}  // namespace

// Embedded quotes are doubled, as SQL requires: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

SqliteConnection::SqliteConnection(const std::string& path) : m_Path(path) {
    int rc = sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. The text is copied first because closing frees it.
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw DBError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_Db, 2000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
    Close();
}

// Empties the source, so its destructor neither closes the handle nor finalizes the statements
// that moved.
SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : m_Db(std::exchange(other.m_Db, nullptr)),
      m_Path(std::move(other.m_Path)),
      m_KeptStatements(std::exchange(other.m_KeptStatements, {})) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        m_Db = std::exchange(other.m_Db, nullptr);
        m_Path = std::move(other.m_Path);
        m_KeptStatements = std::exchange(other.m_KeptStatements, {});
    }
    return *this;
}

// Can be called repeatedly. sqlite3_close_v2 accepts statements still on loan: SQLite frees the
// connection once the last of them is finalized.
void SqliteConnection::Close() {
    FinalizeKeptStatements();
    if (m_Db) {
        sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }
}

// A lent statement leaves the cache, so two live users of the same SQL get separate handles and
// cannot disturb each other's position.
sqlite3_stmt* SqliteConnection::TakeStatement(const std::string& sql) const {
    if (auto kept = m_KeptStatements.find(sql); kept != m_KeptStatements.end()) {
        sqlite3_stmt* statement = kept->second;
        m_KeptStatements.erase(kept);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(m_Db, "prepare " + sql);
    }
    return statement;
}

void SqliteConnection::KeepStatement(const std::string& sql, sqlite3_stmt* statement) const {
    // Resetting ends a half-read query and its lock; clearing keeps old values from reaching the
    // next borrower.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A full cache, or a twin returned earlier under the same SQL, means this handle is finalized
    // instead of kept.
    if (m_KeptStatements.size() >= kMaxKeptStatements || !m_KeptStatements.emplace(sql, statement).second)
        sqlite3_finalize(statement);
}

void SqliteConnection::FinalizeKeptStatements() {
    for (const auto& [sql, statement] : m_KeptStatements) sqlite3_finalize(statement);
    m_KeptStatements.clear();
}

void SqliteConnection::Execute(const std::string& sql) {
    if (!m_Db) throw DBError("no database connection");
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DBError(message + " (" + sql + ")");
    }
}

int64_t SqliteConnection::LastInsertRowId() const {
    return m_Db ? sqlite3_last_insert_rowid(m_Db) : 0;
}
int SqliteConnection::Changes() const {
    return m_Db ? sqlite3_changes(m_Db) : 0;
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const std::string& sql)
    : m_Connection(connection), m_Db(connection.Handle()), m_Sql(sql) {
    if (!m_Db) throw DBError("no database connection");
    m_Stmt = connection.TakeStatement(sql);
}

SqliteStatement::~SqliteStatement() {
    // A connection closed or reopened meanwhile no longer owns the statement.
    if (m_Connection.Handle() == m_Db)
        m_Connection.KeepStatement(m_Sql, m_Stmt);
    else
        sqlite3_finalize(m_Stmt);
}

void SqliteStatement::Bind(int index, const DbValue& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value))
        rc = sqlite3_bind_null(m_Stmt, index);
    else if (const auto* i = std::get_if<int64_t>(&value))
        rc = sqlite3_bind_int64(m_Stmt, index, *i);
    else if (const auto* d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(m_Stmt, index, *d);
    else {
        const std::string& s = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the value may be gone before Step runs.
        rc = sqlite3_bind_text(m_Stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(m_Db, "bind " + m_Sql);
}

void SqliteStatement::BindAll(const std::vector<DbValue>& values) {
    // SQL parameters count from 1, so values[0] goes to parameter 1.
    for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i) + 1, values[i]);
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_Db, m_Sql);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // sqlite3_reset alone keeps the bindings; after the clear, parameters not bound again read as
    // NULL.
    sqlite3_reset(m_Stmt);
    sqlite3_clear_bindings(m_Stmt);
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(m_Stmt);
}

std::string SqliteStatement::ColumnName(int index) const {
    const char* name = sqlite3_column_name(m_Stmt, index);
    return name ? name : "";
}

DbValue SqliteStatement::Column(int index) const {
    switch (sqlite3_column_type(m_Stmt, index)) {
        case SQLITE_INTEGER:
            return int64_t{sqlite3_column_int64(m_Stmt, index)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_Stmt, index);
        case SQLITE_NULL:
            return DbValue{};
        default: {
            // Text is fetched before its size, so the byte count fits the converted text. Blobs
            // arrive here too, and the explicit size preserves embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, index));
            int size = sqlite3_column_bytes(m_Stmt, index);
            return std::string(text ? text : "", static_cast<size_t>(size));
        }
    }
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : m_Connection(connection) {
    // IMMEDIATE takes the write lock now, so a conflict appears here and not at the first write.
    // Transactions do not nest: a second BEGIN throws.
    m_Connection.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (m_Done) return;
    // An exception leaving a destructor would end the program, so a failed rollback is only
    // logged.
    try {
        m_Connection.Execute("ROLLBACK");
    } catch (const DBError& e) {
        engine::LogError("rollback failed: {}", e.what());
    }
}

void SqliteTransaction::Commit() {
    m_Connection.Execute("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_Done = true;
}
