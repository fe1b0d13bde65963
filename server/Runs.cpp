#include "server/Runs.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace server {

namespace {

constexpr int kMissionNotStarted = 203;
constexpr int kClientDataInvalid = 13;

int64_t IntOf(const nlohmann::json& object, const char* name, int64_t fallback = 0) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return fallback;
    return it->is_number_float() ? static_cast<int64_t>(it->get<double>()) : it->get<int64_t>();
}

std::string TextOf(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json EmptyStatChange() {
    nlohmann::json empty = nlohmann::json::array();
    return {{"hp", 0},
            {"hp_max", 0},
            {"dmg_start", 0},
            {"dmg_end", 0},
            {"level", 0},
            {"exp", 0},
            {"collect_perks", empty},
            {"passive_perks", empty},
            {"endless_level", 0},
            {"e_hp_scale", 0},
            {"e_dmg_scale", 0},
            {"dodge", 0},
            {"list_hp_change_value", empty},
            {"list_hp_change", empty},
            {"list_dmg_change", empty},
            {"list_dmg_receive", empty},
            {"wp_rate", 0},
            {"bullet_per_shot", 0},
            {"crit_chance", 0}};
}

// The stat change kept with the run: reported values overwrite, history lists are replaced only when the
// report carries some (a reset client sends none).
void MergeStatChange(nlohmann::json& kept, const nlohmann::json& reported) {
    if (!reported.is_object()) return;
    for (const auto& [name, value] : reported.items()) {
        if (!kept.contains(name)) continue;
        if (value.is_array() && value.empty()) continue;
        if (value.is_array() != kept[name].is_array()) continue;
        kept[name] = value;
    }
}

// The rooms of a new run as the server keeps them, taken from its run-save text. A client sends the start
// in the record it kept from its previous run, so a room list in the record itself is that run's and is
// used only when the save text brings none.
nlohmann::json RoomsOf(const nlohmann::json& record, const nlohmann::json& save) {
    nlohmann::json rooms = nlohmann::json::array();
    if (save.is_object() && save.contains("list_room") && save["list_room"].is_array()) {
        for (const auto& room : save["list_room"]) {
            if (!room.is_object()) continue;
            nlohmann::json entry = room;
            entry.erase("tower_bucket");
            entry["rewards"] = nlohmann::json::array();
            rooms.push_back(entry);
        }
    }
    if (rooms.empty() && record.contains("list_room") && record["list_room"].is_array()) return record["list_room"];
    return rooms;
}

int64_t SumDropGold(const nlohmann::json& rooms) {
    int64_t sum = 0;
    for (const auto& room : rooms) sum += IntOf(room, "drop_gold");
    return sum;
}

// A run always carries a run-save text; a start without one gets the smallest text that names the run.
std::string ClientDataOrDefault(const std::string& clientData, int64_t runId, int64_t worldId) {
    if (!clientData.empty()) return clientData;
    nlohmann::json save = {{"list_zombies", nlohmann::json::array()},
                           {"run_id", runId},
                           {"game_mode", 0},
                           {"difficulty", 0},
                           {"world_id", worldId},
                           {"room_state", 0},
                           {"count_resume", 0},
                           {"time_play_mission", 0},
                           {"list_room", nlohmann::json::array()}};
    return save.dump();
}

// A reward line as the client reads it from a run record.
nlohmann::json RewardLine(int type, int64_t count) {
    return {{"type", type}, {"itemId", 0}, {"count", count}, {"value", static_cast<double>(count)}};
}

// What a finished run pays: the gold and account EXP of every room cleared. The client reports a stat
// change with the end only when the hero died, so an end without one is a won run whose current room was
// cleared too; a lost run pays the rooms before the one it ended in.
nlohmann::json EndRewards(const nlohmann::json& record, bool won) {
    constexpr int kGold = 0, kExp = 1;
    const nlohmann::json& rooms = record["list_room"];
    const int64_t cleared = std::min<int64_t>(IntOf(record, "cur_room") + (won ? 1 : 0), rooms.size());
    int64_t gold = 0, exp = 0;
    for (int64_t i = 0; i < cleared; ++i) {
        gold += std::max<int64_t>(0, IntOf(rooms[i], "drop_gold"));
        exp += std::max<int64_t>(0, IntOf(rooms[i], "account_exp"));
    }
    nlohmann::json lines = nlohmann::json::array();
    if (gold > 0) lines.push_back(RewardLine(kGold, gold));
    if (exp > 0) lines.push_back(RewardLine(kExp, exp));
    return lines;
}

}  // namespace

Runs::Runs(Database& db) : m_Db(db) {
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS runs ("
        " run_id INTEGER PRIMARY KEY AUTOINCREMENT, player_uid TEXT NOT NULL, status INTEGER NOT NULL,"
        " record_json TEXT NOT NULL, updated TEXT)");
}

nlohmann::json Runs::EmptyRecord() {
    return {{"run_id", 0},
            {"world_id", 0},
            {"cur_room", 0},
            {"client_data", ""},
            {"end_rewards", nlohmann::json::array()},
            {"list_room", nlohmann::json::array()},
            {"max_gold_drop", 0},
            {"addition_data", EmptyStatChange()},
            {"player_info", nullptr}};
}

