// The lightning bolt (between two objects, along a path, continuous and manual) and the world sprite
// mask (sprites shown inside it are clipped to it; without a mask they do not show).
#include <algorithm>
#include <cmath>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;
using worldtest::WorldTest;

class Lightning : public WorldTest {
protected:
    GameObject* Point(const char* name, Vec3 at) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        return object;
    }
    LightningBolt* Bolt(GameObject* from, GameObject* to) {
        GameObject* object = GameObject::Create("Bolt");
        auto* bolt = object->AddComponent<LightningBolt>();
        bolt->SetStartObject(from);
        bolt->SetEndObject(to);
        bolt->SetGenerations(4);
        bolt->SetChaosFactor(0.2f);
        bolt->SetDuration(0.1f);
        return bolt;
    }
    static float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(Lightning, RunsFromObjectToObjectAsAJaggedLineThatFollowsThem) {
    MakeCamera();
    GameObject* a = Point("A", {-2, 0, 0});
    GameObject* b = Point("B", {2, 0, 0});
    LightningBolt* bolt = Bolt(a, b);

    std::vector<Vec3> points = bolt->CurrentPoints();
    ASSERT_EQ(points.size(), 17u);  // 2^4 pieces
    EXPECT_FLOAT_EQ(points.front().x, -2);
    EXPECT_FLOAT_EQ(points.back().x, 2);
    float widest = 0;
    for (const Vec3& p : points) widest = std::max(widest, std::abs(p.y));
    EXPECT_GT(widest, 0.01f);          // jagged, not straight
    EXPECT_LT(widest, 0.2f * 4 * 2);   // within chaos times length (both halves summed at most)

    // Moving an end drags the same shape along (within one shape's life).
    b->GetTransform()->SetPosition({2, 1, 0});
    std::vector<Vec3> moved = bolt->CurrentPoints();
    EXPECT_FLOAT_EQ(moved.back().y, 1);
    EXPECT_FLOAT_EQ(moved.front().y, points.front().y);

    // Drawn as a glow and a core.
    Frame();
    EXPECT_EQ(m_Device.triangles.size(), 2u);
}

TEST_F(Lightning, ContinuousModeFlickersAndManualModeDrawsOnlyWhenTriggered) {
    MakeCamera();
    LightningBolt* bolt = Bolt(Point("A", {-2, 0, 0}), Point("B", {2, 0, 0}));
    std::vector<Vec3> first = bolt->CurrentPoints();
    for (int i = 0; i < 6; ++i) Frame();  // 0.12 s: past one shape's 0.1 s
    EXPECT_NE(bolt->CurrentPoints(), first);

    bolt->SetManualMode(true);
    EXPECT_FALSE(bolt->IsShowing());
    EXPECT_TRUE(bolt->CurrentPoints().empty());
    m_Device.Forget();
    Frame();
    EXPECT_TRUE(m_Device.triangles.empty());

    bolt->Trigger();
    m_Device.Forget();
    Frame();
    EXPECT_EQ(m_Device.triangles.size(), 2u);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(bolt->IsShowing());

    bolt->SetManualMode(false);
    m_Device.Forget();
    Frame();
    EXPECT_EQ(m_Device.triangles.size(), 2u);
}

TEST_F(Lightning, PathModeRunsThroughEveryPathObjectInOrder) {
    LightningBolt* bolt = Bolt(nullptr, nullptr);
    std::vector<Handle<GameObject>> path;
    const Vec3 corners[] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    for (const Vec3& corner : corners) path.emplace_back(Point("P", corner));
    bolt->SetPathObjects(path);
    bolt->SetGenerations(2);
    std::vector<Vec3> points = bolt->CurrentPoints();
    ASSERT_EQ(points.size(), 9u);  // two stretches of four pieces sharing the corner
    for (int i : {0, 4, 8}) {
        const Vec3 corner = corners[i / 4];
        EXPECT_NEAR(Distance(points[i], corner), 0, 1e-5) << i;
    }

    // A path whose objects are gone draws nothing (no fallback to the ends).
    for (auto& h : path) Destroy(h.Get());
    EXPECT_TRUE(bolt->CurrentPoints().empty());
}

TEST_F(Lightning, TheSameSeedGivesTheSameBolt) {
    std::vector<Vec3> shapes[3];
    const int seeds[] = {42, 42, 43};
    for (int i = 0; i < 3; ++i) {
        auto* bolt = GameObject::Create("Bolt")->AddComponent<LightningBolt>();
        bolt->SetEndPosition({5, 0, 0});
        bolt->SetSeed(seeds[i]);
        shapes[i] = bolt->CurrentPoints();
    }
    EXPECT_EQ(shapes[0].size(), 33u);  // five generations by default
    EXPECT_EQ(shapes[0], shapes[1]);
    EXPECT_NE(shapes[0], shapes[2]);
}

// A device that remembers the clip rectangles pushed.
class ClipDevice : public worldtest::RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    void PushClipRect(Rect rect) override {
        RecordingDevice::PushClipRect(rect);
        clips.push_back(rect);
    }
    std::vector<Rect> clips;
};

class SpriteMasking : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetMainRenderDevice(&m_Clips);
        Sprite::SetDevice(&m_Clips);
    }
    void TearDown() override {
        Sprite::SetDevice(nullptr);
        WorldTest::TearDown();
    }
    ClipDevice m_Clips{kWidth, kHeight};
};

TEST_F(SpriteMasking, SpritesInsideAMaskAreClippedToItAndHiddenWithoutOne) {
    MakeCamera();
    GameObject* holder = GameObject::Create("Highlight");
    GameObject* maskObject = GameObject::Create("Mask", holder->GetTransform());
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Load("Sprites/Items/coin"));
    GameObject* gun = GameObject::Create("Gun", holder->GetTransform());
    auto* sprite = gun->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Load("Sprites/Level/ground_tile"));
    sprite->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // A plain sprite beside it is not clipped.
    GameObject::Create("Plain")->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Load("Sprites/Items/coin"));

    Frame();
    ASSERT_EQ(m_Clips.clips.size(), 1u);
    const Rect area = *mask->GetWorldBounds();
    // World (0, 0) is the screen centre at 100 pixels per unit, y down.
    EXPECT_NEAR(m_Clips.clips[0].x, 500 + area.x * 100, 0.01f);
    EXPECT_NEAR(m_Clips.clips[0].y, 250 - (area.y + area.h) * 100, 0.01f);
    EXPECT_NEAR(m_Clips.clips[0].w, area.w * 100, 0.01f);
    EXPECT_EQ(m_Clips.ClipDepth(), 0);
    EXPECT_EQ(m_Clips.textures.size(), 2u);

    maskObject->SetActive(false);
    m_Clips.Forget();
    m_Clips.clips.clear();
    Frame();
    EXPECT_TRUE(m_Clips.clips.empty());
    EXPECT_EQ(m_Clips.textures.size(), 1u);  // only the plain sprite
}

}  // namespace
