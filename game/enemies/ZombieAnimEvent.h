#pragma once
// The animation event on which enemy kinds release a shot or a bomb, and a mirrored blood visual.
#include "engine/core/Component.h"
#include "hero/HeroTypes.h"

struct ZombieAnimEvent {
    static constexpr const char* Fire = "fire";
};

class ZombieBloodHit : public engine::Component {
public:
    MoveDirect m_Direct = MoveDirect::Right;

    void SetDirect(MoveDirect direct);
    void Start() override { SetDirect(m_Direct); }
};
