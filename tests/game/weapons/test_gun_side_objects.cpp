// The shell casing thrown from the gun and the laser beam: where a casing flies and when it is gone,
// where a beam ends and whom it hurts, and a chained beam switched with its first.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "content/GameUtils.h"
#include "engine/physics/PhysicsComponents.h"
#include "weapons/GunSideObjects.h"

#include <filesystem>

namespace {

// Uses the bullet fixture unchanged and gives these tests a suite name of their own. Casings are
// followed from the throw to the pool, beams from StartShoot to EndShoot.
class GunSideTest : public BulletTest {};

TEST_F(GunSideTest, ACasingFliesUpAndBackFromTheFacingSpinsAndIsGoneAfterThreeSeconds) {
    // With a sprite the casing fades out over the three seconds; without one it only waits them out.
    struct Case {
        const char* name;
        const char* components;
    };
    // The two templates differ in whether there is a sprite to fade. Both must last equally long,
    // so the lifetime cannot depend on the fade.
    const Case cases[] = {
        {"Casing", R"({"type": "SpriteRenderer"},
            {"type": "CartoucheController", "fields": {"m_RigidBody": "", "m_Sprite": ""}})"},
        {"BareCasing", R"({"type": "CartoucheController", "fields": {"m_RigidBody": ""}})"},
    };
    EXPECT_EQ(CartoucheController::SpawnCartouche(nullptr, {}, MoveDirect::Right), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Prefabs/Test/") + c.name;
        WriteAsset(path + ".json", std::string(R"({"name": ")") + c.name + R"(", "components": [
            {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}}, )" + c.components + "]}");
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(path);
        CartoucheController* casing = CartoucheController::SpawnCartouche(prefab, {0, 0, 0}, MoveDirect::Right);
        ASSERT_TRUE(casing);
        const engine::Vec2 v = casing->m_RigidBody->velocity();
        // The throw varies, so the velocity is checked against a range: 2.4 to 4.6 backwards,
        // which is negative x for a gun facing right, and 7.4 to 10.6 upwards.
        EXPECT_LT(v.x, -2.4f);
        EXPECT_GT(v.x, -4.6f);
        EXPECT_GT(v.y, 7.4f);
        EXPECT_LT(v.y, 10.6f);
        Step(2.9f);
        EXPECT_FALSE(engine::ObjectPool::Instance().IsParked(casing->GetGameObject()));
        // The bare casing has no sprite, so the handle is tested first. After 2.9 of 3 seconds an
        // even fade would leave an alpha of about 0.03, under the limit of 0.1.
        if (engine::SpriteRenderer* sprite = casing->m_Sprite.Get()) {
            EXPECT_LT(sprite->GetColor().a, 0.1f);
        }
        Step(0.2f);
        EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(casing->GetGameObject()));
    }
}

TEST_F(GunSideTest, TheShippedCasingDrawsNothingFromTheFightAndRestsOnTheFloorWithoutACollider) {
    // The shipped template is copied into this test's own asset folder, where LoadCartouche can
    // then find it.
    const auto to = m_Dir / "assets" / "Prefabs/GamePlay/Weapon/Effect/Cartouche";
    std::filesystem::create_directories(to);
    std::filesystem::copy(std::filesystem::path(GAME_ASSETS_DIR) / "Prefabs/GamePlay/Weapon/Effect/Cartouche", to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto prefab = GameUtils::LoadCartouche();
    ASSERT_TRUE(prefab);
    const int ground = engine::LayerMask::NameToLayer("Ground");
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(ground);
    floor->GetTransform()->SetPosition({0, -1, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});  // top at y = -0.5
    engine::GameObject* sensor = engine::GameObject::Create("Sensor");  // a trigger on the ground layer
    sensor->SetLayer(ground);
    // The trigger spans y = 0.3 to 0.7, between the throw at 1 and the floor at -0.5. The casing
    // has to fall through it, and coming to rest there would fail the height check.
    sensor->GetTransform()->SetPosition({0, 0.5f, 0});
    auto* trigger = sensor->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({40, 0.4f});
    trigger->SetTrigger(true);

    // A copy of the generator's whole state. Any number drawn during the throw would advance the
    // original and make the two unequal.
    std::mt19937 before = GameUtils::Random();
    CartoucheController* casing = CartoucheController::SpawnCartouche(prefab, {0, 1, 0}, MoveDirect::Left);
    ASSERT_TRUE(casing);
    EXPECT_EQ(casing->GetGameObject()->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(before == GameUtils::Random()) << "the throw drew from the fight's random source";
    EXPECT_GT(casing->m_RigidBody->velocity().x, 0) << "thrown back from a left-facing gun";
    // At most 100 steps of 0.02 s, so 2 seconds: the casing has to land before its three seconds
    // are over and it leaves for the pool.
    for (int i = 0; i < 100 && !casing->m_Landed; ++i) Step(0.02f);
    ASSERT_TRUE(casing->m_Landed);
    EXPECT_NEAR(casing->GetTransform()->GetPosition().y, -0.5f + CartoucheController::kRestHeight, 1e-3f);
    Step(1);
    EXPECT_NEAR(casing->GetTransform()->GetPosition().y, -0.5f + CartoucheController::kRestHeight, 1e-3f)
        << "a landed casing stays on the floor";
    // Back from its pool, the next throw flies again.
    Step(2.5f);
    CartoucheController* again = CartoucheController::SpawnCartouche(prefab, {0, 1, 0}, MoveDirect::Right);
    ASSERT_TRUE(again);
    // The first throw ended with m_Landed set. If that survived the trip through the pool, the
    // casing would count as landed in mid-air.
    EXPECT_FALSE(again->m_Landed);
    EXPECT_LT(again->m_RigidBody->velocity().x, 0);
    for (int i = 0; i < 100 && !again->m_Landed; ++i) Step(0.02f);
    EXPECT_TRUE(again->m_Landed) << "the second throw lands as well";
    EXPECT_NEAR(again->GetTransform()->GetPosition().y, -0.5f + CartoucheController::kRestHeight, 1e-3f);
}

TEST_F(GunSideTest, ABeamReachesFifteenUnitsStopsAtAWallAndBurnsTheEnemyItTouches) {
    BeamController* beam = engine::GameObject::Create("Beam")->AddComponent<BeamController>();
    engine::GameObject* chainedObject = engine::GameObject::Create("Chained");
    BeamController* chained = chainedObject->AddComponent<BeamController>();
    beam->subBeam = chained;
    Step(0.02f);
    // Just the first beam is switched; the chained one has to follow through subBeam, here and
    // again at EndShoot.
    beam->StartShoot();
    EXPECT_TRUE(chained->isShooting);
    Step(0.04f);
    EXPECT_NEAR(beam->EndPoint().x, 15, 1e-4f);
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({6, 0, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 4});
    Step(0.06f);
    // The wall is centred on x = 6 and 1 wide, so its near face is at 5.5. The beam has to end at
    // that face and not at the wall's centre.
    EXPECT_NEAR(beam->EndPoint().x, 5.5f, 1e-3f);
    wall->SetActive(false);
    RecordingEnemy* enemy = Enemy(4);
    Step(0.1f);
    EXPECT_GE(enemy->taken.size(), 3u);  // a new damage event every frame
    EXPECT_FLOAT_EQ(enemy->taken[0].m_Dam, 5);
    beam->EndShoot();
    EXPECT_FALSE(chained->isShooting);
    // The count is taken after the beam is switched off, so any hit in the next 0.1 s would raise
    // it.
    const size_t taken = enemy->taken.size();
    Step(0.1f);
    EXPECT_EQ(enemy->taken.size(), taken);
}

}  // namespace
