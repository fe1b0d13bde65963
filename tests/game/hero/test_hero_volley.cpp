// The volley of one shot position: fan, main row and side bullets, back and vertical shots, spread fan.
#include "HeroFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectPool.h"
#include "weapons/BulletController.h"
#include "weapons/WeaponsComponents.h"

namespace herotest {
namespace {

// Fires single volleys from a standing hero and measures the bullets they leave in the scene.
// SetUp hands the hero one bullet template for main, side and spread bullets; a test then sets
// stats on the gun, spawns, and reads the result. The four geometry tests read it through Flying,
// which reduces live bullets to angle, sideways offset, damage and position type; the critical
// test looks at the controllers directly. Side bullets arrive a frame after the main ones, so when
// Step is called decides what can be counted.
class HeroVolleyTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The bullet template below names its components by type string, so the weapon types are
        // registered before it is loaded.
        RegisterWeaponsComponents();
        WriteAsset("Prefabs/Test/bullet.json", R"({"name": "bullet", "layer": 0, "components": [
            {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"m_IsTrigger": true, "m_Radius": 0.1}},
            {"type": "BulletController"}]})");
        m_Hero = StandingHero();
        m_Bullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/bullet");
        // A fatal failure in SetUp makes googletest skip the test body, so no test fires with a
        // null template.
        ASSERT_TRUE(m_Bullet);
        m_Hero->m_PrefabMainBullet = m_Hero->m_PrefabSideBullet = m_Hero->m_PrefabSpreadBullet = m_Bullet;
        // Borrowed pointer: it stays valid only as long as the hero keeps this weapon as its
        // current one.
        m_Gun = m_Hero->m_CurrentWeapon.get();
        m_Gun->m_DeltaTimeBullet = 0;
        m_Gun->m_BulletSpeed = 10;
    }

    struct Shot {
        float angle;   // degrees from the aim direction (+x)
        float across;  // start offset across the aim direction
        float dam;
        WeaponModel::BulletPositionType type;
        bool first;
    };

    // Takes a snapshot of the active bullets as plain values, so a result stays usable after the
    // bullets are destroyed. Call it again after a Step to see new bullets.
    std::vector<Shot> Flying() {
        std::vector<Shot> shots;
        for (BulletController* b : engine::FindObjectsOfType<BulletController>()) {
            if (!b->IS_ACTIVE) continue;
            const engine::Vec3 d = b->m_MoveDirect;
            // atan2 gives -180 to 180 degrees: direction (0, 1) reads as 90. Subtracting the
            // hero's height makes the offset independent of where the hero stands; y is the
            // sideways axis only because the aim is along +x.
            shots.push_back({std::atan2(d.y, d.x) * engine::kRad2Deg, b->m_PosStart.y - m_Hero->GetTransform()->GetPosition().y,
                             b->m_WeaponData->m_Dmg, b->m_WeaponData->m_PositionType, b->IS_FIRST_OF_ROUND});
        }
        // Angles are compared exactly, so parallel bullets whose angles differ by a rounding error
        // are not ordered by offset. Tests that check offsets sort them again.
        std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) {
            return a.angle != b.angle ? a.angle < b.angle : a.across < b.across;
        });
        return shots;
    }

    HeroController* m_Hero = nullptr;
    WeaponModel* m_Gun = nullptr;
    std::shared_ptr<engine::ObjectTemplate> m_Bullet;
};

// Three bullets over an accuracy of 20 degrees stand 20 / (3 - 1) = 10 apart: -10, 0 and 10. The
// index passed to SpawnBullet picks the place in the fan.
TEST_F(HeroVolleyTest, BulletsOfOneShotFanEvenlyAcrossTheAccuracy) {
    m_Gun->m_BulletsPerShot = 3;
    m_Gun->m_Accurency = 20;
    for (int i = 0; i < 3; ++i) m_Hero->SpawnBullet(i, m_Bullet, HeroController::WeaponHandSide::All, false);
    const auto shots = Flying();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0].angle, -10, 0.01f);
    EXPECT_NEAR(shots[1].angle, 0, 0.01f);
    EXPECT_NEAR(shots[2].angle, 10, 0.01f);
    for (const Shot& s : shots) EXPECT_FLOAT_EQ(s.dam, m_Hero->m_HeroDataCurrent->m_Dmg);
}

// The row is centred on the aim line with 0.5 between neighbours, so three bullets start at -0.5,
// 0 and 0.5. The two side bullets start at 1.25 on either side and carry a fifth of the hero's
// damage.
TEST_F(HeroVolleyTest, MainBulletsStandInARowAndSideBulletsFollowAFrameLater) {
    m_Gun->m_Stat_MainBulletCount = 3;
    m_Gun->m_Stat_SideBulletCount = 2;
    m_Hero->SpawnBullet(0, m_Bullet, HeroController::WeaponHandSide::All, false);
    auto shots = Flying();
    // Three, not five: no frame has passed yet, so the side bullets are still to come.
    ASSERT_EQ(shots.size(), 3u);
    std::vector<float> across;
    for (const Shot& s : shots) across.push_back(s.across);
    std::sort(across.begin(), across.end());
    EXPECT_NEAR(across[0], -0.5f, 0.01f);
    EXPECT_NEAR(across[1], 0, 0.01f);
    EXPECT_NEAR(across[2], 0.5f, 0.01f);
    for (const Shot& s : shots) EXPECT_TRUE(s.first);
    Step();
    shots = Flying();
    ASSERT_EQ(shots.size(), 5u);
    std::vector<float> sides;
    for (const Shot& s : shots)
        if (s.type == WeaponModel::BulletPositionType::side_bullet) {
            sides.push_back(s.across);
            EXPECT_FLOAT_EQ(s.dam, m_Hero->m_HeroDataCurrent->m_Dmg * 0.2f);
        }
    std::sort(sides.begin(), sides.end());
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NEAR(sides[0], -1.25f, 0.01f);
    EXPECT_NEAR(sides[1], 1.25f, 0.01f);
}

