// The enemy bullet on real physics: its speed floor and spread, a direct hit, a piercing hit, the area
// radius, ground reflections, a hero that cannot be hit, the arc's parabola, the boomerang, the burning
// patch, the laser's single hit, a pooled bullet starting clean, its own copy of the shooter's record
// refilled shot after shot, one homing request per bullet and the secondary fan centred on the burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies_e/LaserBoss.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies_e/EnemyEFixture.h"
#include "level/LaserBeamController.h"

namespace {

// The direction in degrees, from -180 to 180 and counted from the positive x axis: (0, -1) gives
// -90. A target at the bullet's own height therefore means an aim of exactly 0.
float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// Gives the bullet tests a scene, a floor and a bullet factory. The scene is needed because flying
// bullets are listed in it and homing requests are queued there.
class EnemyBulletTest : public enemyetest::EnemyETest {
protected:
    void SetUp() override {
        EnemyETest::SetUp();
        m_Scene = engine::GameObject::Create("Scene")->AddComponent<SceneStoryMode>();
        Block("Ground", -30, 30, 0);
    }

    // A bullet of the Default template with the gun's values, placed at `at`, not yet started.
    E_BulletController* Bullet(const enemyetest::Gun& g, engine::Vec2 at, const std::string& name = "e_bullet_Default") {
        // The name picks a template from the Default folder, so a test that asks for a name of its
        // own first writes that template with WriteBullet.
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(
            "Prefabs/GamePlay/Characters/Enemy/EnemyBullet/Default/" + name);
        // Taken from the real pool, so this may be a bullet that has already flown. Tests depend
        // on that to see whether an old life leaks into a new one.
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at));
        auto* bullet = object ? object->GetComponent<E_BulletController>() : nullptr;
        if (!bullet) return nullptr;
        auto gun = std::make_shared<EnemyGunModel>();
        gun->m_FireType = ParseFireType(g.fireType);
        gun->m_GunType = ParseEnemyGunType(g.gunType);
        gun->m_BulletsPerShot = g.bullets;
        gun->m_BulletDeltaAngle = g.deltaAngle;
        gun->m_BulletDeltaTime = g.deltaTime;
        gun->m_BulletSpeed = g.speed;
        gun->m_BulletAngleAccurency = g.accuracy;
        gun->m_BulletGravityScale = g.gravity;
        gun->m_BulletAccelerate = g.accelerate;
        gun->m_AngleVelocity = g.angleVelocity;
        gun->m_Homing = g.homing;
        gun->m_Piercing = g.piercing;
        gun->m_GroundReflect = g.reflect;
        gun->m_ReflectCount = static_cast<float>(g.reflectCount);
        gun->m_BoomAtImpact = g.aoe;
        gun->m_BeLazer = g.laser;
        auto record = std::make_shared<ZombieModel>();
        // The damage behind the hp - 25 checks below. The shooter handed to SetData is null, so a
        // test that needs a real one calls SetData again.
        record->m_DamShot = 25;
        bullet->SetData(record, gun, nullptr);
        return bullet;
    }

    static bool Pooled(E_BulletController* bullet) { return engine::ObjectPool::Instance().IsParked(bullet->GetGameObject()); }

    SceneStoryMode* m_Scene = nullptr;
};

// Speeds of 0 and 2 are lifted to 3 while 10 stays as it is. For the spread, an accuracy of 10
// allows 5 degrees to either side of the aim.
TEST_F(EnemyBulletTest, SpeedHasAFloorOfThreeAndSpreadStaysWithinHalfTheAccuracy) {
    const struct {
        float speed, expected;
    } speeds[] = {{2, 3}, {10, 10}, {0, 3}};
    for (const auto& c : speeds) {
        enemyetest::Gun gun;
        gun.speed = c.speed;
        E_BulletController* bullet = Bullet(gun, {0, 5});
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->GetBulletSpeed(), c.expected) << c.speed;
        // EndMove puts the bullet back in its pool, so the rows do not pile up living bullets.
        bullet->EndMove();
    }
    enemyetest::Gun wide;
    wide.accuracy = 10;
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        E_BulletController* bullet = Bullet(wide, {0, 5});
        bullet->StartMove(engine::Vec3{10, 5, 0});
        // The target lies level with the bullet, so the angle of its direction is the spread
        // itself, with no aim to subtract.
        widest = std::max(widest, std::abs(AngleOf(bullet->m_MoveDirect.xy())));
        bullet->EndMove();
    }
    EXPECT_LE(widest, 5.01f);
    // The upper limit alone would also hold for bullets without any spread. This one shows that
    // over 40 shots some really left the line.
    EXPECT_GT(widest, 0.5f);
}

