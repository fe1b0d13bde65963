// Every boss of the game through the play scene's boss branches: its entrance shows the warning once,
// the fight banner hands the hero back its target and the boss its intro's end, the health bar follows
// its hits, and its death stops the spawning and hides the bar.
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "enemies/ZombieTargetAttack.h"
#include "game/bosses/BossArenaFixture.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run_ui/BloodBar.h"
#include "run_ui/HudBanners.h"
#include "run_ui/RunUiComponents.h"

namespace {

// One row of the boss table: the class name handed to SpawnBoss and the point where the boss
// appears. The sign of at.x also decides where the hero stands.
struct Entrance {
    const char* bossClass;
    engine::Vec2 at;
};

class PlaySceneBossTest : public bosstest::BossArenaTest {};

TEST_F(PlaySceneBossTest, EveryBossRunsThePlaySceneBossFlow) {
    const Entrance bosses[] = {
        {"Mantys", {5, 0.05f}},    {"EvilMech", {8, 0.05f}},      {"Destroyer", {6, 5}},
        {"BigSharky", {5, 0.05f}}, {"Sheriff", {6, 0.05f}},       {"TheHeart", {6, 0.05f}},
        {"PiratesCaptain", {4, 0.05f}}, {"PyroBat", {6, 5}},      {"Demolisher", {6, 0.05f}},
        {"Devastator", {8, 0.05f}}, {"Gremlin", {5, 5}},          {"Ymir", {6, 5}},
        {"Frank", {6, 0.05f}},     {"Bulldozer", {-8, 0.05f}},    {"Garm", {6, 0.05f}},
    };
    for (const Entrance& c : bosses) {
        SCOPED_TRACE(c.bossClass);
        // Hero and boss start on opposite sides of x = 0: Bulldozer at -8 gets a hero at 6, every
        // other row one at -5.
        Bench(c.at.x < 0 ? 6 : -5);
        RegisterRunComponents();
        RegisterRunUiComponents();
        engine::GameObject* sceneObject = engine::GameObject::Create("StoryMode");
        // The object stays inactive until its warning and bar are assigned, so whatever InGameBase
        // does on activation finds both fields filled.
        sceneObject->SetActive(false);
        sceneObject->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* scene = sceneObject->AddComponent<InGameBase>();
        auto* warning = engine::GameObject::Create("BossWarning")->AddComponent<UIBossWarning>();
        auto* bar = engine::GameObject::Create("BossBar")->AddComponent<BloodBar>();
        scene->m_UIBossWarning = warning;
        scene->m_BossBloodBar = bar;
        sceneObject->SetActive(true);
        scene->m_Hero = m_Hero;
        m_Arena->Frames(2);
        // This flag is static and the previous row's death left it false. It must be true here, or
        // the death loop below would not run even once.
        InGameManager::CAN_SPAWN_ENEMY = true;

        ZombieController* boss = SpawnBoss<ZombieController>(c.bossClass, c.at);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(scene->m_Boss.Get(), boss) << "the entrance reaches the play scene";
        EXPECT_TRUE(scene->IS_SHOW_WARNING);
        EXPECT_EQ(m_Hero->m_Boss.Get(), boss);
        // Kept so that the check after the banner can prove the boss received this same object and
        // not another one.
        ZombieTargetAttack* target = m_Hero->m_ZombieTargetAttack.Get();
        ASSERT_NE(target, nullptr);
        EXPECT_FALSE(target->CAN_ATTACK) << "the hero cannot be attacked while the fight banner shows";
        // Both conditions must hold in the same frame, within six seconds.
        ASSERT_TRUE(WatchUntil(6, [&] { return bar->GetGameObject()->activeSelf() && target->CAN_ATTACK; }))
            << "the banner ends in the health bar and the hero's target given back";
        EXPECT_EQ(boss->m_TargetAttack.Get(), target);

        // Health is written directly instead of through a hit, so the hit callback is called by
        // hand to let the bar catch up.
        boss->m_ZombieDataCurrent->m_HP = boss->GetMaxHP() * 0.5f;
        if (boss->m_OnHitted) boss->m_OnHitted(boss);
        EXPECT_NEAR(bar->m_Value, 0.5f, 1e-3f) << "the bar follows the boss's health";

        // Bosses with a second phase rise again once; each death is dealt until the last.
        for (int death = 0; death < 3 && InGameManager::CAN_SPAWN_ENEMY; ++death) {
            // A boss with two lives takes two passes: the first death leaves the flag true, the
            // three seconds let it rise, and the second pass kills it again. IsDie skips the blow
            // while it is still dead, and the loop ends as soon as spawning stops.
            if (!boss->IsDie()) boss->DoDie(bosstest::kPlentyHP, DamType::Bullet, false);
            Watch(3);
        }
        EXPECT_FALSE(InGameManager::CAN_SPAWN_ENEMY) << "the boss's death stops the spawning";
        EXPECT_FALSE(bar->GetGameObject()->activeSelf());
        // The time scale is global, so it is put back to 1 before the next row starts.
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace
