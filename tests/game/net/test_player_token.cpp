// The player token: fields, the session token, where it is kept, and that it never reaches the log.
#include <sys/stat.h>

#include <fstream>

#include "NetTestEnv.h"

namespace {

// Checks how APIHelper splits, stores and reloads the player token. Setting a token updates the
// copy in memory, the player id preference and the credential file. Restart() drops the memory and
// names the same file again, so what GetPlayerToken() returns afterwards has to come from storage.
class PlayerTokenTest : public NetTestEnv {
protected:
    // A restart: the in-memory token is gone, the stored one stays.
    void Restart() {
        APIHelper::ResetForTests();
        CredentialStore::Instance().SetFilePath((m_Dir / "credentials.json").string());
    }
    std::string CredentialPath() const { return (m_Dir / "credentials.json").string(); }
};

TEST_F(PlayerTokenTest, FieldsAndSessionToken) {
    struct Case {
        std::string token, playerId, session;
    };
    // Fields are split at the bar: the first is the player id, the third the session.
    // pid1|dev|sess|more gives sess, with the fourth field ignored, while pid3|dev has no third
    // field and gives an empty session.
    const Case cases[] = {
        {"pid1|dev|sess|more", "pid1", "sess"},
        {"pid2|dev|sess", "pid2", "sess"},
        {"pid3|dev", "pid3", ""},
        {"solo", "solo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        APIHelper::SetPlayerToken(c.token);
        EXPECT_EQ(GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_GAME_PLAYER_ID), c.playerId);
        EXPECT_EQ(APIHelper::GetSessionToken(), c.session);
        EXPECT_EQ(APIHelper::GetPlayerToken(), c.token);
    }
    APIHelper::ClearPlayerToken();
    EXPECT_EQ(APIHelper::GetSessionToken(), "");
}

TEST_F(PlayerTokenTest, LoggedInOnlyOnceTheTokenWasRead) {
    APIHelper::SetPlayerToken("pid|dev|sess");
    EXPECT_TRUE(APIHelper::IsLoggedIn());
    Restart();
    // IsLoggedIn() looks at memory and does not load the file, so after a start GetPlayerToken()
    // must run first.
    EXPECT_FALSE(APIHelper::IsLoggedIn());
    EXPECT_EQ(APIHelper::GetPlayerToken(), "pid|dev|sess");
    EXPECT_TRUE(APIHelper::IsLoggedIn());
}

TEST_F(PlayerTokenTest, ClearKeepsThePlayerId) {
    APIHelper::SetPlayerToken("pid|dev|sess");
    APIHelper::ClearPlayerToken();
    EXPECT_FALSE(APIHelper::IsLoggedIn());
    // The restart shows that the stored token was cleared too, not just the copy in memory.
    Restart();
    EXPECT_EQ(APIHelper::GetPlayerToken(), "");
    EXPECT_EQ(GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_GAME_PLAYER_ID), "pid");
}

TEST_F(PlayerTokenTest, KeptInAnOwnerOnlyFileNotInThePreferences) {
    APIHelper::SetPlayerToken("pid|dev|s3cr3t-session");
    struct stat st {};
    ASSERT_EQ(::stat(CredentialPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(GamePlayerPrefs::HasKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN));
    std::ifstream prefs(engine::PreferenceStore::Instance().FilePath());
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_EQ(text.str().find("s3cr3t-session"), std::string::npos);
}

TEST_F(PlayerTokenTest, PlainPreferenceTokenStillReadAndMovedOnNextSet) {
    // A token in the plain preference is still found when no other is stored; the next set writes
    // the credential file and removes the preference key.
    GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN, "old|dev|legacy");
    EXPECT_EQ(APIHelper::GetPlayerToken(), "old|dev|legacy");
    APIHelper::SetPlayerToken("new|dev|fresh");
    EXPECT_FALSE(GamePlayerPrefs::HasKey(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN));
    Restart();
    EXPECT_EQ(APIHelper::GetPlayerToken(), "new|dev|fresh");
}

TEST_F(PlayerTokenTest, CorruptCredentialFileStartsEmpty) {
    {
        // The block closes the stream, so the broken text is on disk before Restart() makes the
        // next read go there.
        std::ofstream out(CredentialPath());
        out << "{broken";
    }
    Restart();
    EXPECT_EQ(APIHelper::GetPlayerToken(), "");
    EXPECT_NE(LogText().find("credential file"), std::string::npos);
}

TEST_F(PlayerTokenTest, TokenNeverReachesTheLog) {
    m_Net.Install();
    m_Net.Reply(0);
    m_Net.Reply(404);
    APIHelper::SetPlayerToken("pid|dev|topsecret");
    Answer<DataServices::API::Response::LoadAllGearsResponse> a, b;
    APIService::getInstance().V2_LoadPlayerData(APIHelper::GetPlayerToken(), a.Callback());
    APIService::getInstance().GetEndlessRank(APIHelper::GetPlayerToken(), nullptr);
    ASSERT_TRUE(a.Wait());
    PumpFor(0.05);
    EXPECT_EQ(APIHelper::MaskToken("pid|dev|topsecret"), "pid|***");
    EXPECT_EQ(LogText().find("topsecret"), std::string::npos);
    // Finding the path shows that the log did record the request, so the missing token above is
    // not just an empty log.
    EXPECT_NE(LogText().find("/v2/player/load_player_data"), std::string::npos);
}

}  // namespace
