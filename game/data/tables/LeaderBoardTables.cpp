/*
 * Binds the leaderboard entry and its player snapshot to their JSON names and database columns.
 * The lists pair a text name with a member pointer, and each record's ConvertToJSON and ParseData
 * go through the same list, so reading and writing use the same names. The snapshot nests: an
 * entry holds a RunPlayerInfo, which points to one hero and four item records. The lists are
 * function-local statics, built on the first call and shared by reference afterwards.
 */
#include "data/tables/LeaderBoardTables.h"

const JsonFields<LeaderBoardHeroData>& LeaderBoardHeroData::Fields() {
    using R = LeaderBoardHeroData;
    static const JsonFields<R> fields{
        {"name_code", &R::name_code}, {"level", &R::level},     {"evolve", &R::evolve},
        {"base_dmg", &R::base_dmg},   {"base_hp", &R::base_hp},
    };
    return fields;
}

const JsonFields<LeaderBoardEquipmentData>& LeaderBoardEquipmentData::Fields() {
    using R = LeaderBoardEquipmentData;
    static const JsonFields<R> fields{
        {"name_code", &R::name_code},
        {"level", &R::level},
        {"rarity", &R::rarity},
        {"base_stat", &R::base_stat},
    };
    return fields;
}

// In a freshly made snapshot the hero and the four item pointers are null, although the entry's
// own player_info is not, so a reader has to test the inner pointers before using them.
const JsonFields<RunPlayerInfo>& RunPlayerInfo::Fields() {
    using R = RunPlayerInfo;
    static const JsonFields<R> fields{
        {"level_account", &R::level_account},
        {"cur_hero", &R::cur_hero},
        {"weapon", &R::weapon},
        {"armor", &R::armor},
        {"gear_1", &R::gear_1},
        {"gear_2", &R::gear_2},
    };
    return fields;
}

namespace {

// The snapshot rides in the entry's JSON only; the database never stores it.
DBColumn<DBLeaderBoardUser> PlayerInfoField() {
    DBColumn<DBLeaderBoardUser> c =
        DBColumn<DBLeaderBoardUser>::Json("player_info", "player_info", &DBLeaderBoardUser::player_info);
    c.stored = false;
    // With both converters empty, code that walks the columns has to check `stored` before it
    // calls either one.
    c.toDb = nullptr;
    c.fromDb = nullptr;
    return c;
}

}  // namespace

// `score` is a plain column beside `floor` and `room`, and nothing here recomputes it when they
// change. Whoever fills an endless entry for floor 2, room 5 has to set 2 × 30 + 5 = 65.
const DBTable<DBLeaderBoardUser>& DBLeaderBoardUser::Table() {
    using C = DBColumn<DBLeaderBoardUser>;
    using T = DBLeaderBoardUser;
    static const DBTable<DBLeaderBoardUser> table(
        "DBLeaderBoardUser", {
                                 PlayerInfoField(),
                                 C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                 C::Make("playerUid", &T::playerUid, SqlType::Varchar),
                                 C::Make("username", &T::username, SqlType::Varchar),
                                 C::Make("league", &T::league, SqlType::Varchar),
                                 C::Make("time_frame", &T::time_frame, SqlType::Varchar),
                                 C::Make("floor", &T::floor, SqlType::Integer),
                                 C::Make("room", &T::room, SqlType::Integer),
                                 C::Make("score", &T::score, SqlType::Integer),
                             });
    return table;
}
