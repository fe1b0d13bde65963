#include "server/Database.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace server {

Statement::Statement(sqlite3* db, std::string_view sql) : m_Db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) != SQLITE_OK) {
        throw DatabaseError(std::string("prepare failed: ") + sqlite3_errmsg(db));
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_Stmt);
}

Statement& Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text(m_Stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(m_Stmt, index, value);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(m_Stmt, index);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("step failed: ") + sqlite3_errmsg(m_Db));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_Stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Stmt, column))
                : std::string();
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_Stmt, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(m_Stmt, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL;
}

namespace {

// A file that exists but is empty is a database that lost its content, not a new one.
void RefuseEmptyFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) == 0 && !error)
        throw DatabaseError(path + " is empty (0 bytes); refusing to start on it as a new database");
}

}  // namespace

Database::Database(const std::string& path) {
    RefuseEmptyFile(path);
    if (sqlite3_open(path.c_str(), &m_Db) != SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_Db, 5000);
    CheckIntegrity(path);
    // Committed data survives a kill of the process: in WAL mode a commit has written the log file before
    // it returns. NORMAL syncs that log only at checkpoints, so a power loss may drop the last commits but
    // never damages the file; FULL would add a sync (milliseconds) to every answer that writes.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

void Database::CheckIntegrity(const std::string& path) {
    std::string verdict;
    try {
        Statement check = Prepare("PRAGMA quick_check");
        verdict = check.Step() ? check.Text(0) : "no answer";
    } catch (const DatabaseError& e) {
        verdict = e.what();
    }
    if (verdict == "ok") return;
    sqlite3_close(m_Db);
    m_Db = nullptr;
    throw DatabaseError(path + " fails its integrity check (" + verdict + ")");
}

Database::~Database() {
    sqlite3_close(m_Db);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    std::string text(sql);
    if (sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

bool Database::HasTable(const std::string& name) {
    Statement query = Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    query.Bind(1, name);
    return query.Step();
}

namespace {

// Savepoints of one name nest: RELEASE and ROLLBACK TO act on the most recent one, which is this one.
constexpr const char* kSavepoint = "nested";

}  // namespace

Transaction::Transaction(Database& db) : m_Db(db), m_Nested(db.InTransaction()) {
    m_Db.Execute(m_Nested ? std::string("SAVEPOINT ") + kSavepoint : std::string("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (m_Done) return;
    try {
        if (m_Nested)
            m_Db.Execute(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint);
        else
            m_Db.Execute("ROLLBACK");
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: rollback failed: {}", e.what());
    }
}

void Transaction::Commit() {
    m_Db.Execute(m_Nested ? std::string("RELEASE ") + kSavepoint : std::string("COMMIT"));
    m_Done = true;
}

}  // namespace server
