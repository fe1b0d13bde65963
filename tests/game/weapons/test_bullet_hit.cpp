// A hero bullet on real physics: the damage record of a hit (critical, head shot, freeze, effects), one
// event per target, pierce with falling damage, a refused hit that leaves the id unspent, and every way
// a flight ends returning the bullet to its pool.
#include <gtest/gtest.h>

#include "BulletFixture.h"

namespace {

using BulletHitTest = BulletTest;

TEST_F(BulletHitTest, ACriticalHeadShotFreezesAndCarriesTheGunsEffects) {
    m_CritChance = 1;
    m_CritValue = 2;
    m_Gun.m_Stat_HeadShotChance = 0.5f;
    m_Gun.m_Stat_FreezeChange = 1;
    m_Gun.m_Stat_FXIce = 1;
    m_Gun.m_KnockBack = 3;
    RecordingEnemy* enemy = Enemy(5);
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(bullet->DoCollideWithEnemy(*m_Colliders[0]));
    ASSERT_EQ(enemy->taken.size(), 1u);
    const DamModel& dam = enemy->taken[0];
    EXPECT_TRUE(dam.m_IsCrit);
    EXPECT_FLOAT_EQ(dam.m_Dam, 80);
    EXPECT_TRUE(dam.m_IsHeadShot);
    EXPECT_TRUE(dam.m_IsFreezing);
    EXPECT_EQ(dam.m_DamType, DamType::Bullet);
    EXPECT_FLOAT_EQ(dam.m_Knockback, 3);
    EXPECT_EQ(dam.m_InstanceID, bullet->m_DamInstanceID);
    ASSERT_EQ(dam.m_ListDamEffect.size(), 1u);
    EXPECT_EQ(dam.m_ListDamEffect[0].m_Type, DamEffect::Ice);
    EXPECT_FLOAT_EQ(bullet->m_Dmg, 20);  // the next hit takes the sub ratio
}

TEST_F(BulletHitTest, OnlyTheFirstHitOfTheLeadBulletRollsAHeadShotAndNoChanceMeansNone) {
    m_Gun.m_Stat_HeadShotChance = 0;
    RecordingEnemy* enemy = Enemy(5);
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(bullet->DoCollideWithEnemy(*m_Colliders[0]));
    EXPECT_FALSE(enemy->taken[0].m_IsHeadShot);
    EXPECT_FALSE(enemy->taken[0].m_IsCrit);
    EXPECT_FALSE(enemy->taken[0].m_IsFreezing);
}

TEST_F(BulletHitTest, OneEventHurtsEachTargetOnceAndAPierceHitsThreeWithFallingDamage) {
    m_Gun.m_Stat_Pierce = 2;
    RecordingEnemy* first = Enemy(3);
    RecordingEnemy* second = Enemy(6);
    RecordingEnemy* third = Enemy(9);
    BulletController* bullet = Fire({0, 0, 0}, {20, 0, 0});
    const int32_t id = bullet->m_DamInstanceID;
    bullet->OnTriggerRelay(*m_Colliders[0]);
    bullet->OnTriggerRelay(*m_Colliders[0]);  // the same enemy twice in a row: once
    EXPECT_EQ(first->taken.size(), 1u);
    bullet->OnTriggerRelay(*m_Colliders[1]);
    EXPECT_TRUE(bullet->IS_ACTIVE);
    bullet->OnTriggerRelay(*m_Colliders[2]);
    ASSERT_EQ(second->taken.size(), 1u);
    ASSERT_EQ(third->taken.size(), 1u);
    EXPECT_FLOAT_EQ(first->taken[0].m_Dam, 40);
    EXPECT_FLOAT_EQ(second->taken[0].m_Dam, 20);
    EXPECT_FLOAT_EQ(third->taken[0].m_Dam, 10);
    EXPECT_EQ(second->taken[0].m_InstanceID, id);  // a plain pierce keeps its event
    EXPECT_FALSE(bullet->IS_ACTIVE);               // the budget is used up: back to the pool
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(bullet->GetGameObject()));
    EXPECT_TRUE(m_Scene->m_ListBullet.empty());
}

TEST_F(BulletHitTest, ARefusedHitLeavesTheBulletFlyingAndItsIdUnspent) {
    RecordingEnemy* enemy = Enemy(5);
    enemy->refuse = true;
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    EXPECT_FALSE(bullet->DoCollideWithEnemy(*m_Colliders[0]));
    EXPECT_TRUE(bullet->IS_ACTIVE);
    EXPECT_TRUE(enemy->m_DamHistory->CheckCanReceiveDam(bullet->m_DamInstanceID));
    enemy->refuse = false;
    EXPECT_TRUE(bullet->DoCollideWithEnemy(*m_Colliders[0]));  // not "the last one hit": it may land now
    EXPECT_EQ(enemy->taken.size(), 1u);
}

TEST_F(BulletHitTest, ADeadEnemyIsNotHit) {
    RecordingEnemy* enemy = Enemy(5);
    enemy->m_CurrentState = ZombieState::Die;
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    EXPECT_FALSE(bullet->DoCollideWithEnemy(*m_Colliders[0]));
    EXPECT_EQ(enemy->offered, 0);
}

