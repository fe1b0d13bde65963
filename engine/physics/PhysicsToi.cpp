// Continuous collision: b2World::SolveTOI in place of the library's (Box2D calls it through the PLT), and
// with it b2World::ClearForces, which the step calls last.
//
// The library's step looks for the earliest time of impact by walking every contact of the world, and
// walks them all again after each impact it resolves. A room full of bullets has thousands of contacts
// (sensor contacts, contacts of two plain dynamic bodies) that can never be an impact, and hundreds of
// impacts a step, so nearly all of that walking finds nothing. Here the search keeps only the contacts
// that can be an impact, in the world's contact order; past a step's first few impacts it keeps the
// pending ones on a heap and after an impact looks again only at the contacts of the bodies that
// impact can have moved, woken or re-enabled. Every time of impact is still
// computed for the same contacts in the same order (computing one moves the bodies' sweeps, which
// changes later results in the last bit) and ties still go to the contact first in the world's list.
// Each impact itself is resolved by the library's own SolveTOI, handed a list holding only that
// contact, so the island, the sub-step and the new contacts are exactly the library's. A time of impact
// is only worked out for sweeps that cannot be shown to stay apart (engine::SweepsStayApart): for the
// others the library's answer is "no impact before the end of the step", which is all the search keeps.
#include "engine/physics/PhysicsToi.h"


#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/LibraryStepParts.h"

namespace {

using SolveToiFn = void (*)(b2World*, const b2TimeStep&);

// The library's definition, which ours hides from the library's own b2World::Step.
SolveToiFn LibrarySolveToi() {
    static const auto fn = engine::FindLibraryStepPart<SolveToiFn>("_ZN7b2World8SolveTOIERK10b2TimeStep",
                                                                   "no continuous collision");
    return fn;
}

enum class ToiState : uint8_t {
    Unknown,  // to be looked at as the library's search would
    Pending,  // holds a cached impact before the end of the step
    Settled,  // cannot be the next impact until an impact moves or wakes one of its bodies
};

struct ToiCandidate {
    b2Contact* contact;
    int order;  // place in the world's contact list; contacts made during the step come first
    uint32_t generation = 0;  // tells a heap entry from an outdated copy
    ToiState state = ToiState::Unknown;
    bool queued = false;
};

struct PendingImpact {
    float alpha;
    int order;
    int candidate;
    uint32_t generation;
    // The heap's top is the earliest impact, the first in the world's list among equal ones.
    bool operator>(const PendingImpact& other) const {
        if (alpha != other.alpha) return alpha > other.alpha;
        return order > other.order;
    }
};

// Room for this many candidates is made as the program starts, so that neither the first steps of a
// new world nor a crowd touching for the first time allocate; only a world larger still grows it.
constexpr size_t kReservedCandidates = 4096;

// Impacts in a step resolved with the plain search before the pending ones are tracked: a step with
// only a few does better walking its candidates than indexing them.
constexpr int kPlainSearches = 4;

// Contact to candidate: open addressing over the first power of two above twice the contacts.
class CandidateIndex {
public:
    CandidateIndex() {
        m_Slots.resize(2 * kReservedCandidates);
        m_Spare.reserve(2 * kReservedCandidates);
    }
    void Reset(size_t expected) {
        m_Used = 64;
        while (m_Used < 2 * expected) m_Used *= 2;
        if (m_Slots.size() < m_Used) m_Slots.resize(m_Used);
        std::fill_n(m_Slots.begin(), m_Used, Slot{});
        m_Count = 0;
    }
    void Add(const b2Contact* contact, int candidate) {
        if (2 * (m_Count + 1) > m_Used) Grow();
        Place(contact, candidate);
    }
    int Find(const b2Contact* contact) const {
        for (size_t i = Home(contact);; i = (i + 1) & (m_Used - 1)) {
            if (m_Slots[i].contact == contact) return m_Slots[i].candidate;
            if (!m_Slots[i].contact) return -1;
        }
    }

private:
    struct Slot {
        const b2Contact* contact = nullptr;
        int candidate = -1;
    };
    size_t Home(const b2Contact* contact) const {
        const uint64_t bits = reinterpret_cast<uintptr_t>(contact) >> 4;
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (m_Used - 1);
    }
    void Place(const b2Contact* contact, int candidate) {
        size_t i = Home(contact);
        while (m_Slots[i].contact) i = (i + 1) & (m_Used - 1);
        m_Slots[i] = Slot{contact, candidate};
        ++m_Count;
    }
    void Grow() {
        m_Spare.assign(m_Slots.begin(), m_Slots.begin() + static_cast<std::ptrdiff_t>(m_Used));
        Reset(m_Used);
        for (const Slot& slot : m_Spare)
            if (slot.contact) Place(slot.contact, slot.candidate);
    }
    std::vector<Slot> m_Slots;
    std::vector<Slot> m_Spare;
    size_t m_Used = 64;
    size_t m_Count = 0;
};

struct ToiScratch {
    std::vector<ToiCandidate> candidates;
    CandidateIndex index;
    std::vector<int> queue;
    std::vector<PendingImpact> pending;  // a heap, earliest impact on top

