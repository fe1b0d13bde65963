// Lines, trails and world-space text as they reach the device.
#include "WorldTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using worldtest::WorldTest;

namespace {

// Runs line, trail and text components in a test world and checks the triangle batches and text
// calls that reach a recording device. The fixture adds a camera, so world (x, y) lands at pixel
// (500 + 100x, 250 - 100y), and the trail and text fixtures build on it. A test sets up a
// component, calls Frame and then reads m_Device. Recorded calls pile up from frame to frame until
// Forget drops them, so a count of batches covers all frames since then.
class LinesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeCamera();  // centre of the screen (500, 250), 100 pixels per unit
    }
};

TEST_F(LinesTest, LineWidthAndColourRunFromStartToEnd) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 0}};
    line->SetPositions(points);
    // A width is measured across the whole line, with half on each side: 0.2 units is 20 pixels
    // and puts the start corners 10 pixels from y = 250, and 0.4 units puts the end corners 20
    // away.
    line->SetWidth(0.2f, 0.4f);
    line->SetColors(Color::Red(), Color::Blue());
    Frame();
    ASSERT_EQ(m_Device.triangles.size(), 1u);
    const auto& v = m_Device.triangles[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    // Quad corners: start left, end left, end right, (start left, end right,) start right.
    EXPECT_NEAR(v[0].position.x, 500, 1e-3);
    EXPECT_NEAR(std::abs(v[0].position.y - 250), 10, 1e-3);
    EXPECT_NEAR(v[1].position.x, 700, 1e-3);
    EXPECT_NEAR(std::abs(v[1].position.y - 250), 20, 1e-3);
    EXPECT_NEAR(v[2].position.y + v[1].position.y, 500, 1e-3);  // the two sides straddle the line
    EXPECT_EQ(v[0].color, Color::Red());
    EXPECT_EQ(v[1].color, Color::Blue());
}