TEST_F(EnemyBulletTest, ADirectHitHurtsTheHeroOnceThenTheBulletLeavesTheRoomListAndReturnsToItsPool) {
    HeroController* hero = MakeHero(4);
    const float hp = HeroHP(hero);
    enemyetest::Gun gun;
    E_BulletController* bullet = Bullet(gun, {0, 1.3f});
    bullet->StartMove(engine::Vec3{10, 1.3f, 0}, engine::Vec3{10, 1.3f, 0});
    // StartMove is what enters the bullet into the scene's list, and the hit has to take it out
    // again, or the room would keep a spent bullet.
    EXPECT_EQ(m_Scene->m_ListEnemyBullet.size(), 1u);
    Step(0.6f);
    EXPECT_FLOAT_EQ(HeroHP(hero), hp - 25);
    EXPECT_FALSE(bullet->IS_ALIVE);
    EXPECT_TRUE(m_Scene->m_ListEnemyBullet.empty());
    // Being dead and being back in the pool are separate moments, so the parking is checked only
    // after more time has passed.
    Step(0.6f);
    EXPECT_TRUE(Pooled(bullet));
}

TEST_F(EnemyBulletTest, APiercingBulletHurtsAndFliesOnAndItsSecondContactIsTheSameDamageEvent) {
    HeroController* hero = MakeHero(4);
    const float hp = HeroHP(hero);
    enemyetest::Gun gun;
    gun.piercing = true;
    E_BulletController* bullet = Bullet(gun, {0, 1.3f});
    bullet->StartMove(engine::Vec3{10, 1.3f, 0});
    Step(0.7f);
    EXPECT_FLOAT_EQ(HeroHP(hero), hp - 25);
    EXPECT_TRUE(bullet->IS_ALIVE);
    // The hero stands at x = 4, so a bullet beyond 5 has passed through it and did not stop at the
    // contact.
    EXPECT_GT(bullet->GetTransform()->GetPosition().x, 5);
    bullet->DoCollideWithHero(nullptr);  // a second touch: the hero refuses the same event
    EXPECT_FLOAT_EQ(HeroHP(hero), hp - 25);
}

TEST_F(EnemyBulletTest, AHeroThatCannotBeHitLeavesTheBulletFlying) {
    HeroController* hero = MakeHero(4);
    hero->IS_ALIVE = false;  // respawning: it cannot be hit now
    const float hp = HeroHP(hero);
    enemyetest::Gun gun;
    E_BulletController* bullet = Bullet(gun, {0, 1.3f});
    bullet->StartMove(engine::Vec3{10, 1.3f, 0});
    Step(0.7f);
    EXPECT_FLOAT_EQ(HeroHP(hero), hp);
    EXPECT_TRUE(bullet->IS_ALIVE);
}

// Checks both sides of the radius: 2.5 from the hit box hurts, 2.6 does not.
TEST_F(EnemyBulletTest, AreaDamageReachesTheDefaultRadiusAndNoFurther) {
    const struct {
        float distance;
        bool hurts;
    } cases[] = {{2.5f, true}, {2.6f, false}};
    for (const auto& c : cases) {
        HeroController* hero = MakeHero(0);
        const float hp = HeroHP(hero);
        enemyetest::Gun gun;
        gun.aoe = true;
        const engine::Vec2 box = hero->m_HitBox->GetTransform()->GetPosition().xy();
        E_BulletController* bullet = Bullet(gun, {box.x + c.distance, box.y});
        // The aim points away from the hero and no frame runs before CheckDamAOE, so the bullet
        // still stands at the measured distance and cannot touch the hero directly.
        bullet->StartMove(engine::Vec3{box.x + c.distance + 5, box.y, 0});
        bullet->CheckDamAOE();
        EXPECT_EQ(HeroHP(hero) < hp, c.hurts) << c.distance;
        bullet->EndMove();
        // The next case creates its own hero. The short step lets this one really leave the scene,
        // so it cannot be struck in its place.
        engine::Destroy(hero->GetGameObject());
        Step(0.04f);
    }
}

