// The island step: b2World::Solve, b2Body::SynchronizeFixtures and b2Fixture::Synchronize in place of
// the library's (Box2D calls them through its PLT).
//
// The islands are found as the library finds them (a depth-first search from each awake body, in the
// world's order, over touching solid contacts and joints to enabled bodies) and solved here with
// exactly the library's float operations in the library's order: the same bodies, contacts and joints
// in each island in the same order, so the same Gauss-Seidel sweeps, bit for bit. Most islands the
// game's worlds solve are one body alone, with no contact and no joint (a bullet, a dropped item, an
// enemy whose only contacts are its sensors'): such a body is moved directly. The others go through
// the contact solver of PhysicsContactSolver.cpp and the joints' own solver steps. What the library
// spends besides (stack allocations, a contact solver with nothing to solve, its timers, sines and
// cosines of angles that did not change) is left out.

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include <box2d/box2d.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/physics/LibraryStepParts.h"
#include "engine/physics/PhysicsBounds.h"
#include "engine/physics/PhysicsContactSolver.h"
#include "engine/physics/PhysicsTreeUpdate.h"

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

// The library's definition, which ours hides from the library's own b2World::Step: the fallback of a
// step that finds the working storage taken.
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

// Room for islands this large (bodies, and as many contacts and joints) is made as the program starts,
// so that no step allocates; only a larger island grows it.
constexpr size_t kReservedIslandBodies = 1024;

// The island in progress and the solver's storage, kept from step to step.
struct IslandScratch {
    IslandScratch() : contactSolver(kReservedIslandBodies) {
        for (auto* v : {&stack, &bodies, &moved}) v->reserve(kReservedIslandBodies);
        contacts.reserve(kReservedIslandBodies);
        joints.reserve(kReservedIslandBodies);
        ends.reserve(2 * kReservedIslandBodies);
        positions.reserve(kReservedIslandBodies);
        velocities.reserve(kReservedIslandBodies);
        rotations.reserve(kReservedIslandBodies);
        masses.reserve(kReservedIslandBodies);
    }
    void Clear() {
        bodies.clear();
        contacts.clear();
        joints.clear();
    }
    std::vector<b2Body*> stack;
    std::vector<b2Body*> bodies;
    std::vector<b2Body*> moved;  // every island's, to be synchronised
    std::vector<b2Contact*> contacts;
    std::vector<b2Joint*> joints;
    std::vector<int32> ends;  // each contact's bodies' places in the island
    std::vector<b2Position> positions;
    std::vector<b2Velocity> velocities;
    std::vector<engine::KnownRotation> rotations;
    std::vector<engine::IslandBody> masses;
    engine::IslandContactSolver contactSolver;
};

IslandScratch g_Island;
// One world steps at a time on it; another thread stepping meanwhile takes the library's Solve whole.
std::atomic_flag g_IslandInUse;

// The world whose bodies (and, as its detail says, contacts) this thread's last step left without
// island marks (see engine::NoteIslandMarksCleared), until the next island step of any world on it.
thread_local engine::StepNote t_MarksCleared;

}  // namespace

