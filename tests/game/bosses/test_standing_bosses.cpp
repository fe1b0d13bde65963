// The two bosses that stand in place, fought on the bench with real physics: PiratesCaptain's cannon
// barrage, kegs and tide wave; TheHeart's held waves, trap damage, blood states and death.
#include <memory>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossTheHeart.h"
#include "bosses/BossIntro.h"
#include "bosses/PiratesCaptain.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Rotator.h"
#include "level/EnemyZoneController.h"
#include "level/Platforms.h"
#include "level/SpawnRecords.h"
#include "level/TrapDPS.h"

namespace {

using bosstest::BossArenaTest;
using bosstest::kFramesPerSecond;

// Drives two bosses through their skills by hand and watches fields, animations and scene objects
// as time runs. The captain's fixture spawns him and silences his own cycle, so a test calls
// NextSkill or one skill itself and follows m_CurSkill until it is None again. The heart's fixture
// builds a room first, spawns the heart into it and then attaches a zone. Its tests call
// OnBossIntroFinish to open the fight, since the heart takes no damage before that. A separate
// table test covers the limits of the blood states.
class CaptainTest : public BossArenaTest {
protected:
    // The captain stands right of the bench's middle; the hero is in the open column left of the top
    // platform, where falling balls and kegs reach the ground.
    PiratesCaptain* Captain(float heroX = -3.1f) {
        Bench(heroX);
        auto* boss = SpawnBoss<PiratesCaptain>("PiratesCaptain", {4, 0.05f});
        if (!boss) return nullptr;
        // The first draw started at the end of the appearance; each test starts its own.
        boss->CancelInvoke();
        // CancelInvoke ends only timed calls; a skill running as a coroutine needs its own stop.
        boss->StopAllCoroutines();
        // Clears what the interrupted skill was playing, so that its animation does not run on
        // into the test.
        if (auto* state = boss->GetAnimState()) state->ClearTracks();
        // The stopped skill can no longer reset this itself, so it is done here.
        boss->m_CurSkill = PiratesCaptain::Skill::None;
        return boss;
    }
};

TEST_F(CaptainTest, WithoutATargetHeIdlesAndRetriesEverySecondThenStartsWithinASecond) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    // Kept so that the same target can be handed back after the boss has gone without one.
    engine::Handle<ZombieTargetAttack> target = boss->m_TargetAttack;
    ASSERT_TRUE(target);
    boss->m_TargetAttack = nullptr;
    boss->m_CurSkill = PiratesCaptain::Skill::None;
    boss->NextSkill();
    // 3.5 s spans three retries at one second each, and the check runs throughout, so a skill that
    // started and ended in between would show too.
    Watch(3.5f, [&](float) { EXPECT_EQ(boss->m_CurSkill, PiratesCaptain::Skill::None) << "no skill without a target"; });
    EXPECT_TRUE(boss->IsInvoking("NextSkill")) << "he asks again";
    boss->m_TargetAttack = target;
    // Slightly more than one full retry period, as the hand-over may come just after a failed
    // attempt.
    EXPECT_TRUE(WatchUntil(1.05f, [&] { return boss->m_CurSkill != PiratesCaptain::Skill::None; }))
        << "a skill starts within 1 s of the hand-over";
}

TEST_F(CaptainTest, ATargetThatCannotBeAttackedYetCountsAsNone) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    // The target stays assigned here; only its flag is off, and that alone must send NextSkill
    // down the same retry path.
    boss->m_TargetAttack->CAN_ATTACK = false;
    boss->NextSkill();
    Watch(2.5f);
    EXPECT_EQ(boss->m_CurSkill, PiratesCaptain::Skill::None);
    boss->m_TargetAttack->CAN_ATTACK = true;
    EXPECT_TRUE(WatchUntil(1.05f, [&] { return boss->m_CurSkill != PiratesCaptain::Skill::None; }));
}

