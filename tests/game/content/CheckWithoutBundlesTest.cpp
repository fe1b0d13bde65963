// The asset check scene in this build's configuration: with the bundle switch off nothing is needed or
// registered, so the check passes at once and shows it, then runs its next action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/SceneCheckAssets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/AppTestEnv.h"
#include "game/content/LoopbackServer.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"

namespace {

// Runs the scene with its text and bar attached and watches it from three sides: how often
// ActionNext ran, which log events reached the sink, and whether the loopback server saw a
// request. The action and the sink are static hooks that capture the fixture, so TearDown clears
// both before the fixture is destroyed.
class CheckWithoutBundlesTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        AssetBundleManager::SetBundleServer(server.HostAndPort());
        SceneCheckAssets::IS_ADDITIONAL_ASSETS = false;
        SceneCheckAssets::ActionNext = [this] { ++m_NextRuns; };
        MVGameLog::SetSink([this](const std::string& name, const LogParams&) { m_Events.push_back(name); });
    }
    void TearDown() override {
        // Flushing while the sink is still set delivers waiting events to this fixture, so they
        // cannot spill into a later test.
        MVGameLog::Flush();
        MVGameLog::SetSink(nullptr);
        SceneCheckAssets::ActionNext = nullptr;
        AssetBundleManager::SetBundleServer("127.0.0.1:8090");
        AppTest::TearDown();
    }
    bool Sent(const char* event) {
        // Events may still be queued, so they are pushed to the sink before the search; otherwise
        // an absent event would prove nothing.
        MVGameLog::Flush();
        return std::find(m_Events.begin(), m_Events.end(), event) != m_Events.end();
    }
    SceneCheckAssets* MakeScene() {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::GameObject* tip = engine::GameObject::Create("TxtTip", root->GetTransform());
        engine::GameObject* bar = engine::GameObject::Create("PrgBar", root->GetTransform());
        m_Tip = tip->AddComponent<engine::Text>();
        m_Bar = bar->AddComponent<engine::Slider>();
        auto* scene = root->AddComponent<SceneCheckAssets>();
        // Text and bar are attached after AddComponent but before the first Step, so they are in
        // place when the scene starts to update.
        scene->txtTip = m_Tip;
        scene->m_PrgBar = m_Bar;
        return scene;
    }

    LoopbackServer server;
    engine::Text* m_Tip = nullptr;
    engine::Slider* m_Bar = nullptr;
    int m_NextRuns = 0;
    std::vector<std::string> m_Events;
};

TEST_F(CheckWithoutBundlesTest, TheCheckPassesAtOnceShowsAFullBarAndMovesOn) {
    // The rest holds only while no download is needed, so the test stops here if that changes.
    ASSERT_FALSE(AssetBundleManager::CheckNeedDownloadAssets());
    MakeScene();
    Step(0.1f);
    EXPECT_TRUE(m_Bar->GetGameObject()->activeSelf());
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 1);
    EXPECT_EQ(m_Tip->GetText(), "Checking resources: 100%");
    EXPECT_EQ(m_NextRuns, 0);  // half a second after the check
    // Brings the total to 0.6 seconds, past the half second delay, and the action has run exactly
    // once.
    Step(0.5f);
    EXPECT_EQ(m_NextRuns, 1);
    EXPECT_EQ(server.TotalRequests(), 0);  // no bundle server is asked
    EXPECT_TRUE(AssetBundleManager::getInstance()->m_ListAB.empty());
    // Only the start event is sent on this path, so code that waits for a finish event would not
    // see one here.
    EXPECT_TRUE(Sent(MVGameLogCode::start_check_bundle));
    EXPECT_FALSE(Sent(MVGameLogCode::finish_check_bundle));  // nothing was downloaded
    EXPECT_FALSE(Sent(MVGameLogCode::error_check_bundle));
}

}  // namespace
