/*
 * Computes stamina pack limits and regeneration steps from values read through DBHelper.
 */
#include "home/StaminaUtils.h"

#include <algorithm>

#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/RewardTables.h"

std::string StaminaUtils::GetTimeFrameNow() {
    return MyUtils::GetTimeFrameNow(DBHelper::GetConfigInt("stamina_time_frame", -1));
}

int StaminaUtils::GetCount(const DBStaminaConfig& pack) {
    auto bought = DBHelper::GetPlayerStamina(pack.staminaId, GetTimeFrameNow());
    // A pack with a count of 5 and 2 bought in this period leaves 3.
    return pack.count - (bought ? bought->count : 0);
}

int StaminaUtils::GetGainValue() {
    auto [exists, value] = DBHelper::GetGameConfigInt("stamina_gain_value", kDefaultGainValue);
    if (!exists) return kDefaultGainValue;
    return std::max(value, 0);
}

int StaminaUtils::GetGainTime() { return DBHelper::GetConfigInt("stamina_gain_time", kDefaultGainTime); }

bool StaminaUtils::ApplyGain(DBStamina& stamina, int max, int gainValue) {
    // Only type 1 is counted. A value already at or above max is left alone, not cut down.
    if (stamina.type != 1 || stamina.value >= max || gainValue <= 0) return false;
    // With value 9, gain 3 and max 10, the result is 10.
    stamina.value = std::min(stamina.value + gainValue, max);
    return true;
}
