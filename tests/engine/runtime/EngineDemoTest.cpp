// The showcase scene: every module working together in one scene file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/runtime/EngineDemo.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// Runs the full engine runtime on a null device, stepped by hand, so the scene's progress follows
// the number of frames and not the real clock.
class EngineDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Instance().Reset();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        engine::SetLogToStderr(false);
        engine::SetLogListener([this](engine::LogLevel level, std::string_view text) {
            // Only errors are kept, so warnings and information from the scene do not fail the
            // test.
            if (level == engine::LogLevel::Error) m_Errors.emplace_back(text);
        });
        engine::InstallEngineRuntime(&m_Device);
    }
    void TearDown() override {
        // The listener captured this fixture and is removed before the reset, so errors logged
        // during the reset are not collected.
        engine::SetLogListener({});
        engine::Engine::Instance().Reset();
    }
    // Steps whole frames of 1/60 s until the sum reaches the given time: Run(3) is about 180
    // frames, give or take one for float rounding. Zero runs none.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine::Engine::Instance().Frame(1.0f / 60);
    }

    engine::NullRenderDevice m_Device{1280, 720};
    std::vector<std::string> m_Errors;
};

TEST_F(EngineDemoTest, SceneLoadsCleanlyAndEveryModulePlaysItsPart) {
    auto load = engine::SceneManager::Instance().LoadSceneAsync("EngineDemo");
    // The load is asynchronous, so frames must pass before it can be reported as done; 0.2 s is
    // about 12 of them.
    Run(0.2f);
    ASSERT_TRUE(load->isDone);
    ASSERT_FALSE(load->failed);

    engine::GameObject* crate = engine::GameObject::Find("World/Crate 2");
    ASSERT_NE(crate, nullptr);
    // The height is read after the loading frames, in which the crate may already have moved, so
    // the drop is measured from here.
    float startY = crate->GetTransform()->GetPosition().y;
    Run(3);
    float endY = crate->GetTransform()->GetPosition().y;
    EXPECT_LT(endY, startY - 1) << "the crate falls";
    EXPECT_GT(endY, -4.0f) << "and comes to rest on a platform, not through it";

    auto* counter = engine::FindObjectOfType<engine::DemoFireCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_GT(counter->FireCount(), 0) << "the skeleton's fire animation raises its event";

    engine::GameObject* content = engine::GameObject::Find("Canvas/List/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_GT(content->GetTransform()->ChildCount(), 3) << "the list made its visible cells";
    EXPECT_LT(content->GetTransform()->ChildCount(), 40) << "and only those";

    engine::GameObject* drop = engine::GameObject::Find("Canvas/Drop Button");
    ASSERT_NE(drop, nullptr);
    // The count is taken just before the click, so objects created earlier by the scene do not
    // count as the dropped crate.
    size_t before = engine::Engine::Instance().Objects().size();
    drop->GetComponent<engine::Button>()->Click();
    Run(0.1f);
    EXPECT_GT(engine::Engine::Instance().Objects().size(), before) << "the button drops another crate";

    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

}  // namespace
