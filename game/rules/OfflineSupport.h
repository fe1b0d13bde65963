/*
 * Reply records are built by Refusal and Success, with SuccessWith adding a payload to the latter.
 * Props, Ensure and Stamina create a part that is absent and return a reference to it, so callers
 * can write without a null check, but even a read through them changes the object. SaveRewardRows
 * is the only helper that writes to storage; saving the game data is left to the caller.
 */
#pragma once
// Small helpers every device-side action shares: answer records, the property record of the game data,
// tracking payloads and the local write of granted equipment rows.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerEquipmentItem.h"
#include "net/ReplyRecords.h"
#include "rules/GameTracking.h"

namespace offline {

// R has to be named at the call, since no argument reveals it. Gold comes before ruby, so a ruby
// amount needs an explicit 0 in front.
template <class R>
std::shared_ptr<R> Refusal(int code, int goldNeed = 0, int rubyNeed = 0) {
    auto record = std::make_shared<R>();
    record->success = 0;
    record->error_code = code;
    record->gold_need = goldNeed;
    record->ruby_need = rubyNeed;
    return record;
}

template <class R>
std::shared_ptr<R> Success() {
    auto record = std::make_shared<R>();
    record->success = 1;
    record->error_code = 0;
    return record;
}

template <class R, class D>
std::shared_ptr<R> SuccessWith(std::shared_ptr<D> data) {
    auto record = Success<R>();
    record->data = std::move(data);
    return record;
}

inline DBUserProperty& Props(DBGameData& gameData) {
    if (!gameData.data) gameData.data = std::make_shared<DBUserProperty>();
    return *gameData.data;
}

template <class Map>
Map& Ensure(std::optional<Map>& map) {
    if (!map) map = Map{};
    return *map;
}

inline GameTracking::Params ChangeEntries(int64_t change, int64_t before, int64_t after) {
    return {{"value_change", std::to_string(change)},
            {"value_after", std::to_string(after)},
            {"value_before", std::to_string(before)}};
}

inline DBHelper::Params Extra(std::initializer_list<std::pair<std::string, std::string>> entries) {
    DBHelper::Params params;
    for (const auto& [key, value] : entries) params.Set(key, value);
    return params;
}

// The granted equipment rows are written locally by every operation that grants them.
inline void SaveRewardRows(const DataServices::API::Response::BaseRewardData& payload) {
    // An absent list and an empty one both mean that no equipment was granted, and no write
    // happens.
    if (payload.equipments && !payload.equipments->empty())
        DBHelper::AddNewItems<DBPlayerEquipmentItem>(payload.equipments.get());
}

// Reads a missing stamina record as counted without creating one, so it works on const game data,
// unlike Stamina below.
inline bool IsCountedStamina(const DBGameData& gameData) {
    return !gameData.stamina || gameData.stamina->type == 1;
}

inline DBStamina& Stamina(DBGameData& gameData) {
    if (!gameData.stamina) gameData.stamina = std::make_shared<DBStamina>();
    return *gameData.stamina;
}

}  // namespace offline
