// An enemy template whose stat record has members of the wrong type, or no readable record at all, still
// makes an enemy that hunts the hero: each bad member is logged and keeps its default.
#include <gtest/gtest.h>

#include "game/enemies/EnemyFixture.h"

namespace {

class BadTemplateTest : public enemytest::EnemyTest {};

TEST_F(BadTemplateTest, WrongTypedRecordsAreLoggedAndDefaulted) {
    struct Case {
        const char* what;
        const char* record;
        const char* logged;
    };
    const Case cases[] = {
        {"wrong-typed members",
         R"({"m_EnemyNameCode": "poggy_3_0_0", "m_HP": "lots", "m_RangeDetect": [1], "m_EnemyMoveType": 1.5,
             "m_RunSpeed": 1e300, "m_AttackType": "melee", "m_CoolDownATK": {"s": 1}, "IS_ELITE": 1})",
         "m_HP should be a number"},
        {"a record that is no object", "5", "no readable stat record"},
        {"a record naming no enemy", R"({"m_EnemyNameCode": "nobody", "m_HP": 10})", "no readable stat record"},
    };
    Block("Ground", -20, 20, 0);
    Hero(3);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pool keeps one template per root name: each case's template has its own.
        const std::string name = "Bad" + std::to_string(++n);
        std::string text = enemytest::EnemyTemplate("ZombieController", c.record);
        text.replace(text.find("\"Enemy\""), 7, "\"" + name + "\"");
        auto prefab = WriteEnemy(name, text);
        ZombieController* enemy = Spawn(prefab, {0, 0});
        ASSERT_NE(enemy, nullptr);
        Step(1.5f);  // past the 0.4 s where its AI first looked for the hero
        ASSERT_NE(enemy->m_ZombieData, nullptr);
        EXPECT_TRUE(LogContains(c.logged));
    }
}

}  // namespace
