/*
 * Keeps each player in SQLite as JSON text: one `players` row with three JSON columns, and any
 * number of `player_rows` addressed by owner, kind and key. Reads go through ParseStored, which
 * turns unreadable text into an empty object. Later writes go through WriteColumn or PutRow, which
 * refuse values too deep to be read back. Operations that read before writing, or write several
 * rows, open a transaction and commit at the end, so an early return or a throw commits nothing.
 */
#include "server/Players.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/platform/JsonLimits.h"
#include "server/Numbers.h"

namespace server {

namespace {

// Lets one damaged value be answered as {} instead of failing the whole load. In a list from Rows
// it still takes up an element, so callers can meet an object without its usual members.
nlohmann::json ParseStored(const std::string& text, const std::string& what) {
    nlohmann::json value = engine::json::ParseWithin(text);
    if (value.is_discarded()) {
        engine::LogError("gameserver: stored {} is not JSON or nests too deeply; answered empty", what);
        return nlohmann::json::object();
    }
    return value;
}

// The fallback serves both a missing member and one that IntOrFallback cannot convert, such as a
// string.
int64_t IntMember(const nlohmann::json& object, const char* name, int64_t fallback = 0) {
    auto it = object.find(name);
    return it == object.end() ? fallback : IntOrFallback(*it, fallback);
}

// Whole numbers of the game data that a push may set; none may be negative.
constexpr std::array kCountFields = {"ruby",        "exp",        "level",      "name_change_count", "revive",
                                     "total_power", "best_hero",  "total_gold", "shop_token"};

// Refuses storing a value nested past what the readers of stored rows accept.
void RequireStorable(const nlohmann::json& value) {
    // Without this check a deeper value would be written, then rejected by ParseStored on the next
    // read and answered as empty.
    if (engine::json::ValueDepth(value) > engine::json::kMaxNestingDepth)
        throw std::invalid_argument("a value nests too deeply to store");
}

// The fields a player may change about itself; uid and the session stay the server's.
constexpr std::array kWritablePlayerFields = {"username", "game_id",      "email",
                                              "auth_id",  "avatar",       "device_id",
                                              "os_type",  "country_code", "config_set_name"};
// Identity fields: an empty value would erase how the account is found, so it is ignored.
constexpr std::array kIdentityFields = {"auth_id", "avatar", "email"};

template <size_t N>
bool Contains(const std::array<const char*, N>& names, const std::string& name) {
    // `name` is a std::string, so == compares the characters and not the pointers.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

}  // namespace

// Holds both arguments by reference, so they must outlive this object. SQLite lets a UNIQUE column
// hold many NULLs, so any number of players can be without a hub account, while one account
// belongs to at most one player.
Players::Players(Database& db, const ConfigDb& config) : m_Db(db), m_Config(config) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS players ("
        " uid TEXT PRIMARY KEY, hub_account_id INTEGER UNIQUE, player_json TEXT NOT NULL,"
        " game_data_json TEXT NOT NULL, equipment_json TEXT NOT NULL, created TEXT)");
    // The three-part primary key is the conflict target of PutRow's upsert; changing one means
    // changing the other.
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS player_rows ("
        " player_uid TEXT NOT NULL, kind TEXT NOT NULL, row_key TEXT NOT NULL, row_json TEXT NOT NULL,"
        " PRIMARY KEY (player_uid, kind, row_key))");
}

bool Players::Exists(const std::string& uid) {
    Statement query = m_Db.Prepare("SELECT 1 FROM players WHERE uid = ?");
    query.Bind(1, uid);
    return query.Step();
}

// Two kinds of empty: nullopt means there is no such player, while an empty object can mean that
// the stored text could not be read.
std::optional<nlohmann::json> Players::ReadColumn(const std::string& uid, const char* column) {
    // Column names come from this file only; the value is bound.
    Statement query = m_Db.Prepare(std::string("SELECT ") + column + " FROM players WHERE uid = ?");
    query.Bind(1, uid);
    if (!query.Step()) return std::nullopt;
    return ParseStored(query.Text(0), column);
}

// Only updates. For an unknown uid the statement matches no row and no player is created.
void Players::WriteColumn(const std::string& uid, const char* column, const nlohmann::json& value) {
    RequireStorable(value);
    Statement update = m_Db.Prepare(std::string("UPDATE players SET ") + column + " = ? WHERE uid = ?");
    update.Bind(1, value.dump()).Bind(2, uid).Run();
}

std::optional<nlohmann::json> Players::Player(const std::string& uid) {
    return ReadColumn(uid, "player_json");
}

// Writes the player and all its starting rows in one transaction, so no account is left with a
// player row but without its first hero. Starting heroes and unlocked worlds come from the
// setters, so those must be called before the accounts they should affect are created.
nlohmann::json Players::Create(const NewPlayerInfo& info, std::optional<int64_t> hubAccountId) {
    StartingRecord record = BuildStartingRecord(info, m_Config, m_StartingHeroes, m_UnlockWorlds);
    std::string uid = record.player["uid"];
    Transaction tx(m_Db);
    Statement insert = m_Db.Prepare(
        "INSERT INTO players (uid, hub_account_id, player_json, game_data_json, equipment_json, created)"
        " VALUES (?, ?, ?, ?, ?, datetime('now'))");
    insert.Bind(1, uid);
    if (hubAccountId) {
        insert.Bind(2, *hubAccountId);
    } else {
        // NULL and not 0: under the UNIQUE constraint only one player could hold 0.
        insert.BindNull(2);
    }
    insert.Bind(3, record.player.dump())
        .Bind(4, record.gameData.dump())
        .Bind(5, record.equipment.dump())
        .Run();
    // Heroes and items are keyed by their own uid, the same default key UpsertRows uses, so a
    // later push of the same hero replaces this row instead of adding a second.
    PutRow(uid, RowKind::kHero, record.firstHero["uid"], record.firstHero);
    for (const auto& hero : record.moreHeroes) PutRow(uid, RowKind::kHero, hero["uid"], hero);
    for (const auto& item : record.equipmentItems) PutRow(uid, RowKind::kEquipmentItem, item["uid"], item);
    tx.Commit();
    engine::LogInfo("gameserver: new player {}", uid);
    return record.player;
}

std::optional<std::string> Players::PlayerOfHubAccount(int64_t accountId) {
    Statement query = m_Db.Prepare("SELECT uid FROM players WHERE hub_account_id = ?");
    query.Bind(1, accountId);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

std::optional<int64_t> Players::HubAccountOf(const std::string& uid) {
    Statement query = m_Db.Prepare("SELECT hub_account_id FROM players WHERE uid = ?");
    query.Bind(1, uid);
    // An unknown player and a player without a linked account give the same answer.
    if (!query.Step() || query.IsNull(0)) return std::nullopt;
    return query.Int(0);
}

// SQLite rejects the update if another player already holds this account, because the column is
// UNIQUE.
void Players::LinkHubAccount(const std::string& uid, int64_t accountId) {
    m_Db.Prepare("UPDATE players SET hub_account_id = ? WHERE uid = ?").Bind(1, accountId).Bind(2, uid).Run();
}

nlohmann::json Players::GameData(const std::string& uid) {
    return ReadColumn(uid, "game_data_json").value_or(nlohmann::json::object());
}

// Takes the data by value so that the owner's id can be set on it, overriding whatever id it
// carried, without touching the caller's object.
void Players::SaveGameData(const std::string& uid, nlohmann::json gameData) {
    gameData["playerUid"] = uid;
    WriteColumn(uid, "game_data_json", gameData);
}

// An unknown uid gives empty objects and lists, not an error. The member names, `player_heros`
// included, are part of the answer's format.
nlohmann::json Players::Gears(const std::string& uid) {
    return {{"player", Player(uid).value_or(nlohmann::json::object())},
            {"game_data", GameData(uid)},
            {"player_heros", Rows(uid, RowKind::kHero)},
            {"equipment_items", Rows(uid, RowKind::kEquipmentItem)},
            {"player_equipment", ReadColumn(uid, "equipment_json").value_or(nlohmann::json::object())},
            {"player_upgrades", Rows(uid, RowKind::kUpgrade)},
            {"player_staminas", Rows(uid, RowKind::kStamina)}};
}

// Checks every count and the gold change before opening the transaction, so malformed input is
// refused before anything is read from the database. A missing or null count passes, and a missing
// or null change counts as 0.
GameDataPush Players::ApplyGameDataPush(const std::string& uid, const nlohmann::json& body) {
    for (const char* field : kCountFields) {
        auto it = body.find(field);
        if (it != body.end() && !it->is_null() && !WholeNumber(*it, 0, kMaxAmount))
            return {kCodeClientDataInvalid, std::string(field) + " must be a whole number from 0 to the limit."};
    }
    int64_t change = 0;
    if (auto it = body.find("gold_change"); it != body.end() && !it->is_null()) {
        std::optional<int64_t> number = WholeNumber(*it, -kMaxAmount, kMaxAmount);
        if (!number) return {kCodeClientDataInvalid, "gold_change must be a whole number within the limit."};
        change = *number;
    }
    Transaction tx(m_Db);
    nlohmann::json stored = GameData(uid);
    // Both within the limit, so the sum cannot wrap.
    int64_t held = std::clamp<int64_t>(IntMember(stored, "gold"), 0, kMaxAmount);
    int64_t gold = held + change;
    if (gold < 0) return {kCodeNotEnoughGold, "Not enough gold.", held};
    if (gold > kMaxAmount) return {kCodeClientDataInvalid, "The gold would pass the limit.", held};
    // The row is replaced, not merged, so a member missing from the push is gone afterwards, apart
    // from those set again below.
    nlohmann::json pushed = body;
    // The change is an amount to apply once, not state, so it must not end up in the stored row.
    pushed.erase("gold_change");
    pushed.erase("asset_source");
    // Overwrites any `gold` the client sent: the total follows from the stored amount, never from
    // the client's own figure.
    pushed["gold"] = gold;
    // Keeps the row's identity stable even when the push carries another uid or none.
    if (stored.contains("uid")) pushed["uid"] = stored["uid"];
    SaveGameData(uid, pushed);
    tx.Commit();
    return {0, "", gold};
}

// Merges into the stored row and returns the result. Names outside the writable list and values
// that are not strings are skipped without an error, so one bad entry does not block the others.
nlohmann::json Players::UpdatePlayerFields(const std::string& uid, const nlohmann::json& fields) {
    Transaction tx(m_Db);
    nlohmann::json player = Player(uid).value_or(nlohmann::json::object());
    for (const auto& [name, value] : fields.items()) {
        if (!Contains(kWritablePlayerFields, name) || !value.is_string()) continue;
        std::string text = value.get<std::string>();
        // An empty `email` leaves the old address in place, whereas an empty `device_id` is stored
        // as empty.
        if (text.empty() && Contains(kIdentityFields, name)) continue;
        player[name] = text;
    }
    WriteColumn(uid, "player_json", player);
    tx.Commit();
    return player;
}

// `exceptUid` leaves out the asking player, who can therefore keep a name or change only its case.
// NOCASE folds ASCII letters only: "Anna" matches "ANNA", but accented capitals and small letters
// stay different.
bool Players::NameTaken(const std::string& name, const std::string& exceptUid) {
    Statement query = m_Db.Prepare(
        "SELECT 1 FROM players WHERE uid <> ? AND json_extract(player_json, '$.username') = ? COLLATE "
        "NOCASE");
    query.Bind(1, exceptUid).Bind(2, name);
    return query.Step();
}

void Players::PutRow(const std::string& uid, const std::string& kind, const std::string& key,
                     const nlohmann::json& row) {
    RequireStorable(row);
    // On a conflict the JSON is replaced whole, with no merging of members. The row keeps its
    // rowid, and with it its place in the order Rows returns.
    Statement upsert = m_Db.Prepare(
        "INSERT INTO player_rows (player_uid, kind, row_key, row_json) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (player_uid, kind, row_key) DO UPDATE SET row_json = excluded.row_json");
    upsert.Bind(1, uid).Bind(2, kind).Bind(3, key).Bind(4, row.dump()).Run();
}

void Players::UpsertRows(const std::string& uid, const std::string& kind, const nlohmann::json& rows,
                         const std::string& keyField) {
    // Wraps a single object in a list so that one loop serves both forms.
    nlohmann::json list = rows.is_array() ? rows : nlohmann::json::array({rows});
    Transaction tx(m_Db);
    // Iterates by copy, since the key and the owner are written into the row.
    for (nlohmann::json row : list) {
        if (!row.is_object()) continue;
        auto key = row.find(keyField);
        // A key that is not a string, or is empty, is replaced just like a missing one. Two rows
        // without a key therefore become two separate rows, while two with the same key leave only
        // the later.
        if (key == row.end() || !key->is_string() || key->get<std::string>().empty()) {
            row[keyField] = engine::NewGuid();
        }
        row["playerUid"] = uid;
        PutRow(uid, kind, row[keyField].get<std::string>(), row);
    }
    // Committed once after the loop: if one row is refused for its depth, none of the batch is
    // kept.
    tx.Commit();
}

// Ordered by rowid, so rows come back in the order they were first inserted, and updating one does
// not move it.
nlohmann::json Players::Rows(const std::string& uid, const std::string& kind) {
    nlohmann::json list = nlohmann::json::array();
    Statement query =
        m_Db.Prepare("SELECT row_json FROM player_rows WHERE player_uid = ? AND kind = ? ORDER BY rowid");
    query.Bind(1, uid).Bind(2, kind);
    while (query.Step()) list.push_back(ParseStored(query.Text(0), kind));
    return list;
}

std::optional<nlohmann::json> Players::Row(const std::string& uid, const std::string& kind,
                                           const std::string& key) {
    Statement query =
        m_Db.Prepare("SELECT row_json FROM player_rows WHERE player_uid = ? AND kind = ? AND row_key = ?");
    query.Bind(1, uid).Bind(2, kind).Bind(3, key);
    if (!query.Step()) return std::nullopt;
    return ParseStored(query.Text(0), kind);
}

// Deleting a row that does not exist matches nothing and is no error.
void Players::DeleteRow(const std::string& uid, const std::string& kind, const std::string& key) {
    Statement remove =
        m_Db.Prepare("DELETE FROM player_rows WHERE player_uid = ? AND kind = ? AND row_key = ?");
    remove.Bind(1, uid).Bind(2, kind).Bind(3, key).Run();
}

void Players::SetEquipment(const std::string& uid, nlohmann::json equipment) {
    equipment["playerUid"] = uid;
    WriteColumn(uid, "equipment_json", equipment);
}

}  // namespace server
