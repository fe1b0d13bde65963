// The island step: b2World::Solve, b2Body::SynchronizeFixtures and b2Fixture::Synchronize in place of
// the library's (Box2D calls them through its PLT).
//
// Most islands the game's worlds solve are one body alone, with no contact and no joint: a bullet, a
// dropped item, an enemy whose only contacts are its sensors' (about four in five of a mission's). The
// library builds a whole island for each (stack allocations, a contact solver with nothing to solve,
// its timers), which costs several times what moving the body does. Here such a body is moved with
// exactly the library's float operations in the library's order, and the library's own Solve is handed
// the world's body list without those bodies, so every island with a contact or a joint is still the
// library's. The last part of its Solve, synchronising the moved bodies' fixtures and then looking for
// new pairs, must see every moved body in the world's order (the tree's shape and the order of new
// contacts follow from it): the first synchronisation it asks for puts the whole list back and
// synchronises the moved bodies before that one, and its walk goes on over the whole list.

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/LibraryStepParts.h"
#include "engine/physics/PhysicsBounds.h"
#include "engine/physics/PhysicsTreeUpdate.h"

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

// The library's definition, which ours hides from the library's own b2World::Step.
SolveFn LibrarySolve() {
    static const auto fn =
        engine::FindLibraryStepPart<SolveFn>("_ZN7b2World5SolveERK10b2TimeStep", "bodies do not move");
    return fn;
}

// A body's rotation is always the sine and cosine of its sweep's angle: everything that sets one sets
// the other from it (creation, SetTransform, the islands' and impacts' write-back). An angle with the
// same bits has the same rotation, without computing it again; most bodies never turn.
b2Rot RotationAt(float angle, float knownAngle, const b2Rot& known) {
    if (std::bit_cast<uint32_t>(angle) == std::bit_cast<uint32_t>(knownAngle)) return known;
    return b2Rot(angle);
}

// Room for this many lone bodies in a step is made as the program starts, so that no step allocates;
// only a world larger still grows it.
constexpr size_t kReservedLoneBodies = 1024;

// The step in progress: the bodies moved alone, out of the world's list until its synchronisation puts
// them back. Each keeps its own links, so it goes back between the same two.
struct LoneBodies {
    LoneBodies() { taken.reserve(kReservedLoneBodies); }
    const b2World* world = nullptr;
    std::vector<b2Body*> taken;
    bool synchronized = false;
};

LoneBodies g_Lone;
// One world steps at a time on it; another thread stepping meanwhile takes the library's Solve whole.
std::atomic_flag g_LoneInUse;
// Set on the stepping thread while the library's Solve runs on a list without the lone bodies.
thread_local LoneBodies* t_Solving = nullptr;

// The world whose contacts this thread's last step left without island marks (see
// engine::NoteContactsUnmarked), until the next island step of any world on the thread.
thread_local const b2World* t_ContactsUnmarked = nullptr;

bool TakeContactsUnmarked(const b2World* world) {
    const bool unmarked = t_ContactsUnmarked == world;
    t_ContactsUnmarked = nullptr;
    return unmarked;
}

// A body the library's Solve starts an island from.
bool IsIslandSeed(const b2Body* body) {
    return body->GetType() != b2_staticBody && body->IsAwake() && body->IsEnabled();
}

// The library's island grown from a seed holds it alone, with no contact and no joint, when none of its
// contacts is solid and touching and none of its joints leads to an enabled body. Whether an island
// took one of them before does not matter: that island would have taken this body too.
bool IsLoneSeed(const b2Body* seed) {
    for (const b2ContactEdge* ce = seed->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        if (c->IsEnabled() && c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            return false;
    }
    for (const b2JointEdge* je = seed->GetJointList(); je; je = je->next)
        if (je->other->IsEnabled()) return false;
    return true;
}

}  // namespace

