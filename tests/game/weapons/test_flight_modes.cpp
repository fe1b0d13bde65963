// The gun's flight stats on a hero bullet: what each ground contact does (reflections, frags, the
// boomerang's turn), homing and snowball growth, the frag, blizzard and split spawns, and the muzzle
// blast; the spawns never read a missing body or divide by a bullet speed of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "BulletFixture.h"
#include "app/MyUtils.h"
#include "engine/core/Time.h"
#include "hero/HeroParts.h"

namespace {

// Adds a ground box to the bullet fixture and plays the physics engine's part by hand: Enter and
// Exit call the bullet's collision handlers directly, so a test decides when a contact starts,
// which way the body bounces and when the contact ends. Gun stats are set on m_Gun before Fire;
// changes meant for one flying bullet go to its own m_WeaponData afterwards.
class FlightModeTest : public BulletTest {
protected:
    void SetUp() override {
        BulletTest::SetUp();
        m_Ground = engine::GameObject::Create("Ground");
        m_Ground->SetTag("Ground");
        m_Ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        // The box is 1 high, so its top lies at y = -49.5, far below the bullets fired from the
        // origin. They meet the ground just when a test hands them a contact.
        m_Ground->GetTransform()->SetPosition({0, -50, 0});
        m_GroundBox = m_Ground->AddComponent<engine::BoxCollider2D>();
        m_GroundBox->SetSize({10, 1});
        m_Hero->m_PrefabFragBullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Bullet");
        m_Hero->m_BlizzardPrefab = m_Hero->m_PrefabFragBullet;
    }

    // One contact with the ground as the physics reports it: the body bounces (its velocity mirrored),
    // then the contact ends.
    void Enter(BulletController* bullet) {
        // The collider is the one field filled in; everything else in the contact keeps its
        // default, so the handler has to find the ground through the collider.
        engine::Collision2D contact;
        contact.collider = m_GroundBox;
        bullet->OnCollisionEnter2D(contact);
    }
    void Exit(BulletController* bullet, engine::Vec2 bounced) {
        // The bounced velocity has to be in place before the exit call, because the heading and
        // the fan of frags are checked against the direction after the bounce. A bullet without a
        // body skips this.
        if (bullet->m_RB) bullet->m_RB->SetVelocity(bounced);
        engine::Collision2D contact;
        contact.collider = m_GroundBox;
        bullet->OnCollisionExit2D(contact);
    }
    void Contact(BulletController* bullet, engine::Vec2 bounced) {
        Enter(bullet);
        Exit(bullet, bounced);
    }

    // The other bullets of the play scene's list: the frags a spawn added.
    std::vector<BulletController*> Others(BulletController* parent) const {
        // The list holds handles, and one may no longer resolve to a bullet, so null results are
        // left out along with the parent. Tests that reuse the scene clear the list first, or
        // bullets of an earlier case would be counted as well.
        std::vector<BulletController*> found;
        for (const auto& handle : m_Scene->m_ListBullet)
            if (BulletController* b = handle.Get(); b && b != parent) found.push_back(b);
        return found;
    }

    // Degrees counted anticlockwise from the positive x axis, between -180 and 180: a direction of
    // (0, 1) gives 90 and (1, -1) gives -45.
    static float HeadingOf(const BulletController* b) {
        return std::atan2(b->m_MoveDirect.y, b->m_MoveDirect.x) * engine::kRad2Deg;
    }

    engine::GameObject* m_Ground = nullptr;
    engine::BoxCollider2D* m_GroundBox = nullptr;
};

// With 2 reflections the first and second contact each leave the bullet flying upwards under a new
// damage event, and the third ends it. With 0 the very first contact does.
TEST_F(FlightModeTest, EachGroundContactBouncesWhileReflectionsAreLeftThenEndsTheBullet) {
    struct Case {
        int reflections;
        int bouncesBeforeEnd;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.reflections);
        m_Gun.m_Stat_GroundReflect = c.reflections;
        BulletController* bullet = Fire({0, 0, 0}, {0, -10, 0});
        // Starts with the event the bullet was fired with, so the first bounce also has an id to
        // differ from. Each bounce is compared with the id just before it.
        std::vector<int32_t> ids{bullet->m_DamInstanceID};
        for (int i = 0; i < c.bouncesBeforeEnd; ++i) {
            Contact(bullet, {0, 30});
            ASSERT_TRUE(bullet->IS_ACTIVE);
            EXPECT_NE(bullet->m_DamInstanceID, ids.back());  // enemies hit before the bounce may be hit again
            ids.push_back(bullet->m_DamInstanceID);
            EXPECT_GT(bullet->m_MoveDirect.y, 0);  // the heading follows the bounce
        }
        // This is the contact beyond the allowance. The bullet has to be both inactive and back in
        // the pool once the exit call returns, with no time step in between.
        Contact(bullet, {0, 30});
        EXPECT_FALSE(bullet->IS_ACTIVE);
        EXPECT_TRUE(engine::ObjectPool::Instance().IsParked(bullet->GetGameObject()));
    }
}

