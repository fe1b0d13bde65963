#pragma once
// The base of pet bullets as the play scene sees them: active while it flies, ended at once when the
// scene clears a room.
#include "engine/core/Component.h"

class PetBulletController : public engine::Component {
public:
    bool IS_ACTIVE = false;

    // Ends the flight now: the bullet goes back to its pool.
    virtual void ForceDestroy();
};
