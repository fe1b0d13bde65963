// The play camera: view size from the width, walls, width limits and zoom, framing, dead zone, the
// no-scroll-back ratchet and the point tests.
#include <gtest/gtest.h>

#include "app/GameConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "game/app/AppTestEnv.h"
#include "level/CameraProperty.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/RunUiComponents.h"

namespace {

// Builds a camera object by hand with a follower, three wall colliders and the controller, then
// checks the view the controller computes and where the follower puts it. The controller turns a
// width into a height, a distance and wall positions, while the follower moves the same object
// after m_Target. Tests either step time or call ForceUpdateOffset to reach the final place at
// once.
class GameCameraTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunUiComponents();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // As a scene builds it: the fields are set before the camera wakes.
        cam->SetActive(false);
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        m_Follow = cam->AddComponent<MyCamera2DFollow>();
        // The walls are children of the camera, so their local positions are measured from the
        // middle of the view. The order left, right, top is the index order of m_Walls in the
        // tests.
        for (const char* name : {"WallLeft", "WallRight", "WallTop"}) {
            engine::GameObject* wall = engine::GameObject::Create(name, cam->GetTransform());
            m_Walls.push_back(wall->AddComponent<engine::BoxCollider2D>());
        }
        m_Cam = cam->AddComponent<GameCameraController>();
        m_Cam->m_WallLeft = m_Walls[0];
        m_Cam->m_WallRight = m_Walls[1];
        m_Cam->m_WallTop = m_Walls[2];
        m_Cam->m_CameraFollow = m_Follow;
        cam->SetActive(true);
        m_Target = engine::GameObject::Create("Hero");
        Step(0.02f);
    }

    // Takes the expected height from the controller's own formula, so the tests hold for whatever
    // screen shape the test engine has.
    float ViewHeight(float width) const { return GameCameraController::CalcCamHeight(width); }

    GameCameraController* m_Cam = nullptr;
    MyCamera2DFollow* m_Follow = nullptr;
    std::vector<engine::BoxCollider2D*> m_Walls;
    engine::GameObject* m_Target = nullptr;
};

TEST_F(GameCameraTest, TheViewFollowsTheWidthAndTheScreensShape) {
    m_Cam->m_WidthToView = 40;
    m_Cam->SetupCamera();
    const float h = ViewHeight(40);
    EXPECT_FLOAT_EQ(m_Cam->m_HeightToView, h);
    // The camera stands back by half the view height: a height of 20 would put it at z = -10.
    EXPECT_FLOAT_EQ(m_Cam->GetTransform()->GetPosition().z, -h / 2);
    // Half of the 40-wide view lies on each side, which gives -20 and 20.
    EXPECT_FLOAT_EQ(m_Walls[0]->GetTransform()->GetLocalPosition().x, -20);
    EXPECT_FLOAT_EQ(m_Walls[1]->GetTransform()->GetLocalPosition().x, 20);
    EXPECT_FLOAT_EQ(m_Walls[2]->GetTransform()->GetLocalPosition().y, h / 2);
    // The walls stay off until a zone or the room start asks for them.
    EXPECT_FALSE(m_Walls[0]->enabled());
    EXPECT_FALSE(m_Walls[2]->enabled());
}

TEST_F(GameCameraTest, AZonesWidthIsKeptInsideTheConfiguredLimits) {
    const GameConfigManager& config = GameConfigManager::getInstance();
    struct Case {
        // 20 is raised to the minimum and 50 lowered to the maximum. The third case needs 40 to
        // lie within the configured limits, otherwise it would be changed too.
        float asked, expected;
    } cases[] = {{20, config.CF_MIN_CAM_WIDTH}, {50, config.CF_MAX_CAM_WIDTH}, {40, 40}};
    for (const Case& c : cases) {
        CameraProperty props;
        props.m_CameraWidth = c.asked;
        // The flag true applies the width at once; with false it is eased over several steps.
        m_Cam->SetCameraProperties(props, true);
        EXPECT_FLOAT_EQ(m_Cam->m_WidthToView, c.expected) << "asked " << c.asked;
        // The stored properties must carry the limited width as well, not the one asked for.
        EXPECT_FLOAT_EQ(m_Cam->m_CamProps.m_CameraWidth, c.expected);
    }
}

