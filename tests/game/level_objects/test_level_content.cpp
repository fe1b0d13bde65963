// The shipped level-object templates and the world-1 maps that place them build without a logged error
// (a wrong reference path, a colour in the wrong form or an unknown field would each log one).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "game/app/AppTestEnv.h"
#include "GameComponents.h"
#include "level/ItemSupport.h"
#include "level/TrapController.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"

namespace {

class LevelContentTest : public apptest::AppTest {};

TEST_F(LevelContentTest, TemplatesAndMapsBuildCleanly) {
    // Templates name their components by type, so the game's types are registered before the first
    // template is built.
    RegisterGameComponents();
    // Points loading at the shipped assets in place of the data folder that the test environment
    // set up.
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    std::vector<std::string> errors;
    // Errors are gathered instead of failing at once, so one run lists every bad template. Each
    // line arrives as a view and is copied into a string, because the text behind a view need not
    // outlive the call.
    engine::SetLogListener([&errors](engine::LogLevel level, std::string_view line) {
        // Content errors name their file; the test's own empty data folder logs others.
        if (level == engine::LogLevel::Error && line.find(".json:") != std::string_view::npos) errors.emplace_back(line);
    });
    std::vector<std::string> paths;
    for (const char* folder : {"LevelDesign/Environment", "LevelDesign/Items", "LevelDesign/ItemSupport",
                               "LevelDesign/Level/StoryMode/Act_1"})
        for (const std::string& path : engine::Resources::ListAll<engine::ObjectTemplate>(folder)) paths.push_back(path);
    // An empty or wrongly named folder would make the loop below pass with nothing checked; asking
    // for more than 30 paths rules that out.
    EXPECT_GT(paths.size(), 30u);
    for (const std::string& path : paths) {
        auto loaded = engine::Resources::Load<engine::ObjectTemplate>(path);
        // Stops here on a failed load, as the template is needed for Instantiate on the next line.
        ASSERT_NE(loaded, nullptr) << path;
        engine::GameObject* object = engine::Instantiate(loaded);
        EXPECT_NE(object, nullptr) << path;
        if (object) engine::Destroy(object);
        // The listener is still set while this frame runs, so an error logged by the frame itself
        // is caught along with those from building.
        engine::Engine::Instance().Frame(0.02f);
    }
    engine::SetLogListener(nullptr);
    // One failure for each gathered line, with the file named in the text.
    for (const std::string& line : errors) ADD_FAILURE() << line;
}

TEST_F(LevelContentTest, WorldOneRoomsBuildEveryTrapAndItemTheirDataNames) {
    RegisterGameComponents();
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    std::vector<std::string> warnings;
    engine::SetLogListener([&warnings](engine::LogLevel level, std::string_view line) {
        // Warnings count here as well as errors, but only those that report something as not
        // found. Unlike the test above, the line does not have to name a file.
        if (level != engine::LogLevel::Info && (line.find("not found") != std::string_view::npos)) warnings.emplace_back(line);
    });
    size_t traps = 0, items = 0;
    std::set<int> kinds;
    for (const std::string& path : engine::Resources::ListAll<engine::ObjectTemplate>("LevelDesign/Level/StoryMode/Act_1")) {
        // Each map is built, examined and destroyed before the next, so the counts taken from a
        // room belong to that room alone.
        engine::GameObject* map = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>(path));
        auto* room = map->GetComponent<MissionStoryModeController>();
        ASSERT_NE(room, nullptr) << path;
        // Turns the room's data into its record and controllers. The size comparisons below mean
        // nothing until it has succeeded, hence the assert.
        ASSERT_TRUE(room->ExtractMapData()) << path;
        // One controller for each record: a record whose template could not be built would leave
        // the two sizes unequal.
        EXPECT_EQ(room->m_ListTrapController.size(), room->m_RoomModel->m_ListTrapData.size()) << path;
        EXPECT_EQ(room->m_ListItemController.size(), room->m_RoomModel->m_ListItemsData.size()) << path;
        for (const auto& trap : room->m_ListTrapController) {
            // Equal sizes do not rule out an empty entry, so each one is checked before it is
            // used.
            ASSERT_TRUE(trap) << path;
            kinds.insert(static_cast<int>(trap->m_TrapData->m_TrapType));
            // Placed where its record says, under the room's trap holder.
            EXPECT_FLOAT_EQ(trap->GetTransform()->GetLocalPosition().x, trap->m_TrapData->m_Position.x) << path;
        }
        traps += room->m_ListTrapController.size();
        items += room->m_ListItemController.size();
        engine::Destroy(map);
        engine::Engine::Instance().Frame(0.02f);
    }
    engine::SetLogListener(nullptr);
    // More than 15 means at least 16 traps, the fewest that could cover the 16 kinds, 0 to 15,
    // looked for below. Both totals also fail if no room was found at all.
    EXPECT_GT(traps, 15u);
    EXPECT_GE(items, 2u);
    // Every kind a record can build stands in some room of world 1.
    for (int type = 0; type <= 15; ++type) EXPECT_TRUE(kinds.count(type)) << TrapTypeName(static_cast<TrapType>(type));
    for (const std::string& line : warnings) ADD_FAILURE() << line;
}

}  // namespace
