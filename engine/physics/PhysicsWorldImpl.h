#pragma once
// Internals of PhysicsWorld shared by its source files (not for use outside engine/physics).
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/PhysicsTreeWalks.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct BodySlot {
    uint32_t generation = 0;
    bool alive = false;
    b2Body* body = nullptr;
    float mass = 1;
    bool useAutoMass = false;
    BodyConstraints constraints = BodyConstraints::None;
    b2Joint* constraintJoint = nullptr;  // holds frozen axes against the world
    uint64_t owner = 0;
    bool parked = false;  // switched off and held in the parking world, which is never stepped
    std::vector<uint32_t> colliders;
};

struct ColliderSlot {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t body = 0;
    ColliderDef def;
    std::vector<b2Fixture*> fixtures;  // empty while disabled or when the shape is degenerate
    const char* shapeProblem = nullptr;  // why the last build of an enabled collider made no fixture
    // The stay filter's answers for this collider's owner during the step they were asked in (one bit
    // per stay kind): a collider touching many others (the ground under a crowd) is asked once a step.
    uint64_t staysAskedAtStep = 0;
    uint8_t staysAsked = 0, staysHeard = 0;
};

struct JointSlot {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t body = 0;
    FixedJointDef def;
    float referenceAngle = 0;  // radians, connected minus own
    b2Joint* joint = nullptr;
};

// Colliders touching each other, counted over their Box2D contacts (a collider may have several
// fixtures). Entered when the count leaves 0, exited when it returns to 0.
struct TouchingPair {
    static constexpr int kStored = 4;
    uint64_t key = 0;  // PairKey(a, b): the pairs are kept, and their stays made, in this order
    uint32_t a = 0, b = 0;  // collider slots, a < b
    bool ended = false;  // exited; taken off the list when it is next settled
    bool trigger = false;
    int count = 0;
    int stored = 0;
    b2Contact* contacts[kStored] = {};
    uint64_t enteredAtStep = 0;
    // While a collider or body is being rebuilt its contacts end and come back within two steps; the
    // pair waits that long before it reports an exit.
    int parkedSteps = 0;
};

// Decision for a contact with a one-way collider, kept for the life of the contact.
struct OneWayContact {
    bool passing = false;
    bool reported = false;
};

