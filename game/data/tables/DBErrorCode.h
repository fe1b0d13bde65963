#pragma once
// The texts of the server's error codes. Cache key: id as decimal text.
#include <cstdint>
#include <optional>
#include <string>

#include <map>
#include "data/DBTable.h"

class DBErrorCode : public CachableObject {
public:
    int id = 0;
    int error_code = 0;
    std::string msg{};
    int version = 0;
    std::string msg_vn{};
    std::optional<std::map<std::string, std::string>> languages{};

    std::string getId() const override { return std::to_string(id); }
    static const DBTable<DBErrorCode>& Table();
};