TEST_F(CaptainTest, DrawsRepeatSkillsAndEverySkillComesUp) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    std::vector<PiratesCaptain::Skill> started;
    PiratesCaptain::Skill last = PiratesCaptain::Skill::None;
    boss->NextSkill();
    // By the watch times listed in the skill table below, a skill takes at most 10 s. With up to a
    // second of waiting, 90 s has room for about eight starts, against the six required.
    Watch(90, [&](float) {
        if (boss->m_CurSkill != last && boss->m_CurSkill != PiratesCaptain::Skill::None) started.push_back(boss->m_CurSkill);
        // Updated on idle frames too, which is what lets a repeated skill be recorded: kegs, None,
        // kegs gives two entries.
        last = boss->m_CurSkill;
    });
    ASSERT_GE(started.size(), 6u);
    for (auto skill : {PiratesCaptain::Skill::CannonBarrage, PiratesCaptain::Skill::ExplosiveKeg,
                       PiratesCaptain::Skill::PowerOfTheTide})
        EXPECT_NE(std::find(started.begin(), started.end(), skill), started.end()) << static_cast<int>(skill);
}

// One row of the skill table. The member pointers let a single loop start any of the skills and
// compare the current shot damage with that skill's own damage field.
struct SkillCase {
    const char* name;
    void (PiratesCaptain::*start)();
    PiratesCaptain::Skill skill;
    float PiratesCaptain::*damage;
    const char* anim;
    float watch;  // seconds until the skill is over
};

TEST_F(CaptainTest, EachSkillWritesItsDamageHurtsTheHeroAndEnds) {
    const SkillCase cases[] = {
        {"cannon barrage", &PiratesCaptain::DoSkill_CannonBarrage, PiratesCaptain::Skill::CannonBarrage,
         &PiratesCaptain::m_DamCannonBarrage, "cannon_barrage", 8},
        {"explosive kegs", &PiratesCaptain::DoSkill_ExplosiveKeg, PiratesCaptain::Skill::ExplosiveKeg,
         &PiratesCaptain::m_DamExplosiveKeg, "explosive_keg", 10},
        {"power of the tide", &PiratesCaptain::DoSkill_PowerOfTheTide, PiratesCaptain::Skill::PowerOfTheTide,
         &PiratesCaptain::m_DamPowerOfTheTide, "Power_of_the_tide", 5},
    };
    for (const SkillCase& c : cases) {
        // Every row gets a newly benched hero and a newly spawned captain, so one skill's timers
        // and damage do not carry over to the next.
        auto* boss = Captain();
        ASSERT_NE(boss, nullptr) << c.name;
        (boss->*c.start)();
        // This check and the two after it run before any frame passes, so the skill's start itself
        // must set the state, the damage and the animation.
        EXPECT_EQ(boss->m_CurSkill, c.skill) << c.name;
        EXPECT_FLOAT_EQ(boss->m_ZombieDataCurrent->m_DamShot, boss->*c.damage) << c.name;
        EXPECT_EQ(CurrentAnim(*boss, PiratesCaptain::kTrackSkill), c.anim) << c.name;
        float loss = 0;
        bool ended = false;
        Watch(c.watch, [&](float lost) {
            loss += lost;
            // Latched, because the next draw may start another skill before the watch is over and
            // m_CurSkill would no longer be None.
            ended = ended || boss->m_CurSkill == PiratesCaptain::Skill::None;
        });
        EXPECT_GT(loss, 0) << c.name << " hurts the hero";
        EXPECT_TRUE(ended) << c.name << " ends";
        // The cycle goes on either way: the next draw is still waiting, or it has already started
        // a skill.
        EXPECT_TRUE(boss->IsInvoking("NextSkill") || boss->m_CurSkill != PiratesCaptain::Skill::None) << c.name;
    }
}

