#pragma once
// The contact constraints of one island (internal to engine/physics): the physics library's sequential
// impulse solver, with the same float operations in the same order, so that an island solved here ends
// to the last bit as the library's own island solve leaves it. What differs is only what it costs: the
// rotations of bodies that did not turn are not computed again, and the storage stays from step to step.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

// What the solver reads of an island's body, by its place in the island.
struct IslandBody {
    float invMass, invI;
    b2Vec2 localCenter;
};

// The rotation of the last angle asked for (the body's, to start with): an angle with the same bits has
// the same sine and cosine.
struct KnownRotation {
    float angle;
    b2Rot q;
    b2Rot At(float a);
};

class IslandContactSolver {
public:
    // Room for this many contacts in one island is made at once, so that a step does not allocate; only
    // a larger island grows it.
    explicit IslandContactSolver(size_t reservedContacts);

    // `contacts` are the island's touching solid contacts in the island's order, `ends` their bodies'
    // places in the island (A, B); the other spans are indexed by those places and stay in use until
    // the island is done.
    void Begin(const b2TimeStep& step, std::span<b2Contact* const> contacts, std::span<const int32> ends,
               std::span<const IslandBody> bodies, b2Position* positions, b2Velocity* velocities,
               KnownRotation* rotations);
    void WarmStart();
    // `iterations` sweeps over the velocity constraints (the island's joints, if any, take their turns
    // between single sweeps).
    void SolveVelocityConstraints(int32 iterations);
    void StoreImpulses();
    // True when the positions are solved well enough to stop iterating.
    bool SolvePositionConstraints();
    // The impulses of the last velocity iteration, to the listener's PostSolve, in the island's order.
    void Report(b2ContactListener* listener) const;

private:
    struct VelocityPoint {
        b2Vec2 rA, rB;
        float normalImpulse, tangentImpulse, normalMass, tangentMass, velocityBias;
    };
    // The two bodies of a constraint: their places in the island and their inverse masses.
    struct BodyPair {
        int32 indexA, indexB;
        float invMassA, invMassB, invIA, invIB;
    };
    struct VelocityConstraint : BodyPair {
        VelocityPoint points[b2_maxManifoldPoints];
        b2Vec2 normal;
        b2Mat22 normalMass, K;
        float friction, restitution, threshold, tangentSpeed;
        int32 pointCount;
    };
    struct PositionConstraint : BodyPair {
        b2Vec2 localPoints[b2_maxManifoldPoints];
        b2Vec2 localNormal, localPoint;
        b2Vec2 localCenterA, localCenterB;
        b2Manifold::Type type;
        float radiusA, radiusB;
        int32 pointCount;
    };

    struct PairVelocities;

    void InitializeVelocityConstraints();
    static void SolveFriction(const VelocityConstraint& vc, VelocityPoint& vcp, PairVelocities& pair,
                              const b2Vec2& tangent);
    static void SolveNormal(VelocityPoint& vcp, PairVelocities& pair, const b2Vec2& normal);
    void SolveConstraint(VelocityConstraint& vc);
    void SolveLonePoint(VelocityConstraint& vc, int32 iterations);
    void SolveBlock(VelocityConstraint& vc, PairVelocities& pair);

    std::span<b2Contact* const> m_Contacts;
    b2Position* m_Positions = nullptr;
    b2Velocity* m_Velocities = nullptr;
    KnownRotation* m_Rotations = nullptr;
    std::vector<VelocityConstraint> m_VelocityConstraints;
    std::vector<PositionConstraint> m_PositionConstraints;
};

}  // namespace engine
