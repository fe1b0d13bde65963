#pragma once
// The season-event settings read from the season-event configuration rows.
#include <memory>
#include <string>

#include "data/DBHelper.h"
#include "liveops/SeasonEventConfigModel.h"

class DBSeasonEventConfig;

namespace DBHelper {

// The season-event settings of the first config row with this event code; null without one.
std::shared_ptr<SeasonEventConfigModel> GetEventInfo(const std::string& eventCode);
// A date that does not read, or a currency text without a readable rate, is logged and left empty.
std::shared_ptr<SeasonEventConfigModel> GetEventHalloweenInfo(
    const std::shared_ptr<DBSeasonEventConfig>& row);

}  // namespace DBHelper
