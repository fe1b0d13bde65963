// The bombs of the enemy kinds on real physics: their fuses and warnings, their blast radii and damage,
// the keg that is shot open for good, the ice looks, the launch factor of throws and slams, the dog's
// choice between bite and slam, and the hero's low-position threat detector.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/BombKinds.h"
#include "enemies/Z_Dog.h"
#include "enemies/Z_SmallKinds.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ItemChest.h"
#include "enemies/Z_Runner.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies_e/EFamilyFixture.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

namespace {

// A hero that only records the hits handed to it.
class RecordingHero : public HeroController {
public:
    // Hits are kept as copies in order of arrival. The override takes off no hit points and
    // filters out no repeats, so a bomb that struck twice would leave two entries for the tests to
    // count.
    std::vector<DamModel> hits;
    bool DoHitted(DamModel& damage, ZombieController*) override {
        hits.push_back(damage);
        return true;
    }
};

// Folder of the bomb templates; Take appends the template's name to it, so the trailing slash is
// needed.
const std::string kShots = "Prefabs/GamePlay/Characters/Enemy/ZombieBullet/";

// Each test takes a bomb, gives it a damage record, arms it, then either lets time run or bursts
// it by hand. That order matters, since the damage later read from a hit comes from the record
// handed over first.
class BombsTest : public efamily::EFamilyTest {
protected:
    // A recording hero whose hit box (0.8 wide, 1.6 high) is centred on `boxCentre`.
    RecordingHero* Target(engine::Vec2 boxCentre) {
        // The hero's root sits at its feet and the box hangs 0.8 above, half of its height. A box
        // centre of (1.5, 0.8) therefore puts the root at (1.5, 0), standing on ground whose top
        // is at 0.
        engine::GameObject* object = engine::GameObject::Create("Hero");
        object->GetTransform()->SetPosition(engine::Vec3(boxCentre - engine::Vec2(0, 0.8f)));
        auto* hero = object->AddComponent<RecordingHero>();
        hero->IS_ALIVE = true;
        engine::GameObject* hitBox = engine::GameObject::Create("HitBox", object->GetTransform());
        hitBox->SetTag(HeroHitboxController::kTag);
        hitBox->SetLayer(engine::LayerMask::NameToLayer("HeroHitBox"));
        hitBox->GetTransform()->SetLocalPosition({0, 0.8f, 0});
        auto* box = hitBox->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({0.8f, 1.6f});
        // The link from the box back to the hero is set by hand. Together with the tag and the
        // layer above it makes a blast that finds this box end up in the hero's DoHitted.
        hitBox->AddComponent<HeroHitboxController>()->m_Hero = hero;
        return hero;
    }

    // Gives null when the template does not load or the object lacks a T. The expectation on the
    // template does not stop the test, so callers assert on the result before they use it.
    template <typename T>
    T* Take(const std::string& name, engine::Vec2 at) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kShots + name);
        EXPECT_NE(prefab, nullptr) << name;
        engine::GameObject* object = prefab ? engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at)) : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Every call builds a new record, so bombs never share one and a change to one bomb's damage
    // cannot leak into another's.
    static std::shared_ptr<ZombieModel> Record(float damShot) {
        auto record = std::make_shared<ZombieModel>();
        record->m_DamShot = damShot;
        return record;
    }

    // Takes the body out of the physics simulation so that gravity cannot carry the bomb off while
    // a test waits. What is left to burst it is its fuse.
    static void Hold(engine::Rigidbody2D* body) {
        if (body) body->SetSimulated(false);
    }
};

// --- fuses ------------------------------------------------------------------------------------------------