TEST_F(GameCameraTest, AnEasedWidthChangeRunsOnRealTimeEvenWhilePaused) {
    CameraProperty props;
    props.m_CameraWidth = 38;
    m_Cam->SetCameraProperties(props, true);
    // With the time scale at 0 game time stands still, so a width change driven by scaled time
    // would never advance.
    engine::Time::SetTimeScale(0);
    props.m_CameraWidth = 42;
    m_Cam->SetCameraProperties(props, false);
    EXPECT_LT(m_Cam->m_WidthToView, 42);
    // 4 units at 0.075 per 0.015-s step: 54 steps, about 0.8 s of real time.
    Step(0.7f, 0.015f);
    // 0.7 s holds about 46 steps of 0.015 s, and 38 + 46 * 0.075 = 41.45, hence the bounds 41 and
    // 42.
    EXPECT_LT(m_Cam->m_WidthToView, 42);
    EXPECT_GT(m_Cam->m_WidthToView, 41);
    // Another 13 steps pass the 54 that are needed, so the width must stop at exactly 42 and not
    // run beyond it.
    Step(0.2f, 0.015f);
    EXPECT_FLOAT_EQ(m_Cam->m_WidthToView, 42);
    // The time scale is global state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(GameCameraTest, TheRatioPlacesTheTargetInTheView) {
    m_Follow->SetOffsetZ(-10, 40, 20);
    // A ratio of 0.4 wants the target 40 % across the view. The camera is shifted by (0.5 - 0.4) *
    // 40 = 4 to the right, and a ratio of 0.5 gives no shift in height.
    m_Follow->SetTargetRatio(0.4f, 0.5f);
    EXPECT_FLOAT_EQ(m_Follow->GetCamOffset().x, 4);
    EXPECT_FLOAT_EQ(m_Follow->GetCamOffset().y, 0);
    m_Target->GetTransform()->SetPosition({10, 2, 0});
    m_Follow->StartFollow(m_Target, true);
    // Puts the camera at its final place without stepping: 10 + 4 = 14 across and 2 + 0 up.
    m_Follow->ForceUpdateOffset();
    EXPECT_FLOAT_EQ(m_Cam->GetTransform()->GetPosition().x, 14);
    EXPECT_FLOAT_EQ(m_Cam->GetTransform()->GetPosition().y, 2);
}

TEST_F(GameCameraTest, WithoutMovingBackTheViewNeverScrollsLeft) {
    CameraProperty props;
    props.m_CameraWidth = 40;
    props.m_CanMoveBack = false;
    m_Target->GetTransform()->SetPosition({10, 0, 0});
    m_Cam->StartFollow(m_Target);
    m_Cam->SetCameraProperties(props, true);
    m_Follow->ForceUpdateOffset();
    Step(1);
    // The position after one second is the limit that the later moves are measured against.
    const float settled = m_Cam->GetTransform()->GetPosition().x;
    m_Target->GetTransform()->SetPosition({-5, 0, 0});
    Step(2);
    // The target went 15 units left. The margin of 0.01 only absorbs the last bit of settling.
    EXPECT_GE(m_Cam->GetTransform()->GetPosition().x, settled - 0.01f);
    // Moving right is followed.
    m_Target->GetTransform()->SetPosition({30, 0, 0});
    Step(3);
    // The target is 20 units right of where it began, but only more than 10 are demanded, which
    // leaves room for the follower's lag and dead zone.
    EXPECT_GT(m_Cam->GetTransform()->GetPosition().x, settled + 10);
}

