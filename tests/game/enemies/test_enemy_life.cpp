// An enemy's life from the pool through appearing, damage and death back to the pool, its stat record
// for each life, and the limits of its knockback.
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "enemies/ZombieController.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies/EnemyFixture.h"
#include "run_ui/EnemyHud.h"
#include "weapons/DamModel.h"

namespace {

// The walking mob most tests use. Its 100 HP is the base of the health figures below, and its move
// type 1 allows knockback, which the stable type 0 refuses.
constexpr const char* kMob = R"({"m_Name": "Mob", "m_EnemyNameCode": "poggy_3_0_0", "m_HP": 100,
    "m_EnemyMoveType": 1, "m_CoolDownATK": 1})";

// Counts "OnEnemyDie" posts and remembers the last payload's enemy.
class DieListener : public engine::Component {
public:
    // Ties the message name to the method; the name must match the one given to AddObserver, or no
    // call arrives.
    ENGINE_METHODS(DieListener, engine::Component, {"OnEnemyDie", &DieListener::OnEnemyDie})
    void OnEnemyDie(NotificationCenter::Notification& note) {
        ++count;
        // Get yields a pointer to the stored value, or null if the payload has no such entry; in
        // that case `last` keeps its earlier value.
        if (auto* const* enemy = note.Get<ZombieController*>("enemy")) last = *enemy;
    }
    int count = 0;
    ZombieController* last = nullptr;
};

// The id matters: an enemy refuses an id it has already taken, so hits meant to hurt the same
// enemy need different ids. The push points to the right.
DamModel Hit(float dam, int32_t id, float knockback = 1) {
    DamModel record;
    record.m_Dam = dam;
    record.m_InstanceID = id;
    record.m_ImpactDirect = {1, 0};
    record.m_Knockback = knockback;
    return record;
}

class EnemyLifeTest : public enemytest::EnemyTest {
protected:
    // Writes the template, lays the ground first so the enemy has something to stand on, then
    // spawns it. The 0.3 s is enough for a mob to appear, but not for an enemy of boss rank, whose
    // warning comes first.
    ZombieController* Alive(const char* record = kMob) {
        auto prefab = WriteEnemy("Mob", enemytest::EnemyTemplate("ZombieController", record));
        Block("Ground", -20, 20, 0);
        ZombieController* enemy = Spawn(prefab, {0, 0});
        Step(0.3f);
        return enemy;
    }
};

TEST_F(EnemyLifeTest, FromThePoolToDeathAndBackWithOnEnemyDie) {
    ZombieController* enemy = Alive();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IS_ALIVE);
    EXPECT_TRUE(enemy->IS_APPEAR_FINISH);
    EXPECT_TRUE(enemy->CAN_GET_DAM && enemy->CAN_FOCUS);
    EXPECT_EQ(enemy->m_CurrentState, ZombieState::Idle);

    engine::GameObject* host = engine::GameObject::Create("Listener");
    auto* listener = host->AddComponent<DieListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, "OnEnemyDie");

    DamModel first = Hit(60, 1);
    EXPECT_TRUE(enemy->DoHitted(first));
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 40);
    // A new record with the old id, which shows that the id decides and not the object.
    DamModel again = Hit(60, 1);
    EXPECT_FALSE(enemy->DoHitted(again)) << "a damage id is taken once";
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 40);

    // 60 damage against the 40 HP left: the enemy dies within this call, and the listener has its
    // message before DoHitted returns.
    DamModel kill = Hit(60, 2);
    EXPECT_TRUE(enemy->DoHitted(kill));
    EXPECT_EQ(enemy->m_CurrentState, ZombieState::Die);
    EXPECT_FALSE(enemy->IS_ALIVE || enemy->CAN_FOCUS || enemy->CAN_GET_DAM);
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(listener->last, enemy);
    DamModel late = Hit(10, 3);
    EXPECT_FALSE(enemy->DoHitted(late)) << "a dead mob refuses hits";

    engine::GameObject* object = enemy->GetGameObject();
    // 1.4 s is just short of the 1.5 s wait and the next 0.2 s passes it, so the two checks
    // enclose the moment of return.
    Step(1.4f);
    EXPECT_FALSE(engine::ObjectPool::Instance().IsParked(object));
    Step(0.2f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(object)) << "back in the pool 1.5 s after death";
    // Going back to the pool must not announce the death a second time.
    EXPECT_EQ(listener->count, 1);
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 100) << "the reset gives the next life full HP";
    EXPECT_NE(enemy->m_CurrentState, ZombieState::Die);
}