TEST_F(BombsTest, ThrownBombWarnsThenBurstsOnItsFuse) {
    // All times are in seconds. `warnAt` and `boomAt` count from the throw, while `warning` is how
    // long the warning lasts.
    struct Case {
        float live, warning, warnAt, boomAt;
    };
    // The first row warns at 5 - 2 = 3 and bursts at 3 + 2 = 5. In the second, 2 - 2 = 0 is lifted
    // to the least wait of 1, so the burst comes at 1 + 2 = 3, later than the nominal life of 2.
    // The third gives 3 - 1.2 = 1.8 and bursts at 3.
    for (const Case c : {Case{5, 2, 3, 5}, Case{2, 2, 1, 3}, Case{3, 1.2f, 1.8f, 3}}) {
        SCOPED_TRACE(testing::Message() << c.live << "/" << c.warning);
        Restart();
        auto* bomb = Take<Z_ThrowerBullet>("Z_ThrowerBullet", {0, 5});
        ASSERT_NE(bomb, nullptr);
        bomb->m_TimeLive = c.live;
        bomb->m_TimeWarning = c.warning;
        bomb->SetData(Record(10), ZombieBulletModel{});
        bomb->Drop();
        Hold(bomb->m_RigidBody2D.Get());
        // Reads the animation on track 0 afresh at each call. An empty track counts as no warning.
        auto warning = [&] {
            auto entry = bomb->m_AnimFly->GetAnimationState()->GetCurrent(0);
            return entry && entry->AnimationName() == "warning";
        };
        // The four steps stop 0.1 s before and after each of the two moments. With a life of 5 and
        // a warning of 2 the checks fall at 2.9, 3.1, 4.9 and 5.1 s.
        Step(c.warnAt - 0.1f);
        EXPECT_FALSE(warning());
        Step(0.2f);
        EXPECT_TRUE(warning()) << "the warning starts max(live - warning, 1) s after the throw";
        EXPECT_TRUE(bomb->IS_ALIVE);
        Step(c.boomAt - c.warnAt - 0.2f);
        EXPECT_TRUE(bomb->IS_ALIVE);
        Step(0.2f);
        EXPECT_FALSE(bomb->IS_ALIVE) << "the blast comes when the warning has run";
    }
}

