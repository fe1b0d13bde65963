// Area blasts and the flame gun's damage zone against placed enemies: one damage event per blast or
// tick, status effects by kind, timing, and walls that block the flame.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "hero/HeroModel.h"
#include "level/PlatformController.h"
#include "weapons/AOEDamFX.h"
#include "weapons/GunDPS.h"

namespace {

// Places recording enemies along the x axis, sets off a blast or switches on a flame at the
// origin, steps time and reads what the enemies took. A blast is taken from the pool and set off
// with DoBoom; its hit check comes a moment later, so time has to pass before the records mean
// anything. A flame is built by hand with its zone switched off, and EnableDam deals the first
// tick inside the call. Enemies therefore have to stand in place before the check or the tick.
class AreaDamageTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        WriteAsset("Prefabs/Test/Blast.json", R"({"name": "Blast", "components": [
            {"type": "AOEDamFX", "fields": {"m_AOERange": 3, "m_TimeLife": 3}}]})");
    }

    AOEDamFX* Blast() {
        engine::GameObject* object = engine::ObjectPool::Instance().Take(
            engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Blast"), {0, 0, 0});
        return object->GetComponent<AOEDamFX>();
    }

    // An enemy at x whose hit box is a trigger on the enemy layer; `tag` and `trigger` vary what a
    // blast may take for an enemy.
    RecordingEnemy* EnemyAt(float x, const char* tag = "Zombie", bool trigger = true) {
        RecordingEnemy* enemy = Enemy(x);
        enemy->GetGameObject()->SetTag(tag);
        // Enemy has just pushed its box onto m_Colliders, so back() is the box of this enemy.
        m_Colliders.back()->SetTrigger(trigger);
        return enemy;
    }

    FireThrowerGun* Flame(float width) {
        engine::GameObject* object = engine::GameObject::Create("Flame");
        auto* area = object->AddComponent<engine::BoxCollider2D>();
        area->SetTrigger(true);
        area->SetSize({width, 2});
        // Shifting the box by half its width makes the zone start at the flame and reach forward:
        // a width of 4 covers x from 0 to 4 and y from -1 to 1.
        area->SetOffset({width / 2, 0});
        auto* gun = object->AddComponent<FireThrowerGun>();
        gun->m_Collider = area;
        area->SetEnabled(false);
        auto record = std::make_shared<HeroModel>();
        record->m_Dmg = 100;
        record->m_Stat_FlameThrowerDmg = 0.4f;
        m_Hero->m_HeroDataCurrent = record;
        gun->SetHero(m_Hero);
        return gun;
    }
};

TEST_F(AreaDamageTest, ABlastHurtsEachEnemyInItsRadiusOnceAfterAMoment) {
    RecordingEnemy* near = EnemyAt(2);
    // A second trigger on the same enemy: the damage history lets one record count.
    auto* second = near->GetGameObject()->AddComponent<engine::CircleCollider2D>();
    // Both triggers lie on one object, so the blast offers its record twice (offered is 2) while
    // the shared damage id lets it be taken once.
    second->SetTrigger(true);
    RecordingEnemy* far = EnemyAt(6);
    // This one and the solid one stand well inside the radius of 3, so distance cannot be what
    // spares them: one lacks the tag, the other a trigger box.
    RecordingEnemy* untagged = EnemyAt(1, "Untagged");
    RecordingEnemy* solid = EnemyAt(-1, "Zombie", false);
    AOEDamFX* blast = Blast();
    blast->DoBoom(50, {0, 0, 0}, DamEffect::Normal);
    // Nothing has landed after 0.1 s and the hit is there after 0.2 s, so the check falls between
    // the two.
    Step(0.1f);
    EXPECT_TRUE(near->taken.empty());
    Step(0.1f);
    ASSERT_EQ(near->taken.size(), 1u);
    EXPECT_EQ(near->offered, 2);
    EXPECT_FLOAT_EQ(near->taken[0].m_Dam, 50);
    EXPECT_EQ(near->taken[0].m_DamType, DamType::AOE);
    EXPECT_EQ(near->taken[0].m_InstanceID, blast->m_DamInstanceID);
    EXPECT_TRUE(near->taken[0].m_ListDamEffect.empty());
    EXPECT_TRUE(far->taken.empty());
    EXPECT_TRUE(untagged->taken.empty());
    EXPECT_TRUE(solid->taken.empty());
    // Stands inside the radius while the blast still has most of its 3 s life left, which shows
    // that the radius is checked once and not watched.
    RecordingEnemy* late = EnemyAt(1);
    Step(0.5f);
    EXPECT_TRUE(late->taken.empty());  // came in after the check
}

