/*
 * Reads the enemy bullet speed from the hero's current stats, and answers 1 while there is no
 * play, hero or current data.
 */
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"

float GameDataManager::CalcEnemyBulletSpeed() {
    InGameManager* manager = InGameManager::instance.Get();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    if (!hero || !hero->m_HeroDataCurrent) return 1;
    return hero->m_HeroDataCurrent->m_Stat_EnemyBulletSpeed;
}
