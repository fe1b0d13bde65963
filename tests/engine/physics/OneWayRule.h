#pragma once
// The game's one-way platforms as a raw Box2D world's tests need them: a contact with a fixture tagged
// kPassFromBelow is switched off in pre-solve while the other body rises. A disabled contact takes its own
// paths through the solver and the impact search, so the tests that compare our physics with the
// library's put some in their worlds.
#include <cstdint>

#include <box2d/box2d.h>

namespace physics_test {

constexpr uintptr_t kPassFromBelow = 1;  // fixture tag (user data)

inline void PassFromBelow(b2Contact* c) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    const bool aPasses = a->GetUserData().pointer == kPassFromBelow;
    const bool bPasses = b->GetUserData().pointer == kPassFromBelow;
    if (!aPasses && !bPasses) return;
    const b2Body* mover = aPasses ? b->GetBody() : a->GetBody();
    if (mover->GetLinearVelocity().y > 0) c->SetEnabled(false);
}

}  // namespace physics_test