TEST_F(CaptainTest, BarrageDropsFortyBallsFromTwentyAboveAStillMarker) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_CannonBarrage();
    CannonWarning* marker = boss->m_CannonWarning.Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(WatchUntil(2, [&] { return marker->GetGameObject()->activeSelf(); })) << "the marker shows";
    // Taken in the first frame the marker is visible, as the reference for the check that it stays
    // put.
    const engine::Vec3 at = marker->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, HeroX(), 0.3f) << "under the hero";
    EXPECT_NEAR(at.y, boss->GetTransform()->GetPosition().y, 0.01f) << "at the captain's height";
    // Moves the hero 4 to the left while the balls fall; a marker that followed him would leave
    // its recorded x.
    m_Hero->GetTransform()->SetPosition({HeroX() - 4, 0.05f, 0});
    float seconds = 0;
    ASSERT_TRUE(WatchUntil(6, [&] {
        // Time is counted in simulated frames, starting when the marker shows and not when the
        // skill was called.
        seconds += 1.0f / kFramesPerSecond;
        return boss->m_CannonsDropped == PiratesCaptain::kCannonBalls;
    }));
    // 40 balls at 0.1 s make 4 s; the half second either way covers the start and the frame steps.
    EXPECT_NEAR(seconds, 4, 0.5f) << "40 balls 0.1 s apart";
    EXPECT_NEAR(marker->GetTransform()->GetPosition().x, at.x, 1e-4f) << "the marker does not follow the hero";
    ASSERT_TRUE(WatchUntil(3, [&] { return boss->m_CurSkill == PiratesCaptain::Skill::None; }));
    // Without this the next draw could begin another barrage and change the count during the three
    // seconds below.
    boss->CancelInvoke("NextSkill");
    Watch(3);
    EXPECT_EQ(boss->m_CannonsDropped, PiratesCaptain::kCannonBalls) << "exactly 40";
}

TEST_F(CaptainTest, KegVolleyThrowsTenKegsHalfToFourFifthsOfASecondApart) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    boss->DoSkill_ExplosiveKeg();
    std::vector<float> times;
    float clock = 0;
    int seen = 0;
    Watch(10, [&](float) {
        clock += 1.0f / kFramesPerSecond;
        // The next draw is scheduled when the volley ends, so it is cancelled from within the
        // watch. Otherwise a second volley could add throws to the list.
        if (boss->m_CurSkill == PiratesCaptain::Skill::None) boss->CancelInvoke("NextSkill");
        // Each change of the counter gives one time stamp, so the ten stamps required below also
        // mean that no two kegs left in the same frame.
        if (boss->m_KegsThrown != seen) {
            seen = boss->m_KegsThrown;
            times.push_back(clock);
        }
    });
    ASSERT_EQ(times.size(), static_cast<size_t>(PiratesCaptain::kKegs));
    // Gives the last kegs time to go off and return before the scene is searched.
    Watch(8);
    EXPECT_TRUE(engine::FindObjectsOfType<ZombieBomb>().empty()) << "every keg is back in its pool";
    for (size_t i = 1; i < times.size(); ++i) {
        // Throws are noticed only on whole frames, so a measured gap can be slightly off; 0.02 s
        // is allowed at both ends.
        EXPECT_GE(times[i] - times[i - 1], 0.5f - 0.02f);
        EXPECT_LE(times[i] - times[i - 1], 0.8f + 0.02f);
    }
}

TEST_F(CaptainTest, PhaseTwoFromExactlyHalfAndDeathStopsTheCycle) {
    auto* boss = Captain();
    ASSERT_NE(boss, nullptr);
    HitDownTo(*boss, 0.5f);
    EXPECT_EQ(boss->m_CurPhase, 2) << "at most half, not below half";
    // Played only to bring the cycle to the point where a draw is pending, which is the moment the
    // kill has to hit.
    boss->DoSkill_PowerOfTheTide();
    ASSERT_TRUE(WatchUntil(3, [&] { return boss->m_CurSkill == PiratesCaptain::Skill::None; }));
    ASSERT_TRUE(boss->IsInvoking("NextSkill"));
    Hit(*boss, boss->GetMaxHP() * 2);
    ASSERT_TRUE(boss->IsDie());
    // Longer than the wait before a draw, so a call that survived the death would have fired by
    // now.
    Watch(4);
    EXPECT_EQ(boss->m_CurSkill, PiratesCaptain::Skill::None) << "the pending draw did nothing after death";
    EXPECT_TRUE(boss->GetGameObject()->activeInHierarchy()) << "a boss stays after death";
}

// --- TheHeart -------------------------------------------------------------------------------------------