TEST_F(BulletHitTest, ABulletThatHitsNothingReturnsToItsPoolAtTheEndOfItsLife) {
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    engine::GameObject* object = bullet->GetGameObject();
    ASSERT_EQ(m_Scene->m_ListBullet.size(), 1u);
    Step(1.9f);
    EXPECT_TRUE(bullet->IS_ACTIVE);
    EXPECT_GT(object->GetTransform()->GetPosition().x, 30);  // it flies at the gun's speed
    Step(0.2f);
    EXPECT_FALSE(bullet->IS_ACTIVE);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
    EXPECT_TRUE(m_Scene->m_ListBullet.empty());
    bullet->ForceDestroy();  // a second end changes nothing
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object));
}

TEST_F(BulletHitTest, AShotAtItsOwnPositionAndAPlayScenClearEndFlights) {
    BulletController* still = Fire({0, 0, 0}, {0, 0, 0});
    engine::Engine::Instance().Frame(0.02f);
    EXPECT_FALSE(still->IS_ACTIVE);
    BulletController* a = Fire({0, 0, 0}, {10, 0, 0});
    BulletController* b = Fire({0, 1, 0}, {10, 1, 0});
    ASSERT_EQ(m_Scene->m_ListBullet.size(), 2u);
    m_Scene->ClearHeroBullet();
    EXPECT_FALSE(a->IS_ACTIVE);
    EXPECT_FALSE(b->IS_ACTIVE);
    EXPECT_TRUE(m_Scene->m_ListBullet.empty());
}

TEST_F(BulletHitTest, AReusedBulletStartsItsFlightFresh) {
    m_Gun.m_Stat_Pierce = 1;
    Enemy(5);
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    bullet->OnTriggerRelay(*m_Colliders[0]);
    bullet->ForceDestroy();
    BulletController* again = Fire({0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(again, bullet);
    EXPECT_FLOAT_EQ(again->m_Dmg, 40);
    EXPECT_EQ(again->m_PierceCount, 0);
    EXPECT_EQ(again->m_DmgCount, 0);
    EXPECT_TRUE(again->m_FirstHit);
    EXPECT_EQ(again->m_LastDamObj.Get(), nullptr);
    EXPECT_TRUE(again->IS_ACTIVE);
}

TEST_F(BulletHitTest, ANewFlightStrikesItsOldEventFromTheEnemiesItHitUnlessASplitStillCarriesIt) {
    // One bullet piercing more enemies than it keeps track of: the ones it tracked forget the old event
    // when the pooled bullet flies again; the rest keep it, which is only a little room.
    m_Gun.m_Stat_Pierce = BulletController::kTrackedDamTakers + 1;
    std::vector<RecordingEnemy*> enemies;
    for (int i = 0; i <= BulletController::kTrackedDamTakers; ++i) enemies.push_back(Enemy(3.0f + 3.0f * i));
    BulletController* bullet = Fire({0, 0, 0}, {40, 0, 0});
    const int32_t first = bullet->m_DamInstanceID;
    for (engine::BoxCollider2D* box : m_Colliders) bullet->OnTriggerRelay(*box);
    for (RecordingEnemy* enemy : enemies) ASSERT_FALSE(enemy->m_DamHistory->CheckCanReceiveDam(first));
    bullet->ForceDestroy();
    BulletController* again = Fire({0, 0, 0}, {40, 0, 0});
    ASSERT_EQ(again, bullet);
    ASSERT_NE(again->m_DamInstanceID, first);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const bool tracked = static_cast<int>(i) < BulletController::kTrackedDamTakers;
        EXPECT_EQ(enemies[i]->m_DamHistory->CheckCanReceiveDam(first), tracked) << i;
        EXPECT_EQ(enemies[i]->m_DamHistory->Count(), tracked ? 0u : 1u) << i;
    }
    again->ForceDestroy();

    // Split sub-bullets fly on with the parent's event, so the enemy the parent hit must keep refusing
    // it after the parent is taken for a new flight.
    m_Gun.m_NameCode = "Test";
    m_Gun.m_BulletsSub = 2;
    m_Gun.m_SubDamRatio = 0.5f;
    RecordingEnemy* split = enemies.front();
    BulletController* parent = Fire({0, 0, 0}, {10, 0, 0});
    const int32_t shared = parent->m_DamInstanceID;
    ASSERT_TRUE(parent->DoCollideWithEnemy(*m_Colliders[0]));
    parent->m_PrefabCritBullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Bullet");
    parent->SpawnSubBulletsSplit();
    parent->ForceDestroy();
    ASSERT_EQ(Fire({0, 0, 0}, {10, 0, 0}), parent);
    EXPECT_NE(parent->m_DamInstanceID, shared);
    EXPECT_FALSE(split->m_DamHistory->CheckCanReceiveDam(shared));
}

TEST_F(BulletHitTest, TheHomingPerkSteersAimedShotsButNotSideBullets) {
    m_Hero->ActivateHomingShot = true;
    engine::GameObject* target = engine::GameObject::Create("Target");
    BulletController* aimed = Fire({0, 0, 0}, {10, 0, 0});
    aimed->StartMove(target->GetTransform(), {10, 0, 0});
    EXPECT_TRUE(aimed->ActivateHoming);
    m_Gun.m_PositionType = WeaponModel::BulletPositionType::side_bullet;
    BulletController* side = Fire({0, 0, 0}, {10, 0, 0});
    side->StartMove(target->GetTransform(), {10, 0, 0});
    EXPECT_FALSE(side->ActivateHoming);
}

}  // namespace