TEST_F(LinesTest, LoopLocalSpaceAndTiledTexture) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        bool loop;
        bool world;
        bool textured;
        size_t vertices;
        Rect bounds;
    };
    // A stretch between two points is a quad of 6 vertices, so the open line of 3 points gives 12
    // and the loop, with its closing stretch, 18. The bounds reach half the width, 0.05, past the
    // points. The tiled line is 2.5 units long and is cut into pieces of 1, 1 and 0.5, again 18
    // vertices.
    const Case cases[] = {
        {"open", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, true, false, 12, {-0.05f, -0.05f, 1.1f, 1.1f}},
        {"loop", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, true, false, 18, {-0.05f, -0.05f, 1.1f, 1.1f}},
        {"local to an object at (1, 1)",
         {{0, 0, 0}, {1, 0, 0}},
         false,
         false,
         false,
         6,
         {0.95f, 0.95f, 1.1f, 0.1f}},
        {"tiled: one piece per world unit",
         {{-1.25f, 0, 0}, {1.25f, 0, 0}},
         false,
         true,
         true,
         18,
         {-1.3f, -0.05f, 2.6f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create("Line");
        // The object stands at (1, 1) in every case. World-space lines must ignore that, while the
        // local line moves with it: x 0 and 1 become 1 and 2, hence bounds from 0.95 to 2.05.
        object->GetTransform()->SetPosition({1, 1, 0});
        auto* line = object->AddComponent<LineRenderer>();
        line->SetPositions(c.points);
        line->SetLoop(c.loop);
        line->SetUseWorldSpace(c.world);
        if (c.textured) {
            line->SetSprite(Sprite::Load("Sprites/Items/coin"));
            line->SetTextureMode(LineTextureMode::Tile);
        }
        auto bounds = line->GetWorldBounds();
        ASSERT_TRUE(bounds.has_value());
        EXPECT_NEAR(bounds->x, c.bounds.x, 1e-4);
        EXPECT_NEAR(bounds->y, c.bounds.y, 1e-4);
        EXPECT_NEAR(bounds->w, c.bounds.w, 1e-4);
        EXPECT_NEAR(bounds->h, c.bounds.h, 1e-4);
        m_Device.Forget();
        Frame();
        ASSERT_EQ(m_Device.triangles.size(), 1u);
        EXPECT_EQ(m_Device.triangles[0].vertices.size(), c.vertices);
        if (c.textured) {
            const auto& v = m_Device.triangles[0].vertices;
            EXPECT_NEAR(v[0].uv.x, 0, 1e-4);
            EXPECT_NEAR(v[1].uv.x, 1, 1e-4);
            EXPECT_NEAR(v[1].position.x, 475, 1e-3);  // the first repeat ends 1 unit along
        }
        Destroy(object);
        Frame();
    }
}

TEST_F(LinesTest, StretchedTextureScrollsAndRepeats) {
    // A beam 2 units long: u runs offset .. offset + scale along it, one image per whole number.
    struct Case {
        const char* name;
        float offset, scale;
        size_t pieces;
        float firstU0, firstU1, lastU1;
    };
    // The pieces split where u passes a whole number, and each shows its part as values in 0..1.
    // With offset -0.25, u runs from -0.25 to 0.75: the first piece covers -0.25..0 and shows
    // 0.75..1, the second shows 0..0.75. With scale -2.5 the last piece runs from -2 to -2.5 and
    // so ends at 0.5.
    const Case cases[] = {
        {"once", 0, 1, 1, 0, 1, 1},
        {"scrolled left by a quarter", -0.25f, 1, 2, 0.75f, 1, 0.75f},
        {"scaled to 2.5 repeats", 0, 2.5f, 3, 0, 1, 0.5f},
        {"mirrored by a negative scale", 0, -2.5f, 3, 1, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
        const Vec3 points[] = {{0, 0, 0}, {2, 0, 0}};
        line->SetPositions(points);
        line->SetSprite(Sprite::Load("Sprites/Items/coin"));
        line->SetTextureOffset({c.offset, 0});
        line->SetTextureScale({c.scale, 1});
        m_Device.Forget();
        Frame();
        ASSERT_EQ(m_Device.triangles.size(), 1u);
        const auto& v = m_Device.triangles[0].vertices;
        ASSERT_EQ(v.size(), c.pieces * 6);
        EXPECT_NEAR(v[0].uv.x, c.firstU0, 1e-4);
        EXPECT_NEAR(v[1].uv.x, c.firstU1, 1e-4);
        // Six vertices make a piece and the second is an end corner, so size - 5 is the end corner
        // of the last piece, which must reach the line's end at x = 700.
        EXPECT_NEAR(v[v.size() - 5].uv.x, c.lastU1, 1e-4);
        EXPECT_NEAR(v[v.size() - 5].position.x, 700, 1e-3);
        Destroy(line->GetGameObject());
        Frame();
    }
}

TEST_F(LinesTest, LineWithTooFewPointsDrawsNothing) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(1);
    line->SetPosition(3, {1, 1, 1});  // out of range: logged, ignored
    EXPECT_EQ(LoggedContaining("out of range"), 1);
    Frame();
    EXPECT_TRUE(m_Device.triangles.empty());
    EXPECT_FALSE(line->GetWorldBounds().has_value());
}

class TrailTest : public LinesTest {
protected:
    // A life of 0.1 s is five frames of 0.02 s, short enough for points to age out within a test.
    // The colours go from opaque to transparent so that alpha tells a point's age.
    TrailRenderer* MakeTrail() {
        auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
        trail->SetTime(0.1f);
        trail->SetColors(Color::White(), Color::Clear());
        return trail;
    }
    void MoveAndFrame(TrailRenderer* trail, float dx) {
        trail->GetTransform()->Translate({dx, 0, 0});
        Frame();
    }
};

TEST_F(TrailTest, PointsFollowMovementAndAgeOut) {
    TrailRenderer* trail = MakeTrail();
    Frame();
    MoveAndFrame(trail, 0.5f);
    MoveAndFrame(trail, 0.5f);
    ASSERT_EQ(trail->GetPositionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(trail->GetPosition(2), (Vec3{1, 0, 0}));
    MoveAndFrame(trail, 0.05f);  // closer than minVertexDistance: no new point
    EXPECT_EQ(trail->GetPositionCount(), 3);
    for (int i = 0; i < 20; ++i) MoveAndFrame(trail, 0.5f);
    // Points 0 to 0.08 s old make five; one at 0.1 s may be kept or dropped by rounding, so six is
    // allowed too.
    EXPECT_GE(trail->GetPositionCount(), 5);  // 0.1 s of points at one per frame
    EXPECT_LE(trail->GetPositionCount(), 6);
    // Without emission no points are added but the old ones still age: ten frames are 0.2 s, twice
    // their life.
    trail->SetEmitting(false);
    for (int i = 0; i < 10; ++i) MoveAndFrame(trail, 0.5f);
    EXPECT_EQ(trail->GetPositionCount(), 0);
}

TEST_F(TrailTest, ClearDropsEveryPointSoNoStreakJoinsTheOldPlace) {
    TrailRenderer* trail = MakeTrail();
    Frame();
    MoveAndFrame(trail, 0.5f);
    ASSERT_EQ(trail->GetPositionCount(), 2);
    EXPECT_EQ(m_Device.triangles.size(), 1u);
    trail->Clear();
    trail->GetTransform()->SetPosition({-3, 0, 0});  // a pooled object taken again elsewhere
    EXPECT_EQ(trail->GetPositionCount(), 0);
    m_Device.Forget();
    Frame();
    EXPECT_EQ(trail->GetPositionCount(), 1);
    EXPECT_TRUE(m_Device.triangles.empty());
    MoveAndFrame(trail, 0.5f);
    ASSERT_EQ(m_Device.triangles.size(), 1u);
    // The new points lie at x = 200 and 250, the old ones were at 500 and 550. A vertex at 300 or
    // beyond would mean a streak back to the old place.
    for (const Vertex& v : m_Device.triangles[0].vertices) EXPECT_LT(v.position.x, 500 - 200);
}

TEST_F(TrailTest, ColourFadesWithAge) {
    TrailRenderer* trail = MakeTrail();
    Frame();
    MoveAndFrame(trail, 0.5f);
    MoveAndFrame(trail, 0.5f);                 // points aged 0.04, 0.02 and 0 s
    ASSERT_EQ(m_Device.triangles.size(), 2u);  // nothing while there was a single point
    // The trail is built from the object backwards, six vertices per stretch: v[0] is at the
    // newest point and v[7] is an end corner of the second stretch, at the oldest. Alpha falls in
    // step with age: 1 - 0.04 / 0.1 = 0.6.
    const auto& v = m_Device.triangles.back().vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0].color.a, 1, 1e-3);     // the newest point, at the object
    EXPECT_NEAR(v[7].color.a, 0.6f, 1e-3);  // the oldest, 0.04 of 0.1 s old
    EXPECT_NEAR(v[0].position.x, 600, 1e-3);
    EXPECT_NEAR(v[7].position.x, 500, 1e-3);
}

