// The tutorial rooms as shipped: together they teach every step (moving, the five jumps, shooting), each
// step that starts in a room also ends there, and the volumes come alive with their boxes when a room's
// template is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectTemplate.h"
#include "game/tutorial/TutorialFixture.h"

namespace {

// Checks the shipped tutorial rooms in two ways: as raw JSON, where the trigger volumes are read
// as number pairs, and as objects built through the resource loader. The first test walks these
// names, gathers the codes that end in some room and holds each start against the ends of its own
// room. The second links the shipped LevelDesign folder into the test's asset folder, then builds
// the first two rooms and inspects their trigger components.
const char* const kRooms[] = {"TUT1", "TUT2", "TUT3", "TUT4", "TUT5"};

// Parsing with exceptions off turns a missing or broken file into a discarded value, which is not
// an object, so the caller must check is_object before it passes the result to VolumesOf.
nlohmann::json ReadRoom(const std::string& name) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/LevelDesign/Level/StoryMode/Act_0/" + name + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

// (code, phase) of every tutorial volume in a map template.
std::multiset<std::pair<int, int>> VolumesOf(const nlohmann::json& map) {
    std::multiset<std::pair<int, int>> volumes;
    for (const auto& child : map.value("children", nlohmann::json::array())) {
        // Only direct children of a top-level TutTriggers node are counted; a volume nested deeper
        // is missed.
        if (child.value("name", "") != "TutTriggers") continue;
        for (const auto& volume : child.value("children", nlohmann::json::array()))
            for (const auto& c : volume.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "TutTrigger")
                    volumes.insert({c["fields"].value("m_TutCode", -1), c["fields"].value("m_TriggerPhase", -1)});
    }
    return volumes;
}

TEST(TutorialMaps, TheRoomsTeachEveryStepAndEndWhatTheyStart) {
    std::set<int> taught;
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        const nlohmann::json map = ReadRoom(room);
        ASSERT_TRUE(map.is_object());
        const auto volumes = VolumesOf(map);
        for (const auto& [code, phase] : volumes) {
            // A step counts as taught where it ends; a start alone is not enough.
            if (phase == static_cast<int>(TriggerPhase::EndTut)) taught.insert(code);
            if (phase == static_cast<int>(TriggerPhase::StartTut)) {
                // One end serves several starts of the same code, but it must be in the same room:
                // an end in a later room does not count.
                EXPECT_TRUE(volumes.count({code, static_cast<int>(TriggerPhase::EndTut)}))
                    << TutCodeName(static_cast<TutCode>(code)) << " never ends";
            }
        }
    }
    for (TutCode code : {TutCode::Move, TutCode::Jump, TutCode::JumpHold, TutCode::JumpDouble, TutCode::JumpPlatform,
                         TutCode::JumpDown, TutCode::Fire})
        EXPECT_TRUE(taught.count(static_cast<int>(code))) << TutCodeName(code) << " is never taught";
}

class TutorialMapBuild : public InRunTutorialTest {
protected:
    void SetUp() override {
        InRunTutorialTest::SetUp();
        // The link can be made only once m_Dir/assets exists, so this comes after the base SetUp.
        std::filesystem::create_directory_symlink(std::filesystem::path(GAME_ASSETS_DIR) / "LevelDesign",
                                                  m_Dir / "assets" / "LevelDesign");
    }
};

TEST_F(TutorialMapBuild, TheFirstRoomsVolumesAndHintsStandReady) {
    for (const char* room : {"TUT1", "TUT2"}) {
        SCOPED_TRACE(room);
        auto map = engine::Resources::Load<engine::ObjectTemplate>(std::string("LevelDesign/Level/StoryMode/Act_0/") + room);
        ASSERT_TRUE(map);
        engine::GameObject* built = engine::Instantiate(map);
        const auto volumes = built->GetComponentsInChildren<TutTrigger>(true);
        // Without this check a room that lost its volumes would pass, as the loop below would have
        // nothing to test.
        EXPECT_FALSE(volumes.empty());
        for (TutTrigger* volume : volumes) {
            EXPECT_TRUE(volume->m_Collider) << volume->EditorName();
            // rfind limited to position 0 is a starts-with test, so the object's name may carry a
            // suffix after the editor name.
            EXPECT_EQ(volume->GetGameObject()->GetName().rfind(volume->EditorName(), 0), 0u);
        }
        for (TipTrigger* tip : built->GetComponentsInChildren<TipTrigger>(true)) {
            EXPECT_TRUE(tip->m_Collider) << tip->EditorName();
            EXPECT_FALSE(tip->m_TipCode.empty());
        }
        engine::Destroy(built);
    }
}

}  // namespace
