#pragma once
// How an enemy's body hurts the hero on contact, and the weak spot whose hits count as critical.
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>

namespace engine {
class Collider2D;
}
class ZombieController;
class ZombieModel;
class HeroController;

// A trigger box on the enemy; its object goes to the layer "ZombieBullet". One contact hurts once per
// reset; the box re-arms itself 1 s after each contact and at each attack of its enemy.
class ZombieDamBox : public engine::Component {
public:
    ENGINE_METHODS(ZombieDamBox, engine::Component, {"ResetData", &ZombieDamBox::ResetData})

    engine::Handle<ZombieController> m_ZombieController;
    std::shared_ptr<ZombieModel> m_ZombieData;  // damage record when there is no owner
    engine::Handle<engine::Collider2D> m_Collider;
    int32_t m_InstanceID = 0;
    bool m_AutoDisable = false;
    bool m_BeLaser = false;
    bool m_DamByTouch = false;

    void ResetData();
    void EnableDamBox();
    void RefreshDamBox();
    void DisableDamBox();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    const ZombieModel* SourceRecord() const;
    bool OwnerHarmless() const;
    void OnHeroHitBox(engine::Collider2D& other);
    void OnLowPosThreat(engine::Collider2D& other);
    void DisableAndRearm();
};

// A component on a weak-spot collider of an enemy: hero and pet bullets meeting it hit that enemy
// critically. It has no behaviour of its own.
class ZombieCriDamBox : public engine::Component {
public:
    engine::Handle<ZombieController> m_ZombieController;
};
