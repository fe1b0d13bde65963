#pragma once
// The starting record of a new account: the player row, the game data and the first hero, as a new guest
// holds them on the device.
#include <string>

#include <nlohmann/json.hpp>

#include "server/ConfigDb.h"

namespace server {

struct NewPlayerInfo {
    std::string uid;  // empty: a new GUID
    std::string username;
    std::string email;
    std::string authId;
    std::string avatar;
    std::string countryCode;
    std::string configSetName;
    std::string osType;
    int clientVersion = 0;
};

struct StartingRecord {
    nlohmann::json player;
    nlohmann::json gameData;
    nlohmann::json firstHero;
    nlohmann::json equipment;
};

StartingRecord BuildStartingRecord(const NewPlayerInfo& info, const ConfigDb& config);

}  // namespace server
