/*
 * Finds or creates the single manager that holds the physics masks and fills those masks from
 * layer names. A stored instance is returned as it is; the slower search and creation run only
 * while none is stored.
 */
#include "run_ui/PhysicsManager.h"

#include "app/Singleton.h"
#include "engine/core/GameObject.h"

namespace {
engine::LayerMask MaskOf(const char* name) { return engine::LayerMask::GetMask({name}); }
}  // namespace

PhysicsManager* PhysicsManager::getInstance() {
    if (instance) return instance.Get();
    if (PhysicsManager* live = singleton_detail::Adopt(instance, false)) {
        live->GetGameObject()->SetName("PhysicsManager");
        live->InitLayers();
        return live;
    }
    engine::GameObject* host = engine::GameObject::Create("PhysicsManager");
    PhysicsManager* created = host->AddComponent<PhysicsManager>();
    // Awake registers the instance itself; this covers the case where that has not happened by
    // now.
    if (!instance) instance = created;
    return instance.Get();
}

void PhysicsManager::InitLayers() {
    m_LayerGround = MaskOf(PhysicsLayerName::Ground);
    m_LayerPlatform = MaskOf(PhysicsLayerName::Platform);
    m_LayerHero = MaskOf(PhysicsLayerName::Hero);
    m_LayerHeroHitBox = MaskOf(PhysicsLayerName::HeroHitBox);
    // The enemy mask comes from the layer named "Zombie", so renaming that layer in the scenes
    // affects this field.
    m_LayerEnemy = MaskOf(PhysicsLayerName::Zombie);
    m_LayerFlyEnemy = MaskOf(PhysicsLayerName::FlyEnemy);
    m_LayerPhysicsObject = MaskOf(PhysicsLayerName::PhysicsObject);
    m_LayerShootableObject = MaskOf(PhysicsLayerName::ShootableObject);
    m_LayerZombieBullet = MaskOf(PhysicsLayerName::ZombieBullet);
}

void PhysicsManager::Awake() {
    GetGameObject()->SetName("PhysicsManager");
    InitLayers();
    singleton_detail::Register<PhysicsManager>(instance, this);
}
