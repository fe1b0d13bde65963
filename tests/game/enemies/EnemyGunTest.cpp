// Enemy gun records: the enumeration texts, a new record's defaults, copies, and the repository's mapper
// from the enemy weapon table (also reached through the enemy mapper's gun).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/DBHelper.h"
#include "data/tables/EnemyTables.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/EnemyModelQueries.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"
#include "game/app/AppTestEnv.h"

namespace {

// Each text goes through both parsers, so a row also checks the fallback of the enumeration it
// does not belong to: "aimshot" gives FireType::AimShot and, as it names no gun,
// EnemyGunType::Default. The gun type None is a value of its own, reached only by its text, while
// an empty or unknown text ends at Default.
TEST(EnemyGunTextTest, GunAndFireTypesParseIgnoringCaseWithTheirFallbacks) {
    const struct {
        const char* text;
        EnemyGunType gun;
        FireType fire;
    } cases[] = {
        {"Rifle", EnemyGunType::Rifle, FireType::None},
        {"SNIPER", EnemyGunType::Sniper, FireType::None},
        {"rocket", EnemyGunType::Rocket, FireType::None},
        {"none", EnemyGunType::None, FireType::None},
        {"", EnemyGunType::Default, FireType::None},
        {"laser", EnemyGunType::Default, FireType::None},
        {"aimshot", EnemyGunType::Default, FireType::AimShot},
        {"RoundShot", EnemyGunType::Default, FireType::RoundShot},
        {"THROW", EnemyGunType::Default, FireType::Throw},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEnemyGunType(c.text), c.gun) << c.text;
        EXPECT_EQ(ParseFireType(c.text), c.fire) << c.text;
    }
    EXPECT_EQ(EnemyGunTypeText(EnemyGunType::None), "None");
    EXPECT_EQ(EnemyGunTypeText(EnemyGunType::Rocket), "Rocket");
    // A number without a name is written as its digits, so a stray value stays readable in a text.
    EXPECT_EQ(EnemyGunTypeText(static_cast<EnemyGunType>(7)), "7");
    EXPECT_EQ(FireTypeText(FireType::AimShot), "AimShot");
}

TEST(EnemyGunModelTest, ANewRecordFiresOneBulletAtSpeedTenAndCopiesAreIndependent) {
    EnemyGunModel gun;
    EXPECT_EQ(gun.m_BulletsPerShot, 1);
    EXPECT_FLOAT_EQ(gun.m_BulletSpeed, 10);
    EXPECT_EQ(gun.m_GunType, EnemyGunType::Default);
    EXPECT_EQ(gun.m_FireType, FireType::None);
    EXPECT_EQ(gun.m_BatchCount, 0);
    EXPECT_FALSE(gun.m_Homing);
    EXPECT_TRUE(gun.m_NameCode.empty());

    gun.m_NameCode = "e_gun_1";
    gun.m_Phase2 = 0.3f;
    // The name was set before the clone and must be carried over; the phase and homing are changed
    // after it and must not reach the source, so 0.3 stays 0.3 although the copy now holds 2.
    auto copy = gun.Clone();
    copy->m_Phase2 = 2;
    copy->m_Homing = true;
    EXPECT_EQ(copy->m_NameCode, "e_gun_1");
    EXPECT_FLOAT_EQ(gun.m_Phase2, 0.3f);
    EXPECT_FALSE(gun.m_Homing);
    EXPECT_EQ(copy->GetGunTypeName(), "Default");
}

