// Camera projections, conversions between world, viewport and screen, and the choice of main camera.
#include <cmath>

#include "WorldTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"

using namespace engine;
using worldtest::WorldTest;

namespace {

// The tolerance is absolute and applies to each coordinate separately, so a failure shows which
// axis is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public WorldTest {};

TEST_F(CameraTest, OrthographicMapsTheViewOntoTheDevice) {
    Camera* camera = MakeCamera(3, 1);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The view is 5 units high on 500 pixels, which gives 100 pixels per unit at any depth.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnitAt(0), 100.0f);
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // Screen z is the distance from the camera, which stands at z = -10. For the corner (-2, -1.5,
    // 0), x is 500 + (-2 - 3) * 100 = 0, y is 250 - (-1.5 - 1) * 100 = 500, and z is 0 + 10 = 10.
    const Case cases[] = {
        {{3, 1, 0}, {500, 250, 10}},     // the centre of the view
        {{-2, -1.5f, 0}, {0, 500, 10}},  // bottom-left corner: y down on screen
        {{8, 3.5f, 0}, {1000, 0, 10}},   // top-right corner
        {{4, 2, 5}, {600, 150, 15}},     // depth does not change an orthographic projection
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        // The way back needs the distance in screen z, because x and y alone describe a whole line
        // of world points.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    // The rectangle starts at the lower left corner in world units: 3 - 5 = -2 and 1 - 2.5 = -1.5,
    // with a size of 10 by 5.
    Rect view = camera->ViewRectAt(0);
    EXPECT_EQ(view, (Rect{-2, -1.5f, 10, 5}));
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    struct Case {
        bool orthographic;
        Vec3 cameraPosition;
        Vec3 world;
    };
    const Case cases[] = {
        {true, {0, 0, -10}, {1.25f, -0.75f, 0}},
        {true, {-40, 12, -3}, {-38, 13, 2}},
        {false, {0, 0, -10}, {4, 3, 0}},
        {false, {5, -2, -20}, {-7, 9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orthographic " << c.orthographic << " world " << c.world.x << ","
                                        << c.world.y << "," << c.world.z);
        Camera* camera = MakeCamera();
        camera->SetOrthographic(c.orthographic);
        camera->GetTransform()->SetPosition(c.cameraPosition);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(c.world)), c.world);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(c.world)), c.world);
        // Starts from a screen point instead, so an error that cancels out in one direction still
        // shows in the other.
        Vec3 screen{123, 456, 7};
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
        ExpectNear(camera->ScreenToViewportPoint(camera->ViewportToScreenPoint({0.25f, 0.75f, 3})),
                   {0.25f, 0.75f, 3});
        // The object is destroyed and a frame is run, so the next case starts without this camera.
        Destroy(camera->GetGameObject());
        Frame();
    }
}

TEST_F(CameraTest, ViewportHasItsOriginAtTheBottomLeft) {
    Camera* camera = MakeCamera();
    // A viewport z of 10 is again the distance from the camera at z = -10, so the point lies on
    // the plane z = 0.
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 10}), {-5, -2.5f, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {5, 2.5f, 0});
    // Viewport y grows upwards and screen y downwards, so viewport 0 becomes the bottom row, 500.
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 0}), {0, 500, 0});
    ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, PerspectiveAtNinetyDegreesSeesTwiceItsDistance) {
    // A camera at z = -h/2 with a 90° vertical field of view shows h units of the plane z = 0.
    Camera* camera = MakeCamera();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);
    camera->GetTransform()->SetPosition({10, 0, -10});
    Rect view = camera->ViewRectAt(0);
    // At distance 10 half the height is 10 * tan(45°) = 10, so the height is 20 and, with an
    // aspect of 2, the width is 40. The left edge is 10 - 20 = -10.
    EXPECT_NEAR(view.h, 20, 1e-3);
    EXPECT_NEAR(view.w, 40, 1e-3);
    EXPECT_NEAR(view.x, -10, 1e-3);
    // Farther planes look smaller; a plane behind the camera is not drawn.
    EXPECT_NEAR(camera->PixelsPerUnitAt(0), 25, 1e-3);
    // The plane z = 10 is 20 units away and shows 40 units of height, so 500 / 40 = 12.5 pixels
    // per unit.
    EXPECT_NEAR(camera->PixelsPerUnitAt(10), 12.5f, 1e-3);
    // The plane z = -20 lies behind the camera at z = -10. The answer is an empty rectangle, not a
    // mirrored view.
    EXPECT_EQ(camera->ViewRectAt(-20).w, 0);
    // The ray through a screen point meets a chosen plane.
    ExpectNear(camera->ScreenToWorldPointOnPlane({1000, 0}, 0), {30, 10, 0});
    // The pixel is the top right corner. At distance 20 the view reaches 40 units to the right and
    // 20 up from the camera at (10, 0), which gives (50, 20).
    ExpectNear(camera->ScreenToWorldPointOnPlane({1000, 0}, 10), {50, 20, 10});
}

TEST_F(CameraTest, AspectFollowsTheDeviceUnlessSet) {
    Camera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    NullRenderDevice tall(500, 1000);
    SetMainRenderDevice(&tall);
    // The camera was made before the device was swapped, so the aspect is read from the current
    // device on each call: 500 / 1000 = 0.5.
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    camera->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
    // The tall device is a local and ends with this test, so the main device must stop pointing to
    // it before then.
    SetMainRenderDevice(&m_Device);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(0, 0, "First");
    Camera* tagged = MakeCamera(0, 0, "Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again, so that the next check depends on the inactive object alone.
    tagged->SetEnabled(true);
    tagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // An inactive object takes its camera off the list as well, which leaves just the first one.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    Destroy(first->GetGameObject());
    Frame();
    // The tagged camera still exists, but its object is inactive, so there is no main camera
    // rather than a fallback to it.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* camera = MakeCamera();
    struct Case {
        int mask;
        int layer;
        bool drawn;
    };
    // Bit n of the mask stands for layer n. A mask of -1 has all 32 bits set, yet layer 32 is
    // refused: it has no bit, and shifting a 32-bit int that far is undefined.
    const Case cases[] = {{-1, 0, true},         {-1, 31, true},       {1 << 8, 8, true}, {1 << 8, 0, false},
                          {~(1 << 5), 5, false}, {~(1 << 5), 6, true}, {0, 0, false},     {-1, 32, false}};
    for (const Case& c : cases) {
        camera->SetCullingMask(c.mask);
        EXPECT_EQ(camera->DrawsLayer(c.layer), c.drawn) << "mask " << c.mask << " layer " << c.layer;
    }
}

TEST_F(CameraTest, TemplateFieldsConfigureTheCamera) {
    auto json = nlohmann::json::parse(R"({
        "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fields": {
            "orthographic": true, "orthographicSize": 7.5, "backgroundColor": "#102030",
            "cullingMask": 3, "depth": -1, "clearFlags": 1}}]})");
    auto source = ObjectTemplate::FromJson(json, "camera.json");
    ASSERT_NE(source, nullptr);
    GameObject* object = Instantiate(source);
    auto* camera = object->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 7.5f);
    EXPECT_EQ(camera->GetCullingMask(), 3);
    EXPECT_FLOAT_EQ(camera->GetDepth(), -1);
    // The template gives this enum as a number, and 1 has to arrive as DontClear.
    EXPECT_EQ(camera->GetClearFlags(), CameraClearFlags::DontClear);
    // The green part of "#102030" is hexadecimal 20, which is 32 of 255.
    EXPECT_NEAR(camera->GetBackgroundColor().g, 32 / 255.0f, 1e-3);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();
}

}  // namespace
