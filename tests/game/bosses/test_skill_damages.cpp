// Skill damages from a boss's data row: the multiplier of each skill, or the plain shot damage for every
// skill, said once in the log, when a name is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/BossSkillTools.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"

namespace {

ZombieModel Record(const std::vector<std::pair<std::string, float>>& skills) {
    ZombieModel record;
    record.m_DamShot = 20;
    record.m_BossClass = BossClass::Demolisher;
    record.m_EnemyNameCode = EnemyNameCode::None;
    record.m_EnemyData = std::make_shared<DBEnemyData>();
    record.m_EnemyData->skills.emplace();
    for (const auto& [name, dmg] : skills) {
        DBEnemySkill skill;
        skill.name = skill.name_code = name;
        skill.dmg = dmg;
        record.m_EnemyData->skills->Set(name, skill);
    }
    return record;
}

struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> table;
    float saw, whirl;
    int logged;
};

TEST(BossSkillDamages, MultipliersOrThePlainShotDamageForEverySkill) {
    const Case cases[] = {
        {"both names", {{"Saw", 1.5f}, {"Whirl", 2}}, 30, 40, 0},
        {"the second name missing", {{"Saw", 1.5f}}, 20, 20, 1},
        {"the first name missing, the second present", {{"Whirl", 2}}, 20, 20, 1},
        {"an empty table", {}, 20, 20, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        engine::SetLogListener([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        float saw = -1, whirl = -1;
        BossSkills::LoadSkillDamages(Record(c.table), {{"Saw", &saw}, {"Whirl", &whirl}});
        engine::SetLogListener(nullptr);
        EXPECT_FLOAT_EQ(saw, c.saw) << c.what;
        EXPECT_FLOAT_EQ(whirl, c.whirl) << c.what;
        EXPECT_EQ(static_cast<int>(lines.size()), c.logged) << c.what;
    }
}

TEST(BossSkillDamages, ARecordWithoutItsDataRowFallsBackToo) {
    ZombieModel record;
    record.m_DamShot = 12;
    float bite = -1;
    BossSkills::LoadSkillDamages(record, {{"SharkBite", &bite}});
    EXPECT_FLOAT_EQ(bite, 12);
}

}  // namespace