TEST_F(BombsTest, DroppedBombsBurstAtTheEndOfTheirFuseAndKegsWarnAsTheirKindDoes) {
    struct Case {
        const char* name;
        float marker;        // seconds the drop point is marked before the bomb falls
        bool warnsFromDrop;  // the truck bomb's warning loop
    };
    for (const Case c : {Case{"Z_TransDeathBomb", 0, false}, Case{"Z_SnowBomb", 0, false}, Case{"Z_IceBomb", 1, false},
                         Case{"Z_MagmaStone", 1, false}, Case{"Keg", 0, false}, Case{"TruckBomb", 0, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* bomb = Take<ZombieBomb>(c.name, {0, 5});
        ASSERT_NE(bomb, nullptr);
        bomb->SetData(Record(10));
        bomb->DoDrop({0, 5});
        // A marked bomb falls only after its marker time, so the test waits that out first. The
        // extra 0.02 s lets the drop itself happen before the body is held still.
        Step(c.marker + 0.02f);
        Hold(bomb->m_RigidBody2D.Get());
        // Bombs that are not kegs give null here and skip the warning checks. Two tracks are read
        // apart: a truck bomb has to show the loop on its own track from the drop, while the
        // common keg track stays without it until the last second.
        auto* keg = dynamic_cast<Keg*>(bomb);
        auto kegWarning = [&](int track) {
            auto entry = bomb->m_SkeletonAnim->GetAnimationState()->GetCurrent(track);
            return entry && entry->AnimationName() == "warning_keg";
        };
        if (keg) {
            EXPECT_EQ(kegWarning(TruckBomb::kTrackTruckWarning), c.warnsFromDrop) << "a truck bomb warns from the drop";
            EXPECT_FALSE(kegWarning(Keg::kTrackWarning));
        }
        // Counted from the end of the marker, the checks fall at about 1.08 s, 0.88 s and 0.08 s
        // before the fuse ends and 0.12 s after it. The first two lie on either side of the moment
        // when the last second begins.
        Step(bomb->m_TimeLive - 1.1f);
        EXPECT_TRUE(bomb->IS_ALIVE);
        if (keg) {
            EXPECT_FALSE(kegWarning(Keg::kTrackWarning)) << "a keg warns only in the last second";
        }
        Step(0.2f);
        if (keg) {
            EXPECT_TRUE(kegWarning(Keg::kTrackWarning));
        }
        Step(0.8f);
        EXPECT_TRUE(bomb->IS_ALIVE);
        Step(0.2f);
        EXPECT_FALSE(bomb->IS_ALIVE) << "it bursts at the end of its fuse";
    }
}

// --- blasts -------------------------------------------------------------------------------------------------

TEST_F(BombsTest, BlastsHurtTheHeroOnceInsideTheirRadiusAndNotBeyond) {
    struct Case {
        const char* name;
        float radius;
    };
    // Each radius is checked twice: as the value the template carries and as the real reach of the
    // blast, so a right number that the blast ignores would still fail.
    for (const Case c : {Case{"Z_TransDeathBomb", 1.6f}, Case{"Z_ThrowerBullet", 1.5f}, Case{"Z_BouncerBullet", 1.5f},
                         Case{"Z_SnowBomb", 1.8f}, Case{"Keg", 2}, Case{"TruckBomb", 2.5f}}) {
        for (const float margin : {-0.2f, 0.2f}) {
            SCOPED_TRACE(testing::Message() << c.name << " edge at radius " << (margin < 0 ? "-" : "+") << 0.2f);
            Restart();
            // The hit box's near edge lies at radius + margin from the bomb.
            RecordingHero* hero = Target({c.radius + margin + 0.4f, 0});
            const std::string name = c.name;
            bool exploded = false;
            // The thrown bombs have a base type and a data call of their own, hence two branches.
            // Here the outcome of the burst is read from IS_ALIVE; the other branch uses what
            // DoBoom returns.
            if (name == "Z_ThrowerBullet" || name == "Z_BouncerBullet") {
                auto* bomb = Take<Z_ThrowerBullet>(name, {0, 0});
                ASSERT_NE(bomb, nullptr);
                EXPECT_FLOAT_EQ(bomb->m_DamRadius, c.radius);
                bomb->SetData(Record(20), ZombieBulletModel{});
                bomb->ResetData();
                bomb->DoBoom();
                exploded = !bomb->IS_ALIVE;
            } else {
                auto* bomb = Take<ZombieBomb>(name, {0, 0});
                ASSERT_NE(bomb, nullptr);
                EXPECT_FLOAT_EQ(bomb->m_DamRadius, c.radius);
                bomb->SetData(Record(20));
                // ResetData readies the bomb in place of a drop. No time passes before DoBoom, so
                // neither the fuse nor a fall plays a part and the distance alone decides the
                // result.
                bomb->ResetData();
                exploded = bomb->DoBoom();
                EXPECT_FALSE(bomb->DoBoom()) << "a second burst does nothing";
            }
            EXPECT_TRUE(exploded);
            // For a radius of 1.6 the box centre lies at 1.8 or 2.2, which puts its near edge at
            // 1.4 or 1.8. The inner case hits although the centre is beyond the radius, so reach
            // is measured to the box and not to its middle.
            if (margin < 0) {
                ASSERT_EQ(hero->hits.size(), 1u) << "one hit per bomb";
                EXPECT_FLOAT_EQ(hero->hits[0].m_Dam, 20);
                EXPECT_EQ(hero->hits[0].m_DamType, DamType::Melee);
                EXPECT_FLOAT_EQ(hero->hits[0].m_Knockback, 0);
            } else {
                EXPECT_TRUE(hero->hits.empty()) << "beyond the radius the blast does not reach";
            }
        }
    }
}

TEST_F(BombsTest, TwoBombsHurtWithTwoDamageIds) {
    RecordingHero* hero = Target({0.5f, 0});
    auto* first = Take<ZombieBomb>("Z_TransDeathBomb", {0, 0});
    // The first bomb is still out of the pool when the second is taken, so the two have to be
    // different objects.
    auto* second = Take<ZombieBomb>("Z_TransDeathBomb", {0, 0});
    ASSERT_NE(first, second);
    for (ZombieBomb* bomb : {first, second}) {
        bomb->SetData(Record(5));
        bomb->ResetData();
        bomb->DoBoom();
    }
    ASSERT_EQ(hero->hits.size(), 2u);
    // The recording hero accepts every hit, equal ids or not, so the count above cannot show this.
    // The ids are compared on their own.
    EXPECT_NE(hero->hits[0].m_InstanceID, hero->hits[1].m_InstanceID);
}

TEST_F(BombsTest, AKegShotOpenIsDefusedForGood) {
    // The box's near edge is 0.4 from the keg, well inside its radius of 2. Any blast would be
    // recorded, which gives the empty list further down its meaning.
    RecordingHero* hero = Target({0.8f, 0});
    auto* keg = Take<Keg>("Keg", {0, 0});
    ASSERT_NE(keg, nullptr);
    ASSERT_NE(keg->m_ShootableObj.Get(), nullptr) << "its shootable child holds its hit points";
    keg->SetData(Record(30));
    keg->DoDrop({0, 0});
    Hold(keg->m_RigidBody2D.Get());
    // Half a second of fuse is left, so the keg is shot at a moment when its end is already
    // running.
    Step(keg->m_TimeLive - 0.5f);  // in its warning
    ShootableObjectController* holder = keg->m_ShootableObj.Get();
    EXPECT_FLOAT_EQ(holder->m_HP, keg->m_HP);
    // One point more than the holder has left, so a single shot is enough to break it.
    holder->DoHitted(holder->m_HP + 1);
    EXPECT_TRUE(keg->m_AnimBreak->GetGameObject()->activeSelf()) << "it plays its break";
    EXPECT_FALSE(keg->DoBoom()) << "a broken keg cannot explode afterwards";
    // This second runs past the half second left on the fuse. The three that follow give the break
    // time to play out and the keg time to go back.
    Step(1);
    EXPECT_TRUE(hero->hits.empty()) << "no blast from the fuse or a later touch";
    Step(3);
    EXPECT_FALSE(keg->GetGameObject()->activeInHierarchy()) << "back in its pool";
}

TEST_F(BombsTest, AKegTheRoomPlacedIsPutAwayWhereItLiesNotParkedInAPool) {
    // The room's trap list instantiates its kegs; only bombs taken from a pool go back to one.
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kShots + "Keg");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* placed = engine::Instantiate(prefab);
    auto* keg = placed->GetComponent<Keg>();
    ASSERT_NE(keg, nullptr);
    keg->SetData(Record(30));
    keg->DoDrop({0, 0});
    Hold(keg->m_RigidBody2D.Get());
    Step(0.1f);
    // EndMove has two outcomes. For a keg that no pool gave out it only switches the object off;
    // parking it would let a later Take hand out an object that belongs to the room.
    keg->EndMove();
    EXPECT_FALSE(placed->activeSelf()) << "put away";
    EXPECT_FALSE(engine::ObjectPool::Instance().IsPooled(placed));
    EXPECT_FALSE(engine::ObjectPool::Instance().IsParked(placed)) << "no pool took in a keg it never gave out";

    auto* pooled = Take<Keg>("Keg", {3, 0});
    ASSERT_NE(pooled, nullptr);
    pooled->EndMove();
    EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(pooled->GetGameObject())) << "a pooled keg goes back";
}

