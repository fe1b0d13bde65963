#pragma once
// The runs the server keeps: the run record the client and server exchange at run start, room clear and
// run end, and the unfinished run a player may resume. The server decides what a run pays: its rooms come
// from the world's room rows of the configuration database, each paid once, in order, and no sooner than
// it can have been played. A story run's stamina is taken at its start.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

class ConfigDb;
class Players;

enum class RunStatus { RunStart = 0, RunEnd = 1, UpdateRun = 2, Cancel = 3 };

struct RunReport {
    bool ok = false;
    int errorCode = 0;
    nlohmann::json record;
    std::string message;  // why a report was refused
};

struct RunSettings {
    // Room k of a run (1 = the first) counts as cleared no sooner than k - 1 times this after the start.
    int minRoomSeconds = 3;
    // A run-save text longer than this is refused; the game's own stay under 10 KB.
    size_t maxRunSaveBytes = 64 * 1024;
    // Ended and cancelled runs are removed this long after their last report.
    int64_t keepFinishedSeconds = 7 * 24 * 3600;
};

class Runs {
public:
    Runs(Database& db, const ConfigDb& config, Players& players, RunSettings settings);

    // One run request body (status, run_id, world_id, stat_change and, at start and end, the record).
    RunReport Report(const std::string& playerUid, const nlohmann::json& body);
    // The player's unfinished run, or an empty record (run id 0) when there is none.
    nlohmann::json MyRun(const std::string& playerUid);

    static nlohmann::json EmptyRecord();

private:
    struct StoredRun {
        int status = 0;
        nlohmann::json record;
        int64_t startedMillis = 0;
        int64_t roomsCleared = 0;
    };

    RunReport Start(const std::string& playerUid, const nlohmann::json& body);
    // Takes a story run's stamina from the stored game data; refused when the player has too little.
    std::optional<RunReport> ChargeStamina(const std::string& playerUid, int64_t worldId, const nlohmann::json& rooms,
                                           nlohmann::json& left);
    RunReport Continue(const std::string& playerUid, RunStatus status, const nlohmann::json& body);
    std::optional<nlohmann::json> PlanRooms(const nlohmann::json& saveRooms, int64_t worldId);
    bool RoomPlayable(const StoredRun& run, int64_t room) const;
    std::optional<StoredRun> Load(const std::string& playerUid, int64_t runId);
    void Save(int64_t runId, int status, const nlohmann::json& record, int64_t roomsCleared);
    void PruneFinished();
    int64_t Draw(int64_t min, int64_t max);

    Database& m_Db;
    const ConfigDb& m_Config;
    Players& m_Players;
    RunSettings m_Settings;
};

}  // namespace server
