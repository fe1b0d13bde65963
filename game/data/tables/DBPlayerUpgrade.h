#pragma once
// One row per owned talent upgrade. Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerUpgrade : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    std::string upgrade_name{};
    int level = 0;

    // The talent's description: the "<upgrade_name>_desc" language row's text in the language (else "en");
    // the short localised name when there is no such row or it has no texts; nullopt when neither
    // language has a text.
    std::optional<std::string> GetDesc(const std::string& languageCode) const;
    std::optional<std::string> GetDesc() const;

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayerUpgrade>& Table();
};
