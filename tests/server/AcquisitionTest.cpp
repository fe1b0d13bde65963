// The user-acquisition endpoints: install and purchase records.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Posts purchase and install records to the server and checks the status in the reply, then counts
// stored purchases in the database itself. Post carries the game id and token in the query, and
// PurchaseRows goes past the server to the ua_purchases table. The derived fixture repeats the
// calls against a server that has a game id and token configured.
class AcquisitionTest : public ServerTest {
protected:
    json Post(const std::string& path, const std::string& body, const std::string& gameId = "g1",
              const std::string& token = "t1") {
        // The values go into the query as they are, without escaping, so callers must pass text
        // that is already fit for a URL.
        std::string query = "?game_id=" + gameId + "&token=" + token + "&app_version=1.0.39";
        auto result = m_Client->Post((path + query).c_str(), body, "application/json");
        return Body(result);
    }

    // Destroys the server before opening its database file, so it has to be the last step of a
    // test: no Post can follow it. Gives -1 when the count cannot be read.
    int PurchaseRows() {
        m_Server.reset();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ua_purchases", -1, &stmt, nullptr);
        int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }
};

TEST_F(AcquisitionTest, APurchaseIsCountedOncePerTransaction) {
    json purchase = {{"userId", "adid-1"}, {"iapId", "pack_1"}, {"receipt", "r"},
                     {"price", 0.99},      {"isoCode", "USD"},  {"transactionId", "tx-1"}};
    EXPECT_EQ(Post("/iap", purchase.dump())["status"], 1);
    // The client resends a cached purchase until it is accepted: the resend is accepted, not counted.
    EXPECT_EQ(Post("/iap", purchase.dump())["status"], 1);
    // Only the transaction id changes, so it alone decides what counts as a new purchase: three
    // accepted posts, with tx-1, tx-1 and tx-2, leave two rows.
    purchase["transactionId"] = "tx-2";
    EXPECT_EQ(Post("/iap", purchase.dump())["status"], 1);
    EXPECT_EQ(PurchaseRows(), 2);
}

TEST_F(AcquisitionTest, BrokenRecordsAreRefused) {
    struct Case {
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"/iap", R"({"userId":"adid-1","iapId":"pack_1"})"},  // no transaction id
        {"/iap", "garbage"},
        {"/user-acquisition", R"({"gameId":"g1","network":"x"})"},  // no user id
        {"/user-acquisition", "[]"},
    };
    for (const Case& c : cases) {
        json reply = Post(c.path, c.body);
        EXPECT_EQ(reply["status"], 0) << c.path << " " << c.body;
        EXPECT_NE(reply["error_code"], 0) << c.body;
        EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << c.body;
    }
}

TEST_F(AcquisitionTest, InstallRecordIsAccepted) {
    json install = {{"gameId", "g1"},        {"userId", "adid-1"}, {"network", "Organic"},
                    {"campaign", ""},        {"adgroup", ""},      {"creative", ""},
                    {"platform", "android"}, {"source", "Adjust"}, {"rawData", "{}"}};
    EXPECT_EQ(Post("/user-acquisition", install.dump())["status"], 1);
    // An install record sent a second time is accepted again, just like a resent purchase.
    EXPECT_EQ(Post("/user-acquisition", install.dump())["status"], 1);
}

class AcquisitionTokenTest : public AcquisitionTest {
protected:
    // Starts from the base options and sets just the two acquisition values, so the rest of the
    // server is configured as in the other tests.
    server::ServerOptions Options() override {
        server::ServerOptions opts = ServerTest::Options();
        opts.uaGameId = "g1";
        opts.uaToken = "t1";
        return opts;
    }
};

TEST_F(AcquisitionTokenTest, ConfiguredGameIdAndTokenMustMatch) {
    const std::string purchase = R"({"userId":"a","iapId":"p","transactionId":"tx-9"})";
    EXPECT_EQ(Post("/iap", purchase, "g1", "wrong")["status"], 0);
    EXPECT_EQ(Post("/iap", purchase, "g2", "t1")["status"], 0);
    // The same body that was refused twice is accepted here, which shows that the refusals came
    // from the token and the game id and not from the record.
    EXPECT_EQ(Post("/iap", purchase, "g1", "t1")["status"], 1);
}

}  // namespace
}  // namespace servertest
