#pragma once
// A small arena for enemy tests: ground, an enemy template written into the private assets folder and
// taken from the pool, and helpers to bring an enemy to life.
#include <string>

#include "enemies/EnemyComponents.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroController.h"
#include "level/LevelComponents.h"
#include "level/PlatformController.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run_ui/RunUiComponents.h"

namespace enemytest {

// An enemy template of the given kind: body and solid capsule, ground sensor, hit box, contact box,
// health bar. `record` is the JSON of the template's stat record; `extra` adds controller fields.
inline std::string EnemyTemplate(const std::string& kind, const std::string& record, const std::string& extra = "") {
    return R"({"name": "Enemy", "tag": "Zombie", "layer": 5, "components": [
      {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0, "m_Constraints": 4, "m_Friction": 1}},
      {"type": "CapsuleCollider2D", "fields": {"m_Size": [0.7, 1.6], "m_Offset": [0, 0.8]}},
      {"type": "OnPlatformDetect", "fields": {"m_RigidBody2D": "", "m_PhysicsCollider": ""}},
      {"type": ")" + kind + R"(", "fields": {"m_ZombieData": )" + record + R"(,
        "m_RigidBody": "", "m_PhysicsCollider": "", "m_Collider": "HitBox", "m_HitBox": "HitBox",
        "m_OnPlatformDetect": "", "m_ZombieDamBox": "DamBox", "m_BloodBar": "Bar", "m_TextDamSpawner": "Text")" +
           extra + R"(}}],
      "children": [
        {"name": "HitBox", "tag": "Zombie", "layer": 5, "components": [
          {"type": "BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [0.9, 1.7], "m_Offset": [0, 0.85]}}]},
        {"name": "DamBox", "layer": 9, "components": [
          {"type": "BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [1, 1.4], "m_Offset": [0, 0.8]}},
          {"type": "ZombieDamBox", "fields": {}}]},
        {"name": "Bar", "active": false, "components": [{"type": "BloodBar", "fields": {}}]},
        {"name": "Text", "position": [0, 2, 0]}]})";
}

class EnemyTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterAll();
        InGameManager::CAN_SPAWN_ENEMY = true;
        InGameManager::HAS_CHASM = false;
        InGameManager::FAKE_HP_ENEMY = 0;
        InGameManager::FAKE_SPEED_ENEMY = 0;
    }

    void RegisterAll() {
        RegisterRunUiComponents();
        RegisterLevelComponents();
        RegisterRunComponents();
        RegisterEnemyComponents();
    }

    // A static box of the layer whose top lies at `top`, from x0 to x1.
    engine::GameObject* Block(const char* layer, float x0, float x1, float top, float height = 1,
                              PlatformType type = PlatformType::Ground) {
        engine::GameObject* piece = engine::GameObject::Create(layer);
        piece->SetLayer(engine::LayerMask::NameToLayer(layer));
        piece->SetTag(layer);
        piece->GetTransform()->SetPosition({(x0 + x1) / 2, top - height / 2, 0});
        piece->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
        piece->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, height});
        piece->AddComponent<PlatformController>()->m_PlatformType = type;
        return piece;
    }

    // A living hero with the target marker enemies attack, standing at x.
    HeroController* Hero(float x) {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        object->SetTag("Hero");
        object->GetTransform()->SetPosition({x, 0.5f, 0});
        auto* hero = object->AddComponent<HeroController>();
        hero->IS_ALIVE = true;
        engine::GameObject* target = engine::GameObject::Create("Target", object->GetTransform());
        target->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        target->AddComponent<ZombieTargetAttack>();
        return hero;
    }

    std::shared_ptr<engine::ObjectTemplate> WriteEnemy(const std::string& name, const std::string& json) {
        WriteAsset("Prefabs/Test/" + name + ".json", json);
        return engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/" + name);
    }

    // Takes an enemy from the pool as a spawn group does and lets it appear.
    template <typename T = ZombieController>
    T* Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, float delay = 0) {
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at));
        auto* enemy = object ? object->GetComponent<T>() : nullptr;
        if (!enemy) return nullptr;
        engine::Engine::Instance().Frame(0.02f);  // the start hook of a fresh instance
        enemy->ResetData();
        object->GetTransform()->SetPosition(engine::Vec3(at));
        enemy->DoAppear(delay);
        enemy->SetDirectToward(MoveDirect::Left, true);
        return enemy;
    }
};

}  // namespace enemytest
