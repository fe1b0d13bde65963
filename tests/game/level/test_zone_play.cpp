// A zone in play: its groups take enemies from the pool, the subwaves count deaths, the waves follow one
// another and the zone finishes; groups of a kind the game cannot build are left out of the total; the
// exit door completes its room only once it is open.
#include <gtest/gtest.h>

#include "app/AppComponents.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies/EnemyFixture.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "level/ZoneTriggers.h"
#include "weapons/DamTypes.h"

namespace {

// The name code here, the one in the asset path written by SetUp and the one that Runner() parses
// have to agree; change them together.
constexpr const char* kRunner = R"({"m_Name": "Runner", "m_EnemyNameCode": "poggy_3_0_0", "m_HP": 100,
    "m_EnemyMoveType": 1, "m_CoolDownATK": 1})";

class ZonePlayTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        WriteAsset("Prefabs/GamePlay/Characters/Enemy/poggy_3_0_0.json",
                   enemytest::EnemyTemplate("ZombieController", kRunner));
        // A template with just the group controller and no field values, so that everything a
        // group does in these tests comes from its record.
        WriteAsset("LevelDesign/EnemyGroup.json", R"({"name": "EnemyGroup",
            "components": [{"type": "EnemyGroupController", "fields": {}}]})");
        Block("Ground", -40, 80, 0);
    }

    // Group records hold the enemy class as a plain int, so the parsed code is cast here once for
    // the tests.
    static int Runner() { return static_cast<int>(ParseEnemyNameCode("poggy_3_0_0")); }

    // A zone at x=20 whose waves hold subwaves of (enemy class, count) groups.
    EnemyZoneController* MakeZone(const std::vector<std::vector<std::vector<std::pair<int, int>>>>& waves) {
        // Normalize comes before the waves are added, as in a bare record. Nothing here sets the
        // enemy total, and tests read it as soon as this returns, so it has to be settled by
        // GenEnemies.
        auto zone = std::make_shared<EnemyZoneModel>();
        zone->Normalize();
        for (const auto& subwaves : waves) {
            auto wave = std::make_shared<EnemyWaveModel>();
            for (const auto& groups : subwaves) {
                auto subwave = std::make_shared<EnemySubwaveModel>();
                for (const auto& [kind, count] : groups) {
                    auto group = std::make_shared<EnemyGroupModel>();
                    group->m_EnemyClass = kind;
                    group->m_NumberEnemy = count;
                    group->m_DeltaTime = 0.2f;
                    group->m_PositionSpawn = {5, 0.2f, 0};
                    subwave->m_ListGroupData.push_back(group);
                }
                wave->m_ListSubwaveData.push_back(subwave);
            }
            zone->m_ListWaveData.push_back(wave);
        }
        engine::GameObject* object = engine::GameObject::Create("Zone");
        // The zone is placed and its record handed over before GenEnemies, which works from that
        // record. Calling it earlier would leave it without the waves built above.
        object->GetTransform()->SetPosition({20, 0, 0});
        auto* controller = object->AddComponent<EnemyZoneController>();
        controller->m_ZoneData = zone;
        controller->GenEnemies();
        return controller;
    }

    static void KillAll(EnemyZoneController* zone) {
        // The list keeps enemies that have died, as a second wave makes it grow from 3 to 5, so
        // the dead are passed over and no death is counted twice. Empty entries are skipped as
        // well. The damage of 1e6 is far above the 100 HP of a runner.
        for (const auto& enemy : zone->m_ListZombies)
            if (enemy && !enemy->IsDie()) enemy->DoDie(1e6f, DamType::Bullet, false);
    }
};

// Wave one has 3 enemies and wave two has 2, so the total is 5 before anything spawns. Killing the
// first 3 moves the wave index from 0 to 1 and the list grows to 5. The zone must not finish at
// that point, since two enemies are still alive; it finishes after the second clearing.
TEST_F(ZonePlayTest, WavesSpawnFromThePoolAndTheZoneFinishesWhenTheyAreCleared) {
    EnemyZoneController* zone = MakeZone({{{{Runner(), 3}}}, {{{Runner(), 2}}}});
    EXPECT_EQ(zone->m_ZoneData->m_TotalEnemies, 5);
    EXPECT_TRUE(zone->ACTIVATE_PORTAL);
    zone->StartSpawnEnemies();
    Step(3);
    EXPECT_EQ(zone->m_ListZombies.size(), 3u);
    EXPECT_EQ(zone->m_CurWaveIndex, 0);
    KillAll(zone);
    Step(3);
    EXPECT_EQ(zone->m_CurWaveIndex, 1);
    EXPECT_EQ(zone->m_ListZombies.size(), 5u);
    EXPECT_FALSE(zone->IS_FINISHED);
    KillAll(zone);
    Step(1);
    EXPECT_TRUE(zone->IS_FINISHED);
}

// The zone asks for 2 runners and 4 of class 9999, and its total must be 2, not 6. If the 4 were
// still counted, the zone would wait for deaths that cannot happen and would not finish. The log
// line must name the class so that the bad record can be found.
TEST_F(ZonePlayTest, AGroupOfAnUnknownKindIsLeftOutOfTheTotal) {
    EnemyZoneController* zone = MakeZone({{{{Runner(), 2}, {9999, 4}}}});
    EXPECT_EQ(zone->m_ZoneData->m_TotalEnemies, 2);
    EXPECT_TRUE(LogContains("unknown enemy class 9999"));
    zone->StartSpawnEnemies();
    Step(2);
    EXPECT_EQ(zone->m_ListZombies.size(), 2u);
    // Two deaths are enough to finish the zone, which ties the reduced total to the real end of
    // play.
    KillAll(zone);
    Step(1);
    EXPECT_TRUE(zone->IS_FINISHED);
}

TEST_F(ZonePlayTest, NoWaveStartsWhileSpawningIsOff) {
    EnemyZoneController* zone = MakeZone({{{{Runner(), 2}}}});
    // Cleared after the zone is built and before the start call, so the building of groups is not
    // affected and only the start is held back.
    InGameManager::CAN_SPAWN_ENEMY = false;
    zone->StartSpawnEnemies();
    Step(2);
    EXPECT_TRUE(zone->m_ListZombies.empty());
    // The first wave has index 0, so -1 means that no wave has begun.
    EXPECT_EQ(zone->m_CurWaveIndex, -1);
}

TEST_F(ZonePlayTest, ExitDoorCompletesOnceAndOnlyWhenOpen) {
    engine::GameObject* object = engine::GameObject::Create("Exit");
    auto* door = object->AddComponent<TriggerZoneComplete>();
    int completed = 0;
    // The callback counts calls, which lets the test tell a door that completes twice from one
    // that completes once.
    door->m_OnRoomComplete.push_back([&completed] { ++completed; });
    // Closed explicitly, so the first check does not depend on the state a new door starts in.
    door->DoCloseDoor();
    door->DoRoomComplete();
    EXPECT_EQ(completed, 0);
    door->DoOpenDoor();
    door->DoRoomComplete();
    // The second call on the same opening must be ignored, so the count stays at 1.
    door->DoRoomComplete();
    EXPECT_EQ(completed, 1);
    // Closing and opening again readies the door for one more completion, which takes the count to
    // 2.
    door->DoCloseDoor();
    door->DoOpenDoor();
    door->DoRoomComplete();
    EXPECT_EQ(completed, 2);
}

}  // namespace
