/*
 * Works out the impulses that keep an island's touching bodies apart, then corrects the overlap
 * that remains. Begin copies each contact into two arrays that run parallel to the contact list,
 * one for velocity work and one for position work, and must come before everything else. WarmStart
 * then applies the impulses carried over, SolveVelocityConstraints refines them in sweeps, and
 * StoreImpulses and Report read the totals. SolvePositionConstraints moves the bodies directly and
 * leaves velocities and impulses alone. The position, velocity and rotation arrays belong to the
 * caller and are changed in place, so each constraint starts from what the one before it left.
 */
#include "engine/physics/PhysicsContactSolver.h"

#include <bit>
#include <cstdint>

// The library's switch for solving two-point manifolds as one block (on unless a program turns it off).
extern bool g_blockSolve;

namespace engine {

namespace {

// A body's transform as the solver puts it together from its centre of mass and angle.
b2Transform TransformAt(const b2Vec2& c, float a, const b2Vec2& localCenter, KnownRotation& rotation) {
    // The rotation has to be set first, since the offset from origin to centre of mass is turned
    // by it. With c = (5, 2), localCenter = (1, 0) and a quarter turn, the offset becomes (0, 1)
    // and the origin lands at (5, 1).
    b2Transform xf;
    xf.q = rotation.At(a);
    xf.p = c - b2Mul(xf.q, localCenter);
    return xf;
}

// Where a point of a contact stands now, its normal and its separation, from the manifold's local data.
struct PositionManifold {
    b2Vec2 normal, point;
    // Negative when the shapes overlap; both radii are already taken off.
    float separation;
};

// A clip point of one body's shape against a face of the other's, the normal the face's.
template <typename Constraint>
PositionManifold ClipAgainstFace(const Constraint& pc, const b2Transform& faceXf, const b2Transform& pointXf,
                                 int32 index) {
    PositionManifold m;
    m.normal = b2Mul(faceXf.q, pc.localNormal);
    const b2Vec2 planePoint = b2Mul(faceXf, pc.localPoint);
    const b2Vec2 clipPoint = b2Mul(pointXf, pc.localPoints[index]);
    // The distance along the normal from the face to the clip point, less both radii: a point
    // 0.015 outside the face with two radii of 0.01 gives -0.005, an overlap.
    m.separation = b2Dot(clipPoint - planePoint, m.normal) - pc.radiusA - pc.radiusB;
    m.point = clipPoint;
    return m;
}

// Whichever body owns the face, the normal handed back points from A to B, because the position
// solver moves A against it and B along it.
template <typename Constraint>
PositionManifold PositionManifoldOf(const Constraint& pc, const b2Transform& xfA, const b2Transform& xfB,
                                    int32 index) {
    switch (pc.type) {
        case b2Manifold::e_circles: {
            PositionManifold m;
            // For circles the two local points are the centres, and index plays no part. Centres
            // 1.5 apart with radii of 1 each give a separation of -0.5.
            const b2Vec2 pointA = b2Mul(xfA, pc.localPoint);
            const b2Vec2 pointB = b2Mul(xfB, pc.localPoints[0]);
            m.normal = pointB - pointA;
            m.normal.Normalize();
            m.point = 0.5f * (pointA + pointB);
            m.separation = b2Dot(pointB - pointA, m.normal) - pc.radiusA - pc.radiusB;
            return m;
        }
        case b2Manifold::e_faceA:
            return ClipAgainstFace(pc, xfA, xfB, index);
        case b2Manifold::e_faceB: {
            // The face is B's here, so the transforms swap roles. The separation is measured
            // before the normal is turned round and needs no change of sign.
            PositionManifold m = ClipAgainstFace(pc, xfB, xfA, index);
            m.normal = -m.normal;  // from A to B
            return m;
        }
    }
    return PositionManifold{};
}

}  // namespace

// Sine and cosine are worked out again only when the angle differs from the last one. Comparing
// bits rather than values keeps 0.0 and -0.0 apart and lets an unchanged NaN match itself. The
// angle and q must change together, or a later call would return a rotation for the wrong angle.
b2Rot KnownRotation::At(float a) {
    if (std::bit_cast<uint32_t>(a) != std::bit_cast<uint32_t>(angle)) {
        angle = a;
        q.Set(a);
    }
    return q;
}

// Reserving up front spares Begin from allocating until an island has more contacts than this; a
// larger one makes the arrays grow.
IslandContactSolver::IslandContactSolver(size_t reservedContacts) {
    m_VelocityConstraints.reserve(reservedContacts);
    m_PositionConstraints.reserve(reservedContacts);
}

// Contact i joins the bodies at ends[2 * i] and ends[2 * i + 1], and those indices serve for
// bodies, positions, velocities and rotations alike. The contacts and the last three arrays are
// kept by reference and must outlive the solving; ends and bodies are read only here. Each contact
// needs at least one manifold point, since SolveConstraint would send an empty one to the block
// solver when that is switched on.
void IslandContactSolver::Begin(const b2TimeStep& step, std::span<b2Contact* const> contacts,
                                std::span<const int32> ends, std::span<const IslandBody> bodies,
                                b2Position* positions, b2Velocity* velocities, KnownRotation* rotations) {
    m_Contacts = contacts;
    m_Positions = positions;
    m_Velocities = velocities;
    m_Rotations = rotations;
    const size_t count = contacts.size();
    // Elements left from an earlier island keep their old values through resize, so whatever is
    // read later has to be set again, either below or in InitializeVelocityConstraints.
    m_VelocityConstraints.resize(count);
    m_PositionConstraints.resize(count);
    for (size_t i = 0; i < count; ++i) {
        b2Contact* contact = contacts[i];
        const float radiusA = contact->GetFixtureA()->GetShape()->m_radius;
        const float radiusB = contact->GetFixtureB()->GetShape()->m_radius;
        const b2Manifold* manifold = contact->GetManifold();
        const int32 pointCount = manifold->pointCount;
        const int32 indexA = ends[2 * i];
        const int32 indexB = ends[2 * i + 1];
        const IslandBody& bodyA = bodies[static_cast<size_t>(indexA)];
        const IslandBody& bodyB = bodies[static_cast<size_t>(indexB)];

        const BodyPair pair{indexA, indexB, bodyA.invMass, bodyB.invMass, bodyA.invI, bodyB.invI};

        VelocityConstraint& vc = m_VelocityConstraints[i];
        static_cast<BodyPair&>(vc) = pair;
        vc.friction = contact->GetFriction();
        vc.restitution = contact->GetRestitution();
        vc.threshold = contact->GetRestitutionThreshold();
        vc.tangentSpeed = contact->GetTangentSpeed();
        vc.pointCount = pointCount;
        vc.K.SetZero();
        vc.normalMass.SetZero();

        PositionConstraint& pc = m_PositionConstraints[i];
        static_cast<BodyPair&>(pc) = pair;
        pc.localCenterA = bodyA.localCenter;
        pc.localCenterB = bodyB.localCenter;
        pc.localNormal = manifold->localNormal;
        pc.localPoint = manifold->localPoint;
        pc.pointCount = pointCount;
        pc.radiusA = radiusA;
        pc.radiusB = radiusB;
        pc.type = manifold->type;

        for (int32 j = 0; j < pointCount; ++j) {
            const b2ManifoldPoint& cp = manifold->points[j];
            VelocityPoint& vcp = vc.points[j];
            // An impulse is a force times a duration, so the stored one is scaled to the new step:
            // with dtRatio 0.5, a stored 4 starts as 2. Without warm starting the totals begin at
            // zero, which makes WarmStart change nothing.
            if (step.warmStarting) {
                vcp.normalImpulse = step.dtRatio * cp.normalImpulse;
                vcp.tangentImpulse = step.dtRatio * cp.tangentImpulse;
            } else {
                vcp.normalImpulse = 0.0f;
                vcp.tangentImpulse = 0.0f;
            }
            vcp.rA.SetZero();
            vcp.rB.SetZero();
            vcp.normalMass = 0.0f;
            vcp.tangentMass = 0.0f;
            vcp.velocityBias = 0.0f;
            pc.localPoints[j] = cp.localPoint;
        }
    }
    InitializeVelocityConstraints();
}

// Runs at the end of Begin, before any impulse is applied, so the bounce is measured from the
// speed at which the bodies really approach.
void IslandContactSolver::InitializeVelocityConstraints() {
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        VelocityConstraint& vc = m_VelocityConstraints[i];
        const PositionConstraint& pc = m_PositionConstraints[i];
        const b2Manifold* manifold = m_Contacts[i]->GetManifold();
        const auto [indexA, indexB, mA, mB, iA, iB] = static_cast<const BodyPair&>(vc);
        const b2Vec2 cA = m_Positions[indexA].c;
        const b2Vec2 vA = m_Velocities[indexA].v;
        const float wA = m_Velocities[indexA].w;
        const b2Vec2 cB = m_Positions[indexB].c;
        const b2Vec2 vB = m_Velocities[indexB].v;
        const float wB = m_Velocities[indexB].w;
        const b2Transform xfA = TransformAt(cA, m_Positions[indexA].a, pc.localCenterA, m_Rotations[indexA]);
        const b2Transform xfB = TransformAt(cB, m_Positions[indexB].a, pc.localCenterB, m_Rotations[indexB]);

        b2WorldManifold worldManifold;
        worldManifold.Initialize(manifold, xfA, pc.radiusA, xfB, pc.radiusB);
        vc.normal = worldManifold.normal;

        for (int32 j = 0; j < vc.pointCount; ++j) {
            VelocityPoint& vcp = vc.points[j];
            vcp.rA = worldManifold.points[j] - cA;
            vcp.rB = worldManifold.points[j] - cB;
            const float rnA = b2Cross(vcp.rA, vc.normal);
            const float rnB = b2Cross(vcp.rB, vc.normal);
            // How much the relative normal speed changes per unit of impulse. With mA = 1, iA =
            // 0.5, rnA = 2 and an immovable B it is 1 + 0.5 * 4 = 3, so normalMass is 1/3.
            const float kNormal = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            // When neither body can move, the sum is zero; a zero mass then yields no impulse
            // instead of a division by zero.
            vcp.normalMass = kNormal > 0.0f ? 1.0f / kNormal : 0.0f;
            // The normal turned a quarter clockwise. WarmStart and the sweeps derive it the same
            // way and must go on doing so, since tangentImpulse is signed along it.
            const b2Vec2 tangent = b2Cross(vc.normal, 1.0f);
            const float rtA = b2Cross(vcp.rA, tangent);
            const float rtB = b2Cross(vcp.rB, tangent);
            const float kTangent = mA + mB + iA * rtA * rtA + iB * rtB * rtB;
            vcp.tangentMass = kTangent > 0.0f ? 1.0f / kTangent : 0.0f;
            // A velocity bias for restitution.
            vcp.velocityBias = 0.0f;
            const float vRel = b2Dot(vc.normal, vB + b2Cross(wB, vcp.rB) - vA - b2Cross(wA, vcp.rA));
            // A negative vRel means approaching. With threshold 1 and restitution 0.5, a vRel of
            // -5 gives a bias of 2.5, the separating speed SolveNormal then aims for; a vRel of
            // -0.5 gives no bounce.
            if (vRel < -vc.threshold) vcp.velocityBias = -vc.restitution * vRel;
        }

        // Two points are solved as one block when their matrix is well conditioned; else as one point.
        if (vc.pointCount == 2 && g_blockSolve) {
            const VelocityPoint& vcp1 = vc.points[0];
            const VelocityPoint& vcp2 = vc.points[1];
            const float rn1A = b2Cross(vcp1.rA, vc.normal);
            const float rn1B = b2Cross(vcp1.rB, vc.normal);
            const float rn2A = b2Cross(vcp2.rA, vc.normal);
            const float rn2B = b2Cross(vcp2.rB, vc.normal);
            const float k11 = mA + mB + iA * rn1A * rn1A + iB * rn1B * rn1B;
            const float k22 = mA + mB + iA * rn2A * rn2A + iB * rn2B * rn2B;
            // The coupling: how far an impulse at one point changes the normal speed at the other.
            const float k12 = mA + mB + iA * rn1A * rn2A + iB * rn1B * rn2B;
            const float maxConditionNumber = 1000.0f;
            // The bracket is the determinant. With k11 = k22 = 2 and k12 = 1 the test is 4 < 3000
            // and the block is used; with k12 = 2 the determinant is 0, the points are redundant,
            // and there is no inverse to take.
            if (k11 * k11 < maxConditionNumber * (k11 * k22 - k12 * k12)) {
                vc.K.ex.Set(k11, k12);
                vc.K.ey.Set(k12, k22);
                vc.normalMass = vc.K.GetInverse();
            } else {
                // Only the velocity constraint loses its second point. The position constraint
                // keeps both, while StoreImpulses and Report then cover just the first.
                vc.pointCount = 1;
            }
        }
    }
}

