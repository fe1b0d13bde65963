/*
 * Stores install and purchase records as whole JSON text, each under its game and an id taken from
 * the record. The tables' primary keys decide what a repeat does: an install overwrites the
 * earlier record, a purchase leaves it alone.
 */
#include "server/Acquisition.h"

namespace server {

namespace {

// A missing field, a value that is not a string and a record that is not an object all read as
// empty, so a numeric id such as 42 counts as missing.
std::string TextOf(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Acquisition::Acquisition(Database& db) : m_Db(db) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS ua_installs ("
        " game_id TEXT NOT NULL, user_id TEXT NOT NULL, record_json TEXT NOT NULL, received TEXT,"
        " PRIMARY KEY (game_id, user_id))");
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS ua_purchases ("
        " game_id TEXT NOT NULL, transaction_id TEXT NOT NULL, record_json TEXT NOT NULL, received TEXT,"
        " PRIMARY KEY (game_id, transaction_id))");
}

// `message` must not be null, as both outcomes write to it.
bool Acquisition::RecordInstall(const std::string& gameId, const nlohmann::json& install,
                                std::string* message) {
    std::string userId = TextOf(install, "userId");
    if (userId.empty()) {
        *message = "userId is missing";
        return false;
    }
    // A newer attribution of the same device replaces the older one.
    Statement upsert = m_Db.Prepare(
        "INSERT INTO ua_installs (game_id, user_id, record_json, received) VALUES (?, ?, ?, datetime('now'))"
        " ON CONFLICT (game_id, user_id) DO UPDATE SET record_json = excluded.record_json");
    // On a repeat only record_json changes; `received` keeps the time of the first install record.
    upsert.Bind(1, gameId).Bind(2, userId).Bind(3, install.dump()).Run();
    *message = "ok";
    return true;
}

// The first record for a transaction id stays, even if a resend carries other content. The insert
// then changes no row, which is how a duplicate is recognised, so the change count has to be read
// before another statement runs.
PurchaseOutcome Acquisition::RecordPurchase(const std::string& gameId, const nlohmann::json& purchase) {
    std::string transactionId = TextOf(purchase, "transactionId");
    if (transactionId.empty()) return {false, false, "transactionId is missing"};
    Statement insert = m_Db.Prepare(
        "INSERT INTO ua_purchases (game_id, transaction_id, record_json, received)"
        " VALUES (?, ?, ?, datetime('now')) ON CONFLICT (game_id, transaction_id) DO NOTHING");
    insert.Bind(1, gameId).Bind(2, transactionId).Bind(3, purchase.dump()).Run();
    // A resend is accepted (so the client drops it from its cache) but not counted again.
    bool duplicate = m_Db.Changes() == 0;
    return {true, duplicate, duplicate ? "already recorded" : "ok"};
}

// Counting rows is enough because the primary key allows one row per transaction id in a game.
int Acquisition::PurchaseCount(const std::string& gameId) {
    Statement query = m_Db.Prepare("SELECT COUNT(*) FROM ua_purchases WHERE game_id = ?");
    query.Bind(1, gameId);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

}  // namespace server
