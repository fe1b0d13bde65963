/*
 * Brings a summoned enemy into the boss's room: the boss's zone does the counting if there is one,
 * and the early return keeps the enemy from being counted again in the scene's total.
 */
#include "bosses/BossSummons.h"

#include "enemies/ZombieController.h"
#include "hero/HeroController.h"
#include "level/EnemyZoneController.h"
#include "run/SceneStoryMode.h"

namespace BossKit {

void AddSummonedToRoom(ZombieController& boss, ZombieController& summoned) {
    if (EnemyZoneController* zone = boss.m_CurZone.Get()) {
        zone->AddBornEnemy(&boss, &summoned);
        return;
    }
    summoned.m_GroupID = boss.m_GroupID;
    if (HeroController* hero = boss.m_Hero.Get()) hero->AddEnemyToList(&summoned);
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) {
        scene->m_TotalEnemies += 1;
        scene->UpdateEnemiesCount();
    }
}

}  // namespace BossKit
