// The partner hub's registration and login.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Drives the hub's /auth/register and /auth/login over HTTP and checks status, JSON body and what
// ends up on disk. Registration is exercised with raw posts, while the login and storage tests
// first call HubRegister so that an account exists. The last test shuts the server down and reads
// its database file directly with SQLite.
class HubTest : public ServerTest {};

TEST_F(HubTest, RegistrationAppliesTheFormRules) {
    struct Case {
        const char* email;
        const char* password;
        const char* name;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"ann@example.com", "pass", "Ann", 200, "Account created."},
        {"bob@example.com", "pass", "B", 400, "Name needs 2 to 20 characters."},
        {"bob@example.com", "pass", "Bob Bobbington Bobbs X", 400, "Name needs 2 to 20 characters."},
        {"bo", "pass", "Bob", 400, "User name needs 3 to 32 characters."},
        {"bob smith", "pass", "Bob", 400, "User name: use only letters, numbers and . _ - @"},
        {"bob@example.com", "abc", "Bob", 400, "Password needs 4+ characters."},
        {"ANN@example.com", "other", "Ann Two", 409, "An account with this user name already exists."},
    };
    for (const Case& c : cases) {
        json body = {{"email", c.email}, {"password", c.password}, {"fullName", c.name}};
        auto result = PostJson("/auth/register", body.dump());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << c.email << " / " << c.name;
        EXPECT_EQ(json::parse(result->body).value("message", ""), c.message) << c.email;
    }
}

TEST_F(HubTest, LoginAnswersTheUserAndAnAccessToken) {
    HubRegister("ann@example.com", "secret1", "Ann");
    auto result = PostJson("/auth/login", R"({"email":"ann@example.com","password":"secret1"})");
    json body = Body(result);
    EXPECT_EQ(body["accessToken"].get<std::string>().size(), 64u);
    EXPECT_EQ(body["tokenType"], "Bearer");
    EXPECT_GT(body["expiresIn"].get<int>(), 0);
    EXPECT_EQ(body["user"]["email"], "ann@example.com");
    EXPECT_EQ(body["user"]["fullName"], "Ann");
    EXPECT_TRUE(body["user"]["id"].is_number_integer());
}

TEST_F(HubTest, RefusedLoginsCarryMessageAndCode) {
    HubRegister("ann@example.com", "secret1", "Ann");
    struct Case {
        const char* body;
        int status;
    };
    // A JSON object without a password is answered like a wrong password, with 401; only a body
    // that is no JSON object gets 400. An unknown account gets the same status as a wrong
    // password.
    const Case cases[] = {
        {R"({"email":"ann@example.com","password":"wrong"})", 401},
        {R"({"email":"nobody@example.com","password":"secret1"})", 401},
        {R"({"email":"ann@example.com"})", 401},
        {"email=ann&password=secret1", 400},  // not JSON at all
        {R"(["ann@example.com","secret1"])", 400},
        {"", 400},
    };
    for (const Case& c : cases) {
        auto result = PostJson("/auth/login", c.body);
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        // Parsing without exceptions turns a malformed answer into a discarded value, so the next
        // check fails with the body printed instead of the test ending in a throw.
        json refusal = json::parse(result->body, nullptr, false);
        ASSERT_TRUE(refusal.is_object()) << result->body;
        EXPECT_EQ(refusal.value("code", 0), c.status) << c.body;
        EXPECT_FALSE(refusal.value("message", "").empty()) << c.body;
    }
    // The server is still answering after the broken bodies.
    EXPECT_EQ(
        Body(PostJson("/auth/login", R"({"email":"ann@example.com","password":"secret1"})"))["user"]["email"],
        "ann@example.com");
}

TEST_F(HubTest, PasswordIsNotStoredInTheClear) {
    HubRegister("ann@example.com", "very-secret-pw", "Ann");
    m_Server.reset();  // closes the database
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Selecting every column means a column added to the table later is searched as well.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM hub_accounts", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        // SQLite returns a null pointer for an SQL NULL, and a std::string must not be built from
        // one, so NULL counts as empty text.
        const unsigned char* text = sqlite3_column_text(stmt, i);
        std::string value = text ? reinterpret_cast<const char*>(text) : "";
        EXPECT_EQ(value.find("very-secret-pw"), std::string::npos) << "column " << i;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
}  // namespace servertest
