// The launching traps, the dropping and sinking platforms, the support items' show checks and the chase
// hazards against a hero, on real physics and, where the object's art matters (the dart shooter's "fire"
// event), from the shipped template.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/hero/HeroFixture.h"
#include "hero/HeroParts.h"
#include "level/Breakables.h"
#include "level/ChasingHazards.h"
#include "level/ItemSupport.h"
#include "level/Platforms.h"
#include "level/ProjectileTraps.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "GameComponents.h"

namespace {

// Fixture that puts back the shared run state its tests change. The enemy health override is
// static and the scale stats and current mission sit on the GameDataManager instance, so values
// left by one test, such as a scale of 2, could otherwise reach the next.
class LevelKindsTest : public herotest::HeroTest {
protected:
    void TearDown() override {
        InGameManager::FAKE_HP_ENEMY = 0;
        // The reset comes before the base teardown and is skipped when no instance is left.
        if (GameDataManager* run = GameDataManager::getInstance()) {
            run->m_EnemyHPScaleStats = 1;
            run->m_EnemyDMGScaleStats = 1;
            run->m_CurMission = nullptr;
        }
        HeroTest::TearDown();
    }
};

// Loads a new shooter for each case and gives both the same 4.5 seconds, so ActiveTrap is the one
// difference between them. The count of darts is left open; it only matters whether there was one
// at all.
TEST_F(LevelKindsTest, DartShooterFiresOnlyWhileArmed) {
    RegisterGameComponents();
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    struct Case {
        bool armed;
        bool fires;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        auto shooter = engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Environment/Trap/DartTrap");
        ASSERT_NE(shooter, nullptr);
        auto* dart = engine::Instantiate(shooter)->GetComponent<DartTrap>();
        ASSERT_NE(dart, nullptr);
        Step();
        if (c.armed) dart->ActiveTrap();
        Seconds(4.5f);
        EXPECT_EQ(dart->m_DartsFired > 0, c.fires) << c.armed << " fired " << dart->m_DartsFired;
        engine::Destroy(dart->GetGameObject());
        Step();
    }
}

// Checks the spacing of a three-dart volley by counting steps. OnFire launches the first dart at
// once; with a gap of 0.05 s the second is still missing after two steps, is out after four, and
// the third is out after seven. The counts therefore depend on the step length: a much longer or
// shorter step breaks them.
TEST_F(LevelKindsTest, DartVolleyLeavesAGapBetweenDartsAndFollowsTheRoomsDifficulty) {
    RegisterGameComponents();
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    auto room = std::make_shared<RoomModel>();
    room->m_Edmgi = 1;
    // The room has to be current before the trap is instantiated, because the damage of 300 is
    // checked right after Instantiate with no step between.
    GameDataManager::getInstance()->m_CurMission = room;
    auto* dart = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Environment/Trap/DartTrap"))
                     ->GetComponent<DartTrap>();
    EXPECT_FLOAT_EQ(dart->m_BulletData.m_Dam, 300);
    dart->m_BulletsPerShot = 3;
    dart->m_DeltaTimeBullet = 0.05f;
    dart->EndShoot();
    dart->OnFire();
    EXPECT_EQ(dart->m_DartsFired, 1);
    Step(2);
    EXPECT_EQ(dart->m_DartsFired, 1);
    Step(2);
    EXPECT_EQ(dart->m_DartsFired, 2);
    Step(3);
    EXPECT_EQ(dart->m_DartsFired, 3);
}

// Covers both ways KegVelocity picks a direction. By default x is the signed keg speed and y is
// random between 0 and the size of that speed, hence 20 draws checked against a range instead of
// one value.
TEST_F(LevelKindsTest, BombThrowerThrowsRandomlyOrAtItsTarget) {
    auto* thrower = engine::GameObject::Create("Thrower")->AddComponent<AutoSpawnBombTrap>();
    thrower->m_KegSpeed = -10;
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 v = thrower->KegVelocity();
        EXPECT_FLOAT_EQ(v.x, -10);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.y, 10);
    }
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({3, 4, 0});
    thrower->m_TargetShoot = target;
    thrower->RANDOM_DIRECT = false;
    // The thrower stands at the origin, so the target at (3, 4) is 5 units away in direction (0.6,
    // 0.8). Times 10 that gives (6, 8): the aimed throw uses the size of m_KegSpeed, and its minus
    // sign does not turn the keg away from the target.
    const engine::Vec2 aimed = thrower->KegVelocity();
    EXPECT_NEAR(aimed.x, 6, 1e-4f);
    EXPECT_NEAR(aimed.y, 8, 1e-4f);
}

