/*
 * Describes the enemy and enemy weapon tables with their JSON records, and supplies helpers for
 * working on enemy data. Clone() on an enemy also clones its data record, and that in turn copies
 * the bullet, so a copy can be changed without touching the original's bullet. Normalize() fills
 * in missing parts, and SplitCodes() cuts a comma-separated text into codes. The descriptions and
 * the name list are built on first use and then shared by reference.
 */
#include "data/tables/EnemyTables.h"

const JsonFields<DBEnemySkill>& DBEnemySkill::Fields() {
    // Each entry pairs a JSON key with a member. Changing a key text changes the JSON format, even
    // if the member keeps its name.
    static const JsonFields<DBEnemySkill> fields{
        {"name", &DBEnemySkill::name},
        {"name_code", &DBEnemySkill::name_code},
        {"dmg", &DBEnemySkill::dmg},
    };
    return fields;
}

const JsonFields<DBZombieBullet>& DBZombieBullet::Fields() {
    static const JsonFields<DBZombieBullet> fields{
        {"speed", &DBZombieBullet::speed},
        {"range", &DBZombieBullet::range},
    };
    return fields;
}

const JsonFields<DBEnemyData>& DBEnemyData::Fields() {
    using R = DBEnemyData;
    // skills and bullet are nested records with field lists of their own, DBEnemySkill::Fields()
    // and DBZombieBullet::Fields(); a key added inside one of them belongs in that list, not here.
    static const JsonFields<R> fields{
        {"skills", &R::skills},
        {"bullet", &R::bullet},
        {"range", &R::range},
        {"weapon2", &R::weapon2},
        {"spawn_die", &R::spawn_die},
        {"spawn_die_count", &R::spawn_die_count},
        {"spawn_attack", &R::spawn_attack},
        {"spawn_attack_count", &R::spawn_attack_count},
    };
    return fields;
}

// Returns a new record with its own bullet object. A missing bullet stays missing, because Clone()
// doesn't call Normalize().
std::shared_ptr<DBEnemyData> DBEnemyData::Clone() const {
    auto copy = std::make_shared<DBEnemyData>(*this);
    // The member-wise copy above duplicates only the pointer, so without this line both records
    // would share one bullet and a speed change in one would show in the other.
    if (bullet) copy->bullet = std::make_shared<DBZombieBullet>(*bullet);
    return copy;
}

// Gives skills and bullet a value where they are absent, so that later code can use both without a
// null test. Values already present are left alone, which makes repeated calls harmless.
void DBEnemyData::Normalize() {
    if (!skills) skills = OrderedMap<DBEnemySkill>{};
    // The new bullet has the member defaults of DBZombieBullet. It is created per record, so two
    // normalized records don't share it.
    if (!bullet) bullet = std::make_shared<DBZombieBullet>();
}

// Splits at commas and drops empty pieces, but doesn't trim spaces: "a, b" gives "a" and " b".
// Order and duplicates are kept, and an empty text gives an empty list.
std::vector<std::string> DBEnemyData::SplitCodes(const std::string& text) {
    std::vector<std::string> codes;
    size_t start = 0;
    // With "a,,b" the start moves 0, 2, 3 and then 5, which is past the size of 4 and ends the
    // loop; the result is "a" and "b". Equality is allowed for an empty text or a trailing comma,
    // where one more round runs and adds nothing.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        // The end of the text acts as a final comma. This also ends the loop: npos + 1 would wrap
        // to 0 and start the scan again.
        if (comma == std::string::npos) comma = text.size();
        // Two commas in a row, or a comma at either end, make comma equal to start, and the empty
        // piece is skipped.
        if (comma > start) codes.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return codes;
}

// Copies the enemy together with its data record, so that a caller can adjust the copy while other
// holders of the original keep their values.
std::shared_ptr<DBEnemy> DBEnemy::Clone() const {
    auto copy = std::make_shared<DBEnemy>(*this);
    // Goes through DBEnemyData::Clone() and not a plain copy, since only that also separates the
    // bullet. A null data pointer stays null in the copy.
    if (data) copy->data = data->Clone();
    return copy;
}

const DBTable<DBEnemy>& DBEnemy::Table() {
    using C = DBColumn<DBEnemy>;
    using T = DBEnemy;
    // The key is id. Single values have a column each, whereas the record in data, with skills and
    // bullet inside, is declared as one Json column.
    static const DBTable<DBEnemy> table("DBEnemy",
                                        {
                                            C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                            C::Make("version", &T::version, SqlType::Integer),
                                            C::Make("name_code", &T::name_code, SqlType::Varchar),
                                            C::Make("enemy_class", &T::enemy_class, SqlType::Varchar),
                                            C::Make("type", &T::type, SqlType::Varchar),
                                            C::Make("move_type", &T::move_type, SqlType::Varchar),
                                            C::Make("smove", &T::smove, SqlType::Varchar),
                                            C::Make("smove_cd", &T::smove_cd, SqlType::Float),
                                            C::Make("atk_type", &T::atk_type, SqlType::Varchar),
                                            C::Make("dead_skill", &T::dead_skill, SqlType::Varchar),
                                            C::Make("hp", &T::hp, SqlType::Float),
                                            C::Make("weapon", &T::weapon, SqlType::Varchar),
                                            C::Make("atk_ds", &T::atk_ds, SqlType::Float),
                                            C::Make("atk_dm", &T::atk_dm, SqlType::Float),
                                            C::Make("move_speed", &T::move_speed, SqlType::Float),
                                            C::Make("atk_cd", &T::atk_cd, SqlType::Float),
                                            C::Make("skin", &T::skin, SqlType::Integer),
                                            C::Make("drop", &T::drop, SqlType::Varchar),
                                            C::Json("db_data", "data", &T::data),
                                        });
    return table;
}

