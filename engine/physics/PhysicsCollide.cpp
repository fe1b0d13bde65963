// Contact updates: b2ContactManager::Collide in place of the library's (its b2World::Step calls it
// through the PLT, from every world).
//
// Most contacts a step updates are sensor contacts (bullets' triggers crossing zones and pickups, a
// hero standing in a zone), whose update is one overlap test and a touching flag. The library's update
// first copies the contact's manifold for its pre-solve callback and reaches the test through two calls
// out of the library; here a sensor contact is updated in the loop, and a sensor whose two bodies are
// where they were at its last test keeps that test's answer (the test reads nothing but the two
// shapes, which never change under a fixture, and the two transforms). The test itself is ours
// (b2TestOverlap in PhysicsContacts.cpp), entered past its call for the pairs the shapes' bounds
// settle. Solid contacts go through the library's own update. The contacts are walked, filtered, destroyed and reported in the library's
// order, so the world is the same to the last bit.
#include <cstdint>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsShapes.h"

namespace {

// Box2D leaves the high bits of a contact's flags unused and clears them all when it makes a contact
// (the block allocator hands out memory as the last contact there left it). This one says that the
// manifold's point storage holds the transforms of the contact's last overlap test.
constexpr uint32 kTestedTransformsFlag = 0x80000000u;

// A sensor contact's manifold has no points: its point storage is free to hold the two transforms.
static_assert(2 * sizeof(b2Transform) <= sizeof(b2Manifold::points));

unsigned char* TestedTransforms(b2Contact& contact) {
    return reinterpret_cast<unsigned char*>(contact.GetManifold()->points);
}

bool TestedAt(const unsigned char* tested, const b2Transform& xfA, const b2Transform& xfB) {
    return std::memcmp(tested, &xfA, sizeof(b2Transform)) == 0 &&
           std::memcmp(tested + sizeof(b2Transform), &xfB, sizeof(b2Transform)) == 0;
}

// b2TestOverlap's answer (ours), without going through it for the pairs the shapes' bounds settle.
bool SensorsTouch(const b2Contact& contact, const b2Transform& xfA, const b2Transform& xfB) {
    const b2Shape* shapeA = contact.GetFixtureA()->GetShape();
    const b2Shape* shapeB = contact.GetFixtureB()->GetShape();
    switch (engine::OverlapFromBounds(*shapeA, xfA, *shapeB, xfB)) {
        case engine::OverlapVerdict::Apart:
            return false;
        case engine::OverlapVerdict::Touching:
            return true;
        case engine::OverlapVerdict::Unsure:
            break;
    }
    return b2TestOverlap(shapeA, contact.GetChildIndexA(), shapeB, contact.GetChildIndexB(), xfA, xfB);
}

}  // namespace

void b2ContactManager::Collide() {
    b2Contact* c = m_contactList;
    while (c) {
        b2Fixture* fixtureA = c->m_fixtureA;
        b2Fixture* fixtureB = c->m_fixtureB;
        b2Body* bodyA = fixtureA->m_body;
        b2Body* bodyB = fixtureB->m_body;

        if (c->m_flags & b2Contact::e_filterFlag) {
            if (!bodyB->ShouldCollide(bodyA) ||
                (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB))) {
                b2Contact* doomed = c;
                c = doomed->m_next;
                Destroy(doomed);
                continue;
            }
            c->m_flags &= ~b2Contact::e_filterFlag;
        }

        const bool sensor = fixtureA->m_isSensor || fixtureB->m_isSensor;
        // A contact that stopped being a sensor's has a manifold again.
        if (!sensor && (c->m_flags & kTestedTransformsFlag)) c->m_flags &= ~kTestedTransformsFlag;

        // At least one body must be awake and able to move.
        const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
        const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
        if (!activeA && !activeB) {
            c = c->m_next;
            continue;
        }

        // Contacts whose fat bounds stopped overlapping end here.
        const int32 proxyA = fixtureA->m_proxies[c->m_indexA].proxyId;
        const int32 proxyB = fixtureB->m_proxies[c->m_indexB].proxyId;
        if (!m_broadPhase.TestOverlap(proxyA, proxyB)) {
            b2Contact* doomed = c;
            c = doomed->m_next;
            Destroy(doomed);
            continue;
        }

        if (!sensor) {
            c->Update(m_contactListener);
            c = c->m_next;
            continue;
        }

        const b2Transform& xfA = bodyA->m_xf;
        const b2Transform& xfB = bodyB->m_xf;
        const uint32 flags = c->m_flags | b2Contact::e_enabledFlag;
        const bool wasTouching = (flags & b2Contact::e_touchingFlag) != 0;
        unsigned char* tested = TestedTransforms(*c);
        bool touching = wasTouching;
        if (!(flags & kTestedTransformsFlag) || !TestedAt(tested, xfA, xfB)) {
            touching = SensorsTouch(*c, xfA, xfB);
            std::memcpy(tested, &xfA, sizeof(b2Transform));
            std::memcpy(tested + sizeof(b2Transform), &xfB, sizeof(b2Transform));
        }
        c->m_manifold.pointCount = 0;  // sensors make no manifold
        c->m_flags = (touching ? flags | b2Contact::e_touchingFlag : flags & ~b2Contact::e_touchingFlag) |
                     kTestedTransformsFlag;
        if (m_contactListener && touching != wasTouching) {
            if (touching)
                m_contactListener->BeginContact(c);
            else
                m_contactListener->EndContact(c);
        }
        c = c->m_next;
    }
}
