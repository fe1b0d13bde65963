#pragma once
// The level-design bench for enemy kinds ("TestEnemy", reached with --scene): every kind it lists by name
// code gets a spawn point of the arena, laid out in rows over the floor, with a label that follows its
// enemy; the arena keeps each one coming as it falls. Any other kind can be spawned by name too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ArenaEnemySpawn;
class ZombieController;
namespace engine {
class TextMesh;
}

class TestEnemyDirector : public engine::Component {
public:
    std::vector<std::string> m_Kinds;   // name codes, in reading order
    std::vector<std::string> m_Labels;  // what each kind's label says (the name code when missing)
    engine::Vec2 m_First{-4, 0.05f};    // the first point; rows go up from it
    float m_SpacingX = 3;
    int m_Columns = 5;
    float m_RowHeight = 3.5f;
    float m_LabelHeight = 2.4f;
    float m_SpawnGap = 0.3f;            // between the first appearances of two kinds

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Spawns one enemy of the name code at a point, facing left; null (logged) when no template has it.
    ZombieController* SpawnKind(const std::string& nameCode, engine::Vec2 at);
    const std::vector<engine::Handle<ArenaEnemySpawn>>& Spawns() const { return m_Spawns; }

private:
    engine::Vec2 PointOf(int index) const;
    std::vector<engine::Handle<ArenaEnemySpawn>> m_Spawns;
    std::vector<engine::Handle<engine::TextMesh>> m_LabelTexts;
};
