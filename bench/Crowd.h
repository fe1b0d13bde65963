#pragma once
// The heavy arena of the benchmarks: the developer arena with a crowd of 100 enemies that never fall and
// Hank's bullets kept at 600 in the air, spread over the room as a long fight leaves them.
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/ArenaDirector.h"
#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "weapons/BulletController.h"

namespace bench {

constexpr int kEnemies = 100;
constexpr int kBullets = 600;

const char* const kKinds[] = {"Prefabs/GamePlay/Characters/Enemy/poggy_3_0_0",
                              "Prefabs/GamePlay/Characters/Enemy/poggy_4_0_10",
                              "Prefabs/GamePlay/Characters/Enemy/gun_2_1_2"};

inline int LiveBullets() {
    int alive = 0;
    for (BulletController* bullet : engine::FindObjectsOfType<BulletController>())
        if (bullet->GetGameObject()->activeInHierarchy()) ++alive;
    return alive;
}

// Fires single bullets until `count` are in the air, spread over the room's height and width as a long
// fight leaves them, each flying toward the hero's facing.
inline void TopUpBullets(HeroController& hero, int count) {
    static uint32_t lcg = 12345;
    auto next01 = [] {
        lcg = lcg * 1664525u + 1013904223u;
        return static_cast<float>(lcg >> 8) / 16777216.0f;
    };
    for (int live = LiveBullets(); live < count; ++live) {
        const engine::Vec2 from{-10 + 20 * next01(), 0.5f + 8 * next01()};
        const engine::Vec2 to{from.x + 20, from.y + (next01() - 0.5f) * 4};
        hero.DoSpawnBullet(hero.m_PrefabMainBullet, WeaponModel::BulletPositionType::main_bullet, from, to, 1, 0, 0,
                           0, 0);
    }
}

// Enemies that never fall, so the crowd stays whole while it is measured. Set before the arena's spawn
// points make their first enemies, it holds theirs too: they would otherwise die and be spawned again
// through the first counted frames.
inline void EnemiesNeverFall() {
    InGameManager::FAKE_HP_ENEMY = 1e6f;
}

// A hero the crowd's shots never bring down: the counted frames stay a fight rather than turn into the
// hero's death and the room's reset. The hits still land and count.
inline void HeroNeverFalls(HeroController& hero) {
    constexpr float kHP = 1e7f;  // small hits still show in a float this size
    if (hero.m_HeroData) hero.m_HeroData->m_HP = kHP;
    if (hero.m_HeroDataCurrent) hero.m_HeroDataCurrent->m_HP = kHP;
}

// Whether every spawn point of the arena has made its first enemy: the last ones wait several seconds.
inline bool EverySpawnPointStarted() {
    for (const ArenaEnemySpawn* spawn : engine::FindObjectsOfType<ArenaEnemySpawn>())
        if (!spawn->m_Started) return false;
    return true;
}

inline void SpawnCrowd(ArenaDirector& director) {
    EnemiesNeverFall();
    std::vector<std::shared_ptr<engine::ObjectTemplate>> kinds;
    for (const char* path : kKinds) kinds.push_back(engine::Resources::Load<engine::ObjectTemplate>(path));
    for (int i = 0; i < kEnemies; ++i) {
        const float x = -6 + static_cast<float>(i % 25) * 0.65f;
        const float y = 0.3f + static_cast<float>(i / 25) * 0.05f;
        director.SpawnEnemy(kinds[static_cast<size_t>(i) % kinds.size()], {x, y}, 0, -1);
    }
    // The crowd and its bullets are this room's fighters: its pools are filled for them before the fight,
    // as a room's are when it loads.
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) prefabs->WarmPoolsForFight(kEnemies, kBullets);
}

}  // namespace bench
