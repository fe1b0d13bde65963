// The shell's shipped templates and scenes load without a single content error.
#include <gtest/gtest.h>

#include "app/AppComponents.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/ui/UiRenderer.h"
#include "game/app/AppTestEnv.h"

namespace {

class ShippedContentTest : public apptest::AppTest {};

TEST_F(ShippedContentTest, TemplatesAndScenesLoadCleanly) {
    // The renderer and the component types come before any load, because templates refer to
    // components by type name.
    engine::InstallUiRenderer();
    RegisterAppComponents();
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    const char* paths[] = {"Prefabs/Manager/ScreenLoading",
                           "Prefabs/Manager/SoundManager",
                           "Prefabs/Manager/SoundConfig",
                           "Prefabs/Manager/AssetBundleManager",
                           "Prefabs/UI/Common/PopupLoading",
                           "Prefabs/UI/Common/PopupMessage",
                           "Prefabs/UI/Common/PopupUpdate",
                           "Prefabs/Utils/Toast",
                           "Prefabs/UI/MyPopup",
                           "Prefabs/Test/PopupSelectServer",
                           "Prefabs/Utils/MyMiniProfiler",
                           "Prefabs/SoundObject"};
    for (const char* path : paths) {
        auto loaded = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(loaded, nullptr) << path;
        // Creating an instance can log errors that loading alone does not show. A failed load is
        // skipped so that the remaining paths are still checked.
        if (std::string(path).rfind("Prefabs/", 0) == 0 && loaded) engine::Instantiate(loaded);
    }
    std::string sceneText;
    // Stops the test here on failure, since parsing an empty text would throw.
    ASSERT_TRUE(engine::Resources::ReadFile(engine::Resources::FilePath("Scenes/SceneCheckAssets", ".json"),
                                            sceneText));
    for (const auto& object : nlohmann::json::parse(sceneText).at("objects")) {
        // Scene objects are only parsed, not created.
        engine::TemplateNode node;
        EXPECT_TRUE(engine::ObjectTemplate::ParseNode(object, "SceneCheckAssets.json", "", node));
    }
    std::lock_guard lock(m_LogMutex);
    // Any line fails the test, whatever its level. Calling front is valid because the message is
    // evaluated only when the check fails, and then the log has at least one line.
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();
}

}  // namespace
