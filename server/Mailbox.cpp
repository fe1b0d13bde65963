/*
 * Keeps players' mails and used store receipts in tables that the constructors create when absent.
 * Reading the box first makes sure the welcome mail exists, then lists mails by id; claiming
 * checks the stored mail, adds its amounts to a copy of the game data and commits that copy
 * together with the claimed mark. Receipt acceptance is separate: it verifies a signed receipt and
 * records its transaction id, but grants nothing itself. Both rely on table keys to make an action
 * happen once, reading the change count right after an insert that may do nothing.
 */
#include "server/Mailbox.h"

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Hash.h"
#include "server/Players.h"
#include "server/Signing.h"

namespace server {

namespace {

std::string IsoUtc(const engine::DateTime& time) { return time.ToIso8601(); }

nlohmann::json WelcomeMail() {
    // The expiry is fixed when the mail is built, so the 30 days run from the player's first mail
    // request.
    engine::DateTime expires = engine::DateTime::UtcNow() + engine::TimeSpan::FromDays(Mailbox::kWelcomeDays);
    return {{"mail_type", 1},
            {"sender", "team"},
            {"gacha", ""},
            {"time_expired", IsoUtc(expires)},
            {"receiver_type", 1},
            {"title", {{"en", "Welcome, hunter!"}}},
            {"content", {{"en", "Thanks for joining the hunt. Here is a little something to get you started: "
                                "spend it in the shop on your first chest."}}},
            {"rewards", {{"gold", Mailbox::kWelcomeGold}, {"ruby", Mailbox::kWelcomeRuby}}},
            {"data", {{"action_type", "reward"}, {"action_name", "get"}, {"action_color", "green"}}}};
}

// None covers a missing field as well as a fractional or textual one, so callers choose their own
// default: 0 for amounts, -1 for a purchase time.
std::optional<int64_t> IntOf(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

std::string TextOf(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The amounts a mail may grant, added into the game data within the currency limit.
bool AddAmounts(nlohmann::json& gameData, const nlohmann::json& reward) {
    // Only these three names are granted; other entries of a reward are ignored here. Reaching
    // kMaxAmount exactly is allowed. A refusal may come after earlier names were already added, so
    // the caller must drop gameData on false, as Claim does.
    for (const char* name : {"gold", "ruby", "exp"}) {
        int64_t add = IntOf(reward, name).value_or(0);
        if (add < 0) return false;
        int64_t held = IntOf(gameData, name).value_or(0);
        if (held + add > kMaxAmount) return false;
        gameData[name] = held + add;
    }
    return true;
}

}  // namespace

Mailbox::Mailbox(Database& db) : m_Db(db) {
    // AUTOINCREMENT keeps ids rising without reuse, which MailAfter needs: a client asking for ids
    // above its last one would miss a mail given an older id.
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS mails (id INTEGER PRIMARY KEY AUTOINCREMENT, player_uid TEXT NOT NULL,"
        " mail_json TEXT NOT NULL, claimed INTEGER NOT NULL DEFAULT 0, created TEXT)");
    m_Db.Execute("CREATE TABLE IF NOT EXISTS mail_welcome (player_uid TEXT PRIMARY KEY)");
}

int64_t Mailbox::Send(const std::string& uid, const nlohmann::json& row) {
    Statement insert =
        m_Db.Prepare("INSERT INTO mails (player_uid, mail_json, created) VALUES (?, ?, datetime('now'))");
    insert.Bind(1, uid).Bind(2, row.dump()).Run();
    // SQLite keeps this id per connection and the next insert replaces it, so it is read directly
    // after the insert.
    Statement last = m_Db.Prepare("SELECT last_insert_rowid()");
    return last.Step() ? last.Int(0) : 0;
}

void Mailbox::EnsureWelcome(const std::string& uid) {
    // The primary key lets one insert per player take effect. A repeated one changes no row, and
    // Changes must be read before another statement runs, or it would report that statement
    // instead.
    Statement mark = m_Db.Prepare("INSERT INTO mail_welcome (player_uid) VALUES (?) ON CONFLICT DO NOTHING");
    mark.Bind(1, uid).Run();
    if (m_Db.Changes() == 0) return;
    Send(uid, WelcomeMail());
    engine::LogInfo("gameserver: welcome mail for {}", uid);
}

nlohmann::json Mailbox::MailAfter(const std::string& uid, int64_t lastId) {
    // Runs before the query so that a first request can already return the welcome mail.
    EnsureWelcome(uid);
    Statement query = m_Db.Prepare("SELECT id, mail_json FROM mails WHERE player_uid = ? AND id > ? ORDER BY id");
    query.Bind(1, uid).Bind(2, lastId);
    nlohmann::json list = nlohmann::json::array();
    while (query.Step()) {
        nlohmann::json row = nlohmann::json::parse(query.Text(1), nullptr, false);
        // A stored mail that is not a JSON object is skipped, so one bad row does not cost the
        // player the rest of the list. Claimed and expired mails are listed too; Claim is where
        // they are refused.
        if (!row.is_object()) continue;
        // The id and receiver come from the table and the request, overriding whatever the stored
        // JSON says.
        row["id"] = query.Int(0);
        row["receiver_id"] = uid;
        list.push_back(std::move(row));
    }
    return list;
}

MailClaim Mailbox::Claim(Players& players, const std::string& uid, int64_t mailId) {
    // Matching on the player as well makes another player's mail answer as not found.
    Statement query = m_Db.Prepare("SELECT mail_json, claimed FROM mails WHERE id = ? AND player_uid = ?");
    query.Bind(1, mailId).Bind(2, uid);
    if (!query.Step()) return {kCodeMailNotFound, "There is no such mail.", {}};
    if (query.Int(1) != 0) return {kCodeMailClaimed, "This reward was already claimed.", {}};
    nlohmann::json mail = nlohmann::json::parse(query.Text(0), nullptr, false);
    // The pointer refers into `mail`, which must therefore outlive it; the answer at the end
    // copies the reward out.
    const nlohmann::json* reward = mail.is_object() && mail.contains("rewards") ? &mail["rewards"] : nullptr;
    if (!reward || !reward->is_object()) return {kCodeMailNoReward, "This mail has no reward.", {}};
    auto expires = engine::DateTime::Parse(TextOf(mail, "time_expired"));
    // A mail whose expiry cannot be parsed does not expire. One expiring exactly now is already
    // too late.
    if (expires && *expires <= engine::DateTime::UtcNow()) return {kCodeMailExpired, "This mail has expired.", {}};
    nlohmann::json gameData = players.GameData(uid);
    if (!AddAmounts(gameData, *reward)) return {kCodeClientDataInvalid, "The reward cannot be added.", {}};
    // The new balance and the claimed mark belong in one transaction: saving only the first would
    // leave the mail claimable again, saving only the second would lose the reward.
    Transaction tx(m_Db);
    players.SaveGameData(uid, gameData);
    Statement mark = m_Db.Prepare("UPDATE mails SET claimed = 1 WHERE id = ? AND claimed = 0");
    mark.Bind(1, mailId).Run();
    tx.Commit();
    return {0, "", *reward};
}

StoreReceipts::StoreReceipts(Database& db, std::string signingKey) : m_Db(db), m_Key(std::move(signingKey)) {
    // The transaction id alone is the key, so a receipt used by one player counts as used for the
    // others too.
    m_Db.Execute(
        "CREATE TABLE IF NOT EXISTS store_receipts (transaction_id TEXT PRIMARY KEY, player_uid TEXT NOT NULL,"
        " product_id TEXT NOT NULL, accepted TEXT)");
}

// Returns 0 on acceptance and leaves `message` untouched then; a refusal writes through it, so it
// must point to a string.
int StoreReceipts::Accept(const std::string& uid, const std::string& iapId, const std::string& receiptText,
                          std::string* message) {
    nlohmann::json receipt = nlohmann::json::parse(receiptText, nullptr, false);
    if (!receipt.is_object()) {
        *message = "The receipt cannot be read.";
        return kCodeReceiptInvalid;
    }
    std::string product = TextOf(receipt, "product_id");
    std::string transaction = TextOf(receipt, "transaction_id");
    std::string account = TextOf(receipt, "account");
    // A missing or non-integer time becomes -1, which the check below refuses.
    int64_t time = IntOf(receipt, "purchase_time").value_or(-1);
    // The same fields, in the same order, as the store signs them.
    std::string expected = engine::HmacSha256Hex(m_Key, product + "|" + transaction + "|" + account + "|" +
                                                             std::to_string(time));
    if (transaction.empty() || time < 0 || !SecretEquals(TextOf(receipt, "signature"), expected)) {
        *message = "The receipt's signature does not match.";
        return kCodeReceiptInvalid;
    }
    // A valid signature only proves what was bought and by whom, so the product and account must
    // still match this request.
    if (product != iapId || account != uid) {
        *message = "The receipt is for another product or account.";
        return kCodeReceiptInvalid;
    }
    Statement insert = m_Db.Prepare(
        "INSERT INTO store_receipts (transaction_id, player_uid, product_id, accepted)"
        " VALUES (?, ?, ?, datetime('now')) ON CONFLICT (transaction_id) DO NOTHING");
    // Recording comes last, so a receipt refused above does not use up its transaction id.
    insert.Bind(1, transaction).Bind(2, uid).Bind(3, product).Run();
    if (m_Db.Changes() == 0) {
        *message = "The receipt was already used.";
        return kCodeReceiptUsed;
    }
    return 0;
}

}  // namespace server
