#pragma once
// Configuration rows are cached under their table key, so two rows that share a code are both kept. Rows
// that readers find by a code (a weapon's name code, a room's world and number...) offer that code as
// LookupKey(); FindByLookupKey is the explicit look-up. When several rows share the code, the one stored
// last answers, so a later row overrides an earlier one as the server's refresh intends.
#include <memory>
#include <string>
#include <string_view>

template <typename Rows>
auto FindByLookupKey(const Rows& rows, std::string_view key) -> typename Rows::value_type {
    typename Rows::value_type found{};
    for (const auto& row : rows)
        if (row && row->LookupKey() == key) found = row;
    return found;
}

// The key text of an integer column, as every cache key writes numbers.
inline std::string KeyText(long long value) {
    return std::to_string(value);
}