// The velocities of a constraint's two bodies while its points are worked on, with the bodies' places
// and masses copied out of the constraint: the points' impulses are written as they are worked on, and
// nothing then has to be read again.
struct IslandContactSolver::PairVelocities {
    PairVelocities(const BodyPair& pair, const b2Velocity* velocities)
        : bodies(pair),
          vA(velocities[pair.indexA].v),
          wA(velocities[pair.indexA].w),
          vB(velocities[pair.indexB].v),
          wB(velocities[pair.indexB].w) {}
    // Must follow the last Push and come before another constraint loads either body, or the
    // changes are lost.
    void StoreInto(b2Velocity* velocities) const {
        velocities[bodies.indexA].v = vA;
        velocities[bodies.indexA].w = wA;
        velocities[bodies.indexB].v = vB;
        velocities[bodies.indexB].w = wB;
    }
    // B's velocity at the point relative to A's.
    b2Vec2 Relative(const VelocityPoint& point) const {
        return vB + b2Cross(wB, point.rB) - vA - b2Cross(wA, point.rA);
    }
    // The impulse P at the point pushes B and, the other way, A.
    void Push(const VelocityPoint& point, const b2Vec2& P) {
        // Equal and opposite pushes keep the pair's total momentum; a body whose inverse mass and
        // inertia are zero stays as it was.
        vA -= bodies.invMassA * P;
        wA -= bodies.invIA * b2Cross(point.rA, P);
        vB += bodies.invMassB * P;
        wB += bodies.invIB * b2Cross(point.rB, P);
    }