TEST_F(AreaDamageTest, ABlastCarriesOnlyTheEffectsThatLastIntoTheRecord) {
    struct Case {
        DamEffect effect;
        bool carried;
    };
    for (const Case c : {Case{DamEffect::Poison, true}, Case{DamEffect::Ice, true}, Case{DamEffect::Electric, true},
                         Case{DamEffect::Fire, false}, Case{DamEffect::Normal, false}}) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        RecordingEnemy* enemy = EnemyAt(1);
        Blast()->DoBoom(10, {0, 0, 0}, c.effect);
        Step(0.2f);
        ASSERT_EQ(enemy->taken.size(), 1u);
        const DamEffectList& effects = enemy->taken[0].m_ListDamEffect;
        ASSERT_EQ(effects.size(), c.carried ? 1u : 0u);
        if (c.carried) {
            EXPECT_EQ(effects[0].m_Type, c.effect);
            EXPECT_FLOAT_EQ(effects[0].m_Value, 2);
        }
        // Takes this enemy out of the scene so that the next case's blast meets only its own.
        enemy->GetGameObject()->SetActive(false);
    }
}

TEST_F(AreaDamageTest, ABlastIgnoresASecondBoomAndIsBackInItsPoolOneSecondAfterItsLife) {
    RecordingEnemy* enemy = EnemyAt(1);
    AOEDamFX* blast = Blast();
    blast->DoBoom(10, {0, 0, 0}, DamEffect::Normal);
    const int32_t id = blast->m_DamInstanceID;
    // Neither a new id nor a second hit may come of this call: the id is compared at once, the
    // count of hits after the step.
    blast->DoBoom(99, {0, 0, 0}, DamEffect::Normal);
    EXPECT_EQ(blast->m_DamInstanceID, id);
    Step(2.9f);
    EXPECT_EQ(enemy->taken.size(), 1u);
    EXPECT_FALSE(engine::ObjectPool::Instance().IsParked(blast->GetGameObject()));
    // At 3.9 s the blast is already inactive but not yet parked; the return to the pool comes at
    // about 4 s, the life of 3 plus one second, and is seen at 4.1 s.
    Step(1.0f);
    EXPECT_FALSE(blast->IS_ACTIVE);
    EXPECT_FALSE(engine::ObjectPool::Instance().IsParked(blast->GetGameObject()));
    Step(0.2f);
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(blast->GetGameObject()));
}

TEST_F(AreaDamageTest, TheFlameHurtsAtOnceWhenSwitchedOnThenEveryHalfSecond) {
    RecordingEnemy* enemy = EnemyAt(2);
    FireThrowerGun* flame = Flame(4);
    Step(0.1f);  // the enemy has started
    enemy->CAN_GET_DAM = true;
    flame->EnableDam();
    ASSERT_EQ(enemy->taken.size(), 1u);
    // 100 damage times the 0.4 flame stat is 40, and a half-second tick deals half of that, 20.
    EXPECT_FLOAT_EQ(enemy->taken[0].m_Dam, 100 * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(enemy->taken[0].m_Knockback, 0);
    flame->EnableDam();  // already on: no second tick
    EXPECT_EQ(enemy->taken.size(), 1u);
    // Slightly more than half a second, enough for one further tick and too short for two.
    Step(0.52f);
    EXPECT_EQ(enemy->taken.size(), 2u);
    // Each tick needs an id of its own, because the enemy's damage history would refuse one it has
    // already taken.
    EXPECT_NE(enemy->taken[1].m_InstanceID, enemy->taken[0].m_InstanceID);
    flame->DisableDam();
    // Long enough for two more ticks if the flame were still running.
    Step(1.0f);
    EXPECT_EQ(enemy->taken.size(), 2u);
}

TEST_F(AreaDamageTest, AnEnemyThatCannotTakeDamageIsSkippedForThatTickOnly) {
    RecordingEnemy* enemy = EnemyAt(2);
    FireThrowerGun* flame = Flame(4);
    Step(0.1f);
    // RecordingEnemy does not look at this flag in DoHitted, so an empty list means the flame
    // itself passed the enemy over.
    enemy->CAN_GET_DAM = false;
    flame->EnableDam();
    EXPECT_TRUE(enemy->taken.empty());
    enemy->CAN_GET_DAM = true;
    Step(0.52f);
    EXPECT_EQ(enemy->taken.size(), 1u);
}

TEST_F(AreaDamageTest, SolidGroundBlocksTheFlameAndADropThroughPlatformDoesNot) {
    struct Case {
        PlatformType type;
        bool hurt;
    };
    for (const Case c : {Case{PlatformType::Ground, false}, Case{PlatformType::CanJumpDown, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RecordingEnemy* enemy = EnemyAt(3);
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        // The wall fills x from 1.4 to 1.6 and y from -2 to 2, across the full height of the
        // flame. The enemy at 3 is inside the 4-wide zone in both cases, so the platform type
        // alone decides the outcome.
        wall->GetTransform()->SetPosition({1.5f, 0, 0});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 4});
        wall->AddComponent<PlatformController>()->m_PlatformType = c.type;
        FireThrowerGun* flame = Flame(4);
        Step(0.1f);
        enemy->CAN_GET_DAM = true;
        flame->EnableDam();
        EXPECT_EQ(enemy->taken.size(), c.hurt ? 1u : 0u);
        // The flame is still on here; left active, it could go on ticking during the next case.
        flame->GetGameObject()->SetActive(false);
        wall->SetActive(false);
        enemy->GetGameObject()->SetActive(false);
        Step(0.05f);
    }
}

}  // namespace
