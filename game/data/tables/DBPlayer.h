#pragma once
// The account of the current player; the table holds exactly one row. Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayer : public CachableObject {
public:
    std::string uid{};
    std::string username{};
    std::string game_id{};
    std::string email{};
    std::string auth_id{};
    std::string avatar{};
    std::string device_id{};
    std::string session_token{};
    std::string config_set_name{};
    std::string os_type{};
    std::string country_code{};
    int last_config = 0;
    int first_config = 0;

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayer>& Table();
};