TEST_F(GameCameraTest, ATargetBroughtBackBehindTheNoScrollBackLimitIsTakenIntoViewAtOnce) {
    CameraProperty props;
    props.m_CameraWidth = 40;
    props.m_CanMoveBack = false;
    m_Target->GetTransform()->SetPosition({60, 0, 0});
    m_Cam->StartFollow(m_Target);
    m_Cam->SetCameraProperties(props, true);
    m_Follow->ForceUpdateOffset();
    Step(1);
    // A respawn 45 units behind: out of a 40-wide view that may not scroll left.
    m_Target->GetTransform()->SetPosition({15, 0, 0});
    Step(0.5f);
    // Shows that ordinary following does not recover the target. If it were still in view, the
    // call below would have nothing to do and the test would prove nothing.
    ASSERT_FALSE(m_Cam->CheckPointInsideCamera(m_Target->GetTransform()->GetPosition()));
    m_Cam->BringTargetIntoView();
    EXPECT_TRUE(m_Cam->CheckPointInsideCamera(m_Target->GetTransform()->GetPosition()));
    // And it stays there: the limit moved with the view.
    Step(2);
    EXPECT_TRUE(m_Cam->CheckPointInsideCamera(m_Target->GetTransform()->GetPosition()));
    // A target already in view leaves the camera where it is.
    const float x = m_Cam->GetTransform()->GetPosition().x;
    // 3 units from the centre is well inside a view that reaches 20 to each side, so the camera
    // must not recentre.
    m_Target->GetTransform()->SetPosition({x + 3, 0, 0});
    m_Cam->BringTargetIntoView();
    EXPECT_FLOAT_EQ(m_Cam->GetTransform()->GetPosition().x, x);
}

TEST_F(GameCameraTest, PointTestsCountTheEdgesAsInside) {
    m_Cam->m_WidthToView = 40;
    // The fields are written directly, without SetupCamera, to get round edges: x from -20 to 20
    // and y from -10 to 10 around the origin.
    m_Cam->m_HeightToView = 20;
    m_Cam->GetTransform()->SetPosition({0, 0, -10});
    // The result is 0 inside, 1 past the left or lower edge and 2 past the right or upper edge. A
    // point exactly on the edge gives 0.
    EXPECT_EQ(m_Cam->CheckPointOutsideCameraHorizontal({-20, 0, 0}), 0);
    EXPECT_EQ(m_Cam->CheckPointOutsideCameraHorizontal({-20.1f, 0, 0}), 1);
    EXPECT_EQ(m_Cam->CheckPointOutsideCameraHorizontal({20.1f, 0, 0}), 2);
    EXPECT_EQ(m_Cam->CheckPointOutsideCameraVertical({0, -10.5f, 0}), 1);
    EXPECT_EQ(m_Cam->CheckPointOutsideCameraVertical({0, 10.5f, 0}), 2);
    EXPECT_TRUE(m_Cam->CheckPointInsideCamera({20, 10, 0}));
    // The extra argument works in opposite directions in the two tests. Here a margin of 1 shrinks
    // the view, so x = 20 lies beyond 19; in CheckPointInsideScreen it widens the view, so 20.5
    // lies within 21.
    EXPECT_FALSE(m_Cam->CheckPointInsideCamera({20, 10, 0}, 1));
    EXPECT_TRUE(m_Cam->CheckPointInsideScreen({20.5f, 0, 0}, 1));
}

TEST_F(GameCameraTest, ShakeRequestsLeaveTheViewWhereItIs) {
    engine::GameObject* shake = engine::GameObject::Create("Shake", m_Cam->GetTransform());
    m_Cam->m_CamShake = shake->AddComponent<CameraControl>();
    // Copied before the request, because the camera's position is compared with it once the shake
    // is over.
    const engine::Vec3 before = m_Cam->GetTransform()->GetPosition();
    m_Cam->ShakeCam(0.35f, 8, 9);
    Step(0.5f);
    EXPECT_FALSE(m_Cam->IsShaking());
    EXPECT_FLOAT_EQ(m_Cam->GetTransform()->GetPosition().x, before.x);
}

}  // namespace