const JsonFields<EnemyWeaponData>& EnemyWeaponData::Fields() {
    using R = EnemyWeaponData;
    // The key texts equal the member names, and this list is the only link between them, so
    // renaming a member alone leaves the JSON format as it was.
    static const JsonFields<R> fields{
        {"gun_type", &R::gun_type},
        {"fire_type", &R::fire_type},
        {"batch_count", &R::batch_count},
        {"batch_delay", &R::batch_delay},
        {"bullet_per_shot", &R::bullet_per_shot},
        {"bullet_delta_time", &R::bullet_delta_time},
        {"bullet_delta_angle", &R::bullet_delta_angle},
        {"bullet_angle_accuracy", &R::bullet_angle_accuracy},
        {"bullet_image", &R::bullet_image},
        {"warning_aim", &R::warning_aim},
        {"phase1", &R::phase1},
        {"phase2", &R::phase2},
        {"phase3", &R::phase3},
        {"knock_back", &R::knock_back},
        {"bullet_speed", &R::bullet_speed},
        {"bullet_accelerate", &R::bullet_accelerate},
        {"bullet_gravity_scale", &R::bullet_gravity_scale},
        {"angle_velocity", &R::angle_velocity},
        {"boom_at_impact", &R::boom_at_impact},
        {"ground_reflect", &R::ground_reflect},
        {"homing", &R::homing},
        {"piercing", &R::piercing},
        {"reflect_count", &R::reflect_count},
        {"bullet_color", &R::bullet_color},
        {"bullet_size", &R::bullet_size},
        {"be_laser", &R::be_laser},
    };
    return fields;
}

const DBTable<DBEnemyWeapon>& DBEnemyWeapon::Table() {
    using C = DBColumn<DBEnemyWeapon>;
    using T = DBEnemyWeapon;
    // weaponId is an ordinary column beside the key id, so the two numbers may differ within a
    // row.
    static const DBTable<DBEnemyWeapon> table("DBEnemyWeapon",
                                              {
                                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                  C::Make("version", &T::version, SqlType::Integer),
                                                  C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                  C::Make("weaponId", &T::weaponId, SqlType::Integer),
                                                  C::Json("db_data", "data", &T::data),
                                              });
    return table;
}

// Returns the fixed list of enemy name codes. The caller gets a reference to a vector that lives
// until the program ends, so nothing is copied per call.
const std::vector<std::string>& EnemyNameCodeTexts() {
    // The order is not alphabetical: "fly_4_0_0" follows "poggy_tut_0_0". "beholder" has index 0
    // and "None" closes the list at index 95, so inserting a name shifts the index of every name
    // after it.
    static const std::vector<std::string> names{
        "beholder",
        "chest_hp_1_0_0",
        "fly_3_0_3",
        "fly_aim_1_0_2",
        "fly_aim_2_0_3",
        "fly_round_1_0_1",
        "fly_round_2_1_1",
        "fly_round_3_0_1",
        "fly_round_4_0_1",
        "gun_1_1_1",
        "gun_2_1_2",
        "gun_3_2_1",
        "gun_4_3_1",
        "gun_5_1_3",
        "gun_6_1_4",
        "gun_7_4_1",
        "poggy_1_0_0",
        "poggy_2_1_1",
        "poggy_tut_0_0",
        "fly_4_0_0",
        "gun_9_2_3",
        "gun_10_2_4",
        "gun_11_3_2",
        "gun_12_1_5",
        "poggy_boss_1",
        "poggy_boss_2",
        "hover_boss",
        "tele_boss",
        "curve_boss",
        "poggy_3_0_0",
        "fly_aim_3_0_8",
        "fly_aim_4_0_9",
        "poggy_4_0_10",
        "gun_13_1_7",
        "gun_14_1_8",
        "fly_round_5_0_5",
        "fly_aim_5_0_6",
        "gun_15_1_7",
        "poggy_boss_3_A",
        "poggy_boss_3_B",
        "poggy_boss_3_C",
        "beholder_exploding",
        "EnemyDivBossATower",
        "EnemyFloaterBossTower",
        "EnemyExplodingBossMini",
        "fly_round_6_0_11",
        "mushroom_mine",
        "plant_1_0_12",
        "plant_2_0_13",
        "fly_aim_6_0_14",
        "gun_shell_1_1_9",
        "gun_shell_2_1_10",
        "gun_shell_3_3_5",
        "turtle_1_0_0",
        "turtle_2_0_0",
        "turtle_3_0_0",
        "plant_boss_3_0_15",
        "plant_4_0_16",
        "turtle_boss_1_0_0",
        "ice_shard_1_0_0",
        "ice_block_1_0_0",
        "gun_16_1_11",
        "yeti_1_1_12",
        "yeti_2_1_13",
        "yeti_3_1_14",
        "yeti_4_0_17",
        "cloud_boss_mini",
        "turtlrex",
        "ice_block_boss_1",
        "turtle_5_0_18",
        "gun_17_3_3",
        "cloud_boss",
        "fly_aim_7_0_19",
        "snake_mecha_boss",
        "poggy_mecha_boss",
        "gun_mecha_boss",
        "spider_1_0_0",
        "spider_2_0_0",
        "spider_3_0_0",
        "blood_mother",
        "snake_1_0_0",
        "gun_21_1_18",
        "gun_22_1_19",
        "gun_23_1_20",
        "gun_24_1_22",
        "bouncing_boss",
        "link_boss",
        "predator_boss",
        "twin_boss",
        "tele_1_0_0",
        "worm_1_0_0",
        "penguin_1_0_0",
        "penguin_2_0_0",
        "penguin_3_0_0",
        "penguin_chef",
        "None"};
    return names;
}