TEST_F(FlightModeTest, ContactWithAnythingButGroundChangesNothing) {
    BulletController* bullet = Fire({0, 0, 0}, {0, -10, 0});
    // Just the tag changes; the layer stays Ground. So it is the tag that decides whether a
    // contact counts.
    m_Ground->SetTag("Platform");
    Contact(bullet, {0, 30});
    EXPECT_TRUE(bullet->IS_ACTIVE);
}

// Spawning is spread over the two halves of a contact: the enter call marks the bullet as predead,
// and the exit call, which knows the bounced velocity, releases the frags and ends it. A frag made
// on entry would have no bounced direction to fan around.
TEST_F(FlightModeTest, GroundFragsFanOverTheBouncedSideAndTheBulletEnds) {
    m_Gun.m_Stat_FragImpactCount = 3;
    m_Gun.m_Stat_FragImpactDam = 0.5f;
    m_Gun.m_Shrapnel_Pierce_Count = 2;
    m_Gun.m_Shrapnel_Ground_Reflect = 1;
    BulletController* bullet = Fire({0, 0, 0}, {0, -10, 0});
    Enter(bullet);
    EXPECT_TRUE(bullet->m_Predead);  // hidden on contact, the frags follow when it ends
    EXPECT_TRUE(Others(bullet).empty());
    Exit(bullet, {0, 30});
    EXPECT_FALSE(bullet->IS_ACTIVE);
    std::vector<BulletController*> frags = Others(bullet);
    ASSERT_EQ(frags.size(), 3u);
    std::vector<float> headings;
    for (BulletController* frag : frags) {
        // Rounded to whole degrees because the angles come back from atan2 with small float
        // errors, and sorted further down so the order of spawning does not matter.
        headings.push_back(std::round(HeadingOf(frag)));
        // Half of the gun's 40 damage: 0.5 * 40 = 20. The gun's shrapnel values then turn up as
        // the frag's own pierce and reflection counts.
        EXPECT_FLOAT_EQ(frag->m_Dmg, 20);
        EXPECT_EQ(frag->m_WeaponData->m_PositionType, WeaponModel::BulletPositionType::frag_bullet);
        EXPECT_EQ(frag->m_WeaponData->m_Stat_Pierce, 2);
        EXPECT_EQ(frag->m_WeaponData->m_Stat_GroundReflect, 1);
    }
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<float>{45, 90, 135}));  // -45, 0, +45 around straight up
}

// The frag count stays at 2 for both bullets, so an empty list can come just from the speed of 0
// or the missing template. The template is emptied last because the hero keeps that state for the
// rest of the test.
TEST_F(FlightModeTest, AFragGunWithoutSpeedOrFragTemplateSpawnsNothingAndTheBulletStillEnds) {
    m_Gun.m_Stat_FragImpactCount = 2;
    BulletController* still = Fire({0, 0, 0}, {0, -10, 0});
    still->m_WeaponData->m_BulletSpeed = 0;
    Contact(still, {0, 30});
    EXPECT_TRUE(Others(still).empty());
    EXPECT_FALSE(still->IS_ACTIVE);
    m_Hero->m_PrefabFragBullet.reset();
    BulletController* orphan = Fire({0, 0, 0}, {0, -10, 0});
    Contact(orphan, {0, 30});
    EXPECT_TRUE(Others(orphan).empty());
    EXPECT_FALSE(orphan->IS_ACTIVE);
}

