#pragma once
// Counts, per device and for its whole life, how often each watched event was logged, and logs the
// numbered event name + "_x" + count when a count reaches one of the watched values. Main thread.
#include <string>
#include <vector>

#include "services/analytics/LogData.h"

struct EventCheck {
    std::string event_name;
    int event_count = 0;
};

class ConversionLogCheck {
public:
    static const std::vector<EventCheck>& list_conversion_event();
    // The new count of a watched name (stored under "log_" + name), else 0 without touching anything.
    static int CheckCount(const std::string& eventName);
    static void CheckEvent(const std::string& eventName, const LogData* parameters);
    static std::string CounterKey(const std::string& eventName) { return "log_" + eventName; }
};
