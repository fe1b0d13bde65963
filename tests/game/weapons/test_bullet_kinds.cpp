// The special bullet kinds against placed enemies: the curve shot's end point, the boomerang's way out
// and home, the electric burst, the firecracker's blast and late return, the frag's bounces and the
// short critical blast.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "weapons/AOEDamFX.h"
#include "weapons/BulletKinds.h"

namespace {

// Drives the special bullets one kind at a time, each from a small template written in SetUp under
// the name of its component type. Take pulls a bullet from the pool and gives it the hero, the gun
// and the critical values, but leaves StartMove to the test, since the kinds are started in
// different ways. So the gun and critical settings have to be made before Take. Some tests then
// hand contacts to the bullet directly for exact control, while others step time and let the
// flight run; results are read from the enemies' records, the scene's bullet list and the pool.
class BulletKindTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        // The kind serves as file name, object name and component type at once, so Take finds the
        // template and the component by the same word.
        for (const char* kind : {"CurveBulletController", "BoomerangBullet", "ElectricBullet", "FireCracker",
                                 "FragBulletConfig", "CritBulletController", "FollowBulletController"})
            WriteAsset(std::string("Prefabs/Test/") + kind + ".json", std::string(R"({
                "name": ")") + kind + R"(", "tag": "Bullet", "layer": 13,
                "components": [)" + Body(kind) + R"(
                    {"type": ")" + kind + R"("}],
                "children": [{"name": "Trigger", "components": [
                    {"type": "BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [0.4, 0.2]}},
                    {"type": "E_BulletTriggerProcess"}]}]})");
        engine::GameObject* box = engine::GameObject::Create("HitBox", m_Hero->GetTransform());
        m_Hero->m_HitBox = box->AddComponent<HeroHitboxController>();
    }

    // The critical blast stands still: its template has no body.
    static std::string Body(const std::string& kind) {
        if (kind == "CritBulletController") return "";
        // The text ends in a comma because the kind's own component follows it in the array; the
        // empty string for the critical blast leaves that component as the sole entry.
        return R"({"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
                  {"type": "CircleCollider2D", "fields": {"m_Radius": 0.05}},)";
    }

    template <typename Kind>
    Kind* Take(const char* kind, engine::Vec3 from) {
        engine::GameObject* object = engine::ObjectPool::Instance().Take(
            engine::Resources::Load<engine::ObjectTemplate>(std::string("Prefabs/Test/") + kind), from);
        Kind* bullet = object->GetComponent<Kind>();
        bullet->m_Hero = m_Hero;
        bullet->SetWeaponData(m_Gun);
        // The values are copied here, so changing m_CritChance in a test affects only bullets
        // taken afterwards.
        bullet->m_CritChance = m_CritChance;
        bullet->m_CritValue = m_CritValue;
        return bullet;
    }
};

TEST_F(BulletKindTest, ACurveShotEndsTwoToTwentyUnitsAwayAtTheGunsSpeed) {
    struct Case {
        float aimed, endsAt;
    };
    // The distance is held between 2 and 20: an aim at 1 is pushed out to 2, 10 stays as it is,
    // and 30 is cut to 20.
    for (const Case c : {Case{1, 2}, Case{10, 10}, Case{30, 20}}) {
        SCOPED_TRACE(c.aimed);
        auto* curve = Take<CurveBulletController>("CurveBulletController", {0, 0, 0});
        curve->StartMove({c.aimed, 0, 0}, 2, false);
        EXPECT_NEAR(curve->m_EndPos.x, c.endsAt, 1e-4f);
        // At the gun's speed of 30 the three flights last about 0.07, 0.33 and 0.67 s.
        EXPECT_NEAR(curve->m_Duration, c.endsAt / 30, 1e-4f);
        EXPECT_FALSE(curve->m_WeaponData->m_CollideWithGround);
        // Even the longest wait, about 0.77 s, is shorter than the life of 2 s given to StartMove,
        // so it is the end of the path that finishes the shot.
        Step(c.endsAt / 30 + 0.1f);
        EXPECT_FALSE(curve->IS_ACTIVE);
        EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(curve->GetGameObject()));
    }
}

TEST_F(BulletKindTest, ABoomerangHitsOnTheWayOutAndAgainOnTheWayBackAtOneAndAHalfTimes) {
    m_Gun.m_Stat_Pierce = 0;  // its budget is spent by the first hit
    RecordingEnemy* enemy = Enemy(3);
    auto* boomerang = Take<BoomerangBullet>("BoomerangBullet", {0, 0, 0});
    boomerang->StartMove({10, 0, 0}, 2, false);
    // No time is stepped in this test: the bullet is put at the enemy by hand and the two relay
    // calls are its only contacts.
    boomerang->GetTransform()->SetPosition({3, 0, 0});
    boomerang->OnTriggerRelay(*m_Colliders[0]);
    ASSERT_EQ(enemy->taken.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->taken[0].m_Dam, 40);
    EXPECT_TRUE(boomerang->IS_ACTIVE);  // turned back instead of ending
    EXPECT_FALSE(boomerang->IsGoingOut());
    EXPECT_FLOAT_EQ(boomerang->m_RB->velocity().x, 0);
    // A bullet ignores the target it struck last, so that memory is cleared to let the same enemy
    // be hit on the way back.
    boomerang->m_LastDamObj.Reset();
    boomerang->OnTriggerRelay(*m_Colliders[0]);
    ASSERT_EQ(enemy->taken.size(), 2u);
    // The way back deals 40 times 1.5, which is 60.
    EXPECT_FLOAT_EQ(enemy->taken[1].m_Dam, 60);
    // With the old id the enemy's history would have refused the second hit.
    EXPECT_NE(enemy->taken[1].m_InstanceID, enemy->taken[0].m_InstanceID);
}

