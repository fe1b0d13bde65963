// PyroBat on the bench with real physics: Fire windows and dive series in strict turn, the fan of five,
// dives at the target or the previous point, the climb home, reflecting walls, the dive damage, its
// second phase and nothing after its death.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossPyroBat.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies/Z_Gunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "level/Scenery.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;

class PyroBatTest : public BossArenaTest {
protected:
    // Gives the bat the hero's target directly, since no play scene is set up here to do it. By
    // default the hero is 12 units to the left of the bat. A failed spawn returns null, so each
    // test asserts the result before using it.
    BossPyroBat* Bat(float heroX = -6) {
        Bench(heroX);
        auto* boss = SpawnBoss<BossPyroBat>("PyroBat", {6, 5});
        if (boss) boss->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
        return boss;
    }
    // The skill the bat plays over a watch, one entry per change, with how long each lasted.
    struct Span {
        BossPyroBat::Skill skill;
        float seconds;
    };
    // The list opens with the skill already running, and a pause counts as an entry of its own
    // with Skill::None. The first and last entries can be cut short by the limits of the watch, so
    // a full duration has to be read from an entry between them.
    std::vector<Span> Spans(BossPyroBat& boss, float seconds) {
        std::vector<Span> spans{{boss.m_CurSkill, 0}};
        // The change is looked for before the time is added, so a frame in which the skill changes
        // counts toward the new skill.
        Watch(seconds, [&](float) {
            if (boss.m_CurSkill != spans.back().skill) spans.push_back({boss.m_CurSkill, 0});
            spans.back().seconds += 1.0f / kFramesPerSecond;
        });
        return spans;
    }
    // Counts the Dive entries after index fire, up to the next Fire or the end of the list. Fire,
    // None, Dive, None, Dive, None, Dive, None, Fire gives 3 for index 0. If the watch ends before
    // another Fire the count may be partial, so callers first make sure that a later Fire exists.
    static int DivesBetweenFires(const std::vector<Span>& spans, size_t fire) {
        int dives = 0;
        for (size_t i = fire + 1; i < spans.size() && spans[i].skill != BossPyroBat::Skill::Fire; ++i)
            if (spans[i].skill == BossPyroBat::Skill::Dive) ++dives;
        return dives;
    }
};

TEST_F(PyroBatTest, FiresSevenSecondsThenDivesThreeTimesThenFiresAgain) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_CurSkill, BossPyroBat::Skill::Fire) << "the fight begins with Fire";
    const auto spans = Spans(*boss, 30);
    // Zero doubles as "not found": index 0 is the opening Fire and the search starts at 1, so a
    // real match is never 0. The length is measured on this second Fire because the first was
    // already running when the watch began.
    size_t secondFire = 0;
    for (size_t i = 1; i < spans.size() && !secondFire; ++i)
        if (spans[i].skill == BossPyroBat::Skill::Fire) secondFire = i;
    ASSERT_GT(secondFire, 0u) << "Fire comes back after the dives";
    EXPECT_EQ(DivesBetweenFires(spans, 0), 3);
    EXPECT_NEAR(spans[secondFire].seconds, BossPyroBat::kFireWindow, 0.1f) << "a whole Fire window lasts 7 s";
}

TEST_F(PyroBatTest, HalfHealthDuringADiveSeriesGivesTheNextSeriesFiveDives) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(WatchUntil(9, [&] { return boss->m_CurSkill == BossPyroBat::Skill::Dive; }));
    // Read before the hit, so the checks can tell the length of future series, which changes at
    // once, from the count of the running one, which must not.
    const int running = boss->m_DiveCount;
    HitDownTo(*boss, 0.5f);
    EXPECT_EQ(boss->m_Phase, 2) << "exactly half enters the second phase";
    EXPECT_EQ(boss->m_DiveNumber, 5);
    // The field drops to 4, yet the Fire window measured at the end of this test is still
    // kFireWindow long.
    EXPECT_FLOAT_EQ(boss->m_TimeFire, 4);
    EXPECT_EQ(boss->m_DiveCount, running) << "the running series is not lengthened";
    // The hero's gun would end the fight before the next series: the bat keeps its phase and gets health.
    boss->m_ZombieData->m_HP = boss->m_ZombieDataCurrent->m_HP = bosstest::kPlentyHP;
    // The watch begins inside the running dive series, so fires[0] is the Fire that follows it and
    // fires[1] the one after the five dives. The 45 seconds have to hold the rest of the old
    // series, both Fire windows and the whole new series.
    const auto spans = Spans(*boss, 45);
    std::vector<size_t> fires;
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].skill == BossPyroBat::Skill::Fire) fires.push_back(i);
    ASSERT_GE(fires.size(), 2u);
    EXPECT_EQ(DivesBetweenFires(spans, fires[0]), 5) << "the next series has five dives";
    EXPECT_NEAR(spans[fires[1]].seconds, BossPyroBat::kFireWindow, 0.1f) << "Fire still lasts 7 s in phase 2";
}