    ToiScratch() {
        candidates.reserve(kReservedCandidates);
        queue.reserve(kReservedCandidates);
        pending.reserve(kReservedCandidates);
    }
    void Clear() {
        candidates.clear();
        queue.clear();
        pending.clear();
    }
};

ToiScratch g_Scratch;
// One world steps at a time on the scratch; another thread stepping meanwhile takes the library's walk.
std::atomic_flag g_ScratchInUse;

// Worlds whose step callbacks never apply a force (engine::TrustStepCallbacks).
std::mutex g_TrustedMutex;
std::vector<const b2World*> g_Trusted;

bool CallbacksTrusted(const b2World* world) {
    const std::lock_guard lock(g_TrustedMutex);
    return std::find(g_Trusted.begin(), g_Trusted.end(), world) != g_Trusted.end();
}

// The world whose forces this thread's step in progress cleared on continuous collision's first walk.
thread_local const b2World* t_ForcesCleared = nullptr;

// The world whose bodies this thread's island step prepared for continuous collision, and whether it
// cleared their forces (see engine::NoteBodiesPrepared), until the next continuous collision.
thread_local engine::StepNote t_BodiesPrepared;

// Where a proxy stands at the start of its sweep, as b2TimeOfImpact first places it.
struct ProxyAtStart {
    b2Vec2 lower, upper;  // bounds of the vertices, without the radius
    float reach;          // farthest vertex from the centre of mass
    float turn;           // rotation over the sweep, in radians
    float scale;          // largest coordinate in play, for rounding
};

// The bounds of `count` vertices.
void BoundsOf(const b2Vec2* vertices, int32 count, b2Vec2& lower, b2Vec2& upper) {
    lower = upper = vertices[0];
    for (int32 i = 1; i < count; ++i) {
        lower = b2Min(lower, vertices[i]);
        upper = b2Max(upper, vertices[i]);
    }
}

b2Vec2 Magnitudes(const b2Vec2& v) {
    return b2Vec2(std::fabs(v.x), std::fabs(v.y));
}

ProxyAtStart Measure(const b2DistanceProxy& proxy, b2Sweep sweep) {
    ProxyAtStart at;
    if (sweep.a0 == 0.0f) {
        // Most bodies here stand unturned (the ground, upright characters). Normalising a zero angle
        // changes at most its sign, the sine and cosine of a zero are the zero itself and 1, and the start
        // transform then only adds its position: rounding keeps the order of the coordinates, so the
        // bounds of the moved vertices are the moved bounds (a zero's sign aside, which no bound below
        // tells apart).
        const b2Vec2 position = sweep.c0 - sweep.localCenter;
        BoundsOf(proxy.m_vertices, proxy.m_count, at.lower, at.upper);
        at.lower += position;
        at.upper += position;
    } else {
        // The library normalises the angles and takes the start transform the same way: the same
        // transform.
        sweep.Normalize();
        b2Transform xf;
        sweep.GetTransform(&xf, 0.0f);
        at.lower = at.upper = b2Mul(xf, proxy.m_vertices[0]);
        for (int32 i = 1; i < proxy.m_count; ++i) {
            const b2Vec2 w = b2Mul(xf, proxy.m_vertices[i]);
            at.lower = b2Min(at.lower, w);
            at.upper = b2Max(at.upper, w);
        }
    }
    // How far the vertices swing matters only to a body that turns.
    at.turn = std::fabs(sweep.a - sweep.a0);
    at.reach = 0.0f;
    if (at.turn != 0.0f) {
        float reach2 = 0.0f;
        for (int32 i = 0; i < proxy.m_count; ++i) {
            const b2Vec2 u = proxy.m_vertices[i] - sweep.localCenter;
            reach2 = b2Max(reach2, b2Dot(u, u));
        }
        at.reach = std::sqrt(reach2);
    }
    const b2Vec2 far = b2Max(b2Max(Magnitudes(at.lower), Magnitudes(at.upper)),
                             b2Max(Magnitudes(sweep.c0), Magnitudes(sweep.c)));
    at.scale = b2Max(far.x, far.y) + at.reach;
    return at;
}

}  // namespace