TEST_F(EnemyBulletTest, AReflectingBulletBouncesItsCountOfTimesThenBurstsOnTheGround) {
    const struct {
        int count;
        int bursts_after;  // ground contacts before the burst
    } cases[] = {{2, 3}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Each case starts from an empty engine, which drops the floor from SetUp. The reset also
        // clears what SetUp had prepared, so registrations, template and scene have to be built
        // again before a bullet can be taken.
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        WriteBullet("Default", "e_bullet_Default");
        m_Scene = engine::GameObject::Create("Scene")->AddComponent<SceneStoryMode>();
        // A floor and a ceiling 3 apart: the bullet bounces between them.
        Block("Ground", -50, 50, 0);
        Block("Ground", -50, 50, 4, 1);
        enemyetest::Gun gun;
        gun.reflect = true;
        gun.reflectCount = c.count;
        E_BulletController* bullet = Bullet(gun, {0, 1.5f});
        // The aim runs forward and down from (0, 1.5) to (2, 0), so the first contact is with the
        // floor.
        bullet->StartMove(engine::Vec3{2, 0, 0});
        int maxReflections = 0;
        for (int frame = 0; frame < 200 && bullet->IS_ALIVE; ++frame) {
            engine::Engine::Instance().Frame(0.02f);
            maxReflections = std::max(maxReflections, bullet->m_ReflectCount);
        }
        EXPECT_FALSE(bullet->IS_ALIVE);
        // A count of 2 gives two reflections and a burst at the third contact. A count of 0 gives
        // none and a burst at the first.
        EXPECT_EQ(maxReflections, c.bursts_after - 1);
    }
}

// Compares the flight with the closed formula. After 25 steps of 0.02 s, t is 0.5 and x should be
// 5 * 0.5 = 2.5, while y has dropped by half of g * 0.25. The tolerance covers the difference
// between stepped motion and the exact curve.
TEST_F(EnemyBulletTest, AnArcFollowsTheParabolaOfItsGravityScale) {
    enemyetest::Gun gun;
    gun.gravity = 0.5f;
    gun.speed = 4;
    E_BulletController* bullet = Bullet(gun, {0, 10});
    bullet->StartMove(engine::Vec3{10, 10, 0});
    const float g = std::abs(engine::Physics2D::gravity().y) * gun.gravity;
    const float v0 = 1 + 4;  // launch speed along the aim: one unit plus the bullet's speed
    const int steps = 25;
    for (int i = 0; i < steps; ++i) engine::Engine::Instance().Frame(0.02f);
    const float t = steps * 0.02f;
    const engine::Vec3 at = bullet->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, v0 * t, 0.15f);
    EXPECT_NEAR(at.y, 10 - 0.5f * g * t * t, 0.15f);
}

TEST_F(EnemyBulletTest, ABoomerangReturnsAfterItsFirstGroundContactAndVanishesAtItsEnemy) {
    WriteBullet("Default", "e_bullet_boomerang", R"(, "m_BoomerangBullet": true)");
    Block("Ground", 5, 6, 5, 10);  // a wall ahead
    enemyetest::Gun gun;
    SaveGun(gun);
    SaveEnemy("gun_1_1_1", gun.code, 100);
    // The hero stands behind the thrower, out of the outward flight, so the wall is what turns the
    // bullet round.
    HeroController* hero = MakeHero(-10);
    auto* enemy = SpawnFire(FireEnemy("Thrower", "gun_1_1_1"), {0, 0.1f}, hero);
    ASSERT_NE(enemy, nullptr);
    E_BulletController* bullet = Bullet(gun, {1, 1.3f}, "e_bullet_boomerang");
    // Replaces the null shooter that Bullet passed in, because the returning bullet needs an enemy
    // to fly back to.
    bullet->SetData(enemy->m_ZombieData, enemy->m_CurGun, enemy);
    bullet->StartMove(engine::Vec3{10, 1.3f, 0});
    bool returned = false;
    for (int frame = 0; frame < 150 && bullet->IS_ALIVE; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        // Remembered frame by frame, so the check after the loop does not depend on what the flag
        // holds once the bullet is back in its pool.
        returned = returned || bullet->m_ReturnSequence;
    }
    EXPECT_TRUE(returned);
    EXPECT_TRUE(Pooled(bullet));
}

