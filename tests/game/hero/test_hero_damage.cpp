// Damage intake, dodge, death, revive and respawn, and the win pose of the hero on real physics.
#include "HeroFixture.h"

#include "app/GameEvent.h"
#include "level/EnemyZoneController.h"
#include "level/SpawnRecords.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace herotest {
namespace {

// Runs on across the tests and is not reset with the engine, so two calls of Hit don't share an
// id. The hero refuses an id it has already taken, and a repeated one would make a later hit fail
// for the wrong reason.
int g_NextId = 1000;

DamModel Hit(float dam, DamType type = DamType::Bullet, DamTypeByRange range = DamTypeByRange::Direct) {
    DamModel record;
    record.m_Dam = dam;
    record.m_DamType = type;
    record.m_DamTypeByRange = range;
    record.m_InstanceID = ++g_NextId;
    record.m_Knockback = 0;
    return record;
}

TEST_F(HeroTest, DamageGoesThroughArmourFlatReductionsAndTheTenPercentFloor) {
    struct Case {
        const char* name;
        float raw;
        DamType type;
        DamTypeByRange range;
        float armor, aoeArmor, meleeArmor, reduceAll, reduceMelee, reduceGunner;
        float expectLoss;    // HP lost (whole)
        float expectFinal;   // damage written back into the record
    };
    // Percentage armour comes off before the flat reductions: melee gives 40 * 0.5 - 5 = 15, where
    // the other order would give 17.5. In the floor case 100 * 0.5 - 60 is -10, so the result is
    // lifted to 10% of the raw 100, which is 10. With 7.9 the health drops by the whole 7 while
    // the record keeps 7.9.
    const Case cases[] = {
        {"floor", 100, DamType::Bullet, DamTypeByRange::Direct, 0.5f, 0, 0, 60, 0, 0, 10, 10},
        {"fraction kept in the record", 7.9f, DamType::Bullet, DamTypeByRange::Direct, 0, 0, 0, 0, 0, 0, 7, 7.9f},
        {"gunner reduction skips melee", 20, DamType::Melee, DamTypeByRange::Direct, 0, 0, 0, 0, 0, 5, 20, 20},
        {"gunner reduction on a bullet", 20, DamType::Bullet, DamTypeByRange::Direct, 0, 0, 0, 0, 0, 5, 15, 15},
        {"melee armour and reduction", 40, DamType::Melee, DamTypeByRange::Direct, 0, 0, 0.5f, 0, 5, 0, 15, 15},
        {"area armour", 40, DamType::Bullet, DamTypeByRange::AOE, 0, 0.5f, 0, 0, 0, 0, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and hero per case, because m_InRoomHPLoss adds up over hits and a hero that
        // was just hit refuses or absorbs the next one for a while. The types have to be
        // registered again after the reset, before StandingHero.
        ResetEngine();
        RegisterAll();
        HeroController* hero = StandingHero();
        HeroModel& stats = *hero->m_HeroDataCurrent;
        stats.m_Stat_Armor = c.armor;
        stats.m_Stat_AOEArmor = c.aoeArmor;
        stats.m_Stat_MeleeArmor = c.meleeArmor;
        stats.m_Stat_ReduceDmgAll = c.reduceAll;
        stats.m_Stat_ReduceDmgMelee = c.reduceMelee;
        stats.m_Stat_ReduceDmgGunner = c.reduceGunner;
        DamModel record = Hit(c.raw, c.type, c.range);
        EXPECT_TRUE(hero->DoHitted(record, nullptr));
        EXPECT_FLOAT_EQ(100 - stats.m_HP, c.expectLoss);
        // DoHitted changes the record it is given, so the raw amount has to be checked against
        // c.raw through m_OriginDamReceive, not against record.m_Dam.
        EXPECT_NEAR(record.m_Dam, c.expectFinal, 1e-4f);
        EXPECT_NEAR(hero->m_InRoomHPLoss, c.expectFinal, 1e-4f);
        EXPECT_FLOAT_EQ(hero->m_OriginDamReceive, c.raw);
    }
}

TEST_F(HeroTest, ADamageIdIsTakenOnceAndARefusedHitDoesNotSpendIt) {
    HeroController* hero = StandingHero();
    DamModel record = Hit(10);
    // The refusal comes before the id is noted. That is why the same record is accepted once
    // m_CanHitted is true again, taking the health from 100 to 90.
    hero->m_CanHitted = false;
    EXPECT_FALSE(hero->DoHitted(record, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 100);
    hero->m_CanHitted = true;
    EXPECT_TRUE(hero->DoHitted(record, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 90);
    Seconds(0.6f);  // the knockback and the 0.5 s without hits after it are over
    DamModel again = record;
    // The copy keeps the id, which is what gets it refused. The damage is set again because
    // DoHitted writes its final value into the record.
    again.m_Dam = 10;
    EXPECT_FALSE(hero->DoHitted(again, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 90);
}

// An absorbed hit returns true with the health unchanged, whereas a refused or dodged one returns
// false. Callers can't read true as health lost.
TEST_F(HeroTest, ImmortalOrKnockedBackHeroAbsorbsHitsWithoutDamage) {
    HeroController* hero = StandingHero();
    for (bool immortal : {true, false}) {
        // One flag is on and the other off in each pass, so either has to absorb the hit by
        // itself.
        hero->IS_IMMORTAL = immortal;
        hero->IS_KNOCKING_BACK = !immortal;
        DamModel record = Hit(30);
        EXPECT_TRUE(hero->DoHitted(record, nullptr));
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 100);
    }
}

// At both ends of the range the outcome must not depend on the random roll, so no seed is needed.
// The counter carries over: 0 from the first loop plus 100 from the second.
TEST_F(HeroTest, DodgeChanceZeroNeverDodgesAndOneAlwaysDoes) {
    HeroController* hero = StandingHero();
    int dodged = 0;
    hero->m_HeroDataCurrent->m_Stat_DodgeChance = 0;
    for (int i = 0; i < 500; ++i) dodged += hero->DoDodge() ? 1 : 0;
    EXPECT_EQ(dodged, 0);
    hero->m_HeroDataCurrent->m_Stat_DodgeChance = 1;
    for (int i = 0; i < 100; ++i) dodged += hero->DoDodge() ? 1 : 0;
    EXPECT_EQ(dodged, 100);
    DamModel record = Hit(30);
    EXPECT_FALSE(hero->DoHitted(record, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 100);
}

TEST_F(HeroTest, AdrenalineAddsDodgeAsHealthFalls) {
    HeroController* hero = StandingHero();
    hero->m_HeroDataCurrent->m_Stat_DodgeChance = 0.1f;
    hero->m_HeroDataCurrent->m_Stat_Adrenaline = 0.4f;
    hero->m_HeroDataCurrent->m_HP = 50;
    // Half the health is missing, so half of the adrenaline stat is added: 0.1 + 0.5 * 0.4 = 0.3.
    EXPECT_NEAR(hero->GetDodgeChance(), 0.1f + 0.5f * 0.4f, 1e-5f);
}

TEST_F(HeroTest, AHitBelowOneHealthKillsAndPostsTheDeath) {
    NotificationCounter* events = NotificationCounter::Listen({NotificationKey::OnHeroDie});
    HeroController* hero = StandingHero();
    int onDie = 0;
    HeroController* reported = nullptr;
    hero->m_OnDie.AddListener([&] { ++onDie; });
    hero->m_OnHeroDie.AddListener([&](HeroController* h) { reported = h; });
    // 1.6 - 1 leaves 0.6, which is below one whole point, so the hero dies and the health is set
    // to 0 instead of staying at 0.6.
    hero->m_HeroDataCurrent->m_HP = 1.6f;
    DamModel record = Hit(1);
    EXPECT_TRUE(hero->DoHitted(record, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 0);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Die);
    EXPECT_FALSE(hero->IS_ALIVE);
    EXPECT_FALSE(hero->CAN_FOCUS);
    EXPECT_EQ(onDie, 1);
    EXPECT_EQ(reported, hero);
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroDie), 1);
    // Carries a new id, so the refusal comes from the hero being dead and not from a repeated id.
    // The direct DoDie after it must not post the death a second time.
    DamModel more = Hit(10);
    EXPECT_FALSE(hero->DoHitted(more, nullptr));
    hero->DoDie();
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroDie), 1);
}

TEST_F(HeroTest, ALockSceneZoneKeepsTheStoredRespawnPointUntilAForcedOne) {
    HeroController* hero = StandingHero(3);
    engine::GameObject* object = engine::GameObject::Create("Zone");
    object->SetActive(false);  // only its record is read here
    auto* zone = object->AddComponent<EnemyZoneController>();
    zone->m_ZoneData = std::make_shared<EnemyZoneModel>();
    hero->SetRespawnPos(1, 2, 0, true);
    struct Case {
        ZoneType type;
        bool inZone;
        float expectedX;
    };
    // An unforced call is ignored only when the hero is in a LockScene zone. Another zone type, or
    // no current zone, lets the landing move the point from 1 to 5.
    for (const Case& c : {Case{ZoneType::LockScene, true, 1}, Case{ZoneType::MoveRight, true, 5},
                          Case{ZoneType::LockScene, false, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Forces the point back to 1, so a case doesn't start from the 5 left by the one before.
        hero->SetRespawnPos(1, 2, 0, true);
        zone->m_ZoneData->m_ZoneType = c.type;
        hero->m_CurZone = c.inZone ? zone : nullptr;
        hero->SetRespawnPos(5, 2, 0, false);  // a landing
        EXPECT_FLOAT_EQ(hero->m_RespawnPos.x, c.expectedX);
    }
    zone->m_ZoneData->m_ZoneType = ZoneType::LockScene;
    // The last case left m_CurZone null; without the zone the forced call would prove nothing
    // about the lock.
    hero->m_CurZone = zone;
    hero->SetRespawnPos(7, 2, 0, true);  // a checkpoint
    EXPECT_FLOAT_EQ(hero->m_RespawnPos.x, 7);
}

TEST_F(HeroTest, ARevivedHeroComesBackAtTheRespawnPointImmortalForAWhile) {
    NotificationCounter* events = NotificationCounter::Listen(
        {NotificationKey::OnHeroRevive, NotificationKey::OnHeroRespawn, NotificationKey::OnHeroRespawnFinish});
    HeroController* hero = StandingHero(3);
    // Far from the start at x = 3, so the later position check proves the move. The point lies
    // above the floor, so the hero may fall after arriving and only x is compared.
    hero->SetRespawnPos(-4, 2.5f, 0, true);
    hero->m_HeroDataCurrent->m_HP = 1;
    DamModel record = Hit(50);
    hero->DoHitted(record, nullptr);
    ASSERT_EQ(hero->m_CurrentState, HeroState::Die);

    hero->DoRespawn(0, false, false);  // a dead hero comes back only when forced
    EXPECT_EQ(hero->m_CurrentState, HeroState::Die);
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroRevive), 0);

    // Health is given back by hand before the forced call; 40 is also the value the shielded hit
    // further down must leave alone.
    hero->m_HeroDataCurrent->m_HP = 40;
    hero->DoRespawn(0, true, false);
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroRevive), 1);
    EXPECT_TRUE(hero->IS_IMMORTAL);
    EXPECT_TRUE(hero->m_WaitRespawnFinish);
    // The revive is posted inside DoRespawn, but the respawn itself needs frames to run, and its
    // finish follows within the next 2 s.
    Step(3);
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroRespawn), 1);
    EXPECT_NEAR(hero->GetTransform()->GetPosition().x, -4, 0.05f);
    Seconds(2);
    EXPECT_EQ(events->CountOf(NotificationKey::OnHeroRespawnFinish), 1);
    EXPECT_TRUE(hero->IS_ALIVE);
    EXPECT_TRUE(hero->m_CanControl);
    DamModel whileShielded = Hit(10);
    EXPECT_TRUE(hero->DoHitted(whileShielded, nullptr));
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 40);
    // By the end 0.06 + 2 + 4.5 = 6.56 s have passed since the respawn, beyond the 5.5 s of
    // shield.
    Seconds(4.5f);  // 3 s + 2.5 s of shield from the respawn
    EXPECT_FALSE(hero->IS_IMMORTAL);
}