TEST_F(BombsTest, MagmaStoneWithoutItsDataDeals100TimesTheFactors) {
    // The field is static and outlives the test, so it is put back to 0 at the end. It is set
    // before the stone is taken because the stone is given no record here and has to work out its
    // own damage: with 0.5 the factor is 1 + 0.5, so 100 becomes 150.
    InGameManager::FAKE_DAM_ENEMY = 0.5f;
    auto* stone = Take<Z_MagmaStone>("Z_MagmaStone", {0, 0});
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(stone->m_ZombieData, nullptr);
    EXPECT_FLOAT_EQ(stone->m_ZombieData->m_DamShot, Z_MagmaStone::kDefaultDam * 1.5f);
    InGameManager::FAKE_DAM_ENEMY = 0;
}

// --- random looks ----------------------------------------------------------------------------------------------

TEST_F(BombsTest, RandomPicksReachEveryEntryAndTheIceBombShowsOneLook) {
    // With even draws, 400 tries miss one of five entries with a chance too small to matter, so a
    // missing entry means the range is wrong. A count of 1 checks that the sole index is 0.
    for (const int count : {1, 2, 3, 5}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int pick = RandomIndex(count);
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, count);
            seen.insert(pick);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), count) << "the last of " << count << " is drawn too";
    }
    // An empty list answers 0 too, so callers cannot tell it from a valid first index and must
    // check for emptiness themselves.
    EXPECT_EQ(RandomIndex(0), 0);

    auto* ice = Take<Z_IceBomb>("Z_IceBomb", {0, 5});
    ASSERT_NE(ice, nullptr);
    ASSERT_EQ(ice->m_ListRender.size(), 3u);
    std::set<int> shown;
    // The same object is redrawn each time, so a look left on from the draw before would show up
    // as a second visible one.
    for (int i = 0; i < 60; ++i) {
        ice->DisplayRandomIce();
        int visible = 0;
        for (size_t k = 0; k < ice->m_ListRender.size(); ++k)
            if (ice->m_ListRender[k]->activeSelf()) {
                ++visible;
                shown.insert(static_cast<int>(k));
            }
        ASSERT_EQ(visible, 1);
    }
    EXPECT_EQ(shown.size(), 3u);
}

