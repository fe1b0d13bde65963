/*
 * Registers the arena's four components under string names, each with the members that can be set
 * by name. Members left out, such as a spawn point's m_Enemy, m_DeadFor and m_Started, are state
 * the directors build up while running. A renamed member needs its string kept in step with the
 * data that names it.
 */
#include "arena/ArenaComponents.h"

#include "arena/ArenaDirector.h"
#include "arena/TestBossDirector.h"
#include "arena/TestEnemyDirector.h"
#include "enemies/ZombieController.h"
#include "run_ui/BloodBar.h"
#include "run_ui/HudBanners.h"
#include "engine/core/ComponentRegistry.h"

void RegisterArenaComponents() {
    engine::RegisterComponent<ArenaDirector>("ArenaDirector")
        .Field("m_HeroTemplate", &ArenaDirector::m_HeroTemplate)
        .Field("m_ControlTemplate", &ArenaDirector::m_ControlTemplate)
        .Field("m_HeroStart", &ArenaDirector::m_HeroStart)
        .Field("m_RespawnDelay", &ArenaDirector::m_RespawnDelay)
        .Field("m_HalfWidth", &ArenaDirector::m_HalfWidth);
    // m_NameCode wins over m_Template: the template path is read only when the name code is empty.
    engine::RegisterComponent<ArenaEnemySpawn>("ArenaEnemySpawn")
        .Field("m_Template", &ArenaEnemySpawn::m_Template)
        .Field("m_Delay", &ArenaEnemySpawn::m_Delay)
        .Field("m_NameCode", &ArenaEnemySpawn::m_NameCode)
        .Field("m_Facing", &ArenaEnemySpawn::m_Facing)
        .Field("m_ScaleHP", &ArenaEnemySpawn::m_ScaleHP);
    // m_Kinds and m_Labels are only the starting list. TestEnemyDirector::Awake adds the kinds
    // read from m_KindFolder and writes the merged list back into both.
    engine::RegisterComponent<TestEnemyDirector>("TestEnemyDirector")
        .Field("m_Kinds", &TestEnemyDirector::m_Kinds)
        .Field("m_Labels", &TestEnemyDirector::m_Labels)
        .Field("m_KindFolder", &TestEnemyDirector::m_KindFolder)
        .Field("m_FirstPageSeconds", &TestEnemyDirector::m_FirstPageSeconds)
        .Field("m_HealthScale", &TestEnemyDirector::m_HealthScale)
        .Field("m_Frames", &TestEnemyDirector::m_Frames)
        .Field("m_FramesInView", &TestEnemyDirector::m_FramesInView)
        .Field("m_CellSize", &TestEnemyDirector::m_CellSize)
        .Field("m_LabelHeight", &TestEnemyDirector::m_LabelHeight)
        .Field("m_SpawnGap", &TestEnemyDirector::m_SpawnGap)
        .Field("m_HoldInPlace", &TestEnemyDirector::m_HoldInPlace)
        .Field("m_FlyerLift", &TestEnemyDirector::m_FlyerLift)
        .Field("m_MinCellScale", &TestEnemyDirector::m_MinCellScale)
        .Field("m_PageSeconds", &TestEnemyDirector::m_PageSeconds)
        .Field("m_PageGap", &TestEnemyDirector::m_PageGap);
    // The lists from m_Arenas to m_Facings are matched to m_Bosses by index, and a short list
    // falls back to a default. With three bosses and two entries in m_HPScales, the third boss
    // fights at scale 1.
    engine::RegisterComponent<TestBossDirector>("TestBossDirector")
        .Field("m_Bosses", &TestBossDirector::m_Bosses)
        .Field("m_Arenas", &TestBossDirector::m_Arenas)
        .Field("m_HPScales", &TestBossDirector::m_HPScales)
        .Field("m_BossAt", &TestBossDirector::m_BossAt)
        .Field("m_HeroAt", &TestBossDirector::m_HeroAt)
        .Field("m_Facings", &TestBossDirector::m_Facings)
        .Field("m_ArenaSpacing", &TestBossDirector::m_ArenaSpacing)
        .Field("m_FightSeconds", &TestBossDirector::m_FightSeconds)
        .Field("m_NextBossDelay", &TestBossDirector::m_NextBossDelay)
        .Field("m_UIBossWarning", &TestBossDirector::m_UIBossWarning)
        .Field("m_BossBloodBar", &TestBossDirector::m_BossBloodBar)
        .Field("m_Camera", &TestBossDirector::m_Camera);
}
