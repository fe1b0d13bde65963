#pragma once
// Stamina rules of the hub: the purchase period of the stamina packs, the buys left in it, and one step
// of the client-side regeneration.
#include <string>

class DBStaminaConfig;
struct DBStamina;

class StaminaUtils {
public:
    // Used when the configuration has no "stamina_gain_value" row: one stamina per regeneration step.
    static constexpr int kDefaultGainValue = 1;
    static constexpr int kDefaultGainTime = 540;

    // Year, month, day and window index of the current UTC day split into "stamina_time_frame" hours; a
    // setting that gives no window (the default -1) keys one period per UTC day.
    static std::string GetTimeFrameNow();
    // Buys left of the pack in the current period (a missing counter row counts as none bought).
    static int GetCount(const DBStaminaConfig& pack);

    // The stamina one regeneration step adds: "stamina_gain_value", or the default when the row is
    // missing; a configured value below zero gains nothing rather than taking stamina away.
    static int GetGainValue();
    static int GetGainTime();
    // Adds one step of regeneration to counted stamina below `max`, never past `max`. True when the value
    // changed.
    static bool ApplyGain(DBStamina& stamina, int max, int gainValue);
};