// One main, one back and two vertical bullets make four, and all of them count as first of the
// round.
TEST_F(HeroVolleyTest, BackAndVerticalShotsFlyBehindAndUpAndDown) {
    m_Gun->m_Stat_BackShot = true;
    m_Gun->m_Stat_VerticalShot = true;
    m_Hero->SpawnBullet(0, m_Bullet, HeroController::WeaponHandSide::All, false);
    const auto shots = Flying();
    ASSERT_EQ(shots.size(), 4u);
    std::vector<float> vertical, back, main;
    for (const Shot& s : shots) {
        if (s.type == WeaponModel::BulletPositionType::vertical_bullet) vertical.push_back(s.angle);
        // Straight back can read as 180 or -180, depending on the sign of a tiny y, so the sign is
        // dropped.
        if (s.type == WeaponModel::BulletPositionType::backshot_bullet) back.push_back(std::abs(s.angle));
        if (s.type == WeaponModel::BulletPositionType::main_bullet) main.push_back(s.angle);
        EXPECT_TRUE(s.first);
    }
    ASSERT_EQ(vertical.size(), 2u);
    std::sort(vertical.begin(), vertical.end());
    EXPECT_NEAR(vertical[0], -90, 0.01f);
    EXPECT_NEAR(vertical[1], 90, 0.01f);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0], 180, 0.01f);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_NEAR(main[0], 0, 0.01f);
}

// Two bullets span 90 degrees (-45 to 45) and three span 97.5 (-48.75, 0, 48.75), so the fan
// widens with the count. Spread bullets carry three quarters of the hero's damage.
TEST_F(HeroVolleyTest, SpreadBulletsFanOverTheirWidthAndASingleOneFliesStraight) {
    struct Case {
        int count;
        std::vector<float> angles;
    };
    for (const Case& c : {Case{1, {0}}, Case{2, {-45, 45}}, Case{3, {-48.75f, 0, 48.75f}}}) {
        SCOPED_TRACE(c.count);
        // Bullets of the previous case would be counted again by Flying, so they are destroyed and
        // a frame passes before the next volley.
        for (BulletController* b : engine::FindObjectsOfType<BulletController>()) b->ForceDestroy();
        Step();
        m_Gun->m_Stat_SpreadBulletCount = c.count;
        m_Hero->SpawnBullet(0, m_Bullet, HeroController::WeaponHandSide::All, false);
        std::vector<float> spread;
        for (const Shot& s : Flying())
            if (s.type == WeaponModel::BulletPositionType::spread_bullet) {
                spread.push_back(s.angle);
                EXPECT_FLOAT_EQ(s.dam, m_Hero->m_HeroDataCurrent->m_Dmg * 0.75f);
            }
        ASSERT_EQ(spread.size(), c.angles.size());
        for (size_t k = 0; k < spread.size(); ++k) {
            // With one bullet there is no gap to divide the width by; an angle computed as width /
            // (count - 1) would not be finite.
            EXPECT_TRUE(std::isfinite(spread[k]));
            EXPECT_NEAR(spread[k], c.angles[k], 0.01f);
        }
    }
}

// With a special bullet on every fourth count, eight single shots give 8 / 4 = 2 criticals. The
// main template refers to the special one by its asset path.
TEST_F(HeroVolleyTest, EveryNthBulletIsASureCriticalSpecialBullet) {
    WriteAsset("Prefabs/Test/bullet_special.json", R"({"name": "bullet_special", "components": [
        {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
        {"type": "CircleCollider2D", "fields": {"m_IsTrigger": true, "m_Radius": 0.1}},
        {"type": "BulletController"}]})");
    WriteAsset("Prefabs/Test/bullet_main.json", R"({"name": "bullet_main", "components": [
        {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
        {"type": "CircleCollider2D", "fields": {"m_IsTrigger": true, "m_Radius": 0.1}},
        {"type": "BulletController", "fields": {"m_PrefabCritBullet": "Prefabs/Test/bullet_special"}}]})");
    m_Hero->m_PrefabMainBullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/bullet_main");
    m_Gun->m_CountSpecialBullet = 4;
    m_Gun->m_BulletsPerShot = 1;
    int critical = 0;
    for (int shot = 0; shot < 8; ++shot) {
        m_Hero->m_IsShooting = true;
        // The bullets are counted before the next Step, so the test relies on the coroutine
        // reaching its spawn as soon as it is started.
        m_Hero->StartCoroutine(m_Hero->ISpawnBullet(HeroController::WeaponHandSide::All));
        for (BulletController* b : engine::FindObjectsOfType<BulletController>())
            if (b->IS_ACTIVE && b->m_CritChance >= 1) ++critical;
        // Clearing the scene after each shot keeps a critical bullet from being counted again in
        // the next pass.
        for (BulletController* b : engine::FindObjectsOfType<BulletController>()) b->ForceDestroy();
        Step();
    }
    EXPECT_EQ(critical, 2);
    EXPECT_EQ(m_Hero->m_CountBulletShoot, 8);
}

}  // namespace
}  // namespace herotest