// The bullet flies to the right when it hits. Two frags leave at 45 degrees to either side of that
// heading; the blizzard sends six shards round the full circle, 60 degrees apart, with the nearest
// ones 30 degrees off the heading.
TEST_F(FlightModeTest, EnemyFragsAndBlizzardShardsSpareTheEnemyThatMadeThemAndStartHarmless) {
    struct Case {
        bool blizzard;
        std::vector<float> headings;
    };
    for (const Case& c : {Case{false, {-45, 45}}, Case{true, {-150, -90, -30, 30, 90, 150}}}) {
        SCOPED_TRACE(c.blizzard);
        m_Scene->m_ListBullet.clear();
        m_Gun.m_Stat_FragEnemyImpactCount = c.blizzard ? 0 : 2;
        m_Hero->ActivateGlacierShot = c.blizzard;
        // Emptied for each case so that index 0 below is the collider of the enemy made for this
        // case and not of the previous one.
        m_Colliders.clear();
        RecordingEnemy* enemy = Enemy(5);
        BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
        bullet->m_RB->SetVelocity({30, 0});
        ASSERT_TRUE(bullet->DoCollideWithEnemy(*m_Colliders[0]));
        std::vector<BulletController*> frags = Others(bullet);
        ASSERT_EQ(frags.size(), c.headings.size());
        std::vector<float> headings;
        for (BulletController* frag : frags) {
            headings.push_back(std::round(HeadingOf(frag)));
            EXPECT_TRUE(frag->Harmless);
            ASSERT_TRUE(enemy->m_DamHistory);
            // The frag's event is already in the enemy's history, so the enemy refuses it even
            // after the harmless time is over. The check itself records nothing and cannot cause
            // the result.
            EXPECT_FALSE(enemy->m_DamHistory->CheckCanReceiveDam(frag->m_DamInstanceID));
            EXPECT_FLOAT_EQ(frag->m_WeaponData->m_BulletSpeed, 20);
        }
        std::sort(headings.begin(), headings.end());
        EXPECT_EQ(headings, c.headings);
        // The harmless time has to be over after 0.22 s. At a speed of 20 a frag covers about 4.4
        // units in that time.
        Step(0.22f);
        for (BulletController* frag : frags) EXPECT_FALSE(frag->Harmless) << frag->IS_ACTIVE;
    }
}

// Each case takes away one thing the spawn needs and keeps the other two: a direction to fan
// around, a speed for the frags, or the body that the direction is read from.
TEST_F(FlightModeTest, EnemyFragsNeedABodyThatMovesAndASpeed) {
    m_Gun.m_Stat_FragEnemyImpactCount = 2;
    Enemy(5);
    struct Case {
        const char* what;
        engine::Vec2 velocity;
        float speed;
        bool body;
    };
    for (const Case& c : {Case{"stopped", {0, 0}, 30, true}, Case{"no speed", {30, 0}, 0, true},
                          Case{"no body (the muzzle blast)", {30, 0}, 30, false}}) {
        SCOPED_TRACE(c.what);
        m_Scene->m_ListBullet.clear();
        BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
        bullet->m_RB->SetVelocity(c.velocity);
        bullet->m_WeaponData->m_BulletSpeed = c.speed;
        if (!c.body) bullet->m_RB.Reset();
        bullet->DoSpawnFragBulletCollideEnemy(nullptr);
        EXPECT_TRUE(Others(bullet).empty());
        // The body is put back before the bullet ends, so the object that returns to the pool is
        // not left without it.
        if (!c.body) bullet->m_RB = bullet->GetGameObject()->GetComponent<engine::Rigidbody2D>();
        bullet->ForceDestroy();
    }
}

// Sharing the parent's event means that a target which has already taken the parent's hit refuses
// the sub-bullets too. Their damage is 0.25 * 40 = 10.
TEST_F(FlightModeTest, SplitSubBulletsShareTheParentsEventAndDamageRatio) {
    m_Gun.m_NameCode = "Test";
    m_Gun.m_BulletsSub = 3;
    m_Gun.m_SubDamRatio = 0.25f;
    m_Gun.m_Stat_SplitAtImpact = true;
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    bullet->m_PrefabCritBullet = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Bullet");
    bullet->SpawnSubBulletsSplit();
    std::vector<BulletController*> subs = Others(bullet);
    ASSERT_EQ(subs.size(), 3u);
    for (BulletController* sub : subs) {
        EXPECT_EQ(sub->m_DamInstanceID, bullet->m_DamInstanceID);
        EXPECT_FLOAT_EQ(sub->m_Dmg, 10);
        EXPECT_FALSE(sub->m_WeaponData->m_Stat_SplitAtImpact);  // sub-bullets never split again
    }
}

