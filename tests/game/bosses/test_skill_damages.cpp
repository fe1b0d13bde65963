// Skill damages from a boss's data row: the multiplier of each skill, or the plain shot damage for every
// skill, said once in the log, when a name is missing.
#include <memory>
#include <string>
#include <vector>

#include "BossArenaFixture.h"
#include "bosses/BossDemolisher.h"
#include "bosses/BossKit.h"
#include "data/tables/EnemyTables.h"
#include "engine/core/Log.h"

namespace {

// Runs BossKit::LoadSkillDamages against several skill tables and checks the damages it writes and
// the warnings it logs. Each case gives the rows, whether a table exists at all, both expected
// damages and the number of warnings. One boss serves every case and only its m_EnemyData is
// swapped.
struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> table;
    bool hasTable;
    float saw, whirl;
    int logged;
};

class SkillDamageTest : public bosstest::BossArenaTest {};

TEST_F(SkillDamageTest, MultipliersOrThePlainShotDamageForEverySkill) {
    Bench(-6);
    auto* boss = SpawnBoss<BossDemolisher>("Demolisher", {6, 0.05f});
    ASSERT_NE(boss, nullptr);
    // A shot of 20 turns the multipliers 1.5 and 2 into 30 and 40, and the fallback into 20.
    boss->m_ZombieData->m_DamShot = 20;
    const Case cases[] = {
        {"both names", {{"Saw", 1.5f}, {"Whirl", 2}}, true, 30, 40, 0},
        {"the second name missing", {{"Saw", 1.5f}}, true, 20, 20, 1},
        {"the first name missing, the second present", {{"Whirl", 2}}, true, 20, 20, 1},
        {"an empty table", {}, true, 20, 20, 1},
        {"no table at all", {}, false, 20, 20, 1},
    };
    for (const Case& c : cases) {
        auto data = std::make_shared<DBEnemyData>();
        // Without this the optional stays empty, so such a case must list no rows, as the loop
        // below dereferences it.
        if (c.hasTable) data->skills.emplace();
        for (const auto& [name, dmg] : c.table) {
            DBEnemySkill skill;
            skill.name = skill.name_code = name;
            skill.dmg = dmg;
            data->skills->Set(name, skill);
        }
        boss->m_ZombieData->m_EnemyData = data;
        std::vector<std::string> lines;
        engine::SetLogListener([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) lines.emplace_back(text);
        });
        // Expected damages are positive, so -1 exposes a value that was not written.
        float saw = -1, whirl = -1;
        BossKit::LoadSkillDamages(*boss, {{"Saw", &saw}, {"Whirl", &whirl}});
        // The listener holds a reference to lines, so it is removed before lines goes out of
        // scope.
        engine::SetLogListener(nullptr);
        EXPECT_FLOAT_EQ(saw, c.saw) << c.what;
        EXPECT_FLOAT_EQ(whirl, c.whirl) << c.what;
        EXPECT_EQ(static_cast<int>(lines.size()), c.logged) << c.what;
    }
}

}  // namespace
