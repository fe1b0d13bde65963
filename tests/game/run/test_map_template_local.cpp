// The room data a map author keeps on the device: it is written under its world and room number, read
// back into the room and built; a missing or broken file leaves the room as it was.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "game/app/AppTestEnv.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"

namespace {

// The tests save a room's JSON text through the map controller and load it back, or load when
// nothing usable is there. The file name is built from the room model's world and number, so the
// fixture fills in both, 3 and 4, before any call.
class MapTemplateLocalTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        m_Map = engine::GameObject::Create("Story_3_A_4")->AddComponent<MissionStoryModeController>();
        m_Map->m_RoomModel = std::make_shared<RoomModel>();
        m_Map->m_RoomModel->m_WorldID = 3;
        m_Map->m_RoomModel->m_RoomNumber = 4;
    }
    MissionStoryModeController* m_Map = nullptr;
};

TEST_F(MapTemplateLocalTest, TheKeptRoomDataReadsBackUnderItsWorldAndRoom) {
    RoomModel authored;
    authored.m_WorldID = 3;
    authored.m_RoomNumber = 4;
    authored.m_FileName = "Story_3_A_4";
    authored.m_IsFixedCam = true;
    // The authored room travels as JSON text in m_EnemyData, and that text is what the load later
    // unpacks into the room's fields.
    m_Map->m_RoomModel->m_EnemyData = authored.ConvertToJSON(false).dump();
    // The name comes from the model's numbers, not from the object, which is called Story_3_A_4.
    EXPECT_EQ(m_Map->LocalDataFileName(), "Story_3_4");
    EXPECT_TRUE(m_Map->SaveDataToLocal());
    EXPECT_TRUE(engine::FileExists(engine::JoinPath(engine::DataPath(), "EnemyData/StoryMode/Story_3_4")));

    // Both values are wiped so that what the load brings back can only have come from the file.
    m_Map->m_RoomModel->m_EnemyData.clear();
    m_Map->m_RoomModel->m_IsFixedCam = false;
    ASSERT_TRUE(m_Map->LoadDataFromLocal());
    EXPECT_TRUE(m_Map->m_RoomModel->m_IsFixedCam);
    // The map's own model was never given a file name, so this one was read from the saved data.
    EXPECT_EQ(m_Map->m_RoomModel->m_FileName, "Story_3_A_4");
}

TEST_F(MapTemplateLocalTest, AMissingOrBrokenFileLeavesTheRoomAsItWas) {
    // A marker: either failed load would show by changing it.
    m_Map->m_RoomModel->m_FileName = "kept";
    EXPECT_FALSE(m_Map->LoadDataFromLocal()) << "no file for room 4 of world 3";
    ASSERT_TRUE(engine::CreateDirectories(engine::JoinPath(engine::DataPath(), "EnemyData/StoryMode")));
    // Written to the very path the load reads, so this time the refusal comes from the text and
    // not from a missing file.
    ASSERT_TRUE(engine::WriteTextFile(engine::JoinPath(engine::DataPath(), "EnemyData/StoryMode/Story_3_4"), "{not json"));
    EXPECT_FALSE(m_Map->LoadDataFromLocal());
    EXPECT_EQ(m_Map->m_RoomModel->m_FileName, "kept");
}

}  // namespace
