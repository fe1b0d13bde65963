// Garm on the bench with real physics: the draw around its living dogs, the slam that ends on its timer,
// the fireballs from alternating mouths, the lobbed fireball's arc, the second phase, the summoned dogs
// on the far side and in the room's enemy total, and nothing after its death.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossGarm.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "level/EnemyZoneController.h"
#include "level/SpawnRecords.h"
#include "level/CameraProperty.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;
using Skill = BossGarm::Skill;

// The helpers build a pack of known size, because the draw, the summoning and the phase tests all
// depend on how many dogs are alive.
class GarmTest : public BossArenaTest {
protected:
    // Gives a boss that has a target but draws nothing by itself. Null is returned before the boss
    // is touched, so the caller's ASSERT_NE can report it.
    BossGarm* Garm(float heroX = -6) {
        Bench(heroX);
        auto* boss = SpawnBoss<BossGarm>("Garm", {6, 0.05f});
        if (!boss) return nullptr;
        boss->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
        boss->CancelInvoke();
        return boss;
    }
    // Dogs summoned and standing, so the draw sees `count` living dogs.
    static void Summon(BossGarm& boss, int count) {
        // The index is the dog's place in the row, so the dogs do not spawn on top of each other.
        for (int i = 0; i < count; ++i) boss.SpawnDogs(i);
    }
    // A dog still coming in is killed once it stands.
    static void Kill(Z_Dog& dog) {
        // The appearance is ended first and the dog marked alive, so that DoDie meets a dog that
        // can be killed.
        if (!dog.IS_APPEAR_FINISH) dog.ForceAppearFinish();
        dog.IS_ALIVE = true;
        dog.DoDie(dog.GetCurrentHP(), DamType::Bullet, true);
    }
    static void KillDogs(BossGarm& boss) {
        // Walks a copy, since a dying dog leaves m_ListDogs and would upset a loop over the list
        // itself.
        for (const auto& dog : std::vector(boss.m_ListDogs))
            if (dog && !dog->IsDie()) Kill(*dog);
    }
};

TEST_F(GarmTest, TheDrawTurnsOnTheLivingDogs) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    struct Case {
        int dogs;
        std::set<Skill> allowed;
    };
    // No dogs force a call, one dog leaves everything open, and a full pack of two rules the call
    // out.
    const Case cases[] = {
        {0, {Skill::CallOfThePack}},
        {1, {Skill::Slam, Skill::FireBreath, Skill::CallOfThePack}},
        {2, {Skill::Slam, Skill::FireBreath}},
    };
    for (const Case& c : cases) {
        // Dogs of the previous case must go first: one left over plus two new ones would make
        // three.
        KillDogs(*boss);
        Summon(*boss, c.dogs);
        ASSERT_EQ(boss->LivingDogs(), c.dogs);
        std::set<Skill> seen;
        // Many draws, because the sets must match in both directions: a forbidden skill must not
        // come, and every allowed one must have come at least once.
        for (int i = 0; i < 60; ++i) {
            boss->NextSkill();
            seen.insert(boss->m_CurSkill);
            // Ends the skill the draw has just started, so that sixty of them do not run side by
            // side.
            boss->StopAllCoroutines();
        }
        boss->CancelInvoke();
        EXPECT_EQ(seen, c.allowed) << c.dogs << " living dogs";
    }
}