TEST_F(EnemyBulletTest, ABurningPatchHurtsWhileItBurnsAndEndsAfterItsTime) {
    WriteBullet("Default", "e_bullet_burn", R"(, "m_BurnMode": true)");
    Block("Ground", -20, 20, 0);
    enemyetest::Gun gun;
    E_BulletController* bullet = Bullet(gun, {0, 2}, "e_bullet_burn");
    // Fired steeply down from a height of 2, so it reaches the ground within the first 0.3 s and
    // turns into a patch.
    bullet->StartMove(engine::Vec3{0, -5, 0});
    Step(0.3f);
    // The sign that the flight is over and the patch lies still. The test stops here if it never
    // landed, as the times below would mean nothing.
    ASSERT_TRUE(bullet->m_CancelUpdate);
    EXPECT_TRUE(bullet->IS_ALIVE);
    // The patch is still out of the pool 1.3 s after the shot and parked by 1.6 s, so its life
    // ends somewhere between the two.
    Step(1.0f);
    EXPECT_FALSE(Pooled(bullet));
    Step(0.3f);
    EXPECT_TRUE(Pooled(bullet));
}

TEST_F(EnemyBulletTest, ALaserShotHurtsTheHeroInItsBeamAtMostOnce) {
    HeroController* hero = MakeHero(5);
    const float hp = HeroHP(hero);
    WriteBullet("Default", "e_bullet_laser");
    Step(0.6f);
    enemyetest::Gun gun;
    gun.laser = true;
    E_BulletController* bullet = Bullet(gun, {0, 1.3f}, "e_bullet_laser");
    // The beam is put together by hand and handed to the bullet, with a start and an end object,
    // before SpawnLaser uses it.
    engine::GameObject* laserObject = engine::GameObject::Create("Laser", bullet->GetTransform());
    auto* laser = laserObject->AddComponent<LaserBoss>();
    laser->m_StartPos = engine::GameObject::Create("Start", laserObject->GetTransform());
    laser->m_EndPos = engine::GameObject::Create("End", laserObject->GetTransform());
    bullet->m_LaserControl = laser;
    bullet->SpawnLaser(engine::Vec3{5, 1.3f, 0}, engine::Vec3{0, 1.3f, 0});
    Step(1.0f);
    // The hero stands in the beam for the whole second, so losing exactly 25 shows that the beam
    // does not hurt again frame after frame.
    EXPECT_FLOAT_EQ(HeroHP(hero), hp - 25);
    EXPECT_FALSE(laser->m_IsOn);
}

TEST_F(EnemyBulletTest, APooledBulletStartsItsNextLifeWithoutTheModesOfItsLast) {
    enemyetest::Gun gun;
    E_BulletController* bullet = Bullet(gun, {0, 5});
    // Starts the first life with a second gun and a timed burst after 2 s, which switches the
    // missile mode on. These are the leftovers the next life must not inherit.
    bullet->StartMove(engine::Vec3{10, 5, 0}, std::make_shared<EnemyGunModel>(), nullptr, nullptr, 2.0f);
    bullet->LowPosThreatDet = true;
    ASSERT_TRUE(bullet->m_JerichoMissileMode);
    bullet->EndMove();
    E_BulletController* again = Bullet(gun, {0, 5});
    // The rest proves nothing unless the pool really hands back the same object, so the test stops
    // here otherwise.
    ASSERT_EQ(again, bullet);
    again->StartMove(engine::Vec3{10, 5, 0});
    EXPECT_FALSE(again->m_JerichoMissileMode);
    EXPECT_FALSE(again->m_SpawnBulletOnBoom);
    EXPECT_TRUE(again->m_SpawnRound);
    EXPECT_FLOAT_EQ(again->m_ExistTime, 0);
    EXPECT_FALSE(again->LowPosThreatDet);
    EXPECT_EQ(again->m_Bullet2Config, nullptr);
    // Longer than the first life's 2 s timer, so a timer that survived the pool would have burst
    // the bullet by now.
    Step(2.5f);
    EXPECT_TRUE(again->IS_ALIVE);  // no timed burst from the last life
}