// The block sits at the origin and each row after the first breaks one condition: hero 1.5 to the
// side instead of 0.5, falling from above, moving mostly sideways, rising at only 1.5, and already
// above the block's centre. The rows bracket the limits without fixing them; the sideways one, for
// instance, lies somewhere from 0.5 to 1.5.
TEST(RocketBlock, BumpCountsOnlyFromBelowAndClose) {
    struct Case {
        engine::Vec2 velocity, hero;
        bool bump;
    } cases[] = {{{0, 5}, {0.5f, -1}, true},   {{0, 5}, {1.5f, -1}, false}, {{0, -5}, {0, 1}, false},
                 {{5, 1}, {0, -1}, false},     {{0, 1.5f}, {0, -1}, false}, {{0, 5}, {0, 0.5f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SpawnBulletBlock::IsBumpFromBelow(c.velocity, {0, 0}, c.hero), c.bump)
            << c.velocity.x << "," << c.velocity.y << " hero " << c.hero.x << "," << c.hero.y;
}

// The argument is a count, so the valid indices run from 0 to count - 1. With an even choice
// between two, the chance that 200 draws miss one of them is 2 to the power -199, so the random
// pick does not make the test flaky.
TEST(RocketBlock, TargetPickReachesTheLastEnemy) {
    EXPECT_EQ(SpawnBulletBlock::PickTargetIndex(1), 0u);
    std::set<size_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(SpawnBulletBlock::PickTargetIndex(2));
    EXPECT_EQ(seen, (std::set<size_t>{0, 1}));
}

// Both scale values are set before the platform wakes, and the platform and its engine must then
// agree on 300 hit points. A hit of exactly 300 already counts as the killing one, and a second
// OnLand must leave the platform landed.
TEST_F(LevelKindsTest, DropablePlatformHitPointsScaleWithTheRunAndItLandsOnce) {
    GameDataManager::getInstance()->m_EnemyHPScaleStats = 2;
    InGameManager::FAKE_HP_ENEMY = 0.5f;
    engine::GameObject* object = engine::GameObject::Create("Drop");
    // Kept inactive while it is put together, so that m_Engine is set before activation runs the
    // platform's start-up code. The hit points are read straight after SetActive(true), without a
    // step.
    object->SetActive(false);
    auto* engineObject = engine::GameObject::Create("Engine", object->GetTransform());
    auto* engineHP = engineObject->AddComponent<ShootableObjectController>();
    auto* platform = object->AddComponent<DropablePlatform>();
    platform->m_Engine = engineHP;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(platform->m_HP, 300);
    EXPECT_FLOAT_EQ(engineHP->m_HP, 300);
    EXPECT_TRUE(engineHP->DoHitted(300));
    Seconds(0.3f);
    platform->OnLand();
    platform->OnLand();
    EXPECT_TRUE(platform->IS_LANDED);
}

// The probes fit a descent from 10 to 20 s, a rest, and a rise from 25 to 35 s. Halfway through a
// move the ease has covered three quarters of the 10 units, which gives -7.5 at 15 s and -2.5 at
// 30 s.
TEST_F(LevelKindsTest, GroundSinksAndRisesOnItsOwnCycle) {
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<MovableGround>();
    Step();
    ground->StartMove(10, 5, MoveType::AutoMove);
    struct Probe {
        float at, y;
    } probes[] = {{5, 0}, {15, -7.5f}, {22, -10}, {30, -2.5f}, {35.3f, 0}};  // the default ease slows each move toward its end
    float now = 0;
    for (const Probe& p : probes) {
        // Probe times count from the start while Seconds takes a duration, so the waits are 5, 10,
        // 7, 8 and 5.3 s. Probes must stay in rising order.
        Seconds(p.at - now);
        now = p.at;
        EXPECT_NEAR(ground->GetTransform()->GetPosition().y, p.y, 1.0f) << p.at;
    }
    ground->StopMove();
    const float stopped = ground->GetTransform()->GetPosition().y;
    Seconds(3);
    EXPECT_FLOAT_EQ(ground->GetTransform()->GetPosition().y, stopped);
}

// Runs each item kind through the same DoAppear call. An item that shows is active, unfinished and
// keeps its object on; one that does not is finished at once and switches its object off, so
// nothing has to wait for it.
TEST_F(LevelKindsTest, OnlyTheAngelShowsItsSupportItemsFinishAtOnceOtherwise) {
    struct Case {
        const char* kind;
        bool shows;
    } cases[] = {{"Angel", true}, {"ChestAd", false}, {"BlackMarket", false}, {"HiddenChest", false}};
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create(c.kind);
        // Starts null and is used unchecked below, so a kind added to the table also needs its own
        // branch here.
        ItemSupportBase* item = nullptr;
        const std::string kind = c.kind;
        if (kind == "Angel") item = object->AddComponent<ItemAngelController>();
        if (kind == "ChestAd") item = object->AddComponent<ItemChestAdController>();
        if (kind == "BlackMarket") item = object->AddComponent<ItemBlackMarket>();
        if (kind == "HiddenChest") item = object->AddComponent<ItemHiddenChest>();
        item->DoAppear();
        EXPECT_EQ(item->IS_ACTIVE, c.shows) << c.kind;
        EXPECT_EQ(item->IS_FINISH, !c.shows) << c.kind;
        EXPECT_EQ(object->activeSelf(), c.shows) << c.kind;
    }
    // Type 7 stands for a value outside the known types: parsing reports failure, and the name
    // falls back to the number's digits.
    ItemSupportModel entry;
    EXPECT_FALSE(entry.ParseData(R"({"x":1,"y":2,"type":7})"));
    EXPECT_EQ(ItemSupportTypeName(static_cast<ItemSupportType>(7)), "7");
}

TEST_F(LevelKindsTest, SnowBallKillsThroughTheDamageIntakeSoAnImmortalHeroLives) {
    struct Case {
        bool immortal;
        bool dies;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        // The second case needs a living hero again, so the engine is reset and the fixture set up
        // anew within the same test.
        engine::Engine::Instance().Reset();
        SetUp();
        HeroController* hero = StandingHero(0);
        hero->IS_IMMORTAL = c.immortal;
        engine::GameObject* hitBoxObject = hero->GetGameObject()->GetComponentInChildren<HeroHitboxController>()->GetGameObject();
        hitBoxObject->SetTag("HeroHitBox");
        hitBoxObject->GetComponent<HeroHitboxController>()->m_Hero = hero;
        auto* hitBox = hitBoxObject->AddComponent<engine::BoxCollider2D>();
        hitBox->SetTrigger(true);
        auto* ball = engine::GameObject::Create("Ball")->AddComponent<SnowBall>();
        ball->BecomeMain();
        // Calls the trigger handler directly, so the outcome does not depend on the two shapes
        // overlapping in the physics world. A kill also ends the ball's activity, while an
        // immortal hero leaves it active.
        ball->OnTriggerEnter2D(*hitBox);
        Step();
        EXPECT_EQ(!hero->IS_ALIVE, c.dies) << c.immortal;
        EXPECT_EQ(ball->IS_ACTIVE, !c.dies) << c.immortal;
    }
}

// After 0.4 s the 0.5 s delay still holds the ball at x = 0. The next 3 s leave about 2.9 s of
// rolling, some 8.7 units at speed 3, so the bound of 5 allows for a slow start.
TEST_F(LevelKindsTest, SnowBallRollsAtItsSpeedOnceTheMissionStarts) {
    Floor();
    engine::GameObject* object = engine::GameObject::Create("Ball");
    object->SetActive(false);
    object->GetTransform()->SetPosition({0, 1.5f, 0});
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
    auto* ball = object->AddComponent<SnowBall>();
    ball->m_RigidBody = body;
    ball->m_DelayStart = 0.5f;
    object->SetActive(true);
    ball->BecomeMain();
    // The delay is timed from this notification, so the body and the delay must be set and the
    // ball made main before it is posted.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, NotificationKey::OnMissionStart);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().x, 0);
    Seconds(3);
    EXPECT_GT(object->GetTransform()->GetPosition().x, 5);
    EXPECT_NEAR(body->velocity().x, 3, 0.4f);
}

TEST_F(LevelKindsTest, DestructBlockKillsOnlyWhileItMovesOrIsPushed) {
    Floor();
    engine::GameObject* object = engine::GameObject::Create("Block");
    object->GetTransform()->SetPosition({5, 1.2f, 0});
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<engine::BoxCollider2D>()->SetSize({1.4f, 1.4f});
    auto* block = object->AddComponent<DestructBlock>();
    // Gives the block time to drop and come to rest; while still falling it would count as moving.
    Seconds(1);
    EXPECT_FALSE(block->CanKillEnemy());
    body->SetVelocity({2, 0});
    // No step lies between setting the velocity and this check, so the answer must follow the
    // body's current velocity.
    EXPECT_TRUE(block->CanKillEnemy());
}

}  // namespace