TEST_F(BulletKindTest, ABoomerangComesHomeToTheHeroAndTurnsHomeWhenItMeetsNothing) {
    auto* boomerang = Take<BoomerangBullet>("BoomerangBullet", {0, 0, 0});
    boomerang->StartMove({10, 0, 0}, 0.3f, false);
    // Just past the 0.3 s flight time, with no enemy in the way, so the turn comes from time
    // alone.
    Step(0.34f);
    EXPECT_FALSE(boomerang->IsGoingOut());  // its flight time is over: home it goes
    ASSERT_TRUE(StepUntil([&] { return !boomerang->IS_ACTIVE; }, 200));
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(boomerang->GetGameObject()));
}

TEST_F(BulletKindTest, ABoomerangOnItsWayOutObeysAForcedEndAndIsClearedWithTheHerosBullets) {
    auto* boomerang = Take<BoomerangBullet>("BoomerangBullet", {0, 0, 0});
    boomerang->StartMove({10, 0, 0}, 2, false);
    ASSERT_TRUE(boomerang->IsGoingOut());
    // A spent pierce budget turns a boomerang round, but a clear has to end it outright, even on
    // the way out; otherwise it would outlive the other bullets.
    m_Scene->ClearHeroBullet();
    EXPECT_FALSE(boomerang->IS_ACTIVE);
    EXPECT_TRUE(m_Scene->m_ListBullet.empty());
}

TEST_F(BulletKindTest, AnElectricCritBulletBurstsOnItsCriticalStartNotOnHits) {
    RecordingEnemy* near = Enemy(1);
    RecordingEnemy* hit = Enemy(2);
    m_Gun.m_SubRange = 5;
    // Leaves the plain bullet budget to spare, so its hit does not also end its flight.
    m_Gun.m_Stat_Pierce = 2;
    m_CritChance = 0;
    auto* plain = Take<ElectricBullet>("ElectricBullet", {0, 0, 0});
    plain->StartMove({10, 0, 0}, 2, false);
    // The hit lands on the enemy at 2. The one at 1 is within the burst range of 5, so it would
    // show a burst if there were one.
    plain->OnTriggerRelay(*m_Colliders[1]);
    EXPECT_EQ(hit->taken.size(), 1u);
    EXPECT_TRUE(near->taken.empty());  // no burst on a hit
    m_CritChance = 1;
    m_CritValue = 2;
    auto* crit = Take<ElectricBullet>("ElectricBullet", {0, 0, 0});
    // The burst happens inside StartMove: the records are read below without any time being
    // stepped.
    crit->StartMove({10, 0, 0}, 2, false);
    ASSERT_EQ(near->taken.size(), 1u);  // the critical start bursts over every enemy in range
    EXPECT_EQ(near->taken[0].m_InstanceID, crit->m_DamInstanceID);
    // One hit from the plain bullet and one from the burst, which carries a different id.
    EXPECT_EQ(hit->taken.size(), 2u);
}

TEST_F(BulletKindTest, AFirecrackerBlastsAtItsFirstHitNeverSplitsAndLeavesTheListHalfASecondLater) {
    // The test never hands the cracker a blast template, so one is put at this path for it to
    // load.
    WriteAsset("Prefabs/GamePlay/Bullets/AOE/AOEDamFX_Firework.json",
               R"({"name": "AOEDamFX_Firework", "components": [{"type": "AOEDamFX", "fields": {"m_AOERange": 3}}]})");
    m_Hero->m_HeroDataCurrent = std::make_shared<HeroModel>();
    m_Hero->m_HeroDataCurrent->m_Dmg = 10;
    m_Gun.m_Stat_SplitAtImpact = true;
    m_Gun.m_BulletsSub = 3;
    RecordingEnemy* enemy = Enemy(2);
    RecordingEnemy* bystander = Enemy(3.5f);
    auto* cracker = Take<FireCracker>("FireCracker", {0, 0, 0});
    cracker->StartMove({10, 0, 0}, 2, false);
    // With a sub-bullet template in place and the gun asking for three, the missing split is the
    // cracker's own refusal and not a lack of something to spawn.
    cracker->m_PrefabCritBullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Bullet");
    cracker->SpawnSubBulletsSplit();
    EXPECT_EQ(m_Scene->m_ListBullet.size(), 1u);  // no sub-bullets
    ASSERT_TRUE(cracker->DoCollideWithEnemy(*m_Colliders[0]));
    EXPECT_FALSE(cracker->IS_ACTIVE);
    // Inactive and unlisted are two separate moments for this kind, so code that walks the bullet
    // list can meet a cracker that has already ended.
    EXPECT_EQ(m_Scene->m_ListBullet.size(), 1u);  // still listed while its sparks die out
    // Late enough for the blast's check, which comes within 0.2 s, and still short of the return
    // at half a second.
    Step(0.3f);
    EXPECT_EQ(bystander->taken.size(), 1u);  // the blast reached it
    EXPECT_EQ(bystander->taken[0].m_DamType, DamType::AOE);
    Step(0.3f);
    EXPECT_TRUE(m_Scene->m_ListBullet.empty());
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(cracker->GetGameObject()));
    EXPECT_EQ(enemy->taken.size(), 2u);  // the bullet and the blast
}