void b2World::Solve(const b2TimeStep& step) {
    const SolveFn library = LibrarySolve();
    if (!library) return;
    // The library's Solve walks the world's contacts for one thing, to clear their island marks (its
    // islands reach contacts through the bodies). With none marked it is handed an empty list; the
    // contacts its search of new pairs makes form a list of their own, which goes at the head.
    const bool contactsUnmarked = TakeContactsUnmarked(this);
    auto solveWithLibrary = [&] {
        if (!contactsUnmarked) {
            library(this, step);
            return;
        }
        b2Contact* const contacts = m_contactManager.m_contactList;
        m_contactManager.m_contactList = nullptr;
        library(this, step);
        b2Contact* last = m_contactManager.m_contactList;
        if (!last) {
            m_contactManager.m_contactList = contacts;
            return;
        }
        while (last->m_next) last = last->m_next;
        last->m_next = contacts;
        if (contacts) contacts->m_prev = last;
    };
    const engine::StepScratchClaim claim(g_LoneInUse);
    if (!claim.Owned()) {
        solveWithLibrary();
        return;
    }

    // The library's island solve for an island of this one body: velocities integrated (a dynamic body's
    // only), clamped and integrated into the position, the sweep and transform written back, and the
    // island's sleep decision. A contact solver with no contacts counts the positions as solved once it
    // has had an iteration; nothing is reported.
    const float h = step.dt;
    const bool positionsSolved = step.positionIterations > 0;
    const float linearTolerance = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angularTolerance = b2_angularSleepTolerance * b2_angularSleepTolerance;
    auto moveAlone = [&](b2Body* b) {
        b->m_islandIndex = 0;
        b2Vec2 v = b->m_linearVelocity;
        float w = b->m_angularVelocity;
        b->m_sweep.c0 = b->m_sweep.c;
        b->m_sweep.a0 = b->m_sweep.a;
        if (b->m_type == b2_dynamicBody) {
            v += h * b->m_invMass * (b->m_gravityScale * b->m_mass * m_gravity + b->m_force);
            w += h * b->m_invI * b->m_torque;
            v *= 1.0f / (1.0f + h * b->m_linearDamping);
            w *= 1.0f / (1.0f + h * b->m_angularDamping);
        }
        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            const float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            const float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
        }
        const float angle = b->m_sweep.a;
        b->m_sweep.c += h * v;
        b->m_sweep.a += h * w;
        b->m_linearVelocity = v;
        b->m_angularVelocity = w;
        // The library's SynchronizeTransform.
        b->m_xf.q = RotationAt(b->m_sweep.a, angle, b->m_xf.q);
        b->m_xf.p = b->m_sweep.c - b2Mul(b->m_xf.q, b->m_sweep.localCenter);

        if (!m_allowSleep) return;
        if ((b->m_flags & b2Body::e_autoSleepFlag) == 0 || w * w > angularTolerance || b2Dot(v, v) > linearTolerance) {
            b->m_sleepTime = 0.0f;
            return;
        }
        b->m_sleepTime += h;
        if (b->m_sleepTime >= b2_timeToSleep && positionsSolved) b->SetAwake(false);
    };

    // One walk moves the lone bodies and links the others past them. The library clears the island
    // marks of the bodies it is handed; a moved body is marked, to be synchronised as its own are.
    LoneBodies& lone = g_Lone;
    lone.taken.clear();
    bool libraryIslands = false;
    bool linkBroken = false;  // a body was taken since the last one kept
    b2Body* lastKept = nullptr;
    for (b2Body* b = m_bodyList; b; b = b->m_next) {
        const bool seed = IsIslandSeed(b);
        if (seed && IsLoneSeed(b)) {
            moveAlone(b);
            b->m_flags |= b2Body::e_islandFlag;
            lone.taken.push_back(b);
            linkBroken = true;
            continue;
        }
        libraryIslands = libraryIslands || seed;
        if (linkBroken) {
            b->m_prev = lastKept;
            if (lastKept)
                lastKept->m_next = b;
            else
                m_bodyList = b;
            linkBroken = false;
        }
        lastKept = b;
    }
    if (lone.taken.empty()) {
        solveWithLibrary();
        return;
    }
    if (linkBroken) {
        if (lastKept)
            lastKept->m_next = nullptr;
        else
            m_bodyList = nullptr;
    }

    lone.world = this;
    lone.synchronized = false;
    t_Solving = &lone;
    if (libraryIslands) {
        // Its synchronisation of the first body its islands moved puts the list back.
        solveWithLibrary();
    } else {
        // The rest of the library's Solve, with no island of its own: only the lone bodies moved.
        m_profile.solveInit = 0.0f;
        m_profile.solveVelocity = 0.0f;
        m_profile.solvePosition = 0.0f;
        for (b2Body* b = m_bodyList; b; b = b->m_next) b->m_flags &= ~b2Body::e_islandFlag;
        if (!contactsUnmarked)
            for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next) c->m_flags &= ~b2Contact::e_islandFlag;
        for (b2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;
        b2Timer timer;
        lone.taken.back()->SynchronizeFixtures();
        m_contactManager.FindNewContacts();
        m_profile.broadphase = timer.GetMilliseconds();
    }
    if (!lone.synchronized) {
        // A library island always has a moved body to synchronise; without one the list is still short.
        engine::LogError("b2World::Solve: the library's step synchronised no body; the lone ones are synchronised late");
        lone.taken.back()->SynchronizeFixtures();
    }
    t_Solving = nullptr;
}