// The target stands straight above and no time step runs, so the bearing stays at 90 degrees
// throughout. Starting from 0, steps of six degrees need 90 / 6 = 15 turns.
TEST_F(FlightModeTest, HomingTurnsSixDegreesEachTurnAndLocksWithinSix) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({0, 1000, 0});
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    bullet->m_TargetMove = target;
    bullet->ActivateHoming = true;
    int turns = 0;
    float last = HeadingOf(bullet);
    // The limit of 200 calls ends the loop if the bullet never comes round. Changes of heading are
    // counted, not calls, so a call that leaves the heading alone does not add to the turns.
    for (int step = 0; step < 200 && std::abs(HeadingOf(bullet) - 90) > 0.5f; ++step) {
        bullet->UpdateHoming();
        if (HeadingOf(bullet) != last) {
            ++turns;
            last = HeadingOf(bullet);
        }
    }
    EXPECT_EQ(turns, 15);  // 90 degrees off, a little less each turn: fifteen turns
    // Turning changes the direction and not the speed: all 30 units per second now point upwards.
    EXPECT_NEAR(bullet->m_RB->velocity().y, 30, 0.5f);
}

TEST_F(FlightModeTest, AHomingBoomerangOnItsWayBackKeepsItsVelocity) {
    m_Gun.m_Stat_Boomerang = true;
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    bullet->m_TargetMove = engine::GameObject::Create("Target");
    bullet->ActivateHoming = true;
    bullet->isMoveBack = true;
    // A velocity of (5, 5) is about 7.1 long, unlike the usual 30, and so any rewrite by the
    // homing or the movement update would show.
    bullet->m_RB->SetVelocity({5, 5});
    for (int i = 0; i < 20; ++i) {
        bullet->UpdateHoming();
        bullet->UpdateBulletMovement();
    }
    EXPECT_FLOAT_EQ(bullet->m_RB->velocity().x, 5);
    EXPECT_FLOAT_EQ(bullet->m_RB->velocity().y, 5);
}

TEST_F(FlightModeTest, ASnowballGrowsAndGainsDamageEveryTenthOfASecond) {
    m_Gun.m_Stat_SnowBall = 1;
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    for (int i = 0; i < 5; ++i) bullet->UpdateSnowBallEffect();  // 5 physics steps of 0.02 s
    EXPECT_NEAR(bullet->GetTransform()->GetLocalScale().x, 1.1f, 1e-5f);
    // The gain uses the size after the growth: the scale goes from 1 to 1.1, and the damage from
    // 40 to 40 + 1.1 / 2.5 = 40.44.
    EXPECT_NEAR(bullet->m_Dmg, 40 + 1.1f / 2.5f, 1e-4f);
}

TEST_F(FlightModeTest, ABoomerangTurnsBackAtTheGroundWithANewEventAndEndsAtTheNextContact) {
    m_Gun.m_Stat_Boomerang = true;
    engine::GameObject* box = engine::GameObject::Create("HitBox", m_Hero->GetTransform());
    m_Hero->m_HitBox = box->AddComponent<HeroHitboxController>();
    BulletController* bullet = Fire({0, 0, 0}, {10, -10, 0});
    const int32_t out = bullet->m_DamInstanceID;
    // Moved down and to the right of the hero, so that the way home points left and up and both
    // signs of the velocity can be checked.
    bullet->GetTransform()->SetPosition({10, -10, 0});
    Enter(bullet);
    ASSERT_TRUE(bullet->IS_ACTIVE);
    EXPECT_TRUE(bullet->isMoveBack);
    EXPECT_NE(bullet->m_DamInstanceID, out);
    EXPECT_LT(bullet->m_RB->velocity().x, 0);  // heading home to the hero at the origin
    EXPECT_GT(bullet->m_RB->velocity().y, 0);
    // The end of the contact at which it turned must not end the boomerang, so the exit passes on
    // the velocity it already has. The next full contact is the one that ends it.
    Exit(bullet, bullet->m_RB->velocity());
    EXPECT_TRUE(bullet->IS_ACTIVE);
    Contact(bullet, {-30, 30});
    EXPECT_FALSE(bullet->IS_ACTIVE);
}

TEST_F(FlightModeTest, TheMuzzleBlastEndsHalfASecondAfterItIsPlaced) {
    BulletController* bullet = Fire({0, 0, 0}, {10, 0, 0});
    bullet->DoBoomAtShoot({1, 1, 0}, {5, 1, 0}, 12);
    EXPECT_TRUE(bullet->m_WeaponData->m_IsAura);
    // 0.46 s and then 0.54 s in all lie on either side of the half second, with 0.04 s to spare
    // each way for the length of a frame.
    Step(0.46f);
    EXPECT_TRUE(bullet->IS_ACTIVE);
    Step(0.08f);
    EXPECT_FALSE(bullet->IS_ACTIVE);
}

}  // namespace
