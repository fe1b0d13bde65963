// Game-server logins with a hub access token, and player creation.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Follows the ways into the game server: a hub access token with a device id, a guest created
// without an account, and later logins with the player's own token. HubAccessToken supplies the
// account side, GameLogin trades it for a session, and SessionOf unpacks the reply for the next
// requests. The tests fix which player an account, a device and an update type lead to, and which
// code a refusal carries.
class LoginTest : public ServerTest {};

TEST_F(LoginTest, FirstHubLoginCreatesThePlayerWithTheDeviceId) {
    std::string access = HubAccessToken("one@example.com");
    auto result = GameLogin(access, "device-guid-1");
    ClientSession session = SessionOf(result);
    json data = Body(result)["data"];

    // Token form: player id, issue time, session token.
    ASSERT_EQ(std::count(session.token.begin(), session.token.end(), '|'), 2) << session.token;
    // The device id sent by the client becomes the player id, and with it the first part of the
    // token.
    EXPECT_EQ(session.token.substr(0, session.token.find('|')), "device-guid-1");
    EXPECT_EQ(session.SessionToken().size(), 48u);
    EXPECT_EQ(data["player_id"], "device-guid-1");
    EXPECT_EQ(data["player"]["uid"], "device-guid-1");
    EXPECT_EQ(data["player"]["username"], "Player One");
    EXPECT_EQ(data["player"]["email"], "one@example.com");
    EXPECT_FALSE(data["player"]["auth_id"].get<std::string>().empty());
    // The layout part holds the key part, so the filled template depends on the session token.
    EXPECT_NE(session.layout.find(session.key), std::string::npos);
    EXPECT_EQ(session.key.find('|'), std::string::npos);
}

TEST_F(LoginTest, LaterLoginsFindTheLinkedPlayer) {
    // One hub token serves both logins, so using it must not spend it.
    std::string access = HubAccessToken("one@example.com");
    ClientSession first = SessionOf(GameLogin(access, "device-a"));
    ClientSession again = SessionOf(GameLogin(access, "device-a"));
    EXPECT_EQ(again.player["uid"], "device-a");
    EXPECT_NE(again.token, first.token);  // a session per login
    // The earlier session keeps working until it is replaced on its own device.
    EXPECT_EQ(LoadPlayer(first).value("success", 0), 1);
}

TEST_F(LoginTest, AnotherDeviceGetsTheLinkChoiceThenTheAccount) {
    std::string access = HubAccessToken("one@example.com");
    ClientSession owner = SessionOf(GameLogin(access, "device-a"));
    // Gives the account's player values that a new player would not have, so the refusal below can
    // be seen to describe this very player.
    HashedPost(
        owner, "/v2/game_data/update_game_data",
        json{{"level", 4}, {"exp", 30}, {"ruby", 77}, {"gold_change", 0}, {"asset_source", ""}}.dump());

    // With the default update type, a device other than the player's own gets error 3 along with
    // the stored level, experience and ruby, and no session.
    json refused = Body(GameLogin(access, "device-b"));
    EXPECT_EQ(refused["success"], 0);
    EXPECT_EQ(refused["error_code"], 3);
    EXPECT_EQ(refused["data"]["slevel"], 4);
    EXPECT_EQ(refused["data"]["sexp"], 30);
    EXPECT_EQ(refused["data"]["sruby"], 77);

    // Both explicit choices end at the account's player; device-b never becomes a player id.
    for (int updateType : {1, 2}) {
        ClientSession chosen = SessionOf(GameLogin(access, "device-b", updateType));
        EXPECT_EQ(chosen.player["uid"], "device-a") << "update_type " << updateType;
    }
}