// The library's, but for the rotation at the step's start taken from the transform when the body did
// not turn; and, inside the island step, the list put back first.
void b2Body::SynchronizeFixtures() {
    if (LoneBodies* const lone = t_Solving; lone && lone->world == m_world) {
        // The first body the library's walk synchronises: the list goes back whole, the marked bodies
        // before this one are synchronised here in the world's order, and the library's walk goes on
        // from this one over the whole list.
        t_Solving = nullptr;
        lone->synchronized = true;
        for (b2Body* b : lone->taken) {
            if (b->m_prev)
                b->m_prev->m_next = b;
            else
                m_world->m_bodyList = b;
            if (b->m_next) b->m_next->m_prev = b;
        }
        for (b2Body* b = m_world->m_bodyList; b && b != this; b = b->m_next)
            if ((b->m_flags & e_islandFlag) != 0 && b->m_type != b2_staticBody) b->SynchronizeFixtures();
    }
    b2BroadPhase* const broadPhase = &m_world->m_contactManager.m_broadPhase;
    if ((m_flags & e_awakeFlag) == 0) {
        for (b2Fixture* f = m_fixtureList; f; f = f->m_next) f->Synchronize(broadPhase, m_xf, m_xf);
        return;
    }
    b2Transform start;
    start.q = RotationAt(m_sweep.a0, m_sweep.a, m_xf.q);
    start.p = m_sweep.c0 - b2Mul(start.q, m_sweep.localCenter);
    for (b2Fixture* f = m_fixtureList; f; f = f->m_next) f->Synchronize(broadPhase, start, m_xf);
}

namespace {

// The library's b2DynamicTree::MoveProxy changes nothing (no tree update, the proxy not buffered) when
// the leaf's fat bounds still hold the new bounds and are not too large for them: the bounds it
// would give the leaf now, grown by four times the extension, still hold the old ones. The same test
// with the same operations.
bool TreeKeepsLeaf(const b2AABB& leaf, const b2AABB& aabb, const b2Vec2& displacement) {
    return engine::FatBoundsHold(leaf, aabb, engine::FatBoundsOf(aabb, displacement));
}

}  // namespace

// The library's, with its bounds computed here for circles and polygons, once for a fixture that did
// not move (two transforms with the same bits give the same bounds), and the broad phase asked to move
// a proxy only when the tree would do something about it: most synchronised proxies stay inside their
// fat bounds, and the library's call then only finds that out.
void b2Fixture::Synchronize(b2BroadPhase* broadPhase, const b2Transform& transform1, const b2Transform& transform2) {
    const bool still = std::memcmp(&transform1, &transform2, sizeof(b2Transform)) == 0;
    for (int32 i = 0; i < m_proxyCount; ++i) {
        b2FixtureProxy* proxy = m_proxies + i;
        const b2AABB aabb1 = engine::BoundsOf(*m_shape, transform1, proxy->childIndex);
        const b2AABB aabb2 = still ? aabb1 : engine::BoundsOf(*m_shape, transform2, proxy->childIndex);
        proxy->aabb.Combine(aabb1, aabb2);
        const b2Vec2 displacement = aabb2.GetCenter() - aabb1.GetCenter();
        if (TreeKeepsLeaf(broadPhase->GetFatAABB(proxy->proxyId), proxy->aabb, displacement)) continue;
        broadPhase->MoveProxy(proxy->proxyId, proxy->aabb, displacement);
    }
}

void engine::NoteContactsUnmarked(const b2World& world) {
    t_ContactsUnmarked = &world;
}