void b2World::Solve(const b2TimeStep& step) {
    // The library's Solve walks the world's bodies and contacts first to clear their island marks. With
    // none marked that walk is left out.
    bool contactsUnmarked = false;
    const bool bodiesUnmarked = t_MarksCleared.Take(*this, contactsUnmarked);
    const engine::StepScratchClaim claim(g_IslandInUse);
    if (!claim.Owned()) {
        if (const SolveFn library = LibrarySolve()) library(this, step);
        return;
    }
    IslandScratch& island = g_Island;
    m_profile.solveInit = 0.0f;
    m_profile.solveVelocity = 0.0f;
    m_profile.solvePosition = 0.0f;

    const float h = step.dt;
    const bool positionsSolvedAlone = step.positionIterations > 0;  // an island with nothing to solve
    const float linearTolerance = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angularTolerance = b2_angularSleepTolerance * b2_angularSleepTolerance;

    // A dynamic body's velocities integrated: gravity, forces and damping.
    auto integrateVelocity = [&](const b2Body* b, b2Vec2& v, float& w) {
        if (b->m_type != b2_dynamicBody) return;
        v += h * b->m_invMass * (b->m_gravityScale * b->m_mass * m_gravity + b->m_force);
        w += h * b->m_invI * b->m_torque;
        v *= 1.0f / (1.0f + h * b->m_linearDamping);
        w *= 1.0f / (1.0f + h * b->m_angularDamping);
    };
    // Velocities too large for one step are scaled down, then integrated into the position.
    auto integratePosition = [&](b2Vec2& c, float& a, b2Vec2& v, float& w) {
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
        c += h * v;
        a += h * w;
    };
    // A body's part of the island's sleep decision: whether it is still enough, and for how long.
    auto resting = [&](b2Body* b) {
        if ((b->m_flags & b2Body::e_autoSleepFlag) == 0 || b->m_angularVelocity * b->m_angularVelocity > angularTolerance ||
            b2Dot(b->m_linearVelocity, b->m_linearVelocity) > linearTolerance) {
            b->m_sleepTime = 0.0f;
            return false;
        }
        b->m_sleepTime += h;
        return true;
    };

    // The island of one body with no contact and no joint: its contact solver has nothing to solve
    // and counts the positions as solved once it has had an iteration; nothing is reported.
    auto moveAlone = [&](b2Body* b) {
        b2Vec2 v = b->m_linearVelocity;
        float w = b->m_angularVelocity;
        b->m_sweep.c0 = b->m_sweep.c;
        b->m_sweep.a0 = b->m_sweep.a;
        integrateVelocity(b, v, w);
        const float angle = b->m_sweep.a;
        integratePosition(b->m_sweep.c, b->m_sweep.a, v, w);
        b->m_linearVelocity = v;
        b->m_angularVelocity = w;
        // The library's SynchronizeTransform.
        b->m_xf.q = RotationAt(b->m_sweep.a, angle, b->m_xf.q);
        b->m_xf.p = b->m_sweep.c - b2Mul(b->m_xf.q, b->m_sweep.localCenter);
        if (!m_allowSleep || b->m_type == b2_staticBody) return;
        if (resting(b) && b->m_sleepTime >= b2_timeToSleep && positionsSolvedAlone) b->SetAwake(false);
    };

    // The library's island solve: velocities, the contacts' and joints' velocity constraints, positions,
    // their position constraints, the write-back, the report and the sleep decision.
    auto solveIsland = [&] {
        const size_t count = island.bodies.size();
        island.positions.resize(count);
        island.velocities.resize(count);
        island.rotations.resize(count);
        island.masses.resize(count);
        for (size_t i = 0; i < count; ++i) {
            b2Body* b = island.bodies[i];
            b2Vec2 v = b->m_linearVelocity;
            float w = b->m_angularVelocity;
            b->m_sweep.c0 = b->m_sweep.c;
            b->m_sweep.a0 = b->m_sweep.a;
            integrateVelocity(b, v, w);
            island.positions[i] = b2Position{b->m_sweep.c, b->m_sweep.a};
            island.velocities[i] = b2Velocity{v, w};
            island.rotations[i] = engine::KnownRotation{b->m_sweep.a, b->m_xf.q};
            island.masses[i] = engine::IslandBody{b->m_invMass, b->m_invI, b->m_sweep.localCenter};
        }
        island.ends.clear();
        for (const b2Contact* c : island.contacts) {
            island.ends.push_back(c->m_fixtureA->m_body->m_islandIndex);
            island.ends.push_back(c->m_fixtureB->m_body->m_islandIndex);
        }
        b2SolverData solverData;
        solverData.step = step;
        solverData.positions = island.positions.data();
        solverData.velocities = island.velocities.data();
        engine::IslandContactSolver& contacts = island.contactSolver;
        contacts.Begin(step, island.contacts, island.ends, island.masses, island.positions.data(),
                       island.velocities.data(), island.rotations.data());
        if (step.warmStarting) contacts.WarmStart();
        for (b2Joint* joint : island.joints) joint->InitVelocityConstraints(solverData);
        if (island.joints.empty()) {
            contacts.SolveVelocityConstraints(step.velocityIterations);
        } else {
            for (int32 i = 0; i < step.velocityIterations; ++i) {
                for (b2Joint* joint : island.joints) joint->SolveVelocityConstraints(solverData);
                contacts.SolveVelocityConstraints(1);
            }
        }
        contacts.StoreImpulses();
        for (size_t i = 0; i < count; ++i) {
            b2Position& p = island.positions[i];
            b2Velocity& v = island.velocities[i];
            integratePosition(p.c, p.a, v.v, v.w);
        }
        bool positionsSolved = false;
        for (int32 i = 0; i < step.positionIterations; ++i) {
            const bool contactsOkay = contacts.SolvePositionConstraints();
            bool jointsOkay = true;
            for (b2Joint* joint : island.joints) {
                const bool jointOkay = joint->SolvePositionConstraints(solverData);
                jointsOkay = jointsOkay && jointOkay;
            }
            if (contactsOkay && jointsOkay) {
                positionsSolved = true;
                break;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            b2Body* b = island.bodies[i];
            b->m_sweep.c = island.positions[i].c;
            b->m_sweep.a = island.positions[i].a;
            b->m_linearVelocity = island.velocities[i].v;
            b->m_angularVelocity = island.velocities[i].w;
            b->m_xf.q = island.rotations[i].At(b->m_sweep.a);
            b->m_xf.p = b->m_sweep.c - b2Mul(b->m_xf.q, b->m_sweep.localCenter);
        }
        contacts.Report(m_contactManager.m_contactListener);
        if (!m_allowSleep) return;
        float minSleepTime = b2_maxFloat;
        for (b2Body* b : island.bodies) {
            if (b->m_type == b2_staticBody) continue;
            minSleepTime = resting(b) ? b2Min(minSleepTime, b->m_sleepTime) : 0.0f;
        }
        if (minSleepTime >= b2_timeToSleep && positionsSolved)
            for (b2Body* b : island.bodies) b->SetAwake(false);
    };

    // The library's search: bodies come off a stack, static ones end a path, and each contact or joint
    // joins the first island that reaches it. True when it woke a sleeping body.
    auto growIsland = [&](b2Body* seed) {
        bool wokeSleeper = false;
        island.Clear();
        island.stack.clear();
        island.stack.push_back(seed);
        seed->m_flags |= b2Body::e_islandFlag;
        while (!island.stack.empty()) {
            b2Body* b = island.stack.back();
            island.stack.pop_back();
            b->m_islandIndex = static_cast<int32>(island.bodies.size());
            island.bodies.push_back(b);
            if (b->m_type == b2_staticBody) continue;
            wokeSleeper = wokeSleeper || (b->m_flags & b2Body::e_awakeFlag) == 0;
            b->m_flags |= b2Body::e_awakeFlag;  // without resetting the sleep timer
            for (b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
                b2Contact* contact = ce->contact;
                if (contact->m_flags & b2Contact::e_islandFlag) continue;
                if ((contact->m_flags & (b2Contact::e_enabledFlag | b2Contact::e_touchingFlag)) !=
                    (b2Contact::e_enabledFlag | b2Contact::e_touchingFlag))
                    continue;
                if (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor) continue;
                island.contacts.push_back(contact);
                contact->m_flags |= b2Contact::e_islandFlag;
                b2Body* other = ce->other;
                if (other->m_flags & b2Body::e_islandFlag) continue;
                island.stack.push_back(other);
                other->m_flags |= b2Body::e_islandFlag;
            }
            for (b2JointEdge* je = b->m_jointList; je; je = je->next) {
                if (je->joint->m_islandFlag) continue;
                b2Body* other = je->other;
                if (!other->IsEnabled()) continue;  // joints to disabled bodies are not simulated
                island.joints.push_back(je->joint);
                je->joint->m_islandFlag = true;
                if (other->m_flags & b2Body::e_islandFlag) continue;
                island.stack.push_back(other);
                other->m_flags |= b2Body::e_islandFlag;
            }
        }
        return wokeSleeper;
    };

    if (!bodiesUnmarked)
        for (b2Body* b = m_bodyList; b; b = b->m_next) b->m_flags &= ~b2Body::e_islandFlag;
    if (!contactsUnmarked)
        for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next) c->m_flags &= ~b2Contact::e_islandFlag;
    for (b2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

    // One walk solves the islands in the order of their seeds and lists the moved bodies in the world's
    // order, which their synchronisation must follow (the tree's shape and the order of new contacts
    // follow from it). A body joins an island behind the walk only when it was asleep as the walk passed
    // it; when an island wakes one, the list is taken again at the end.
    //
    // When continuous collision follows, the walk also does that one's first walk over the bodies: the
    // start of each sweep (which nothing reads before it) and, in a world it may clear them in, the
    // forces, of a body whose island is solved by now (a body still asleep has none).
    const bool prepareImpacts = m_continuousPhysics;
    const bool clearForces = prepareImpacts && engine::ImpactsClearForces(*this);
    island.moved.clear();
    bool wokeSleeper = false;
    for (b2Body* b = m_bodyList; b; b = b->m_next) {
        if ((b->m_flags & b2Body::e_islandFlag) == 0 && b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody) {
            wokeSleeper = growIsland(b) || wokeSleeper;
            if (island.bodies.size() == 1 && island.contacts.empty() && island.joints.empty())
                moveAlone(b);
            else
                solveIsland();
            // Static bodies may take part in other islands.
            for (b2Body* member : island.bodies)
                if (member->m_type == b2_staticBody) member->m_flags &= ~b2Body::e_islandFlag;
        }
        if ((b->m_flags & b2Body::e_islandFlag) != 0 && b->m_type != b2_staticBody) island.moved.push_back(b);
        if (!prepareImpacts) continue;
        b->m_sweep.alpha0 = 0.0f;
        if (clearForces) {
            b->m_force.SetZero();
            b->m_torque = 0.0f;
        }
    }
    if (wokeSleeper) {
        island.moved.clear();
        for (b2Body* b = m_bodyList; b; b = b->m_next)
            if ((b->m_flags & b2Body::e_islandFlag) != 0 && b->m_type != b2_staticBody) island.moved.push_back(b);
    }

    b2Timer timer;
    for (b2Body* b : island.moved) b->SynchronizeFixtures();
    m_contactManager.FindNewContacts();
    m_profile.broadphase = timer.GetMilliseconds();
    if (!prepareImpacts) return;
    // Static bodies lost their marks after their islands; now the moved ones do.
    for (b2Body* b : island.moved) b->m_flags &= ~b2Body::e_islandFlag;
    engine::NoteBodiesPrepared(*this, clearForces);
}

// The library's, but for the rotation at the step's start taken from the transform when the body did
// not turn.
void b2Body::SynchronizeFixtures() {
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

// The bounds of a proxy over a move from `xf1` to `xf2` (the union of its bounds at both) and the
// displacement of their centre, as b2Fixture::Synchronize works them out from b2Shape::ComputeAABB.
// False for the shapes left to ComputeAABB.
bool SweptBounds(const b2Shape& shape, const b2Transform& xf1, const b2Transform& xf2, b2AABB& swept,
                 b2Vec2& displacement) {
#if defined(__SSE2__)
    if (shape.m_type != b2Shape::e_circle && shape.m_type != b2Shape::e_polygon) return false;
    // Both transforms at once, in lanes [x at 1, x at 2, y at 1, y at 2]. A point turns as b2Mul does
    // it: the x lanes take c * v.x - s * v.y, the y lanes s * v.x + c * v.y.
    const __m128 byX = _mm_setr_ps(xf1.q.c, xf2.q.c, xf1.q.s, xf2.q.s);
    const __m128 byY = _mm_setr_ps(xf1.q.s, xf2.q.s, xf1.q.c, xf2.q.c);
    const __m128 origin = _mm_setr_ps(xf1.p.x, xf2.p.x, xf1.p.y, xf2.p.y);
    const auto turned = [&](const b2Vec2& v) {
        const __m128 a = _mm_mul_ps(byX, _mm_set1_ps(v.x));
        const __m128 b = _mm_mul_ps(byY, _mm_set1_ps(v.y));
        return _mm_shuffle_ps(_mm_sub_ps(a, b), _mm_add_ps(a, b), _MM_SHUFFLE(3, 2, 1, 0));
    };
    __m128 lower, upper;
    if (shape.m_type == b2Shape::e_circle) {
        // p + b2Mul(q, centre), the position first as the library adds them.
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const __m128 centre = _mm_add_ps(origin, turned(circle.m_p));
        const __m128 r = _mm_set1_ps(circle.m_radius);
        lower = _mm_sub_ps(centre, r);
        upper = _mm_add_ps(centre, r);
    } else {
        // b2Mul(xf, v): the turned point first; minps and maxps pick as b2Min and b2Max do.
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        lower = upper = _mm_add_ps(turned(polygon.m_vertices[0]), origin);
        for (int32 i = 1; i < polygon.m_count; ++i) {
            const __m128 v = _mm_add_ps(turned(polygon.m_vertices[i]), origin);
            lower = _mm_min_ps(lower, v);
            upper = _mm_max_ps(upper, v);
        }
        const __m128 r = _mm_set1_ps(polygon.m_radius);
        lower = _mm_sub_ps(lower, r);
        upper = _mm_add_ps(upper, r);
    }
    // Combine(bounds at 1, bounds at 2) and centre at 2 - centre at 1, the first transform's lanes first.
    const auto swapped = [](__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)); };
    const __m128 low = _mm_min_ps(lower, swapped(lower)), high = _mm_max_ps(upper, swapped(upper));
    const __m128 centre = _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(lower, upper));
    const __m128 move = _mm_sub_ps(swapped(centre), centre);
    alignas(16) float lanes[3][4];
    _mm_store_ps(lanes[0], low);
    _mm_store_ps(lanes[1], high);
    _mm_store_ps(lanes[2], move);
    swept.lowerBound.Set(lanes[0][0], lanes[0][2]);
    swept.upperBound.Set(lanes[1][0], lanes[1][2]);
    displacement.Set(lanes[2][0], lanes[2][2]);
    return true;
