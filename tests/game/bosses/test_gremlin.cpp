// Gremlin on the bench: the draw that never repeats, the drop at once or after a fly-over, the side its gifts
// are thrown to, the phase counts, the late end callbacks that start no second chain, a drop without a
// target that does not stall the fight; and its homing bullet: the 30-degree turns every 0.3 s, the speed
// ramp of every flight, the 8 s lifetime and a target that is gone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossGremlin.h"
#include "content/GameUtils.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;
using Skill = BossGremlin::Skill;

constexpr const char* kBulletTemplate = "Prefabs/GamePlay/Characters/Boss/Projectiles/GremlinBullet";

// The boss and its homing bullet are tested apart: Boss() gives a boss without its own timetable,
// Bullet() a bullet without a boss.
class GremlinTest : public BossArenaTest {
protected:
    // The pending draw is cancelled, so a test can start one skill and see just its effects. Null
    // is handed on to the caller's check.
    BossGremlin* Boss(float heroX, engine::Vec2 at = {5, 5}) {
        Bench(heroX);
        auto* boss = SpawnBoss<BossGremlin>("Gremlin", at);
        if (boss) boss->CancelInvoke();
        return boss;
    }
    // A homing bullet from its template at `at`, flying at `target`.
    GremlinBullet* Bullet(engine::Vec3 at, engine::GameObject* target) {
        // Goes through the template and the pool and then StartMove, which begins a flight. The
        // checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a function
        // that returns a value.
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kBulletTemplate);
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, at);
        auto* bullet = object ? object->GetComponent<GremlinBullet>() : nullptr;
        EXPECT_NE(bullet, nullptr);
        if (bullet) bullet->StartMove(target);
        return bullet;
    }
    // The angle in degrees of the bullet's root about z; 0 points right and 180 left.
    static float Heading(const GremlinBullet& bullet) { return bullet.m_Root->GetTransform()->GetRotationZ(); }
};

TEST_F(GremlinTest, TheDrawNeverRepeatsTheLastSkillAndEverySkillComes) {
    Bench(-6);
    // Spawned without the Boss() helper, which would cancel the draws this test waits for.
    auto* boss = SpawnBoss<BossGremlin>("Gremlin", {5, 5});
    ASSERT_NE(boss, nullptr);
    std::vector<Skill> started;
    Skill last = Skill::None;
    Watch(60, [&](float) {
        // m_OldSkill takes the value of a skill when it is started, so a change in it marks a new
        // draw, and the pauses with no skill running add nothing.
        if (boss->m_OldSkill != last) started.push_back(boss->m_OldSkill);
        last = boss->m_OldSkill;
    });
    ASSERT_GE(started.size(), 4u);
    for (size_t i = 1; i < started.size(); ++i) EXPECT_NE(started[i], started[i - 1]) << "draw " << i;
    for (Skill skill : {Skill::ChasingBullet, Skill::ThrowGift, Skill::DropGift})
        EXPECT_NE(std::find(started.begin(), started.end(), skill), started.end()) << static_cast<int>(skill);
}

TEST_F(GremlinTest, ItDropsAtOnceOverANearTargetAndFliesOverAFarOne) {
    struct Case {
        float heroX;
        bool fliesOver;
    };
    // With the boss at x = 5, a hero at 3 is 2 units away and near enough, while one at -6 is 11
    // units away and has to be flown to.
    for (const Case& c : {Case{3, false}, Case{-6, true}}) {
        SCOPED_TRACE(c.heroX);
        auto* boss = Boss(c.heroX);
        ASSERT_NE(boss, nullptr);
        // Kept to show that the near drop does not move the boss and to work out the length of the
        // far flight.
        const float startX = boss->GetTransform()->GetPosition().x;
        boss->m_OldSkill = Skill::None;
        boss->DoSkill_DropGift();
        if (!c.fliesOver) {
            EXPECT_EQ(CurrentAnim(*boss, ZombieController::kTrackAttack), "skill_drop_gift") << "the drop starts at once";
            EXPECT_FLOAT_EQ(boss->GetTransform()->GetPosition().x, startX);
            continue;
        }
        EXPECT_EQ(CurrentAnim(*boss, ZombieController::kTrackAttack), "fly_L_start");
        EXPECT_FLOAT_EQ(boss->m_ZombieData->m_RunSpeed, BossGremlin::kDropFlySpeed);
        // Flight time is distance over speed: 11 units divided by kDropFlySpeed. The wait adds
        // half a second of slack.
        const float d = std::fabs(HeroX() - startX) / BossGremlin::kDropFlySpeed;
        ASSERT_TRUE(WatchUntil(d + 0.5f, [&] { return CurrentAnim(*boss, ZombieController::kTrackAttack) == "skill_drop_gift"; }));
        EXPECT_NEAR(boss->GetTransform()->GetPosition().x, HeroX(), 0.3f) << "it drops right over the hero";
        // The gifts come a little after the drop animation starts, so the count waits for the
        // first of them.
        ASSERT_TRUE(WatchUntil(1, [&] { return !Live<Z_ThrowerBullet>().empty(); }));
        EXPECT_EQ(Live<Z_ThrowerBullet>().size(), 2u) << "two gifts a pass, from the first two drop points";
    }
}

