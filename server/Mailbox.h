#pragma once
// The players' mailboxes: a welcome mail with a reward for every account (sent on its first mail
// request), the list of a player's mails after an id, and the claim of a mail's reward, granted once into
// the player's game data. Also the store receipts the server has accepted: each is checked (signature,
// product, buying account) and accepted once.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

class Players;

inline constexpr int kCodeMailNotFound = 1500;
inline constexpr int kCodeMailClaimed = 1501;
inline constexpr int kCodeMailExpired = 1502;
inline constexpr int kCodeMailNoReward = 1503;
inline constexpr int kCodeReceiptInvalid = 1510;
inline constexpr int kCodeReceiptUsed = 1511;

struct MailClaim {
    int errorCode = 0;
    std::string message;
    nlohmann::json reward;  // the granted bundle
};

class Mailbox {
public:
    static constexpr int kWelcomeDays = 30;
    static constexpr int kWelcomeGold = 500;
    static constexpr int kWelcomeRuby = 50;

    explicit Mailbox(Database& db);

    // The player's mails with an id above `lastId`, oldest first, as the client's mail rows.
    nlohmann::json MailAfter(const std::string& uid, int64_t lastId);
    // Grants the mail's reward into the player's game data, once; refused for another player's mail.
    MailClaim Claim(Players& players, const std::string& uid, int64_t mailId);
    // Adds a mail to a player's box; answers its id.
    int64_t Send(const std::string& uid, const nlohmann::json& row);

private:
    void EnsureWelcome(const std::string& uid);
    Database& m_Db;
};

class StoreReceipts {
public:
    StoreReceipts(Database& db, std::string signingKey);
    // Accepts a receipt of the local store for this player and product once; a refusal names its reason.
    int Accept(const std::string& uid, const std::string& iapId, const std::string& receiptText, std::string* message);

private:
    Database& m_Db;
    std::string m_Key;
};

}  // namespace server
