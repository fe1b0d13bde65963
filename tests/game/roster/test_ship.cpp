// The jet craft: made from its template through the ship's hero record, it keeps the player's damage per
// second with its own gun, shows the shield first and the rockets second, fires a salvo of three homing
// rockets, and its shield takes the hits until it breaks and bursts.
#include <gtest/gtest.h>

#include "RosterFixture.h"
#include "content/GameUtils.h"
#include "roster/PenguinJetController.h"

namespace {

using rostertest::HankTest;
using Code = HeroSkill::NameCode;

class ShipTest : public HankTest {
protected:
    // Failures are recorded with EXPECT and a null return, since ASSERT only works in functions
    // that return nothing; the tests check the pointer themselves. The control and the hero data
    // are set before StartMission, with a pause to let the craft settle.
    PenguinJetController* MakeShip() {
        GameUtils::HeroTemplate ship = GameUtils::LoadPrefabShip();
        EXPECT_TRUE(ship.prefab);
        if (!ship.prefab) return nullptr;
        engine::GameObject* object = engine::Instantiate(ship.prefab, engine::Vec3{0, 0.05f, 0});
        auto* craft = object->GetComponent<PenguinJetController>();
        EXPECT_TRUE(craft);
        if (!craft) return nullptr;
        craft->IS_INGAME = true;
        craft->SetHeroControl(handler);
        craft->SetHeroData(Record(HankRows()));  // the player's hero: 100 damage per second
        Seconds(0.3f);
        craft->StartMission();
        Seconds(0.1f);
        return craft;
    }
};

// The record handed in is Hank's, with Hank's rows, yet the buttons must show the craft's two
// skills and the weapon must be its own gun. The damage per second alone has to match the player's
// hero.
TEST_F(ShipTest, TheCraftKeepsTheHerosDpsAndShowsItsOwnSkills) {
    PenguinJetController* craft = MakeShip();
    ASSERT_TRUE(craft);
    EXPECT_EQ(craft->m_CurrentWeapon->m_NameCode, "PenguinGun");
    EXPECT_NEAR(craft->m_HeroData->GetDPS(), kDps, 1e-3f);
    EXPECT_EQ(Button(0)->m_SkillData->m_NameCode, Code::IonShield_Ship);
    EXPECT_EQ(Button(1)->m_SkillData->m_NameCode, Code::RocketLauncher_Ship);
    EXPECT_FLOAT_EQ(craft->m_HeroData->m_MoveSpeed, 7 * PenguinJetController::kSpeedFactor);
    EXPECT_TRUE(craft->m_HeroAnimHolder) << "the hero sits in it";
}

TEST_F(ShipTest, SalvoOfThreeRocketsEachOneSecondOfFire) {
    PenguinJetController* craft = MakeShip();
    ASSERT_TRUE(craft);
    ShootableObjectController* box = Box({12, 0.5f}, {2, 3});
    Step([](engine::Input& in) { in.InjectKeyDown(engine::KeyCode::R); });
    Step([](engine::Input& in) { in.InjectKeyUp(engine::KeyCode::R); });
    // Long enough for the third launch at 0.4 s. The count also needs the rockets still in flight,
    // because one back in its pool would be left out.
    Seconds(0.6f);
    int launched = 0;
    for (FollowRocket* rocket : engine::FindObjectsOfType<FollowRocket>())
        if (!engine::ObjectPool::Instance().IsParked(rocket->GetGameObject())) ++launched;
    EXPECT_EQ(launched, 3) << "rockets leave at 0, 0.2 and 0.4 s";
    Seconds(2);
    // Each rocket deals one second of fire, so the box loses 3 * 100 = 300.
    EXPECT_NEAR(10000 - box->m_HP, 3 * kDps, 1) << "no enemy: all three fly straight into the box";
    EXPECT_TRUE(craft->m_CanResetPose) << "the salvo has ended";
}

TEST_F(ShipTest, ShieldTakesTheHitsThenBreaksAndBursts) {
    PenguinJetController* craft = MakeShip();
    ASSERT_TRUE(craft);
    TapKey(engine::KeyCode::E);
    ASSERT_TRUE(craft->m_IsIonShielding);
    const float hp = craft->m_HeroDataCurrent->m_HP;
    // The shield holds 0.2 * 300 = 60. The first hit of 40 leaves 20, the repeated one takes
    // nothing, and 30 then breaks it. Had the repeat counted, the shield would already have gone
    // at 80.
    EXPECT_FLOAT_EQ(craft->m_ShieldBloodMax, 0.2f * 300);
    struct Hit {
        const char* name;
        float damage;
        bool shielding;
    };
    const Hit hits[] = {{"a hit the shield takes", 40, true}, {"the same damage id again: refused", 40, true},
                        {"a hit past its hit points breaks it", 30, false}};
    int id = 777000;
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.name);
        DamModel dam;
        dam.m_Dam = h.damage;
        dam.m_Knockback = 0;
        // The case's name decides the id: one containing "again" reuses the last id, the others
        // take a new one, giving 777001, 777001 and 777002.
        dam.m_InstanceID = std::string(h.name).find("again") != std::string::npos ? id : ++id;
        craft->DoHitted(dam, nullptr);
        EXPECT_EQ(craft->m_IsIonShielding, h.shielding);
    }
    // The last hit went 10 past what the shield had left, and that rest is not passed on to the
    // craft.
    EXPECT_FLOAT_EQ(craft->m_HeroDataCurrent->m_HP, hp) << "the craft itself took nothing";
    DamModel after;
    after.m_Dam = 10;
    after.m_Knockback = 0;
    // Needs a fresh id, or the hit would be refused as a repeat and prove nothing about the
    // missing shield.
    after.m_InstanceID = ++id;
    craft->DoHitted(after, nullptr);
    EXPECT_LT(craft->m_HeroDataCurrent->m_HP, hp) << "without the shield the hits land again";
}

}  // namespace
