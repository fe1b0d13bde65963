// The shipped level-object templates and the world-1 maps that place them build without a logged error
// (a wrong reference path, a colour in the wrong form or an unknown field would each log one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "game/app/AppTestEnv.h"
#include "GameComponents.h"

namespace {

class LevelContentTest : public apptest::AppTest {};

TEST_F(LevelContentTest, TemplatesAndMapsBuildCleanly) {
    RegisterGameComponents();
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    std::vector<std::string> errors;
    engine::SetLogListener([&errors](engine::LogLevel level, std::string_view line) {
        // Content errors name their file; the test's own empty data folder logs others.
        if (level == engine::LogLevel::Error && line.find(".json:") != std::string_view::npos) errors.emplace_back(line);
    });
    std::vector<std::string> paths;
    for (const char* folder : {"LevelDesign/Environment", "LevelDesign/Items", "LevelDesign/ItemSupport",
                               "LevelDesign/Level/StoryMode/Act_1"})
        for (const std::string& path : engine::Resources::ListAll<engine::ObjectTemplate>(folder)) paths.push_back(path);
    EXPECT_GT(paths.size(), 30u);
    for (const std::string& path : paths) {
        auto loaded = engine::Resources::Load<engine::ObjectTemplate>(path);
        ASSERT_NE(loaded, nullptr) << path;
        engine::GameObject* object = engine::Instantiate(loaded);
        EXPECT_NE(object, nullptr) << path;
        if (object) engine::Destroy(object);
        engine::Engine::Instance().Frame(0.02f);
    }
    engine::SetLogListener(nullptr);
    for (const std::string& line : errors) ADD_FAILURE() << line;
}

}  // namespace
