// Contact filtering and recording. Everything here runs inside Box2D's step (or inside a Box2D call
// that ends contacts) and only reads the world and appends to the event vector.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsTreeQuery.h"
#include "engine/physics/PhysicsTreeUpdate.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// A body moving into a one-way collider from its open side faster than this (m/s) passes through,
// even when a fast, deep first contact makes it look as if it came from the top.
constexpr float kOneWayRiseTolerance = 1.0f;
// Normals exactly along the edge of the arc (sideways for the default 180 degrees) pass.
constexpr float kOneWayArcMargin = 1e-4f;

void RemoveStoredContact(TouchingPair& pair, const b2Contact* contact) {
    for (int i = 0; i < pair.stored; ++i) {
        if (pair.contacts[i] != contact) continue;
        pair.contacts[i] = pair.contacts[pair.stored - 1];
        pair.contacts[--pair.stored] = nullptr;
        return;
    }
}

}  // namespace

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return PairAllowed(fixtureA, fixtureB);
}

bool PhysicsWorld::Impl::PairAllowed(const b2Fixture* fixtureA, const b2Fixture* fixtureB) const {
    if (!settings.matrix.Collides(FixtureLayer(fixtureA), FixtureLayer(fixtureB))) return false;
    return ignoredPairs.empty() || ignoredPairs.count(PairKey(ColliderIndex(fixtureA), ColliderIndex(fixtureB))) == 0;
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) {
        RecordBegin(contact, true);
    } else if (IsOneWay(a) || IsOneWay(b)) {
        oneWayContacts.Start(contact);  // entered once PreSolve lets it through
    } else {
        RecordBegin(contact, false);
    }
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    if (!IsOneWay(contact->GetFixtureA()) && !IsOneWay(contact->GetFixtureB())) {
        RecordEnd(contact);
        return;
    }
    if (const OneWayContact* state = oneWayContacts.Find(contact)) {
        const bool reported = state->reported;
        oneWayContacts.Erase(contact);
        if (!reported) return;
    }
    RecordEnd(contact);
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D asks for every touching solid contact on every step; only one-way ones have a rule.
    if (!IsOneWay(contact->GetFixtureA()) && !IsOneWay(contact->GetFixtureB())) return;
    OneWayContact* found = oneWayContacts.Find(contact);
    if (!found) return;
    OneWayContact& state = *found;
    if (!state.passing && ShouldPassOneWay(contact)) {
        state.passing = true;
        if (state.reported) {
            state.reported = false;
            RecordEnd(contact);
        }
    }
    if (state.passing) {
        contact->SetEnabled(false);
        return;
    }
    if (!state.reported) {
        state.reported = true;
        RecordBegin(contact, false);
    }
}

bool PhysicsWorld::Impl::ShouldPassOneWay(b2Contact* contact) const {
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const bool platformIsA = IsOneWay(fixtureA);
    const b2Fixture* platform = platformIsA ? fixtureA : contact->GetFixtureB();
    const b2Fixture* other = platformIsA ? contact->GetFixtureB() : fixtureA;
    const b2Body* platformBody = platform->GetBody();
    const b2Vec2 up = b2Mul(platformBody->GetTransform().q, b2Vec2(0, 1));

    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 towardOther = platformIsA ? manifold.normal : -manifold.normal;
    const float halfArc = colliders[ColliderIndex(platform)].def.oneWayArc * 0.5f * kDeg2Rad;
    if (b2Dot(towardOther, up) <= std::cos(halfArc) + kOneWayArcMargin) return true;

    const int points = contact->GetManifold()->pointCount;
    const b2Vec2 at = points > 0 ? manifold.points[0] : other->GetBody()->GetWorldCenter();
    const b2Vec2 relative = other->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                            platformBody->GetLinearVelocityFromWorldPoint(at);
    return b2Dot(relative, up) > kOneWayRiseTolerance;
}

namespace {

template <typename Pairs>
auto PairAtOrAfter(Pairs& pairs, uint64_t key) {
    return std::lower_bound(pairs.begin(), pairs.end(), key,
                            [](const TouchingPair& pair, uint64_t k) { return pair.key < k; });
}

}  // namespace

