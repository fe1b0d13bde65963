#include "arena/ArenaComponents.h"

#include "arena/ArenaDirector.h"
#include "engine/core/ComponentRegistry.h"

void RegisterArenaComponents() {
    engine::RegisterComponent<ArenaDirector>("ArenaDirector")
        .Field("m_HeroTemplate", &ArenaDirector::m_HeroTemplate)
        .Field("m_ControlTemplate", &ArenaDirector::m_ControlTemplate)
        .Field("m_HeroStart", &ArenaDirector::m_HeroStart)
        .Field("m_RespawnDelay", &ArenaDirector::m_RespawnDelay)
        .Field("m_HalfWidth", &ArenaDirector::m_HalfWidth);
    engine::RegisterComponent<ArenaEnemySpawn>("ArenaEnemySpawn")
        .Field("m_Template", &ArenaEnemySpawn::m_Template)
        .Field("m_Delay", &ArenaEnemySpawn::m_Delay)
        .Field("m_Facing", &ArenaEnemySpawn::m_Facing);
}