// Gives each test an open database. The tests save their own weapon rows and then read guns back
// through DBHelper, so what they check is the whole way from table row to finished gun.
class EnemyGunMapperTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
    }

    // One number fills both id columns. The row shares the data record it is given instead of
    // copying it, so two rows built from one record would change together; a null record is
    // allowed and makes a row without data.
    static std::shared_ptr<DBEnemyWeapon> Weapon(int id, const std::string& code,
                                                 std::shared_ptr<EnemyWeaponData> data) {
        auto row = std::make_shared<DBEnemyWeapon>();
        row->id = row->weaponId = id;
        row->name_code = code;
        row->data = std::move(data);
        return row;
    }

    // Every value distinct, so a field copied from the wrong column shows.
    static std::shared_ptr<EnemyWeaponData> FullData() {
        auto d = std::make_shared<EnemyWeaponData>();
        // Lower case on purpose: the mapper has to reach Sniper and RoundShot through the parsers
        // that ignore case.
        d->gun_type = "sniper";
        d->fire_type = "roundshot";
        d->batch_count = 3;
        d->batch_delay = 1.5f;
        d->bullet_per_shot = 8;
        d->bullet_delta_time = 0.1f;
        d->bullet_delta_angle = 45;
        d->bullet_angle_accuracy = 5;
        d->bullet_image = "ignored";
        d->warning_aim = true;
        d->phase1 = 0.25f;
        d->phase2 = 0.5f;
        d->phase3 = 0.75f;
        d->knock_back = 0.2f;
        d->bullet_speed = 9;
        d->bullet_accelerate = 2;
        d->bullet_gravity_scale = 0.4f;
        d->angle_velocity = 30;
        d->boom_at_impact = true;
        d->ground_reflect = true;
        d->homing = true;
        d->piercing = true;
        d->reflect_count = 4;
        // Colour and size are stored as plain numbers and come out as enumeration values: 0
        // becomes EnemyBulletColor::Default and 2 becomes EnemyBulletSize::Big.
        d->bullet_color = 0;
        d->bullet_size = 2;
        d->be_laser = true;
        return d;
    }

    // The list is taken by value because SaveConfigs wants its address; that lets a test pass the
    // rows in braces.
    void SaveWeapons(RowList<DBEnemyWeapon> rows) { DBHelper::SaveConfigs<DBEnemyWeapon>(&rows); }
};

TEST_F(EnemyGunMapperTest, EveryColumnOfTheDataRecordReachesItsField) {
    SaveWeapons({Weapon(3, "e_boss", FullData())});
    auto gun = DBHelper::GetEnemyGunModelByNameCode("e_boss");
    // Stops the test here on a null gun, since the lines below read through the pointer.
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->m_NameCode, "e_boss");
    EXPECT_EQ(gun->m_GunType, EnemyGunType::Sniper);
    EXPECT_EQ(gun->m_FireType, FireType::RoundShot);
    EXPECT_EQ(gun->m_BatchCount, 3);
    EXPECT_FLOAT_EQ(gun->m_BatchDelay, 1.5f);
    EXPECT_EQ(gun->m_BulletsPerShot, 8);
    EXPECT_FLOAT_EQ(gun->m_BulletDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(gun->m_BulletDeltaAngle, 45);
    EXPECT_FLOAT_EQ(gun->m_BulletAngleAccurency, 5);
    EXPECT_TRUE(gun->m_WarningAim);
    EXPECT_FLOAT_EQ(gun->m_Phase1, 0.25f);
    EXPECT_FLOAT_EQ(gun->m_Phase2, 0.5f);
    EXPECT_FLOAT_EQ(gun->m_Phase3, 0.75f);
    EXPECT_FLOAT_EQ(gun->m_KnockBack, 0.2f);
    EXPECT_FLOAT_EQ(gun->m_BulletSpeed, 9);
    EXPECT_FLOAT_EQ(gun->m_BulletAccelerate, 2);
    EXPECT_FLOAT_EQ(gun->m_BulletGravityScale, 0.4f);
    EXPECT_FLOAT_EQ(gun->m_AngleVelocity, 30);
    EXPECT_TRUE(gun->m_BoomAtImpact);
    EXPECT_TRUE(gun->m_GroundReflect);
    EXPECT_TRUE(gun->m_Homing);
    EXPECT_TRUE(gun->m_Piercing);
    EXPECT_FLOAT_EQ(gun->m_ReflectCount, 4);
    EXPECT_EQ(gun->m_BulletColor, EnemyBulletColor::Default);
    EXPECT_EQ(gun->m_BulletSize, EnemyBulletSize::Big);
    EXPECT_TRUE(gun->m_BeLazer);
}

TEST_F(EnemyGunMapperTest, EmptyOrUnknownGunTypeIsDefaultAndUnknownFireTypeIsNone) {
    auto blank = FullData();
    blank->gun_type = "";
    blank->fire_type = "spray";
    // A second record is needed, because the first row still shares `blank` and would take on any
    // further change made to it.
    auto odd = FullData();
    odd->gun_type = "flamer";
    SaveWeapons({Weapon(1, "blank", blank), Weapon(2, "odd", odd)});
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("blank")->m_GunType, EnemyGunType::Default);
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("blank")->m_FireType, FireType::None);
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("odd")->m_GunType, EnemyGunType::Default);
}

