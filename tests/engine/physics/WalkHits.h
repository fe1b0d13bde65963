#pragma once
// What the tests of the broad phase's walks compare: a ray's input as b2World::RayCast asks the tree
// for it, and each hit a walk hands on, whole (fixture, point, normal and fraction).
#include <box2d/box2d.h>

namespace walk_test {

// The ray from p1 to p2, whole.
inline b2RayCastInput WholeRay(b2Vec2 p1, b2Vec2 p2) {
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    return input;
}

struct Hit {
    const b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
    bool operator==(const Hit& o) const {
        return fixture == o.fixture && point == o.point && normal == o.normal && fraction == o.fraction;
    }
};

}  // namespace walk_test