TEST_F(GremlinTest, GiftsAreThrownTowardTheHeroSideAndRightWhenLevelWithTheThrowPoint) {
    struct Case {
        float heroOffset;  // hero x minus the throw point's x
        float directX;
    };
    // The zero case fixes the tie: a hero exactly level with the throw point counts as being on
    // the right.
    for (const Case& c : {Case{-6, -1}, Case{0, 1}, Case{4, 1}}) {
        SCOPED_TRACE(c.heroOffset);
        auto* boss = Boss(-6);
        ASSERT_NE(boss, nullptr);
        const float throwX = boss->m_ThrowPoint->GetTransform()->GetPosition().x;
        // The hero is placed relative to the throw point, not the boss, since that is the point
        // the side is judged from.
        m_Hero->GetTransform()->SetPosition({throwX + c.heroOffset, 0.05f, 0});
        // SpawnThrowGift is called without its skill having been started, so the skill it belongs
        // to is set by hand.
        boss->m_CurSkill = Skill::ThrowGift;
        boss->SpawnThrowGift();
        const auto gifts = Live<Z_ThrowerBullet>();
        ASSERT_EQ(gifts.size(), 3u);
        std::vector<float> landings;
        for (Z_ThrowerBullet* gift : gifts) {
            EXPECT_FLOAT_EQ(gift->m_MoveDirect.x, c.directX);
            EXPECT_FLOAT_EQ(gift->m_ZombieData->m_DamShot, boss->m_DamThrowGift);
            // Measured from the hero, so the expected spread is the same in all three cases: one
            // gift on him and one kGiftSpread to either side.
            landings.push_back(gift->m_TargetPos.x - HeroX());
        }
        std::sort(landings.begin(), landings.end());
        const float expected[] = {-BossGremlin::kGiftSpread, 0, BossGremlin::kGiftSpread};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(landings[static_cast<size_t>(i)], expected[i], 0.01f);
        // Removed at once, or the next case would find these gifts next to its own three.
        for (Z_ThrowerBullet* gift : gifts) gift->ForceDestroy();
    }
}

TEST_F(GremlinTest, AGiftAimedOverNothingLandsAtItsAimPoint) {
    Bench(-6);
    const engine::Vec3 overGround = BossGremlin::GiftLanding({0, 1.5f, 0});
    EXPECT_NEAR(overGround.y, 0, 0.1f) << "the ground below the aim point";
    // From a height of 30 the search ends at 18, well above the ground at about 0.
    const engine::Vec3 inTheAir = BossGremlin::GiftLanding({0, 30, 0});
    EXPECT_FLOAT_EQ(inTheAir.y, 30) << "no ground within 12 units below: the aim point itself";
}

TEST_F(GremlinTest, HalfHealthSwitchesToThePhaseTwoCountsOnce) {
    auto* boss = Boss(-6);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurPhase, 1);
    EXPECT_EQ(boss->numberChasingBullet, 2);
    EXPECT_EQ(boss->numberDropGift, 3);
    HitDownTo(*boss, 0.5f);
    EXPECT_EQ(boss->m_CurPhase, 2) << "exactly half enters the second phase";
    EXPECT_EQ(boss->numberChasingBullet, 3);
    EXPECT_TRUE(boss->numberDropGift == 1 || boss->numberDropGift == 2);
    EXPECT_TRUE(boss->numberThrowGift == 1 || boss->numberThrowGift == 2);
    // A marker value the phase change would not set. Were the change applied a second time, the
    // count would be back at 3.
    boss->numberChasingBullet = 9;
    Hit(*boss, 1);
    EXPECT_EQ(boss->numberChasingBullet, 9) << "a call for the phase it is in changes nothing";
    boss->ResetData();
    EXPECT_EQ(boss->m_CurPhase, 1) << "a boss taken from its pool again starts in the first phase";
}