// b2TimeOfImpact reports a touch only at a time t1 in [0, 1] where either the distance of the two cores
// (vertices without radii) comes out below target + tolerance, or the separation along the axis it
// then sets up from that same distance query does; for a converged query that separation is the
// distance again, up to rounding. So a lower bound on the cores' distance over the whole sweep that
// clears target + tolerance by a margin for the rounding proves "no touch".
//
// The bound: a unit axis n, and the gap g0 between the cores' projections onto it at the start. The
// cores' centres of mass move in straight lines over the sweep, so their part of the gap changes
// linearly by D = n . (motion of B - motion of A); each vertex turns about its centre of mass, which
// moves its projection by at most its distance from that centre times the angle turned, and the
// angles change linearly too. So for t in [0, 1], gap(t) >= g0 + t (D - turns), and no distance is
// below g0 + min(0, D - turns). The axis is the best of the four sides of the cores' start bounds,
// which is what a body resting on, walking along or flying beside a wall gets.
bool engine::SweepsStayApart(const b2TOIInput& input) {
    const ProxyAtStart a = Measure(input.proxyA, input.sweepA);
    const ProxyAtStart b = Measure(input.proxyB, input.sweepB);
    const b2Vec2 motion = (input.sweepB.c - input.sweepB.c0) - (input.sweepA.c - input.sweepA.c0);
    struct Side {
        float gap, approach;
    };
    const Side sides[4] = {
        {b.lower.x - a.upper.x, motion.x},   // B right of A
        {a.lower.x - b.upper.x, -motion.x},  // B left of A
        {b.lower.y - a.upper.y, motion.y},   // B above A
        {a.lower.y - b.upper.y, -motion.y},  // B below A
    };
    const float turns = a.turn * a.reach + b.turn * b.reach;
    float lowest = -b2_maxFloat;
    for (const Side& side : sides) lowest = b2Max(lowest, side.gap + b2Min(0.0f, side.approach - turns));

    const float totalRadius = input.proxyA.m_radius + input.proxyB.m_radius;
    const float target = b2Max(b2_linearSlop, totalRadius - 3.0f * b2_linearSlop);
    const float tolerance = 0.25f * b2_linearSlop;
    // The library's distance and separation differ from the true ones by a few units in the last place
    // of the coordinates; the margin covers that many times over.
    const float margin = b2_linearSlop + b2Max(a.scale, b.scale) * (1.0f / 65536.0f);
    // A coordinate that is not a finite number proves nothing (and the sides' maximum would drop a NaN).
    const float all = a.lower.x + a.lower.y + a.upper.x + a.upper.y + b.lower.x + b.lower.y + b.upper.x + b.upper.y +
                      motion.x + motion.y + turns + margin;
    return std::isfinite(all) && lowest > target + tolerance + margin;
}

