// The aimed-fire archetype on real physics with the shipped gunner skeleton: the fan of a burst, the
// deploy delays that let one batch appear together, batches, the fire range, knockback while shooting,
// a freeze during a burst, attacks that release nothing still ending, clones on death and the
// line-of-sight watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies_e/AttackFireFields.h"
#include "game/enemies_e/EnemyEFixture.h"

namespace {

// Counts the clear-line hook the watch calls.
class CountingFire : public E_ClassAttackFire {
public:
    int m_Cleared = 0;
    // The base method is not called, so whatever the archetype itself does on a clear line stays
    // out of tests that use this class.
    void ClearToEngare() override { ++m_Cleared; }
};

// Gives degrees from -180 to 180, with 0 to the right and 90 up; the factor is 180 divided by pi.
// Differences of two results are only plain near the right-hand direction, where these tests aim,
// since the value jumps by 360 at the left.
float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

class AttackFireTest : public enemyetest::EnemyETest {
protected:
    void SetUp() override {
        EnemyETest::SetUp();
        // Registered after the base SetUp, because that one resets the engine on its way. Giving
        // the subclass the archetype's field list lets a template name CountingFire and keep the
        // same JSON fields.
        auto counting = engine::RegisterComponent<CountingFire>("CountingFire");
        AttackFireFields(counting);
        Block("Ground", -30, 30, 0);
    }

    // Both rows are saved before the spawn, so the enemy finds its gun by code. It starts just
    // above the ground at x 0, and a second of game time has passed when it is returned.
    E_ClassAttackFire* Shooter(const enemyetest::Gun& gun, HeroController* hero, bool skeleton = true,
                               float cooldown = 1, const std::string& extra = "") {
        SaveGun(gun);
        SaveEnemy("gun_1_1_1", gun.code, cooldown);
        return SpawnFire(FireEnemy("Shooter", "gun_1_1_1", skeleton, extra), {0, 0.1f}, hero);
    }

    // Steps until `count` live bullets fly (at most `seconds`).
    bool StepUntilBullets(size_t count, float seconds = 4) {
        // The count is checked before every frame, so stepping stops on the frame that reaches it,
        // and no frame runs if enough bullets already fly. The default 4 seconds allow about 200
        // frames; the check after the loop covers the last one.
        for (float t = 0; t < seconds; t += 0.02f) {
            if (LiveBullets().size() >= count) return true;
            engine::Engine::Instance().Frame(0.02f);
        }
        return LiveBullets().size() >= count;
    }
};

TEST_F(AttackFireTest, AFanTurnsItsBulletsEvenlyAboutTheLockedAimLine) {
    const struct {
        int bullets;
        float deltaAngle;
    } cases[] = {{3, 10}, {1, 10}, {5, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bullets);
        // Each case needs an arena of its own: enemies and bullets left from the previous gun
        // would be counted among the live ones. The registrations, the bullet template and the
        // ground then have to be made again.
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        WriteBullet("Default", "e_bullet_Default");
        Block("Ground", -30, 30, 0);
        HeroController* hero = MakeHero(8);
        enemyetest::Gun gun;
        gun.code = "e_fan_" + std::to_string(c.bullets);
        gun.bullets = c.bullets;
        gun.deltaAngle = c.deltaAngle;
        E_ClassAttackFire* enemy = Shooter(gun, hero);
        ASSERT_NE(enemy, nullptr);
        ASSERT_TRUE(StepUntilBullets(c.bullets));
        auto bullets = LiveBullets();
        ASSERT_EQ(bullets.size(), static_cast<size_t>(c.bullets));
        const engine::Vec2 from = bullets[0]->GetTransform()->GetPosition().xy();
        // Measures against the locked aim position, not the hero's present place, since the fan is
        // laid about the line fixed for the burst.
        const float aim = AngleOf(enemy->m_LastAimPos.xy() - from);
        std::vector<float> offsets;
        for (auto* bullet : bullets) offsets.push_back(AngleOf(bullet->m_MoveDirect.xy()) - aim);
        std::sort(offsets.begin(), offsets.end());
        // Half the width of the fan: 3 bullets at 10 degrees span 20, so the sorted offsets are
        // -10, 0 and 10; 5 at 20 give -40, -20, 0, 20 and 40. A single bullet gives 0 whatever its
        // delta angle.
        const float half = c.deltaAngle * static_cast<float>(c.bullets - 1) / 2;
        for (int i = 0; i < c.bullets; ++i) EXPECT_NEAR(offsets[i], -half + c.deltaAngle * i, 1.0f) << i;
    }
}

TEST_F(AttackFireTest, BulletsOfOneBatchWaitFramesSoTheyAppearTogether) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    gun.bullets = 3;
    gun.deltaAngle = 10;
    ASSERT_NE(Shooter(gun, hero), nullptr);
    ASSERT_TRUE(StepUntilBullets(1));
    // The first bullet out waits for the two that follow it, one frame apart.
    EXPECT_FALSE(LiveBullets()[0]->Deploy);
    // Two more bullets at one per frame need two frames; the limit of four leaves a little slack,
    // and the loop stops once all three are out.
    for (int frame = 0; frame < 4 && LiveBullets().size() < 3; ++frame) engine::Engine::Instance().Frame(0.02f);
    auto bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), 3u);
    for (auto* bullet : bullets) EXPECT_TRUE(bullet->Deploy);
}