TEST_F(GremlinTest, ALateEndOfASkillStartsNoSecondChain) {
    auto* boss = Boss(-6);
    ASSERT_NE(boss, nullptr);
    boss->m_OldSkill = Skill::None;
    boss->DoSkill_ChasingBullet();
    // None is the gap between two skills, so the wait goes on until the following skill has really
    // begun.
    ASSERT_TRUE(WatchUntil(8, [&] { return boss->m_CurSkill != Skill::ChasingBullet && boss->m_CurSkill != Skill::None; }));
    const Skill next = boss->m_CurSkill;
    // Both roads that end the skill arrive once more, late.
    boss->OnSkillChasingBulletEnd();
    // Put back in case the first late call altered it, so the second one also arrives in the
    // middle of the following skill.
    boss->m_CurSkill = next;
    boss->OnSkillDropGiftEnd();
    // Time for a wrongly started second chain to show itself by changing the skill.
    Watch(0.3f);
    EXPECT_EQ(boss->m_CurSkill, next) << "the skill that followed goes on alone";
}

TEST_F(GremlinTest, ADropWithoutATargetDrawsAnotherSkillInstead) {
    auto* boss = Boss(-6);
    ASSERT_NE(boss, nullptr);
    // No target anywhere: the hero's target is switched off.
    m_Hero->m_ZombieTargetAttack->GetGameObject()->SetActive(false);
    // The boss's own reference is cleared too; otherwise it would still hold the target that was
    // just switched off.
    boss->m_TargetAttack = nullptr;
    boss->m_OldSkill = Skill::None;
    boss->DoSkill_DropGift();
    EXPECT_EQ(boss->m_CurSkill, Skill::None);
    // Switched on again before the retry, so that whatever skill is drawn next has something to
    // aim at.
    m_Hero->m_ZombieTargetAttack->GetGameObject()->SetActive(true);
    ASSERT_TRUE(WatchUntil(BossGremlin::kRetryWithoutTarget + 0.5f, [&] { return boss->m_CurSkill != Skill::None; }))
        << "the fight goes on";
    // The failed drop counts as the last skill, so the draw that never repeats must pick one of
    // the other two.
    EXPECT_NE(boss->m_OldSkill, Skill::DropGift);
}

TEST_F(GremlinTest, AHomingBulletTurnsAtMost30DegreesEvery03SecondsAndLives8Seconds) {
    Bench(-6);
    // Launched at the hero on its left, then the hero stands behind it, so every re-aim turns as far as
    // it may.
    m_Hero->GetTransform()->SetPosition({-8, 4, 0});
    GremlinBullet* bullet = Bullet({4, 4, 0}, m_Hero->GetGameObject());
    ASSERT_NE(bullet, nullptr);
    // The remainder folds the angle into -180 to 180 and fabs joins the two ends, so 180 and -180
    // both pass as left.
    EXPECT_NEAR(std::fabs(std::remainder(Heading(*bullet), 360.0f)), 180, 1) << "it leaves heading for its target";
    // Straight behind the bullet, a half turn away. At 30 degrees a step that takes six re-aims,
    // so the first ones run into the limit.
    m_Hero->GetTransform()->SetPosition({16, 4, 0});
    // Keeps the hero alive if the bullet reaches him, since a target that dies is given up and the
    // turning would stop.
    m_Hero->m_HeroData->m_HP = m_Hero->m_HeroDataCurrent->m_HP = 1e9f;
    float heading = Heading(*bullet);
    int turns = 0, framesSinceTurn = 0, shortest = 1000;
    float fastest = 0;
    for (int i = 0; i < 3 * kFramesPerSecond && bullet->IS_ALIVE; ++i) {
        m_Arena->Frame();
        ++framesSinceTurn;
        const float now = Heading(*bullet);
        // Folding the difference keeps a step across the seam small: from 170 to -160 is a turn of
        // 30 degrees, not 330.
        float turn = std::fabs(std::remainder(now - heading, 360.0f));
        // The threshold keeps rounding noise from being counted as a turn.
        if (turn > 0.01f) {
            EXPECT_LE(turn, GremlinBullet::kMaxTurn + 0.01f);
            // The first turn is left out, because the frames before it were counted from the
            // launch and not from an earlier turn.
            if (turns > 0) shortest = std::min(shortest, framesSinceTurn);
            ++turns;
            framesSinceTurn = 0;
        }
        heading = now;
        fastest = std::max(fastest, bullet->m_BulletData.m_BulletSpeed);
    }
    EXPECT_GE(turns, 3);
    // One frame of slack, as 0.3 s need not fall exactly on a frame.
    EXPECT_GE(shortest, static_cast<int>(0.3f * kFramesPerSecond) - 1) << "re-aims come 0.3 s apart";
    EXPECT_LE(fastest, bullet->m_SpeedMax);
    // Moved far away from any hit, it is gone 8 s after its launch.
    m_Hero->GetTransform()->SetPosition({-40, 0.05f, 0});
    // The handle covers both ways of being gone: it turns false if the bullet was destroyed, and
    // the object is inactive if it went back to its pool.
    engine::Handle<GremlinBullet> watched(bullet);
    // The loop above has used 3 s of the lifetime, so 5 s remain, plus 0.2 s of slack.
    Watch(8 - 3 + 0.2f);
    EXPECT_FALSE(watched && watched->GetGameObject()->activeInHierarchy()) << "back in its pool after 8 s";
}