    const BodyPair bodies;
    b2Vec2 vA;
    float wA;
    b2Vec2 vB;
    float wB;
};

// A point's friction impulse, held within the friction cone of its normal impulse.
void IslandContactSolver::SolveFriction(const VelocityConstraint& vc, VelocityPoint& vcp, PairVelocities& pair,
                                        const b2Vec2& tangent) {
    // tangentSpeed is the sliding speed aimed for, so a nonzero one drives the surfaces along like
    // a conveyor belt.
    const float vt = b2Dot(pair.Relative(vcp), tangent) - vc.tangentSpeed;
    const float lambda = vcp.tangentMass * (-vt);
    const float maxFriction = vc.friction * vcp.normalImpulse;
    // The running total is clamped, not the increment, and only the difference is applied. With
    // friction 0.5 and a normal impulse of 10 the limits are -5 and 5; a total of 4 and a lambda
    // of 3 give 5, so 1 is applied.
    const float newImpulse = b2Clamp(vcp.tangentImpulse + lambda, -maxFriction, maxFriction);
    const float applied = newImpulse - vcp.tangentImpulse;
    vcp.tangentImpulse = newImpulse;
    pair.Push(vcp, applied * tangent);
}

// A point's normal impulse on its own, never pulling.
void IslandContactSolver::SolveNormal(VelocityPoint& vcp, PairVelocities& pair, const b2Vec2& normal) {
    const float vn = b2Dot(pair.Relative(vcp), normal);
    const float lambda = -vcp.normalMass * (vn - vcp.velocityBias);
    // Clamping the total lets a later sweep take back an earlier push: a total of 3 and a lambda
    // of -5 end at 0, so -3 is applied. The total itself never goes below zero.
    const float newImpulse = b2Max(vcp.normalImpulse + lambda, 0.0f);
    const float applied = newImpulse - vcp.normalImpulse;
    vcp.normalImpulse = newImpulse;
    pair.Push(vcp, applied * normal);
}