// --- launch factor and the dog ------------------------------------------------------------------------------------

TEST_F(BombsTest, LaunchFactorReachesTheTargetWithinItsBounds) {
    // The factor k scales `direct` into the launch velocity. To pass through the offset (x, y), k
    // squared is g x² / (2 dx² (x dy/dx - y)), and the result is then held between the two speeds.
    const float dogG = Z_Dog::kGravity * 9.81f;
    struct Case {
        engine::Vec2 direct, offset;
        float g, minSpeed, maxSpeed, expected;
    };
    // For (6, 0) and slope 1.5 the bracket is 9, so k² = 36g / 18 = 2g. For (2, 4) it is 3 - 4 =
    // -1, which has no arc. For (30, 0) k² = 10g, about 21 squared, cut to 15. A target behind
    // uses the plain factor 4, which a floor of 5 lifts to 5.
    for (const Case c : {Case{{1, 1.5f}, {6, 0}, dogG, 10, 15, 10},          // 9.40 raised to the floor
                         Case{{1, 1.5f}, {-6, 0}, dogG, 10, 15, 10},         // behind: no arc
                         Case{{1, 1.5f}, {2, 4}, dogG, 10, 15, 10},          // too steep for the slope
                         Case{{1, 1.5f}, {30, 0}, dogG, 10, 15, 15},         // capped
                         Case{{1, 1}, {8, 0}, 9.81f, 3, 10, std::sqrt(9.81f * 64 / 16)},
                         Case{{-1, 1}, {4, 0}, 9.81f, 3, 10, 4},             // behind: the no-arc factor
                         Case{{-1, 1}, {4, 0}, 9.81f, 5, 10, 5}}) {          // ... raised to the floor
        EXPECT_NEAR(ThrowSpeedFactor(c.direct, c.offset, c.g, c.minSpeed, c.maxSpeed), c.expected, 1e-3f)
            << c.offset.x << "," << c.offset.y;
    }
    // A floor of 0 lets the bare value through, which the floor of 10 hides in the first row
    // above.
    const float k = ThrowSpeedFactor({1, 1.5f}, {6, 0}, dogG, 0, 15);
    EXPECT_NEAR(k, 9.40f, 0.01f);
}

TEST_F(BombsTest, DogBitesCloseTargetsAndSlamsFarOnes) {
    Block("Ground", -20, 20, 0);
    Hero({0, 0});
    struct Case {
        engine::Vec2 offset;
        bool bite;
    };
    // The range counts on both sides and in height: (2, 3.5) is as near sideways as (2, 1) but too
    // high to bite.
    for (const Case c : {Case{{2, 1}, true}, Case{{-2.5f, 0}, true}, Case{{4, 0}, false}, Case{{2, 3.5f}, false}}) {
        auto* dog = Enemy<Z_Dog>(Kind("poggy_2_1_1"), {0, 0});
        ASSERT_NE(dog, nullptr);
        m_Hero->GetTransform()->SetPosition(engine::Vec3(c.offset) + engine::Vec3(0, -0.9f, 0));
        m_Target->GetTransform()->SetPosition(engine::Vec3(c.offset));
        // The dog is put back on the origin after its spawn, so each offset is exactly the
        // distance the range check sees.
        dog->GetTransform()->SetPosition({0, 0, 0});
        EXPECT_EQ(dog->TargetInBiteRange(), c.bite) << c.offset.x << "," << c.offset.y;
        if (!c.bite) {
            dog->DoAnimAttack();
            auto entry = dog->GetAnimState()->GetCurrent(0);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->AnimationName(), "slam_start") << "the slam starts with its warning";
        }
        // The world is not restarted between the cases, so each dog has to die and disappear
        // before the next one spawns on the same spot.
        dog->ForceDie();
        Step(Z_Dog::kWaitDisappear + 0.2f);
    }
}

// --- ticky ------------------------------------------------------------------------------------------------------

