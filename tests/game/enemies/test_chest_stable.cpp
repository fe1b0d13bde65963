// The chest and the stable enemy: a chest next to the hero never turns or attacks but is shot dead and
// goes back to its pool; a stable enemy told to walk faces that way and plays its walk without moving.
#include <gtest/gtest.h>

#include "enemies/ItemChest.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies/EnemyFixture.h"
#include "hero/HeroController.h"
#include "weapons/DamModel.h"

namespace {

class StillEnemyTest : public enemytest::EnemyTest {};

TEST_F(StillEnemyTest, ChestNeverTurnsOrAttacksButIsShotDeadAndPooled) {
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    Block("Ground", -20, 20, 0);
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/chest_hp_1_0_0");
    auto* chest = Spawn<ItemChest>(prefab, {0, 0});
    ASSERT_NE(chest, nullptr);
    chest->m_Hero = Hero(1.5f);
    Step(1);
    ASSERT_TRUE(chest->IS_ALIVE);
    chest->deltaTimeAttack = 100;  // any cool-down has long run out
    Step(3);
    EXPECT_EQ(chest->m_TargetAttack, nullptr) << "a chest looks for nobody";
    EXPECT_EQ(chest->m_TowardDirect, MoveDirect::Left) << "the hero on its right does not turn it";
    EXPECT_FALSE(chest->m_Attacking);
    EXPECT_EQ(chest->m_CountAttack, 0);

    DamModel shot;
    shot.m_Dam = chest->GetMaxHP() + 1;
    shot.m_InstanceID = 41;
    shot.m_ImpactDirect = {1, 0};
    EXPECT_TRUE(chest->DoHitted(shot));
    EXPECT_TRUE(chest->IsDie());
    Step(chest->m_TimeWaitDisappear + 0.1f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(chest->GetGameObject()));
}

TEST_F(StillEnemyTest, StableEnemyTurnsAndPlaysItsWalkButKeepsItsSpot) {
    // A walking move type: the base move would set a walking velocity on the ground.
    const char* record = R"({"m_Name": "Post", "m_HP": 100, "m_RunSpeed": 3, "m_EnemyMoveType": 1})";
    auto prefab = WriteEnemy("Stable", enemytest::EnemyTemplate("EnemyStableController", record));
    Block("Ground", -20, 20, 0);
    auto* post = Spawn<EnemyStableController>(prefab, {0, 0});
    ASSERT_NE(post, nullptr);
    Step(1);
    ASSERT_TRUE(post->IS_ALIVE);
    const float x = post->GetTransform()->GetPosition().x;
    post->UpdateMove(MoveDirect::Right);
    EXPECT_EQ(post->m_TowardDirect, MoveDirect::Right);
    EXPECT_EQ(post->m_CurrentState, ZombieState::Run);
    EXPECT_TRUE(post->IS_MOVING) << "its move animation started";
    EXPECT_FLOAT_EQ(post->m_RigidBody->velocity().x, 0);
    Step(0.5f);
    EXPECT_NEAR(post->GetTransform()->GetPosition().x, x, 1e-3f);
}

}  // namespace