// Call once, after Begin and before the sweeps. They apply only changes to the totals, so they
// rely on the starting totals being in the velocities already.
void IslandContactSolver::WarmStart() {
    for (const VelocityConstraint& vc : m_VelocityConstraints) {
        PairVelocities pair(vc, m_Velocities);
        const b2Vec2 tangent = b2Cross(vc.normal, 1.0f);
        for (int32 j = 0; j < vc.pointCount; ++j) {
            const VelocityPoint& vcp = vc.points[j];
            pair.Push(vcp, vcp.normalImpulse * vc.normal + vcp.tangentImpulse * tangent);
        }
        pair.StoreInto(m_Velocities);
    }
}

void IslandContactSolver::SolveVelocityConstraints(int32 iterations) {
    // Most islands are one body touching the ground at one point.
    if (m_VelocityConstraints.size() == 1 && m_VelocityConstraints[0].pointCount == 1) {
        SolveLonePoint(m_VelocityConstraints[0], iterations);
        return;
    }
    for (int32 i = 0; i < iterations; ++i)
        for (VelocityConstraint& vc : m_VelocityConstraints) SolveConstraint(vc);
}

void IslandContactSolver::SolveConstraint(VelocityConstraint& vc) {
    PairVelocities pair(vc, m_Velocities);
    const int32 pointCount = vc.pointCount;
    const b2Vec2 normal = vc.normal;
    const b2Vec2 tangent = b2Cross(normal, 1.0f);

    // Friction first: not sinking in matters more.
    for (int32 j = 0; j < pointCount; ++j) SolveFriction(vc, vc.points[j], pair, tangent);

    // g_blockSolve must have the value it had during Begin, because K and normalMass are filled
    // only if it was on then.
    if (pointCount == 1 || !g_blockSolve) {
        for (int32 j = 0; j < pointCount; ++j) SolveNormal(vc.points[j], pair, normal);
    } else {
        SolveBlock(vc, pair);
    }
    pair.StoreInto(m_Velocities);
}

