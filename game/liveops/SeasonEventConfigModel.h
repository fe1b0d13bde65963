#pragma once
// The season event's settings as the event screens read them, built from its configuration row.
#include <string>

#include "engine/platform/DateTime.h"

struct SeasonEventConfigModel {
    std::string EventCode;
    std::string EventName;
    std::string Rule;
    std::string Currency1;     // "<currency name>:<rate>"
    std::string CurrencyName;  // the part of Currency1 before ":"
    engine::DateTime StartDate;
    engine::DateTime EndDate;
    engine::DateTime ShowDate;
    engine::DateTime HideDate;
    float Rate = 0;  // the part of Currency1 after ":"
};
