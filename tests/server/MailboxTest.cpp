// The mailbox and the store receipts: every account finds its welcome mail, claims its reward once and
// never another player's; a receipt of the local store is accepted once, for its own player and product.
#include "ServerFixture.h"

#include "engine/platform/Hash.h"
#include "server/Mailbox.h"

namespace servertest {
namespace {

// Reads and claims mail through a player's session, and submits store receipts that the fixture
// signs itself. Mails supplies the ids that Claim uses, and Receipt builds the text that Verify
// sends. The tests check that each reward or receipt counts once and only for the player it
// belongs to.
class MailboxTest : public ServerTest {
protected:
    // Only mail with an id above lastId is returned, so 0 asks for everything and a mail's own id
    // leaves that mail out.
    json Mails(const ClientSession& s, int lastId = 0) {
        return Get("/v2/mail/get_mail" + Query(s.token) + "&last_id=" + std::to_string(lastId));
    }
    json Claim(const ClientSession& s, int64_t id) {
        return SignedPost(s, "/v2/mail/claim_reward", json{{"email_id", id}}.dump());
    }
    // A receipt as the local store signs it.
    static std::string Receipt(const std::string& product, const std::string& transaction, const std::string& account,
                               const std::string& key = "rqm-store-receipt-key-3") {
        // The signature covers product, transaction, account and time, joined with "|" in this
        // order. The server accepts it only if the text and the key match its own, so a change to
        // either must be made on both sides. The time is fixed, which makes equal arguments give
        // an equal receipt.
        long long time = 1700000000;
        std::string signature =
            engine::HmacSha256Hex(key, product + "|" + transaction + "|" + account + "|" + std::to_string(time));
        return json{{"store", "local"}, {"product_id", product}, {"transaction_id", transaction},
                    {"account", account}, {"purchase_time", time}, {"signature", signature}}
            .dump();
    }
    // The product is named twice, here as "iap_id" and inside the receipt, which lets a test make
    // the two disagree.
    json Verify(const ClientSession& s, const std::string& product, const std::string& receipt) {
        return SignedPost(s, "/v2/purchase/verify_receipt", json{{"iap_id", product}, {"receipt", receipt}}.dump());
    }
};

TEST_F(MailboxTest, TheWelcomeMailIsSentOnceAndItsRewardIsClaimedOnce) {
    ClientSession s = NewPlayer();
    json first = Mails(s);
    ASSERT_EQ(first["success"], 1) << first.dump();
    // A copy of the list, which the reference to its first mail below relies on for the rest of
    // the test.
    json list = first["data"]["mail_list"];
    ASSERT_EQ(list.size(), 1u);
    const json& mail = list[0];
    EXPECT_EQ(mail["data"]["action_type"], "reward");
    EXPECT_EQ(mail["rewards"]["gold"], server::Mailbox::kWelcomeGold);
    EXPECT_EQ(mail["receiver_id"], s.player["uid"]);
    EXPECT_EQ(Mails(s)["data"]["mail_list"].size(), 1u);  // asked again: no second welcome
    EXPECT_TRUE(Mails(s, mail["id"].get<int>())["data"]["mail_list"].empty());

    // Balances are compared with their values before the claim, so the test does not depend on
    // what a new player starts with.
    int64_t goldBefore = LoadPlayer(s)["data"]["game_data"]["gold"];
    int64_t rubyBefore = LoadPlayer(s)["data"]["game_data"]["ruby"];
    json claim = Claim(s, mail["id"]);
    ASSERT_EQ(claim["success"], 1) << claim.dump();
    json game = LoadPlayer(s)["data"]["game_data"];
    EXPECT_EQ(game["gold"], goldBefore + server::Mailbox::kWelcomeGold);
    EXPECT_EQ(game["ruby"], rubyBefore + server::Mailbox::kWelcomeRuby);

    json again = Claim(s, mail["id"]);
    EXPECT_EQ(again["success"], 0);
    EXPECT_EQ(again["error_code"], server::kCodeMailClaimed);
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["gold"], goldBefore + server::Mailbox::kWelcomeGold);
}

TEST_F(MailboxTest, AnotherPlayersMailCannotBeClaimed) {
    ClientSession owner = NewPlayer("owner@example.com");
    ClientSession other = NewPlayer("other@example.com");
    int64_t id = Mails(owner)["data"]["mail_list"][0]["id"];
    json claim = Claim(other, id);
    EXPECT_EQ(claim["success"], 0);
    EXPECT_EQ(claim["error_code"], server::kCodeMailNotFound);
    // The refused claim by the other player must not use up the mail: the owner can still claim
    // it. An id that does not exist gets the same code as someone else's mail.
    EXPECT_EQ(Claim(owner, id)["success"], 1);
    EXPECT_EQ(Claim(owner, 99999)["error_code"], server::kCodeMailNotFound);
}

TEST_F(MailboxTest, AReceiptIsAcceptedOnceForItsOwnPlayerAndProduct) {
    ClientSession s = NewPlayer();
    ClientSession other = NewPlayer("other@example.com");
    std::string uid = s.player["uid"];
    struct Case {
        const char* what;
        std::string product, receipt;
        int code;
    };
    std::string good = Receipt("ruby_pack_1", "local.t1", uid);
    // The product is swapped after signing, and the request names the swapped product too. The two
    // names therefore agree, and only the signature can give the change away.
    json forged = json::parse(good);
    forged["product_id"] = "ruby_pack_3";
    // The order matters for the first two rows, which send the same receipt twice. The other
    // signed receipts have transaction ids of their own, so they are refused for the stated reason
    // and not as already used.
    const std::vector<Case> cases = {
        {"first use", "ruby_pack_1", good, 0},
        {"second use", "ruby_pack_1", good, server::kCodeReceiptUsed},
        {"another product named", "ruby_pack_2", Receipt("ruby_pack_1", "local.t2", uid), server::kCodeReceiptInvalid},
        {"fields changed after signing", "ruby_pack_3", forged.dump(), server::kCodeReceiptInvalid},
        {"signed with another key", "ruby_pack_1", Receipt("ruby_pack_1", "local.t3", uid, "guess"),
         server::kCodeReceiptInvalid},
        {"not a receipt", "ruby_pack_1", "{not json", server::kCodeReceiptInvalid},
    };
    for (const Case& c : cases) {
        json reply = Verify(s, c.product, c.receipt);
        EXPECT_EQ(reply["success"], c.code == 0 ? 1 : 0) << c.what << " " << reply.dump();
        if (c.code != 0) {
            EXPECT_EQ(reply["error_code"], c.code) << c.what;
        }
    }
    // Another player's purchase is not this player's.
    json stolen = Verify(other, "ruby_pack_1", Receipt("ruby_pack_1", "local.t4", uid));
    // The receipt is correctly signed, unused and names the right product; only the account inside
    // it differs from the player who sends it.
    EXPECT_EQ(stolen["error_code"], server::kCodeReceiptInvalid);
}

}  // namespace
}  // namespace servertest