TouchingPair* PhysicsWorld::Impl::FindPair(uint64_t key) {
    return const_cast<TouchingPair*>(std::as_const(*this).FindPair(key));
}

const TouchingPair* PhysicsWorld::Impl::FindPair(uint64_t key) const {
    for (const std::vector<TouchingPair>* list : {&pairs, &newPairs}) {
        const auto it = PairAtOrAfter(*list, key);
        if (it != list->end() && it->key == key) return it->ended ? nullptr : &*it;
    }
    return nullptr;
}

// A key that ended since the last settle takes its old place again.
TouchingPair& PhysicsWorld::Impl::FindOrAddPair(uint64_t key, bool& inserted) {
    for (std::vector<TouchingPair>* list : {&pairs, &newPairs}) {
        const auto it = PairAtOrAfter(*list, key);
        if (it == list->end() || it->key != key) continue;
        inserted = it->ended;
        if (inserted) {
            *it = TouchingPair{};
            it->key = key;
        }
        return *it;
    }
    inserted = true;
    TouchingPair pair;
    pair.key = key;
    return *newPairs.insert(PairAtOrAfter(newPairs, key), pair);
}

// The new pairs are merged in from the back, so that the pairs ahead of the first new key and of the
// first ended one are not moved at all.
void PhysicsWorld::Impl::SettlePairs() {
    if (endedPairs) {
        const auto ended = [](const TouchingPair& pair) { return pair.ended; };
        for (std::vector<TouchingPair>* list : {&pairs, &newPairs})
            list->erase(std::remove_if(list->begin(), list->end(), ended), list->end());
        endedPairs = false;
    }
    if (newPairs.empty()) return;
    const size_t older = pairs.size();
    pairs.resize(older + newPairs.size());
    auto out = pairs.end(), olderEnd = pairs.begin() + static_cast<std::ptrdiff_t>(older), newerEnd = newPairs.end();
    while (newerEnd != newPairs.begin()) {
        const bool takeOlder = olderEnd != pairs.begin() && std::prev(olderEnd)->key > std::prev(newerEnd)->key;
        *--out = takeOlder ? *--olderEnd : *--newerEnd;
    }
    newPairs.clear();
}

// Colliders are made one at a time, thousands as a room loads: the storage grows by doubling, so that
// only a few of those calls do any work.
void PhysicsWorld::Impl::ReserveContactStorage() {
    const size_t liveColliders = colliders.size() - freeColliders.size();
    const size_t treeNodes = liveColliders * kTreeNodesPerCollider;
    queryLayers.Reserve(treeNodes);
    const size_t wantedPairs = liveColliders * kPairsPerCollider;
    if (pairs.capacity() >= wantedPairs) return;
    const size_t room = std::max(wantedPairs, 2 * pairs.capacity());
    // A crowd landing together begins all its pairs within one step.
    for (std::vector<TouchingPair>* list : {&pairs, &newPairs}) list->reserve(room);
}

void PhysicsWorld::Impl::RecordBegin(b2Contact* contact, bool trigger) {
    const uint32_t a = ColliderIndex(contact->GetFixtureA());
    const uint32_t b = ColliderIndex(contact->GetFixtureB());
    bool inserted = false;
    TouchingPair& pair = FindOrAddPair(PairKey(a, b), inserted);
    if (inserted) {
        pair.a = std::min(a, b);
        pair.b = std::max(a, b);
        pair.trigger = trigger;
    }
    if (pair.stored < TouchingPair::kStored) pair.contacts[pair.stored++] = contact;
    if (pair.parkedSteps > 0) {  // a rebuilt collider touches again: nothing happened for the game
        pair.parkedSteps = 0;
        ++pair.count;
        return;
    }
    if (pair.count++ > 0) return;
    pair.enteredAtStep = stepCount;
    events.push_back(
        MakeEvent(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, pair, contact));
}