TEST(TheHeartBloodState, SharesOfHealth) {
    // Tests both sides of each limit. A share exactly on a limit belongs to the healthier state:
    // 0.7 is still 1 while 0.69 is 2, and 0.4 is still 2 while 0.39 is 3.
    const struct {
        float share;
        int state;
    } cases[] = {{1, 1}, {0.7f, 1}, {0.69f, 2}, {0.4f, 2}, {0.39f, 3}, {0, 3}};
    for (const auto& c : cases) EXPECT_EQ(BossTheHeart::BloodStateOf(c.share), c.state) << c.share;
}

class HeartTest : public BossArenaTest {
protected:
    // The heart's room: one beam trap and one moving floor on the bench, and a last zone whose waves the
    // heart holds back.
    BossTheHeart* Heart() {
        Bench(-6);
        // If a template does not load, its handle stays empty and the helper carries on; the first
        // heart test asserts on both handles.
        if (auto trap = engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Environment/Trap/LaserTrap"))
            m_Trap = engine::Instantiate(trap)->GetComponent<BeamTrap>();
        if (auto floor = engine::Resources::Load<engine::ObjectTemplate>("LevelDesign/Environment/Object/MovableGround")) {
            engine::GameObject* object = engine::Instantiate(floor);
            object->GetTransform()->SetPosition({-10, -1, 0});
            m_Floor = object->GetComponent<MovableGround>();
        }
        // The trap and the floor exist and have run for two frames before the heart is spawned, as
        // it is expected to have the trap in its list from the start.
        m_Arena->Frames(2);
        auto* heart = SpawnBoss<BossTheHeart>("TheHeart", {6, 0.05f});
        if (!heart) return nullptr;
        engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
        m_Zone = zoneObject->AddComponent<EnemyZoneController>();
        // An empty zone model is enough: the tests look only at whether the first wave gets
        // released, not at what it contains.
        m_Zone->m_ZoneData = std::make_shared<EnemyZoneModel>();
        // Holds the zone back, so that a later true can only come from the heart opening the
        // fight.
        m_Zone->CAN_START_FIRST_WAVE = false;
        heart->m_Zone = m_Zone.Get();
        return heart;
    }
    engine::Handle<BeamTrap> m_Trap;
    engine::Handle<MovableGround> m_Floor;
    engine::Handle<EnemyZoneController> m_Zone;
};

TEST_F(HeartTest, WaitsForTheBannerThenStartsTheRoomOnce) {
    auto* heart = Heart();
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(m_Trap) << "the laser trap template";
    ASSERT_TRUE(m_Floor) << "the moving floor template";
    EXPECT_NE(std::find(heart->m_ListTraps.begin(), heart->m_ListTraps.end(), m_Trap), heart->m_ListTraps.end());
    EXPECT_FLOAT_EQ(m_Trap->m_Dam, heart->m_ZombieDataCurrent->m_DamShot) << "the traps deal the heart's damage";
    EXPECT_EQ(heart->m_ListFakeHeart.size(), 4u);
    EXPECT_FALSE(heart->START_ATTACK);
    EXPECT_FALSE(heart->CAN_GET_DAM) << "no damage before the fight banner is over";
    const float hp = heart->GetCurrentHP();
    Hit(*heart, 100);
    // Compared for exact equality, since a hit before the banner ends must take nothing off.
    EXPECT_EQ(heart->GetCurrentHP(), hp);
    EXPECT_FALSE(m_Floor->m_CanMove);

    heart->OnBossIntroFinish();
    // The second call is deliberate. The checks below see the state after both, so a repeat must
    // not undo or upset what the first one started.
    heart->OnBossIntroFinish();
    EXPECT_TRUE(heart->START_ATTACK);
    EXPECT_TRUE(m_Zone->CAN_START_FIRST_WAVE) << "the zone may send its waves";
    EXPECT_TRUE(m_Zone->IsInvoking("NextWave")) << "its first wave is started";
    EXPECT_TRUE(m_Floor->m_CanMove) << "the floors cycle";
    EXPECT_FLOAT_EQ(m_Floor->m_TimeStable, BossTheHeart::kFloorStable);
    EXPECT_FLOAT_EQ(m_Floor->m_TimeHide, BossTheHeart::kFloorHidden);
    EXPECT_TRUE(heart->CAN_GET_DAM && heart->CAN_FOCUS);
    EXPECT_TRUE(Hit(*heart, 100));
    EXPECT_LT(heart->GetCurrentHP(), hp);
}

TEST_F(HeartTest, BloodStatesByHealthAndTheFastSpin) {
    auto* heart = Heart();
    ASSERT_NE(heart, nullptr);
    heart->OnBossIntroFinish();
    HitDownTo(*heart, 0.7f);
    EXPECT_EQ(heart->m_BloodState, 1) << "exactly 70 % keeps state 1";
    HitDownTo(*heart, 0.4f);
    EXPECT_EQ(heart->m_BloodState, 2) << "exactly 40 % gives 2";
    EXPECT_EQ(CurrentAnim(*heart, BossTheHeart::kTrackBlood), "idle2");
    HitDownTo(*heart, 0.2f);
    EXPECT_EQ(heart->m_BloodState, 3);
    EXPECT_EQ(CurrentAnim(*heart, BossTheHeart::kTrackBlood), "idle3");
    // The hero on the bench shoots back; keep the heart alive at the same share for the long watch.
    heart->m_ZombieData->m_HP *= 1000;
    heart->m_ZombieDataCurrent->m_HP *= 1000;
    engine::Rotator* rotor = heart->m_AutoRotate.Get();
    ASSERT_NE(rotor, nullptr);
    const float normal = heart->m_Rotation.z;
    EXPECT_FLOAT_EQ(rotor->m_DegreesPerSecond, normal);
    // The fast spin is due 14 s in, and the extra second puts the check safely inside it.
    Watch(12 + 2 + 1);
    EXPECT_FLOAT_EQ(rotor->m_DegreesPerSecond, normal * BossTheHeart::kSpinFactor) << "fast spin 14 s in";
    EXPECT_TRUE(heart->m_SmokeParticle1->isPlaying());
    // This is 20 s in. A spin begun at 14 s and lasting 5 s ended at 19 s, so the speed is back to
    // normal.
    Watch(5);
    EXPECT_FLOAT_EQ(rotor->m_DegreesPerSecond, normal) << "back to normal after 5 s";
}

TEST_F(HeartTest, StraightFromAboveSeventyToBelowFortyIsStateThree) {
    auto* heart = Heart();
    ASSERT_NE(heart, nullptr);
    heart->OnBossIntroFinish();
    // Drops past both limits, 0.7 and 0.4, with no stop in state 2, so the state must follow from
    // the share and not from counting up.
    HitDownTo(*heart, 0.3f);
    EXPECT_EQ(heart->m_BloodState, 3);
}

TEST_F(HeartTest, DeathTurnsTheTrapsOffForGoodAndStopsTheFloors) {
    auto* heart = Heart();
    ASSERT_NE(heart, nullptr);
    heart->OnBossIntroFinish();
    // Lets the room run for a second, so that death has to stop something already in motion.
    Watch(1);
    Hit(*heart, heart->GetMaxHP() * 2);
    ASSERT_TRUE(heart->IsDie());
    EXPECT_FLOAT_EQ(m_Trap->m_TimeOff, BossTheHeart::kTrapOffForGood);
    EXPECT_FALSE(m_Trap->IsAreaOn());
    EXPECT_FALSE(m_Floor->m_CanMove) << "the floors stop";
    // Read right after the kill; the same height three seconds later shows that the floor does not
    // finish a move it had begun.
    const float floorY = m_Floor->GetTransform()->GetPosition().y;
    EXPECT_FLOAT_EQ(heart->m_AutoRotate->m_DegreesPerSecond, 0);
    // Long enough for the trap to come back on if its cycle were still running, and for the
    // delayed death blast to appear.
    Watch(3);
    EXPECT_FALSE(m_Trap->IsAreaOn()) << "the traps stay off";
    EXPECT_FLOAT_EQ(m_Floor->GetTransform()->GetPosition().y, floorY) << "the floors stay where they are";
    EXPECT_TRUE(heart->m_ParticleDieFX->GetGameObject()->activeSelf()) << "the death blast a second later";
    EXPECT_TRUE(heart->GetGameObject()->activeInHierarchy());
}

}  // namespace