TEST_F(AttackFireTest, BatchesFireApartThenTheAttackEndsAndComesAgain) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    // Counted from the first bullet, batches are due at about 0, 0.5 and 1.0 seconds. The checks
    // below fall at 0.4, 0.6, 1.1 and 1.5, so each lies clear of a batch, and the last comes after
    // the 0.3 of phase3 has run out.
    gun.batches = 3;
    gun.batchDelay = 0.5f;
    gun.phase3 = 0.3f;
    E_ClassAttackFire* enemy = Shooter(gun, hero, true, 1);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(StepUntilBullets(1));
    // The shot counter is used instead of the live bullets: at speed 10 a bullet covers the 8
    // units to the hero in about 0.8 seconds, so the first may be gone before the third batch
    // leaves.
    const int first = enemy->m_CountBulletShoot;
    Step(0.4f);
    EXPECT_EQ(enemy->m_CountBulletShoot, first);  // the next batch waits its delay
    Step(0.2f);
    EXPECT_EQ(enemy->m_CountBulletShoot, first + 1);
    Step(0.5f);
    EXPECT_EQ(enemy->m_CountBulletShoot, first + 2);
    EXPECT_TRUE(enemy->m_Attacking);
    Step(0.4f);
    EXPECT_FALSE(enemy->m_Attacking);
    EXPECT_FALSE(enemy->m_IsShooting);
    EXPECT_FALSE(enemy->m_IsAiming);
    Step(2.0f);
    EXPECT_GT(enemy->m_CountBulletShoot, first + 2);
}