TEST_F(GarmTest, ASummonedDogComesFromTheFarSideAndDiesOutOfThePack) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    struct Case {
        float heroX;
        bool fromLeft;
    };
    for (const Case& c : {Case{6, true}, Case{-6, false}}) {
        // Empties the pack, so indices 0 and 1 below are the dogs of this round.
        KillDogs(*boss);
        m_Hero->GetTransform()->SetPosition({c.heroX, 0.05f, 0});
        boss->SpawnDogs(0);
        boss->SpawnDogs(1);
        ASSERT_EQ(boss->m_ListDogs.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // A hero on the right at 6 brings the dogs in from the left and the other way round.
            // On both sides the second dog stands one unit further left, at side.x - 1.
            const engine::Vec2 side = c.fromLeft ? boss->m_LeftPos : boss->m_RightPos;
            EXPECT_NEAR(boss->m_ListDogs[i]->GetTransform()->GetPosition().x, side.x - i, 1e-3f) << "hero at " << c.heroX << ", dog " << i;
        }
    }
    // The raw pointer is taken before the kill, because afterwards entry 0 of the list is the
    // other dog.
    Z_Dog* dog = boss->m_ListDogs[0].Get();
    Kill(*dog);
    EXPECT_EQ(boss->LivingDogs(), 1) << "a killed dog leaves the pack";
    EXPECT_EQ(boss->m_ListDogs.size(), 1u);
}

TEST_F(GarmTest, EachSummonedDogJoinsTheRoomsEnemyTotal) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    // A room built by hand with just the data this test needs, and with its first wave held back,
    // so that nothing but the howl changes the total.
    engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<EnemyZoneController>();
    zone->m_ZoneData = std::make_shared<EnemyZoneModel>();
    zone->m_ZoneData->m_CamProps = std::make_shared<CameraProperty>();
    zone->m_ZoneData->m_TotalEnemies = 1;  // the boss
    zone->CAN_START_FIRST_WAVE = false;
    zone->m_Hero = m_Hero;
    int reported = -1;
    zone->m_OnTotalChanged = [&](int total) { reported = total; };
    boss->m_CurZone = zone;
    boss->m_GroupID = 4242;
    boss->numberDog = 2;
    // The howl summons at once; no frame runs before the checks. One boss and two dogs make 3.
    boss->OnHowl();
    ASSERT_EQ(boss->m_ListDogs.size(), 2u);
    EXPECT_EQ(zone->m_ZoneData->m_TotalEnemies, 3) << "the room waits for both dogs as for the boss";
    EXPECT_EQ(reported, 3) << "the play scene hears the new total";
    for (const auto& dog : boss->m_ListDogs) {
        EXPECT_EQ(dog->m_GroupID, boss->m_GroupID) << "a dog dies into the boss's group";
        EXPECT_EQ(dog->m_CurZone.Get(), zone);
        const auto& enemies = m_Hero->m_ListEnemies;
        // The hero's list holds handles, so the entries are compared by the object they point to.
        EXPECT_TRUE(std::any_of(enemies.begin(), enemies.end(), [&](const auto& e) { return e.Get() == dog.Get(); }))
            << "the hero aims at it";
    }
}

TEST_F(GarmTest, FireballsAlternateMouthsAndLandSixUnitsApartFarthestFirst) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    // Facing left makes the direction -1, so the landing points lie to the left of the mouth.
    boss->SetDirectToward(MoveDirect::Left, true);
    const float facing = -1;
    struct Case {
        int n;
        const char* mouth;
    };
    // An even number leaves from the first mouth, an odd one from the second. Ball 4 lands 4 * 6 =
    // 24 units away after 1.2 + 0.8 = 2 s, ball 1 lands 6 units away after 1.4 s.
    for (const Case& c : {Case{4, "fire_mouth_1"}, Case{3, "fire_mouth_2"}, Case{2, "fire_mouth_1"}, Case{1, "fire_mouth_2"}}) {
        // Balls of earlier rounds may still fly. Only live ones are noted, so a spent object that
        // is used again is still recognized as the new throw.
        std::set<GarmFireBullet*> before;
        for (GarmFireBullet* ball : engine::FindObjectsOfType<GarmFireBullet>())
            if (ball->IS_ALIVE) before.insert(ball);
        boss->SpawnFireBullet(c.n);
        GarmFireBullet* thrown = nullptr;
        for (GarmFireBullet* ball : engine::FindObjectsOfType<GarmFireBullet>())
            if (ball->IS_ALIVE && !before.count(ball)) thrown = ball;
        ASSERT_NE(thrown, nullptr) << c.n;
        // Brings the skeleton up to date, so the mouth is read from the current pose.
        boss->m_SkeletonAnim->UpdateNow();
        const engine::Vec2 mouth = boss->m_SkeletonAnim->BoneWorldPosition(c.mouth);
        EXPECT_NEAR(boss->m_PosSpawnPoint.x, mouth.x, 1e-3f) << c.n << " leaves " << c.mouth;
        EXPECT_NEAR(thrown->m_TargetPos.x, mouth.x + c.n * facing * 6, 1e-3f) << c.n;
        EXPECT_NEAR(thrown->m_TargetPos.y, boss->GetTransform()->GetPosition().y, 1e-3f);
        EXPECT_NEAR(thrown->m_TimeFly, 1.2f + 0.2f * c.n, 1e-4f);
        EXPECT_FLOAT_EQ(thrown->m_ZombieData->m_DamShot, boss->m_DamFireBreath);
        EXPECT_FLOAT_EQ(thrown->m_BulletData.m_Dam, boss->m_DamFireBreath);
    }
}

