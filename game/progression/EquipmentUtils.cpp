#include "progression/EquipmentUtils.h"

#include <set>

#include "data/DBHelper.h"
#include "rules/RulesQueries.h"

std::shared_ptr<DBEquipment> EquipmentUtils::GetRandomEquipment() {
    std::set<std::string> owned;
    for (const auto& item : DBHelper::GetList<DBPlayerEquipmentItem>())
        if (item) owned.insert(item->e_name_code);
    std::vector<std::shared_ptr<DBEquipment>> pool;
    for (const auto& row : DBHelper::GetList<DBEquipment>()) {
        if (!row) continue;
        if (row->special == 0 || (row->special == 1 && owned.count(row->name_code))) pool.push_back(row);
    }
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(RulesQueries::RandomInt(0, static_cast<int>(pool.size()) - 1))];
}
