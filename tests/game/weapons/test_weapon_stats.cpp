// A worn weapon item sets the gun's rate, shown attack and damage from its stats.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "progression/EquipmentModel.h"
#include "progression/EquipmentStat.h"
#include "weapons/WeaponModel.h"

namespace {

// Checks how a gun's stats come out of an item, out of cloning and out of firing arithmetic. Stat
// and Item build the small stat lists that LoadStat reads, and the tests then compare the gun's
// public fields with exact numbers. Several tests are tables: each row names its case, and a fresh
// gun is built for each row so that nothing carries over. The normalising tests rely on order,
// since fields are spoiled after construction and the repaired values are looked for in the clone.
EquipmentStat Stat(ItemStatType type, float value, ItemStatOperator op = ItemStatOperator::add) {
    EquipmentStat stat;
    stat.m_StatType = type;
    stat.m_Operator = op;
    stat.value = value;
    return stat;
}

// The list sits behind a shared_ptr, so a gun can hold the same list as the item; the pointer
// comparison after LoadStat depends on that.
EquipmentModel Item(std::vector<EquipmentStat> stats) {
    EquipmentModel item;
    item.m_Stats = std::make_shared<std::vector<EquipmentStat>>(std::move(stats));
    return item;
}

TEST(WeaponStatsTest, LoadStatTakesRateAttackAndDamageFromTheItem) {
    struct Case {
        const char* name;
        // Empty means the item carries no atk_dmg stat at all, which is a different case from a
        // factor of zero.
        std::optional<ItemStatOperator> factor;
        float dmg;
    };
    const Case cases[] = {
        {"percent factor multiplies", ItemStatOperator::percent, 120},
        {"add factor adds", ItemStatOperator::add, 101.2f},
        {"no factor keeps the gun's damage", std::nullopt, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EquipmentStat> stats{Stat(ItemStatType::weapon_attack, 100),
                                         Stat(ItemStatType::weapon_rate, 4)};
        if (c.factor) stats.push_back(Stat(ItemStatType::atk_dmg, 1.2f, *c.factor));
        const EquipmentModel item = Item(stats);
        // The third and fourth arguments are the starting rate 2 and damage 9. Both differ from
        // the item's 4 and 100, so a value that was not loaded shows up.
        WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 30);
        gun.LoadStat(item);
        // With attack 100 and a factor of 1.2, percent gives 100 * 1.2 = 120 and add gives 100 +
        // 1.2 = 101.2. Without a factor the weapon_attack of 100 does not reach m_Dmg, which stays
        // at 9.
        EXPECT_FLOAT_EQ(gun.m_Dmg, c.dmg);
        // The shown attack is the plain weapon_attack in all three cases; the factor does not
        // touch it.
        EXPECT_FLOAT_EQ(gun.m_DmgShow, 100);
        EXPECT_FLOAT_EQ(gun.m_Rate, 4);
        EXPECT_EQ(gun.m_Stats, item.m_Stats);  // shared with the item
    }
}

TEST(WeaponStatsTest, AnItemWithoutStatsLeavesTheGunAsItWas) {
    WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 30);
    gun.LoadStat(EquipmentModel{});
    EXPECT_FLOAT_EQ(gun.m_Dmg, 9);
    EXPECT_FLOAT_EQ(gun.m_Rate, 2);
    EXPECT_FLOAT_EQ(gun.m_DmgShow, 0);
}

}  // namespace

TEST(WeaponStatsTest, ConstructionFillsTheMagazineAndCloningRepairsTheRange) {
    WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 100);
    EXPECT_FLOAT_EQ(gun.m_CurBullets, 100);
    EXPECT_FLOAT_EQ(gun.m_Range, 15);
    EXPECT_EQ(gun.m_PoseType, 2);
    gun.m_Range = 4;  // a config row overwrites without normalising
    EXPECT_FLOAT_EQ(gun.m_Range, 4);
    // The assignment of 4 stays on the gun, and the repair to 10 appears on the copy that Clone
    // returns.
    EXPECT_FLOAT_EQ(gun.Clone()->m_Range, 10);
}

TEST(WeaponStatsTest, NormalisingClampsEveryValueIntoItsRange) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas in the table capture nothing; a
        // lambda with a capture would not convert.
        void (*set)(WeaponModel&);
        bool (*check)(const WeaponModel&);
    };
    const Case cases[] = {
        {"magazine above capacity", [](WeaponModel& g) { g.m_Bullets = 8; g.m_CurBullets = 12; },
         [](const WeaponModel& g) { return g.m_CurBullets == 8; }},
        {"negative magazine", [](WeaponModel& g) { g.m_Bullets = 8; g.m_CurBullets = -3; },
         [](const WeaponModel& g) { return g.m_CurBullets == 0; }},
        {"sub rarity above 20", [](WeaponModel& g) { g.m_SubRarity = 25; },
         [](const WeaponModel& g) { return g.m_SubRarity == 20; }},
        {"sub rarity below 0", [](WeaponModel& g) { g.m_SubRarity = -1; },
         [](const WeaponModel& g) { return g.m_SubRarity == 0; }},
        {"no bullet speed", [](WeaponModel& g) { g.m_BulletSpeed = 0; },
         [](const WeaponModel& g) { return g.m_BulletSpeed == 25; }},
        {"short sub range and no ratio", [](WeaponModel& g) { g.m_SubRange = 2; g.m_SubDamRatio = 0; },
         [](const WeaponModel& g) { return g.m_SubRange == 3 && g.m_SubDamRatio == 0.5f; }},
        {"no bullets per shot", [](WeaponModel& g) { g.m_BulletsPerShot = 0; g.m_Stat_MainBulletCount = 0; },
         [](const WeaponModel& g) { return g.m_BulletsPerShot == 1 && g.m_Stat_MainBulletCount == 1; }},
        {"pose one stays", [](WeaponModel& g) { g.m_PoseType = 1; },
         [](const WeaponModel& g) { return g.m_PoseType == 1; }},
        {"ground contact forced, total damage copied",
         [](WeaponModel& g) { g.m_CollideWithGround = false; g.m_Dmg = 42; },
         [](const WeaponModel& g) { return g.m_CollideWithGround && g.m_TotalDamage == 42; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 30);
        // The bad value goes in after construction, so what is checked below is the work of
        // cloning and not of the constructor.
        c.set(gun);
        WeaponModel copy;
        gun.CloneInto(copy);
        EXPECT_TRUE(c.check(copy));
        // Clone has to normalise just as CloneInto does, so each row is checked through both.
        EXPECT_TRUE(c.check(*gun.Clone()));
    }
}

