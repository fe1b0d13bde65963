#pragma once
// The starting record of a new account: the player row, the game data, the first hero and the starter
// equipment, as a new guest holds them on the device.
#include <string>
#include <vector>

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
    // Heroes a new account owns besides the first, as the server's start-up setting lists them.
    std::vector<nlohmann::json> moreHeroes;
    nlohmann::json equipment;
    // The starter equipment items; the first four are worn (`equipment` names them).
    std::vector<nlohmann::json> equipmentItems;
};

// `startingHeroes`: name codes of heroes every new account is given besides the first; names the
// configuration does not know, and the first hero itself, are passed over (logged).
// `unlockWorlds` above 0: the account starts past the tutorial with worlds 1 to that number open (best
// world that number, the current world 1); 0 starts it at the tutorial.
StartingRecord BuildStartingRecord(const NewPlayerInfo& info, const ConfigDb& config,
                                   const std::vector<std::string>& startingHeroes = {}, int unlockWorlds = 0);

}  // namespace server