TEST_F(BulletKindTest, AFirecrackerGoneBeforeItsLateReturnIsLeftAlone) {
    auto* cracker = Take<FireCracker>("FireCracker", {0, 0, 0});
    cracker->StartMove({10, 0, 0}, 2, false);
    // Ends the flight and leaves the delayed return pending; the object is then destroyed before
    // that return is due.
    cracker->EndMove();
    engine::Destroy(cracker->GetGameObject());
    Step(0.6f);  // the delayed return finds nothing and does nothing
    // Two outcomes are accepted: the list is empty, or its first entry reads as null because the
    // object is gone.
    EXPECT_TRUE(m_Scene->m_ListBullet.empty() || !m_Scene->m_ListBullet.front());
}

TEST_F(BulletKindTest, AFragBouncesOneTimeLessThanItsReflectionsAndEndsWhenThePerkChoiceOpens) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    auto* floor = ground->AddComponent<engine::BoxCollider2D>();
    // The contact is made by hand and carries nothing but the floor's collider. No time is stepped
    // during the cases, so physics adds no contacts of its own to the count.
    engine::Collision2D contact;
    contact.collider = floor;
    struct Case {
        int reflections;
        int contactsSurvived;
    };
    // The last contact allowed is the one that ends the frag: with 2 reflections it survives one
    // contact and ends at the second, while 0 and 1 both end at the first.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.reflections);
        m_Gun.m_Stat_GroundReflect = c.reflections;
        auto* frag = Take<FragBulletConfig>("FragBulletConfig", {0, 0, 0});
        frag->StartMove({0, -10, 0}, 2, false);
        for (int i = 0; i < c.contactsSurvived; ++i) {
            frag->OnCollisionEnter2D(contact);
            frag->OnCollisionExit2D(contact);
            ASSERT_TRUE(frag->IS_ACTIVE);
        }
        frag->OnCollisionEnter2D(contact);
        frag->OnCollisionExit2D(contact);
        EXPECT_FALSE(frag->IS_ACTIVE);
    }
    auto* flying = Take<FragBulletConfig>("FragBulletConfig", {0, 0, 0});
    flying->StartMove({10, 0, 0}, 2, false);
    BulletController* plain = Fire({0, 1, 0}, {10, 1, 0});
    InGameManager::IS_SHOWING_POPUP_PERK = true;
    Step(0.04f);
    EXPECT_FALSE(flying->IS_ACTIVE);  // frags end at once
    EXPECT_TRUE(plain->IS_ACTIVE);    // other bullets only freeze
    // The flag is static and would outlast this test. The checks above it are EXPECTs, so a failed
    // one does not skip the reset.
    InGameManager::IS_SHOWING_POPUP_PERK = false;
}

TEST_F(BulletKindTest, TheCriticalBlastStandsStillForOneSecond) {
    auto* crit = Take<CritBulletController>("CritBulletController", {2, 0, 0});
    // Both the aim at 5 and the life of 2 s are ignored: the blast stays at x = 2, is active at
    // 0.9 s and has ended by 1.1 s.
    crit->StartMove({5, 0, 0}, 2, false);
    EXPECT_TRUE(crit->m_WeaponData->m_IsAura);
    Step(0.9f);
    EXPECT_TRUE(crit->IS_ACTIVE);
    EXPECT_NEAR(crit->GetTransform()->GetPosition().x, 2, 1e-4f);
    Step(0.2f);
    EXPECT_FALSE(crit->IS_ACTIVE);
}

TEST_F(BulletKindTest, AFollowShotFliesToItsTargetAndHitsTheCharacterItBelongsTo) {
    RecordingEnemy* enemy = Enemy(4);
    auto* follow = Take<FollowBulletController>("FollowBulletController", {0, 0, 0});
    follow->StartMove(m_Hero, enemy->GetGameObject(), enemy->GetGameObject());
    // The hit has to come from the flight itself, as no contact is handed over here; the limit
    // keeps a shot that misses from looping for ever.
    ASSERT_TRUE(StepUntil([&] { return !follow->IS_ACTIVE; }, 100));
    EXPECT_EQ(enemy->taken.size(), 1u);
    // The position can still be read after the end, and it shows that the shot stopped at its
    // target instead of flying past.
    EXPECT_NEAR(follow->GetTransform()->GetPosition().x, 4, 0.5f);
}

}  // namespace
