// What the world renderer draws for each camera, and in which order.
#include "WorldTestSupport.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using worldtest::WorldTest;

namespace {

// Adds sprite building and readback to the world fixture. MakeSprite stores an id in the tint, and
// DrawnIds turns the recorded texture calls back into ids, so a test can compare what was drawn,
// and in which order, with a plain list.
class WorldRendererTest : public WorldTest {
protected:
    // A coin sprite whose tint's red channel identifies it in the recorded draws.
    SpriteRenderer* MakeSprite(float id, Vec3 position = {0, 0, 0}, int order = 0,
                               const std::string& layer = "") {
        // The id is part of the name too, so a test can fetch a sprite later with Find("Sprite6").
        GameObject* object = GameObject::Create("Sprite" + std::to_string(static_cast<int>(id)));
        object->GetTransform()->SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Load("Sprites/Items/coin"));
        sprite->SetColor({id / 100.0f, 0, 0, 1});
        sprite->SetSortingOrder(order);
        // An empty name sorts with the Default layer, as the expected order in the first test
        // shows.
        sprite->SetSortingLayerName(layer);
        return sprite;
    }
    std::vector<int> DrawnIds() const {
        std::vector<int> ids;
        // Adding 0.5 rounds to the nearest id: 6 is stored as 0.06, and multiplying back may land
        // just under 6, which a bare cast would cut to 5. The list covers every texture call since
        // the last Forget, across frames and cameras.
        for (const auto& call : m_Device.textures) ids.push_back(static_cast<int>(call.tint.r * 100 + 0.5f));
        return ids;
    }
};

TEST_F(WorldRendererTest, SortsByLayerThenOrderThenCreation) {
    SortingLayers::SetLayers({"Background", "Default", "Foreground"});
    MakeCamera();
    MakeSprite(1, {}, 5);
    MakeSprite(2, {}, -3);
    MakeSprite(3, {}, 5);  // same key as 1: after it, by creation
    MakeSprite(4, {}, -100, "Foreground");
    MakeSprite(5, {}, 100, "Background");
    MakeSprite(6, {}, 0);
    Frame();
    // The layer outranks the order: 5 comes first from Background despite its order of 100, and 4
    // comes last from Foreground despite -100. Between them Default runs by order: 2 at -3, 6 at
    // 0, then 1 and 3 at 5.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 2, 6, 1, 3, 4}));

    // Changing an order takes effect on the next frame; ties stay in creation order.
    m_Device.Forget();
    // Sprite 6 now ties with 1 and 3 at order 5 and was created after both, so it moves behind
    // them.
    GameObject::Find("Sprite6")->GetComponent<SpriteRenderer>()->SetSortingOrder(5);
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 2, 1, 3, 6, 4}));
}

TEST_F(WorldRendererTest, UnknownSortingLayerDrawsOnDefaultAndIsLoggedOnce) {
    MakeCamera();
    MakeSprite(1, {}, 1);
    MakeSprite(2, {}, 0, "NoSuchLayer");
    Frame();
    Frame();
    // The two frames are recorded without a Forget between them, so the pair appears twice. Sprite
    // 2 leads because its order 0 is below 1, which shows that it shares a layer with sprite 1.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(LoggedContaining("NoSuchLayer"), 1);
}

TEST_F(WorldRendererTest, CullsByMaskActivityAndBounds) {
    Camera* camera = MakeCamera();
    // All mask bits are set except bit 8, so only objects on layer 8 are hidden from this camera.
    camera->SetCullingMask(~(1 << 8));
    MakeSprite(1);
    MakeSprite(2)->GetGameObject()->SetLayer(8);
    MakeSprite(3)->GetGameObject()->SetActive(false);
    MakeSprite(4)->SetEnabled(false);
    // The view spans x from -5 to 5 and y from -2.5 to 2.5, and a coin reaches 0.32 from its
    // centre. The left edge is at 4.98 here and at 5.01 for the next sprite; the top edge of
    // sprite 7 is at -2.48.
    MakeSprite(5, {5.3f, 0, 0});   // the coin is 0.64 wide: its left edge is still inside x <= 5
    MakeSprite(6, {5.33f, 0, 0});  // just outside the right edge
    MakeSprite(7, {0, -2.8f, 0});  // its top edge pokes into the view
    MakeSprite(8, {0, 3, 0});
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5, 7}));
    const WorldRenderStats& stats = WorldRenderer::Instance().LastStats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.drawn, 3);
    // The three are sprite 2 by its layer, and sprites 6 and 8 by their bounds.
    EXPECT_EQ(stats.culled, 3);  // the inactive and the disabled ones are not candidates at all
    EXPECT_TRUE(GameObject::Find("Sprite1")->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_FALSE(GameObject::Find("Sprite6")->GetComponent<SpriteRenderer>()->isVisible());

    // Following the camera brings the far sprite into view.
    m_Device.Forget();
    // The view now spans x from -2 to 8, which takes in sprite 6 and still holds 1, 5 and 7;
    // sprite 8 stays above it.
    camera->GetTransform()->SetPosition({3, 0, -10});
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5, 6, 7}));
}