TEST_F(AttackFireTest, AnAttackThatReleasesNothingStillEndsSoTheEnemyAttacksAgain) {
    const struct {
        const char* name;
        const char* gunType;  // no bullet template of the Rifle type exists
        bool skeleton;
    } cases[] = {{"missing bullet template", "Rifle", true}, {"no gun bones", "Default", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
        WriteBullet("Default", "e_bullet_Default");
        Block("Ground", -30, 30, 0);
        HeroController* hero = MakeHero(8);
        enemyetest::Gun gun;
        gun.code = std::string("e_nothing_") + c.gunType;
        gun.gunType = c.gunType;
        E_ClassAttackFire* enemy = Shooter(gun, hero, c.skeleton, 0.5f);
        ASSERT_NE(enemy, nullptr);
        int attacks = 0;
        bool was = false;
        for (int frame = 0; frame < 250; ++frame) {
            engine::Engine::Instance().Frame(0.02f);
            // Counts only the change from idle to attacking, so an attack that never ended would
            // count once, however long it lasted. The 250 frames make 5 seconds, enough for three
            // attacks at a cooldown of 0.5. One already running when the loop starts counts as the
            // first.
            if (enemy->m_Attacking && !was) ++attacks;
            was = enemy->m_Attacking;
        }
        EXPECT_GE(attacks, 3);
        EXPECT_TRUE(LiveBullets().empty());
    }
}

TEST_F(AttackFireTest, ATargetBeyondTheFireRangeMakesItPatrolAndInsideItStandsToFire) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    E_ClassAttackFire* enemy = Shooter(gun, hero, true, 0.5f, R"(, "m_FireRange": 4, "m_OnlyFireOnRange": true)");
    ASSERT_NE(enemy, nullptr);
    Step(1.5f);
    EXPECT_FALSE(enemy->m_OnRange);
    // The saved row says Stable, so this value shows that the range check itself rewrites the move
    // type of the enemy's record. The hero stands about 8 away against a range of 4.
    EXPECT_EQ(enemy->m_ZombieData->m_EnemyMoveType, ZombieModel::EnemyMoveType::RunPatrol);
    EXPECT_TRUE(LiveBullets().empty());
    // Puts the hero within the range of 4, after which the enemy has to stop, turn back to Stable
    // and fire within two seconds.
    hero->GetTransform()->SetPosition({2, 0.5f, 0});
    ASSERT_TRUE(StepUntilBullets(1, 2));
    EXPECT_TRUE(enemy->m_OnRange);
    EXPECT_EQ(enemy->m_ZombieData->m_EnemyMoveType, ZombieModel::EnemyMoveType::Stable);
}

TEST_F(AttackFireTest, KnockbackIsIgnoredWhileShootingAndByABossWhileItAims) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    E_ClassAttackFire* enemy = Shooter(gun, hero, true, 100);
    ASSERT_NE(enemy, nullptr);
    enemy->m_ZombieData->m_EnemyMoveType = ZombieModel::EnemyMoveType::RunPatrol;  // a standing kind is never pushed
    const struct {
        bool shooting, aiming;
        EnemyRank rank;
        bool knocked;
    } cases[] = {{true, false, EnemyRank::Mob, false},
                 {false, true, EnemyRank::Boss, false},
                 {false, true, EnemyRank::Mob, true},
                 {false, false, EnemyRank::Mob, true}};
    for (const auto& c : cases) {
        // Ends the push left by the case before; otherwise the fourth case would read the true
        // that the third one set. No frame runs inside the loop, so the flags set by hand still
        // hold when DoKnockBack reads them.
        enemy->DoEndKnockback();
        enemy->m_IsShooting = c.shooting;
        enemy->m_IsAiming = c.aiming;
        enemy->m_ZombieData->m_EnemyRank = c.rank;
        enemy->DoKnockBack(1, {1, 0});
        EXPECT_EQ(enemy->IS_KNOCKING_BACK, c.knocked) << c.shooting << c.aiming;
    }
}

TEST_F(AttackFireTest, BulletsWhoseTurnComesWhileFrozenAreSkipped) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    gun.bullets = 3;
    gun.deltaTime = 0.1f;
    E_ClassAttackFire* enemy = Shooter(gun, hero, true, 100);
    ASSERT_NE(enemy, nullptr);
    // Starts the burst directly instead of waiting for the cooldown of 100, which also keeps a
    // second attack from adding to the count.
    enemy->DoAttack();
    ASSERT_TRUE(StepUntilBullets(1));
    enemy->StartFreezing();
    Step(1.5f);
    // The other two bullets were due 0.1 and 0.2 seconds after the first, both during the freeze.
    // They are dropped, not put off: the count stays at 1, and the attack still comes to its end.
    EXPECT_EQ(enemy->m_CountBulletShoot, 1);
    EXPECT_FALSE(enemy->m_Attacking);
}

