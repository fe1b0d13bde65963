#pragma once
// Small searches over cached row lists, shared by the repository's query units. Null entries of a list
// never match.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "data/DBTable.h"

// The rows that satisfy `pred`, in list order.
template <typename T, typename Pred>
RowList<T> FilterRows(const RowList<T>& rows, Pred pred) {
    RowList<T> out;
    for (const auto& row : rows)
        if (row && pred(*row)) out.push_back(row);
    return out;
}

// The first row that satisfies `pred`, or null.
template <typename T, typename Pred>
std::shared_ptr<T> FirstRow(const RowList<T>& rows, Pred pred) {
    for (const auto& row : rows)
        if (row && pred(*row)) return row;
    return nullptr;
}

// Equal texts when letter case is ignored (ASCII letters only).
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