TEST_F(EnemyLifeTest, AForcedIdleAndANewLifeLeaveNoAnimationTrackRunning) {
    // A shipped enemy, so its skeleton has the tracks a fight leaves behind.
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/poggy_3_0_0");
    ASSERT_NE(prefab, nullptr);
    Block("Ground", -20, 20, 0);
    ZombieController* enemy = Spawn(prefab, {0, 0});
    ASSERT_NE(enemy, nullptr);
    Step(2);
    engine::anim::AnimationState* state = enemy->GetAnimState();
    ASSERT_NE(state, nullptr);
    struct Case {
        const char* what;
        // A plain function pointer, so the actions below cannot capture anything and get the enemy
        // as an argument.
        void (*act)(ZombieController&);
    };
    for (const Case& c : {Case{"forced idle out of an attack",
                                [](ZombieController& e) {
                                    // The state is forced so that DoIdle has an attack to break
                                    // off; the tracks themselves were started by hand.
                                    e.m_CurrentState = ZombieState::Attack;
                                    e.DoIdle(true);
                                }},
                           Case{"a reset for the next life", [](ZombieController& e) { e.ResetData(); }}}) {
        SCOPED_TRACE(c.what);
        state->SetAnimation(ZombieController::kTrackAttack, "attack", false);
        state->SetAnimation(ZombieController::kTrackHit, "hitted", false);
        // Without this, a skeleton lacking both animations would pass the checks below with
        // nothing ever having played.
        ASSERT_TRUE(state->GetCurrent(ZombieController::kTrackAttack) || state->GetCurrent(ZombieController::kTrackHit))
            << "the skeleton plays at least one of the fight's animations";
        c.act(*enemy);
        EXPECT_FALSE(state->GetCurrent(ZombieController::kTrackAttack));
        EXPECT_FALSE(state->GetCurrent(ZombieController::kTrackHit));
    }
}

TEST_F(EnemyLifeTest, RefusedHitsKeepTheirDamageId) {
    ZombieController* enemy = Alive();
    enemy->CAN_GET_DAM = false;
    DamModel blocked = Hit(10, 7);
    EXPECT_FALSE(enemy->DoHitted(blocked));
    enemy->CAN_GET_DAM = true;
    // The same id as the blocked hit. It counts only if the refusal came before the id was noted
    // down; then 100 - 10 leaves 90.
    DamModel same = Hit(10, 7);
    EXPECT_TRUE(enemy->DoHitted(same)) << "the refused event still hurts once the enemy can be hurt";
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 90);
}

TEST_F(EnemyLifeTest, HeadShotKillsAMobAtFullHealthOnly) {
    ZombieController* enemy = Alive();
    DamModel graze = Hit(1, 1);
    // Takes 1 HP, so the enemy stands at 99 and the head shot's 5 leaves 94 instead of killing.
    enemy->DoHitted(graze);
    DamModel head = Hit(5, 2);
    head.m_IsHeadShot = true;
    enemy->DoHitted(head);
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 94) << "not at full HP: a normal hit";

    // A second enemy under its own template name, since the first has already lost health; it
    // stands 4 units away.
    ZombieController* fresh = Spawn(WriteEnemy("Mob2", enemytest::EnemyTemplate("ZombieController", kMob)), {4, 0});
    Step(0.3f);
    DamModel shot = Hit(5, 3);
    shot.m_IsHeadShot = true;
    fresh->DoHitted(shot);
    EXPECT_EQ(fresh->m_CurrentState, ZombieState::Die);
    // DoHitted changes the caller's record: the 5 it came with is now 100, so whoever reads the
    // record afterwards sees the raised damage.
    EXPECT_FLOAT_EQ(shot.m_Dam, 100) << "the record is raised to the max HP";
}

TEST_F(EnemyLifeTest, AnEnemySpawnedWhileSpawningIsOffStaysHiddenAndUnhittable) {
    // Must be set before the spawn, because the fixture's SetUp turned spawning on.
    InGameManager::CAN_SPAWN_ENEMY = false;
    ZombieController* enemy = Alive();
    EXPECT_FALSE(enemy->IS_ALIVE);
    EXPECT_FALSE(enemy->CanHitted());
    DamModel hit = Hit(10, 1);
    EXPECT_FALSE(enemy->DoHitted(hit));
}

TEST_F(EnemyLifeTest, StatsAreScaledOncePerLife) {
    ZombieController* enemy = Alive();
    enemy->m_ScaleHP = 2;
    enemy->m_ScaleDam = 0;
    InGameManager::FAKE_HP_ENEMY = 0.5f;
    enemy->ResetData();
    // 100 from the record, times the group scale 2, times 1 + 0.5 for the fake HP bonus, is 300.
    EXPECT_FLOAT_EQ(enemy->GetMaxHP(), 300);
    EXPECT_FLOAT_EQ(enemy->m_ScaleDam, 1) << "a group scale of 0 counts as 1 and is stored back";
    // Two more resets with the same scales: if the scaled value were scaled again, the HP would
    // rise to 900 and then 2700.
    enemy->ResetData();
    enemy->ResetData();
    EXPECT_FLOAT_EQ(enemy->GetMaxHP(), 300) << "each life starts from the template record";
    EXPECT_FLOAT_EQ(enemy->GetCurrentHP(), 300);
}