TEST_F(AttackFireTest, DeathReleasesItsClonesAtItsPlaceTurnedInTurnAndCountedInTheRoom) {
    engine::GameObject::Create("Scene")->AddComponent<SceneStoryMode>();
    Step(0.02f);  // the scene's first frame: spawning stays shut until a room starts
    InGameManager::CAN_SPAWN_ENEMY = true;
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    SaveGun(gun);
    // The clones have a name code and row of their own. Under the mother's code they would share
    // her row, including the entry that releases clones on death.
    SaveEnemy("fly_3_0_3", gun.code, 100);
    const std::string record = R"({"m_Name": "Clone", "m_EnemyNameCode": "fly_3_0_3", "m_AttackType": 1})";
    WriteAsset("Prefabs/GamePlay/Characters/Enemy/clone_kid.json",
               enemytest::EnemyTemplate("E_ClassAttackFire", record));
    auto data = std::make_shared<DBEnemyData>();
    data->spawn_die = "clone_kid";
    data->spawn_die_count = 3;
    SaveEnemy("gun_1_1_1", gun.code, 100, data);
    auto* mother = SpawnFire(FireEnemy("Mother", "gun_1_1_1"), {0, 0.1f}, hero);
    ASSERT_NE(mother, nullptr);
    // One entry stands for the kind to release, not for each clone: the size is 1 although the
    // count is 3.
    ASSERT_EQ(mother->m_ChildCloneDie.size(), 1u);
    mother->m_CurrentDirect = MoveDirect::Right;
    SceneStoryMode::GetInstance()->m_TotalEnemies = 5;
    const size_t before = engine::FindObjectsOfType<E_ClassAttackFire>().size();
    // No frame is stepped after this call, so the checks below need the clones to be placed,
    // turned and done appearing before DoDie returns.
    mother->DoDie(1000, DamType::Bullet, true);
    std::vector<E_ClassAttackFire*> clones;
    for (auto* enemy : engine::FindObjectsOfType<E_ClassAttackFire>())
        if (enemy != mother) clones.push_back(enemy);
    ASSERT_EQ(clones.size(), before + 2);  // three new, the mother among the old
    // Starts at 5 and gains the three clones; the mother's own death has not lowered the total at
    // this point.
    EXPECT_EQ(SceneStoryMode::GetInstance()->m_TotalEnemies, 8);
    int turned = 0;
    for (auto* clone : clones) {
        EXPECT_NEAR(clone->GetTransform()->GetPosition().x, mother->GetTransform()->GetPosition().x, 0.01f);
        EXPECT_TRUE(clone->IS_APPEAR_FINISH);
        if (clone->m_TowardDirect == MoveDirect::Right) ++turned;
    }
    EXPECT_EQ(turned, 1);  // the middle one keeps the clones' own direction, the others turn about
}

TEST_F(AttackFireTest, TheLineOfSightWatchWaitsForAClearLineAndCallsItsHookOnce) {
    HeroController* hero = MakeHero(8);
    enemyetest::Gun gun;
    SaveGun(gun);
    SaveEnemy("gun_1_1_1", gun.code, 100);
    const std::string record = R"({"m_Name": "Watcher", "m_EnemyNameCode": "gun_1_1_1", "m_AttackType": 1})";
    auto prefab = WriteEnemy("Watcher", enemytest::EnemyTemplate("CountingFire", record, R"(, "m_ActivateLineOfside": true)"));
    auto* watcher = SpawnFire<CountingFire>(prefab, {0, 0.1f}, hero);
    ASSERT_NE(watcher, nullptr);
    // The wall fills x 3 to 4, between the watcher at 0 and the hero at 8, so the line is blocked
    // from the first check on.
    engine::GameObject* wall = Block("Ground", 3, 4, 5, 5);
    watcher->StartCoroutine(watcher->LineOfSideChecking());
    Step(1.0f);
    EXPECT_EQ(watcher->m_Cleared, 0);
    EXPECT_FALSE(watcher->m_ClearToTarget);
    engine::Destroy(wall);
    // The watch sees the opening on a later check of its own, so some time has to pass after the
    // wall is gone.
    Step(0.5f);
    EXPECT_EQ(watcher->m_Cleared, 1);
    EXPECT_TRUE(watcher->m_ClearToTarget);
    // The line stays open for this further second, so a hook called on every check would push the
    // count past 1.
    Step(1.0f);
    EXPECT_EQ(watcher->m_Cleared, 1);
}

}  // namespace
