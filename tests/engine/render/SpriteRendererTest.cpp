// Where a sprite lands on screen: pivot, scale, flips, rotation, nine-slice pieces and scrolled textures.
#include <cstdint>

#include "RenderTestSupport.h"
#include "WorldTestSupport.h"
#include "engine/render/SdlOffscreenDevice.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using worldtest::RecordingDevice;
using worldtest::WorldTest;

namespace {

// Compares to a thousandth, in whatever unit the caller uses: the tests pass screen pixels,
// texture pixels and, for bounds, world units.
void ExpectRectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

// Draws through the recording device, so the tests compare the calls the renderer makes rather
// than pixels. Expected screen positions follow from the camera made in SetUp: world (x, y) lands
// at (500 + 100x, 250 - 100y).
class SpriteRendererTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeCamera();  // centre of the screen (500, 250), 100 pixels per unit
    }
    SpriteRenderer* MakeSprite(const std::string& path, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create("Sprite", parent);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Load(path));
        return sprite;
    }
};

// Each case puts the pivot at the world origin, screen (500, 250). Unscaled, the picture spans x
// 500 - 48 = 452 to 548 and y 250 - 128 = 122 to 250; mirrored in y it hangs below the pivot, from
// 250 to 378.
TEST_F(SpriteRendererTest, PivotScaleFlipsAndRotation) {
    // The silhouette is 96 × 128 pixels with its pivot at the bottom centre.
    struct Case {
        const char* name;
        Vec3 scale;
        bool flipX, flipY;
        float rotation;
        // The rectangle before turning, placed so that its centre is where the turned picture's
        // centre belongs. For the quarter turn the centre moves from 64 pixels above the pivot to
        // 64 left of it, (436, 250), which gives x = 436 - 48 = 388 and y = 250 - 64 = 186.
        Rect dst;
        bool drawnFlipX, drawnFlipY;
        // The sign is opposite to the transform's because screen y grows downwards: a turn of 90
        // is drawn as -90.
        float drawnRotation;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, false, false, 0, {452, 122, 96, 128}, false, false, 0},
        {"negative x scale", {-1, 1, 1}, false, false, 0, {452, 122, 96, 128}, true, false, 0},
        {"flipX", {1, 1, 1}, true, false, 0, {452, 122, 96, 128}, true, false, 0},
        {"flipX and negative x scale cancel",
         {-1, 1, 1},
         true,
         false,
         0,
         {452, 122, 96, 128},
         false,
         false,
         0},
        {"negative y scale mirrors about the pivot",
         {1, -1, 1},
         false,
         false,
         0,
         {452, 250, 96, 128},
         false,
         true,
         0},
        {"flipY", {1, 1, 1}, false, true, 0, {452, 250, 96, 128}, false, true, 0},
        {"both negative", {-1, -1, 1}, false, false, 0, {452, 250, 96, 128}, true, true, 0},
        {"wider", {2, 1, 1}, false, false, 0, {404, 122, 192, 128}, false, false, 0},
        {"quarter turn", {1, 1, 1}, false, false, 90, {388, 186, 96, 128}, false, false, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* sprite = MakeSprite("Sprites/Characters/hero_silhouette");
        sprite->GetTransform()->SetLocalScale(c.scale);
        sprite->GetTransform()->SetRotationZ(c.rotation);
        sprite->SetFlipX(c.flipX);
        sprite->SetFlipY(c.flipY);
        // Drops the calls recorded so far, so index 0 below belongs to this case.
        m_Device.Forget();
        Frame();
        ASSERT_EQ(m_Device.textures.size(), 1u);
        const auto& call = m_Device.textures[0];
        ExpectRectNear(call.dst, c.dst);
        EXPECT_EQ(call.flipX, c.drawnFlipX);
        EXPECT_EQ(call.flipY, c.drawnFlipY);
        EXPECT_NEAR(call.rotation, c.drawnRotation, 1e-3);
        // Mirroring travels in the flip flags; the source stays the whole picture with positive
        // sizes.
        ExpectRectNear(call.src, {0, 0, 96, 128});
        // The sprite has to be gone before the next case, which expects exactly one drawn texture.
        Destroy(sprite->GetGameObject());
        Frame();
    }
}

// The parent mirrors both the child's place and its picture: local x = 1 becomes world x = -1,
// screen x 400, and the 64-pixel coin starts at 400 - 32 = 368.
TEST_F(SpriteRendererTest, ParentScaleMirrorsChildren) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale({-1, 1, 1});
    SpriteRenderer* sprite = MakeSprite("Sprites/Items/coin", parent->GetTransform());
    sprite->GetTransform()->SetLocalPosition({1, 0, 0});
    Frame();
    ASSERT_EQ(m_Device.textures.size(), 1u);
    ExpectRectNear(m_Device.textures[0].dst, {368, 218, 64, 64});  // centred at x = -1
    EXPECT_TRUE(m_Device.textures[0].flipX);
}