TEST_F(EnemyLifeTest, BossRecordsKeepTheirClassAndScaleOnce) {
    const char* boss = R"({"m_Name": "Boss", "m_EnemyNameCode": "None", "m_BossClass": 5, "m_HP": 1000})";
    ZombieController* enemy = Alive(boss);
    EXPECT_TRUE(enemy->IsBoss());
    enemy->m_ScaleHP = 1.5f;
    enemy->ResetData();
    enemy->ResetData();
    // 1000 * 1.5, once; scaling on both resets would give 2250.
    EXPECT_FLOAT_EQ(enemy->GetMaxHP(), 1500);
    EXPECT_EQ(enemy->m_ZombieData->m_BossClass, BossClass::Sheriff);
}

TEST_F(EnemyLifeTest, KnockbackFollowsTheRecordAndTheRankLimits) {
    struct Case {
        const char* record;
        float knockback;
        bool pushed;
        // The range is squared, so 0.25 stands for a push of at most 0.5 units. The tight pair
        // 0.25 and 5 appears only for the boss with physics move type 1; a mob with that move
        // type, or a boss without it, keeps 1 and 15.
        float sqrRange, maxSpeed;
    };
    const Case cases[] = {
        {kMob, 1, true, 1, 15},
        {kMob, 0, false, 1, 15},  // damage over time and blasts carry 0
        {R"({"m_EnemyNameCode": "poggy_3_0_0", "m_EnemyMoveType": 1, "m_PhysicsMoveType": 1})", 1, true, 1, 15},
        {R"({"m_EnemyNameCode": "None", "m_BossClass": 5, "m_EnemyMoveType": 1, "m_PhysicsMoveType": 1})", 1,
         true, 0.25f, 5},
        {R"({"m_EnemyNameCode": "None", "m_BossClass": 5, "m_EnemyMoveType": 1})", 1, true, 1, 15},
        {R"({"m_EnemyNameCode": "poggy_3_0_0", "m_EnemyMoveType": 0})", 1, false, 1, 15},  // stable
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // A new engine for each case, so no earlier enemy or ground is in the way; the component
        // types must be registered again before the spawn.
        ResetEngine();
        RegisterAll();
        ZombieController* enemy = Alive(c.record);
        if (enemy->IsBoss()) {
            // The rank is written into the live record, as the template sets only the boss class.
            enemy->m_ZombieData->m_EnemyRank = EnemyRank::Boss;
            Step(1.5f);  // a boss shows its warning for a second before it appears
        }
        DamModel hit = Hit(1, 100 + n++, c.knockback);
        // The hit must land in every case, so that a missing push is due to the knockback rules
        // and not to a refused hit.
        ASSERT_TRUE(enemy->DoHitted(hit));
        EXPECT_EQ(enemy->IS_KNOCKING_BACK, c.pushed);
        EXPECT_FLOAT_EQ(enemy->m_SqrMaxKnockbackRange, c.sqrRange);
        EXPECT_FLOAT_EQ(enemy->m_MaxKnockbackSpeed, c.maxSpeed);
        Step(0.1f);
        EXPECT_FALSE(enemy->IS_KNOCKING_BACK) << "a knockback lasts one physics step";
    }
}

TEST_F(EnemyLifeTest, AFreezingHitHoldsTheEnemyForOneSecond) {
    ZombieController* enemy = Alive();
    // Knockback 0, so the hit does nothing but hurt and freeze.
    DamModel ice = Hit(1, 1, 0);
    ice.m_IsFreezing = true;
    enemy->DoHitted(ice);
    EXPECT_TRUE(enemy->OnFreezing);
    // Checked at 0.9 s and again at 1.1 s, on either side of the one second.
    Step(0.9f);
    EXPECT_TRUE(enemy->OnFreezing);
    Step(0.2f);
    EXPECT_FALSE(enemy->OnFreezing);
}

TEST_F(EnemyLifeTest, FacingMirrorsTheHolder) {
    ZombieController* enemy = Alive();
    // Spawn left the enemy facing left. None is not kept as a facing but turns it to the right.
    enemy->SetDirectToward(MoveDirect::None, true);
    EXPECT_EQ(enemy->m_TowardDirect, MoveDirect::Right);
    enemy->SetDirectToward(MoveDirect::Left, false);
    EXPECT_EQ(enemy->m_TowardDirect, MoveDirect::Left);
}

}  // namespace
