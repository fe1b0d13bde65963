// The composition root: after the game's components are registered and its connections installed, no
// declared connection point is left on its fallback, and the installed ones give the real answers.
#include "GameConnections.h"
#include "GameComponents.h"
#include "engine/core/ConnectionPoint.h"
#include "game/services/ServicesTestEnv.h"
#include "net/APIHelper.h"

namespace {

class GameConnectionsTest : public ServicesTestEnv {
protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        RegisterGameComponents();
        InstallGameConnections();
    }
    void TearDown() override {
        APIHelper::ResetForTests();
        ServicesTestEnv::TearDown();
    }
};

TEST_F(GameConnectionsTest, EveryDeclaredConnectionPointIsInstalled) {
    std::string missing;
    for (const std::string& name : engine::ConnectionPointBase::NotInstalled()) missing += name + " ";
    EXPECT_EQ(missing, "");
    EXPECT_FALSE(engine::ConnectionPointBase::All().empty());
}

// The segment rule asks whether the player is signed in; the token now lives with the server client, so
// a real sign-in (not a test stand-in) must make a paying player "iap".
TEST_F(GameConnectionsTest, APayingPlayerIsSegmentIapAfterARealSignIn) {
    RemoteDefaults defaults = MyFirebase::LoadDefaultData();
    defaults[MyFirebase::USER_SEGMENT_FILTER()] = R"({"purchase_count": 1, "ad_watched": 2, "level": 6})";
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    DBGameData payer;
    payer.level = 3;
    payer.data = std::make_shared<DBUserProperty>();
    payer.data->purchase_count = 2;
    APIHelper::ClearPlayerToken();
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "reward");
    APIHelper::SetPlayerToken("p1|dev|session");
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "iap");
    APIHelper::ClearPlayerToken();
    EXPECT_EQ(UserSegmentUtils::GetDefaultUserSegment(&payer), "reward");
}

}  // namespace
