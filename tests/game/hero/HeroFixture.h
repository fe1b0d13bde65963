/*
 * Gives hero tests a small running scene: registered components, a floor, a controllable hero and
 * a listener for notifications. StandingHero is the usual entry; it lays the floor, builds the
 * hero through MakeHero, lets physics settle and starts the mission. Time stands still until a
 * test calls Step or Seconds, which run the shared engine instance in fixed 0.02 s frames. A
 * NotificationCounter has to be listening before the action under test, since earlier posts don't
 * reach it.
 */
#pragma once
// A hero on real physics: a floor whose top is at y = 0.5 and a hero built the way its template builds
// it (body, solid collider, ground sensor, hit box), with a record and a gun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/LevelComponents.h"
#include "level/PlatformController.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/RunUiComponents.h"
#include "weapons/WeaponModel.h"

namespace herotest {

class HeroTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterAll();
    }

    // Kept apart from SetUp so that a test that resets the engine midway can register the
    // component types again before it builds a new hero.
    void RegisterAll() {
        RegisterRunUiComponents();
        RegisterLevelComponents();
        RegisterHeroComponents();
    }

    // The box is centred on the origin and 1 high, so it spans y from -0.5 to 0.5, and the default
    // width covers x from -100 to 100. MakeHero's default y relies on that top.
    engine::GameObject* Floor(float width = 200) {
        engine::GameObject* floor = engine::GameObject::Create("Ground");
        floor->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        floor->SetTag("Ground");
        auto* box = floor->AddComponent<engine::BoxCollider2D>();
        box->SetSize({width, 1});
        floor->AddComponent<PlatformController>();
        return floor;
    }

    // Builds a new record and gun per call; MakeHero's default argument is evaluated per call too,
    // so heroes don't share stats.
    static std::shared_ptr<HeroModel> Record(float hp = 100, float dmg = 10) {
        auto record = std::make_shared<HeroModel>();
        record->m_NameCode = "Hank";
        record->m_HP = hp;
        record->m_Dmg = dmg;
        record->m_MoveSpeed = 6;
        record->m_JumpCount = 2;
        auto gun = std::make_shared<WeaponModel>();
        gun->m_NameCode = "TestGun";
        gun->m_Rate = 2;
        gun->m_Bullets = 30;
        gun->m_Range = 15;
        record->m_Weapon = gun;
        return record;
    }

    // The hero stands on the floor at x, its feet at the floor's top.
    HeroController* MakeHero(float x = 0, float y = 0.5f, std::shared_ptr<HeroModel> record = Record()) {
        engine::GameObject* object = engine::GameObject::Create("Hero");
        // Stays inactive until the parts exist and point at one another, so the hero doesn't go
        // active half built.
        object->SetActive(false);
        object->SetTag("Hero");
        object->GetTransform()->SetPosition({x, y, 0});
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        auto* collider = object->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({0.8f, 1.6f});
        // Relative to the transform the collider spans x from -0.1 to 0.7 and y from 0 to 1.6, so
        // the transform marks the feet.
        collider->SetOffset({0.3f, 0.8f});
        auto* sensor = object->AddComponent<OnPlatformDetect>();
        sensor->m_RigidBody2D = body;
        sensor->m_PhysicsCollider = collider;
        engine::GameObject* hitBox = engine::GameObject::Create("HitBox", object->GetTransform());
        hitBox->AddComponent<HeroHitboxController>();
        auto* hero = object->AddComponent<HeroController>();
        hero->m_PhysicsCollider = collider;
        hero->m_OnPlatformDetect = sensor;
        hero->m_HeroData = record;
        object->SetActive(true);
        hero->SetHeroData(record);
        return hero;
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Instance().Frame(0.02f);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 0.6 s gives 30 frames.
    static void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    // Settles the hero on the floor and gives it control.
    HeroController* StandingHero(float x = 0) {
        Floor();
        HeroController* hero = MakeHero(x);
        Step(10);
        hero->StartMission();
        Step(2);
        return hero;
    }
};

// Counts the posts of one notification name.
class NotificationCounter : public engine::Component {
public:
    // Listen passes a name and no handler; these entries tie the four names to Count.
    ENGINE_METHODS(NotificationCounter, engine::Component, {"OnHeroDie", &NotificationCounter::Count},
                   {"OnHeroRevive", &NotificationCounter::Count}, {"OnHeroRespawn", &NotificationCounter::Count},
                   {"OnHeroRespawnFinish", &NotificationCounter::Count})
    std::vector<std::string> m_Names;
    void Count(NotificationCenter::Notification& n) { m_Names.push_back(n.name); }
    int CountOf(const std::string& name) const {
        return static_cast<int>(std::count(m_Names.begin(), m_Names.end(), name));
    }

    static NotificationCounter* Listen(std::initializer_list<const char*> names) {
        auto* counter = engine::GameObject::Create("Counter")->AddComponent<NotificationCounter>();
        for (const char* name : names) NotificationCenter::DefaultCenter()->AddObserver(counter, name);
        return counter;
    }
};

}  // namespace herotest