TEST_F(PyroBatTest, EachShotIsAFanOfFiveEighteenDegreesApart) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    // Drops the bat's scheduled steps, so the bullets counted below come from the one direct
    // DoSpawnBullet call.
    boss->CancelInvoke();
    const engine::Vec2 spawn = boss->GetTransform()->GetPosition().xy() + engine::Vec2{1, 0};
    // The gun point lies 4 left of and 3 below the spawn point, which gives a gun direction of
    // atan2(-3, -4), about -143.13 degrees.
    boss->m_PosGunDirect = engine::Vec3(spawn.x - 4, spawn.y - 3, 0);
    std::vector<Z_GunnerBullet*> before = engine::FindObjectsOfType<Z_GunnerBullet>();
    boss->DoSpawnBullet(spawn);
    std::vector<float> angles;
    for (Z_GunnerBullet* bullet : engine::FindObjectsOfType<Z_GunnerBullet>()) {
        // A bullet known from before the shot is skipped only while it is inactive; one that is in
        // use again counts toward the five.
        if (std::find(before.begin(), before.end(), bullet) != before.end() && !bullet->GetGameObject()->activeSelf()) continue;
        // The angle is taken from the boss's position, not from the spawn point one unit to its
        // right, because the fan's target points are spread around the boss.
        const engine::Vec2 to = bullet->m_TargetPos.xy() - boss->GetTransform()->GetPosition().xy();
        angles.push_back(std::atan2(to.y, to.x) * 180 / 3.14159265f);
    }
    // This has to stop the test on a mismatch, since the last loop reads exactly five offsets.
    ASSERT_EQ(angles.size(), 5u);
    std::sort(angles.begin(), angles.end());
    const float gun = std::atan2(-3.0f, -4.0f) * 180 / 3.14159265f;
    const float expected[] = {-36, -18, 0, 18, 36};
    std::vector<float> offsets;
    // remainder brings the difference into -180 to 180, so an angle from the far side of the 180
    // degree line still compares correctly. With the gun at about -143.13 the lowest bullet is at
    // about -179.13, just short of that line, and its offset is -36.
    for (float a : angles) offsets.push_back(std::remainder(a - gun, 360.0f));
    std::sort(offsets.begin(), offsets.end());
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(offsets[i], expected[i], 0.5f) << "bullet " << i;
}

TEST_F(PyroBatTest, ADiveHeadsForTheTargetOrElseThePreviousPoint) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    boss->CancelInvoke();
    struct Case {
        const char* what;
        bool target;
    };
    for (const Case& c : {Case{"with the hero's target", true}, Case{"with no target and no hero", false}}) {
        // A recognisable old point is stored before each case. The first case must overwrite it
        // with the target's position, the second must leave it as it is.
        boss->m_DiveTarget = {3, 2, 0};
        ZombieTargetAttack* target = m_Hero->m_ZombieTargetAttack.Get();
        target->GetGameObject()->SetActive(c.target);
        boss->m_TargetAttack = c.target ? target : nullptr;
        // The hero goes together with the target, so PrepareDive has nothing left to aim at but
        // the stored point.
        boss->m_Hero = c.target ? m_Hero : nullptr;
        boss->PrepareDive();
        const engine::Vec3 want = c.target ? target->GetTransform()->GetPosition() : engine::Vec3(3, 2, 0);
        EXPECT_NEAR(boss->m_DiveTarget.x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(boss->m_DiveTarget.y, want.y, 1e-3f) << c.what;
        // Clears anything PrepareDive scheduled, so that no dive starts during the next case.
        boss->CancelInvoke();
    }
    // The last case switched the hero's target off, so it is switched on again before the fixture
    // is taken down.
    m_Hero->m_ZombieTargetAttack->GetGameObject()->SetActive(true);
}