TEST_F(WorldRendererTest, CamerasDrawByDepthAndClearWithTheirBackground) {
    Camera* front = MakeCamera(0, 0, "Front");
    front->SetDepth(1);
    // Each camera sees one layer only, so an id in the draw list also tells which camera drew it.
    front->SetCullingMask(1 << 5);
    front->SetClearFlags(CameraClearFlags::DontClear);
    Camera* back = MakeCamera(0, 0, "Back");
    // This camera is created second but has the lower depth, so its sprite must be drawn first.
    back->SetDepth(-1);
    back->SetCullingMask(1 << 0);
    back->SetBackgroundColor(Color::Green());
    MakeSprite(1)->GetGameObject()->SetLayer(5);
    MakeSprite(2);
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1}));
    // Two cameras render but only one fill is recorded, because the front camera does not clear
    // and so keeps the picture beneath it.
    ASSERT_EQ(m_Device.fills.size(), 1u);
    EXPECT_EQ(m_Device.fills[0].first, (Rect{0, 0, kWidth, kHeight}));
    EXPECT_EQ(m_Device.fills[0].second, Color::Green());
    EXPECT_EQ(WorldRenderer::Instance().LastStats().cameras, 2);
}

TEST_F(WorldRendererTest, NothingIsDrawnWithoutACameraOrADevice) {
    MakeSprite(1);
    Frame();
    EXPECT_TRUE(m_Device.textures.empty());
    MakeCamera();
    // Only the main device is removed; the recorder stays alive, so a draw that still reached it
    // would show up below.
    SetMainRenderDevice(nullptr);
    Frame();
    EXPECT_TRUE(m_Device.textures.empty());
    SetMainRenderDevice(&m_Device);
    Frame();
    // A single entry proves both that the scene was drawable all along and that the two earlier
    // frames recorded nothing.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1}));
}

TEST_F(WorldRendererTest, DestroyedRenderersLeaveTheList) {
    MakeCamera();
    SpriteRenderer* doomed = MakeSprite(1);
    MakeSprite(2);
    Destroy(doomed->GetGameObject());
    Frame();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2}));
    Frame();
    // The static list of enabled renderers must hold only sprite 2; a leftover entry would refer
    // to a destroyed component.
    EXPECT_EQ(Renderer::Enabled().size(), 1u);
}

TEST_F(WorldRendererTest, TemplatesCarryRendererFields) {
    auto json = nlohmann::json::parse(R"({
        "name": "Panel", "layer": 3,
        "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": "Sprites/UI/panel", "color": [1, 0.5, 0.25, 1], "flipX": true, "drawMode": 1,
            "size": [3, 1], "sortingOrder": 120, "sortingLayerName": "Default",
            "textureOffset": [0.5, 0], "textureScale": [2, 1]}}]})");
    auto source = ObjectTemplate::FromJson(json, "panel.json");
    ASSERT_NE(source, nullptr);
    GameObject* object = Instantiate(source);
    auto* sprite = object->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_EQ(sprite->GetSprite()->path, "Sprites/UI/panel");
    // The template gives only the sprite's path; the border comes with the loaded sprite.
    EXPECT_EQ(sprite->GetSprite()->border.left, 20);
    EXPECT_EQ(sprite->GetColor(), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_TRUE(sprite->GetFlipX());
    EXPECT_EQ(sprite->GetDrawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(sprite->GetSize(), (Vec2{3, 1}));
    EXPECT_EQ(sprite->GetSortingOrder(), 120);
    EXPECT_EQ(sprite->GetTextureOffset(), (Vec2{0.5f, 0}));
    EXPECT_EQ(sprite->GetTextureScale(), (Vec2{2, 1}));
    // A clone carries the same fields.
    auto* copy = Instantiate(object)->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    // The clone points at the same sprite object rather than at a second load of it.
    EXPECT_EQ(copy->GetSprite(), sprite->GetSprite());
    EXPECT_EQ(copy->GetSortingOrder(), 120);
    // The message operand is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();
}

}  // namespace
