#pragma once
// The user-acquisition records: install attributions and store purchases. A purchase is counted once per
// transaction id, however often the client resends it.
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

struct PurchaseOutcome {
    bool accepted = false;
    bool duplicate = false;
    std::string message;
};

class Acquisition {
public:
    explicit Acquisition(Database& db);

    bool RecordInstall(const std::string& gameId, const nlohmann::json& install, std::string* message);
    PurchaseOutcome RecordPurchase(const std::string& gameId, const nlohmann::json& purchase);
    int PurchaseCount(const std::string& gameId);

private:
    Database& m_Db;
};

}  // namespace server
