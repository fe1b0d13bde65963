#pragma once
// The base of enemy bullets as the play scene sees them: alive while it flies, turned toward the hero
// by the scene's homing queue at its own angular speed, and ended at once when the scene clears a room.
#include "engine/core/Component.h"

class E_BulletController : public engine::Component {
public:
    bool IS_ALIVE = false;
    // Degrees per second a homing turn may take.
    float m_CurAngelVelocity = 0;

    // Ends the flight now: the bullet stops being alive and goes back to its pool.
    virtual void ForceDestroy();
};
