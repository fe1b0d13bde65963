// The perks of a run on the hero: each stat kind applied to the hero's records and gun, the head-shot
// ramp, kill effects and the aura shield, the room-clear heal and the two pick-up items.
#include <gtest/gtest.h>

#include <functional>

#include "HeroFixture.h"
#include "enemies/ZombieController.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "perks/PerkComponents.h"
#include "perks/PerkSnowEye.h"
#include "roster/Pets.h"
#include "roster/RosterComponents.h"
#include "weapons/GunDPS.h"
#include "weapons/WeaponsComponents.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkStatSupport.h"

namespace {

using herotest::HeroTest;

// Builds a perk from its stat names as text, so the name lookup is tested along with the effect.
// The second stat is filled in only when a sub type is given.
std::shared_ptr<PerkModel> Perk(const char* type, float value, const char* subType = nullptr, float subValue = 0) {
    auto perk = std::make_shared<PerkModel>();
    perk->m_MainStat = std::make_shared<PerkStatSupportModel>();
    perk->m_MainStat->m_SupportType = PerkStatSupportFromName(type);
    perk->m_MainStat->m_SupportValue = value;
    if (subType) {
        perk->m_SubStat = std::make_shared<PerkStatSupportModel>();
        perk->m_SubStat->m_SupportType = PerkStatSupportFromName(subType);
        perk->m_SubStat->m_SupportValue = subValue;
    }
    return perk;
}

class HeroPerkTest : public HeroTest {
protected:
    // Gives a hero on the ground with its mission started. Its health is halved last, so with the
    // default values the maximum is 1000 and the current health 500, and both healing and changes
    // to the maximum can be told apart.
    HeroController* Hero(float hp = 1000, float dmg = 10) {
        Floor();
        HeroController* hero = MakeHero(0, 0.5f, Record(hp, dmg));
        Step(5);
        hero->StartMission();
        Step(2);
        hero->m_HeroDataCurrent->m_HP = hp / 2;  // room to heal
        return hero;
    }
};

TEST_F(HeroPerkTest, EachStatKindChangesItsValueAndNothingElse) {
    struct Case {
        const char* type;
        float value;
        std::function<float(HeroController&)> read;
        float expected;
    };
    // The readers take a pointer to a member and look it up only when called, because the table is
    // built before any hero exists. `cur` reads the hero's current record.
    auto cur = [](auto field) { return [field](HeroController& h) { return h.m_HeroDataCurrent.get()->*field; }; };
    // Reads the held gun in the same way, with a cast because the gun's fields are not all of the
    // type float.
    auto gun = [](auto field) { return [field](HeroController& h) { return static_cast<float>(h.m_CurrentWeapon.get()->*field); }; };
    // Damage, maximum health and speed grow by a share of their own value: 10 x 1.5 = 15, 1000 x
    // 1.2 = 1200 and 6 x 1.5 = 9. Healing is a share of the maximum, so 500 + 0.15 x 1000 = 650.
    // An unknown kind leaves the damage at 10.
    const Case cases[] = {
        {"armor", 0.1f, cur(&HeroModel::m_Stat_Armor), 0.1f},
        {"crit_chance", 0.2f, cur(&HeroModel::m_CritChance), 0.2f},
        {"crit_value", 0.5f, cur(&HeroModel::m_Crit), 0.5f},
        {"attack_damage", 0.5f, cur(&HeroModel::m_Dmg), 15},
        {"hp_max", 0.2f, [](HeroController& h) { return h.m_HeroData->m_HP; }, 1200},
        {"hp_max", 0.2f, cur(&HeroModel::m_HP), 500},  // the maximum only
        {"current_hp", 0.15f, cur(&HeroModel::m_HP), 650},
        {"move_speed", -0.3f, cur(&HeroModel::m_MoveSpeed), 6},  // never slower
        {"move_speed", 0.5f, cur(&HeroModel::m_MoveSpeed), 9},
        {"jump_count", 3.9f, cur(&HeroModel::m_JumpCount), 3},
        {"size_scale", 1.5f, [](HeroController& h) { return h.GetTransform()->GetLocalScale().x; }, 1.5f},
        {"kill_aoe_fire", 0.3f, cur(&HeroModel::m_Stat_KillFX_AOE_Fire), 0.3f},
        {"band_aid", 0.1f, cur(&HeroModel::m_Stat_BandAid), 0.1f},
        {"attack_rate", 0.5f, gun(&WeaponModel::m_Rate), 3},
        {"piercing", 2.7f, gun(&WeaponModel::m_Stat_Pierce), 3},
        {"ground_reflect", 2, gun(&WeaponModel::m_Stat_GroundReflect), 2},
        {"boomerang_bullet", 1, gun(&WeaponModel::m_Stat_Boomerang), 1},
        {"boomerang_bullet", 0, gun(&WeaponModel::m_Stat_Boomerang), 0},
        {"bullet_speed", 0.5f, gun(&WeaponModel::m_BulletSpeed), 60},
        {"spread_bullet_count", 2, gun(&WeaponModel::m_Stat_SpreadBulletCount), 2},
        {"venom_shot", 0.2f, gun(&WeaponModel::m_Stat_FXPoison), 0.2f},
        {"napalm_shot", 0.2f, gun(&WeaponModel::m_Stat_FXFire), 0.2f},
        {"split_at_impact", 1, gun(&WeaponModel::m_Stat_SplitAtImpact), 1},
        {"no_such_kind", 5, cur(&HeroModel::m_Dmg), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
        HeroController* hero = Hero();
        hero->ApplyPerk(Perk(c.type, c.value));
        EXPECT_NEAR(c.read(*hero), c.expected, 1e-4f);
        hero->GetGameObject()->SetActive(false);
    }
}

// One perk can carry two effects: the main stat sets the shield's kill count and the sub stat the
// damage reduction. It still counts as one entry in the list, so the list holds two after the
// second perk.
TEST_F(HeroPerkTest, FlagPerksSetTheirSwitchAndRate) {
    HeroController* hero = Hero();
    hero->ApplyPerk(Perk("aura_shield", 3, "turtle", 0.25f));
    EXPECT_TRUE(hero->ActivateAuraShield);
    EXPECT_FLOAT_EQ(hero->AuraShieldCountCondition, 3);
    EXPECT_TRUE(hero->ActivateTurtle);
    EXPECT_FLOAT_EQ(hero->TitanDamReduce, 0.25f);
    hero->ApplyPerk(Perk("sisu", 2));
    EXPECT_TRUE(hero->ActivateIzanami);
    EXPECT_EQ(hero->SisuCount, 1);
    EXPECT_FLOAT_EQ(hero->SisuOnCondition, 2);
    EXPECT_EQ(hero->m_ListPerks.size(), 2u);
    auto instant = Perk("homing_shot", 1);
    // An instant perk takes effect like the others, but it is not added to the list of perks held.
    instant->m_IsInstant = true;
    hero->ApplyPerk(instant);
    EXPECT_TRUE(hero->ActivateHomingShot);
    EXPECT_EQ(hero->m_ListPerks.size(), 2u);  // instant perks are not kept
}

TEST_F(HeroPerkTest, CompanionAndExtraGunPerksBringTheirPiecesFromTheShippedTemplates) {
    // Points the engine at the shipped assets, since these pieces are made from real templates.
    // The component types have to be registered before the first template is loaded.
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    RegisterWeaponsComponents();
    RegisterPerkComponents();
    RegisterRosterComponents();
    struct Case {
        const char* type;
        float value;
        std::function<bool(HeroController&)> hasPiece;
    };
    // Most rows read a field of the hero, while the snoweye row searches the whole scene for its
    // component. The dragon row checks the holder, then the list, then the first pet, in that
    // order, so that a missing piece fails the check instead of crashing.
    const Case cases[] = {
        {"flame_thrower", 0.5f, [](HeroController& h) { return static_cast<bool>(h.m_FireThrowerGun); }},
        {"snoweye", 0.4f, [](HeroController&) { return !engine::FindObjectsOfType<PerkSnowEye>().empty(); }},
        {"dragoncompanion", 0.5f,
         [](HeroController& h) { return h.m_PetHolder && !h.m_PetHolder->m_Pet.empty() && h.m_PetHolder->m_Pet[0]; }},
        {"merryxmas", 1, [](HeroController& h) { return h.CanCreateXmasTree(); }},
        {"firecracker", 1, [](HeroController& h) { return static_cast<bool>(h.m_FireCrackerPrefab); }},
        {"glaciershot", 1, [](HeroController& h) { return static_cast<bool>(h.m_BlizzardPrefab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        HeroController* hero = Hero();
        hero->ApplyPerk(Perk(c.type, c.value));
        Step(0.1f);
        EXPECT_TRUE(c.hasPiece(*hero));
        engine::Destroy(hero->GetGameObject());
        Step(0.02f);
    }
}

// Applies another perk after the frag perk, because a switch worked out anew for each perk would
// be lost at that point.
TEST_F(HeroPerkTest, TheFragSwitchOfAFragPerkStaysSet) {
    for (const char* type : {"shrapnel_shot", "frag_count"}) {
        SCOPED_TRACE(type);
        HeroController* hero = Hero();
        hero->ApplyPerk(Perk(type, 2));
        EXPECT_TRUE(hero->m_FragSpawnOn);
        hero->ApplyPerk(Perk("armor", 1));
        EXPECT_TRUE(hero->m_FragSpawnOn);  // nor does a later perk clear it
        hero->GetGameObject()->SetActive(false);
    }
}

// A chance of 0.1 means certainty after 1 / 0.1 = 10 hits. The rate starts at 1 percent on the
// first hit and reaches 100 on the tenth.
TEST_F(HeroPerkTest, TheHeadShotRampClimbsFromOnePercentToCertaintyAndRestartsOnAHeadShot) {
    HeroController* hero = Hero();
    hero->ApplyPerk(Perk("head_shot_chance", 0.1f));
    hero->HitCount();
    EXPECT_NEAR(hero->m_HeadShotRealTimeRate, 1, 1e-3f);
    // Starts at 2 because one hit has already been counted above, which makes ten in all.
    for (int i = 2; i <= 10; ++i) hero->HitCount();
    EXPECT_NEAR(hero->m_HeadShotRealTimeRate, 100, 1e-3f);
    // The reset goes by name: another perk's name leaves the ramp alone, and only "HeadShot" sets
    // both the count and the rate back to zero.
    hero->ResetBulletPossibilityPerk("Gambit");
    EXPECT_NEAR(hero->m_HeadShotRealTimeRate, 100, 1e-3f);
    hero->ResetBulletPossibilityPerk("HeadShot");
    EXPECT_EQ(hero->HeadShotCount, 0);
    EXPECT_EQ(hero->m_HeadShotRealTimeRate, 0);
}

TEST_F(HeroPerkTest, AHeadShotChanceOfOneOrOfNothingNeverDividesByZero) {
    struct Case {
        float chance;
        float rate;
    };
    // With a chance of 1 the ramp is one hit long, so its first and last points fall together and
    // a curve drawn through both would divide by zero. A chance of 1 or more gives 100 at once,
    // and zero or less stays at 0.
    for (const Case c : {Case{1, 100}, Case{2, 100}, Case{-0.5f, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.chance);
        HeroController* hero = Hero();
        hero->ApplyPerk(Perk("head_shot_chance", c.chance));
        for (int i = 0; i < 3; ++i) hero->HitCount();
        EXPECT_TRUE(std::isfinite(hero->m_HeadShotRealTimeRate));
        EXPECT_FLOAT_EQ(hero->m_HeadShotRealTimeRate, c.rate);
        hero->GetGameObject()->SetActive(false);
    }
    EXPECT_FLOAT_EQ(ParabolEquation(1, 1).CalculateEquation(1), 100);
    // 1.0f / 0.0f is infinity, the ramp length that a chance of zero would lead to.
    EXPECT_TRUE(std::isfinite(ParabolEquation(1, 1.0f / 0.0f).CalculateEquation(3)));
}

// The third kill raises the shield and the count goes back to zero. The fourth falls while the
// shield is up, so the count is still zero afterwards.
TEST_F(HeroPerkTest, TheAuraShieldComesUpOnTheThirdKillWhileDownAndKillsWhileUpAreNotCounted) {
    HeroController* hero = Hero();
    hero->ApplyPerk(Perk("aura_shield", 3));
    hero->KillCount();
    hero->KillCount();
    EXPECT_FALSE(hero->m_AuraShieldOn);
    hero->KillCount();
    EXPECT_TRUE(hero->m_AuraShieldOn);
    hero->KillCount();
    EXPECT_EQ(hero->m_KillCount, 0);
    hero->TurnOffAuraShield();
    EXPECT_FALSE(hero->m_AuraShieldOn);
}

TEST_F(HeroPerkTest, AbsorbRaisesTheMaximumOnAKill) {
    HeroController* hero = Hero();
    hero->ApplyPerk(Perk("absorb", 0.01f));
    ZombieController* enemy = engine::GameObject::Create("Zombie")->AddComponent<ZombieController>();
    hero->DoEffectPerkZombieDie(enemy);
    // One percent of the maximum of 1000 is 10, and it is added to the maximum and to the current
    // health, so the hero also gains 10 points from the kill.
    EXPECT_FLOAT_EQ(hero->m_HeroData->m_HP, 1010);
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 510);
}

// The first room clear, before any perk, must heal nothing. With both stats the heal is 1000 x
// 0.1, raised by half to 150, which takes 500 to 650.
TEST_F(HeroPerkTest, TheBandAidHealsOnARoomClear) {
    HeroController* hero = Hero();
    hero->ApplyEffectRoomClear();
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 500);
    hero->ApplyPerk(Perk("band_aid", 0.1f, "bonus_healing", 0.5f));
    hero->ApplyEffectRoomClear();
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 650);
}

TEST_F(HeroPerkTest, TheHPItemHealsInEightStepsOverTwoSecondsWithAFloor) {
    struct Case {
        float maxHP;
        float perStep;
    };
    // Eight steps of 150 make 1200, which is 30 percent of 4000. For the hero with 1000 the same
    // share would be 300, but it gets 8 x 62.5 = 500.
    for (const Case c : {Case{1000, 62.5f}, Case{4000, 150}}) {
        SCOPED_TRACE(c.maxHP);
        HeroController* hero = Hero(c.maxHP);
        // Starts almost at zero so that the full heal fits below the maximum in both rows.
        hero->m_HeroDataCurrent->m_HP = 1;
        hero->ApplyItem(ItemType::ItemHP);
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 1 + c.perStep);  // the first at once
        Seconds(2);
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 1 + 8 * c.perStep);
        hero->GetGameObject()->SetActive(false);
    }
}

// Each item gives 0.5 and runs on its own ten-second clock. The second is taken at 5 seconds, so
// at 10.1 only the first has run out, and at 15.1 both have. The extra tenth keeps the checks
// clear of the exact moment of expiry.
TEST_F(HeroPerkTest, SpeedItemsStackAndWearOffOneByOne) {
    HeroController* hero = Hero();
    hero->ApplyItem(ItemType::ItemSpeed);
    Seconds(5);
    hero->ApplyItem(ItemType::ItemSpeed);
    EXPECT_FLOAT_EQ(hero->m_SpeedBuff, 1.0f);
    Seconds(5.1f);
    EXPECT_FLOAT_EQ(hero->m_SpeedBuff, 0.5f);
    Seconds(5);
    EXPECT_FLOAT_EQ(hero->m_SpeedBuff, 0);
}

}  // namespace
