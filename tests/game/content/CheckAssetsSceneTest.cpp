// The asset check scene's retries when the bundle server cannot be reached.
#include <gtest/gtest.h>

#include "app/PopupMessage.h"
#include "content/AssetBundleManager.h"
#include "content/SceneCheckAssets.h"
#include "engine/core/GameObject.h"
#include "game/app/AppTestEnv.h"

namespace {

// Aims the bundle downloads at a port that refuses them and steps the scene until it stops
// retrying by itself and opens a popup. The server, the download switch and the scene's flags are
// static, so SetUp fixes them before a scene exists and TearDown puts the server and the switch
// back for later tests.
class CheckAssetsSceneTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        AssetBundleManager::SetBundleServer("127.0.0.1:1");  // nothing listens there
        AssetBundleManager::s_ForegroundDownloadWithoutSwitch = true;
        SceneCheckAssets::IS_ADDITIONAL_ASSETS = false;
        SceneCheckAssets::ActionNext = nullptr;
    }
    void TearDown() override {
        AssetBundleManager::SetBundleServer("127.0.0.1:8090");
        AssetBundleManager::s_ForegroundDownloadWithoutSwitch = false;
        AppTest::TearDown();
    }
};

TEST_F(CheckAssetsSceneTest, TwoPreparationFailuresRetryQuietlyAndTheThirdAsks) {
    auto* scene = engine::GameObject::Create("Check")->AddComponent<SceneCheckAssets>();
    ASSERT_TRUE(StepUntil([&] { return scene->m_CountRetry == 2; }, 600));
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return PopupMessage::GetIfExists() != nullptr; }, 300));
    PopupMessage* popup = PopupMessage::GetIfExists();
    EXPECT_EQ(popup->m_LbTitle, "DOWNLOAD RESOURCES FAIL!");
    EXPECT_EQ(popup->m_LbMiddle, "RETRY");
    // The counter covers quiet retries only: the third failure opens the popup and leaves it at 2.
    EXPECT_EQ(scene->m_CountRetry, 2);
}

TEST_F(CheckAssetsSceneTest, ProgressText) {
    // 1 of 4 MB is 25 percent; sizes and percentage are all printed with two decimals.
    EXPECT_EQ(SceneCheckAssets::FormatProgress("Downloading resources", 1, 4),
              "Downloading resources: 1.00/4.00(MB) (25.00 %)");
}

}  // namespace