TEST_F(EnemyGunMapperTest, NoCodeNoRowOrNoDataGiveNoGunAndOnlyTheMissesAreLogged) {
    SaveWeapons({Weapon(1, "hollow", nullptr)});
    // Emptied after the save, so the check for an empty log sees only what the lookup with an
    // empty code writes.
    m_Log.clear();
    // An empty code means that no gun is wanted and gives null in silence. A code that was asked
    // for but leads nowhere also gives null, but leaves a message.
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode(""), nullptr);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("e_missing"), nullptr);
    EXPECT_TRUE(LogContains("Enemy Weapon e_missing: no such row"));
    // Here the row exists and only its data is null, so the message differs from the one for a
    // missing row.
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("hollow"), nullptr);
    EXPECT_TRUE(LogContains("Enemy Weapon hollow: row without data"));
}

// The gun of a code is built once per row object: a refreshed row, or a row given a new data record,
// must show at once, and every call still logs the whole row and hands out a gun of its own.
TEST_F(EnemyGunMapperTest, ARefreshedRowGivesItsNewGunAndEveryCallLogsTheRow) {
    std::vector<std::string> infos;
    engine::SetLogListener([&](engine::LogLevel level, std::string_view text) {
        // Keeps only the mapper's own Info lines, so that the size of `infos` equals the number of
        // guns asked for.
        if (level == engine::LogLevel::Info && text.starts_with("Enemy Weapon")) infos.emplace_back(text);
    });
    SaveWeapons({Weapon(1, "e_gun", FullData())});
    auto first = DBHelper::GetEnemyGunModelByNameCode("e_gun");
    // Spoils the gun that was handed out. If the mapper gave out its stored gun instead of a copy,
    // the next call would return 99 bullets and not the row's 8.
    first->m_BulletsPerShot = 99;
    auto again = DBHelper::GetEnemyGunModelByNameCode("e_gun");
    EXPECT_NE(first, again);
    EXPECT_EQ(again->m_BulletsPerShot, 8);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], infos[1]);
    EXPECT_NE(infos[0].find("\"bullet_per_shot\":8"), std::string::npos) << infos[0];

    auto refreshed = FullData();
    // Same id and code but new content: a gun remembered for the code alone would still answer 8.
    refreshed->bullet_per_shot = 2;
    SaveWeapons({Weapon(1, "e_gun", refreshed)});
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("e_gun")->m_BulletsPerShot, 2);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_NE(infos[2].find("\"bullet_per_shot\":2"), std::string::npos) << infos[2];

    auto row = DBHelper::GetDBEnemyWeaponByNameCode("e_gun");
    ASSERT_NE(row, nullptr);
    auto other = FullData();
    other->gun_type = "rocket";
    // Swaps the data inside the row object without saving anything. The row is the same object as
    // before, so the mapper must also notice that its data record is another one; otherwise the
    // gun would stay a Sniper.
    row->data = other;
    EXPECT_EQ(DBHelper::GetEnemyGunModelByNameCode("e_gun")->m_GunType, EnemyGunType::Rocket);
}

TEST_F(EnemyGunMapperTest, TheEnemyMapperGivesEachEnemyItsOwnFreshGun) {
    SaveWeapons({Weapon(1, "e_gun_1", FullData())});
    auto gunner = std::make_shared<DBEnemy>();
    gunner->name_code = "gun_1_1_1";
    gunner->weapon = "e_gun_1";
    // No weapon is set for this enemy, so its model must come out with a null gun.
    auto melee = std::make_shared<DBEnemy>();
    melee->name_code = "beholder";

    // Both models come from the same database enemy, so a shared gun could only be the mapper's
    // doing.
    auto first = DBHelper::GetZombieModelFromDBEnemy(gunner);
    auto second = DBHelper::GetZombieModelFromDBEnemy(gunner);
    ASSERT_NE(first->m_Gun, nullptr);
    EXPECT_EQ(first->m_Gun->m_NameCode, "e_gun_1");
    EXPECT_EQ(first->m_Gun->m_BulletsPerShot, 8);
    EXPECT_NE(first->m_Gun, second->m_Gun);  // changing one enemy's gun leaves the other's alone
    EXPECT_EQ(DBHelper::GetZombieModelFromDBEnemy(melee)->m_Gun, nullptr);
}

}  // namespace