TEST_F(LoginTest, RefusedLogins) {
    std::string access = HubAccessToken("one@example.com");
    struct Case {
        std::string accessToken;
        std::string playerId;
        int updateType;
        int code;
    };
    // None of these logins may succeed, because the last two rows need an account that still has
    // no player. A plain login with device-a and a valid token would create one.
    const Case cases[] = {
        {"", "device-a", 0, 1220},                  // no hub token
        {"0123456789abcdef", "device-a", 0, 1220},  // unknown hub token
        {access, "", 0, 8},                         // no player for the account and none on the device
        {access, "device-a", 2, 8},                 // a sync with no server player to take
    };
    for (const Case& c : cases) {
        json body = Body(GameLogin(c.accessToken, c.playerId, c.updateType));
        EXPECT_EQ(body["success"], 0) << c.playerId;
        EXPECT_EQ(body["error_code"], c.code)
            << "token '" << c.accessToken << "' player '" << c.playerId << "'";
    }
    // A well-formed social login is refused with its own code, 123, while a body that cannot be
    // parsed gets the general 13.
    json social = {{"ftoken", "id-token"}, {"update_type", 0}, {"f_user_id", "u1"}};
    json body = Body(PostJson("/login/login_quillon?player_id=device-a&provider_id=AND_Home", social.dump()));
    EXPECT_EQ(body["error_code"], 123);
    EXPECT_EQ(Body(PostJson("/login/login_quillon?player_id=x", "not json"))["error_code"], 13);
}

TEST_F(LoginTest, DevicePlayerOfAnotherAccountIsNotTakenOver) {
    // The first account has to log in first so that the device id is already taken when the second
    // arrives; the second then gets a player under another uid.
    ClientSession first = SessionOf(GameLogin(HubAccessToken("one@example.com"), "shared-device"));
    ClientSession second = SessionOf(GameLogin(HubAccessToken("two@example.com"), "shared-device"));
    EXPECT_EQ(first.player["uid"], "shared-device");
    EXPECT_NE(second.player["uid"], "shared-device");
}

TEST_F(LoginTest, CreatePlayerNeverHandsOutAnExistingPlayer) {
    json request = {{"uid", "guest-1"},          {"name", "Guest"},      {"email", nullptr},
                    {"auth_id", nullptr},        {"avatar", nullptr},    {"country_code", ""},
                    {"config_set_name", "main"}, {"os_type", "android"}, {"last_config", 39},
                    {"first_config", 39},        {"client_version", 39}};
    auto created = PostJson("/v2/player/create_player", request.dump());
    json data = Body(created)["data"];
    EXPECT_EQ(data["player_uid"], "guest-1");
    EXPECT_EQ(data["is_new_user"], true);
    EXPECT_FALSE(created->get_header_value("s").empty());

    // The identical request is sent again. As the uid is taken, the server makes a new player with
    // its own uid and token instead of failing or returning the first one.
    json again = Body(PostJson("/v2/player/create_player", request.dump()))["data"];
    EXPECT_NE(again["player_uid"], "guest-1");
    EXPECT_NE(again["token"], data["token"]);
}

TEST_F(LoginTest, FirstLoginAndDeviceLoginUseThePlayerToken) {
    ClientSession guest;
    {
        auto created =
            PostJson("/v2/player/create_player", json{{"uid", "guest-2"}, {"name", "Guest"}}.dump());
        json data = Body(created)["data"];
        // Only the token is filled in, as it is all the next request needs from the guest.
        guest.token = data["token"];
    }
    // Two tokens travel together: the hub token in the body names the account, the guest's token
    // in the query names the player to link. The account has no player yet, so the guest keeps its
    // uid and becomes the account's player.
    json body = {{"update_type", 0}, {"access_token", HubAccessToken("one@example.com")}};
    ClientSession linked =
        SessionOf(PostJson("/login/login_firebase_first" + Query(guest.token), body.dump()));
    EXPECT_EQ(linked.player["uid"], "guest-2");

    // Uses the token from the linking step, not the guest's earlier one. The joined string is a
    // temporary that lives until the end of the whole expression, so the pointer from c_str() is
    // valid during the request.
    auto device = m_Client->Get(("/login/login_device" + Query(linked.token) +
                                 "&config_set_name=main&client_version=39&version_code=39")
                                    .c_str());
    json data = Body(device)["data"];
    EXPECT_EQ(data["player"]["uid"], "guest-2");
    EXPECT_EQ(data["game_data"]["playerUid"], "guest-2");
    EXPECT_EQ(data["need_reload"], false);
    EXPECT_FALSE(device->get_header_value("s").empty());
}

}  // namespace
}  // namespace servertest
