/*
 * Binds the members of a bought offer to their columns. The key column is uid while getId() is
 * made from offer_ref_id, so two rows with different uids that both refer to offer 12 share the
 * cache key "12".
 */
#include "data/tables/DBPlayerOffer.h"

const DBTable<DBPlayerOffer>& DBPlayerOffer::Table() {
    using C = DBColumn<DBPlayerOffer>;
    static const DBTable<DBPlayerOffer> table(
        "DBPlayerOffer", {
                             C::Make("uid", &DBPlayerOffer::uid, SqlType::Varchar, ColumnFlag::Key),
                             C::Make("playerUid", &DBPlayerOffer::playerUid, SqlType::Varchar),
                             C::Make("offer_ref_id", &DBPlayerOffer::offer_ref_id, SqlType::Integer),
                             C::Make("status", &DBPlayerOffer::status, SqlType::Varchar),
                             C::Make("msg", &DBPlayerOffer::msg, SqlType::Varchar),
                             C::Make("iap_id", &DBPlayerOffer::iap_id, SqlType::Varchar),
                             C::Make("receipt", &DBPlayerOffer::receipt, SqlType::Varchar),
                         });
    return table;
}
