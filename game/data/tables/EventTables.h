#pragma once
// Configuration rows of the timed events played in their own worlds and of the league periods.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"
#include "engine/platform/DateTime.h"

// The JSON of DBEvent.db_data; the scaling lists are indexed by difficulty.
struct DBEVentData {
    std::optional<std::vector<float>> ehpi;
    std::optional<std::vector<float>> edmgi;
    int rehpi = 0;
    int maxshe = 0;
    int maxshr = 0;
    int redmgi = 0;
    int enemy_v = 0;
    double v_effect = 0;
    std::optional<std::vector<std::string>> prewards;
    std::string sh_gacha;
    std::optional<std::vector<std::string>> gacha_diff;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<DBEVentData> Clone() const { return std::make_shared<DBEVentData>(*this); }
    // Absent lists become empty lists.
    void Normalize();
    // The enemy scaling of a difficulty; 0 when the list has no entry for it.
    float HpScaleAt(int difficulty) const { return ScaleAt(ehpi, difficulty); }
    float DmgScaleAt(int difficulty) const { return ScaleAt(edmgi, difficulty); }
    static const JsonFields<DBEVentData>& Fields();

private:
    static float ScaleAt(const std::optional<std::vector<float>>& list, int index);
};

// One timed event, found by `name_code` (LookupKey).
class DBEvent : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    engine::DateTime start_date;
    int day_repeat = 0;
    int duration = 0;
    int stamina = 0;
    int worldId = 0;
    int daily_cap = 0;
    int recharge_price = 0;
    int max_recharge = 0;
    int difficult = 0;
    std::shared_ptr<DBEVentData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBEvent>& Table();
};

// The JSON of DBLeagueCycle.db_data: a record without fields.
struct LeagueData {
    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<LeagueData>& Fields();
};

// League periods, found by `name_code` (LookupKey); the endless league reads "endless".
class DBLeagueCycle : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    engine::DateTime start_date;
    int duration = 0;
    int count = 0;
    std::string rewards;
    std::shared_ptr<LeagueData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBLeagueCycle>& Table();
};
