#pragma once
// The pet holder that follows the hero, and the pets that follow the holder's point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class HeroController;

class PetController : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_TargetMovement;
    engine::Handle<HeroController> m_Hero;
    float m_Follow = 5;

    void LateUpdate() override;
};

class PetPositonController : public engine::Component {
public:
    std::vector<engine::Handle<PetController>> m_Pet;
    engine::Handle<engine::GameObject> m_Target;  // the point pets follow; the holder itself when unset
    engine::Handle<engine::GameObject> m_Hero;
    engine::Vec3 m_Offset{-1.5f, 2, 0};

    void LateUpdate() override;
    void AddPet(PetController* pet);
};