TEST_F(PyroBatTest, ADiveBelowHomeClimbsBackAndEndsWithinHalfAUnitOfTheHomeHeight) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    const float home = boss->m_SpawnPos.y;
    ASSERT_TRUE(WatchUntil(9, [&] { return boss->m_CurSkill == BossPyroBat::Skill::Dive; }));
    ASSERT_NE(boss->m_Trail.Get(), nullptr);
    EXPECT_TRUE(boss->m_Trail->GetGameObject()->activeSelf() && boss->m_Trail->GetEmitting()) << "fire trails the dive";
    float lowest = home;
    bool climbed = false;
    // Waits for m_WaitForDiveEnd to go true and then false again. climbed remembers the first
    // change; without it the wait would end on the first frame, while the flag is still false. The
    // lowest height is gathered on the way, because the bat is home again when the wait ends.
    ASSERT_TRUE(WatchUntil(6, [&] {
        lowest = std::min(lowest, boss->GetTransform()->GetPosition().y);
        climbed = climbed || boss->m_WaitForDiveEnd;
        return climbed && !boss->m_WaitForDiveEnd;
    }));
    EXPECT_LT(lowest, home - 2) << "the dive went down toward the hero";
    EXPECT_EQ(boss->m_CurSkill, BossPyroBat::Skill::None);
    EXPECT_LE(std::fabs(boss->GetTransform()->GetPosition().y - home), BossPyroBat::kHomeTolerance + 0.35f);
    EXPECT_TRUE(boss->IsInvoking("DoSkill_Dive")) << "the next dive of the series follows";
    EXPECT_FALSE(boss->m_Trail->GetGameObject()->activeSelf()) << "the trail shows only during dives";
}

TEST_F(PyroBatTest, AWallMirrorsTheDiveDirectionOnItsNormalOnceInARow) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    boss->CancelInvoke();
    struct Case {
        float rotation;  // the wall's turn; its normal is (-sin, cos)
        engine::Vec3 direct, mirrored;
    };
    // Each result is d - 2(d·n)n. For the first row the normal is (1, 0) and d·n is -3, so (-3,
    // -1) becomes (-3 + 6, -1) = (3, -1): the part along the normal flips and the rest stays.
    const Case cases[] = {
        {-90, {-3, -1, 0}, {3, -1, 0}},  // a left wall facing right
        {90, {4, 2, 0}, {-4, 2, 0}},     // a right wall facing left
        {0, {1, -5, 0}, {1, 5, 0}},      // a floor facing up
    };
    for (const Case& c : cases) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetTag("EnemyWall");
        wall->GetTransform()->SetRotationZ(c.rotation);
        auto* box = wall->AddComponent<engine::BoxCollider2D>();
        wall->AddComponent<ReflexPlane>();
        // Called after the wall has its collider and its plane, and once per case, because each
        // case builds a new wall.
        boss->FindReflexPlanes();
        EXPECT_FALSE(box->isTrigger()) << "the wall is made solid";
        boss->m_CurSkill = BossPyroBat::Skill::Fire;
        // Set before the refused call as well, so a bounce wrongly made during Fire would show:
        // mirrored twice, (-3, -1) comes back as (-3, -1) and fails the check for (3, -1).
        boss->m_DiveDirect = c.direct;
        EXPECT_FALSE(boss->DoReflectWithGround(box)) << "no bounce outside a dive";
        boss->m_CurSkill = BossPyroBat::Skill::Dive;
        // The bat remembers the last wall it bounced off and refuses it a second time. Clearing it
        // makes this a first contact; the repeated call below then meets the remembered wall.
        boss->m_LastCollider = nullptr;
        EXPECT_TRUE(boss->DoReflectWithGround(box));
        EXPECT_NEAR(boss->m_DiveDirect.x, c.mirrored.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(boss->m_DiveDirect.y, c.mirrored.y, 1e-3f) << c.rotation;
        EXPECT_FALSE(boss->DoReflectWithGround(box)) << "the same wall again counts once";
        EXPECT_NEAR(boss->m_DiveDirect.x, c.mirrored.x, 1e-3f) << "and leaves the direction alone";
        EXPECT_FALSE(boss->DoReflectWithGround(nullptr));
        // Removed at once and not at the end of a frame, so the next case's FindReflexPlanes
        // cannot pick up this wall again.
        engine::Engine::Instance().DestroyImmediate(wall);
    }
    boss->m_CurSkill = BossPyroBat::Skill::None;
}

