#include "arena/TestEnemyDirector.h"

#include "arena/ArenaDirector.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace {
constexpr int kLabelSorting = 140, kLabelFontSize = 28;
constexpr float kLabelCharacterSize = 1.1f;
const engine::Color kLabelColour{1, 0.95f, 0.6f, 1};
}  // namespace

engine::Vec2 TestEnemyDirector::PointOf(int index) const {
    const int columns = m_Columns > 0 ? m_Columns : 1;
    const int row = index / columns, column = index % columns;
    return m_First + engine::Vec2(m_SpacingX * static_cast<float>(column), m_RowHeight * static_cast<float>(row));
}

void TestEnemyDirector::Awake() {
    for (size_t i = 0; i < m_Kinds.size(); ++i) {
        const engine::Vec2 at = PointOf(static_cast<int>(i));
        engine::GameObject* point = engine::GameObject::Create("Spawn_" + m_Kinds[i], GetTransform());
        point->GetTransform()->SetPosition(engine::Vec3(at));
        auto* spawn = point->AddComponent<ArenaEnemySpawn>();
        spawn->m_NameCode = m_Kinds[i];
        spawn->m_Delay = 0.5f + m_SpawnGap * static_cast<float>(i);
        spawn->m_Facing = -1;
        m_Spawns.emplace_back(spawn);

        engine::GameObject* label = engine::GameObject::Create("Label_" + m_Kinds[i], GetTransform());
        label->GetTransform()->SetPosition(engine::Vec3(at + engine::Vec2(0, m_LabelHeight)));
        auto* text = label->AddComponent<engine::TextMesh>();
        text->SetText(i < m_Labels.size() && !m_Labels[i].empty() ? m_Labels[i] : m_Kinds[i]);
        text->SetFontSize(kLabelFontSize);
        text->SetCharacterSize(kLabelCharacterSize);
        text->SetColor(kLabelColour);
        text->SetBold(true);
        text->SetAnchor(engine::TextMesh::Anchor::LowerCenter);
        text->SetSortingOrder(kLabelSorting);
        m_LabelTexts.emplace_back(text);
    }
}

void TestEnemyDirector::Start() {
    // The arena director may have looked for its points before these were made.
    if (ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>())
        for (const auto& spawn : m_Spawns)
            if (ArenaEnemySpawn* point = spawn.Get()) arena->AddSpawn(point);
}

void TestEnemyDirector::LateUpdate() {
    for (size_t i = 0; i < m_Spawns.size() && i < m_LabelTexts.size(); ++i) {
        ArenaEnemySpawn* spawn = m_Spawns[i].Get();
        engine::TextMesh* text = m_LabelTexts[i].Get();
        if (!spawn || !text) continue;
        ZombieController* enemy = spawn->m_Enemy.Get();
        const bool alive = enemy && enemy->GetGameObject()->activeInHierarchy() && !enemy->IsDie();
        const engine::Vec2 at = alive ? enemy->GetTextFXPosition() : spawn->GetTransform()->GetPosition().xy();
        text->GetTransform()->SetPosition(engine::Vec3(at + engine::Vec2(0, alive ? 0.35f : m_LabelHeight)));
    }
}

ZombieController* TestEnemyDirector::SpawnKind(const std::string& nameCode, engine::Vec2 at) {
    ArenaDirector* arena = engine::FindObjectOfType<ArenaDirector>();
    return arena ? arena->SpawnEnemyByName(nameCode, at, 0, -1) : nullptr;
}
