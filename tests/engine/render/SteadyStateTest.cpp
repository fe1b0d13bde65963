// A steady scene is drawn without allocating: the renderer's lists and each renderer's vertex buffers
// keep their storage from frame to frame.

#include "CountingAllocator.h"
#include "WorldTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using worldtest::WorldTest;

namespace {

class SteadyStateTest : public WorldTest {};

TEST_F(SteadyStateTest, RenderingASteadySceneDoesNotAllocate) {
    MakeCamera();
    for (int i = 0; i < 20; ++i) {
        auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Load(i % 2 ? "Sprites/Items/coin" : "Sprites/UI/panel"));
        sprite->SetSortingOrder(20 - i);
        if (i % 4 == 1) sprite->SetDrawMode(SpriteDrawMode::Sliced);
        if (i % 4 == 3) sprite->SetTextureOffset({0.3f, 0});
        sprite->GetTransform()->SetPosition({i * 0.4f - 4, 0, 0});
    }
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    const Vec3 points[] = {{-2, -1, 0}, {0, 1, 0}, {2, -1, 0}};
    line->SetPositions(points);
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    auto* particles = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    particles->emissionRate = 100;
    for (int i = 0; i < 30; ++i) {
        trail->GetTransform()->Translate({0.1f, 0, 0});
        Frame();
    }
    // The device here is a plain null device: the recording one allocates by design.
    NullRenderDevice device(kWidth, kHeight);
    WorldRenderer::Instance().Render(device);
    long before = g_Allocations.load();
    for (int i = 0; i < 5; ++i) WorldRenderer::Instance().Render(device);
    EXPECT_EQ(g_Allocations.load() - before, 0);
    EXPECT_GT(device.Counts().textures, 0);
    EXPECT_GT(device.Counts().triangleBatches, 0);
    EXPECT_EQ(WorldRenderer::Instance().LastStats().drawn, 23);
}

}  // namespace