TEST_F(GremlinTest, EveryFlightStartsItsSpeedRampAfresh) {
    Bench(-6);
    engine::GameObject* far = engine::GameObject::Create("FarTarget");
    // More than 50 units away, while 3.5 s at no more than 7 units a second cover less than 25, so
    // the bullet cannot arrive before its ramp is complete.
    far->GetTransform()->SetPosition({-50, 4, 0});
    GremlinBullet* bullet = Bullet({4, 30, 0}, far);
    ASSERT_NE(bullet, nullptr);
    // From 4.5 to 7 in 3.125 s is a gain of 0.8 a second; 3.5 s is past the end of the ramp, where
    // the speed has to stay at its maximum.
    Watch(3.5f);
    EXPECT_FLOAT_EQ(bullet->m_BulletData.m_BulletSpeed, bullet->m_SpeedMax) << "7 units a second after 3.125 s";
    // The same object is launched again, as happens when the pool hands it out, so speed left over
    // from the old flight must be dropped.
    bullet->StartMove(far);
    EXPECT_NEAR(bullet->m_BulletData.m_BulletSpeed, bullet->m_SpeedStart, 0.1f) << "a new flight starts at 4.5";
}

TEST_F(GremlinTest, ABulletWhoseTargetIsGoneFliesStraightOn) {
    Bench(-6);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({-6, 20, 0});
    GremlinBullet* bullet = Bullet({4, 20, 0}, target);
    ASSERT_NE(bullet, nullptr);
    Watch(1);
    ASSERT_TRUE(bullet->IsFollowing());
    engine::Destroy(target);
    // A little longer than the 0.3 s between re-aims, so at least one of them finds the target
    // missing.
    Watch(0.4f);
    EXPECT_FALSE(bullet->IsFollowing()) << "the bullet gives up its target";
    EXPECT_EQ(bullet->m_TargetMove.Get(), nullptr);
    // Heading and position are taken after the target was given up, so the next second shows
    // straight flight and real movement, not a bullet that has stopped.
    const float heading = Heading(*bullet);
    const engine::Vec3 from = bullet->GetTransform()->GetPosition();
    Watch(1);
    EXPECT_FLOAT_EQ(Heading(*bullet), heading) << "and flies straight on";
    EXPECT_GT((bullet->GetTransform()->GetPosition() - from).xy().Length(), 3);

    // A hero target that dies is given up too.
    GremlinBullet* second = Bullet({4, 20, 0}, nullptr);
    ASSERT_NE(second, nullptr);
    // Bullet() launched it without a target; this second launch names the hero as well as his
    // object, so his state can be followed.
    second->StartMove(m_Hero->GetGameObject(), m_Hero);
    Watch(0.5f);
    ASSERT_TRUE(second->IsFollowing());
    // Only the state is changed. The hero's object stays in the scene, so the bullet has to look
    // at the state and not just at whether the target exists.
    m_Hero->m_CurrentState = HeroState::Die;
    Watch(0.4f);
    EXPECT_FALSE(second->IsFollowing());
}

TEST_F(GremlinTest, KilledMidSkillItSpawnsNothingMoreAndStays) {
    auto* boss = Boss(-6);
    ASSERT_NE(boss, nullptr);
    boss->m_OldSkill = Skill::None;
    boss->DoSkill_ChasingBullet();
    // Early in the series, so that further bullets would be due if the boss lived.
    Watch(0.3f);
    Hit(*boss, boss->GetMaxHP() * 2);
    ASSERT_TRUE(boss->IsDie());
    // Taken after the death, so bullets fired before it do not matter.
    const int count = boss->countChasingBullet;
    Watch(6);
    EXPECT_EQ(boss->countChasingBullet, count) << "no bullet after death";
    EXPECT_EQ(boss->m_CurSkill, Skill::ChasingBullet) << "no later step ran";
    EXPECT_TRUE(boss->GetGameObject()->activeInHierarchy()) << "a boss stays after death";
}

}  // namespace
