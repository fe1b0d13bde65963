#pragma once
// One task of the persistent server-update queue. Cache key: id as decimal text (empty while unassigned).
#include <cstdint>
#include <optional>
#include <string>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include "data/DBTable.h"

class DBUpdateTask : public CachableObject {
public:
    std::optional<int> id{};
    std::string name_code{};
    std::string type{};
    std::string data{};
    int status = 0;
    int retry_count = 0;
    // The player id of the account that queued the row; it is sent only while that account is signed
    // in. Empty on rows written before accounts were recorded.
    std::string account{};
    // Not stored: extra values of the task and its completion action (success, error code, text).
    std::map<std::string, nlohmann::json> extend_data;
    std::function<void(bool, int, const std::string&)> callback;

    std::string getId() const override { return id ? std::to_string(*id) : std::string(); }
    static const DBTable<DBUpdateTask>& Table();
};
