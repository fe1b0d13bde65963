// Season-event settings from the season-event configuration rows.
#include "liveops/SeasonEventQueries.h"

#include <charconv>

#include "data/tables/SeasonEventTables.h"
#include "engine/core/Log.h"

namespace {

// A date that fails to parse costs only its own field: the default DateTime goes back and the rest
// of the settings still load. `field` and `eventCode` serve only the log line.
engine::DateTime ReadDate(const std::string& text, const char* field, const std::string& eventCode) {
    if (auto date = engine::DateTime::Parse(text)) return *date;
    engine::LogError("Season event \"{}\": {} \"{}\" is no date", eventCode, field, text);
    return {};
}

// "<name>:<rate>": the name, and the rate read as a decimal number (0, logged, when it does not read).
void ReadCurrency(SeasonEventConfigModel& model) {
    const std::string& text = model.Currency1;
    size_t colon = text.find(':');
    // Without a colon `find` gives npos, so the whole text becomes the name and only the rate is
    // reported as unreadable.
    model.CurrencyName = text.substr(0, colon);
    std::string rate = colon == std::string::npos ? "" : text.substr(colon + 1);
    // A further colon ends the rate: "Candy:2.5:x" reads as 2.5.
    size_t next = rate.find(':');
    if (next != std::string::npos) rate.resize(next);
    float value = 0;
    auto [end, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), value);
    // The whole text has to be consumed. For "2x" from_chars succeeds and stores 2, so the end
    // check rejects it and `value` is set back to 0.
    if (rate.empty() || ec != std::errc() || end != rate.data() + rate.size()) {
        engine::LogError("Season event \"{}\": currency \"{}\" has no rate", model.EventCode, text);
        value = 0;
    }
    model.Rate = value;
}

}  // namespace

std::shared_ptr<SeasonEventConfigModel> DBHelper::GetEventInfo(const std::string& eventCode) {
    for (const auto& row : GetList<DBSeasonEventConfig>())
        if (row && row->event_code == eventCode) return GetEventHalloweenInfo(row);
    return nullptr;
}

std::shared_ptr<SeasonEventConfigModel> DBHelper::GetEventHalloweenInfo(
    const std::shared_ptr<DBSeasonEventConfig>& row) {
    if (!row) return nullptr;
    auto model = std::make_shared<SeasonEventConfigModel>();
    model->EventCode = row->event_code;
    model->EventName = row->event_name;
    model->Rule = row->rule;
    model->StartDate = ReadDate(row->start_date, "start_date", row->event_code);
    model->EndDate = ReadDate(row->end_date, "end_date", row->event_code);
    model->ShowDate = ReadDate(row->show_date, "show_date", row->event_code);
    model->HideDate = ReadDate(row->hide_date, "hide_date", row->event_code);
    // A row without data gets an empty currency, which ReadCurrency logs and turns into rate 0.
    // EventCode and Currency1 must be set before that call, as it reads both.
    model->Currency1 = row->data ? row->data->currency1 : "";
    ReadCurrency(*model);
    return model;
}
