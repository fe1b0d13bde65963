// The story-mode scene's view of its room: the box between its walls, a random point inside it, and the
// cleared flag of the loaded map.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/AppTestEnv.h"
#include "run/MissionStoryModeController.h"
#include "run/RunComponents.h"
#include "run/SceneStoryMode.h"

namespace {

class StoryRoomGeometryTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        m_Scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
    }
    engine::GameObject* Wall(const char* name, float x, float y) {
        engine::GameObject* wall = engine::GameObject::Create(name);
        wall->GetTransform()->SetPosition({x, y, 0});
        return wall;
    }
    SceneStoryMode* m_Scene = nullptr;
};

TEST_F(StoryRoomGeometryTest, TheRoomBoxLiesBetweenItsWallsAndRandomPointsStayInside) {
    EXPECT_FLOAT_EQ(m_Scene->GetWorldBox().x, 0) << "no walls, no box";
    m_Scene->m_WallLeft = Wall("WallLeft", -10, 0);
    m_Scene->m_WallRight = Wall("WallRight", 30, 0);
    m_Scene->m_WallTop = Wall("WallTop", 0, 12);
    m_Scene->m_WallBottom = Wall("WallBottom", 0, -2);
    const engine::Vec2 box = m_Scene->GetWorldBox();
    EXPECT_FLOAT_EQ(box.x, 40);
    EXPECT_FLOAT_EQ(box.y, 14);
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 p = m_Scene->GetRandomPosInWorld(0.5f);
        EXPECT_GE(p.x, 0);  // the centre (10, 5) plus at most a quarter of the box either way
        EXPECT_LE(p.x, 20);
        EXPECT_GE(p.y, 1.5f);
        EXPECT_LE(p.y, 8.5f);
    }
}

TEST_F(StoryRoomGeometryTest, TheRoomIsClearOnlyOnceItsMapSaysSo) {
    EXPECT_FALSE(m_Scene->IsClearRoom()) << "no map loaded";
    auto* map = engine::GameObject::Create("Map")->AddComponent<MissionStoryModeController>();
    m_Scene->m_MissionController = map;
    EXPECT_FALSE(m_Scene->IsClearRoom());
    map->IS_CLEAR = true;
    EXPECT_TRUE(m_Scene->IsClearRoom());
}

}  // namespace