TEST_F(EnemyBulletTest, ABulletRefillsItsOwnCopyOfTheShootersRecordAndNeverSharesIt) {
    E_BulletController* bullet = Bullet(enemyetest::Gun{}, {0, 5});
    auto gun = std::make_shared<EnemyGunModel>();
    auto shooter = std::make_shared<ZombieModel>();
    shooter->m_DamShot = 7;
    shooter->m_BossClass = BossClass::Mantys;  // with a mob's name code: a clone clears it
    bullet->SetData(shooter, gun, nullptr);
    // Kept as a raw pointer on purpose: a second shared_ptr would count as another holder, and the
    // next SetData would then make a new copy instead of refilling this one.
    ZombieModel* copy = bullet->m_ZombieData.get();
    ASSERT_NE(copy, shooter.get());
    EXPECT_FLOAT_EQ(bullet->m_BulletData.m_Dam, 7);
    EXPECT_EQ(copy->m_BossClass, BossClass::None) << "normalised as a clone is";
    copy->m_DamShot = 99;  // a boss sets one shot's damage on the bullet's copy
    EXPECT_FLOAT_EQ(shooter->m_DamShot, 7);

    shooter->m_DamShot = 3;
    bullet->SetData(shooter, gun, nullptr);
    EXPECT_EQ(bullet->m_ZombieData.get(), copy) << "the next shot refills the same copy";
    EXPECT_FLOAT_EQ(copy->m_DamShot, 3);
    EXPECT_EQ(copy->m_BossClass, BossClass::None);

    // Now the copy has a second owner. Refilling it would change the record under that owner, so
    // the bullet has to switch to a new copy and leave 3 in the held one.
    const std::shared_ptr<ZombieModel> held = bullet->m_ZombieData;
    shooter->m_DamShot = 5;
    bullet->SetData(shooter, gun, nullptr);
    EXPECT_NE(bullet->m_ZombieData, held) << "a copy someone else holds is left as it was";
    EXPECT_FLOAT_EQ(held->m_DamShot, 3);
    EXPECT_FLOAT_EQ(bullet->m_ZombieData->m_DamShot, 5);
}

TEST_F(EnemyBulletTest, ManyHomingBulletsKeepAtMostOneQueuedTurnEach) {
    HeroController* hero = MakeHero(0);
    enemyetest::Gun gun;
    gun.homing = true;
    gun.speed = 3;
    std::vector<E_BulletController*> bullets;
    // Thirty bullets in a row from x = -10 to -15.8, all at height 8, so they ask for homing turns
    // at the same time and load the queue.
    for (int i = 0; i < 30; ++i) {
        E_BulletController* bullet = Bullet(gun, {-10.0f - i * 0.2f, 8});
        bullet->StartMove(engine::Vec3{0, 8, 0}, hero->m_HitBox->GetGameObject(), 0.0f, false);
        bullets.push_back(bullet);
    }
    size_t longest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine::Engine::Instance().Frame(0.02f);
        size_t queued = 0;
        // Requests form a linked list that starts at the one being served, so walking it gives the
        // queue's length in this frame.
        for (auto r = m_Scene->m_CurrentHomingRequest; r; r = r->m_NextRequest) ++queued;
        longest = std::max(longest, queued);
    }
    // Without this the limit below would also hold for a queue that was never used.
    EXPECT_GT(longest, 0u);
    EXPECT_LE(longest, bullets.size());
    // The bullets turned toward the hero below them.
    EXPECT_LT(bullets[0]->m_MoveDirect.y, 0);
}

TEST_F(EnemyBulletTest, ASecondaryFanIsCentredOnTheReverseOfTheBurstDirection) {
    Block("Ground", -20, 20, 0);
    WriteBullet("Default", "e_bullet_small");
    auto small = engine::Resources::Load<engine::ObjectTemplate>(
        "Prefabs/GamePlay/Characters/Enemy/EnemyBullet/Default/e_bullet_small");
    auto second = std::make_shared<EnemyGunModel>();
    second->m_BulletsPerShot = 3;
    second->m_BulletDeltaAngle = 20;
    enemyetest::Gun gun;
    E_BulletController* bullet = Bullet(gun, {0, 3});
    // A timed missile bursts in the air into a fan (not a ring) of the second gun.
    bullet->StartMove(engine::Vec3{0, -10, 0}, second, small, nullptr, 0.1f);
    Step(0.16f);
    std::vector<float> angles;
    // The missile itself may still be in the list of live bullets and is not part of the fan.
    for (auto* b : LiveBullets())
        if (b != bullet) angles.push_back(AngleOf(b->m_MoveDirect.xy()));
    ASSERT_EQ(angles.size(), 3u);
    // Sorted so that the check rests on the directions alone and not on the order in which the
    // bullets are fired.
    std::sort(angles.begin(), angles.end());
    // Burst direction straight up: the fan points down, at -110, -90 and -70 degrees.
    EXPECT_NEAR(angles[0], -110, 1);
    EXPECT_NEAR(angles[1], -90, 1);
    EXPECT_NEAR(angles[2], -70, 1);
}

}  // namespace