// The sweeps of an island's only constraint, of one point, touch nothing but it and its two bodies: they
// work on copies of the point and the velocities, stored once at the end.
void IslandContactSolver::SolveLonePoint(VelocityConstraint& vc, int32 iterations) {
    PairVelocities pair(vc, m_Velocities);
    const b2Vec2 normal = vc.normal;
    const b2Vec2 tangent = b2Cross(normal, 1.0f);
    // SolveFriction takes the point apart from its constraint so that this copy can be passed;
    // from vc it reads only friction and tangentSpeed, which the sweeps leave unchanged.
    VelocityPoint point = vc.points[0];
    for (int32 i = 0; i < iterations; ++i) {
        SolveFriction(vc, point, pair, tangent);
        SolveNormal(point, pair, normal);
    }
    vc.points[0] = point;
    pair.StoreInto(m_Velocities);
}

// The two points' impulses as one linear complementarity problem, tried case by case: both pushing,
// only the first, only the second, neither.
void IslandContactSolver::SolveBlock(VelocityConstraint& vc, PairVelocities& pair) {
    const b2Vec2 normal = vc.normal;
    VelocityPoint& cp1 = vc.points[0];
    VelocityPoint& cp2 = vc.points[1];
    // The totals before this solve, copied because apply overwrites the points' own.
    const b2Vec2 a(cp1.normalImpulse, cp2.normalImpulse);
    b2Vec2 b;
    b.x = b2Dot(pair.Relative(cp1), normal) - cp1.velocityBias;
    b.y = b2Dot(pair.Relative(cp2), normal) - cp2.velocityBias;
    // Taking out what the old totals contribute leaves the normal speeds as K * x + b for new
    // totals x, so each case below solves for whole totals, not increments.
    b -= b2Mul(vc.K, a);

    auto apply = [&](const b2Vec2& x) {
        // The velocities already contain a, so only the difference is pushed.
        const b2Vec2 d = x - a;
        const b2Vec2 P1 = d.x * normal;
        const b2Vec2 P2 = d.y * normal;
        pair.vA -= vc.invMassA * (P1 + P2);
        pair.wA -= vc.invIA * (b2Cross(cp1.rA, P1) + b2Cross(cp2.rA, P2));
        pair.vB += vc.invMassB * (P1 + P2);
        pair.wB += vc.invIB * (b2Cross(cp1.rB, P1) + b2Cross(cp2.rB, P2));
        cp1.normalImpulse = x.x;
        cp2.normalImpulse = x.y;
    };
    // Both pushing: the relative normal velocities end at zero.
    const b2Vec2 both = -b2Mul(vc.normalMass, b);
    if (both.x >= 0.0f && both.y >= 0.0f) return apply(both);
    // Only the first: the second point's velocity must then be separating.
    const b2Vec2 first(-cp1.normalMass * b.x, 0.0f);
    if (first.x >= 0.0f && vc.K.ex.y * first.x + b.y >= 0.0f) return apply(first);
    // Only the second.
    const b2Vec2 second(0.0f, -cp2.normalMass * b.y);
    if (second.y >= 0.0f && vc.K.ey.x * second.y + b.x >= 0.0f) return apply(second);
    // Neither: both velocities separating already.
    if (b.x >= 0.0f && b.y >= 0.0f) return apply(b2Vec2(0.0f, 0.0f));
    // No case fits; the impulses stay as they were.
}