// A size in units becomes pixels around the screen centre: 3 × 1 covers x 350..650 and y 200..300.
// Corners keep their 20 pixels, and the middle takes what is left: 300 - 40 = 260 wide and 100 -
// 40 = 60 high, filled from the 128 - 40 = 88 pixel centre of the image.
TEST_F(SpriteRendererTest, SlicedKeepsBordersUnscaled) {
    // The panel is 128 × 128 pixels with 20-pixel borders; pieces are drawn bottom row first.
    struct Piece {
        Rect src, dst;
    };
    struct Case {
        const char* name;
        Vec2 size;
        bool flipX;
        std::vector<Piece> pieces;
    };
    // In the small case 0.3 units are 30 pixels, less than the 40 the two borders need, so the
    // corners shrink to 15 each; the edges and the middle would have no size and are not drawn,
    // leaving four pieces. In the flipped case the source order stays the same and only the
    // destination columns swap.
    const Case cases[] = {
        {"3 × 1 units",
         {3, 1},
         false,
         {{{0, 108, 20, 20}, {350, 280, 20, 20}},
          {{20, 108, 88, 20}, {370, 280, 260, 20}},
          {{108, 108, 20, 20}, {630, 280, 20, 20}},
          {{0, 20, 20, 88}, {350, 220, 20, 60}},
          {{20, 20, 88, 88}, {370, 220, 260, 60}},
          {{108, 20, 20, 88}, {630, 220, 20, 60}},
          {{0, 0, 20, 20}, {350, 200, 20, 20}},
          {{20, 0, 88, 20}, {370, 200, 260, 20}},
          {{108, 0, 20, 20}, {630, 200, 20, 20}}}},
        {"smaller than its borders: corners shrink, no middle",
         {0.3f, 0.3f},
         false,
         {{{0, 108, 20, 20}, {485, 250, 15, 15}},
          {{108, 108, 20, 20}, {500, 250, 15, 15}},
          {{0, 0, 20, 20}, {485, 235, 15, 15}},
          {{108, 0, 20, 20}, {500, 235, 15, 15}}}},
        {"flipped: the left border lands on the right",
         {3, 1},
         true,
         {{{0, 108, 20, 20}, {630, 280, 20, 20}},
          {{20, 108, 88, 20}, {370, 280, 260, 20}},
          {{108, 108, 20, 20}, {350, 280, 20, 20}},
          {{0, 20, 20, 88}, {630, 220, 20, 60}},
          {{20, 20, 88, 88}, {370, 220, 260, 60}},
          {{108, 20, 20, 88}, {350, 220, 20, 60}},
          {{0, 0, 20, 20}, {630, 200, 20, 20}},
          {{20, 0, 88, 20}, {370, 200, 260, 20}},
          {{108, 0, 20, 20}, {350, 200, 20, 20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* sprite = MakeSprite("Sprites/UI/panel");
        sprite->SetDrawMode(SpriteDrawMode::Sliced);
        sprite->SetSize(c.size);
        sprite->SetFlipX(c.flipX);
        m_Device.Forget();
        Frame();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(m_Device.textures.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRectNear(m_Device.textures[i].src, c.pieces[i].src);
            ExpectRectNear(m_Device.textures[i].dst, c.pieces[i].dst);
            // Moving the pieces is not enough to mirror the panel: each one also has to be drawn
            // flipped.
            EXPECT_EQ(m_Device.textures[i].flipX, c.flipX);
        }
        Destroy(sprite->GetGameObject());
        Frame();
    }
}

// Culling has to use the sliced size, not the image's own. The view is 10 units wide around x = 0,
// so a 6-unit panel is hidden or shown depending on its left edge.
TEST_F(SpriteRendererTest, SlicedBoundsFollowTheSize) {
    SpriteRenderer* sprite = MakeSprite("Sprites/UI/panel");
    sprite->SetDrawMode(SpriteDrawMode::Sliced);
    sprite->SetSize({6, 2});
    sprite->GetTransform()->SetPosition({10, 0, 0});
    auto bounds = sprite->GetWorldBounds();
    ASSERT_TRUE(bounds.has_value());
    // World bounds start at the lower left corner: x = 10 - 3 = 7 and y = 0 - 1 = -1.
    ExpectRectNear(*bounds, {7, -1, 6, 2});
    Frame();
    EXPECT_TRUE(m_Device.textures.empty());  // the view ends at x = 5
    sprite->GetTransform()->SetPosition({7.9f, 0, 0});
    Frame();
    EXPECT_EQ(m_Device.textures.size(), 9u);  // its left border reaches x = 4.9
}

// A shifted or repeated image is drawn as triangles, cut into one quad for each repeat it touches,
// so that no quad crosses the image's edge.
TEST_F(SpriteRendererTest, TextureOffsetAndScaleRepeatTheImage) {
    // The coin covers x 468..532 and y 218..282 on screen.
    struct Case {
        const char* name;
        Vec2 offset, scale;
        std::vector<float> columnEdges;  // screen x where one repeat of the image ends and the next starts
        float firstU0, firstU1;
    };
    // With an offset of 0.25 the first quad shows u from 0.25 to 1, three quarters of 64 pixels:
    // 468 + 48 = 516, and the last 16 pixels start the image again. An offset of 3.5 acts like
    // 0.5, because whole repeats change nothing.
    const Case cases[] = {
        {"offset by a quarter", {0.25f, 0}, {1, 1}, {468, 516, 532}, 0.25f, 1.0f},
        {"repeated twice", {0, 0}, {2, 1}, {468, 500, 532}, 0.0f, 1.0f},
        {"scrolled past a whole repeat", {3.5f, 0}, {1, 1}, {468, 500, 532}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* sprite = MakeSprite("Sprites/Items/coin");
        sprite->SetTextureOffset(c.offset);
        sprite->SetTextureScale(c.scale);
        m_Device.Forget();
        Frame();
        // This path replaces the plain texture call; both together would draw the coin twice.
        EXPECT_TRUE(m_Device.textures.empty());
        ASSERT_EQ(m_Device.triangles.size(), 1u);
        const auto& vertices = m_Device.triangles[0].vertices;
        size_t quads = c.columnEdges.size() - 1;
        // Two triangles make a quad, hence six vertices, and quad q starts at q * 6. Its first two
        // vertices are the bottom left and bottom right corners, and the third lies on the top
        // edge.
        ASSERT_EQ(vertices.size(), quads * 6);
        EXPECT_EQ(m_Device.triangles[0].texture, sprite->GetSprite()->texture);
        for (size_t q = 0; q < quads; ++q) {
            EXPECT_NEAR(vertices[q * 6].position.x, c.columnEdges[q], 1e-3);
            EXPECT_NEAR(vertices[q * 6 + 1].position.x, c.columnEdges[q + 1], 1e-3);
            EXPECT_NEAR(vertices[q * 6].position.y, 282, 1e-3);
        }
        EXPECT_NEAR(vertices[0].uv.x, c.firstU0, 1e-4);
        EXPECT_NEAR(vertices[1].uv.x, c.firstU1, 1e-4);
        EXPECT_NEAR(vertices[0].uv.y, 1, 1e-4);  // the bottom of the quad shows the bottom of the image
        EXPECT_NEAR(vertices[2].uv.y, 0, 1e-4);
        Destroy(sprite->GetGameObject());
        Frame();
    }
}

// The flips as pixels: a two-texel image, red on the left and blue on the right.
TEST(SpriteRendererPixels, MirroringShowsTheOtherSideOnTheLeft) {
    rendertest::UseDummyDrivers();
    Engine::Instance().Reset();
    auto device = SdlOffscreenDevice::Create(200, 100);
    ASSERT_NE(device, nullptr);
    // The engine is reset first, so objects and state from earlier tests do not appear in these
    // frames.
    SetMainRenderDevice(device.get());
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto image = std::make_shared<Sprite>();
    image->texture = device->CreateTexture({2, 1}, texels);
    image->rect = {0, 0, 2, 1};
    image->pixelsPerUnit = 1;  // 2 × 1 units: 100 × 50 pixels under the camera below

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    // Half the view height is 1 unit, so 100 pixels cover 2 units, 50 pixels each. The image then
    // spans x 50..150 and y 25..75.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(1);
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(image);

    struct Case {
        float scaleX;
        bool flipX;
        bool redOnTheLeft;
    };
    // Negative scale and flipX each mirror once, so together they cancel and red is back on the
    // left.
    const Case cases[] = {{1, false, true}, {-1, false, false}, {1, true, false}, {-1, true, true}};
    for (const Case& c : cases) {
        sprite->GetTransform()->SetLocalScale({c.scaleX, 1, 1});
        sprite->SetFlipX(c.flipX);
        device->BeginFrame(Color::Black());
        WorldRenderer::Instance().Render(*device);
        // The frame has to be finished before ReadPixel, which reads back the last frame.
        device->EndFrame();
        // Both points lie 5 pixels inside the image's outer edges, far from the colour change at x
        // = 100, where filtering could mix red and blue.
        rendertest::Rgba left = rendertest::ReadPixel(*device, 55, 50);
        rendertest::Rgba right = rendertest::ReadPixel(*device, 145, 50);
        rendertest::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        EXPECT_TRUE(rendertest::Near(left, c.redOnTheLeft ? red : blue))
            << "scale " << c.scaleX << " flip " << c.flipX;
        EXPECT_TRUE(rendertest::Near(right, c.redOnTheLeft ? blue : red))
            << "scale " << c.scaleX << " flip " << c.flipX;
    }
    // The world is emptied while the device still exists. The global pointer is then cleared
    // before the device goes out of scope, so later tests do not find a dangling one.
    Engine::Instance().Reset();
    SetMainRenderDevice(nullptr);
}

}  // namespace