TEST_F(GarmTest, AFireballArcsOntoItsPointInItsFlightTimeAndHasNoFuse) {
    auto* boss = Garm(-12);
    ASSERT_NE(boss, nullptr);
    auto prefab = boss->m_PrefBullet;
    ASSERT_NE(prefab, nullptr);
    // Thrown from 9 units up with the target at the same height, so the arc passes its point in
    // open air and the flight time can be checked without touching the ground.
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, {0, 9, 0});
    auto* ball = object->GetComponent<GarmFireBullet>();
    ASSERT_NE(ball, nullptr);
    ball->SetData(boss->m_ZombieDataCurrent, ball->m_BulletData);
    object->GetTransform()->SetPosition({0, 9, 0});
    // The flight time is set before the throw, because the launch has to be worked out from it: 6
    // units in 1.5 s is 4 units a second sideways.
    ball->m_TimeFly = 1.5f;
    ball->ThrowToPos({6, 9, 0}, {1, 1, 0});
    Watch(1.5f);
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 6, 0.3f);
    EXPECT_NEAR(object->GetTransform()->GetPosition().y, 9, 0.3f);
    EXPECT_TRUE(ball->IS_ALIVE) << "it has touched nothing yet";
    // Still alive past its point, the ball falls on, and contact ends it rather than the elapsed
    // flight time.
    ASSERT_TRUE(WatchUntil(6, [&] { return !ball->IS_ALIVE; })) << "it bursts on the ground";
}

TEST_F(GarmTest, BreathsComeInRoundsOfRoundFireBreathPlusOne) {
    auto* boss = Garm(-10);
    ASSERT_NE(boss, nullptr);
    Summon(*boss, 2);
    // Fixed by hand, as the boss draws this number itself. The value 2 means one breath more, so
    // 3.
    boss->roundFireBreath = 2;
    boss->DoSkill_FireBreath();
    int breaths = 0;
    std::string anim;
    // Until the last breath hands over to the draw.
    ASSERT_TRUE(WatchUntil(15, [&] {
        const std::string now = CurrentAnim(*boss, ZombieController::kTrackBody);
        // Counts the change into the start animation, not the frames it lasts.
        if (now == "fire_breath_start" && anim != now) ++breaths;
        anim = now;
        // The pending NextSkill is the sign that the last breath has finished and the boss is
        // waiting for its next draw.
        return boss->IsInvoking("NextSkill");
    }));
    EXPECT_EQ(breaths, 3);
    EXPECT_EQ(boss->countFireBreath, 0);
}

