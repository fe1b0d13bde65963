// The heroes of the roster from their templates: each skill pressed by its key goes from the press to its
// end, deals the hero's damage per second times the row's ratio, and leaves no skill object out of its
// pool; the melee box hurts a target once per blow.
#include <gtest/gtest.h>

#include "RosterFixture.h"
#include "engine/anim/SkeletonComponents.h"
#include "roster/HeroBob.h"
#include "roster/HeroGunnar.h"
#include "roster/HeroJenny.h"
#include "roster/HeroLowkey.h"
#include "roster/HeroMia.h"
#include "roster/HeroRiza.h"
#include "roster/HeroRocket.h"
#include "roster/HeroSkar.h"
#include "roster/WeaponDamBox.h"

namespace {

using rostertest::HankTest;
using Code = HeroSkill::NameCode;

// Adds to the shared fixture a record builder for a named hero and a count of spawned objects that
// have not gone back to their pool.
class RosterTest : public HankTest {
protected:
    // The rows are moved into the fixture's standard record, and only the name code and the class
    // are replaced, so the other hero numbers are the same for every hero built this way.
    static std::shared_ptr<HeroModel> HeroRecord(const std::string& code, HeroClass heroClass,
                                                 std::vector<HeroSkill> rows) {
        auto record = Record(std::move(rows));
        record->m_NameCode = code;
        record->m_HeroClass = heroClass;
        return record;
    }
    // Every object of the kinds a skill spawns that is still out of its pool.
    template <typename T>
    static int Out() {
        // An object parked in the pool can still be found by its type, so the pool is asked about
        // each one; without that question, returned objects would count as leaks.
        int out = 0;
        for (T* object : engine::FindObjectsOfType<T>())
            if (!engine::ObjectPool::Instance().IsParked(object->GetGameObject())) ++out;
        return out;
    }
};

// The hero's code is both the last folder and the file name: "Assault" and "Gunnar" give
// ".../Heroes/Assault/Gunnar/Gunnar".
std::string Prefab(const std::string& folder, const std::string& code) {
    return "Prefabs/GamePlay/Characters/Heroes/" + folder + "/" + code + "/" + code;
}

// One skill of one hero, pressed once by its key with a breakable box in reach.
struct SkillCase {
    const char* name;
    const char* folder;
    const char* code;
    HeroClass heroClass;
    std::vector<HeroSkill> rows;
    // Also the index into rows of the skill under test: the first row belongs to key E and the
    // second to key R, so swapping two rows means swapping this number too.
    int button;                 // 0: key E, 1: key R
    engine::Vec2 box, boxSize;  // where the target stands
    // A multiple of the hero's damage per second, not hit points. Lowkey's three knives at 1.2
    // each are written 1.2 * 3 = 3.6, which is 360 points for a hero with 100 damage per second.
    float damage;               // expected damage on the box, in hero DPS
    float seconds;              // until the skill is over
};

// The row builder comes in as a parameter because this function stands outside the fixture, whose
// Row helper the test wraps and hands over.
std::vector<SkillCase> Cases(std::function<HeroSkill(Code, bool, std::map<std::string, float>)> row) {
    return {
        {"Gunnar's chakram bursts on the box and comes back", "Assault", "Gunnar", HeroClass::Assault,
         {row(Code::Chakram, false, {{"dmg", 2.5f}, {"range", 6}}), row(Code::FlashBang, false, {{"dmg", 2}})},
         0, {6, 1.3f}, {1, 3}, 2.5f, 4},
        {"Gunnar's flash grenade goes off at the box", "Assault", "Gunnar", HeroClass::Assault,
         {row(Code::Chakram, false, {{"dmg", 2.5f}}), row(Code::FlashBang, false, {{"dmg", 2}})},
         1, {5, 1}, {1, 2}, 2, 4},
        {"Bob's smash with a full bar deals double", "Tanker", "Bob", HeroClass::Tanker,
         {row(Code::SmashingSolo, false, {{"dmg", 3}}), row(Code::EnterSandman, false, {{"time", 2}, {"range", 4}})},
         0, {1.3f, 1}, {0.6f, 2}, 3 * 2, 2},
        {"Rocket's punch carries him into the box", "Tanker", "Rocket", HeroClass::Tanker,
         {row(Code::KirinFist, false, {{"dmg", 4}}), row(Code::KiBarrier, false, {})},
         0, {4, 1}, {0.6f, 2}, 4, 2},
        {"Mia's slash", "Hitman", "Mia", HeroClass::Hitman,
         {row(Code::Blink, false, {{"speed", 35}, {"time", 0.15f}}), row(Code::SilentSlash, false, {{"dmg", 3.5f}})},
         1, {1.2f, 1}, {0.6f, 2}, 3.5f, 2},
        {"Lowkey's three knives at evolve 1", "Hitman", "Lowkey", HeroClass::Hitman,
         {row(Code::TrickKnife, false, {{"dmg", 1.2f}}), row(Code::Retreat, false, {{"dmg", 2.5f}})},
         0, {6, 1.3f}, {1, 4}, 1.2f * 3, 2},
        {"Lowkey's retreat leaves a blast where he stood", "Hitman", "Lowkey", HeroClass::Hitman,
         {row(Code::TrickKnife, false, {{"dmg", 1.2f}}), row(Code::Retreat, false, {{"dmg", 2.5f}})},
         1, {0, 1}, {0.4f, 0.4f}, 2.5f, 3.3f},
        {"Jenny's mega bullet", "Sniper", "Jenny", HeroClass::Sniper,
         {row(Code::Melt, false, {{"time", 2}}), row(Code::MegaBullet, false, {{"dmg", 4}})},
         1, {8, 1.2f}, {1, 4}, 4, 3},
        {"Riza's split shot", "Sniper", "Riza", HeroClass::Sniper,
         {row(Code::Hawkeye, false, {{"dmg", 2}, {"range", 30}}), row(Code::SplitShot, false, {{"dmg", 3.5f}, {"value", 0.25f}})},
         1, {8, 1.3f}, {1, 4}, 3.5f, 3},
    };
}

// Runs the whole table through one fixture, so each round ends by clearing what it left behind. A
// round builds the hero, places the box, taps the key, checks that the skill has started, waits
// for its end and then checks damage, button locks, pose and pools.
TEST_F(RosterTest, EachSkillFromItsKeyToItsEndDealsDpsTimesRatio) {
    auto row = [](Code code, bool aim, std::map<std::string, float> data) { return Row(code, 10, aim, data); };
    for (const SkillCase& c : Cases(row)) {
        SCOPED_TRACE(c.name);
        HeroController* hero = MakeHero(Prefab(c.folder, c.code), HeroRecord(c.code, c.heroClass, c.rows));
        ASSERT_TRUE(hero);
        ShootableObjectController* box = Box(c.box, c.boxSize);
        // Without an enemy a throw goes for the resting aim point: here, the box.
        hero->m_DefaultAimTarget->GetTransform()->SetPosition({c.box.x, c.box.y, 0});
        // The charge and the cooldown are checked right after the tap, before time moves on; by
        // the end of the longer waits they could no longer show that the press itself caused them.
        TapKey(c.button == 0 ? engine::KeyCode::E : engine::KeyCode::R);
        EXPECT_EQ(Button(c.button)->m_CurCharge, 0) << "the started skill takes its charge";
        EXPECT_TRUE(Button(c.button)->m_Progress->COUNTING) << "and starts its cooldown";
        Seconds(c.seconds);
        // The box starts with 10000 hit points. For the chakram the loss must be 100 * 2.5 = 250,
        // within half a point; a second hit from the same skill would double it and fail here.
        EXPECT_NEAR(10000 - box->m_HP, kDps * c.damage, 0.5f);
        // The other button is asked, since the pressed one has spent its charge and could be
        // refused for that reason alone.
        EXPECT_TRUE(Button(1 - c.button)->CanActive()) << "the end of the skill unlocks the buttons";
        EXPECT_TRUE(hero->m_CanResetPose);
        // The counts cannot be negative, so the sum is 0 only when each of the four kinds has
        // nothing left out of its pool.
        EXPECT_EQ(Out<ChakramController>() + Out<RocketLauncherController>() + Out<MegaBulletController>() +
                      Out<BulletController>(),
                  0)
            << "every skill object is back in its pool";
        // The box and the hero go first, a few frames run, and then the pool is emptied, so the
        // next hero starts without this one's objects in the scene or in the pool.
        engine::Destroy(box->GetGameObject());
        engine::Destroy(hero->GetGameObject());
        Seconds(0.1f);
        engine::ObjectPool::Instance().Clear();
        // The buttons belong to the fixture and outlive the hero. Their charge and cooldown are
        // put back by hand so that the next case's tap does not meet a button this case has used
        // up.
        for (int i = 0; i < 2; ++i) {
            Button(i)->m_CurCharge = 1;
            Button(i)->m_Progress->COUNTING = false;
        }
    }
}

// Builds a hero from rows that are short of keys or hold values below a floor, then reads the
// resulting fields. What a missing key means differs from skill to skill: some ratios become 1,
// others stay 0.
TEST_F(RosterTest, SkillNumbersComeFromTheRowsWithTheirFloors) {
    struct Case {
        const char* name;
        const char* folder;
        const char* code;
        HeroClass heroClass;
        std::vector<HeroSkill> rows;
        bool duel;
        // An ASSERT that fails inside one of these functions returns from that function alone, so
        // the loop still destroys the hero and goes on to the next case.
        std::function<void(HeroController*)> check;
    };
    const std::vector<Case> cases = {
        {"Gunnar raises a missing ratio to 1 and a short reach to 4", "Assault", "Gunnar", HeroClass::Assault,
         {Row(Code::Chakram, 9, false, {{"range", 3}}), Row(Code::FlashBang, 9, false, {{"dmg", 2}, {"dmg_pvp", 5}})},
         true,
         [](HeroController* h) {
             auto* g = dynamic_cast<HeroGunnar*>(h);
             ASSERT_TRUE(g);
             // The Chakram row has no "dmg", which gives 1 here, and its range of 3 is lifted to
             // 4.
             EXPECT_FLOAT_EQ(g->m_ChakramDamRatio, 1);
             EXPECT_FLOAT_EQ(g->m_ChakramSubRange, 4);
             // FlashBang carries both "dmg" 2 and "dmg_pvp" 5; in PvP mode the second one is used.
             EXPECT_FLOAT_EQ(g->m_FlashBangDamRatio, 5) << "a duel reads the twin";
         }},
        {"Bob's time and range floors", "Tanker", "Bob", HeroClass::Tanker,
         {Row(Code::SmashingSolo, 9, false, {}), Row(Code::EnterSandman, 9, false, {{"time", 0.5f}, {"range", 1.5f}})},
         false,
         [](HeroController* h) {
             auto* b = dynamic_cast<HeroBob*>(h);
             ASSERT_TRUE(b);
             EXPECT_FLOAT_EQ(b->m_SmashingSoloDamRatio, 0) << "a missing ratio deals nothing";
             // Both values lie below their floors: a time of 0.5 becomes 1 and a range of 1.5
             // becomes 2.
             EXPECT_FLOAT_EQ(b->m_TimeEnterSandman, 1);
             EXPECT_FLOAT_EQ(b->m_SkillEnterSandmanCollider->m_Range, 2);
             EXPECT_FLOAT_EQ(b->m_StackValueMax, 300 * 0.0f) << "no passive: no bar";
         }},
        {"Riza's sub ratio and range floors", "Sniper", "Riza", HeroClass::Sniper,
         {Row(Code::Hawkeye, 9, false, {{"range", 3}}), Row(Code::SplitShot, 9, false, {{"dmg", 2}})},
         false,
         [](HeroController* h) {
             auto* r = dynamic_cast<HeroRiza*>(h);
             ASSERT_TRUE(r);
             EXPECT_FLOAT_EQ(r->m_HawkeyeRange, 4);
             // The SplitShot row has a "dmg" but no "value", and the sub ratio then falls to 0.25.
             // The Hawkeye row has no "dmg", so its ratio becomes 1.
             EXPECT_FLOAT_EQ(r->m_SplitShotSubDamRatio, 0.25f);
             EXPECT_FLOAT_EQ(r->m_HawkeyeDamRatio, 1);
         }},
        {"Skar's passive floor", "Merc", "Skar", HeroClass::Merc,
         {Row(Code::BerserkerRage, 9, false, {{"value", 1}, {"time", 3}}), Row(Code::Punish, 9, false, {{"value", 2}})},
         false,
         [](HeroController* h) {
             auto* s = dynamic_cast<HeroSkar*>(h);
             ASSERT_TRUE(s);
             EXPECT_FLOAT_EQ(s->m_PassiveValue, 0.1f);
             EXPECT_FLOAT_EQ(s->m_TimeBerserkerRage, 3);
             EXPECT_FLOAT_EQ(s->m_TimePunish, 0) << "a missing time reads as 0";
         }},
        {"Jenny's melt lasts at least 1 s", "Sniper", "Jenny", HeroClass::Sniper,
         {Row(Code::Melt, 9, false, {{"time", 0.3f}}), Row(Code::MegaBullet, 9, true, {})},
         false,
         [](HeroController* h) {
             auto* j = h->GetGameObject()->GetComponent<HeroJenny>();
             ASSERT_TRUE(j);
             EXPECT_FLOAT_EQ(j->m_TimeMelt, 1);
             EXPECT_FLOAT_EQ(j->m_MegaBulletDamRatio, 0);
         }},
        {"Mia falls back when a row is missing", "Hitman", "Mia", HeroClass::Hitman,
         {Row(Code::Blink, 9, false, {{"speed", 40}})},
         false,
         [](HeroController* h) {
             auto* m = h->GetGameObject()->GetComponent<HeroMia>();
             ASSERT_TRUE(m);
             // The Blink row is there with speed 40, yet 30 is expected: with one of the two rows
             // missing, the numbers of the present row are not used either.
             EXPECT_FLOAT_EQ(m->m_SpeedBlink, 30);
             EXPECT_FLOAT_EQ(m->m_TimeBlink, 0.2f);
             EXPECT_FLOAT_EQ(m->m_SilentSlashDamRatio, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode must be set before the hero is made, because the numbers are read from the rows
        // while it is being set up.
        GameDataManager::getInstance()->m_GameMode = c.duel ? GameMode::PvP : GameMode::StoryMode;
        HeroController* hero = MakeHero(Prefab(c.folder, c.code), HeroRecord(c.code, c.heroClass, c.rows));
        ASSERT_TRUE(hero);
        c.check(hero);
        engine::Destroy(hero->GetGameObject());
        Seconds(0.05f);
        GameDataManager::getInstance()->m_GameMode = GameMode::StoryMode;
    }
}

// Both buffs are started one after the other, with 2 s for BerserkerRage and 3 s for Punish, so
// there is a stretch with both, one with Punish alone and one with neither. The fire rate must
// come back with the first timer and the crit chance must be back after the second.
TEST_F(RosterTest, SkarsBuffsRunTogetherAndEndOnTheirOwnTimers) {
    auto record = HeroRecord("Skar", HeroClass::Merc,
                             {Row(Code::BerserkerRage, 9, false, {{"value", 1}, {"time", 2}}),
                              Row(Code::Punish, 9, false, {{"value", 1}, {"time", 3}})});
    // The chance has to be above zero for the buff to show, as doubling zero changes nothing.
    record->m_CritChance = 0.1f;
    auto* skar = dynamic_cast<HeroSkar*>(MakeHero(Prefab("Merc", "Skar"), record));
    ASSERT_TRUE(skar);
    // Taken before the first press; after it the weapon already carries the buffed rate.
    const float rate = skar->m_CurrentWeapon->m_Rate;
    const int magazine = skar->m_CurrentWeapon->m_Bullets;
    TapKey(engine::KeyCode::E);
    TapKey(engine::KeyCode::R);
    EXPECT_TRUE(skar->IS_BERSERKER_RAGING);
    EXPECT_TRUE(skar->IS_PUNISHING);
    // A row value of 1 adds the whole base once more: the rate doubles, and the crit chance goes
    // from 0.1 to 0.2.
    EXPECT_FLOAT_EQ(skar->m_CurrentWeapon->m_Rate, rate * 2);
    EXPECT_FLOAT_EQ(skar->m_HeroDataCurrent->m_CritChance, 0.2f);
    // 2.2 s falls between the two ends at 2 s and 3 s; the later wait of one more second passes
    // the second end.
    Seconds(2.2f);
    EXPECT_FALSE(skar->IS_BERSERKER_RAGING);
    EXPECT_TRUE(skar->IS_PUNISHING) << "each buff ends on its own timer";
    EXPECT_FLOAT_EQ(skar->m_CurrentWeapon->m_Rate, rate);
    EXPECT_EQ(skar->m_CurrentWeapon->m_Bullets, magazine) << "the magazine ends as it was";
    EXPECT_FALSE(skar->m_CanResetPose) << "the pose stays locked while Punish runs";
    Seconds(1);
    EXPECT_FALSE(skar->IS_PUNISHING);
    EXPECT_FLOAT_EQ(skar->m_HeroDataCurrent->m_CritChance, 0.1f);
    EXPECT_TRUE(skar->m_CanResetPose);
}

// The gun number is fixed first so that the opening side is known, and the third call must give
// the same name as the first.
TEST_F(RosterTest, SkarsAttacksAlternateGunsAndTracks) {
    auto* skar = dynamic_cast<HeroSkar*>(
        MakeHero(Prefab("Merc", "Skar"), HeroRecord("Skar", HeroClass::Merc,
                                                    {Row(Code::BerserkerRage, 9, false, {}), Row(Code::Punish, 9, false, {})})));
    ASSERT_TRUE(skar);
    skar->m_CurShootingGun = 1;
    // Each call moves on to the other gun, so the names are stored in call order before being
    // compared; an extra call in between would swap the sides.
    const std::string first = skar->GetAnimAttack();
    const std::string second = skar->GetAnimAttack();
    const std::string third = skar->GetAnimAttack();
    EXPECT_EQ(first, skar->GetAnimNameByWeaponPose("attack_L"));
    EXPECT_EQ(second, skar->GetAnimNameByWeaponPose("attack_R"));
    EXPECT_EQ(third, first);
}

// The target overlaps the box the whole time, so contact alone cannot explain a loss of hit
// points: it has to follow from Refresh, once per call.
TEST_F(RosterTest, MeleeBoxHurtsEachTargetOncePerBlow) {
    auto* rocket = dynamic_cast<HeroRocket*>(MakeHero(
        Prefab("Tanker", "Rocket"),
        HeroRecord("Rocket", HeroClass::Tanker, {Row(Code::KirinFist, 9, false, {{"dmg", 1}}), Row(Code::KiBarrier, 9, false, {})})));
    ASSERT_TRUE(rocket);
    WeaponDamBox* box = rocket->m_HeroDamBox.Get();
    ASSERT_TRUE(box);
    ShootableObjectController* target = Box({0.9f, 1}, {0.6f, 2});
    // A plain 50 makes the blows easy to count from the target's loss: 50 after the first, 100
    // after the second.
    rocket->m_HeroDataCurrent->m_Dmg = 50;
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(target->m_HP, 10000) << "no blow, no damage";
    box->Refresh();
    // Half a second covers many physics steps with the two still touching; a box that did not
    // remember whom it had hurt would take 50 again and again.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(target->m_HP, 10000 - 50) << "one blow hurts once while the box keeps touching";
    // No EndBlow comes between the two blows: Refresh by itself starts a new one and makes the
    // same target count again.
    box->Refresh();
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(target->m_HP, 10000 - 100) << "a new blow hurts again";
    box->EndBlow();
}

// A hit of 100 must cost the hero 50, give or take 1. The barrier's row has an empty data map, so
// its five seconds do not come from there.
TEST_F(RosterTest, KiBarrierHalvesTheDamage) {
    auto* rocket = dynamic_cast<HeroRocket*>(MakeHero(
        Prefab("Tanker", "Rocket"),
        HeroRecord("Rocket", HeroClass::Tanker, {Row(Code::KirinFist, 9, false, {{"dmg", 1}}), Row(Code::KiBarrier, 9, false, {})})));
    ASSERT_TRUE(rocket);
    TapKey(engine::KeyCode::R);
    EXPECT_TRUE(rocket->m_IsKiBarriering);
    const float before = rocket->m_HeroDataCurrent->m_HP;
    DamModel hit;
    hit.m_Dam = 100;
    hit.m_InstanceID = 999001;
    hit.m_Knockback = 0;
    rocket->DoHitted(hit, nullptr);
    EXPECT_NEAR(before - rocket->m_HeroDataCurrent->m_HP, 50, 1);
    // Just past the five seconds; a longer wait would also let a barrier pass that lasts too long.
    Seconds(5.2f);
    EXPECT_FALSE(rocket->m_IsKiBarriering) << "it lasts 5 s";
}

// The directions lie 7.5 degrees apart and are centred on the aim, so the angle is (index - (count
// - 1) / 2) * 7.5. For index 0 of 5 that is (0 - 2) * 7.5 = -15, and the middle knife keeps the
// aim.
TEST_F(RosterTest, LowkeysFanGrowsWithTheEvolveLevel) {
    struct Case {
        int count, index;
        float degrees;
    };
    const Case cases[] = {{3, 0, -7.5f}, {3, 1, 0}, {3, 2, 7.5f}, {5, 0, -15}, {5, 4, 15}};
    for (const Case& c : cases) {
        // Packs both numbers into one for the failure message: 54 means index 4 of 5.
        SCOPED_TRACE(c.count * 10 + c.index);
        const engine::Vec2 d = HeroLowkey::FanDirection({1, 0}, c.index, c.count);
        // The base direction points along x, so the measured angle is the knife's offset itself;
        // the factor turns radians into degrees.
        EXPECT_NEAR(std::atan2(d.y, d.x) * 57.29578f, c.degrees, 1e-3f);
    }
}

}  // namespace
