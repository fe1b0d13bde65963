// Contact updates: b2ContactManager::Collide in place of the library's (its b2World::Step calls it
// through the PLT, from every world).
//
// Most contacts a step updates are sensor contacts (bullets' triggers crossing zones and pickups, a
// hero standing in a zone), whose update is one overlap test and a touching flag. The library's update
// first copies the contact's manifold for its pre-solve callback and reaches the test through two calls
// out of the library; here a sensor contact is updated in the loop. The test reads nothing but the two
// shapes, which never change under a fixture, and the two transforms: a sensor whose bodies are where
// they were at its last test keeps that test's answer, and so does one whose shapes' cores have moved
// less than that test's distance from its threshold allowed (a trigger deep inside a zone). The test
// itself is ours (b2TestOverlap in PhysicsContacts.cpp), entered past its call for the pairs the
// shapes' cores settle. Solid contacts go through the library's own update. The contacts are walked,
// filtered, destroyed and reported in the library's order, so the world is the same to the last bit.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsShapes.h"

namespace {

// Box2D leaves the high bits of a contact's flags unused and clears them all when it makes a contact
// (the block allocator hands out memory as the last contact there left it). This one says that the
// contact's manifold holds a SensorMemo.
constexpr uint32 kMemoFlag = 0x80000000u;

// What a sensor contact's last overlap test saw: the bodies' transforms, and how far the shapes' cores
// could move from there, added up, with its answer standing. A sensor contact makes no manifold: the
// memo lives in its manifold's storage, short of the point count (kept at zero).
struct SensorMemo {
    b2Transform a, b;
    engine::OverlapSlack slack;  // no slack: only these very transforms give the same answer
};
static_assert(sizeof(SensorMemo) <= offsetof(b2Manifold, pointCount));

// The answer of the sensor test (b2TestOverlap, ours), entered past its call for the pairs the shapes'
// cores settle, and how far the cores may move with it standing.
bool SensorsTouch(const b2Contact& contact, const b2Transform& xfA, const b2Transform& xfB,
                  engine::OverlapSlack& slack) {
    const b2Shape* shapeA = contact.GetFixtureA()->GetShape();
    const b2Shape* shapeB = contact.GetFixtureB()->GetShape();
    const engine::OverlapVerdict verdict = engine::OverlapWithSlack(*shapeA, xfA, *shapeB, xfB, slack);
    if (verdict != engine::OverlapVerdict::Unsure) return verdict == engine::OverlapVerdict::Touching;
    return b2TestOverlap(shapeA, contact.GetChildIndexA(), shapeB, contact.GetChildIndexB(), xfA, xfB);
}

bool SameBits(const b2Transform& x, const b2Transform& y) {
    return std::memcmp(&x, &y, sizeof(b2Transform)) == 0;
}

// The memo's answer still holds: the shapes' cores moved less than its slack allows, or, with no
// slack, the bodies are where it was taken. The motion's cheaper bound settles most; only what it
// leaves takes the lengths.
bool StillHolds(const SensorMemo& memo, const b2Transform& xfA, const b2Transform& xfB) {
    const engine::OverlapSlack& slack = memo.slack;
    if (slack.slack > 0.0f) {
        return engine::CoreMotionAlongAxes(memo.a, xfA, slack.reachA) +
                       engine::CoreMotionAlongAxes(memo.b, xfB, slack.reachB) <
                   slack.slack ||
               engine::CoreMotion(memo.a, xfA, slack.reachA) + engine::CoreMotion(memo.b, xfB, slack.reachB) <
                   slack.slack;
    }
    return SameBits(memo.a, xfA) && SameBits(memo.b, xfB);
}

}  // namespace

void b2ContactManager::Collide() {
    // The walk is bound by memory: each contact leads to two bodies found nowhere near it. Asking for
    // the contact after next and for the next one's bodies early lets those loads overlap this one's work.
    auto fetchAhead = [](const b2Contact* c) {
        const b2Contact* next = c->m_next;
        if (!next) return;
        __builtin_prefetch(next->m_next);
        __builtin_prefetch(reinterpret_cast<const char*>(next->m_next) + 64);
        __builtin_prefetch(next->m_nodeA.other);
        __builtin_prefetch(next->m_nodeB.other);
    };
    b2Contact* c = m_contactList;
    while (c) {
        fetchAhead(c);
        // A contact's edge in one body's list leads to the other body (b2ContactManager::AddPair): the
        // bodies come from the contact itself, and a contact whose bodies both rest (about half of them)
        // is passed over without reaching its fixtures unless it has a filter or memo flag to settle.
        b2Body* bodyA = c->m_nodeB.other;
        b2Body* bodyB = c->m_nodeA.other;

        if (c->m_flags & (b2Contact::e_filterFlag | kMemoFlag)) {
            b2Fixture* fixtureA = c->m_fixtureA;
            b2Fixture* fixtureB = c->m_fixtureB;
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
            // A contact that stopped being a sensor's has a manifold again.
            if (!fixtureA->m_isSensor && !fixtureB->m_isSensor) c->m_flags &= ~kMemoFlag;
        }

        // At least one body must be awake and able to move.
        const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
        const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
        if (!activeA && !activeB) {
            c = c->m_next;
            continue;
        }

        b2Fixture* fixtureA = c->m_fixtureA;
        b2Fixture* fixtureB = c->m_fixtureB;
        const bool sensor = fixtureA->m_isSensor || fixtureB->m_isSensor;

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
        bool touching = wasTouching;
        SensorMemo memo;
        if (flags & kMemoFlag) std::memcpy(&memo, static_cast<const void*>(&c->m_manifold), sizeof memo);
        if (!(flags & kMemoFlag) || !StillHolds(memo, xfA, xfB)) {
            touching = SensorsTouch(*c, xfA, xfB, memo.slack);
            memo.a = xfA;
            memo.b = xfB;
            std::memcpy(static_cast<void*>(&c->m_manifold), &memo, sizeof memo);
        }
        c->m_manifold.pointCount = 0;  // sensors make no manifold
        c->m_flags =
            (touching ? flags | b2Contact::e_touchingFlag : flags & ~b2Contact::e_touchingFlag) | kMemoFlag;
        if (m_contactListener && touching != wasTouching) {
            if (touching)
                m_contactListener->BeginContact(c);
            else
                m_contactListener->EndContact(c);
        }
        c = c->m_next;
    }
}
