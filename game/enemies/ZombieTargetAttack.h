#pragma once
// The marker on the hero that enemies attack. CAN_ATTACK says whether enemies may attack it now; the
// box is the target's area.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

class ZombieTargetAttack : public engine::Component {
public:
    bool CAN_ATTACK = true;
    engine::Handle<engine::BoxCollider2D> m_BoxCollider;

    void Awake() override;
};
