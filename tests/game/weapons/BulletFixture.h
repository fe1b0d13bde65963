#pragma once
// A hero bullet of a small test template on real physics, fired by a bare hero at enemies that record
// every damage record they take (each damage id once) and may refuse hits.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run/SceneStoryMode.h"
#include "weapons/BulletController.h"
#include "weapons/DamModel.h"
#include "weapons/E_BulletTriggerProcess.h"
#include "weapons/WeaponsComponents.h"


// An enemy that keeps every record it is handed and takes each damage id once, in its own history as
// a real one does; it may refuse hits.
class RecordingEnemy : public ZombieController {
public:
    std::vector<DamModel> taken;
    int offered = 0;
    bool refuse = false;
    bool DoHitted(DamModel& dam, engine::Vec2, engine::Vec2) override {
        ++offered;
        if (refuse || !m_DamHistory->CheckCanReceiveDam(dam.m_InstanceID)) return false;
        m_DamHistory->ReceiveDam(dam.m_InstanceID);
        taken.push_back(dam);
        return true;
    }
};

class BulletTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        RegisterWeaponsComponents();
        InGameManager::IS_SHOWING_POPUP_PERK = false;
        // The play scene first, as a run builds it: a scene that wakes clears a hero it finds.
        m_Scene = engine::GameObject::Create("StoryMode")->AddComponent<SceneStoryMode>();
        engine::GameObject* heroObject = engine::GameObject::Create("Hero");
        m_Hero = heroObject->AddComponent<HeroController>();
        m_Hero->m_HeadShotRealTimeRate = 100;
        WriteAsset("Prefabs/Test/Bullet.json", R"({
            "name": "Bullet", "tag": "Bullet", "layer": 13,
            "components": [
                {"type": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
                {"type": "CircleCollider2D", "fields": {"m_Radius": 0.05}},
                {"type": "BulletController"}],
            "children": [{"name": "Trigger", "components": [
                {"type": "BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [0.4, 0.2]}},
                {"type": "E_BulletTriggerProcess"}]}]})");
        m_Gun.m_Dmg = 40;
        m_Gun.m_BulletSpeed = 30;
        m_Gun.m_Stat_Pierce = 0;
    }

    BulletController* Fire(engine::Vec3 from, engine::Vec3 to) {
        engine::GameObject* object = engine::ObjectPool::Instance().Take(
            engine::Resources::Load<engine::ObjectTemplate>("Prefabs/Test/Bullet"), from);
        BulletController* bullet = object->GetComponent<BulletController>();
        bullet->m_Hero = m_Hero;
        bullet->SetWeaponData(m_Gun);
        bullet->m_CritChance = m_CritChance;
        bullet->m_CritValue = m_CritValue;
        bullet->StartMove(to, 2, true);
        bullet->IS_FIRST_OF_ROUND = true;
        return bullet;
    }

    RecordingEnemy* Enemy(float x) {
        engine::GameObject* object = engine::GameObject::Create("Zombie");
        object->SetTag("Zombie");
        object->SetLayer(engine::LayerMask::NameToLayer("Zombie"));
        object->GetTransform()->SetPosition({x, 0, 0});
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        RecordingEnemy* enemy = object->AddComponent<RecordingEnemy>();
        enemy->IS_ALIVE = true;
        enemy->m_CurrentState = ZombieState::Idle;
        m_Colliders.push_back(box);
        return enemy;
    }

    HeroController* m_Hero = nullptr;
    SceneStoryMode* m_Scene = nullptr;
    WeaponModel m_Gun;
    float m_CritChance = 0, m_CritValue = 0;
    std::vector<engine::BoxCollider2D*> m_Colliders;
};