TEST_F(BombsTest, TickyBlowsUpHalfASecondAfterItsAttackUnlessKilledFirst) {
    // Both runs end with a dead ticky, since its own blast kills it too. Only the recorded hits
    // tell the two apart.
    for (const bool killedFirst : {false, true}) {
        SCOPED_TRACE(killedFirst);
        Restart();
        Block("Ground", -20, 20, 0);
        Hero({-1.5f, 0});
        // Its box reaches to within 1.1 of the ticky, inside the blast's 2.5, so an empty list in
        // the killed run can come only from the blast being cancelled.
        RecordingHero* near = Target({1.5f, 0.8f});
        auto* ticky = Enemy<Z_Ticky>(Kind("spider_3_0_0"), {0, 0});
        ASSERT_NE(ticky, nullptr);
        ticky->DoAttack();
        ASSERT_FALSE(ticky->CAN_MOVE) << "the attack holds it";
        // The kill comes at 0.3 s, before the blast is due at 0.5 s, and the checks come at 0.7 s,
        // after it.
        Step(0.3f);
        if (killedFirst) ticky->ForceDie();
        Step(0.4f);
        EXPECT_TRUE(ticky->IsDie());
        if (killedFirst) {
            EXPECT_TRUE(near->hits.empty()) << "death cancels the pending blast";
        } else {
            ASSERT_EQ(near->hits.size(), 1u) << "the blast hurts a hero within 2.5 units once";
            EXPECT_EQ(near->hits[0].m_DamType, DamType::Melee);
        }
    }
}

// --- TransDeath's damage numbers ----------------------------------------------------------------------------------

TEST_F(BombsTest, TransDeathKeepsCountingTowardItsNextDamageNumber) {
    Hero({-8, 0});
    auto* bomber = Enemy<Z_TransDeath>(Kind("fly_round_2_1_1"), {4, 6});
    ASSERT_NE(bomber, nullptr);
    DamModel hit;
    hit.m_Dam = 1;
    hit.m_DamType = DamType::Bullet;
    hit.m_InstanceID = 700000;
    ASSERT_TRUE(bomber->DoHitted(hit));
    EXPECT_FLOAT_EQ(bomber->ShowDamageTimeCount, 0) << "the first hit shows its number";
    // Nothing else hits the bomber meanwhile, so the timer runs on from 0 without being set back.
    // The tolerance leaves room for whole simulation steps.
    Step(0.5f);
    EXPECT_NEAR(bomber->ShowDamageTimeCount, 0.5f, 0.05f) << "its own step keeps the number timer running";
}

// --- the threat detector --------------------------------------------------------------------------------------------

TEST_F(BombsTest, AContactBoxMeetingTheThreatDetectorOfATitanHeroGetsStruckBack) {
    for (const bool titan : {true, false}) {
        SCOPED_TRACE(titan);
        Restart();
        Block("Ground", -20, 20, 0);
        HeroController* hero = Hero({-6, 0});
        hero->ActivateTitan = titan;
        hero->TitanModeDamRate = 1;
        hero->CAN_HITTED = true;
        engine::GameObject* detector = engine::GameObject::Create("LowPosThreatDetector", hero->GetTransform());
        detector->SetTag("LowPosThreatDet");
        detector->SetLayer(engine::LayerMask::NameToLayer("HeroHitBox"));
        detector->GetTransform()->SetLocalPosition({0, 0.2f, 0});
        // The box is 0.4 high and centred 0.2 above the hero's root, so it covers just the lowest
        // 0.4 units, 0.6 to either side.
        auto* box = detector->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({1.2f, 0.4f});
        detector->AddComponent<LowPositionThreatDetector>();
        hero->m_CurrentWeapon = std::make_shared<WeaponModel>();
        // The weapon's damage of 10 and the rate of 1 give the strike something to deal. The test
        // asks only that hit points fall, not by how much.
        hero->m_CurrentWeapon->m_Dmg = 10;
        auto* runner = Enemy<Z_Runner>(Kind("poggy_3_0_0"), {4, 0});
        ASSERT_NE(runner, nullptr);
        const float before = runner->GetCurrentHP();
        // The runner spawns ten units away and is moved in only after its hit points are noted, so
        // the meeting happens within the step that follows. Transform and body are both moved so
        // that they agree when physics runs.
        runner->GetTransform()->SetPosition({-6, 0, 0});
        if (auto* body = runner->m_RigidBody.Get()) body->SetPosition({-6, 0});
        Step(0.2f);
        if (titan)
            EXPECT_LT(runner->GetCurrentHP(), before) << "the titan hero strikes what meets its feet";
        else
            EXPECT_FLOAT_EQ(runner->GetCurrentHP(), before) << "without titan mode the detector does nothing";
    }
}

}  // namespace