// Run after the sweeps: these totals in the manifold are what a later Begin reads for warm
// starting.
void IslandContactSolver::StoreImpulses() {
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        const VelocityConstraint& vc = m_VelocityConstraints[i];
        b2Manifold* manifold = m_Contacts[i]->GetManifold();
        for (int32 j = 0; j < vc.pointCount; ++j) {
            manifold->points[j].normalImpulse = vc.points[j].normalImpulse;
            manifold->points[j].tangentImpulse = vc.points[j].tangentImpulse;
        }
    }
}

// One pass over the contacts, true when the deepest overlap it met is within tolerance. Each
// separation is recorded before its own correction, so the answer tells what the pass found, not
// what it left behind. An island without contacts gives true, as the minimum starts at zero.
bool IslandContactSolver::SolvePositionConstraints() {
    float minSeparation = 0.0f;
    for (const PositionConstraint& pc : m_PositionConstraints) {
        const auto [indexA, indexB, mA, mB, iA, iB] = static_cast<const BodyPair&>(pc);
        b2Vec2 cA = m_Positions[indexA].c;
        float aA = m_Positions[indexA].a;
        b2Vec2 cB = m_Positions[indexB].c;
        float aB = m_Positions[indexB].a;
        for (int32 j = 0; j < pc.pointCount; ++j) {
            // Rebuilt for each point because correcting the first moves and turns the bodies; the
            // rotation is recomputed only if the angle changed.
            const b2Transform xfA = TransformAt(cA, aA, pc.localCenterA, m_Rotations[indexA]);
            const b2Transform xfB = TransformAt(cB, aB, pc.localCenterB, m_Rotations[indexB]);
            const PositionManifold psm = PositionManifoldOf(pc, xfA, xfB, j);
            const b2Vec2 normal = psm.normal;
            const float separation = psm.separation;
            const b2Vec2 rA = psm.point - cA;
            const b2Vec2 rB = psm.point - cB;
            minSeparation = b2Min(minSeparation, separation);
            // Large corrections are cut short, and a little overlap is allowed.
            const float C = b2Clamp(b2_baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);
            const float rnA = b2Cross(rA, normal);
            const float rnB = b2Cross(rB, normal);
            const float K = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            // C is never positive, so this only pushes apart. With a slop of 0.005, a b2_baumgarte
            // of 0.2 and a separation of -0.105, C is -0.02, and K = 2 gives 0.01.
            const float impulse = K > 0.0f ? -C / K : 0.0f;
            const b2Vec2 P = impulse * normal;
            cA -= mA * P;
            aA -= iA * b2Cross(rA, P);
            cB += mB * P;
            aB += iB * b2Cross(rB, P);
        }
        // Stored before the next contact, which may share a body and has to start from the
        // corrected place.
        m_Positions[indexA].c = cA;
        m_Positions[indexA].a = aA;
        m_Positions[indexB].c = cB;
        m_Positions[indexB].a = aB;
    }
    // The separation is never pushed above -b2_linearSlop, so it is not expected there.
    return minSeparation >= -3.0f * b2_linearSlop;
}

void IslandContactSolver::Report(b2ContactListener* listener) const {
    if (!listener) return;
    for (size_t i = 0; i < m_VelocityConstraints.size(); ++i) {
        const VelocityConstraint& vc = m_VelocityConstraints[i];
        b2ContactImpulse impulse;
        // A manifold cut down to one point is reported with a count of 1, whatever its own
        // pointCount says.
        impulse.count = vc.pointCount;
        for (int32 j = 0; j < vc.pointCount; ++j) {
            impulse.normalImpulses[j] = vc.points[j].normalImpulse;
            impulse.tangentImpulses[j] = vc.points[j].tangentImpulse;
        }
        // The impulse lives only for this turn of the loop, so a listener that wants the numbers
        // later must copy them.
        listener->PostSolve(m_Contacts[i], &impulse);
    }
}

}  // namespace engine