void b2World::SolveTOI(const b2TimeStep& step) {
    bool forcesClearedEarly = false;
    const bool bodiesPrepared = t_BodiesPrepared.Take(*this, forcesClearedEarly);
    const SolveToiFn library = LibrarySolveToi();
    if (!library) return;
    // Sub-stepping resolves one impact per call and resumes on the next: the library's plain walk.
    if (m_subStepping || !m_stepComplete) {
        library(this, step);
        return;
    }

    const engine::StepScratchClaim claim(g_ScratchInUse);
    if (!claim.Owned()) {
        library(this, step);
        return;
    }
    ToiScratch& scratch = g_Scratch;
    scratch.Clear();
    std::vector<ToiCandidate>& candidates = scratch.candidates;
    std::vector<PendingImpact>& pending = scratch.pending;

    // A sensor contact and a contact of two dynamic bodies neither of which is a bullet are never
    // an impact; nothing changes either during the step.
    auto canImpact = [](const b2Contact* c) {
        const b2Fixture* fA = c->m_fixtureA;
        const b2Fixture* fB = c->m_fixtureB;
        if (fA->IsSensor() || fB->IsSensor()) return false;
        const b2Body* bA = fA->GetBody();
        const b2Body* bB = fB->GetBody();
        return bA->IsBullet() || bA->m_type != b2_dynamicBody || bB->IsBullet() || bB->m_type != b2_dynamicBody;
    };

    // The time of impact of a contact with a body awake and able to move, which the search keeps on
    // the contact for the rest of the step.
    auto computeImpact = [](b2Contact* c, b2Body* bA, b2Body* bB) {
        // Put the sweeps onto the same time interval.
        float alpha0 = bA->m_sweep.alpha0;
        if (bA->m_sweep.alpha0 < bB->m_sweep.alpha0) {
            alpha0 = bB->m_sweep.alpha0;
            bA->m_sweep.Advance(alpha0);
        } else if (bB->m_sweep.alpha0 < bA->m_sweep.alpha0) {
            alpha0 = bA->m_sweep.alpha0;
            bB->m_sweep.Advance(alpha0);
        }
        b2TOIInput input;
        input.proxyA.Set(c->m_fixtureA->GetShape(), c->m_indexA);
        input.proxyB.Set(c->m_fixtureB->GetShape(), c->m_indexB);
        input.sweepA = bA->m_sweep;
        input.sweepB = bB->m_sweep;
        input.tMax = 1.0f;
        float alpha = 1.0f;
        // Only a touch gives a time below 1; sweeps shown to stay apart are left out of the costly
        // search, which nearly always confirms just that.
        if (!engine::SweepsStayApart(input)) {
            b2TOIOutput output;
            b2TimeOfImpact(&output, &input);
            const float beta = output.t;
            if (output.state == b2TOIOutput::e_touching) alpha = b2Min(alpha0 + (1.0f - alpha0) * beta, 1.0f);
        }
        c->m_toi = alpha;
        c->m_flags |= b2Contact::e_toiFlag;
        return alpha;
    };

    // The library's search step for one contact that can be an impact: the time it would compare,
    // 1 for a contact it passes over. Most are passed over for both their bodies resting, which this
    // finds in line.
    auto look = [&](ToiCandidate& candidate) {
        b2Contact* c = candidate.contact;
        candidate.state = ToiState::Settled;
        if (!c->IsEnabled() || c->m_toiCount > b2_maxSubSteps) return 1.0f;
        float alpha = 1.0f;
        if (c->m_flags & b2Contact::e_toiFlag) {
            alpha = c->m_toi;
        } else {
            b2Body* bA = c->m_fixtureA->m_body;
            b2Body* bB = c->m_fixtureB->m_body;
            const bool activeA = bA->IsAwake() && bA->m_type != b2_staticBody;
            const bool activeB = bB->IsAwake() && bB->m_type != b2_staticBody;
            if (!activeA && !activeB) return 1.0f;
            alpha = computeImpact(c, bA, bB);
        }
        // The search's minimum starts at 1: a later time is never taken.
        if (alpha < 1.0f) candidate.state = ToiState::Pending;
        return alpha;
    };

    // What the library does first on a new step, and its first search, on one walk that takes the
    // candidates: a contact's flags are reset before it is looked at, and no look reads another's.
    // Nothing after the island step reads a force: with the step's forces to be cleared once it ends
    // and no callback able to add one meanwhile, they are cleared on this walk.
    // The island step's walk may have done this one's part over the bodies.
    const bool clearForces = bodiesPrepared ? forcesClearedEarly : engine::ImpactsClearForces(*this);
    if (!bodiesPrepared) {
        for (b2Body* b = m_bodyList; b; b = b->m_next) {
            b->m_flags &= ~b2Body::e_islandFlag;
            b->m_sweep.alpha0 = 0.0f;
            if (clearForces) {
                b->m_force.SetZero();
                b->m_torque = 0.0f;
            }
        }
    }
    if (clearForces) t_ForcesCleared = this;
    int order = 0;
    size_t firstEarliest = 0;
    float firstAlpha = 1.0f;
    for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next, ++order) {
        c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
        c->m_toiCount = 0;
        c->m_toi = 1.0f;
        if (!canImpact(c)) continue;
        candidates.push_back(ToiCandidate{c, order});
        const float alpha = look(candidates.back());
        if (alpha < firstAlpha) {
            firstEarliest = candidates.size() - 1;
            firstAlpha = alpha;
        }
    }
    // Contacts made during the step go after these, newest last; in the world's list they come first,
    // newest first.
    const size_t firstCount = candidates.size();
    int newestOrder = 0;

    // The plain search: the library's walk over the candidates alone.
    auto searchAll = [&]() -> ToiCandidate* {
        ToiCandidate* found = nullptr;
        float minAlpha = 1.0f;
        auto visit = [&](ToiCandidate& candidate) {
            const float alpha = look(candidate);
            if (alpha < minAlpha) {
                found = &candidate;
                minAlpha = alpha;
            }
        };
        for (size_t i = candidates.size(); i > firstCount; --i) visit(candidates[i - 1]);
        for (size_t i = 0; i < firstCount; ++i) visit(candidates[i]);
        return found;
    };

    // Past a few impacts in a step, the pending impacts go on a heap and only the contacts an impact
    // can have changed are looked at again, in the world's order.
    auto queue = [&](int at) {
        ToiCandidate& candidate = candidates[static_cast<size_t>(at)];
        candidate.state = ToiState::Unknown;
        ++candidate.generation;
        if (candidate.queued) return;
        candidate.queued = true;
        scratch.queue.push_back(at);
    };
    auto requeue = [&](const b2Contact* c) {
        const int at = scratch.index.Find(c);
        if (at >= 0) queue(at);
    };
    auto searchChanged = [&]() -> ToiCandidate* {
        std::sort(scratch.queue.begin(), scratch.queue.end(), [&](int a, int b) {
            return candidates[static_cast<size_t>(a)].order < candidates[static_cast<size_t>(b)].order;
        });
        for (const int at : scratch.queue) {
            ToiCandidate& candidate = candidates[static_cast<size_t>(at)];
            candidate.queued = false;
            const float alpha = look(candidate);
            if (candidate.state != ToiState::Pending) continue;
            pending.push_back(PendingImpact{alpha, candidate.order, at, candidate.generation});
            std::push_heap(pending.begin(), pending.end(), std::greater<>{});
        }
        scratch.queue.clear();
        while (!pending.empty()) {
            const PendingImpact& top = pending.front();
            ToiCandidate& candidate = candidates[static_cast<size_t>(top.candidate)];
            if (candidate.state == ToiState::Pending && candidate.generation == top.generation) return &candidate;
            std::pop_heap(pending.begin(), pending.end(), std::greater<>{});
            pending.pop_back();
        }
        return nullptr;
    };
    // The contacts an impact between bA and bB can have changed: the library moves, wakes, updates and
    // clears the cached impacts of the two bodies and of the bodies its island takes in from theirs.
    auto requeueAround = [&](b2Body* body) {
        if (body->m_type == b2_staticBody) return;
        const bool dynamic = body->m_type == b2_dynamicBody;
        for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next) {
            requeue(ce->contact);
            if (!dynamic) continue;
            b2Body* other = ce->other;
            if (other->m_type == b2_staticBody) continue;
            if (other->m_type == b2_dynamicBody && !body->IsBullet() && !other->IsBullet()) continue;
            if (ce->contact->m_fixtureA->m_isSensor || ce->contact->m_fixtureB->m_isSensor) continue;
            for (b2ContactEdge* oe = other->m_contactList; oe; oe = oe->next) requeue(oe->contact);
        }
    };
    // The heap's first search looks at every candidate, as the plain search would.
    auto startTracking = [&] {
        scratch.index.Reset(candidates.size());
        for (size_t at = 0; at < candidates.size(); ++at) {
            scratch.index.Add(candidates[at].contact, static_cast<int>(at));
            queue(static_cast<int>(at));
        }
    };

    bool tracking = false;
    int impacts = 0;
    for (;; ++impacts) {
        if (!tracking && impacts == kPlainSearches) {
            startTracking();
            tracking = true;
        }
        ToiCandidate* const earliest = impacts == 0 ? (firstAlpha < 1.0f ? &candidates[firstEarliest] : nullptr)
                                       : tracking   ? searchChanged()
                                                    : searchAll();
        if (!earliest || 1.0f - 10.0f * b2_epsilon < earliest->contact->m_toi) break;

        b2Contact* const minContact = earliest->contact;
        b2Body* const bA = minContact->m_fixtureA->m_body;
        b2Body* const bB = minContact->m_fixtureB->m_body;

        // The library resolves the impact on a list of this contact alone; the contacts its search of
        // new pairs makes land at the head of that list and go to the head of the world's.
        b2Contact* const prev = minContact->m_prev;
        b2Contact* const next = minContact->m_next;
        b2Contact* const head = m_contactManager.m_contactList;
        minContact->m_prev = nullptr;
        minContact->m_next = nullptr;
        m_contactManager.m_contactList = minContact;
        m_stepComplete = false;
        m_subStepping = true;
        library(this, step);
        m_subStepping = false;
        b2Contact* const firstNew = m_contactManager.m_contactList == minContact ? nullptr : m_contactManager.m_contactList;
        b2Contact* const lastNew = minContact->m_prev;
        minContact->m_prev = prev;
        minContact->m_next = next;
        m_contactManager.m_contactList = head;
        if (firstNew) {
            lastNew->m_next = head;
            head->m_prev = lastNew;  // head is never null: minContact is in the list
            m_contactManager.m_contactList = firstNew;
            for (b2Contact* c = lastNew; c; c = c->m_prev) {
                if (!canImpact(c)) continue;
                const int at = static_cast<int>(candidates.size());
                candidates.push_back(ToiCandidate{c, --newestOrder});
                if (!tracking) continue;
                scratch.index.Add(c, at);
                queue(at);
            }
        }
        if (!tracking) continue;
        requeueAround(bA);
        requeueAround(bB);
    }
    m_stepComplete = true;
    engine::NoteIslandMarksCleared(*this, impacts == 0);
}

// The library's, but for the end of a step whose forces continuous collision has cleared already.
void b2World::ClearForces() {
    const bool cleared = t_ForcesCleared == this && m_locked;
    t_ForcesCleared = nullptr;
    if (cleared) return;
    for (b2Body* body = m_bodyList; body; body = body->m_next) {
        body->m_force.SetZero();
        body->m_torque = 0.0f;
    }
}

bool engine::ImpactsClearForces(const b2World& world) {
    return world.GetAutoClearForces() && CallbacksTrusted(&world);
}

void engine::NoteBodiesPrepared(const b2World& world, bool forcesCleared) {
    t_BodiesPrepared.Leave(world, forcesCleared);
}

void engine::TrustStepCallbacks(const b2World& world, bool trusted) {
    const std::lock_guard lock(g_TrustedMutex);
    const auto known = std::find(g_Trusted.begin(), g_Trusted.end(), &world);
    if (trusted && known == g_Trusted.end()) g_Trusted.push_back(&world);
    if (!trusted && known != g_Trusted.end()) g_Trusted.erase(known);
}
