#pragma once
// Hank from his template on a floor, with the run's control layer bound to him the way the play scene
// binds it, on real physics and the real animations; targets are shootable boxes and enemies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <filesystem>

#include "app/AppComponents.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/hero/ControlsFixture.h"
#include "enemies/EnemyComponents.h"
#include "hero/HeroComponents.h"
#include "level/LevelComponents.h"
#include "level/PlatformController.h"
#include "level/ShootableObjectController.h"
#include "roster/HeroHank.h"
#include "roster/RocketController.h"
#include "roster/RosterComponents.h"
#include "run/GameDataManager.h"
#include "run/RunComponents.h"
#include "run_ui/RunUiComponents.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponsComponents.h"

namespace rostertest {

class HankTest : public controlstest::ControlsTest {
protected:
    static constexpr float kDps = 100;  // damage 20 × rate 5 × one bullet per shot

    void SetUp() override {
        // The shipped database (the gun rows) read from a private data folder.
        m_Data = std::filesystem::temp_directory_path() / ("roster_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
        engine::SetDataPath(m_Data.string());
        DBService::SetPackagedDatabasePath(std::string(GAME_BUILD_DIR) + "/rqm_database.db");
        DBHelper::ResetForTests();
        ControlsTest::SetUp();
        RegisterAppComponents();
        RegisterRunComponents();
        RegisterRunUiComponents();
        RegisterLevelComponents();
        RegisterWeaponsComponents();
        RegisterHeroComponents();
        RegisterRosterComponents();
        RegisterEnemyComponents();
        MakeFloor();
    }
    void TearDown() override {
        engine::ObjectPool::Instance().Clear();
        GameDataManager::getInstance()->m_GameMode = GameMode::StoryMode;
        ControlsTest::TearDown();
        DBHelper::ResetForTests();
        std::filesystem::remove_all(m_Data);
    }

    void MakeFloor() {
        engine::GameObject* floor = engine::GameObject::Create("Ground");
        floor->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        floor->SetTag("Ground");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
        floor->AddComponent<PlatformController>();
    }

    static HeroSkill Row(HeroSkill::NameCode code, float coolDown, bool aim, std::map<std::string, float> data) {
        HeroSkill skill = Skill(code, 1, coolDown, aim);
        skill.m_SkillData = std::move(data);
        return skill;
    }
    static std::shared_ptr<HeroModel> Record(std::vector<HeroSkill> skills) {
        auto record = std::make_shared<HeroModel>();
        record->m_NameCode = "Hank";
        record->m_HeroClass = HeroClass::Assault;
        record->m_HP = 300;
        record->m_Dmg = 20;
        record->m_MoveSpeed = 7;
        auto gun = std::make_shared<WeaponModel>();
        gun->m_NameCode = "Assault";
        gun->m_Rate = 5;
        gun->m_BulletsPerShot = 1;
        gun->m_Bullets = 30;
        gun->m_Range = 15;
        record->m_Weapon = gun;
        record->m_ListSkill = std::make_shared<std::vector<HeroSkill>>(std::move(skills));
        return record;
    }
    static std::vector<HeroSkill> HankRows() {
        return {Row(HeroSkill::NameCode::RocketLauncher, 12, true, {{"dmg", 3}, {"dmg_pvp", 2}}),
                Row(HeroSkill::NameCode::Grenade, 8, false, {{"dmg", 2.5f}, {"dmg_pvp", 9}})};
    }

    // A hero from its template, standing on the floor at x = 0, under the player's control.
    HeroController* MakeHero(const std::string& path, std::shared_ptr<HeroModel> record) {
        auto prefab = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::Instantiate(prefab, engine::Vec3{0, 0.05f, 0});
        HeroController* hero = object->GetComponent<HeroController>();
        EXPECT_TRUE(hero) << path;
        if (!hero) return nullptr;
        hero->IS_INGAME = true;
        hero->SetHeroControl(handler);
        hero->SetHeroData(record);
        Seconds(0.3f);
        hero->StartMission();
        Seconds(0.1f);
        return hero;
    }
    // Hank from his template, standing on the floor at x = 0, under the player's control.
    HeroHank* MakeHank(std::shared_ptr<HeroModel> record = Record(HankRows())) {
        hank = dynamic_cast<HeroHank*>(MakeHero("Prefabs/GamePlay/Characters/Heroes/Assault/Hank/Hank", record));
        EXPECT_TRUE(hank);
        return hank;
    }

    // A breakable box on the shootable layer: a trigger so that rockets go off on touching it.
    ShootableObjectController* Box(engine::Vec2 at, engine::Vec2 size, float hp = 10000) {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->SetLayer(engine::LayerMask::NameToLayer("ShootableObject"));
        box->SetTag("ShootableObject");
        box->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->SetSize(size);
        collider->SetTrigger(true);
        auto* target = box->AddComponent<ShootableObjectController>();
        target->m_HP = hp;
        return target;
    }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) Step();
    }
    // Presses a skill key for one frame, then releases it.
    void TapKey(engine::KeyCode key) {
        Step([&](engine::Input& in) { in.InjectKeyDown(key); });
        Step([&](engine::Input& in) { in.InjectKeyUp(key); });
    }

    HeroHank* hank = nullptr;
    std::filesystem::path m_Data;
};

}  // namespace rostertest