TEST_F(HeroTest, AChasmFallRespawnsWithoutShieldAfterItsWait) {
    HeroController* hero = StandingHero(3);
    hero->SetRespawnPos(-4, 2.5f, 0, true);
    // The hero is alive, so the call works without being forced. The wait of 1.5 s is still
    // running after 1 s and over after 2 s.
    hero->DoRespawn(1.5f, false, false);
    EXPECT_FALSE(hero->IS_IMMORTAL);
    Seconds(1);
    EXPECT_TRUE(hero->m_WaitRespawn);
    Seconds(1);
    EXPECT_FALSE(hero->m_WaitRespawn);
    EXPECT_NEAR(hero->GetTransform()->GetPosition().x, -4, 0.05f);
}

TEST_F(HeroTest, WinningEndsControlAndRefusesHits) {
    HeroController* hero = StandingHero();
    int won = 0;
    hero->m_OnWin.AddListener([&] { ++won; });
    hero->DoWin();
    Step(2);
    EXPECT_EQ(hero->m_CurrentState, HeroState::Win);
    EXPECT_EQ(won, 1);
    EXPECT_FALSE(hero->m_CanControl);
    DamModel record = Hit(10);
    EXPECT_FALSE(hero->DoHitted(record, nullptr));
}

// The period is one over the weapon's rate, so a rate of 2 gives 0.5 s. Zero health under stress
// and a zero rate are the inputs that could turn a division into infinity.
TEST_F(HeroTest, FirePeriodStaysFinitePositiveWhateverTheStress) {
    HeroController* hero = StandingHero();
    hero->ActivateStressShot = true;
    hero->StressShotReduceRate = 100;
    hero->m_HeroDataCurrent->m_HP = 0;  // raised to 0.1 by the stress rule
    const float period = hero->GetFirePeriod();
    EXPECT_TRUE(std::isfinite(period));
    EXPECT_GT(period, 0);
    hero->ActivateStressShot = false;
    EXPECT_FLOAT_EQ(hero->GetFirePeriod(), 0.5f);  // rate 2
    hero->m_CurrentWeapon->m_Rate = 0;
    EXPECT_TRUE(std::isfinite(hero->GetFirePeriod()));
}

}  // namespace
}  // namespace herotest
