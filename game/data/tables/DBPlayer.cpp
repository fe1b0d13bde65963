/*
 * Binds the account's members to their columns, in a description that is built on the first call
 * of Table() and then shared by reference. The key column uid is also what getId() returns, so the
 * row and its cache entry have the same identity.
 */
#include "data/tables/DBPlayer.h"

const DBTable<DBPlayer>& DBPlayer::Table() {
    using C = DBColumn<DBPlayer>;
    // Each name must stay paired with its own member. Eleven of the thirteen members are
    // std::string, so the compiler would accept two swapped pointers, such as email and auth_id.
    static const DBTable<DBPlayer> table(
        "DBPlayer", {
                        C::Make("uid", &DBPlayer::uid, SqlType::Varchar, ColumnFlag::Key),
                        C::Make("username", &DBPlayer::username, SqlType::Varchar),
                        C::Make("game_id", &DBPlayer::game_id, SqlType::Varchar),
                        C::Make("email", &DBPlayer::email, SqlType::Varchar),
                        C::Make("auth_id", &DBPlayer::auth_id, SqlType::Varchar),
                        C::Make("avatar", &DBPlayer::avatar, SqlType::Varchar),
                        C::Make("device_id", &DBPlayer::device_id, SqlType::Varchar),
                        C::Make("session_token", &DBPlayer::session_token, SqlType::Varchar),
                        C::Make("config_set_name", &DBPlayer::config_set_name, SqlType::Varchar),
                        C::Make("os_type", &DBPlayer::os_type, SqlType::Varchar),
                        C::Make("country_code", &DBPlayer::country_code, SqlType::Varchar),
                        C::Make("last_config", &DBPlayer::last_config, SqlType::Integer),
                        C::Make("first_config", &DBPlayer::first_config, SqlType::Integer),
                    });
    return table;
}