#else
    (void)shape, (void)xf1, (void)xf2, (void)swept, (void)displacement;
    return false;
#endif
}

}  // namespace

// The library's, with its bounds computed here for circles and polygons (at both transforms at once),
// those of other shapes once for a fixture that did not move (two transforms with the same bits give
// the same bounds), and the broad phase asked to move a proxy only when the tree would do something
// about it: most synchronised proxies stay inside their fat bounds, and the library's call then only
// finds that out.
void b2Fixture::Synchronize(b2BroadPhase* broadPhase, const b2Transform& transform1, const b2Transform& transform2) {
    for (int32 i = 0; i < m_proxyCount; ++i) {
        b2FixtureProxy* proxy = m_proxies + i;
        b2Vec2 displacement;
        if (!SweptBounds(*m_shape, transform1, transform2, proxy->aabb, displacement)) {
            const bool still = std::memcmp(&transform1, &transform2, sizeof(b2Transform)) == 0;
            const b2AABB aabb1 = engine::BoundsOf(*m_shape, transform1, proxy->childIndex);
            const b2AABB aabb2 = still ? aabb1 : engine::BoundsOf(*m_shape, transform2, proxy->childIndex);
            proxy->aabb.Combine(aabb1, aabb2);
            displacement = aabb2.GetCenter() - aabb1.GetCenter();
        }
        // The library's b2DynamicTree::MoveProxy changes nothing (no tree update, the proxy not
        // buffered) when the leaf's fat bounds still hold the new bounds and are not too large for them.
        if (engine::LeafStays(broadPhase->GetFatAABB(proxy->proxyId), proxy->aabb, displacement)) continue;
        broadPhase->MoveProxy(proxy->proxyId, proxy->aabb, displacement);
    }
}

void engine::NoteIslandMarksCleared(const b2World& world, bool contactsToo) {
    t_MarksCleared.Leave(world, contactsToo);
}
