#pragma once
// The runs the server keeps: the run record the client and server exchange at run start, room clear and
// run end, and the unfinished run a player may resume.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

enum class RunStatus { RunStart = 0, RunEnd = 1, UpdateRun = 2, Cancel = 3 };

struct RunReport {
    bool ok = false;
    int errorCode = 0;
    nlohmann::json record;
};

class Runs {
public:
    explicit Runs(Database& db);

    // One run request body (status, run_id, world_id, stat_change and, at start and end, the record).
    RunReport Report(const std::string& playerUid, const nlohmann::json& body);
    // The player's unfinished run, or an empty record (run id 0) when there is none.
    nlohmann::json MyRun(const std::string& playerUid);

    static nlohmann::json EmptyRecord();

private:
    RunReport Start(const std::string& playerUid, const nlohmann::json& body);
    RunReport Continue(const std::string& playerUid, RunStatus status, const nlohmann::json& body);
    std::optional<nlohmann::json> Load(const std::string& playerUid, int64_t runId, int* status);
    void Save(int64_t runId, int status, const nlohmann::json& record);

    Database& m_Db;
};

}  // namespace server