RunReport Runs::Report(const std::string& playerUid, const nlohmann::json& body) {
    if (!body.is_object() || !body.contains("status") || !body["status"].is_number_integer()) {
        return {false, kClientDataInvalid, nullptr};
    }
    int status = body["status"].get<int>();
    if (status == static_cast<int>(RunStatus::RunStart)) return Start(playerUid, body);
    if (status < 0 || status > static_cast<int>(RunStatus::Cancel))
        return {false, kClientDataInvalid, nullptr};
    return Continue(playerUid, static_cast<RunStatus>(status), body);
}

RunReport Runs::Start(const std::string& playerUid, const nlohmann::json& body) {
    Transaction tx(m_Db);
    // A player plays one run at a time: a new start closes any run left unfinished.
    m_Db.Prepare("UPDATE runs SET status = 3 WHERE player_uid = ? AND status IN (0, 2)")
        .Bind(1, playerUid)
        .Run();
    Statement insert = m_Db.Prepare(
        "INSERT INTO runs (player_uid, status, record_json, updated) VALUES (?, 0, '{}', datetime('now'))");
    insert.Bind(1, playerUid).Run();
    int64_t runId = m_Db.LastInsertId();
    int64_t worldId = std::max<int64_t>(1, IntOf(body, "world_id"));
    std::string clientData = ClientDataOrDefault(TextOf(body, "client_data"), runId, worldId);
    nlohmann::json save = nlohmann::json::parse(clientData, nullptr, false);
    nlohmann::json record = EmptyRecord();
    record["run_id"] = runId;
    record["world_id"] = worldId;
    record["cur_room"] = std::max<int64_t>(0, IntOf(body, "cur_room"));
    record["client_data"] = clientData;
    record["list_room"] = RoomsOf(body, save);
    record["max_gold_drop"] = SumDropGold(record["list_room"]);
    MergeStatChange(record["addition_data"], body.value("stat_change", nlohmann::json()));
    if (body.contains("player_info")) record["player_info"] = body["player_info"];
    Save(runId, static_cast<int>(RunStatus::RunStart), record);
    tx.Commit();
    return {true, 0, record};
}

RunReport Runs::Continue(const std::string& playerUid, RunStatus status, const nlohmann::json& body) {
    Transaction tx(m_Db);
    int64_t runId = IntOf(body, "run_id");
    int stored = 0;
    std::optional<nlohmann::json> found = Load(playerUid, runId, &stored);
    bool finished =
        stored == static_cast<int>(RunStatus::RunEnd) || stored == static_cast<int>(RunStatus::Cancel);
    if (!found || finished) return {false, kMissionNotStarted, nullptr};
    nlohmann::json record = *found;
    MergeStatChange(record["addition_data"], body.value("stat_change", nlohmann::json()));
    if (status == RunStatus::UpdateRun) {
        int64_t rooms = static_cast<int64_t>(record["list_room"].size());
        int64_t next = IntOf(record, "cur_room") + 1;
        record["cur_room"] = rooms > 0 ? std::min(next, rooms - 1) : next;
    }
    if (status == RunStatus::RunEnd) {
        std::string clientData = TextOf(body, "client_data");
        if (!clientData.empty()) record["client_data"] = clientData;
        // The server decides what a run pays; rewards the client writes into its record are not taken.
        const bool won = !body.contains("stat_change") || body["stat_change"].is_null();
        record["end_rewards"] = EndRewards(record, won);
        if (body.contains("player_info")) record["player_info"] = body["player_info"];
    }
    Save(runId, static_cast<int>(status), record);
    tx.Commit();
    return {true, 0, record};
}

std::optional<nlohmann::json> Runs::Load(const std::string& playerUid, int64_t runId, int* status) {
    Statement query =
        m_Db.Prepare("SELECT status, record_json FROM runs WHERE run_id = ? AND player_uid = ?");
    query.Bind(1, runId).Bind(2, playerUid);
    if (!query.Step()) return std::nullopt;
    *status = static_cast<int>(query.Int(0));
    nlohmann::json record = nlohmann::json::parse(query.Text(1), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        engine::LogError("gameserver: stored run {} is not JSON; treated as missing", runId);
        return std::nullopt;
    }
    return record;
}

void Runs::Save(int64_t runId, int status, const nlohmann::json& record) {
    Statement update = m_Db.Prepare(
        "UPDATE runs SET status = ?, record_json = ?, updated = datetime('now') WHERE run_id = ?");
    update.Bind(1, status).Bind(2, record.dump()).Bind(3, runId).Run();
}

nlohmann::json Runs::MyRun(const std::string& playerUid) {
    Statement query = m_Db.Prepare(
        "SELECT run_id FROM runs WHERE player_uid = ? AND status IN (0, 2) ORDER BY run_id DESC LIMIT 1");
    query.Bind(1, playerUid);
    if (!query.Step()) return EmptyRecord();
    int status = 0;
    return Load(playerUid, query.Int(0), &status).value_or(EmptyRecord());
}

}  // namespace server
