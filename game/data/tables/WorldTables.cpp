/*
 * Ties worlds, rooms, missions and towers to their database columns, and the JSON records nested
 * in the last three to their keys. Each row type has a Table list and each nested record a Fields
 * list, which its ConvertToJSON and ParseData share. The lists are function-local statics, built
 * on first use, so no other file's static initialisation can meet them unbuilt. Only rooms define
 * a Clone that also copies the nested record.
 */
#include "data/tables/WorldTables.h"

// `id` is the flagged key, but LookupKey finds a world by `index`, so changing a row's `index`
// changes how it is found even though its key stays the same. The row holds no pointers, so a
// plain copy is fully independent.
const DBTable<DBWorldConfig>& DBWorldConfig::Table() {
    using C = DBColumn<DBWorldConfig>;
    using T = DBWorldConfig;
    static const DBTable<DBWorldConfig> table("DBWorldConfig",
                                              {
                                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                  C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                  C::Make("type", &T::type, SqlType::Varchar),
                                                  C::Make("version", &T::version, SqlType::Integer),
                                                  C::Make("index", &T::index, SqlType::Integer),
                                              });
    return table;
}

// Every member needs its entry here to survive a round trip through JSON. The min and max entries
// are all ints, so a crossed pair would compile and quietly turn a reward range around.
const JsonFields<RoomData>& RoomData::Fields() {
    using R = RoomData;
    static const JsonFields<R> fields{
        {"core_xp_min", &R::core_xp_min},
        {"core_xp_max", &R::core_xp_max},
        {"player_xp_min", &R::player_xp_min},
        {"player_xp_max", &R::player_xp_max},
        {"gold_min", &R::gold_min},
        {"gold_max", &R::gold_max},
        {"reach", &R::reach},
    };
    return fields;
}

std::shared_ptr<DBRoom> DBRoom::Clone() const {
    auto copy = std::make_shared<DBRoom>(*this);
    // Copying the row copies just the pointer to `data`; this gives the copy a record of its own,
    // or leaves it null when the room has none. `gachabox` needs no such step, because an optional
    // vector of strings is copied by value.
    if (data) copy->data = data->Clone();
    return copy;
}

// LookupKey joins `worldId` and `room_number`, neither of which carries the Key flag; that is on
// `id` alone. The two Json entries name the column first and the member second, so `db_data` is
// the column behind `data`.
const DBTable<DBRoom>& DBRoom::Table() {
    using C = DBColumn<DBRoom>;
    using T = DBRoom;
    static const DBTable<DBRoom> table("DBRoom",
                                       {
                                           C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                           C::Make("version", &T::version, SqlType::Integer),
                                           C::Make("worldId", &T::worldId, SqlType::Integer),
                                           C::Make("room_number", &T::room_number, SqlType::Integer),
                                           C::Make("ehpi", &T::ehpi, SqlType::Float),
                                           C::Make("edmgi", &T::edmgi, SqlType::Float),
                                           C::Make("level_bucket", &T::level_bucket, SqlType::Varchar),
                                           C::Json("db_data", "data", &T::data),
                                           C::Json("db_gachabox", "gachabox", &T::gachabox),
                                       });
    return table;
}

// One key for now; a further member of MissionData has to be added here before ConvertToJSON and
// ParseData carry it.
const JsonFields<MissionData>& MissionData::Fields() {
    static const JsonFields<MissionData> fields{{"drop_gold", &MissionData::drop_gold}};
    return fields;
}

// `missionId` is what LookupKey answers, apart from the flagged key `id` and from `number`. There
// is no Clone here, so a plain copy of a row shares its `data` record with the source, and editing
// that record through one changes both.
const DBTable<DBMissionConfig>& DBMissionConfig::Table() {
    using C = DBColumn<DBMissionConfig>;
    using T = DBMissionConfig;
    static const DBTable<DBMissionConfig> table(
        "DBMissionConfig", {
                               C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                               C::Make("act_ref_id", &T::act_ref_id, SqlType::Integer),
                               C::Make("missionId", &T::missionId, SqlType::Integer),
                               C::Make("name", &T::name, SqlType::Varchar),
                               C::Make("number", &T::number, SqlType::Integer),
                               C::Make("desc", &T::desc, SqlType::Varchar),
                               C::Make("version", &T::version, SqlType::Integer),
                               C::Make("data_version", &T::data_version, SqlType::Integer),
                               C::Make("hard_mode_require", &T::hard_mode_require, SqlType::Integer),
                               C::Make("normal_require", &T::normal_require, SqlType::Integer),
                               C::Make("power", &T::power, SqlType::Integer),
                               C::Make("power_hard", &T::power_hard, SqlType::Integer),
                               C::Json("db_data", "data", &T::data),
                           });
    return table;
}

// `ehpi` and `edmgi` are doubles inside the tower's JSON, whereas DBRoom keeps its fields of the
// same names as float columns of the row itself.
const JsonFields<TowerData>& TowerData::Fields() {
    using R = TowerData;
    static const JsonFields<R> fields{
        {"enemy_v", &R::enemy_v},
        {"v_effect", &R::v_effect},
        {"ehpi", &R::ehpi},
        {"edmgi", &R::edmgi},
    };
    return fields;
}

// Towers are looked up by `name_code`, not by the flagged key `id`. `is_lock` is an int in the row
// and an Integer column, not a bool. As with missions, copied rows share one `data` record.
const DBTable<DBTower>& DBTower::Table() {
    using C = DBColumn<DBTower>;
    using T = DBTower;
    static const DBTable<DBTower> table("DBTower",
                                        {
                                            C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                            C::Make("version", &T::version, SqlType::Integer),
                                            C::Make("name_code", &T::name_code, SqlType::Varchar),
                                            C::Make("is_lock", &T::is_lock, SqlType::Integer),
                                            C::Make("price_unit", &T::price_unit, SqlType::Varchar),
                                            C::Make("price", &T::price, SqlType::Integer),
                                            C::Make("floor", &T::floor, SqlType::Integer),
                                            C::Json("db_data", "data", &T::data),
                                        });
    return table;
}