// The figure is the damage of a full magazine over the time to empty and reload it. In the first
// row 10 * 30 = 300 damage takes 30 / 5 = 6 seconds of fire plus 2 of reload, giving 37.5. Halves
// go to the even neighbour: 37.5 to 38, 2.5 down to 2, 3.5 up to 4. The last two rows would divide
// by zero, and the expected answer is 0.
TEST(WeaponStatsTest, DamagePerSecondRoundsHalvesToEven) {
    struct Case {
        float dmg;
        int bullets;
        float rate, reload;
        int perShot;
        float dps;
    };
    const Case cases[] = {
        {10, 30, 5, 2, 1, 38},  // 300 / 8 = 37.5
        {5, 1, 1, 1, 1, 2},     // 5 / 2 = 2.5
        {7, 1, 1, 1, 1, 4},     // 3.5
        {10, 30, 0, 2, 1, 0},   // a gun that cannot fire
        {10, 0, 5, 0, 1, 0},    // no magazine and no reload
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dmg << " x " << c.bullets << " rate " << c.rate);
        WeaponModel gun("gun", false, c.rate, c.dmg, false, true, false, false, 1, c.bullets);
        // Reload time and bullets per shot are set by hand after construction, before the first
        // calculation reads them.
        gun.m_Reload = c.reload;
        gun.m_BulletsPerShot = c.perShot;
        EXPECT_FLOAT_EQ(gun.calcDPSValue(), c.dps);
        EXPECT_FLOAT_EQ(gun.GetStat("DPS"), c.dps);
    }
}

TEST(WeaponStatsTest, StatKeysIgnoreCaseAndUnknownKeysGiveZero) {
    WeaponModel gun("gun", false, 3, 9, false, true, false, false, 1, 30);
    gun.m_Reload = 1.5f;
    EXPECT_FLOAT_EQ(gun.GetStat("Reload"), 1.5f);
    EXPECT_FLOAT_EQ(gun.GetStat("RATE"), 3);
    EXPECT_FLOAT_EQ(gun.GetStat("range"), 15);
    // The gun's damage is 9, so the 0 shows that "damage" is not a key and does not fall back to a
    // field.
    EXPECT_FLOAT_EQ(gun.GetStat("damage"), 0);
}

TEST(WeaponStatsTest, TheMagazineStaysWithinItsCapacity) {
    WeaponModel gun("gun", false, 3, 9, false, true, false, false, 1, 10);
    gun.SetNumberBullet(4);
    // 4 - 6 would be -2, and the count stops at 0; adding 25 to that then stops at the capacity of
    // 10.
    gun.AddBullet(-6);
    EXPECT_FLOAT_EQ(gun.m_CurBullets, 0);
    gun.AddBullet(25);
    EXPECT_FLOAT_EQ(gun.m_CurBullets, 10);
    // Lowering the count to 3 first makes the refill by ResetData visible.
    gun.SetNumberBullet(3);
    gun.ResetData();
    EXPECT_FLOAT_EQ(gun.m_CurBullets, 10);
}

TEST(WeaponStatsTest, EffectsAreListedIceElectricPoisonFire) {
    WeaponModel gun;
    EXPECT_TRUE(gun.GetListDamEffect().empty());
    // Fire is set before ice on purpose of the check: the list order is fixed and does not follow
    // the order of assignment. Effects left unset are not listed, hence two entries.
    gun.m_Stat_FXFire = 3;
    gun.m_Stat_FXIce = 1;
    DamEffectList effects = gun.GetListDamEffect();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].m_Type, DamEffect::Ice);
    EXPECT_EQ(effects[1].m_Type, DamEffect::Fire);
    EXPECT_FLOAT_EQ(effects[1].m_Value, 3);
}

TEST(WeaponStatsTest, DefaultGunsAreNamedDefaultInAnyCase) {
    WeaponModel gun;
    for (const char* name : {"Default", "DEFAULT", "default"}) {
        gun.m_Name = name;
        EXPECT_TRUE(gun.isDefault()) << name;
    }
    // The whole name has to match; beginning with "Default" is not enough.
    gun.m_Name = "Defaults";
    EXPECT_FALSE(gun.isDefault());
    EXPECT_EQ(gun.GetItemType(), SkinItemType::Weapon);
    // The first two numbers make the fire point and the next two the direction, so y of the point
    // is 2 and x of the direction is 3.
    FireDirect shot(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(shot.m_FirePoint.y, 2);
    EXPECT_FLOAT_EQ(shot.m_GunDirect.x, 3);
}
