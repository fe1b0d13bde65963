#pragma once
// The developer arena: puts the player's hero (from its template, with the run's control layer bound to
// it) on the arena floor and keeps the placed enemies coming. Each `ArenaEnemySpawn` in the scene is a
// point where an enemy of its template appears, and appears again a while after it died, so the fight
// never runs dry. The spawning follows the order the enemies rely on when a room's waves spawn them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class HeroController;
class HeroControlEventHandler;
class ZombieController;
namespace engine {
class ObjectTemplate;
}

// A point where the arena keeps one enemy of a template alive.
class ArenaEnemySpawn : public engine::Component {
public:
    std::string m_Template;         // enemy template path under the assets
    std::string m_NameCode;         // or the enemy's name code, taken as a room's spawn group takes it
    float m_Delay = 0;              // before the first appearance
    int m_Facing = -1;  // -1 faces left, 1 right
    float m_ScaleHP = 1;  // the enemy's health factor, as a spawn group's

    engine::Handle<ZombieController> m_Enemy;
    float m_DeadFor = 0;
    bool m_Started = false;
};

class ArenaDirector : public engine::Component {
public:
    std::string m_HeroTemplate = "Prefabs/GamePlay/Characters/Heroes/Assault/Hank/Hank";
    std::string m_ControlTemplate = "Prefabs/UI/InGame/HeroControl";
    engine::Vec2 m_HeroStart{-8, 0.05f};
    float m_RespawnDelay = 3;
    // Half the arena's width around its centre: enemies never walk out of it.
    float m_HalfWidth = 11;

    void Start() override;
    void Update() override;

    HeroController* GetHero() const;
    // Adds a point the arena keeps alive from now on.
    void AddSpawn(ArenaEnemySpawn* spawn);
    // Spawns one enemy of the template at a point, as a room's spawn group would; null (logged) when the
    // template is missing or is no enemy.
    ZombieController* SpawnEnemy(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at,
                                 float delay, int facing, float scaleHP = 1);
    // The same, for the enemy of a name code (its template from the enemy pool tables).
    ZombieController* SpawnEnemyByName(const std::string& nameCode, engine::Vec2 at, float delay, int facing,
                                       float scaleHP = 1);

private:
    void SpawnHero();
    void KeepSpawnAlive(ArenaEnemySpawn& spawn);

    engine::Handle<HeroController> m_Hero;
    std::vector<engine::Handle<ArenaEnemySpawn>> m_Spawns;  // the scene's points, found once
    engine::Handle<HeroControlEventHandler> m_Control;
    bool m_MissionStarted = false;
    float m_Age = 0;
};