class TextMeshTest : public LinesTest {
protected:
    TextMesh* MakeText(const std::string& text) {
        auto* mesh = GameObject::Create("Text")->AddComponent<TextMesh>();
        mesh->SetText(text);
        mesh->SetFontSize(50);  // 0.5 units: 50 pixels under this camera
        return mesh;
    }
    Vec2 Measure(const std::string& text) {
        FontId font = m_Device.LoadFont(JoinPath(AssetsPath(), std::string(TextMesh::kDefaultFont) + ".ttf"));
        return m_Device.MeasureText(font, 50, text);
    }
};

TEST_F(TextMeshTest, AnchorPlacesTheBlockAtThePosition) {
    Vec2 size = Measure("Score");
    ASSERT_GT(size.x, 0);
    struct Case {
        TextMesh::Anchor anchor;
        Vec2 topLeft;
    };
    // The object sits at the origin, pixel (500, 250). Screen y grows downwards, so a lower anchor
    // moves the block's top up by its height.
    const Case cases[] = {
        {TextMesh::Anchor::UpperLeft, {500, 250}},
        {TextMesh::Anchor::MiddleCenter, {500 - size.x / 2, 250 - size.y / 2}},
        {TextMesh::Anchor::LowerRight, {500 - size.x, 250 - size.y}},
        {TextMesh::Anchor::UpperRight, {500 - size.x, 250}},
    };
    TextMesh* mesh = MakeText("Score");
    mesh->SetColor(Color::Yellow());
    for (const Case& c : cases) {
        mesh->SetAnchor(c.anchor);
        m_Device.Forget();
        Frame();
        ASSERT_EQ(m_Device.texts.size(), 1u);
        EXPECT_EQ(m_Device.texts[0].text, "Score");
        EXPECT_EQ(m_Device.texts[0].pixelSize, 50);
        EXPECT_NEAR(m_Device.texts[0].topLeft.x, c.topLeft.x, 1e-3);
        EXPECT_NEAR(m_Device.texts[0].topLeft.y, c.topLeft.y, 1e-3);
        EXPECT_EQ(m_Device.texts[0].color, Color::Yellow());
    }
}

TEST_F(TextMeshTest, AlignmentPlacesEachLineAndScaleSizesTheFont) {
    TextMesh* mesh = MakeText("Wide line\nx");
    mesh->SetAnchor(TextMesh::Anchor::UpperLeft);
    mesh->SetAlignment(TextMesh::Alignment::Right);
    // The scale must change the pixel size the font is drawn at, 50 x 2 = 100, so the widths to
    // compare with are measured at 100 too.
    mesh->GetTransform()->SetLocalScale({2, 2, 1});
    Frame();
    ASSERT_EQ(m_Device.texts.size(), 2u);
    EXPECT_EQ(m_Device.texts[0].pixelSize, 100);
    FontId font = m_Device.LoadFont(JoinPath(AssetsPath(), std::string(TextMesh::kDefaultFont) + ".ttf"));
    float wide = m_Device.MeasureText(font, 100, "Wide line").x;
    float narrow = m_Device.MeasureText(font, 100, "x").x;
    EXPECT_EQ(m_Device.texts[1].text, "x");
    EXPECT_NEAR(m_Device.texts[1].topLeft.x - m_Device.texts[0].topLeft.x, wide - narrow, 1e-3);
    EXPECT_GT(m_Device.texts[1].topLeft.y, m_Device.texts[0].topLeft.y);
}

TEST_F(TextMeshTest, UnsafeFontPathIsRefusedAndTextStillDraws) {
    TextMesh* mesh = MakeText("Hi");
    mesh->SetFont("../outside/font");
    // Two frames show that the refusal is logged once and not per frame, while the text is drawn
    // in both.
    Frame();
    Frame();
    EXPECT_EQ(LoggedContaining("not a resource path"), 1);
    EXPECT_EQ(m_Device.texts.size(), 2u);
}

}  // namespace
