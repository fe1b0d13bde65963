#pragma once
// An arena for E-family enemies: the shipped templates (optionally with their controller swapped for a
// test subclass or their fields changed), a living hero with its hit box and target marker, and a
// camera view for the flyers' view tests.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/EnemiesEComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/enemies/EnemyFixture.h"
#include "hero/HeroComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run_ui/GameCameraController.h"

namespace efamily {

class EFamilyTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        RegisterEFamily();
        InGameManager::IS_SHOWING_POPUP_PERK = false;
    }

    // Every component the enemies' templates use (after an engine reset too).
    void RegisterEFamily() {
        RegisterAll();
        RegisterHeroComponents();
        RegisterEnemiesEComponents();
    }

    // A fresh arena for one case of a table.
    void Restart() {
        ResetEngine();
        engine::SetAssetsPath(GAME_ASSETS_DIR);
        RegisterEFamily();
    }

    // The shipped template of an enemy kind; `edit` may change its JSON first (another controller type,
    // other field values), and the result is an in-memory template of its own name.
    static std::shared_ptr<engine::ObjectTemplate> Kind(const std::string& code,
                                                        const std::function<void(nlohmann::json&)>& edit = {}) {
        const std::string path = std::string(GAME_ASSETS_DIR) + "/Prefabs/GamePlay/Characters/Enemy/" + code + ".json";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json json = nlohmann::json::parse(text.str());
        if (!edit) return engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/" + code);
        edit(json);
        static int serial = 0;
        json["name"] = code + "_test" + std::to_string(++serial);
        return engine::ObjectTemplate::FromJson(json, path);
    }

    // The controller component of a template's root.
    static nlohmann::json& Controller(nlohmann::json& root, const std::string& type) {
        for (auto& component : root["components"])
            if (component["type"] == type) return component;
        throw std::runtime_error("no component " + type);
    }

    // A living hero standing at `at`: its hit box and the marker enemies attack.
    HeroController* Hero(engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        object->SetTag("Hero");
        object->GetTransform()->SetPosition(engine::Vec3(at));
        auto* hero = object->AddComponent<HeroController>();
        hero->IS_ALIVE = true;
        engine::GameObject* hitBox = engine::GameObject::Create("HitBox", object->GetTransform());
        hitBox->SetTag(HeroHitboxController::kTag);
        hitBox->SetLayer(engine::LayerMask::NameToLayer("HeroHitBox"));
        hitBox->GetTransform()->SetLocalPosition({0, 0.8f, 0});
        auto* box = hitBox->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({0.8f, 1.6f});
        hitBox->AddComponent<HeroHitboxController>()->m_Hero = hero;
        hero->m_HitBox = hitBox->GetComponent<HeroHitboxController>();
        engine::GameObject* target = engine::GameObject::Create("TargetAttack", object->GetTransform());
        target->GetTransform()->SetLocalPosition({0, 0.9f, 0});
        target->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        m_Target = target->AddComponent<ZombieTargetAttack>();
        m_Hero = hero;
        return hero;
    }

    // A view of the given size centred at `centre`.
    void Camera(engine::Vec2 centre, float width = 20, float height = 12) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition(engine::Vec3(centre));
        auto* camera = object->AddComponent<GameCameraController>();
        camera->m_WidthToView = width;
        camera->m_HeightToView = height;
        InGameManager::getInstance()->m_Cam = camera;
    }

    // Takes the kind from its pool as a spawn group does, gives it the hero and lets it appear.
    template <typename T>
    T* Enemy(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, float settle = 1) {
        T* enemy = Spawn<T>(prefab, at);
        if (!enemy) return nullptr;
        enemy->m_Hero = m_Hero;
        enemy->m_TargetAttack = m_Target;
        Step(settle);
        return enemy;
    }

    HeroController* m_Hero = nullptr;
    ZombieTargetAttack* m_Target = nullptr;
};

}  // namespace efamily