void PhysicsWorld::Impl::RecordEnd(b2Contact* contact) {
    const uint32_t a = ColliderIndex(contact->GetFixtureA());
    const uint32_t b = ColliderIndex(contact->GetFixtureB());
    TouchingPair* found = FindPair(PairKey(a, b));
    if (!found) return;
    TouchingPair& pair = *found;
    RemoveStoredContact(pair, contact);
    if (pair.count > 0 && --pair.count > 0) return;
    if (rebuilding) {
        pair.parkedSteps = 2;
        parkedPairs = true;
        return;
    }
    events.push_back(
        MakeEvent(pair.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, pair, nullptr));
    EndPair(pair);
}

void PhysicsWorld::Impl::FillGeometry(ContactEvent& event, b2Contact* contact, bool selfIsA) const {
    const int count = contact->GetManifold()->pointCount;
    if (count == 0) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Body* self = (selfIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    const b2Body* other = (selfIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    // Box2D's normal points from A to B; ours from the other collider toward self.
    event.normal = FromB2(selfIsA ? -manifold.normal : manifold.normal);
    event.pointCount = std::min(count, 2);
    b2Vec2 centre(0, 0);
    for (int i = 0; i < event.pointCount; ++i) {
        event.points[i] = FromB2(manifold.points[i]);
        centre += manifold.points[i];
    }
    centre *= 1.0f / static_cast<float>(event.pointCount);
    event.relativeVelocity = FromB2(self->GetLinearVelocityFromWorldPoint(centre) -
                                    other->GetLinearVelocityFromWorldPoint(centre));
}

ContactEvent PhysicsWorld::Impl::MakeEvent(ContactKind kind, const TouchingPair& pair,
                                           b2Contact* contact) const {
    ContactEvent event;
    event.kind = kind;
    uint32_t self = pair.a, other = pair.b;
    if (contact) {
        self = ColliderIndex(contact->GetFixtureA());
        other = ColliderIndex(contact->GetFixtureB());
    }
    event.self = ColliderHandle(self);
    event.other = ColliderHandle(other);
    event.selfOwner = colliders[self].def.owner;
    event.otherOwner = colliders[other].def.owner;
    if (contact && !pair.trigger) FillGeometry(event, contact, true);
    return event;
}

void PhysicsWorld::Impl::EmitStays() {
    SettlePairs();
    // The walk neither adds colliders nor steps (the pairs it walks would move), so the step and the
    // told answers stay where they are while it runs.
    const uint64_t step = stepCount;
    const uint8_t* const told = staysTold.data();
    const auto toldDeaf = [told](uint32_t collider, uint8_t bit) {
        return (told[collider] & (kStaysTold | bit)) == kStaysTold;
    };
    for (const TouchingPair& pair : pairs) {
        if (pair.count == 0 || pair.parkedSteps > 0 || pair.enteredAtStep == step) continue;
        const ContactKind kind = pair.trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay;
        // Most touching pairs are heard by neither side (a walker on the ground, a bullet in a zone):
        // their events would only be built, swapped and thrown away. Two sides that told the world
        // they do not listen are passed over without asking anything.
        if (stayFilter) {
            const uint8_t bit = pair.trigger ? kTriggerStayBit : kCollisionStayBit;
            if (toldDeaf(pair.a, bit) && toldDeaf(pair.b, bit)) continue;
            if (!HearsStays(pair.a, kind) && !HearsStays(pair.b, kind)) continue;
        }
        events.push_back(MakeEvent(kind, pair, pair.stored > 0 ? pair.contacts[0] : nullptr));
    }
}

bool PhysicsWorld::Impl::AskStays(ColliderSlot& slot, uint8_t bit, ContactKind kind) {
    if (slot.staysAskedAtStep != stepCount) {
        slot.staysAskedAtStep = stepCount;
        slot.staysAsked = 0;
    }
    slot.staysAsked |= bit;
    slot.staysHeard = stayFilter(slot.def.owner, kind) ? slot.staysHeard | bit : slot.staysHeard & ~bit;
    return (slot.staysHeard & bit) != 0;
}

void PhysicsWorld::Impl::AgeParkedPairs() {
    if (!parkedPairs) return;  // most steps rebuild nothing: no walk over every touching pair
    bool stillParked = false;
    ExitPairs([&](TouchingPair& pair) {
        if (pair.count == 0 && pair.parkedSteps > 0 && --pair.parkedSteps == 0) return true;
        stillParked = stillParked || pair.parkedSteps > 0;
        return false;
    });
    parkedPairs = stillParked;
}

}  // namespace engine

// ---------------------------------------------------------------------------------------------------
// Pair finding
//
// Box2D finds the new pairs of a step by querying its tree with every moved proxy, and hands each one
// to its contact manager, which only then asks the contact filter. In a room full of bullets nearly all
// of those pairs are bullets overlapping bullets, which the layer matrix refuses: tens of thousands a
// step, each costing a walk over a body's contacts before the refusal. The contact manager of one of our
// worlds asks the layer matrix while the tree is walked, so a refused pair is never made: each node of
// the tree knows which layers lie under it (TreeLayers), and a query skips every branch holding only
// layers its proxy's layer refuses (a bullet's query skips the branches of bullets).
// The pairs let through reach the contact manager in the order Box2D would have handed them over (the
// refused ones would have been dropped without a trace), so the contacts, and the simulation, are the
// same. Worlds that are not ours (the benchmarks' bare copies, the parking world) find their pairs as
// Box2D does.

namespace engine {

namespace {

// For each layer, the layers that may pair with it either way round. The matrix seldom changes, and
// working this out costs more than a step's queries: it is kept for the last matrix seen.
struct PairRows {
    std::array<uint32_t, kLayerCount> rows{};

    const std::array<uint32_t, kLayerCount>& For(const LayerCollisionMatrix& matrix) {
        if (m_Known && m_Matrix == matrix) return rows;
        for (int a = 0; a < kLayerCount; ++a) {
            uint32_t row = 0;
            for (int b = 0; b < kLayerCount; ++b)
                if (matrix.Collides(a, b) || matrix.Collides(b, a)) row |= 1u << b;
            rows[static_cast<size_t>(a)] = row;
        }
        m_Matrix = matrix;
        m_Known = true;
        return rows;
    }

private:
    bool m_Known = false;
    LayerCollisionMatrix m_Matrix;
};

}  // namespace

struct LayerPairFinder {
    b2ContactManager* manager = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    const b2DynamicTree* tree = nullptr;
    int32 query = b2BroadPhase::e_nullProxy;
    int queryLayer = 0;
    const b2Body* queryBody = nullptr;
    bool queryDynamic = false;
    uint32_t queryRow = ~0u;  // the layers that may pair with the query's, either way round
    const uint32_t* nodeLayers = nullptr;  // the layers under each node of the tree, when known
    const std::array<uint32_t, kLayerCount>* rows = nullptr;  // queryRow of each layer, with nodeLayers

    static const b2Fixture* FixtureOfProxy(const b2DynamicTree& tree, int32 proxyId) {
        return static_cast<const b2FixtureProxy*>(tree.GetUserData(proxyId))->fixture;
    }
    void Begin(int32 proxyId) {
        query = proxyId;
        const b2Fixture* fixture = FixtureOfProxy(*tree, proxyId);
        queryLayer = PhysicsWorld::Impl::FixtureLayer(fixture);
        queryBody = fixture->GetBody();
        queryDynamic = queryBody->GetType() == b2_dynamicBody;
        if (rows) queryRow = (*rows)[static_cast<size_t>(queryLayer)];
    }
    void UseLayers(const uint32_t* layers) {
        nodeLayers = layers;
        if (!layers) return;
        thread_local PairRows pairRows;
        rows = &pairRows.For(impl->settings.matrix);
    }
    // Called by the walk for every proxy whose fat bounds overlap the moved one's, with its leaf.
    void QueryCallback(int32 proxyId, const b2TreeNode& leaf) {
        if (proxyId == query) return;  // a proxy makes no pair with itself
        if (proxyId > query && leaf.moved) return;  // both moved: the other query makes it
        const b2Fixture* fixture = static_cast<const b2FixtureProxy*>(leaf.userData)->fixture;
        const int layer = PhysicsWorld::Impl::FixtureLayer(fixture);
        const int32 low = std::min(proxyId, query), high = std::max(proxyId, query);
        // Box2D hands the pair over with the lower proxy as A, and the filter reads it that way round.
        const bool allowed = low == query ? impl->settings.matrix.Collides(queryLayer, layer)
                                          : impl->settings.matrix.Collides(layer, queryLayer);
        if (!allowed) return;
        // The contact manager would drop these before making anything, after walking the contacts of
        // one body (a static ground has many): fixtures of one body, and two bodies neither of which
        // is dynamic (a static wall that follows the camera over static ground).
        const b2Body* body = fixture->GetBody();
        if (body == queryBody || (!queryDynamic && body->GetType() != b2_dynamicBody)) return;
        ++impl->pairsOffered;
        manager->AddPair(tree->GetUserData(low), tree->GetUserData(high));
    }
};

}  // namespace engine

template <>
void b2DynamicTree::Query<engine::LayerPairFinder>(engine::LayerPairFinder* finder, const b2AABB& aabb) const {
    // With the layers, a node is entered only when some layer under it may pair with the query's;
    // without them every branch is walked, as the plain query does.
    const auto visit = [finder](int32 proxyId, const b2TreeNode& leaf) {
        finder->QueryCallback(proxyId, leaf);
        return true;
    };
    engine::WalkTreeWithLayers(m_nodes, m_root, finder->nodeLayers, finder->queryRow, aabb, visit);
}

// The broad phase's own pair update, for the finder above: the same queries of the moved proxies, the
// same rule against counting a pair of two moved proxies twice and the same clearing of the moved
// marks; the pairs go to the contact manager as they are found rather than after all the queries, which
// changes nothing, since making a contact neither moves a proxy nor changes the tree.
template <>
void b2BroadPhase::UpdatePairs<engine::LayerPairFinder>(engine::LayerPairFinder* finder) {
    m_pairCount = 0;
    finder->tree = &m_tree;
    engine::TreeLayers& layers = finder->impl->queryLayers;
    finder->UseLayers(layers.Follow({&m_tree, m_moveBuffer, m_moveCount}));
    for (int32 i = 0; i < m_moveCount; ++i) {
        const int32 proxyId = m_moveBuffer[i];
        if (proxyId == e_nullProxy) continue;
        finder->Begin(proxyId);
        m_tree.Query(finder, m_tree.GetFatAABB(proxyId));
    }
    for (int32 i = 0; i < m_moveCount; ++i) {
        const int32 proxyId = m_moveBuffer[i];
        if (proxyId != e_nullProxy) m_tree.ClearMoved(proxyId);
    }
    m_moveCount = 0;
    layers.ForgetMoves();
}

namespace engine {
namespace {

// The world a contact filter belongs to, when it is one of ours. Asked on every step: the filter's own
// type is compared first, which a world's filter passes without the search of a cast.
PhysicsWorld::Impl* OurWorldOf(b2ContactFilter* filter) {
    if (filter && typeid(*filter) == typeid(PhysicsWorld::Impl)) return static_cast<PhysicsWorld::Impl*>(filter);
    return dynamic_cast<PhysicsWorld::Impl*>(filter);
}

}  // namespace
}  // namespace engine

// Box2D calls this from its step; this definition takes the place of the library's in every program
// that links the engine (PhysicsWorld::PairsOffered counts what it let through).
void b2ContactManager::FindNewContacts() {
    if (auto* impl = engine::OurWorldOf(m_contactFilter)) {
        engine::LayerPairFinder finder;
        finder.manager = this;
        finder.impl = impl;
        m_broadPhase.UpdatePairs(&finder);
        return;
    }
    // A bare world whose layers are kept all the same (a test's): the pair update forgets the moves.
    const engine::BroadPhaseMoves moves = engine::MovesOf(m_broadPhase);
    engine::TreeLayers* layers = engine::TreeLayers::Of(moves.tree);
    if (layers) layers->Follow(moves);
    m_broadPhase.UpdatePairs(this);
    if (layers) layers->ForgetMoves();
}

namespace {

// Whether `contact` joins these two fixture children, either way round.
bool JoinsChildren(const b2Contact& contact, const b2Fixture* fixtureA, int32 indexA, const b2Fixture* fixtureB,
                   int32 indexB) {
    const b2Fixture* fA = contact.GetFixtureA();
    const b2Fixture* fB = contact.GetFixtureB();
    const int32 iA = contact.GetChildIndexA(), iB = contact.GetChildIndexB();
    return (fA == fixtureA && fB == fixtureB && iA == indexA && iB == indexB) ||
           (fA == fixtureB && fB == fixtureA && iA == indexB && iB == indexA);
}

// Whether the two bodies already have a contact of these fixture children, found on bodyB's list as
// the library looks for it.
bool HaveContact(const b2Body* bodyA, const b2Fixture* fixtureA, int32 indexA, const b2Body* bodyB,
                 const b2Fixture* fixtureB, int32 indexB) {
    for (const b2ContactEdge* edge = bodyB->GetContactList(); edge; edge = edge->next)
        if (edge->other == bodyA && JoinsChildren(*edge->contact, fixtureA, indexA, fixtureB, indexB)) return true;
    return false;
}

}  // namespace

// The library's, defined here so that the pair finder's calls need not go through the PLT into the
// library: the same search for an existing contact, the same filter calls, the same contact made and
// put at the head of the same lists.
void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
    const auto* proxyA = static_cast<const b2FixtureProxy*>(proxyUserDataA);
    const auto* proxyB = static_cast<const b2FixtureProxy*>(proxyUserDataB);
    b2Fixture* fixtureA = proxyA->fixture;
    b2Fixture* fixtureB = proxyB->fixture;
    const int32 indexA = proxyA->childIndex, indexB = proxyB->childIndex;
    const b2Body* bodyA = fixtureA->GetBody();
    const b2Body* bodyB = fixtureB->GetBody();
    if (bodyA == bodyB) return;
    if (HaveContact(bodyA, fixtureA, indexA, bodyB, fixtureB, indexB)) return;
    // Does a joint override collision? Is at least one body dynamic?
    if (!bodyB->ShouldCollide(bodyA)) return;
    if (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB)) return;

    b2Contact* c = b2Contact::Create(fixtureA, indexA, fixtureB, indexB, m_allocator);
    if (c == nullptr) return;
    // Making the contact may have swapped the fixtures.
    b2Body* first = c->GetFixtureA()->GetBody();
    b2Body* second = c->GetFixtureB()->GetBody();

    c->m_prev = nullptr;
    c->m_next = m_contactList;
    if (m_contactList != nullptr) m_contactList->m_prev = c;
    m_contactList = c;

    const auto link = [c](b2ContactEdge& edge, b2Body* body, b2Body* other) {
        edge.contact = c;
        edge.other = other;
        edge.prev = nullptr;
        edge.next = body->m_contactList;
        if (body->m_contactList != nullptr) body->m_contactList->prev = &edge;
        body->m_contactList = &edge;
    };
    link(c->m_nodeA, first, second);
    link(c->m_nodeB, second, first);
    ++m_contactCount;
}

// ---------------------------------------------------------------------------------------------------
// Overlap of sensors
//
// Box2D decides whether a sensor contact touches with this test, on every step for every sensor contact
// whose fat bounds overlap: one run of its distance algorithm each, most of them for pairs plainly apart
// or plainly inside each other (a bullet's trigger crossing a zone, a player standing in one). This
// definition takes the place of the library's and answers those from the shapes' bounds; every pair
// the bounds cannot settle with a wide margin goes through the library's own steps below, so the answer
// is the library's in every case.
bool b2TestOverlap(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB,
                   const b2Transform& xfA, const b2Transform& xfB) {
    switch (engine::OverlapFromBounds(*shapeA, xfA, *shapeB, xfB)) {
        case engine::OverlapVerdict::Apart:
            return false;
        case engine::OverlapVerdict::Touching:
            return true;
        case engine::OverlapVerdict::Unsure:
            break;
    }
    b2DistanceInput input;
    input.proxyA.Set(shapeA, indexA);
    input.proxyB.Set(shapeB, indexB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}