// The one-way decisions of the live contacts, in a list sorted by contact: contacts with one-way
// colliders begin and end all the time, and a map with a node per entry would allocate for each.
class OneWayContactTable {
public:
    OneWayContact* Find(const b2Contact* contact) {
        const auto it = LowerBound(contact);
        return it != m_Entries.end() && it->contact == contact ? &it->state : nullptr;
    }
    void Start(const b2Contact* contact) {
        const auto it = LowerBound(contact);
        if (it != m_Entries.end() && it->contact == contact) {
            it->state = {};
        } else {
            m_Entries.insert(it, Entry{contact, {}});
        }
    }
    void Erase(const b2Contact* contact) {
        const auto it = LowerBound(contact);
        if (it != m_Entries.end() && it->contact == contact) m_Entries.erase(it);
    }
    size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        const b2Contact* contact;
        OneWayContact state;
    };
    std::vector<Entry>::iterator LowerBound(const b2Contact* contact) {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), contact,
                                [](const Entry& e, const b2Contact* c) { return std::less<>()(e.contact, c); });
    }
    std::vector<Entry> m_Entries;
};

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl() override;

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    // The layer matrix and the ignored pairs, for any fixtures tagged by FixtureTag.
    bool PairAllowed(const b2Fixture* fixtureA, const b2Fixture* fixtureB) const;
    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Handles
    BodySlot* Get(BodyId id);
    const BodySlot* Get(BodyId id) const;
    ColliderSlot* Get(ColliderId id);
    const ColliderSlot* Get(ColliderId id) const;
    JointSlot* Get(JointId id);
    const JointSlot* Get(JointId id) const;
    BodyId BodyHandle(uint32_t index) const { return {index, bodies[index].generation}; }
    ColliderId ColliderHandle(uint32_t index) const { return {index, colliders[index].generation}; }
    // A fixture's user data: its collider slot + 1 in the low 32 bits, and above them the collider's
    // layer and one-way flag, which the contact filter and listener read on every candidate pair and
    // touching contact without a trip to the collider slots.
    static constexpr int kTagLayerShift = 32;
    static constexpr uintptr_t kTagLayerBits = 0x1F;
    static constexpr uintptr_t kTagOneWay = uintptr_t(1) << 40;
    static_assert(sizeof(uintptr_t) >= 8, "fixture tags need 64-bit user data");
    static_assert(kLayerCount - 1 <= static_cast<int>(kTagLayerBits));
    static uintptr_t FixtureTag(uint32_t colliderIndex, const ColliderDef& def) {
        const uintptr_t layer = static_cast<uintptr_t>(def.layer) & kTagLayerBits;
        return (static_cast<uintptr_t>(colliderIndex) + 1) | (layer << kTagLayerShift) | (def.oneWay ? kTagOneWay : 0);
    }
    static uintptr_t Tag(const b2Fixture* fixture) {
        // Box2D 2.4 has no const accessor for user data.
        return const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    }
    static uint32_t ColliderIndex(const b2Fixture* fixture) {
        return static_cast<uint32_t>((Tag(fixture) & 0xFFFFFFFFu) - 1);
    }
    static int FixtureLayer(const b2Fixture* fixture) {
        return static_cast<int>((Tag(fixture) >> kTagLayerShift) & kTagLayerBits);
    }
    static bool IsOneWay(const b2Fixture* fixture) { return (Tag(fixture) & kTagOneWay) != 0; }
    bool Locked() const;

    // Bodies and colliders
    void ApplyMass(BodySlot& slot);
    void ApplyConstraints(BodySlot& slot);
    void CreateFixtures(uint32_t colliderIndex);
    void DestroyFixtures(ColliderSlot& slot);
    void RebuildFixtures(uint32_t colliderIndex, bool keepTouching);
    void Refilter(const ColliderSlot& slot);
    void ForgetCollider(uint32_t colliderIndex);
    void BuildJoint(uint32_t jointIndex);
    // A switched-off body leaves the stepped world for the parking world and comes back when switched
    // on: Box2D walks every body it holds on every step, and pools keep many bodies switched off.
    bool CanPark(uint32_t bodyIndex) const;
    void Park(uint32_t bodyIndex);
    void Unpark(uint32_t bodyIndex);
    void MoveBody(uint32_t bodyIndex, b2World& into);
    // Everything needed to make the body again: its type, pose, velocities, damping, flags, user data.
    static b2BodyDef DefinitionOf(const b2Body& body);
    b2World& WorldOf(const BodySlot& slot) { return slot.parked ? *parking : *world; }
    void DestroyJointObject(JointSlot& slot);

    // Contacts
    void RecordBegin(b2Contact* contact, bool trigger);
    void RecordEnd(b2Contact* contact);
    bool ShouldPassOneWay(b2Contact* contact) const;
    void FillGeometry(ContactEvent& event, b2Contact* contact, bool selfIsA) const;
    ContactEvent MakeEvent(ContactKind kind, const TouchingPair& pair, b2Contact* contact) const;
    void EmitStays();
    // Whether the owner of the collider listens for stays of `kind`, asked of the stay filter at most
    // once a step: nothing the game does can change the answer while the world steps.
    // The answer already asked this step is read here, in the loop over the touching pairs; the first
    // ask of a step goes through AskStays.
    static constexpr uint8_t kTriggerStayBit = 1, kCollisionStayBit = 2, kStaysTold = 4;
    bool HearsStays(uint32_t colliderIndex, ContactKind kind) {
        const uint8_t bit = kind == ContactKind::TriggerStay ? kTriggerStayBit : kCollisionStayBit;
        const uint8_t told = staysTold[colliderIndex];
        if ((told & kStaysTold) != 0) return (told & bit) != 0;
        ColliderSlot& slot = colliders[colliderIndex];
        if (slot.staysAskedAtStep == stepCount && (slot.staysAsked & bit) != 0)
            return (slot.staysHeard & bit) != 0;
        return AskStays(slot, bit, kind);
    }
    bool AskStays(ColliderSlot& slot, uint8_t bit, ContactKind kind);
    void AgeParkedPairs();
    static uint64_t PairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

    // Queries
    bool PassesQuery(const b2Fixture* fixture, LayerMask mask) const;

    PhysicsSettings settings;
    std::unique_ptr<b2World> world;
    std::unique_ptr<b2World> parking;
    b2Body* ground = nullptr;
    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    // Per collider slot, what its owner told the world it listens for (kStaysTold and a bit per stay
    // kind; 0 when not told): while told, the steps read it and ask the stay filter nothing. A byte
    // apart from the slots, because the walk over the touching pairs reads it for both sides of each.
    std::vector<uint8_t> staysTold;
    std::vector<JointSlot> joints;
    std::vector<uint32_t> freeBodies, freeColliders, freeJoints;
    // The touching pairs sorted by key. Every step walks all of them for their stays, while a crowded
    // room holds thousands of them and has hundreds begin or end within one step: an ended pair is only
    // marked, a new one waits in a short list of its own, and the next walk in key order first settles
    // both into the one list (a single pass over it, however many came and went).
    std::vector<TouchingPair> pairs;
    std::vector<TouchingPair> newPairs;  // sorted by key, none of their keys in `pairs`
    bool endedPairs = false;  // some pair in either list is marked ended
    // The pair of `key` that has not ended, wherever it waits; nullptr when there is none.
    TouchingPair* FindPair(uint64_t key);
    const TouchingPair* FindPair(uint64_t key) const;
    TouchingPair& FindOrAddPair(uint64_t key, bool& inserted);
    void EndPair(TouchingPair& pair) {
        pair.ended = true;
        endedPairs = true;
    }
    // Brings the new pairs into `pairs` and drops the ended ones, in key order.
    void SettlePairs();
    // Reports the exit of every pair `ends` picks and takes it off the list, in key order.
    template <typename Ends>
    void ExitPairs(Ends ends);
    // Keeps room for as many touching pairs as the world's colliders are likely to make, and the layer
    // masks ready for the broad phase's tree of them, so that a step in a crowded room does not allocate
    // for pairs it never had before. A collider of one shape is one leaf of the tree, which holds twice
    // as many nodes as leaves and grows by doubling: four nodes a collider cover it.
    static constexpr size_t kPairsPerCollider = 4;
    static constexpr size_t kTreeNodesPerCollider = 4;
    void ReserveContactStorage();
    OneWayContactTable oneWayContacts;
    std::unordered_set<uint64_t> ignoredPairs;
    std::vector<ContactEvent> events;
    PhysicsWorld::StayFilter stayFilter;
    uint64_t stepCount = 0;
    // Bodies moved between the worlds (parked or brought back) since the benchmark's yardstick last looked.
    uint64_t parkMoves = 0;
    mutable uint64_t parkMovesSeen = 0, stepSeen = 0;
    // Candidate pairs of the broad phase handed to Box2D's contact manager (the layer matrix let them
    // through).
    uint64_t pairsOffered = 0;
    double box2dStepMs = 0;
    bool rebuilding = false;  // contacts ending now park instead of exiting
    bool parkedPairs = false;  // some pair may wait with parkedSteps above 0
    std::vector<ShapePiece> scratchPieces;  // CreateFixtures' working list, kept warm
    // The layers under the nodes of the world's tree, for the pair finder and the queries.
    mutable TreeLayers queryLayers;
    const uint32_t* QueryNodeLayers() const { return queryLayers.For(*world); }
};

template <typename Ends>
void PhysicsWorld::Impl::ExitPairs(Ends ends) {
    SettlePairs();
    auto kept = pairs.begin();
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        if (ends(*it)) {
            events.push_back(
                MakeEvent(it->trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, *it, nullptr));
            continue;
        }
        if (kept != it) *kept = *it;
        ++kept;
    }
    pairs.erase(kept, pairs.end());
}

}  // namespace engine