TEST_F(PyroBatTest, TheDiveBoxDealsThePyroDiveShareOfTheShotDamage) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    ZombieDamBox* box = boss->m_DiveDamBox.Get();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->m_ZombieData, nullptr);
    // A shot damage of 10 must give the box 30.
    EXPECT_FLOAT_EQ(box->m_ZombieData->m_DamShot, boss->m_ZombieDataCurrent->m_DamShot * 3.0f)
        << "the row's PyroDive multiplier";
    EXPECT_EQ(box->m_ZombieController.Get(), nullptr) << "the box deals its own record, not the bat's";
}

TEST_F(PyroBatTest, DivesHurtAHeroStandingBelow) {
    // The hero stands only three units to the side of the bat's x of 6, close to being right under
    // it, instead of the usual twelve.
    auto* boss = Bat(3);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(WatchUntil(9, [&] { return boss->m_CurSkill == BossPyroBat::Skill::Dive; }));
    float loss = 0;
    Watch(6, [&](float l) { loss += l; });
    EXPECT_GT(loss, 0) << "a dive reaches the hero";
}

TEST_F(PyroBatTest, AfterDeathNothingFollows) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(WatchUntil(9, [&] { return boss->m_CurSkill == BossPyroBat::Skill::Dive; }));
    // Killed with exactly its remaining health in the middle of a dive, when later steps of the
    // series are still to come.
    boss->DoDie(boss->GetCurrentHP(), DamType::Bullet, true);
    ASSERT_TRUE(boss->IsDie());
    // The skill is compared with its value just after death, so the test asks only that nothing
    // changes it from then on.
    const BossPyroBat::Skill atDeath = boss->m_CurSkill;
    // Ten seconds are longer than a whole Fire window, so a step that survived death would have
    // time to show.
    Watch(10);
    EXPECT_EQ(boss->m_CurSkill, atDeath);
    // Cancelling the scheduled steps is not enough: a dead bat must also ignore these methods when
    // they are called directly.
    boss->NextSkill();
    boss->DoSkill_Dive();
    EXPECT_EQ(boss->m_CurSkill, atDeath);
    EXPECT_TRUE(boss->m_SpineHolder->activeSelf()) << "unlike a fire bat, the body stays";
}

TEST_F(PyroBatTest, ItsArenaHasTwoSolidFireWallsFacingInward) {
    auto* boss = Bat();
    ASSERT_NE(boss, nullptr);
    auto arena = engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Boss/Arena_PyroBat");
    ASSERT_NE(arena, nullptr);
    // The arena is placed at x = 100, away from the bench, so 100 is subtracted below to get a
    // wall's side. A wall at 90 gives -10, is therefore the left one, and must have a normal of
    // +1.
    engine::GameObject* walls = engine::Instantiate(arena, engine::Vec3(100, 0, 0));
    // Has to run after the arena exists. It fills the list of planes, and each plane's collider
    // and normal are read from there.
    boss->FindReflexPlanes();
    ASSERT_EQ(boss->m_ListReflexPlane.size(), 2u);
    const int wallLayer = engine::LayerMask::NameToLayer("EnemyWall");
    for (const auto& handle : boss->m_ListReflexPlane) {
        ReflexPlane* plane = handle.Get();
        ASSERT_NE(plane, nullptr);
        engine::GameObject* wall = plane->GetGameObject();
        EXPECT_TRUE(wall->CompareTag("EnemyWall"));
        EXPECT_EQ(wall->GetLayer(), wallLayer);
        ASSERT_NE(plane->m_Collider.Get(), nullptr);
        EXPECT_FALSE(plane->m_Collider->isTrigger());
        // The normal points from the wall toward the arena's middle.
        const float side = wall->GetTransform()->GetPosition().x - 100;
        EXPECT_NEAR(plane->m_Normal.x, side < 0 ? 1 : -1, 1e-3f) << wall->GetName();
        EXPECT_NEAR(plane->m_Normal.y, 0, 1e-3f) << wall->GetName();
    }
    engine::Destroy(walls);
}

}  // namespace