TEST_F(GarmTest, ASlamEndsOnItsTimerAndTheNextSkillWaitsForTheGround) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    // With a full pack the draw that follows can give just a slam or a breath, so no dogs are
    // added between the cases.
    Summon(*boss, 2);
    struct Case {
        const char* what;
        float height;
        bool waits;
    };
    for (const Case& c : {Case{"on the ground", 0.05f, false}, Case{"in mid-jump", 6, true}}) {
        boss->DoSkill_Slam();
        boss->GetTransform()->SetPosition({6, c.height, 0});
        // The physics body is moved along with the transform, so the two agree on the height when
        // the next step runs.
        if (auto* body = boss->m_RigidBody.Get()) body->SetPosition({6, c.height});
        // Two frames let the boss notice whether it stands on the ground before the slam is ended
        // by hand.
        m_Arena->Frames(2);
        boss->OnEndSlam();
        // On the ground the next skill is drawn within OnEndSlam itself. In the air the skill is
        // cleared and the draw is left to a delayed call.
        EXPECT_EQ(boss->IsInvoking("NextSkill"), c.waits) << c.what;
        if (c.waits) EXPECT_EQ(boss->m_CurSkill, Skill::None) << c.what;
        else EXPECT_NE(boss->m_CurSkill, Skill::None) << c.what;
        boss->CancelInvoke();
        boss->StopAllCoroutines();
        // Two seconds without pending calls let the boss settle before the next case.
        m_Arena->Frames(kFramesPerSecond * 2);
    }
}

TEST_F(GarmTest, EveryHitBelowHalfHealthDrawsTheBreathsAgain) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurPhase, 1);
    EXPECT_TRUE(boss->roundFireBreath == 1 || boss->roundFireBreath == 2);
    EXPECT_EQ(boss->numberBullet, 4);
    EXPECT_FLOAT_EQ(boss->m_TimeSkill_Slam, 7);
    // Lands exactly on the threshold, so the comparison with half health has to include equality.
    HitDownTo(*boss, 0.5f);
    EXPECT_EQ(boss->m_CurPhase, 2) << "exactly half enters the second phase";
    EXPECT_EQ(boss->numberBullet, 6);
    EXPECT_EQ(boss->numberDog, 2);
    EXPECT_FLOAT_EQ(boss->m_TimeSkill_Slam, 10);
    std::set<int> rounds;
    // Forty small hits, as a single draw could repeat the old number; at least two different
    // values show that it is drawn anew.
    for (int i = 0; i < 40; ++i) {
        Hit(*boss, 1);
        EXPECT_GE(boss->roundFireBreath, 2);
        EXPECT_LE(boss->roundFireBreath, 4);
        rounds.insert(boss->roundFireBreath);
    }
    EXPECT_GE(rounds.size(), 2u) << "drawn again on every hit";
}

TEST_F(GarmTest, SkillDamagesComeFromSlamAndFireBreath) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    const float shot = boss->m_ZombieData->m_DamShot;
    // The two rows scale the same base value: a shot damage of 10 gives 17.5 for the slam and 15
    // for the fire.
    EXPECT_FLOAT_EQ(boss->m_DamSlam, shot * 1.75f);
    EXPECT_FLOAT_EQ(boss->m_DamFireBreath, shot * 1.5f);
    EXPECT_EQ(boss->m_ZombieData->m_BossClass, BossClass::Garm);
}

TEST_F(GarmTest, AfterDeathNothingFollows) {
    auto* boss = Garm();
    ASSERT_NE(boss, nullptr);
    // Started by hand, because the helper cancelled the first draw. Without dogs this draw is the
    // call of the pack.
    boss->NextSkill();
    Watch(1);
    Hit(*boss, boss->GetCurrentHP() + 1);
    ASSERT_TRUE(boss->IsDie());
    const Skill atDeath = boss->m_CurSkill;
    // Counted after the death. The pack may shrink while time runs, but it must not grow.
    const size_t dogs = boss->m_ListDogs.size();
    Watch(10);
    // The timers have had 10 s to run out; now the steps are called directly, so each must check
    // for death itself.
    boss->NextSkill();
    boss->OnHowl();
    boss->DoSkill_FireBreath();
    EXPECT_EQ(boss->m_CurSkill, atDeath);
    EXPECT_LE(boss->m_ListDogs.size(), dogs) << "no dog comes after death";
}

}  // namespace
